// The season's one-time windows on the player's path: the hall takes in a settled summary, its
// segment badge queues the unlock and result windows, the windows come from their packed
// templates, the rewards are rows copied by the horizontal list, drags and clicks are injected
// pointer events, the unlock animation runs on the fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/config/config_conter.h"
#include "competition/segments/segment_rwd_item.h"
#include "competition/segments/segment_screen_fixture.h"
#include "competition/segments/segment_settle_window.h"
#include "competition/segments/segment_unlock_window.h"
#include "competition/segments/set_segment_icon.h"
#include "device/effects/timed_effects.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "hall/items_get_window.h"
#include "shop/screen_pixels.h"
#include "support/log_capture.h"
#include "support/screenshot.h"

namespace segmenttest {
namespace {

using Game::Hall::ItemsGetWindow;
using Game::Hall::SegmentRwdItem;
using Game::Hall::SegmentSettleWindow;
using Game::Hall::SegmentUnlockWindow;
using Game::Hall::SetSegmentIcon;

// 2026-01-01 00:00 and 2026-01-31 00:00 UTC.
constexpr std::int64_t kSeasonBegin = 1'767'225'600'000;
constexpr std::int64_t kSeasonEnd = kSeasonBegin + 30 * kDayMs;

class SegmentSettleTest : public SegmentScreenTest {
 protected:
  void SetUp() override {
    segmentWindows.insert(segmentWindows.end(), {"SegmentWindow", "SegmentSettleWindow", "SegmentUnlockWindow"});
    segmentContent.push_back(ConfigConter::kGlobalItemPath);
    for (const char* id : {"1001", "1011", "2301"})
      segmentContent.push_back(std::string(Game::Hall::PassItemBase::kItemIconFolder) + id + ".png");
    // The dynamic head 1201 is on the phone; 1202 is not (its cell waits for its bundle).
    for (const char* f : {"1201.prefab", "1201_face.png"})
      segmentContent.push_back(std::string("Assets/GameData/GameHall/SkinSystem/Head/1201/") + f);
    moreBundles = R"({"name": "skincfg", "assets": ["Assets/GameData/GameHall/SkinSystem/Config/"]},
      {"name": "itemicon", "assets": ["Assets/GameData/GameHall/SkinSystem/ItemIcon/"]},
      {"name": "1201", "assets": ["Assets/GameData/GameHall/SkinSystem/Head/1201/"]})";
    SegmentScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ConfigConter::LoadGlobalItemConfig();
  }

