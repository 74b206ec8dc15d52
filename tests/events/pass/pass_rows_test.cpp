// The season pass's rows as the window's recycled lists copy them from the skin's templates:
// the level rows with their two halves, the box row, the task rows and their headers; the
// clicks a player makes on them (claims with their reports, the item tip, the box), and the
// hooks a recycled row leaves on its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "assets/hotupdate/hot_patch_manager.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/pass/pass_bundles.h"
#include "events/pass/pass_items.h"
#include "events/pass/pass_over_behaviour.h"
#include "events/pass/pass_window_fixture.h"

namespace passtest {
namespace {

using Game::Hall::PassBoxItem;
using Game::Hall::PassLevelItem;
using Game::Hall::PassTaskItem;
using Transition = engine::Selectable::Transition;

// Levels 1..30, the player at `level`: a free 500 "Lucky gem" (no type, permanent) and a paid
// "Gold frame" head frame for 4320 minutes (3 days) on every level.
json RowsDetail(std::int32_t level, const json& freeGot = json::array(), const json& payGot = json::array(),
                bool hasBuy = false, std::int64_t boxGold = 800) {
  json d = DetailData(1, 30, level);
  for (auto& row : d["levelRewards"]) {
    row["freeRewards"] = json::array({Item(1011, 500)});
    row["payRewards"] = json::array({Item(1001, 1, 4320)});
  }
  d["receiveRewardFreeLevels"] = freeGot;
  d["receiveRewardPayLevels"] = payGot;
  d["hasBuy"] = hasBuy;
  d["boxGold"] = boxGold;
  return d;
}

class PassRowsTest : public PassWindowTest {
 protected:
  engine::LoopListView2* Levels(PassWindow* w) { return w ? w->ui.levelList.Get() : nullptr; }
  // The shown row of a list index, brought into view first.
  template <class T>
  T* Shown(engine::LoopListView2* list, std::int32_t index) {
    if (!list) return nullptr;
    if (!list->GetShownItemByItemIndex(index)) {
      list->MovePanelToItemIndex(std::max(0, index - 1));
      Frame();
    }
    engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(index);
    return item ? item->gameObject()->GetComponent<T>() : nullptr;
  }
  static std::string TextOf(const engine::Weak<engine::Text>& t) { return t.Get() ? t.Get()->text() : "<none>"; }
  static bool On(const engine::Weak<engine::GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
  template <class C>
  static bool On(const engine::Weak<C>& c) {
    return c.Get() && c.Get()->gameObject()->activeInHierarchy();
  }
  size_t Requests(const std::string& path) const { return server->RequestsOf(path).size(); }
  void TakeBundleAway(const std::string& name) { away.Take(name); }
  void BringBundlesBack() { away.Back(); }
  static void Finish(const std::string& name) { FinishDownload(name); }
  void TearDown() override {
    away.Back();
    PassWindowTest::TearDown();
  }
  AwayBundles away{dataDir.path() / "Origin"};
};

TEST_F(PassRowsTest, RewardListCopiesHeaderLevelAndBoxTemplatesAndStartsThreeBeforeTheFirstClaim) {
  RedPoint(RedPointData());
  PassWindow* w = Open(RowsDetail(10, json::array({1, 2, 3, 4, 5})));
  ASSERT_NE(w, nullptr);
  engine::LoopListView2* list = Levels(w);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->ListViewInited());
  EXPECT_EQ(list->ItemTotalCount(), 32);
  // Level 6 is the first claim: the list starts three rows before it (row 3, level 3).
  engine::LoopListViewItem2* third = list->GetShownItemByItemIndex(3);
  ASSERT_NE(third, nullptr);
  EXPECT_NEAR(list->GetItemCornerPosInViewPort(third, engine::ItemCornerEnum::LeftTop).x, 0.0f, 1.0f);
  struct Case {
    std::int32_t index;
    const char* templ;
  } cases[] = {{0, "IconItem"}, {1, "Item"}, {17, "Item"}, {30, "Item"}, {31, "Box"}};
  for (const auto& c : cases) {
    list->MovePanelToItemIndex(c.index);
    Frame();
    engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(c.index);
    ASSERT_NE(item, nullptr) << c.index;
    EXPECT_EQ(item->ItemPrefabName(), c.templ) << c.index;
  }
  auto* box = Shown<PassBoxItem>(list, 31);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(TextOf(box->BoxNum), "800");
}

TEST_F(PassRowsTest, LevelRowShowsItsStateAgainstThePlayersLevel) {
  RedPoint(RedPointData());
  PassWindow* w = Open(RowsDetail(11, json::array({1, 2}), json::array()));
  ASSERT_NE(w, nullptr);
  struct Case {
    std::int32_t level;
    bool freeCover, freeEffect, freeInteractable;
    Transition freeTransition;
    bool payInteractable;
    Transition payTransition;
    bool unLevelBg, lockLine;
  } cases[] = {
      // received free reward of an item without a type: nothing left to click
      {2, true, false, false, Transition::ColorTint, true, Transition::ColorTint, false, false},
      // reached, not received: claimable
      {5, false, true, true, Transition::ColorTint, true, Transition::ColorTint, false, false},
      {11, false, true, true, Transition::ColorTint, true, Transition::ColorTint, false, false},
      // the next level: lock line, not reached; the untyped free item has no colour change
      {12, false, false, true, Transition::None, true, Transition::ColorTint, true, true},
      {13, false, false, true, Transition::None, true, Transition::ColorTint, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    PassLevelItem* row = Shown<PassLevelItem>(Levels(w), c.level);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(row->LevelNum), std::to_string(c.level));
    EXPECT_EQ(TextOf(row->FreeNum), "500");
    EXPECT_EQ(TextOf(row->PayNum), "3 Days");
    EXPECT_EQ(On(row->FreeCover), c.freeCover);
    EXPECT_FALSE(On(row->PayCover));
    EXPECT_EQ(On(row->FreeEffect), c.freeEffect);
    EXPECT_FALSE(On(row->PayEffect));  // no paid track
    EXPECT_TRUE(On(row->LockIcon));
    EXPECT_TRUE(On(row->DinGuang));
    EXPECT_EQ(row->FreeBtn.Get()->interactable(), c.freeInteractable);
    EXPECT_EQ(row->FreeBtn.Get()->transition, c.freeTransition);
    EXPECT_EQ(row->PayBtn.Get()->interactable(), c.payInteractable);
    EXPECT_EQ(row->PayBtn.Get()->transition, c.payTransition);
    EXPECT_EQ(On(row->UnLevelBg), c.unLevelBg);
    EXPECT_EQ(On(row->LockLine), c.lockLine);
    // Both icons are sprites of the item table's rows, within the row's icon box.
    ASSERT_TRUE(On(row->FreeIcon));
    ASSERT_TRUE(On(row->PayIcon));
    EXPECT_LE(row->PayIcon.Get()->transform()->localScale().x, 1.0f);
  }
}

TEST_F(PassRowsTest, PaidTrackHolderSeesTheReceivedPaidRewardCoveredAndKeepsTheTypedButton) {
  RedPoint(RedPointData());
  PassWindow* w = Open(RowsDetail(11, json::array({1, 2}), json::array({2}), true));
  ASSERT_NE(w, nullptr);
  PassLevelItem* got = Shown<PassLevelItem>(Levels(w), 2);
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(On(got->PayCover));
  EXPECT_FALSE(On(got->DinGuang));
  EXPECT_FALSE(On(got->LockIcon));
  EXPECT_FALSE(On(got->PayEffect));
  // The paid item has a type (a head frame): its button stays to show the tip.
  EXPECT_TRUE(got->PayBtn.Get()->interactable());
  PassLevelItem* open = Shown<PassLevelItem>(Levels(w), 3);
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(On(open->PayEffect));
  EXPECT_FALSE(On(open->PayCover));
}

TEST_F(PassRowsTest, ClicksClaimReachedRewardsAndShowTheTipOfOthers) {
  RedPoint(RedPointData());
  PassWindow* w = Open(RowsDetail(11, json::array({1, 2}), json::array(), false));
  ASSERT_NE(w, nullptr);
  // A reached free reward: the claim with its report.
  PassLevelItem* five = Shown<PassLevelItem>(Levels(w), 5);
  ASSERT_NE(five, nullptr);
  server->Queue(PassMsgMgr::kLevelRewardPath,
                PassServer::AnswerText(200, kDuring, json{{"rewards", json::array({Item(1011, 500)})}, {"rewardInfo", ChangeValue()}}));
  Click(five->FreeBtn.Get());
  ASSERT_TRUE(Answered(PassMsgMgr::kLevelRewardPath));
  EXPECT_EQ(server->RequestsOf(PassMsgMgr::kLevelRewardPath).back().body,
            (json{{"activityId", kActivity}, {"level", 5}, {"type", 0}}));
  Until([&] { return !Report(PassLevelItem::kClaimReport).is_null(); });
  EXPECT_FALSE(Report(PassLevelItem::kClaimReport).is_null());
  Frame();
  Trelm::UIFramwork::UIManager::Instance().HideWindow("PassRewardWindow");
  Frame();

  // A level not reached: its free half sends nothing; its paid half (a typed item) shows the tip.
  const size_t claims = Requests(PassMsgMgr::kLevelRewardPath);
  PassLevelItem* twelve = Shown<PassLevelItem>(Levels(w), 12);
  ASSERT_NE(twelve, nullptr);
  Click(twelve->FreeBtn.Get());
  Frame();
  EXPECT_FALSE(On(w->ui.bubble)) << "an untyped item has no tip";
  Click(twelve->PayBtn.Get());
  Frame();
  EXPECT_TRUE(On(w->ui.bubble));
  EXPECT_EQ(TextOf(w->ui.bubbleText), "Head frame : Gold frame");
  // The viewport hides it; in Indonesian (a player of that region) the tip is the Indonesian row.
  Click(w->ui.viewport.Get());
  EXPECT_FALSE(On(w->ui.bubble));
  const AppRegion savedRegion = AppConfig::Instance().AppRegion;
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  Click(twelve->PayBtn.Get());
  EXPECT_TRUE(On(w->ui.bubble));
  EXPECT_EQ(TextOf(w->ui.bubbleText), "Bingkai kepala : Bingkai emas");
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::English);
  AppConfig::Instance().AppRegion = savedRegion;
  // The background hides it too.
  Click(w->ui.baseMap.Get());
  EXPECT_FALSE(On(w->ui.bubble));
  Run(0.5f);
  EXPECT_EQ(Requests(PassMsgMgr::kLevelRewardPath), claims);
}

TEST_F(PassRowsTest, BoxIsClickableFromZeroAndClosedBelow) {
  struct Case {
    std::int64_t gold;
    const char* text;
    bool interactable;
    bool unLevelBg;
    bool sends;
  } cases[] = {{0, "0", true, false, false}, {-1, "0", false, true, false}, {1200, "1200", true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gold);
    RedPoint(RedPointData());
    PassWindow* w = Open(RowsDetail(10, json::array(), json::array(), false, c.gold));
    ASSERT_NE(w, nullptr);
    PassBoxItem* box = Shown<PassBoxItem>(Levels(w), 31);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box->BoxNum), c.text);
    EXPECT_EQ(box->BoxBtn.Get()->interactable(), c.interactable);
    EXPECT_EQ(On(box->UnLevelBg), c.unLevelBg);
    EXPECT_EQ(On(box->BoxEffect), c.gold >= 0);
    const size_t before = Requests(PassMsgMgr::kBoxGoldPath);
    if (c.sends)
      server->Queue(PassMsgMgr::kBoxGoldPath,
                    PassServer::AnswerText(200, kDuring, json{{"rewards", json::array({Item(1, 1200)})}, {"rewardInfo", ChangeValue()}}));
    Click(box->BoxBtn.Get());
    if (c.sends) {
      ASSERT_TRUE(Answered(PassMsgMgr::kBoxGoldPath, before + 1));
      EXPECT_EQ(server->RequestsOf(PassMsgMgr::kBoxGoldPath).back().body, (json{{"activityId", kActivity}}));
      Trelm::UIFramwork::UIManager::Instance().HideWindow("PassRewardWindow");
    } else {
      Run(0.3f);
      EXPECT_EQ(Requests(PassMsgMgr::kBoxGoldPath), before);
      EXPECT_EQ(ToastText(), c.interactable ? "The box is empty" : "") << "a closed box cannot be clicked at all";
    }
    Click(w->ui.close.Get());
  }
}

