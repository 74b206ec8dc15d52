// The rank window on the player's path: opened as the hall opens it, tabs and season buttons
// clicked through the event system, lists answered by the loopback service, the list pulled
// with injected drags, the marks and reports that follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competition/ranks/rank_window_fixture.h"
#include "engine/player_prefs.h"
#include "hall/hall_msg_mgr.h"
#include "hall/items_get_window.h"
#include "assets/config/config_data.h"
#include "hall/rule_windows.h"

namespace ranktest {
namespace {

using Game::Hall::HallMsgMgr;
using Game::Hall::RankTabelItem;

// Adds what the flow tests share: counts of the reports posted to the service, access to the tabs,
// and the saved-mark keys. The report counts run over the whole test and are not reset between
// steps, so a test notes the count first and then waits for that count plus what it expects.
class RankWindowFlowTest : public RankWindowTest {
 protected:
  // Parses nothing itself: it goes through the bodies the service received on the reporting path
  // and counts those whose eventId matches. A body without an eventId reads as 0, so this is
  // meaningful only for nonzero ids.
  size_t Reports(int id) const {
    size_t n = 0;
    for (const auto& b : Bodies(HallMsgMgr::kBuryingPointPath)) n += b.value("eventId", 0) == id ? 1 : 0;
    return n;
  }
  // Reports travel over the loopback service and arrive some time after the click, hence the wait.
  // It is met by n or more, so it proves that a report came, not that there were no extra ones.
  bool ReportsReach(int id, size_t n) {
    return Until([&] { return Reports(id) >= n; });
  }
  // Tab order is 0 Exp, 1 Global, 2 Friend. An index outside the list throws from at() instead of
  // returning null.
  static RankTabelItem* Tab(RankWindow* w, int i) { return w->tabs().at(static_cast<size_t>(i)).Get(); }
  // Reads the marker's own flag, so the answer does not depend on whether the tab or the window
  // around it is active.
  static bool Selected(RankTabelItem* t) { return t->BoundObject("selectObj")->activeSelf(); }
  // Builds a mark's name as user id, optional season, word: Key("ExpRankList") is the id followed
  // by ExpRankList, while Key("GlobalRankList", 23) puts _23 between them. A negative season
  // leaves that part out; season 0 would be written as _0.
  std::string Key(const char* word, int season = -1) const {
    return std::to_string(kUserId) + (season >= 0 ? "_" + std::to_string(season) : std::string()) + word;
  }
};

TEST_F(RankWindowFlowTest, TabsFollowTheExpFlagAndReportTheirClicks) {
  struct Case {
    const char* what;
    bool exp;
    int selected;  // the tab a show selects
    int report;
  };
  // The same window is closed and shown again between the cases, so the second one also proves
  // that a later show reads the flag anew and brings the Exp tab back.
  const Case cases[] = {{"without the experience rank", false, 1, RankWindow::kReportGlobal},
                        {"with it", true, 0, RankWindow::kReportExp}};
  for (const Case& c : cases) {
    TakeSummary(json{{"exp", c.exp}});
    // Taken before the opening, because the tab selected by the show is itself reported.
    const size_t before = Reports(c.report);
    RankWindow* w = OpenRank();
    ASSERT_NE(w, nullptr) << c.what;
    EXPECT_EQ(Tab(w, 0)->gameObject()->activeSelf(), c.exp) << c.what;
    EXPECT_TRUE(Selected(Tab(w, c.selected))) << c.what;
    EXPECT_EQ(w->GetCurTabRankType(), c.selected == 0 ? RankType::Exp : RankType::Global) << c.what;
    EXPECT_TRUE(ReportsReach(c.report, before + 1)) << c.what;
    // The shown tab's own button is off; the others are on.
    EXPECT_FALSE(Tab(w, c.selected)->button()->interactable()) << c.what;
    EXPECT_TRUE(Tab(w, 2)->button()->interactable()) << c.what;
    Click(w->dataComponent()->CloseButton.Get());
    ASSERT_FALSE(w->Visible) << c.what;
  }
  // Clicks on the tabs and the season buttons, as the player makes them.
  RankWindow* w = OpenRank();
  // Taken after this opening, so that its own tab report is not meant to count towards the clicks
  // below. The path is Friend, last season, Global, last season: one Friend report, one Global
  // report and two for the last season.
  const size_t friends = Reports(RankWindow::kReportFriend), global = Reports(RankWindow::kReportGlobal),
               last = Reports(RankWindow::kReportLast), now = Reports(RankWindow::kReportThis);
  Click(Tab(w, 2)->button());
  EXPECT_EQ(w->GetCurTabRankType(), RankType::Friend);
  EXPECT_FALSE(Selected(Tab(w, 0)));
  // The season countdown is hidden on the Friend tab and comes back with Global further down.
  EXPECT_FALSE(Active(w->dataComponent()->RnakTimeTrans.Get()));
  Click(w->dataComponent()->LastPeriodButton.Get());
  EXPECT_EQ(w->seasonType(), RankSeasonType::LastSeason);
  EXPECT_EQ(w->GetDataRankType(), RankType::LastFriend);
  Click(Tab(w, 1)->button());
  // Global and not LastGlobal: the last season chosen on the Friend tab does not carry over to the
  // newly selected tab.
  EXPECT_EQ(w->GetDataRankType(), RankType::Global);
  EXPECT_TRUE(Active(w->dataComponent()->RnakTimeTrans.Get()));
  Click(w->dataComponent()->LastPeriodButton.Get());
  EXPECT_EQ(w->GetDataRankType(), RankType::LastGlobal);
  EXPECT_TRUE(ReportsReach(RankWindow::kReportFriend, friends + 1));
  EXPECT_TRUE(ReportsReach(RankWindow::kReportGlobal, global + 1));
  EXPECT_TRUE(ReportsReach(RankWindow::kReportLast, last + 2));
  // Each tab selection starts on this season.
  EXPECT_TRUE(ReportsReach(RankWindow::kReportThis, now + 2));
}

// Below the level the Global list is locked for this season; the last-season button stays
// reachable, and the Friend list is never locked.
TEST_F(RankWindowFlowTest, BelowTheLevelTheGlobalTabShowsTheLevelNotice) {
  // The limit is one above the level set next, the closest case that is still locked. Both are in
  // place before the window opens, since the show decides what to display.
  TakeSummary(json{{"exp", false}, {"globalLevelLimit", 6}});
  user()->SetLevel(5);
  RankWindow* w = OpenRank();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_TRUE(Active(d->NoLevelObj.Get()));
  EXPECT_FALSE(Active(d->LoopListView->gameObject()));
  EXPECT_FALSE(Active(d->SlefInfoRankItem->gameObject()));
  EXPECT_EQ(TextOf(d->UnLockRankText.Get()), "Opens at level 6");
  EXPECT_TRUE(d->LastPeriodButton->interactable());
  // Choosing the last season does not take the level notice away on the Global tab.
  Click(d->LastPeriodButton.Get());
  EXPECT_EQ(w->seasonType(), RankSeasonType::LastSeason);
  EXPECT_TRUE(Active(d->NoLevelObj.Get()));
  // Queued before the click, because selecting the tab is what sends the request.
  QueueList(RankServer::kFriendsPath, ListData(3, Rows(1, 3)));
  Click(w->tabs().at(2)->button());
  EXPECT_FALSE(Active(d->NoLevelObj.Get()));
  ASSERT_TRUE(Answered(RankServer::kFriendsPath));
  Frame();
  EXPECT_TRUE(Active(d->LoopListView->gameObject()));
  EXPECT_EQ(w->rankList().size(), 3u);
  // Requests may go out a little after a selection, so time passes and the traffic drains before
  // the count. Zero then covers the opening, the last-season click and the switch to Friend.
  Run(0.3f);
  EXPECT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  EXPECT_EQ(Requests(RankServer::kGlobalPath), 0u);
}

TEST_F(RankWindowFlowTest, WithoutALastSeasonTheNoticeAndAPlaceholderShow) {
  TakeSummary(json{{"exp", false}});
  // The preSeason flag in this answer tells the window there is no last season, so the answer has
  // to be handled before the button is clicked.
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(1, 3, 2), Row(2, kUserId, "Tester"), json{{"preSeason", false}}));
  RankWindow* w = OpenRank();
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  Frame();
  const size_t sent = Requests(RankServer::kGlobalPath);
  auto* d = w->dataComponent();
  Click(d->LastPeriodButton.Get());
  EXPECT_TRUE(Active(d->NoRankObj.Get()));
  EXPECT_FALSE(Active(d->LoopListView->gameObject()));
  RankItem* own = d->SlefInfoRankItem.Get();
  EXPECT_TRUE(Active(own->gameObject()));
  // The own row stays visible but holds a placeholder: account id -1 and a dash for the place,
  // although the list just loaded has the player in second place.
  EXPECT_EQ(own->row().accountId, -1);
  EXPECT_EQ(TextOf(own->Element<engine::Text>("rankText")), RankItem::kDash);
  // Leaves room for a delayed request, so that an unchanged count really means the last season was
  // not asked for.
  Run(0.5f);
  EXPECT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  EXPECT_EQ(Requests(RankServer::kGlobalPath), sent);
}

