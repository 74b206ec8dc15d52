// The season pass's small windows as a player meets them: the reward window after a level
// claim without the paid track (its two lists and frames, the buy button's wait), and the
// paid-track window with the season's "_Buy" body; both rendered and read by their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_config.h"
#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/pass/pass_items.h"
#include "events/pass/pass_reward_window.h"
#include "events/pass/pass_window_fixture.h"
#include "events/pass/upgrade_pass_window.h"
#include "shop/screen_pixels.h"
#include "support/screenshot.h"

namespace passtest {
namespace {

using Game::Hall::PassGetItems;
using Game::Hall::PassPayItem;
using Game::Hall::PassRewardWindow;
using Game::Hall::UpgradePassWindow;
using shoptest::NearColour;
using shoptest::PixelOf;

class PassSmallWindowsTest : public PassWindowTest {
 protected:
  // A level claim of `n` rewards with the pass window open and the paid track locked.
  PassRewardWindow* ClaimGiving(std::int32_t n) {
    RedPoint(RedPointData());
    PassWindow* w = Open();
    EXPECT_NE(w, nullptr);
    json rewards = json::array();
    for (std::int32_t i = 0; i < n; ++i) rewards.push_back(i % 2 ? Item(1001, 1, 4320) : Item(1011, 100 * (i + 1)));
    EXPECT_TRUE(Exchange(PassMsgMgr::kLevelRewardPath,
                         PassServer::AnswerText(200, kDuring, json{{"rewards", rewards}, {"rewardInfo", ChangeValue()}}),
                         [](PassMsgMgr& m) { m.SendLevelRewardRequest(kActivity, 1, 0); }));
    Frame();
    EXPECT_TRUE(IsVisible("PassRewardWindow"));
    return Trelm::UIFramwork::UIManager::Instance().GetWindw<PassRewardWindow>();
  }
  static bool On(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(PassSmallWindowsTest, RewardFrameFitsAFewItemsAndKeepsItsWidthForMany) {
  struct Case {
    std::int32_t n;
    bool fits;
    const char* shot;
  } cases[] = {{3, true, "pass_reward_window_3"}, {7, false, "pass_reward_window_7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    PassRewardWindow* r = ClaimGiving(c.n);
    ASSERT_NE(r, nullptr);
    auto* d = r->dataComponent();
    ASSERT_NE(d, nullptr);
    engine::LoopListView2* list = d->RewardLoop.Get();
    ASSERT_TRUE(list && list->ListViewInited());
    EXPECT_EQ(list->ItemTotalCount(), c.n);
    EXPECT_TRUE(On(d->huode.Get()));
    const float width = d->RewardRect.Get()->rect().width;
    if (c.fits)
      EXPECT_NEAR(width, 3 * 170.0f, 1.0f);
    else
      EXPECT_NEAR(width, r->rewardRectSize.x, 1.0f);
    // Scrolled to the first item, which shows the first reward.
    engine::LoopListViewItem2* first = list->GetShownItemByItemIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(list->GetItemCornerPosInViewPort(first, engine::ItemCornerEnum::LeftTop).x, 0.0f, 1.0f);
    auto* cell = first->gameObject()->GetComponent<PassGetItems>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Num.Get()->text(), "100");
    EXPECT_FLOAT_EQ(cell->DefaultWid, PassGetItems::kWidth);
    // The paid rewards of the reached levels (10 levels of one paid item each).
    ASSERT_TRUE(d->BuyLoop.Get() && d->BuyLoop.Get()->ListViewInited());
    EXPECT_EQ(d->BuyLoop.Get()->ItemTotalCount(), static_cast<std::int32_t>(passData()->BuyItems.size()));

    engine::Canvas::ForceUpdateCanvases();
    auto shot = testsupport::Screenshot(c.shot);
    ASSERT_NE(shot, nullptr);
    // The banner, the frame's dark ground at its two ends, the first cell's ground and icon.
    EXPECT_TRUE(NearColour(PixelOf(*shot, d->huode.Get()->GetComponent<engine::Image>(), 0.03f, 0.5f),
                           engine::Color32(242, 191, 51, 255)));
    EXPECT_TRUE(NearColour(PixelOf(*shot, d->RewardRect.Get()->gameObject()->GetComponent<engine::Image>(), 0.5f, 0.01f),
                           engine::Color32(26, 20, 41, 255)));
    EXPECT_TRUE(NearColour(PixelOf(*shot, first->gameObject()->GetComponent<engine::Image>(), 0.04f, 0.9f),
                           engine::Color32(64, 51, 89, 255)));
    // The amount under it, in the stock font at the cell's scale on screen.
    const engine::RectInt cellRect = testsupport::ScreenRectOf(first->gameObject()->GetComponent<engine::Image>());
    const int fontPx = static_cast<int>(26.0f * cellRect.height / 190.0f + 0.5f);
    EXPECT_TRUE(testsupport::ShowsText(*shot, cellRect, "100", fontPx, testsupport::Ink::LighterThan(160)));
    // The first reward's sprite fills the middle of its icon.
    EXPECT_FALSE(NearColour(PixelOf(*shot, cell->Icon.Get(), 0.5f, 0.5f), engine::Color32(64, 51, 89, 255), 40));
    // Hiding releases every cell's hook.
    Trelm::UIFramwork::UIManager::Instance().HideWindow("PassRewardWindow");
    Frame();
    EXPECT_TRUE(r->releaseItems.Empty());
    Trelm::UIFramwork::UIManager::Instance().HideWindow("PassWindow");
    Frame();
  }
}

TEST_F(PassSmallWindowsTest, BuyAsksForThePaidTrackAndWaitsForTheAnswerOrTenSeconds) {
  PassRewardWindow* r = ClaimGiving(2);
  ASSERT_NE(r, nullptr);
  engine::Button* buy = r->dataComponent()->BuyBtnButton.Get();
  ASSERT_NE(buy, nullptr);
  const size_t before = server->RequestsOf(PassMsgMgr::kPayDetailPath).size();
  json pay{{"rewards", json::array({json{{"count", -1}, {"id", 1001}, {"levelId", 0}}})}};
  server->Queue(PassMsgMgr::kPayDetailPath, PassServer::AnswerText(200, kDuring, pay));
  Click(buy);
  EXPECT_FALSE(IsVisible("PassRewardWindow"));
  EXPECT_FALSE(buy->interactable());
  ASSERT_TRUE(Answered(PassMsgMgr::kPayDetailPath, before + 1));
  EXPECT_EQ(server->RequestsOf(PassMsgMgr::kPayDetailPath).back().body, (json{{"activityId", kActivity}}));
  Until([&] { return !Report(PassRewardWindow::kBuyReport).is_null(); });
  EXPECT_FALSE(Report(PassRewardWindow::kBuyReport).is_null());
  // The answer came while the window was hidden: it stays off until its ten seconds are over.
  Run(9.0f);
  EXPECT_FALSE(buy->interactable());
  Run(1.5f);
  EXPECT_TRUE(buy->interactable());

  // Shown again: the next pay-detail answer turns it back on at once.
  Game::Hall::HallWindowLinks::Open("PassRewardWindow");
  Frame();
  buy->SetInteractable(false);
  ASSERT_TRUE(Exchange(PassMsgMgr::kPayDetailPath, PassServer::AnswerText(200, kDuring, pay),
                       [](PassMsgMgr& m) { m.SendGetPayInfo(kActivity); }));
  EXPECT_TRUE(buy->interactable());
}

TEST_F(PassSmallWindowsTest, BuyWithoutTheDetailOnlyHidesAndReports) {
  RedPoint(RedPointData());
  ASSERT_FALSE(passData()->Info.has_value());
  Game::Hall::HallWindowLinks::Open("PassRewardWindow");
  Frame();
  auto* r = Trelm::UIFramwork::UIManager::Instance().GetWindw<PassRewardWindow>();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(IsVisible("PassRewardWindow"));
  const size_t before = server->RequestsOf(PassMsgMgr::kPayDetailPath).size();
  Click(r->dataComponent()->BuyBtnButton.Get());
  EXPECT_FALSE(IsVisible("PassRewardWindow"));
  Until([&] { return !Report(PassRewardWindow::kBuyReport).is_null(); });
  EXPECT_FALSE(Report(PassRewardWindow::kBuyReport).is_null());
  Run(0.5f);
  EXPECT_EQ(server->RequestsOf(PassMsgMgr::kPayDetailPath).size(), before);
  EXPECT_TRUE(r->dataComponent()->BuyBtnButton.Get()->interactable());
}

TEST_F(PassSmallWindowsTest, PaidTrackWindowFillsTheSeasonsBodyFromThePayDetail) {
  json pay{{"rewards", json::array({json{{"count", -1}, {"id", 1201}, {"levelId", 0}},
                                    json{{"count", 5000}, {"id", 1011}, {"levelId", 0}},
                                    json{{"count", -1}, {"id", 1001}, {"levelId", 12}},
                                    json{{"count", 30}, {"id", 1011}, {"levelId", 0}},
                                    json{{"count", -1}, {"id", 2301}, {"levelId", 5}}})}};
  struct Case {
    std::int32_t theme;
    const char* body;
  } cases[] = {{20003, "20003_Buy"}, {20005, "20000_Buy"}, {0, "20000_Buy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme);
    RedPoint(RedPointData(true, c.theme));
    ASSERT_TRUE(Exchange(PassMsgMgr::kPayDetailPath, PassServer::AnswerText(200, kDuring, pay),
                         [](PassMsgMgr& m) { m.SendGetPayInfo(kActivity); }));
    Game::Hall::HallWindowLinks::Open("UpgradePassWindow");
    Frame();
    auto* u = Trelm::UIFramwork::UIManager::Instance().GetWindw<UpgradePassWindow>();
    ASSERT_NE(u, nullptr);
    ASSERT_NE(u->body.Get(), nullptr);
    EXPECT_EQ(u->body.Get()->name(), std::string(c.body) + "(Clone)");
    ASSERT_EQ(u->ui.items.size(), 5u);
    for (auto& slot : u->ui.items) ASSERT_NE(slot.Get(), nullptr);
    PassPayItem* big = u->ui.items[0].Get();
    EXPECT_FLOAT_EQ(big->DefaultWid, 314.0f);
    EXPECT_FLOAT_EQ(big->DefaultHig, 320.0f);
    EXPECT_FLOAT_EQ(big->HeadOffset, 58.0f);
    EXPECT_NE(big->iconObject.Get(), nullptr);  // a dynamic head: its template with the cover
    EXPECT_TRUE(On(big->HeadCover.Get() ? big->HeadCover.Get()->gameObject() : nullptr));
    EXPECT_EQ(big->ItemName.Get()->text(), "Dancing head");
    EXPECT_FALSE(On(big->AddNum.Get()->gameObject()));
    PassPayItem* gold = u->ui.items[1].Get();
    EXPECT_FLOAT_EQ(gold->DefaultWid, 180.0f);
    EXPECT_FLOAT_EQ(gold->DefaultHig, 156.0f);
    EXPECT_EQ(gold->ItemName.Get()->text(), "5000");
    PassPayItem* frame = u->ui.items[2].Get();
    EXPECT_EQ(frame->ItemName.Get()->text(), "Gold frame");
    EXPECT_TRUE(On(frame->AddNum.Get()->gameObject()));
    EXPECT_EQ(frame->AddNum.Get()->text(), "<size=60>+</size><size=72>12</size>");
    // Close hides it; its slots' hooks go with it.
    Click(u->ui.close.Get());
    EXPECT_FALSE(IsVisible("UpgradePassWindow"));
    EXPECT_TRUE(u->releaseItems.Empty());
  }
  // A player of the Indonesian region reads the Indonesian names.
  const AppRegion savedRegion = AppConfig::Instance().AppRegion;
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  Game::Hall::HallWindowLinks::Open("UpgradePassWindow");
  Frame();
  auto* u = Trelm::UIFramwork::UIManager::Instance().GetWindw<UpgradePassWindow>();
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->ui.items[0].Get()->ItemName.Get()->text(), "Kepala menari");
  EXPECT_EQ(u->ui.items[2].Get()->ItemName.Get()->text(), "Bingkai emas");
  EXPECT_EQ(u->ui.items[1].Get()->ItemName.Get()->text(), "5000");
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::English);
  AppConfig::Instance().AppRegion = savedRegion;
}

}  // namespace
}  // namespace passtest