TEST_F(PassRowsTest, ARecycledRowIsHookedOnceAndHidingReleasesIt) {
  RedPoint(RedPointData());
  PassWindow* w = Open(RowsDetail(10));
  ASSERT_NE(w, nullptr);
  PassLevelItem* row = Shown<PassLevelItem>(Levels(w), 4);
  ASSERT_NE(row, nullptr);
  const engine::Event<>::Handler release(row, &PassLevelItem::Release);
  const engine::Event<engine::Transform*>::Handler lock(row, &PassLevelItem::OnLockAnimationEnd);
  ASSERT_TRUE(w->closeCallbacks.Contains(release));
  const size_t hooks = w->closeCallbacks.Count();
  const size_t locks = w->lockAnimationActions.Count();
  // Bound again (the list asks again for the shown rows, then to new records).
  Levels(w)->RefreshAllShownItem();
  row->SetItemData(w, passData()->Info->levelRewards[7], *passData()->Info, false);
  row->SetItemData(w, passData()->Info->levelRewards[8], *passData()->Info, false);
  EXPECT_EQ(w->closeCallbacks.Count(), hooks);
  EXPECT_EQ(w->lockAnimationActions.Count(), locks);
  EXPECT_TRUE(w->closeCallbacks.Contains(release));
  EXPECT_TRUE(w->lockAnimationActions.Contains(lock));
  EXPECT_EQ(TextOf(row->LevelNum), "8");
  ASSERT_TRUE(On(row->FreeIcon));
  // Recycled for a level whose free half gives nothing: nothing of the former reward stays.
  Game::Hall::LevelRewards bare = passData()->Info->levelRewards[9];
  bare.freeRewards.clear();
  row->SetItemData(w, bare, *passData()->Info, false);
  EXPECT_FALSE(On(row->FreeIcon));
  EXPECT_EQ(TextOf(row->FreeNum), "");
  EXPECT_EQ(row->freeItemId, 0);
  EXPECT_TRUE(On(row->PayIcon));
  // Hiding runs every release once and leaves no hook behind.
  Click(w->ui.close.Get());
  EXPECT_FALSE(w->closeCallbacks.Contains(release));
  EXPECT_FALSE(w->lockAnimationActions.Contains(lock));
}