  static json Reward(int goodsId, int count, int hours) {
    return json{{"goodsId", goodsId}, {"count", count}, {"hours", hours}};
  }
  // `n` rewards cycling through the two coloured sprites.
  static json Rewards(int n) {
    json r = json::array();
    for (int i = 0; i < n; ++i) r.push_back(Reward(i % 2 ? 2301 : 1011, 20000 + i, -1));
    return r;
  }
  static json Result(json rewards, json extra = json::object()) {
    json r{{"perSeasonRankNo", 6}, {"curSeasonRankNo", 1}, {"perSeasonStars", 3}, {"currentSeasonStars", 0},
           {"perSeasonRanking", 12}, {"curSeasonBeginTime", kSeasonBegin}, {"curSeasonEndTime", kSeasonEnd},
           {"rewards", std::move(rewards)}};
    for (auto& [k, v] : extra.items()) r[k] = v;
    return r;
  }
  // A first show of a settled season's summary, as the hall takes it in; the badge queues the
  // windows.
  void Settled(const json& result, json extra = json::object()) {
    json s{{"segmentSettlementAlert", true}, {"rankReward", result}};
    for (auto& [k, v] : extra.items()) s[k] = v;
    Summary(s);
    Run(0.5f);
  }
  // The unlock window while it exists, shown or not.
  static SegmentUnlockWindow* Unlock() {
    return dynamic_cast<SegmentUnlockWindow*>(UIManager::Instance().GetWindw("SegmentUnlockWindow"));
  }
  SegmentSettleWindow* settle() const {
    auto* w = UIManager::Instance().GetWindw<SegmentSettleWindow>();
    return w && w->Visible ? w : nullptr;
  }
  static std::vector<SegmentRwdItem*> Cells(SegmentSettleWindow* w) {
    std::vector<SegmentRwdItem*> out;
    engine::LoopListView2* list = w->dataComponent()->RewardLoopListView2.Get();
    for (int i = 0; i < list->ShownItemCount(); ++i)
      if (auto* c = list->GetShownItemByIndex(i)->gameObject()->GetComponent<SegmentRwdItem>()) out.push_back(c);
    return out;
  }
  static std::string EmblemOf(SetSegmentIcon* icon) {
    return icon && icon->iconObject ? icon->iconObject.Get()->name() : std::string("<none>");
  }
  // Drags the reward list sideways by `dx` screen pixels and lets go.
  void DragRewards(SegmentSettleWindow* w, float dx) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(w->dataComponent()->RewardLoopListView2.Get());
    const engine::Vector2 at(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    es->InjectPointerDown(at);
    Frame();
    for (int i = 1; i <= 12; ++i) {
      es->InjectPointerMove(at + engine::Vector2(dx * i / 12, 0));
      Frame();
    }
    es->InjectPointerUp(at + engine::Vector2(dx, 0));
    Frame();
  }
  // Closes the result window with its button and the rewards window the badge queued after it.
  void CloseResult() {
    if (SegmentSettleWindow* w = settle()) Click(w->dataComponent()->OKBtnButton.Get());
    Run(0.3f);
    if (UIManager::Instance().GetWindw<ItemsGetWindow>()) UIManager::Instance().HideWindow("ItemsGetWindow");
    Frame();
  }
};

TEST_F(SegmentSettleTest, TheResultShowsBothTiersThePlaceAndTheNewSeason) {
  ASSERT_NE(hall(), nullptr);
  struct Case {
    const char* what;
    int left, right, leftStars, rightStars;
    const char* leftEmblem;
    const char* rightEmblem;
    bool leftStar, rightStar;
  };
  const Case cases[] = {
      {"legend to legend", 6, 6, 3, 2, "Segment_6(Clone)", "Segment_6(Clone)", true, true},
      {"no tiers", 0, 0, 0, 0, "<none>", "Segment_1(Clone)", false, false},
      {"first tier", 1, 1, 0, 0, "Segment_1(Clone)", "Segment_1(Clone)", false, false},
      // Stars beside a tier below legend are counted but get no star.
      {"diamond with stars", 5, 6, 4, 0, "Segment_5(Clone)", "Segment_6(Clone)", false, false},
  };
  for (const Case& c : cases) {
    Settled(Result(Rewards(2), json{{"perSeasonRankNo", c.left},
                                    {"curSeasonRankNo", c.right},
                                    {"perSeasonStars", c.leftStars},
                                    {"currentSeasonStars", c.rightStars}}));
    SegmentSettleWindow* w = settle();
    ASSERT_NE(w, nullptr) << c.what;
    auto* d = w->dataComponent();
    EXPECT_EQ(EmblemOf(d->LeftSetSegmentIcon.Get()), c.leftEmblem) << c.what;
    EXPECT_EQ(EmblemOf(d->RightSetSegmentIcon.Get()), c.rightEmblem) << c.what;
    EXPECT_EQ(Active(d->LeftStarObj.Get()), c.leftStar) << c.what;
    EXPECT_EQ(Active(d->RightStarObj.Get()), c.rightStar) << c.what;
    EXPECT_EQ(Active(d->LStartNumTextPro.Get()->gameObject()), c.leftStars > 0) << c.what;
    EXPECT_EQ(Active(d->RStartNumTextPro.Get()->gameObject()), c.rightStars > 0) << c.what;
    if (c.leftStars > 0) {
      EXPECT_EQ(TextOf(d->LStartNumTextPro.Get()), std::to_string(c.leftStars)) << c.what;
    }
    if (c.rightStars > 0) {
      EXPECT_EQ(TextOf(d->RStartNumTextPro.Get()), std::to_string(c.rightStars)) << c.what;
    }
    EXPECT_EQ(TextOf(d->RankNumTextPro.Get()), "NO.12") << c.what;
    EXPECT_EQ(TextOf(d->TimeTextPro.Get()), "Next season 2026.01.01-2026.01.31") << c.what;
    EXPECT_TRUE(Active(d->BottomBgObj.Get())) << c.what;
    // Emblems sit in 500 x 500: the 600 x 400 tier-1 emblem shrinks, the others keep scale 1.
    for (SetSegmentIcon* icon : {d->LeftSetSegmentIcon.Get(), d->RightSetSegmentIcon.Get()}) {
      if (!icon->iconObject) continue;
      EXPECT_FLOAT_EQ(icon->maxWidth, 500.0f) << c.what;
      EXPECT_NEAR(icon->transform()->localScale().x, icon->segmentId == 1 ? 500.0f / 600 : 1.0f, 1e-4) << c.what;
    }
    CloseResult();
    ASSERT_EQ(settle(), nullptr) << c.what;
  }
}

// The amounts under the rewards, read from the rows the list copied.
TEST_F(SegmentSettleTest, RewardsShowTheirIconAndAmountOrDays) {
  Settled(Result(json::array({Reward(1011, 5000, -1), Reward(2301, 25000, -1), Reward(1011, 1, 4320),
                              Reward(2301, 1, 0), Reward(1001, 1, 1439)})));
  SegmentSettleWindow* w = settle();
  ASSERT_NE(w, nullptr);
  const auto cells = Cells(w);
  ASSERT_EQ(cells.size(), 5u);
  struct Case {
    int goods;
    const char* num;
  };
  const Case cases[] = {{1011, "5000"}, {2301, "25K"}, {1011, "3 Days"}, {2301, "0 Days"}, {1001, "0 Days"}};
  for (size_t i = 0; i < cells.size(); ++i) {
    SegmentRwdItem* cell = cells[i];
    EXPECT_EQ(cell->ItemDataId, cases[i].goods) << i;
    EXPECT_EQ(TextOf(cell->Num.Get()), cases[i].num) << i;
    EXPECT_EQ(SpriteOf(cell->Icon.Get()), std::to_string(cases[i].goods)) << i;
    EXPECT_TRUE(Active(cell->Icon.Get()->gameObject())) << i;
    EXPECT_FLOAT_EQ(cell->DefaultWid, SegmentRwdItem::kIconSize) << i;
    // The 96-pixel sprite shrinks into the 79-pixel box.
    EXPECT_NEAR(cell->Icon.Get()->transform()->localScale().x, 79.0f / 96, 1e-4) << i;
  }
}

// Five rewards sit still in an area as wide as they are; six scroll in the area's width from
// creation. A show after another builds the list again for its own count.
TEST_F(SegmentSettleTest, FiveRewardsSitInTheirOwnWidthAndSixScroll) {
  struct Case {
    int rewards;
    bool scrolls;
    float width;  // of RwdRect
  };
  // Items are 180 wide; the area is 1000 wide in the template.
  const Case cases[] = {{6, true, 1000}, {5, false, 900}, {6, true, 1000}, {2, false, 360}};
  engine::Vector3 home;
  for (const Case& c : cases) {
    Settled(Result(Rewards(c.rewards)));
    SegmentSettleWindow* w = settle();
    ASSERT_NE(w, nullptr) << c.rewards;
    auto* d = w->dataComponent();
    engine::LoopListView2* list = d->RewardLoopListView2.Get();
    if (&c == &cases[0]) home = d->RwdRect.Get()->localPosition();
    EXPECT_EQ(list->ItemTotalCount(), c.rewards);
    EXPECT_EQ(list->scrollRect()->horizontal, c.scrolls) << c.rewards;
    EXPECT_NEAR(d->RwdRect.Get()->rect().width, c.width, 0.5f) << c.rewards;
    EXPECT_EQ(d->RwdRect.Get()->localPosition(), home) << c.rewards;
    // The first reward leads.
    ASSERT_NE(list->GetShownItemByItemIndex(0), nullptr) << c.rewards;
    EXPECT_EQ(list->GetShownItemByItemIndex(0)->gameObject()->GetComponent<SegmentRwdItem>()->ItemDataId, 1011);
    // A drag to the left moves only a list that scrolls.
    const float before = list->ContainerTrans()->anchoredPosition.x;
    DragRewards(w, -300);
    Run(0.5f);
    const float moved = before - list->ContainerTrans()->anchoredPosition.x;
    if (c.scrolls)
      EXPECT_GT(moved, 50.0f) << c.rewards;
    else
      EXPECT_NEAR(moved, 0.0f, 0.5f) << c.rewards;
    CloseResult();
  }
}

TEST_F(SegmentSettleTest, HidingReleasesEachRewardOnceAndAShowBuildsThemAgain) {
  // The animated head 1201 is instantiated under its cell's root; 1202's bundle is not there, so
  // its cell waits for it until it is released.
  Settled(Result(json::array({Reward(1201, 1, 4320), Reward(1011, 3, -1), Reward(1202, 1, -1)})));
  SegmentSettleWindow* w = settle();
  ASSERT_NE(w, nullptr);
  auto cells = Cells(w);
  ASSERT_EQ(cells.size(), 3u);
  engine::GameObject* head = cells[0]->iconObject.Get();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->transform()->parent(), cells[0]->Root.Get());
  EXPECT_TRUE(Active(cells[0]->HeadCover.Get()->gameObject()));
  EXPECT_FLOAT_EQ(cells[0]->HeadOffset, SegmentRwdItem::kHeadOffset);
  EXPECT_TRUE(cells[2]->WaitingForBundle());
  EXPECT_TRUE(Active(cells[2]->Loading.Get()));
  // Filling the same cells again keeps each on the release action once.
  w->dataComponent()->RewardLoopListView2.Get()->RefreshAllShownItem();
  cells = Cells(w);
  ASSERT_EQ(cells.size(), 3u);
  for (SegmentRwdItem* cell : cells)
    EXPECT_TRUE(w->releaseAction.Contains({cell, &SegmentRwdItem::Release}));
  EXPECT_EQ(w->releaseAction.Count(), 3u);
  head = cells[0]->iconObject.Get();
  ASSERT_NE(head, nullptr);
  Click(w->dataComponent()->OKBtnButton.Get());
  EXPECT_EQ(settle(), nullptr);
  // Each cell let go of what it held: the head went back to its pool, the wait stopped.
  EXPECT_EQ(cells[0]->iconObject.Get(), nullptr);
  EXPECT_NE(head->transform()->parent(), cells[0]->Root.Get());
  EXPECT_FALSE(cells[2]->WaitingForBundle());
  EXPECT_TRUE(w->releaseAction.Empty());
  EXPECT_EQ(w->dataComponent()->LeftSetSegmentIcon.Get()->iconObject.Get(), nullptr);
  EXPECT_EQ(w->dataComponent()->RightSetSegmentIcon.Get()->iconObject.Get(), nullptr);
  CloseResult();
  // The window is kept; its next show builds the rewards anew.
  Settled(Result(json::array({Reward(1202, 1, 2880), Reward(2301, 7, -1), Reward(1201, 1, -1)})));
  ASSERT_EQ(settle(), w);
  cells = Cells(w);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_TRUE(cells[0]->WaitingForBundle());
  EXPECT_EQ(TextOf(cells[0]->Num.Get()), "2 Days");
  EXPECT_EQ(SpriteOf(cells[1]->Icon.Get()), "2301");
  ASSERT_NE(cells[2]->iconObject.Get(), nullptr);
  EXPECT_EQ(cells[2]->iconObject.Get()->transform()->parent(), cells[2]->Root.Get());
  EXPECT_EQ(w->releaseAction.Count(), 3u);
  EXPECT_EQ(EmblemOf(w->dataComponent()->LeftSetSegmentIcon.Get()), "Segment_6(Clone)");
}

