#pragma once
// The season pass's window over packed content: the default and themed skins in their bundles,
// the window's texts and toasts, an event system for injected clicks, and the hall's pass
// button to open it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/config/config_conter.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "events/pass/pass_fixture.h"
#include "events/pass/pass_window.h"
#include "support/drawn_text.h"
#include "ui/framework/ui_manager.h"

namespace passtest {

using Game::Hall::PassWindow;
using loopback::PassServer;

constexpr const char* kDefaultSkin = "Assets/GameData/GameHall/Prefabs/DefaultSkin/20000/20000.prefab";
constexpr const char* kThemedSkin = "Assets/GameData/HotAsset/PassModule/20003/20003.prefab";

class PassWindowTest : public PassTest {
 protected:
  void SetUp() override {
    CopyWindows({"PassWindow", "PassRewardWindow", "UpgradePassWindow"});
    CopyContent("Assets/GameData/GameHall/Prefabs/DefaultSkin/20000/20000_Buy.prefab");
    CopyContent("Assets/GameData/HotAsset/PassModule/20003/20003_Buy.prefab");
    // The item table, a few item icons and animated heads, each head in the bundle of its id.
    CopyContent("Assets/GameData/GameHall/SkinSystem/Config/GlobalItemConfig.txt");
    for (const char* f : {"1001.png", "1003.png", "1011.png", "2301.png"})
      CopyContent(std::string("Assets/GameData/GameHall/SkinSystem/ItemIcon/") + f);
    for (const char* f : {"1201/1201.prefab", "1201/1201_face.png"})
      CopyContent(std::string("Assets/GameData/GameHall/SkinSystem/Head/") + f);
    if (withDefaultSkin) CopyContent(kDefaultSkin);
    CopyContent(kThemedSkin);
    moreBundles = std::string(withDefaultSkin ? R"({"name": "halldefaultskin", "assets": ["Assets/GameData/GameHall/Prefabs/DefaultSkin/"]}, )" : "") +
                  R"({"name": "pass20003", "assets": ["Assets/GameData/HotAsset/PassModule/20003/"]}, )"
                  R"({"name": "skincfg", "assets": ["Assets/GameData/GameHall/SkinSystem/Config/"]}, )"
                  R"({"name": "itemicon", "assets": ["Assets/GameData/GameHall/SkinSystem/ItemIcon/"]}, )"
                  R"({"name": "1201", "assets": ["Assets/GameData/GameHall/SkinSystem/Head/1201/"]})" +
                  (moreSkinBundles.empty() ? std::string() : ", " + moreSkinBundles);
    moreTexts = R"({"Key": "PassEventTime", "value": "Season ends"}, {"Key": "PassAwardTime", "value": "Rewards close"},
      {"Key": "PassNDays", "value": "Days"})";
    moreToasts = R"({"key": "PassTaskGetSuccess", "value": "Task reward claimed", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassGetTaskEnd", "value": "The tasks are over", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassNoReceive", "value": "Nothing to claim", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassTaskRefresh", "value": "Tasks refreshed", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassOutLine", "value": "The season is closed", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassNoBoxGold", "value": "The box is empty", "toastEnum": 0, "showErrorCode": false})";
    PassTest::SetUp();
    if (HasFatalFailure()) return;
    ConfigConter::LoadGlobalItemConfig();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }

  void RedPoint(const json& data) {
    Run(2.5f);
    ASSERT_TRUE(Exchange(PassMsgMgr::kRedPointPath, PassServer::AnswerText(200, kDuring, data),
                         [](PassMsgMgr& m) { m.SendPassRedpointRequest(); }));
  }
  // Opened as the hall's pass button opens it; its detail request answered with `detail` at the
  // server time `now`.
  PassWindow* Open(const json& detail = DetailData(1, 30), std::int64_t now = kDuring) {
    server->Queue(PassMsgMgr::kDetailPath, PassServer::AnswerText(200, now, detail));
    const size_t before = server->RequestsOf(PassMsgMgr::kDetailPath).size();
    Game::Hall::HallWindowLinks::Open("PassWindow");
    auto* w = dynamic_cast<PassWindow*>(Trelm::UIFramwork::UIManager::Instance().GetWindw("PassWindow"));
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(Answered(PassMsgMgr::kDetailPath, before + 1));
    Frame();
    return w;
  }
  bool IsVisible(const std::string& name) const {
    const auto v = VisibleNames();
    return std::find(v.begin(), v.end(), name) != v.end();
  }
  void Click(const engine::Component* c) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Frame();
  }
  static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

  bool withDefaultSkin = true;
  // More skin bundles a test writes into the content before SetUp, as JSON objects joined by commas.
  std::string moreSkinBundles;
  engine::EventSystem* es = nullptr;
};

}  // namespace passtest
