// The seven-reward collect's wear button leading into the real skin window, built from its packed
// template over the stateful decoration service: the rewards window's second button opens the
// window on the tab (and card sub-tab) of the last wearable reward, where its cell shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/install_events.h"
#include "events/sevenday/event_seven_day_logic_ctrl.h"
#include "events/sevenday/event_seven_day_msg_mgr.h"
#include "hall/items_get_window.h"
#include "shop/skin_window_fixture.h"

namespace sevendaytest {
namespace {

using Game::Hall::EventSevenDayLogicCtrl;
using Game::Hall::EventSevenDayMsgMgr;
using Game::Hall::ItemsGetWindow;
using Game::Hall::SkinTabelEnum;
using Game::Hall::SkinWindow;
using Trelm::UIFramwork::UIManager;
using Json = nlohmann::json;

class SevenRewardWearSkinTest : public shoptest::SkinWindowTest {
 protected:
  void SetUp() override {
    CopyWindows({"ItemsGetWindow"});
    SkinWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallEvents();
    peer->service.OnHttp(EventSevenDayMsgMgr::kSevenRewardCollectPath, [this](const loopback::HttpRequestRecord&) {
      return loopback::HttpReply::Json(collectAnswer);
    });
  }
  ItemsGetWindow* Received() const {
    auto* w = UIManager::Instance().GetWindw<ItemsGetWindow>();
    return w && w->Visible ? w : nullptr;
  }
  static Json Reward(int32_t id, int32_t one, int32_t two) {
    return Json{{"id", id}, {"count", 1}, {"expireTime", -1}, {"oneCategoryId", one}, {"twoCategoryId", two}};
  }
  // A collect of the seven-reward task answered with these rewards and handled: no reward days
  // are known, so the rewards-received window shows them.
  void CollectWith(const Json& rewards) {
    collectAnswer = Json{{"resultCode", 200}, {"data", {{"rewards", rewards}, {"taskIds", Json::array({500})}}}}.dump();
    const size_t before = RequestsOf(EventSevenDayMsgMgr::kSevenRewardCollectPath);
    World::GetExitsLogicCtrl<EventSevenDayLogicCtrl>()->SevenRewardCollectRewardRequest(500, 20261230);
    ASSERT_TRUE(Answered(EventSevenDayMsgMgr::kSevenRewardCollectPath, before + 1));
  }
  std::string collectAnswer = R"({"resultCode":200,"data":{}})";
};

// Each row's last wearable reward names the tab the wear button lands on; the currency reward
// before it (id under the wearable range) does not count. The skin window is closed before
// each collect, so every jump opens it afresh and must win over the first tab it shows.
TEST_F(SevenRewardWearSkinTest, TheWearButtonOpensTheSkinWindowOnTheRewardsTab) {
  struct Row {
    const char* name;
    Json rewards;
    int32_t tab;
    SkinTabelEnum subTab;
    int32_t goodsId;
  };
  const std::vector<Row> rows = {
      {"pendant", Json::array({Reward(1, 0, 0), Reward(2502, 3, 5)}), 3, SkinTabelEnum::Pendant, 2502},
      {"bubble after a theme", Json::array({Reward(2302, 3, 4), Reward(2802, 15, 0)}), 15, SkinTabelEnum::None, 2802},
      {"theme", Json::array({Reward(2302, 3, 4)}), 3, SkinTabelEnum::Theme, 2302},
  };
  UsePlayer(WindowPlayer());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CollectWith(row.rewards);
    ItemsGetWindow* received = Received();
    ASSERT_NE(received, nullptr);
    engine::Button* wear = received->dataComponent()->OntherButton.Get();
    ASSERT_TRUE(wear->gameObject()->activeInHierarchy());
    ASSERT_EQ(Window(), nullptr);
    Click(wear);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Received(), nullptr);
    SkinWindow* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(SelectedTab(), row.tab);
    if (row.subTab == SkinTabelEnum::None) {
      EXPECT_EQ(w->lastSelectSubTab, nullptr);
    } else {
      ASSERT_NE(w->lastSelectSubTab, nullptr);
      EXPECT_EQ(w->lastSelectSubTab->mType, row.subTab);
    }
    EXPECT_EQ(w->jumpSubTabelIndex, -1);
    // The grid holds the reward's own cell, from the service's list of that category.
    EXPECT_NE(CellOf(row.goodsId), nullptr);
    ASSERT_FALSE(ListRequests().empty());
    EXPECT_EQ(ListRequests().back().value("oneCategoryId", 0), row.tab);
    Click(w->dataComponent()->CloseButton.Get());
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Window(), nullptr);
  }
}

}  // namespace
}  // namespace sevendaytest
