// The tier emblem and the hall's segment badge: emblems from their packed templates fitted into
// their boxes, loads that are not repeated and loads that arrive late, the badge on the real hall
// window filled from the summary as the hall takes it in, and the season's one-time windows with
// the new-season button clicked through the event system.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assets/crc32.h"
#include "assets/object_manager.h"
#include "competition/segments/segment_screen_fixture.h"
#include "competition/segments/hall_segment.h"
#include "competition/segments/segment_settle_window.h"
#include "competition/segments/segment_window.h"
#include "competition/segments/set_segment_icon.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window.h"
#include "hall/items_get_window.h"
#include "shop/profile/profile_hooks.h"
#include "support/log_capture.h"
#include "ui/framework/toast.h"

namespace segmenttest {
namespace {

using Game::Hall::HallSegment;
using Game::Hall::HallWindow;
using Game::Hall::ItemsGetWindow;
using Game::Hall::SetSegmentIcon;

class SegmentBadgeTest : public SegmentScreenTest {
 protected:
  void SetUp() override {
    segmentWindows.insert(segmentWindows.end(), {"SegmentWindow", "SegmentSettleWindow"});
    SegmentScreenTest::SetUp();
  }
  HallSegment* badge() const {
    engine::GameObject* o = hall()->dataComponent()->SegmentHallSegment.Get();
    return o ? o->GetComponent<HallSegment>() : nullptr;
  }
  SetSegmentIcon* NewIcon() {
    auto* go = engine::GameObject::CreateUI("Icon", uiRoot->transform());
    return go->AddComponent<SetSegmentIcon>();
  }
  static std::string IconName(const SetSegmentIcon* icon) {
    return icon && icon->iconObject ? icon->iconObject.Get()->name() : std::string("<none>");
  }
};

TEST(SegmentIconFit, TheEmblemShrinksToItsBoxAndNeverGrows) {
  struct Case {
    float maxW, maxH, w, h, scale;
  };
  const Case cases[] = {{132, 117, 600, 400, 0.22f}, {500, 500, 100, 100, 1.0f}, {500, 500, 1000, 250, 0.5f},
                        // A side of zero size sets no limit from that side.
                        {132, 117, 0, 400, 117.0f / 400}, {132, 117, 600, 0, 0.22f}, {0, 117, 600, 400, 117.0f / 400},
                        {132, 117, 0, 0, 1.0f}, {0, 0, 600, 400, 1.0f}};
  for (const Case& c : cases) {
    const float s = SetSegmentIcon::FitScale(c.maxW, c.maxH, c.w, c.h);
    EXPECT_FALSE(std::isnan(s));
    EXPECT_NEAR(s, c.scale, 1e-5) << c.maxW << "x" << c.maxH << " for " << c.w << "x" << c.h;
  }
}

TEST_F(SegmentBadgeTest, EmblemsLoadOnceFitTheirBoxAndClear) {
  SetSegmentIcon* icon = NewIcon();
  icon->InitDataShow(1, 132, 117);
  ASSERT_EQ(IconName(icon), "Segment_1(Clone)");
  EXPECT_NEAR(icon->transform()->localScale().x, 0.22f, 1e-4);
  // The same tier keeps its object.
  engine::GameObject* first = icon->iconObject.Get();
  icon->InitDataShow(1, 132, 117);
  EXPECT_EQ(icon->iconObject.Get(), first);
  // Another tier in a large box: scale 1.
  icon->InitDataShow(2, 500, 500);
  EXPECT_EQ(IconName(icon), "Segment_2(Clone)");
  EXPECT_NEAR(icon->transform()->localScale().x, 1.0f, 1e-6);
  EXPECT_EQ(icon->transform()->childCount(), 1);
  // 0 clears.
  icon->InitDataShow(0, 500, 500);
  EXPECT_EQ(icon->iconObject.Get(), nullptr);
  EXPECT_EQ(icon->segmentId, 0);
  EXPECT_EQ(icon->transform()->childCount(), 0);
  // A tier without a template is logged and leaves the box empty.
  testsupport::LogCapture log;
  icon->InitDataShow(7, 500, 500);
  EXPECT_EQ(icon->iconObject.Get(), nullptr);
  EXPECT_EQ(log.Count("SetSegmentIcon: no emblem for tier 7"), 1u);
}

// The profile card hands its emblem box to the installed hook, which loads the emblem there.
TEST_F(SegmentBadgeTest, TheProfileCardsEmblemBoxGetsTheEmblem) {
  auto* box = engine::GameObject::CreateUI("SegmentIconRoot", uiRoot->transform());
  Game::Hall::ProfileHooks::showSegmentIcon(box, 6, 200, 200, true);
  SetSegmentIcon* icon = box->GetComponent<SetSegmentIcon>();
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(Until([&] { return icon->iconObject.Get() != nullptr; }));
  EXPECT_EQ(IconName(icon), "Segment_6(Clone)");
  Game::Hall::ProfileHooks::showSegmentIcon(box, 0, 200, 200, true);
  EXPECT_EQ(icon->iconObject.Get(), nullptr);
}

TEST_F(SegmentBadgeTest, ALateEmblemIsReleasedAndTheLastTierStays) {
  SetSegmentIcon* icon = NewIcon();
  testsupport::LogCapture log;
  icon->InitDataShow(3, 200, 200, true);
  icon->InitDataShow(5, 200, 200, true);
  ASSERT_TRUE(Until([&] { return log.Contains("loadSegmentid id no Equals Segmentid Release Assets :5"); }));
  ASSERT_TRUE(Until([&] { return icon->iconObject.Get() != nullptr; }));
  Frames(4);
  EXPECT_EQ(IconName(icon), "Segment_5(Clone)");
  EXPECT_EQ(icon->segmentId, 5);
  // Only tier 5 hangs under the box.
  int shown = 0;
  for (int i = 0; i < icon->transform()->childCount(); ++i) shown += icon->transform()->GetChild(i)->gameObject()->activeSelf();
  EXPECT_EQ(shown, 1);
}

// The other order: tier 5 was shown on the card before and waits in the pool, so asked for while
// tier 3 is still loading it arrives first; tier 3 then comes back to a box that shows 5 and goes
// back to the pool without being shown.
TEST_F(SegmentBadgeTest, AnEarlierTierArrivingAfterTheLaterOneIsReleased) {
  using Trelm::AssetFramework::Crc32;
  using Trelm::AssetFramework::ObjectManager;
  auto pooled = [](int tier) {
    return ObjectManager::Instance().PooledCount(
        Crc32::GetCrc32(SetSegmentIcon::TemplatePath(tier) + ObjectManager::kTemplateSuffix));
  };
  auto* box = engine::GameObject::CreateUI("SegmentIconRoot", uiRoot->transform());
  auto show = [&](int tier) { Game::Hall::ProfileHooks::showSegmentIcon(box, tier, 200, 200, true); };
  show(5);
  SetSegmentIcon* icon = box->GetComponent<SetSegmentIcon>();
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(Until([&] { return icon->iconObject.Get() != nullptr; }));
  show(0);
  ASSERT_EQ(pooled(5), 1u);
  ASSERT_EQ(pooled(3), 0u);
  testsupport::LogCapture log;
  show(3);
  EXPECT_EQ(icon->iconObject.Get(), nullptr);
  show(5);
  // Tier 5 is there before tier 3 has come back.
  EXPECT_EQ(IconName(icon), "Segment_5(Clone)");
  EXPECT_FALSE(log.Contains("loadSegmentid id no Equals Segmentid"));
  ASSERT_TRUE(Until([&] { return log.Contains("loadSegmentid id no Equals Segmentid Release Assets :5"); }));
  Frames(4);
  EXPECT_EQ(log.Count("loadSegmentid id no Equals Segmentid Release Assets :5"), 1u);
  EXPECT_EQ(IconName(icon), "Segment_5(Clone)");
  EXPECT_EQ(icon->segmentId, 5);
  EXPECT_EQ(pooled(3), 1u);
  EXPECT_EQ(pooled(5), 0u);
  EXPECT_EQ(icon->transform()->childCount(), 1);
  EXPECT_NEAR(icon->transform()->localScale().x,
              SetSegmentIcon::FitScale(200, 200, icon->iconObject.Get()->rectTransform()->rect().width,
                                       icon->iconObject.Get()->rectTransform()->rect().height),
              1e-6);
}

TEST_F(SegmentBadgeTest, TheBadgeShowsTheTierThePlaceOrWhySegmentsAreClosed) {
  ASSERT_NE(hall(), nullptr);
  ASSERT_NE(badge(), nullptr);
  struct Case {
    const char* what;
    json summary;
    bool visible;
    bool locked;
    const char* rank;  // RankNum when the place shows
    const char* bot;   // BotText when the note shows
    const char* emblem;
  };
  const Case cases[] = {
      {"before the season", json{{"segmentBeginTime", kNowMs + 1}}, false, false, nullptr, nullptr, nullptr},
      {"running", json::object(), true, false, "NO.12", nullptr, "Segment_4(Clone)"},
      {"below the level", json{{"level", 3}}, true, true, nullptr, "Opens at level 5", "Segment_4(Clone)"},
      {"settling", json{{"segmentSettlementTime", kNowMs}}, true, false, nullptr, "Settling", "Segment_4(Clone)"},
      {"tier 0", json{{"rankNo", 0}}, true, false, "NO.12", nullptr, "Segment_1(Clone)"},
      {"tier 1", json{{"rankNo", 1}}, true, false, "NO.12", nullptr, "Segment_1(Clone)"}};
  for (const Case& c : cases) {
    Summary(c.summary);
    HallSegment* b = badge();
    EXPECT_EQ(b->gameObject()->activeSelf(), c.visible) << c.what;
    if (!c.visible) continue;
    EXPECT_EQ(b->BoundObject("lockObj")->activeSelf(), c.locked) << c.what;
    EXPECT_EQ(b->BoundObject("RootBtnObj")->activeSelf(), !c.locked) << c.what;
    EXPECT_EQ(b->BoundObject("SegmentRank")->activeSelf(), c.rank != nullptr) << c.what;
    EXPECT_EQ(b->BoundObject("SegmentBot")->activeSelf(), c.bot != nullptr) << c.what;
    if (c.rank) EXPECT_EQ(TextOf(b->Bound<engine::Text>("RankNum")), c.rank) << c.what;
    if (c.bot) EXPECT_EQ(TextOf(b->Bound<engine::Text>("BotText")), c.bot) << c.what;
    EXPECT_EQ(IconName(b->Bound<SetSegmentIcon>("Root")), c.emblem) << c.what;
  }
  // A language change rewrites only the closed note.
  Summary(json{{"level", 3}});
  HallSegment* b = badge();
  b->Bound<engine::Text>("BotText")->SetText("x");
  b->Bound<engine::Text>("RankNum")->SetText("y");
  Game::Hall::HallWindowHooks::segmentChangeLan(b->gameObject());
  EXPECT_EQ(TextOf(b->Bound<engine::Text>("BotText")), "Opens at level 5");
  Summary(json::object());
  b->Bound<engine::Text>("RankNum")->SetText("y");
  Game::Hall::HallWindowHooks::segmentChangeLan(b->gameObject());
  EXPECT_EQ(TextOf(b->Bound<engine::Text>("RankNum")), "y");
}

// A first show after a settled season: the rewards window with the new-season button; its click
// says so while the player has no tier, and opens the segment window once there is one.
TEST_F(SegmentBadgeTest, TheSettledSeasonsRewardsOfferTheNewSeason) {
  ASSERT_NE(hall(), nullptr);
  const size_t reports = [&] {
    size_t n = 0;
    for (const auto& r : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath)) n += r.value("eventId", 0) == 10080;
    return n;
  }();
  auto reported = [&](size_t n) {
    return Until([&] {
      size_t k = 0;
      for (const auto& r : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath)) k += r.value("eventId", 0) == 10080;
      return k >= n;
    });
  };
  json reward{{"perSeasonRankNo", 4}, {"curSeasonRankNo", 0},
              {"rewards", json::array({json{{"goodsId", 1}, {"count", 5000}, {"hours", -1}},
                                       json{{"goodsId", 2}, {"count", 1}, {"hours", 4320}}})}};
  Summary(json{{"segmentSettlementAlert", true}, {"rankReward", reward}});
  Run(0.5f);
  // The season's result comes first; the rewards window follows once it is closed.
  auto* result = UIManager::Instance().GetWindw<Game::Hall::SegmentSettleWindow>();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(result->Visible);
  auto* early = UIManager::Instance().GetWindw<ItemsGetWindow>();
  EXPECT_TRUE(early == nullptr || !early->Visible);
  Click(result->dataComponent()->OKBtnButton.Get());
  Run(0.5f);
  EXPECT_FALSE(result->Visible);
  auto* items = UIManager::Instance().GetWindw<ItemsGetWindow>();
  ASSERT_NE(items, nullptr);
  ASSERT_TRUE(items->Visible);
  ASSERT_EQ(items->items().Count(), 2u);
  // Minutes turn into days; a plain count stays.
  auto* timed = dynamic_cast<const LimitItem*>(items->items()[1].get());
  ASSERT_NE(timed, nullptr);
  EXPECT_EQ(timed->day, 3);
  auto* plain = dynamic_cast<const LimitItem*>(items->items()[0].get());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->day, -1);
  auto* d = items->dataComponent();
  EXPECT_EQ(TextOf(d->OntherText.Get()), "New season");
  ASSERT_TRUE(Active(d->OntherButton.Get()->gameObject()));
  // No tier yet: a toast, and the window stays.
  Click(d->OntherButton.Get());
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Join next season");
  EXPECT_TRUE(items->Visible);
  EXPECT_TRUE(reported(reports + 1));
  // With a tier: the window goes out of sight and the segment window opens over it.
  World::GetExitsDataCtrl<Game::Hall::HallDataMgr>()->CurSegment = 2;
  Click(d->OntherButton.Get());
  EXPECT_FALSE(Active(d->OntherButton.Get()->gameObject()));
  EXPECT_TRUE(reported(reports + 2));
  auto* segment = UIManager::Instance().GetWindw<Game::Hall::SegmentWindow>();
  ASSERT_NE(segment, nullptr);
  ASSERT_TRUE(segment->Visible);
  // The rewards window is still open (in the window manager's shown list), only out of sight.
  auto open = [&] {
    for (const auto& shown : UIManager::Instance().VisibleWindows())
      if (shown.get() == items) return true;
    return false;
  };
  EXPECT_TRUE(open());
  // Closing the segment window closes the rewards window it opened over.
  Click(segment->dataComponent()->CloseButton.Get());
  Frame();
  EXPECT_FALSE(segment->Visible);
  EXPECT_FALSE(open());
}

}  // namespace
}  // namespace segmenttest
