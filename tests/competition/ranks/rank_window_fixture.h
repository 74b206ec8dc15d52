#pragma once
// The rank feature with its real content: the rank window, the reward tables and the rules
// page from content/, the medal, segment and item sprites, over the signed-in hall; clicks go
// through the event system, the rank paths are answered by the loopback service.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/config/config_conter.h"
#include "competition/ranks/rank_fixture.h"
#include "competition/ranks/rank_item.h"
#include "competition/ranks/rank_reward_windows.h"
#include "competition/ranks/rank_window.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/resources/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_window_hooks.h"
#include "support/drawn_text.h"
#include "ui/framework/ui_manager.h"

namespace ranktest {

using Game::Hall::LoadingTipStatus;
using Game::Hall::RankItem;
using Game::Hall::RankWindow;
using Trelm::UIFramwork::UIManager;

class RankWindowTest : public RankTest {
 protected:
  void SetUp() override {
    CopyWindows({"RankWindow", "RankGlobalRewardWindow", "RankExpRewardWindow", "RankRuleWindow", "ItemsGetWindow"});
    for (const char* row : {"RankGloablRewardItem", "RankExpRewardItem"})
      CopyContent(std::string("Assets/GameData/GameHall/Prefabs/DynamicItem/") + row + ".prefab");
    for (const char* dir : {"Assets/GameData/GameHall/Texture/Common", "Assets/GameData/GameHall/Texture/SegmentIcon",
                            "Assets/GameData/GameHall/Texture/Items"})
      for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) / dir))
        if (e.is_regular_file() && e.path().extension() != ".meta")
          CopyContent(std::filesystem::relative(e.path(), KORVEL_CONTENT_DIR).generic_string());
    if (adjustContent) adjustContent();
    moreTexts = R"({"Key": "UnLockRank", "value": "Opens at level "}, {"Key": "Loading", "value": "Loading"},
      {"Key": "Refreshed successfully", "value": "Refreshed"}, {"Key": "RankingEnd", "value": "Ends in "},
      {"Key": "RewardEnd", "value": "Rewards end in "}, {"Key": "PassNDays", "value": "Days"},
      {"Key": "NewSeason", "value": "New season"}, {"Key": "SeasonEndIn", "value": "Season ends"},
      {"Key": "OffSeason", "value": "Off season"}, {"Key": "seven_day", "value": "d"},
      {"Key": "seven_hour", "value": "h"}, {"Key": "seven_minute", "value": "m"})" +
                (moreTexts.empty() ? std::string() : ", " + moreTexts);
    RankTest::SetUp();
    if (HasFatalFailure()) return;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The rule module's table, as its hot update loads it.
    ConfigConter::ReloadRuleConfig();
  }

  // Opens the window as the hall's rank button does and lets the show settle.
  RankWindow* OpenRank(int page = 0) {
    Game::Hall::HallWindowLinks::Open(Game::Hall::HallWindowNames::Rank, Game::Hall::PageOpen{page});
    Run(0.5f);
    auto* w = UIManager::Instance().GetWindw<RankWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // Waits until every rank request so far is answered and handled.
  bool Settle() {
    return Until([&] { return testsupport::NoRequestInFlight(); }) && (Frame(), true);
  }

  void Click(const engine::Component* c) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Frame();
  }
  // A drag on the list from its middle by `dy` screen pixels (up is positive), in frames.
  void Drag(RankWindow* w, float dy, bool release = true, int steps = 12) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(w->dataComponent()->LoopListView.Get());
    const engine::Vector2 at(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    es->InjectPointerDown(at);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      es->InjectPointerMove(at + engine::Vector2(0, dy * i / steps));
      Frame();
    }
    if (release) es->InjectPointerUp(at + engine::Vector2(0, dy));
    last_ = at + engine::Vector2(0, dy);
  }
  void MoveTo(float dy, RankWindow* w) {
    const engine::RectInt r = testsupport::ScreenRectOf(w->dataComponent()->LoopListView.Get());
    const engine::Vector2 at(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    es->InjectPointerMove(at + engine::Vector2(0, dy));
    Frame();
  }
  void Release() { es->InjectPointerUp(last_); }

  static std::string TextOf(const engine::Text* t) { return t ? t->text() : "<none>"; }
  // The sprite an image shows, by name.
  static std::string SpriteOf(const engine::Image* image) {
    return image && image->sprite() ? image->sprite()->name() : std::string("<none>");
  }
  static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

  // The list row items shown, in item order.
  static std::vector<RankItem*> ShownRows(RankWindow* w) {
    std::vector<RankItem*> out;
    engine::LoopListView2* list = w->dataComponent()->LoopListView.Get();
    for (int i = 0; i < list->ShownItemCount(); ++i)
      if (auto* row = list->GetShownItemByIndex(i)->gameObject()->GetComponent<RankItem>()) out.push_back(row);
    return out;
  }

  engine::EventSystem* es = nullptr;
  // Runs after the real content is copied and before it is packed.
  std::function<void()> adjustContent;

 private:
  engine::Vector2 last_;
};

}  // namespace ranktest