TEST_F(RankWindowFlowTest, MarksAreWrittenAMomentAfterTheFirstShowAndAtOnceLater) {
  TakeSummary(json{{"exp", true}});
  RankWindow* w = OpenRank();
  (void)w;
  // OpenRank let 0.5 s pass; open again to watch the first moments.
  Click(w->dataComponent()->CloseButton.Get());
  // Removes the marks left by the first opening; a key found from here on was written by the
  // opening below.
  engine::PlayerPrefs::DeleteAll();
  // Opened directly, since OpenRank would run 0.5 s and skip the moment being watched.
  Game::Hall::HallWindowLinks::Open(Game::Hall::HallWindowNames::Rank, Game::Hall::PageOpen{0});
  Run(0.05f);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(Key("ExpRankList")));
  // Together with the 0.05 s above this makes 0.12 s after the show: the mark is absent at the
  // first check and present at the second.
  Run(0.07f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Key("ExpRankList")), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsOpeningExpRankReward" + std::to_string(kUserId)), 1);
  Run(0.2f);
  // Later selections write at once (the summary asked for by the close is in first).
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  TakeSummary(json{{"exp", true}});
  // Click runs a single frame after the tap, so a mark written with the delay of a show would be
  // missing at the next check. The Global mark carries the season in its key, the Exp mark does
  // not.
  Click(Tab(w, 1)->button());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Key("GlobalRankList", 23)), 1);
}