// The paid track was just unlocked: every row bound while `IsBuying` starts its lock animator
// with "OverTrigger"; when row a's animator leaves the unlock state, its behaviour raises the
// end, the window clears `IsBuying`, and only row a hides its lock.
TEST_F(PassRowsTest, UnlockPlaysOnEveryRowAndItsEndHidesOnlyThatRowsLock) {
  RedPoint(RedPointData());
  PassWindow* w = Open(RowsDetail(10));
  ASSERT_NE(w, nullptr);
  PassLevelItem* a = Shown<PassLevelItem>(Levels(w), 4);
  PassLevelItem* b = Shown<PassLevelItem>(Levels(w), 5);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The lock animators as the skin's rows carry them: "OverTrigger" enters the unlock state,
  // which ends by itself; a's unlock is short, b's long.
  auto controller = [](float exitTime) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("OverTrigger", engine::AnimatorControllerParameterType::Trigger);
    c->AddState("Locked");
    c->AddState("Unlock");
    c->AddState("Open");
    c->AddTransition("Locked", "Unlock").When("OverTrigger");
    c->AddTransition("Unlock", "Open").ExitTime(exitTime);
    c->AddBehaviour<Game::Hall::PassOverBehaviour>("Unlock");
    return c;
  };
  a->LockEffect.Get()->SetRuntimeAnimatorController(controller(1.0f));
  b->LockEffect.Get()->SetRuntimeAnimatorController(controller(30.0f));
  EXPECT_FALSE(On(a->LockEffect));
  ASSERT_TRUE(Exchange(PassMsgMgr::kBuyValuePath, PassServer::AnswerText(200, kDuring, ChangeValue()),
                       [](PassMsgMgr& m) { m.SendBuyValueChange(kActivity); }));
  ASSERT_TRUE(passData()->IsBuying);
  // The refresh's rewards event redrew the shown rows with the unlock flag.
  Frame();
  ASSERT_TRUE(On(a->LockEffect));
  ASSERT_TRUE(On(b->LockEffect));
  Run(0.5f);
  EXPECT_FALSE(passData()->IsBuying);
  EXPECT_FALSE(On(a->LockEffect));
  EXPECT_FALSE(On(a->LockIcon));
  EXPECT_TRUE(On(b->LockEffect));
}