TEST_F(SegmentSettleTest, TheResultWithSixRewardsOnScreen) {
  Settled(Result(Rewards(6), json{{"perSeasonRankNo", 6}, {"curSeasonRankNo", 4}}));
  SegmentSettleWindow* w = settle();
  ASSERT_NE(w, nullptr);
  Frames(2);
  auto shot = testsupport::Screenshot("segment_settle_window");
  ASSERT_NE(shot, nullptr);
  auto* d = w->dataComponent();
  // The emblems in their tier colours, the legend star in gold.
  const auto left = d->LeftSetSegmentIcon.Get()->iconObject.Get()->GetComponent<engine::Image>();
  const auto right = d->RightSetSegmentIcon.Get()->iconObject.Get()->GetComponent<engine::Image>();
  EXPECT_TRUE(shoptest::NearColour(shoptest::PixelOf(*shot, left, 0.5f, 0.5f), {217, 64, 217, 255}, 14));
  EXPECT_TRUE(shoptest::NearColour(shoptest::PixelOf(*shot, right, 0.5f, 0.5f), {89, 217, 204, 255}, 14));
  EXPECT_TRUE(shoptest::NearColour(shoptest::PixelOf(*shot, d->LeftStarObj.Get()->GetComponent<engine::Image>(), 0.1f, 0.5f),
                                   {250, 212, 51, 255}, 14));
  EXPECT_TRUE(testsupport::DrawsText(d->RankNumTextPro.Get(), "NO.12", testsupport::Ink::LighterThan(160)));
  // The rewards in the list's view: their sprites' colours and amounts.
  const auto cells = Cells(w);
  ASSERT_GE(cells.size(), 5u);
  const engine::Color32 orange{240, 140, 20, 255}, blue{60, 90, 200, 255};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(shoptest::NearColour(shoptest::PixelOf(*shot, cells[i]->Icon.Get(), 0.5f, 0.5f), i % 2 ? blue : orange, 14))
        << i;
    EXPECT_TRUE(testsupport::DrawsText(cells[i]->Num.Get(), "20K", testsupport::Ink::LighterThan(160))) << i;
  }
}