TEST_F(RankWindowFlowTest, HelpOpensTheRulesAndCloseAsksForTheSummary) {
  TakeSummary(json{{"exp", false}});
  RankWindow* w = OpenRank();
  Click(w->dataComponent()->HelpButton.Get());
  auto* rules = UIManager::Instance().GetWindw<Game::Hall::RuleWindow>();
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(rules->Visible);
  // Without rows the loop below would pass without checking anything.
  ASSERT_FALSE(rules->rows().empty());
  for (const auto& row : rules->rows()) EXPECT_EQ(row->ruleid, RankWindow::kRuleTypeRank);
  rules->Hide();
  Frame();
  // The summary was already requested earlier in this test, so only one request more than this
  // count shows that the close asked for it.
  const size_t before = Requests(HallMsgMgr::kSegmentHomePath);
  Click(w->dataComponent()->CloseButton.Get());
  EXPECT_FALSE(w->Visible);
  EXPECT_TRUE(Answered(HallMsgMgr::kSegmentHomePath, before + 1));
}

TEST_F(RankWindowFlowTest, HidingPutsBackAndHidesAnOpenRewardsWindow) {
  // Opened before the rank window and then made invisible, so that it is still around when the
  // rank window hides.
  auto* rewards = UIManager::Instance().PopUpWindow<Game::Hall::ItemsGetWindow>();
  ASSERT_NE(rewards, nullptr);
  Run(0.3f);
  // As the hall does when it opens the rank window from a season reward.
  rewards->SetVisible(false);
  RankWindow* w = OpenRank();
  Click(w->dataComponent()->CloseButton.Get());
  bool listed = false;
  // Looks for the window by pointer in the manager's list; the list and the window's own flag must
  // both say it is gone.
  for (const auto& v : UIManager::Instance().VisibleWindows()) listed = listed || v.get() == rewards;
  EXPECT_FALSE(listed);
  EXPECT_FALSE(rewards->Visible);
}

