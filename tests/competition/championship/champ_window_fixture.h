#pragma once
// The championship windows from their real packed templates over the signed-in hall, clicks
// injected through the event system, the shop layer installed for the currency shortcuts, and a
// recording match window under its real name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "competition/championship/champ_details_window.h"
#include "competition/championship/champ_exchange_windows.h"
#include "competition/championship/champ_fixture.h"
#include "competition/championship/champ_match_start.h"
#include "competition/championship/championship_window.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "shop/install_shop.h"
#include "shop/shop_window_content.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "ui/framework/window_registry.h"

namespace champtest {

// Stands in for the table side's match window: records the windows it was asked to start.
class RecordingMatchWindow : public Trelm::UIFramwork::WindowBase, public Game::Hall::IChampionshipMatchWindow {
 public:
  void StartMatch(const std::string& id) override { started.push_back(id); }
  static inline std::vector<std::string> started;
};

class ChampWindowTest : public ChampTest {
 protected:
  void SetUp() override {
    Game::Hall::InstallShop();
    shoptest::CopyShopWindowContent(content);
    CopyWindows({"ChampionshipWindow", "ChampDetailsWindow", "ChampExchangeWindow", "ChampRewardWindow",
                 "ChampWinnerInfoWindow"});
    const std::filesystem::path atlas = std::filesystem::path(KORVEL_CONTENT_DIR) / "Assets/GameData/GameHall/Texture/Championship";
    for (const auto& e : std::filesystem::directory_iterator(atlas))
      CopyContent(std::filesystem::relative(e.path(), KORVEL_CONTENT_DIR).generic_string());
    extraWindows.emplace_back(Game::Hall::IChampionshipMatchWindow::kWindowName);
    RecordingMatchWindow::started.clear();
    ChampTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
    // After the competition layer's install, which registers the real match window.
    Trelm::UIFramwork::WindowRegistry::Register(Game::Hall::IChampionshipMatchWindow::kWindowName, [] {
      return std::shared_ptr<Trelm::UIFramwork::WindowBase>(std::make_shared<RecordingMatchWindow>());
    });
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }

  // A click through the event system at the middle of the component's rectangle on screen.
  void Click(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Frame();
  }

  template <class W>
  W* Shown() const {
    auto* w = dynamic_cast<W*>(const_cast<ChampWindowTest*>(this)->ui().GetWindw(core::ShortName<W>()));
    return w && w->Visible ? w : nullptr;
  }
  Game::Hall::ChampionshipWindow* OpenList() {
    auto* w = ui().PopUpWindow<Game::Hall::ChampionshipWindow>();
    Frame();
    return w;
  }
  static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static std::string TextOf(const engine::Text* t) { return t ? t->text() : std::string("<none>"); }

  engine::EventSystem* es = nullptr;
};

}  // namespace champtest