// A result without rewards: no reward area, no rewards window after it.
TEST_F(SegmentSettleTest, AResultWithoutRewardsShowsNoRewardArea) {
  Settled(Result(json::array()));
  SegmentSettleWindow* w = settle();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Active(w->dataComponent()->BottomBgObj.Get()));
  EXPECT_TRUE(w->rewards.empty());
  EXPECT_EQ(EmblemOf(w->dataComponent()->LeftSetSegmentIcon.Get()), "Segment_6(Clone)");
  Click(w->dataComponent()->OKBtnButton.Get());
  Run(0.5f);
  EXPECT_EQ(settle(), nullptr);
  auto* items = UIManager::Instance().GetWindw<ItemsGetWindow>();
  EXPECT_TRUE(items == nullptr || !items->Visible);
}

// A goods id the item table does not know: its cell keeps the amount, shows no icon, and waits
// for no bundle; the neighbours are shown as usual.
TEST_F(SegmentSettleTest, AnUnknownGoodsIdShowsNoIcon) {
  testsupport::LogCapture log;
  Settled(Result(json::array({Reward(1011, 3, -1), Reward(99999, 40000, -1), Reward(2301, 2, -1)})));
  SegmentSettleWindow* w = settle();
  ASSERT_NE(w, nullptr);
  const auto cells = Cells(w);
  ASSERT_EQ(cells.size(), 3u);
  SegmentRwdItem* unknown = cells[1];
  EXPECT_EQ(TextOf(unknown->Num.Get()), "40K");
  EXPECT_FALSE(Active(unknown->Icon.Get()->gameObject()));
  EXPECT_FALSE(Active(unknown->Root.Get()->gameObject()));
  EXPECT_FALSE(Active(unknown->Loading.Get()));
  EXPECT_FALSE(unknown->WaitingForBundle());
  EXPECT_EQ(log.Count("item 99999 is not in the item table"), 1u);
  EXPECT_EQ(SpriteOf(cells[0]->Icon.Get()), "1011");
  EXPECT_EQ(SpriteOf(cells[2]->Icon.Get()), "2301");
}