TEST_F(PassRowsTest, GlowOfClaimableRowsJumpsToTheTimeMostOfThemShare) {
  RedPoint(RedPointData());
  // Only levels 3 to 7 are claimable: their free glow runs.
  PassWindow* w = Open(RowsDetail(10, json::array({1, 2, 8, 9, 10})));
  ASSERT_NE(w, nullptr);
  std::vector<PassLevelItem*> rows;
  for (std::int32_t level = 3; level <= 7; ++level) rows.push_back(Shown<PassLevelItem>(Levels(w), level));
  for (auto* r : rows) ASSERT_TRUE(r && On(r->FreeEffect) && r->FreeEdge.Get());
  struct Case {
    std::vector<float> times;
    float chosen;
  } cases[] = {
      {{0.4f, 0.9f, 0.4f, 0.9f, 0.4f}, 0.4f},  // three at 0.4 beat two at 0.9
      {{0.9f, 0.9f, 0.4f, 0.4f, 1.5f}, 0.9f},  // a tie keeps the time that got there first
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i]->FreeEdge.Get()->Simulate(c.times[i], false, true);
    w->SyncLevelEffects();
    for (auto* r : rows) EXPECT_NEAR(r->FreeEdge.Get()->time(), c.chosen, 1e-3) << c.chosen;
    for (auto* r : rows) EXPECT_TRUE(r->FreeEdge.Get()->isPlaying());
  }
}