// The hall's own entrances: a season reward first empties the rank caches through the hook the
// rank cache installs and shows the reward; confirming a Global reward opens the window on the
// Global tab (page 1) even where a show would pick the Exp tab; the rank button asks for page 0.
TEST_F(RankWindowFlowTest, TheHallsSeasonRewardAndButtonReachTheWindow) {
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(1, 3)));
  // Fills the Global cache without opening the window. The count of 3 below makes the later 0 a
  // proof that the season reward emptied it.
  rankMsg()->SendGetRankListRequest(RankType::Global, 1, false, false);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  ASSERT_EQ(rankData()->GetRankCount(RankType::Global), 3);
  // The exp flag is on deliberately: a show would then select Exp, so finding Global after the
  // confirmation can only come from page 1. The ranking of 7 is what the title "Top 7 of Global"
  // is filled with.
  TakeSummary(json{{"exp", true},
                   {"globalReward", json{{"perSeasonRanking", 7}, {"numbers", 1000},
                                         {"rewards", json::array({json{{"goodsId", 1}, {"count", 500}, {"hours", 0}}})}}}});
  Run(0.5f);
  EXPECT_EQ(rankData()->GetRankCount(RankType::Global), 0);
  auto* rewards = UIManager::Instance().GetWindw<Game::Hall::ItemsGetWindow>();
  ASSERT_NE(rewards, nullptr);
  EXPECT_TRUE(rewards->Visible);
  // The reward window lists the season's reward under its filled-in title.
  ASSERT_EQ(rewards->items().Count(), 1u);
  EXPECT_EQ(rewards->items()[0]->id, 1);
  EXPECT_EQ(rewards->dataComponent()->TitleText->text(), "Top 7 of Global");
  Click(rewards->dataComponent()->SureButton.Get());
  Run(0.5f);
  auto* w = UIManager::Instance().GetWindw<RankWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible);
  EXPECT_EQ(w->GetCurTabRankType(), RankType::Global);
  Click(w->dataComponent()->CloseButton.Get());
  // Page 0 leaves the choice to the show, which takes Exp because the flag is on.
  w = OpenRank(0);
  EXPECT_EQ(w->GetCurTabRankType(), RankType::Exp);
}

// ---- pulling ----

TEST_F(RankWindowFlowTest, ABottomPullShowsLoadingAndSendsNothing) {
  TakeSummary(json{{"exp", false}});
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(1, 3, 2), Row(2, kUserId, "Tester")));
  RankWindow* w = OpenRank();
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  Frame();
  const size_t sent = peer->service.HttpRequests().size();
  // A positive distance drags upwards and pulls at the bottom end. The pointer stays down so that
  // the armed tip can be seen before the release.
  Drag(w, 160, false);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitRelease);
  // Distances are measured from the middle of the list, not from the last position. Going back
  // past the start disarms the tip, and the next two moves arm it again.
  MoveTo(0, w);
  MoveTo(-4, w);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
  MoveTo(80, w);
  MoveTo(160, w);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitRelease);
  // Lifts the pointer where Drag ended, at 160; MoveTo does not change that point, so the last
  // move has to return there or the release would jump.
  Release();
  Frame();
  engine::LoopListView2* list = w->dataComponent()->LoopListView.Get();
  // Item 0 is the top tip and the three rows are items 1 to 3, which makes item 4 the bottom tip.
  engine::LoopListViewItem2* bottom = list->GetShownItemByItemIndex(4);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(TextOf(bottom->gameObject()->transform()->Find("Root/Text")->gameObject()->GetComponent<engine::Text>()),
            "Loading");
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
  EXPECT_FALSE(bottom->gameObject()->transform()->Find("Root")->gameObject()->activeSelf());
  // Longer than the 0.3 s a top pull waits before it sends, so a delayed request would show up.
  // The one request counted is the opening's.
  Run(0.5f);
  EXPECT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  EXPECT_EQ(Requests(RankServer::kGlobalPath), 1u);
  (void)sent;
}