// The unlock window comes first; the animation's end closes it with the closing tween, and the
// result window queued after it follows.
TEST_F(SegmentSettleTest, TheUnlockAnimationsEndClosesTheWindowWithTheTween) {
  Settled(Result(Rewards(2)), json{{"animationExists", true}});
  auto* unlock = Unlock();
  ASSERT_NE(unlock, nullptr);
  ASSERT_TRUE(unlock->Visible);
  EXPECT_EQ(settle(), nullptr);
  auto* mask = unlock->mUIMask.Get();
  ASSERT_NE(mask, nullptr);
  // The clip is 1.5 s long; half a second has run.
  Run(0.8f);
  EXPECT_NE(Unlock(), nullptr);
  EXPECT_NEAR(mask->alpha, 1.0f, 1e-3);
  Run(0.26f);
  // The end event has come: the mask fades and the content grows, then the window goes.
  ASSERT_NE(Unlock(), nullptr);
  EXPECT_LT(mask->alpha, 1.0f);
  EXPECT_GT(unlock->mUIContent.Get()->localScale().x, 1.0f);
  Run(0.3f);
  EXPECT_EQ(Unlock(), nullptr);
  ASSERT_TRUE(Until([&] { return settle() != nullptr; }));
}

TEST_F(SegmentSettleTest, ALateEndAfterTheUnlockWindowHidDoesNothing) {
  Settled(Result(json::array()), json{{"animationExists", true}, {"segmentSettlementAlert", false}});
  auto* unlock = Unlock();
  ASSERT_NE(unlock, nullptr);
  ::AnimationEvents* relay = unlock->dataComponent()->jiesuoAnimationEvents.Get();
  ASSERT_NE(relay, nullptr);
  UIManager::Instance().HideWindow("SegmentUnlockWindow");
  ASSERT_FALSE(unlock->Visible);
  relay->OnAniFinish();
  Run(0.5f);
  // Still there, hidden: no close ran.
  EXPECT_EQ(Unlock(), unlock);
  EXPECT_NEAR(unlock->mUIContent.Get()->localScale().x, 1.0f, 1e-3);
}