// A level whose free reward is a dynamic head not yet downloaded: the half shows its loading mark
// and wakes only on the bundle named exactly by the head's id, then shows the head scaled into
// the half's 140 x 126 box with its cover.
TEST_F(PassRowsTest, AHalfWaitsForItsOwnBundleThenShowsTheHeadInItsBox) {
  TakeBundleAway("1201");
  RedPoint(RedPointData());
  json d = RowsDetail(10);
  d["levelRewards"][2]["freeRewards"] = json::array({Item(1201, 1)});  // level 3
  PassWindow* w = Open(d);
  ASSERT_NE(w, nullptr);
  PassLevelItem* row = Shown<PassLevelItem>(Levels(w), 3);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->freeItemId, 1201);
  EXPECT_TRUE(On(row->FreeLoading));
  EXPECT_FALSE(On(row->FreeRoot));
  BringBundlesBack();
  for (const char* other : {"12010", "01201", "1201 ", "x1201", "1001"}) {
    Finish(other);
    EXPECT_TRUE(On(row->FreeLoading)) << "woken by \"" << other << "\"";
    EXPECT_EQ(row->freeIconObject.Get(), nullptr) << "woken by \"" << other << "\"";
  }
  Finish("1201");
  EXPECT_FALSE(On(row->FreeLoading));
  ASSERT_NE(row->freeIconObject.Get(), nullptr);
  EXPECT_TRUE(On(row->FreeRoot));
  // The head is 252 x 252: half of it fits 140 x 126 (the height decides), its cover 28 wider.
  EXPECT_FLOAT_EQ(row->FreeRoot.Get()->localScale().x, 0.5f);
  ASSERT_TRUE(On(row->FreeHeadCover));
  EXPECT_FLOAT_EQ(row->FreeHeadCover.Get()->sizeDelta.x, 126.0f + 28.0f);
  // The paid half never waited and is untouched.
  EXPECT_TRUE(On(row->PayIcon));
}

}  // namespace
}  // namespace passtest