TEST_F(RankWindowFlowTest, ATopPullOnALaterPageAsksForTheEarlierPageAndMovesToTheOwnRow) {
  TakeSummary(json{{"exp", false}});
  // The list begins at place 2001, so there is an earlier page to fetch; the pull is expected to
  // ask for page 2, whose rows begin at 1001.
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(2001, 3), Row(1500, kUserId, "Tester")));
  RankWindow* w = OpenRank();
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  Frame();
  // Page 2 holds the player's row at 1500.
  json page2 = Rows(1001, 40, 0);
  // Index 19 is place 1001 + 19 = 1020. In the list it is item 20, because the top tip takes item
  // 0.
  page2[19] = Row(1020, kUserId, "Tester");
  QueueList(RankServer::kGlobalPath, ListData(1, page2, Row(1020, kUserId, "Tester")));
  Drag(w, -300, false);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitRelease);
  Release();
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitLoad);
  // The load is sent about 0.3 s after the release: still one request after 0.28 s, a second one
  // once 0.03 s more has passed. The small steps keep the clock from leaping over that point.
  Run(0.28f, 0.01f);
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }, loopback::kAnswerCeiling, 0));
  EXPECT_EQ(Requests(RankServer::kGlobalPath), 1u);
  Run(0.03f, 0.01f);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath, 2));
  Frame();
  EXPECT_EQ(Bodies(RankServer::kGlobalPath).back()["page"], 2);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
  ASSERT_EQ(w->rankList().size(), 40u);
  // The own row (item 20) is shown, highlighted.
  engine::LoopListViewItem2* own = w->dataComponent()->LoopListView->GetShownItemByItemIndex(20);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(Active(own->gameObject()->GetComponent<RankItem>()->Object("selectObj")));
  // The first row being out of view shows that the list moved to the own row and did not stay at
  // the top.
  EXPECT_EQ(w->dataComponent()->LoopListView->GetShownItemByItemIndex(1), nullptr);
}

// The experience list has no paged path: a top pull there ends its tip and sends nothing; a pull
// taken back before release disarms the tip.
TEST_F(RankWindowFlowTest, ATopPullOnTheExpListSendsNothing) {
  TakeSummary(json{{"exp", true}});
  // Starts at 2001 like the Global case above, where the same pull does fetch a page, so the
  // difference comes from the list type alone.
  QueueList(RankServer::kExpPath, ListData(4, Rows(2001, 3), Row(2002, kUserId, "Tester")));
  RankWindow* w = OpenRank();
  ASSERT_EQ(w->GetCurTabRankType(), RankType::Exp);
  ASSERT_TRUE(Answered(RankServer::kExpPath));
  Frame();
  Drag(w, -300, false);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitRelease);
  MoveTo(-10, w);
  MoveTo(0, w);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
  MoveTo(-150, w);
  MoveTo(-300, w);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitRelease);
  Release();
  // Checked with no frame in between: the tip ends on the release itself, while on the Global tab
  // it goes to WaitLoad at this point.
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
  Run(0.5f);
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  EXPECT_EQ(Requests(RankServer::kExpPath), 1u);
  EXPECT_EQ(Requests(RankServer::kGlobalPath), 0u);
}

