#pragma once
// The QiuQiu table window over the scripted hall and QiuQiu server: its template with the
// tiles, chips and pictures it uses in their bundles, the localised texts it shows, recorded
// sounds, the select dialog, and taps injected at the centre of a control.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/render/camera.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "games/qiuqiu/card_behaviour.h"
#include "games/qiuqiu/coin_behaviour.h"
#include "games/qiuqiu/qiuqiu_fixture.h"
#include "games/qiuqiu/table_random.h"
#include "games/qiuqiu/ui_qiuqiu.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace qiuqiutest {

class TableWindowTest : public QiuQiuTest {
 protected:
  void SetUp() override {
    for (const char* f : {"QQCard", "Coin", "Item"})
      CopyContent(std::string("Assets/GameData/QiuQiu/Prefabs/DynamicItem/") + f + ".prefab");
    for (const char* dir : {"Assets/GameData/QiuQiu/Texture/Load/", "Assets/GameData/Common/Texture/Battle/",
                            "Assets/GameData/GameHall/Prefabs/Jackpot/"})
      for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) / dir))
        CopyContent(std::string(dir) + e.path().filename().string());
    extraBundles = R"({"name": "qqitems", "assets": ["Assets/GameData/QiuQiu/Prefabs/"]},
      {"name": "qqtextures", "assets": ["Assets/GameData/QiuQiu/Texture/", "Assets/GameData/Common/Texture/"]},
      {"name": "halljackpot", "assets": ["Assets/GameData/GameHall/Prefabs/Jackpot/"]})";
    moreTexts += std::string(moreTexts.empty() ? "" : ", ") + R"(
      {"Key": "QQBaseBets", "value": "Base"}, {"Key": "QQCek", "value": "Check"}, {"Key": "QQBalik", "value": "Fold"},
      {"Key": "QQIkut", "value": "Call"}, {"Key": "QQNaik", "value": "Raise"}, {"Key": "QQAllIn", "value": "All in"},
      {"Key": "QQSitDown", "value": "Sit"}, {"Key": "QQExitRoom", "value": "Leave now?"},
      {"Key": "QQChangeRoom", "value": "Change table?"}, {"Key": "QQStandUpRoom", "value": "Stand up?"},
      {"Key": "CoinsLowerLimit", "value": "Too few coins"}, {"Key": "CoinsOverLimit", "value": "Too many coins"},
      {"Key": "GameHasEnd", "value": "The game has ended"})";
    QiuQiuTest::SetUp();
    savedSound_ = Trelm::UIFramwork::UIHooks::playSound;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t channel, float) {
      sounds.push_back(path.substr(path.rfind('/') + 1));
      EXPECT_EQ(channel, 5);
    };
    Game::QiuQiu::TableRandom::Seed(39);
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    Trelm::UIFramwork::UIHooks::playSound = savedSound_;
    QiuQiuTest::TearDown();
  }

  Game::QiuQiu::UIQiuQiuDataComponent* ui() const { return table() ? table()->dataComponent() : nullptr; }
  Game::QiuQiu::BaseComp& SeatView(int32_t localSeat) const { return *table()->Seat(localSeat); }
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Weak<T>& w) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return w.Get() && w->activeInHierarchy();
    else
      return w.Get() && w->gameObject()->activeInHierarchy();
  }
  static std::string TextIn(const engine::GameObject* go) {
    const engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string();
  }

  // A click injected at the control's centre on the screen.
  void Tap(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    es->InjectClick(ScreenCentre(go));
    Frame();
  }
  template <class C>
  void Tap(const engine::Weak<C>& c) {
    ASSERT_NE(c.Get(), nullptr);
    if constexpr (std::is_same_v<C, engine::GameObject>)
      Tap(c.Get());
    else
      Tap(c->gameObject());
  }
  static engine::Vector2 ScreenCentre(engine::GameObject* go) {
    engine::Vector3 corners[4];
    go->rectTransform()->GetWorldCorners(corners);
    engine::Camera* cam = Trelm::UIFramwork::UIManager::Instance().UICamera();
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }

  Trelm::UIFramwork::SelectWindow* Dialog() { return QiuQiuTest::ui().GetWindw<Trelm::UIFramwork::SelectWindow>(); }
  std::string DialogText() {
    auto* d = Dialog();
    return d && d->Visible ? d->dataComponent()->ConentTextPro->text() : std::string();
  }
  void ConfirmDialog() {
    auto* d = Dialog();
    ASSERT_NE(d, nullptr);
    d->OnSureClick();
    Frame();
  }

  // The QiuQiu requests the server received of a command, decoded, after waiting for
  // `atLeast` of them.
  template <class M>
  std::vector<M> Requests(pb::QQMsgId command, size_t atLeast = 1) {
    Until([&] { return FramesOf(kQQ, command) >= atLeast; });
    return Sent<M>(kQQ, command);
  }
  // True when no request of the command arrives within a short wait. The frames of the wait
  // move no game time: how much would pass in 250 ms of real time depends on the machine's
  // speed, and enough of it lets the table's own timers send what the test says was not sent.
  bool NoneSent(pb::QQMsgId command) {
    return !Until([&] { return FramesOf(kQQ, command) > 0; }, std::chrono::milliseconds(250), 0);
  }

  std::vector<std::string> sounds;
  engine::EventSystem* es = nullptr;

 private:
  std::function<void(const std::string&, int32_t, float)> savedSound_;
};

}  // namespace qiuqiutest