class SegmentEmblemMissingTest : public SegmentSettleTest {
 protected:
  void SetUp() override {
    unpackedEmblems.push_back(3);
    SegmentSettleTest::SetUp();
  }
};

// An emblem whose template never arrives leaves its box empty and holds nothing up: the next
// tier loads, and the result window with that tier shows everything else.
TEST_F(SegmentEmblemMissingTest, AnEmblemThatNeverArrivesLeavesTheBoxEmpty) {
  auto* go = engine::GameObject::CreateUI("Icon", uiRoot->transform());
  auto* icon = go->AddComponent<SetSegmentIcon>();
  icon->InitDataShow(3, 200, 200, true);
  Run(0.5f);
  EXPECT_EQ(icon->iconObject.Get(), nullptr);
  EXPECT_EQ(icon->transform()->childCount(), 0);
  icon->InitDataShow(5, 200, 200, true);
  ASSERT_TRUE(Until([&] { return icon->iconObject.Get() != nullptr; }));
  EXPECT_EQ(EmblemOf(icon), "Segment_5(Clone)");
  EXPECT_EQ(icon->transform()->childCount(), 1);
  // The result window with that tier on the left still shows the rest.
  Settled(Result(Rewards(1), json{{"perSeasonRankNo", 3}}));
  SegmentSettleWindow* w = settle();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(EmblemOf(w->dataComponent()->LeftSetSegmentIcon.Get()), "<none>");
  EXPECT_EQ(EmblemOf(w->dataComponent()->RightSetSegmentIcon.Get()), "Segment_1(Clone)");
  EXPECT_EQ(TextOf(w->dataComponent()->RankNumTextPro.Get()), "NO.12");
  EXPECT_EQ(Cells(w).size(), 1u);
}

}  // namespace
}  // namespace segmenttest