TEST_F(RankWindowFlowTest, TheJumpButtonRestsASecondAndJumpsOnlyFromARankedPlace) {
  TakeSummary(json{{"exp", false}});
  struct Case {
    const char* what;
    int ownRanking;
    int memberSize;
    bool jumps;
  };
  // The first two rows are places with nothing to jump to; place 30 is within the 40 rows loaded
  // and is item 30 of the list.
  const Case cases[] = {{"unranked", -1, 1000, false},
                        {"beyond 1000 with no count given", 1001, 0, false},
                        {"ranked", 30, 1000, true}};
  for (const Case& c : cases) {
    // Each case from empty caches, as after a season reward.
    Game::Hall::HallWindowHooks::resetRankData();
    QueueList(RankServer::kGlobalPath,
              ListData(1, Rows(1, 40), Row(c.ownRanking, kUserId, "Tester"), json{{"rankMemberSize", c.memberSize}}));
    RankWindow* w = OpenRank();
    // The required number is the count sent so far, as requests add up over the cases.
    ASSERT_TRUE(Answered(RankServer::kGlobalPath, Requests(RankServer::kGlobalPath))) << c.what;
    Frame();
    engine::LoopListView2* list = w->dataComponent()->LoopListView.Get();
    // Back to the top, so that item 30 is in view afterwards only if the button moved the list.
    list->MovePanelToItemIndex(0);
    Frame();
    RankItem* own = w->dataComponent()->SlefInfoRankItem.Get();
    auto* jump = own->Element<engine::Button>("jumpButton");
    EXPECT_EQ(own->row().ranking, c.ownRanking) << c.what;
    Click(jump);
    EXPECT_FALSE(jump->interactable()) << c.what;
    // The button is still off after 0.9 s and on again after 1.1 s. The rest is the same whether
    // or not the click jumps.
    Run(0.9f);
    EXPECT_FALSE(jump->interactable()) << c.what;
    Run(0.2f);
    EXPECT_TRUE(jump->interactable()) << c.what;
    // Compared with the expected flag, so the two cases without a jump also prove that the list
    // stayed where it was.
    EXPECT_EQ(w->refreshMode() == 3, c.jumps) << c.what;
    EXPECT_EQ(list->GetShownItemByItemIndex(30) != nullptr, c.jumps) << c.what;
    // Closing asks for the summary again; its answer is taken in before the next opening.
    const size_t summaries = Requests(HallMsgMgr::kSegmentHomePath);
    Click(w->dataComponent()->CloseButton.Get());
    ASSERT_TRUE(Answered(HallMsgMgr::kSegmentHomePath, summaries + 1));
    TakeSummary(json{{"exp", false}});
  }
}

TEST_F(RankWindowFlowTest, TheCountdownSaysOffSeasonAtItsEnd) {
  TakeSummary(json{{"exp", false}});
  struct Case {
    std::int64_t settlement, next;
    const char* shown;
  };
  // In order: both times reached exactly now; both past, the later by 1 ms; the settlement ahead,
  // which is what is counted down to; the settlement past, so the count runs to the next season.
  // Label and time are joined without a space, and the time has two units: 2h 0m under a day, 3d
  // 0h above.
  const Case cases[] = {{kNowMs, kNowMs, "Off season"},
                        {kNowMs - kDayMs, kNowMs - 1, "Off season"},
                        {kNowMs + 2 * 3600000, kNowMs + kDayMs, "Season ends2h 0m"},
                        {kNowMs - 3600000, kNowMs + 3 * kDayMs, "New season3d 0h"}};
  RankWindow* w = OpenRank();
  for (const Case& c : cases) {
    QueueList(RankServer::kGlobalPath,
              ListData(1, Rows(1, 2), nullptr, json{{"settlementTime", c.settlement}, {"nextSegmentBeginTime", c.next}}));
    // Asks for the list directly while the window stays open, so the new times reach the countdown
    // through the answer and not through another show.
    rankMsg()->SendGetRankListRequest(RankType::Global, 1, false, false);
    ASSERT_TRUE(Answered(RankServer::kGlobalPath, Requests(RankServer::kGlobalPath)));
    Frame();
    EXPECT_EQ(TextOf(w->dataComponent()->RankTimeTextPro.Get()), c.shown);
  }
}

}  // namespace
}  // namespace ranktest
