// The rank requests and answers over the loopback HTTPS service: what each request sends, how a
// list answer changes the cache and which events it raises, the cache's own operations, the
// season lists' codes, the season detection on the server clock, and the answers that do not read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "competition/ranks/rank_fixture.h"
#include "hall/hall_window_hooks.h"
#include "support/protected_http_peer.h"

namespace ranktest {
namespace {

using Game::Hall::RankDataMgr;
using Game::Hall::RankLogicCtrl;
using Game::Hall::RankMsgMgr;
using E = UIEventEnum;

using RankDataTest = RankTest;

// Bodies are compared as raw text, so the order of the members and the spacing between them count
// as well as the values. A body that means the same but is written in another order fails here.
TEST_F(RankDataTest, EachRequestSendsItsPathAndExactBody) {
  struct Case {
    const char* what;
    std::function<void(RankMsgMgr&)> send;
    const char* path;
    std::string body;
  };
  // The id is spliced between raw string pieces without quotes, because the requests send it as a
  // JSON number.
  const std::string own = std::to_string(kUserId);
  const Case cases[] = {
      {"global", [](RankMsgMgr& m) { m.SendGetRankListRequest(RankType::Global, 1, false, false); }, RankServer::kGlobalPath,
       R"({"accountId":)" + own + R"(,"page":1,"size":1000,"preSeason":false})"},
      {"friends of last season", [](RankMsgMgr& m) { m.SendGetRankListRequest(RankType::Friend, 3, true, false); },
       RankServer::kFriendsPath, R"({"accountId":)" + own + R"(,"page":3,"size":1000,"preSeason":true})"},
      {"new stars", [](RankMsgMgr& m) { m.SendGetRankListRequest(RankType::NewStart, 2, false, false); },
       RankServer::kNewStarPath, R"({"accountId":)" + own + R"(,"page":2,"size":1000,"preSeason":false})"},
      // Empty bodies go out as the HTTP client sends every empty body.
      {"exp", [](RankMsgMgr& m) { m.SendGetExpListRequest(); }, RankServer::kExpPath, R"({"None":"none"})"},
      {"global table", [](RankMsgMgr& m) { m.SendGetRankGloablRewardListRequest(); }, RankServer::kGlobalRewardPath,
       R"({"None":"none"})"},
      {"exp table", [](RankMsgMgr& m) { m.SendGetExpRewardListRequest(); }, RankServer::kExpRewardPath,
       R"({"None":"none"})"},
  };
  for (const auto& c : cases) {
    // The count is taken before sending, so requests already made on this path cannot pass for
    // this case's own. The exact count after the answer then rules out a request sent twice.
    const size_t before = BodyTexts(c.path).size();
    c.send(*rankMsg());
    ASSERT_TRUE(Answered(c.path, before + 1)) << c.what;
    const auto texts = BodyTexts(c.path);
    ASSERT_EQ(texts.size(), before + 1) << c.what;
    EXPECT_EQ(texts.back(), c.body) << c.what;
  }
  // The experience list has no paged path: nothing goes out for it.
  size_t all = 0;
  // All four list paths are summed, so a request for the experience list that went out on any of
  // them would show, whichever path it took.
  for (const char* p : {RankServer::kGlobalPath, RankServer::kFriendsPath, RankServer::kNewStarPath, RankServer::kExpPath})
    all += Requests(p);
  rankMsg()->SendGetRankListRequest(RankType::Exp, 2, false, false);
  Frame();
  // The second count is only worth taking once nothing is in flight, since a request still on its
  // way would not be in it yet.
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  size_t after = 0;
  for (const char* p : {RankServer::kGlobalPath, RankServer::kFriendsPath, RankServer::kNewStarPath, RankServer::kExpPath})
    after += Requests(p);
  EXPECT_EQ(after, all);
  // The refusal leaves a log line that names the type by its number, and Exp is 4.
  EXPECT_GE(LogIndex("no list path for rank type 4"), 0);
}

TEST_F(RankDataTest, ADelayedRequestLeavesAtThreeTenthsOfASecond) {
  rankMsg()->SendGetRankListRequest(RankType::Global, 2, false, true);
  Run(0.29f, 0.01f);
  // Had it left, it would reach the service while nothing else is under way.
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }, loopback::kAnswerCeiling, 0));
  // The wait before this count must not use up the last hundredth of a second of the delay, or the
  // request would rightly have left by now.
  EXPECT_EQ(Requests(RankServer::kGlobalPath), 0u);
  Run(0.02f, 0.01f);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  EXPECT_EQ(Bodies(RankServer::kGlobalPath).at(0)["page"], 2);
}

// One list answer after another, each checked against the cache as it then stands.
TEST_F(RankDataTest, ListAnswersCacheAndAnnounceAsTheyDiffer) {
  // The steps share one cache and build on each other, so their order matters. "equal again" is
  // unchanged only because "first global" stored the same rows and own row just before it. A step
  // put in between changes what the next one should expect.
  struct Step {
    const char* what;
    const char* path;
    bool lastSeason;
    json data;  // null: a refused answer (code 7001)
    // The exact sequence, not a set. An accepted answer raises the time event even when nothing
    // differs, and the list event comes before it when something does.
    std::vector<E> events;
    // One entry for each list event, holding the type it carried. An answer that raises only the
    // time event leaves this empty.
    std::vector<RankType> announced;
    // This can differ from the announced type: a last-season Global answer is announced as Global
    // but stored under LastGlobal, which leaves the current season's rows alone.
    RankType key;      // where the rows are cached
    int cachedRows;    // rows under the key afterwards
  };
  json rows3 = Rows(1, 3, 2);
  json self = Row(2, kUserId, "Tester");
  // Only the second row's name differs from rows3. The length and the rankings stay equal, so the
  // change is found only if the rows' contents are compared.
  json renamed = rows3;
  renamed[1]["name"] = "Tester2";
  // Each of the early steps alters one thing. "own row renamed" keeps the three rows and changes
  // the own row; "a row renamed" keeps that new own row and changes one listed row. "longer" then
  // goes to 4 rows and "empty" to 0, which counts as a change too.
  const Step steps[] = {
      {"first global", RankServer::kGlobalPath, false, ListData(1, rows3, self), {E::RefershRankList, E::RefershRankTime},
       {RankType::Global}, RankType::Global, 3},
      {"equal again", RankServer::kGlobalPath, false, ListData(1, rows3, self), {E::RefershRankTime}, {}, RankType::Global, 3},
      {"own row renamed", RankServer::kGlobalPath, false, ListData(1, rows3, Row(2, kUserId, "Other")),
       {E::RefershRankList, E::RefershRankTime}, {RankType::Global}, RankType::Global, 3},
      {"a row renamed", RankServer::kGlobalPath, false, ListData(1, renamed, Row(2, kUserId, "Other")),
       {E::RefershRankList, E::RefershRankTime}, {RankType::Global}, RankType::Global, 3},
      {"longer", RankServer::kGlobalPath, false, ListData(1, Rows(1, 4)), {E::RefershRankList, E::RefershRankTime},
       {RankType::Global}, RankType::Global, 4},
      {"empty", RankServer::kGlobalPath, false, ListData(1, json::array()), {E::RefershRankList, E::RefershRankTime},
       {RankType::Global}, RankType::Global, 0},
      {"last season global", RankServer::kGlobalPath, true, ListData(1, Rows(1, 2)),
       {E::RefershRankList, E::RefershRankTime}, {RankType::Global}, RankType::LastGlobal, 2},
      {"last season friends", RankServer::kFriendsPath, true, ListData(3, Rows(5, 2)),
       {E::RefershRankList, E::RefershRankTime}, {RankType::Friend}, RankType::LastFriend, 2},
      {"refused", RankServer::kGlobalPath, false, nullptr, {}, {}, RankType::Global, 0},
      {"type 0", RankServer::kFriendsPath, false, ListData(0, Rows(1, 5)), {E::RefershRankList, E::RefershRankTime},
       {RankType::None}, RankType::Friend, 0},
  };
  for (const Step& s : steps) {
    // Events are compared as whole lists below, so those of the step before have to go first.
    Forget();
    // The refused answer carries nine good rows. If the code were ignored, the Global count would
    // become 9 instead of staying at the 0 left by the "empty" step.
    if (s.data.is_null()) ranks->Queue(s.path, RankServer::Envelope(ListData(1, Rows(1, 9)), 7001));
    else QueueList(s.path, s.data);
    // The request's type comes from the path, not from the answer. In the "type 0" step a Friend
    // request gets an answer of type 0, and the event carries None, so the announcement follows
    // the answer.
    const RankType type = std::string(s.path) == RankServer::kGlobalPath ? RankType::Global : RankType::Friend;
    rankMsg()->SendGetRankListRequest(type, 1, s.lastSeason, false);
    ASSERT_TRUE(Answered(s.path, Requests(s.path))) << s.what;
    EXPECT_EQ(events, s.events) << s.what;
    EXPECT_EQ(announced, s.announced) << s.what;
    EXPECT_EQ(rankData()->GetRankCount(s.key), s.cachedRows) << s.what;
  }
  // The refusal showed its code's toast; the model of type 0 was refused with the logged line.
  EXPECT_GE(LogIndex("rankData type is  none, plase check !"), 0);
  // The answer itself said type 1, yet the model stored for last season carries the type of its
  // cache key.
  EXPECT_EQ(rankData()->GetRankDataModel(RankType::LastGlobal)->type, RankType::LastGlobal);
  EXPECT_EQ(rankData()->GetRankDataModel(RankType::Global)->rankList.size(), 0u);
}

// Three rows are cached first and the refusal brings nine, so a count of 3 at the end proves that
// the refused rows were not taken.
TEST_F(RankDataTest, ARefusedAnswerShowsItsToastAndChangesNothing) {
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(1, 3)));
  rankMsg()->SendGetRankListRequest(RankType::Global, 1, false, false);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  Forget();
  ranks->Queue(RankServer::kGlobalPath, RankServer::Envelope(ListData(1, Rows(1, 9)), 7001));
  // The flag is raised before the refusal and must outlive it, since it is meant for the next
  // answer that is accepted.
  rankLogic()->mIsNewStageGetList = true;
  rankMsg()->SendGetRankListRequest(RankType::Global, 1, false, false);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath, 2));
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Rank closed (7001)");
  // Not even the time event is raised, though an accepted answer with unchanged rows does raise
  // it.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(rankData()->GetRankCount(RankType::Global), 3);
  EXPECT_TRUE(rankLogic()->mIsNewStageGetList);
}

TEST_F(RankDataTest, TheNewStageFlagIsTakenByWhicheverAnswerComesFirst) {
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(1, 3)));
  QueueList(RankServer::kFriendsPath, ListData(3, Rows(1, 2)));
  rankMsg()->SendGetRankListRequest(RankType::Global, 1, false, false);
  rankMsg()->SendGetRankListRequest(RankType::Friend, 1, false, false);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  ASSERT_TRUE(Answered(RankServer::kFriendsPath));
  // Same lengths again, so each answer would be unchanged; the flag empties the rows of the one
  // that comes first (whichever the loaded machine hands on first), which then counts as changed.
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(1, 3)));
  QueueList(RankServer::kFriendsPath, ListData(3, Rows(1, 2)));
  // Raised only after the first round has been answered, otherwise one of those answers would take
  // the flag and the second round would find it lowered.
  rankLogic()->mIsNewStageGetList = true;
  Forget();
  rankMsg()->SendGetRankListRequest(RankType::Global, 1, false, false);
  rankMsg()->SendGetRankListRequest(RankType::Friend, 1, false, false);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath, 2));
  ASSERT_TRUE(Answered(RankServer::kFriendsPath, 2));
  EXPECT_FALSE(rankLogic()->mIsNewStageGetList);
  // Exactly one announcement is the proof. None would mean that the flag emptied nothing, and two
  // would mean that both lists were emptied.
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_TRUE(announced[0] == RankType::Global || announced[0] == RankType::Friend);
  // The rows are emptied before the answer's own are stored, so both lists end at their full
  // length whichever of them took the flag.
  EXPECT_EQ(rankData()->GetRankCount(RankType::Global), 3);
  EXPECT_EQ(rankData()->GetRankCount(RankType::Friend), 2);
}

// The second global row has no rewards member and must read as an empty list, not be dropped. The
// second request waits for the first answer, which fixes the order of the two events.
TEST_F(RankDataTest, RewardTablesAreStoredAndAnnounced) {
  ranks->Queue(RankServer::kGlobalRewardPath,
               RankServer::Envelope(json::array({json{{"top", "1"}, {"rewards", json::array({json{{"goodsId", 1}, {"count", 5}, {"hours", 1440}}})}},
                                                 json{{"top", "4-10"}}})));
  ranks->Queue(RankServer::kExpRewardPath, RankServer::Envelope(json::array({json{{"top", "1-3"}}})));
  rankMsg()->SendGetRankGloablRewardListRequest();
  ASSERT_TRUE(Answered(RankServer::kGlobalRewardPath));
  rankMsg()->SendGetExpRewardListRequest();
  ASSERT_TRUE(Answered(RankServer::kExpRewardPath));
  EXPECT_EQ(events, (std::vector<E>{E::RankGlobalRewardList, E::RankExpRewardList}));
  ASSERT_TRUE(rankData()->RankGlobalRewardList);
  ASSERT_EQ(rankData()->RankGlobalRewardList->size(), 2u);
  EXPECT_EQ((*rankData()->RankGlobalRewardList)[0].rewards.at(0).hours, 1440);
  EXPECT_TRUE((*rankData()->RankGlobalRewardList)[1].rewards.empty());
  ASSERT_TRUE(rankData()->RankExpRewardList);
  EXPECT_EQ(rankData()->RankExpRewardList->at(0).top, "1-3");
}

TEST_F(RankDataTest, CacheOperations) {
  RankDataMgr& d = *rankData();
  struct Case {
    const char* what;
    std::vector<int> rankings;
    std::vector<int> kept;
  };
  const Case cases[] = {
      {"gap after two", {1, 2, 5, 6}, {5, 6}},
      {"gap at the second row", {7, 9, 10}, {9, 10}},
      {"no gap", {1, 2, 3}, {1, 2, 3}},
      {"one row", {4}, {4}},
      {"empty", {}, {}},
  };
  // Trimming keeps the rows after a jump in the rankings. With 1, 2, 5, 6 the step from 2 to 5 is
  // the gap, so 1 and 2 go and 5 and 6 stay. Without a gap nothing goes. The cases share the
  // Friend key, so each caching must also replace the rows of the case before.
  for (const Case& c : cases) {
    RankDataHttpModel m;
    m.type = RankType::Friend;
    for (int r : c.rankings) {
      RankData row;
      row.ranking = r;
      m.rankList.push_back(row);
    }
    d.CacheRankData(m);
    d.ClearSlicleData(RankType::Friend);
    std::vector<int> kept;
    for (const RankData& row : d.GetRankDataList(RankType::Friend)) kept.push_back(row.ranking);
    EXPECT_EQ(kept, c.kept) << c.what;
  }
  // The own row is never absent: one is made and stored on first access.
  EXPECT_FALSE(d.GetRankDataModel(RankType::Exp)->userRank);
  // The accessor hands out the stored row itself, so the ranking written here is there on the next
  // call.
  d.GetSelfRankDataByType(RankType::Exp).ranking = 12;
  EXPECT_EQ(d.GetSelfRankDataByType(RankType::Exp).ranking, 12);
  // Asking with the none type still gives a row, a blank one with account 0, so callers get
  // something to read.
  EXPECT_EQ(d.GetSelfRankDataByType(RankType::None).accountId, 0);
  RankDataHttpModel two;
  two.type = RankType::Friend;
  two.rankList.resize(2);
  two.rankList[0].ranking = 4;
  two.rankList[1].ranking = 6;
  two.rankList[1].name = "Six";
  d.CacheRankData(two);
  // Lookup goes by ranking, not by position: 6 finds the second row, while 5, which falls between
  // the two, gives null and not a neighbour. The pointer is asserted first because the next line
  // reads through it.
  ASSERT_NE(d.GetRankData(RankType::Friend, 6), nullptr);
  EXPECT_EQ(d.GetRankData(RankType::Friend, 6)->name, "Six");
  EXPECT_EQ(d.GetRankData(RankType::Friend, 5), nullptr);
  EXPECT_TRUE(d.GetRankDataList(RankType::None).empty());

  // The hall's reset before a season reward puts both caches back to the six empty keys.
  d.CacheRankExpRewardData(RankType::Global, {Game::Hall::RankReward{"1", {}}});
  // Called through the hall's hook and not on the cache directly, so the link between the two is
  // tested along with the reset.
  Game::Hall::HallWindowHooks::resetRankData();
  std::vector<RankType> keys, rowKeys;
  for (const auto& [k, m] : d.Models()) {
    keys.push_back(k);
    EXPECT_TRUE(m.rankList.empty());
    // A fresh model says Global under every key, even Friend. After a reset the key tells which
    // list a model belongs to; its type does not until an answer has been cached.
    EXPECT_EQ(m.type, RankType::Global);
    EXPECT_FALSE(m.userRank);
  }
  for (const auto& [k, rows] : d.Rows()) {
    rowKeys.push_back(k);
    EXPECT_TRUE(rows.empty());
  }
  const std::vector<RankType> six{RankType::Global, RankType::NewStart, RankType::Friend,
                                  RankType::Exp,    RankType::LastGlobal, RankType::LastFriend};
  // Comparing whole vectors checks the order in which the keys are walked and also rules out a
  // seventh key, such as one for the none type.
  EXPECT_EQ(keys, six);
  EXPECT_EQ(rowKeys, six);
  // The global table was stored just before the reset, so its absence shows that the reset drops
  // reward tables as well as ranks.
  EXPECT_FALSE(d.RankGlobalRewardList);
}

// The codes are 0 for a list that is fetched, 1 for a level too low and 2 for no last season. Only
// the Global lists, current and last, ask for the level: Friend and Exp go out at level 3.
TEST_F(RankDataTest, SeasonListsReturnTheirCodes) {
  struct Case {
    const char* what;
    int level;
    RankType type;
    bool last;
    // Only the last-season lists depend on this. When it is false they return 2 even with rows in
    // the cache, and those rows are not shown.
    bool cachedPreSeason;  // the cached model's preSeason before the call
    int code;
    const char* sentPath;  // null: nothing sent
    bool cachedShownAtOnce;
  };
  const Case cases[] = {
      {"global below the level", 3, RankType::Global, false, true, 1, nullptr, false},
      {"last global below the level", 3, RankType::Global, true, true, 1, nullptr, false},
      {"friends below the level", 3, RankType::Friend, false, true, 0, RankServer::kFriendsPath, true},
      {"exp below the level", 3, RankType::Exp, false, true, 0, RankServer::kExpPath, true},
      {"global", 10, RankType::Global, false, true, 0, RankServer::kGlobalPath, true},
      {"no last season, rows cached", 10, RankType::Global, true, false, 2, nullptr, false},
      {"no last friends season", 10, RankType::Friend, true, false, 2, nullptr, false},
      {"last global", 10, RankType::Global, true, true, 0, RankServer::kGlobalPath, true},
  };
  for (const Case& c : cases) {
    user()->SetLevel(c.level);
    // Rows cached under the list's key and its last-season key.
    for (RankType key : {c.type, c.type == RankType::Global ? RankType::LastGlobal : RankType::LastFriend}) {
      RankDataHttpModel m;
      m.type = key;
      m.preSeason = c.cachedPreSeason;
      // Two blank rows are enough, since only the presence of rows matters for showing the cache
      // at once.
      m.rankList.resize(2);
      rankData()->CacheRankData(m);
    }
    const size_t before = c.sentPath ? Requests(c.sentPath) : 0;
    // The total over the three paths serves the cases that send nothing. They name no path, so any
    // request at all has to count against them.
    size_t all = 0;
    for (const char* p : {RankServer::kGlobalPath, RankServer::kFriendsPath, RankServer::kExpPath}) all += Requests(p);
    Forget();
    // The code comes back from the call itself, and no frame runs before the announcements are
    // checked, so what has been announced by then can only come from the cache.
    const int code = c.last ? rankLogic()->GetLastSeasonList(c.type) : rankLogic()->GetNowSeasonList(c.type);
    EXPECT_EQ(code, c.code) << c.what;
    // Cached rows are announced before any answer.
    EXPECT_EQ(!announced.empty() && announced[0] == c.type, c.cachedShownAtOnce) << c.what;
    if (c.sentPath) {
      ASSERT_TRUE(Answered(c.sentPath, before + 1)) << c.what;
      // Exp is left out because its request has no preSeason member to compare.
      if (c.type != RankType::Exp) EXPECT_EQ(Bodies(c.sentPath).back()["preSeason"], c.last) << c.what;
    } else {
      ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); })) << c.what;
      size_t after = 0;
      for (const char* p : {RankServer::kGlobalPath, RankServer::kFriendsPath, RankServer::kExpPath}) after += Requests(p);
      EXPECT_EQ(after, all) << c.what;
    }
  }
}

// The settlement period and the new season of the Global list, on the server clock.
TEST_F(RankDataTest, SeasonChangesAreFoundOncePerTabSelection) {
  // Puts a pair of season times in the cache and clears what earlier cases left: the memory of
  // changes already found and the new-stage flag. Without this, one case's find would hide the
  // next one's.
  auto cacheGlobal = [&](std::int64_t settlement, std::int64_t next) {
    RankDataHttpModel m;
    m.type = RankType::Global;
    m.settlementTime = settlement;
    m.nextSegmentBeginTime = next;
    rankData()->CacheRankData(m);
    rankLogic()->RestSeasonState();
    rankLogic()->mIsNewStageGetList = false;
  };
  RankLogicCtrl& l = *rankLogic();
  struct Case {
    const char* what;
    std::int64_t settlement, next;
    // Its effect differs by case. A settlement is reported with or without it, but only with it is
    // the list reloaded. A new season is reported only when it is true.
    bool aotu;
    // The second call shows that a change is reported once: after a true, the same times give
    // false until the state is reset.
    bool first, second;  // two calls in a row
    bool reload;         // a delayed Global request and the new-stage flag
    bool toast;
  };
  // The clock stands at kNowMs. Settlement a second ago with the next season a day ahead is the
  // settlement period; both times in the past is a new season. A time of 0 means none is set, not
  // one long past: with "next begin 0" the settlement is a day old, yet nothing is reported.
  const Case cases[] = {
      {"settlement begun", kNowMs - 1000, kNowMs + kDayMs, true, true, false, true, false},
      {"settlement, no refresh", kNowMs - 1000, kNowMs + kDayMs, false, true, false, false, false},
      {"settlement not yet", kNowMs + 1000, kNowMs + kDayMs, true, false, false, false, false},
      {"settlement time 0", 0, kNowMs + kDayMs, true, false, false, false, false},
      {"new season", kNowMs - kDayMs, kNowMs - 1000, true, true, false, true, true},
      {"new season, no refresh", kNowMs - kDayMs, kNowMs - 1000, false, false, false, false, false},
      {"next begin 0", kNowMs - kDayMs, 0, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    cacheGlobal(c.settlement, c.next);
    const size_t before = Requests(RankServer::kGlobalPath);
    // The toast text is kept from before the calls, because the toast of an earlier case can still
    // be the current one and must not count as raised by this case.
    const std::string toastBefore =
        Trelm::UIFramwork::ToastManager::Current() ? Trelm::UIFramwork::ToastManager::Current()->CurrentText() : "";
    EXPECT_EQ(l.CaculationNewSeasonIsStart(RankType::Global, c.aotu, RankSeasonType::NowSeason), c.first) << c.what;
    EXPECT_EQ(l.CaculationNewSeasonIsStart(RankType::Global, c.aotu, RankSeasonType::NowSeason), c.second) << c.what;
    // Checked before any frame runs: the flag goes up in the call itself, not when the delayed
    // request leaves.
    EXPECT_EQ(l.mIsNewStageGetList, c.reload) << c.what;
    EXPECT_FALSE(l.CaculationNewSeasonIsStart(RankType::Friend, true, RankSeasonType::NowSeason)) << c.what;
    // Long enough to pass the delay of three tenths of a second that the reloading request waits
    // out.
    Run(0.35f, 0.05f);
    if (c.reload) {
      ASSERT_TRUE(Answered(RankServer::kGlobalPath, before + 1)) << c.what;
    } else {
      ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }, loopback::kAnswerCeiling, 0)) << c.what;
      EXPECT_EQ(Requests(RankServer::kGlobalPath), before) << c.what;
    }
    auto* toast = Trelm::UIFramwork::ToastManager::Current();
    const bool freshToast = toast && toast->CurrentText() == "A new season has begun" && toastBefore != toast->CurrentText();
    EXPECT_EQ(freshToast, c.toast) << c.what;
    if (toast) toast->gameObject()->SetActive(false);
  }
  // After the reset of a tab selection the settlement is found again.
  cacheGlobal(kNowMs - 1000, kNowMs + kDayMs);
  // Refresh is off, so these calls send nothing and leave the flag alone; only the memory of the
  // find is at work. The cached times stay the same throughout, so the third call is true purely
  // because of the reset.
  EXPECT_TRUE(l.CaculationNewSeasonIsStart(RankType::Global, false, RankSeasonType::NowSeason));
  EXPECT_FALSE(l.CaculationNewSeasonIsStart(RankType::Global, false, RankSeasonType::NowSeason));
  l.RestSeasonState();
  EXPECT_TRUE(l.CaculationNewSeasonIsStart(RankType::Global, false, RankSeasonType::NowSeason));
}

TEST_F(RankDataTest, JumpPermissionAndTheOwnRowIndex) {
  RankLogicCtrl& l = *rankLogic();
  RankDataHttpModel m;
  m.type = RankType::Global;
  m.settlementTime = kNowMs - 1000;
  m.nextSegmentBeginTime = kNowMs + kDayMs;
  rankData()->CacheRankData(m);
  // The settlement period blocks the jump with 1. Lowering the level then gives 2 although the
  // settlement still runs, so the level is weighed first. Last season and the Friend list give 0
  // under the same conditions.
  EXPECT_EQ(l.JumpSelfRankingTrans(RankType::Global, RankSeasonType::NowSeason), 1);
  user()->SetLevel(2);
  EXPECT_EQ(l.JumpSelfRankingTrans(RankType::Global, RankSeasonType::NowSeason), 2);
  EXPECT_EQ(l.JumpSelfRankingTrans(RankType::Global, RankSeasonType::LastSeason), 0);
  EXPECT_EQ(l.JumpSelfRankingTrans(RankType::Friend, RankSeasonType::NowSeason), 0);

  std::vector<RankData> rows(4);
  for (int i = 0; i < 4; ++i) rows[i].ranking = 11 + i;
  rankData()->GetSelfRankDataByType(RankType::Friend).ranking = 13;
  // The result counts from one: the rows rank 11 to 14, 13 sits at index 2, and the answer is 3.
  // An own ranking that is not in the rows, such as -1, gives 1, the top of the list.
  EXPECT_EQ(l.GetAlredScrollToIndex(rows, RankType::Friend), 3);
  rankData()->GetSelfRankDataByType(RankType::Friend).ranking = -1;
  EXPECT_EQ(l.GetAlredScrollToIndex(rows, RankType::Friend), 1);
}

// Answers that do not read are logged once each and change nothing; rows of wrong kinds keep
// their defaults; a dropped link changes nothing.
TEST_F(RankDataTest, BadAnswersChangeNothing) {
  // Three good rows go in first, so that changing nothing is something the checks can see.
  QueueList(RankServer::kGlobalPath, ListData(1, Rows(1, 3)));
  rankMsg()->SendGetRankListRequest(RankType::Global, 1, false, false);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath));
  struct Case {
    const char* what;
    std::string text;  // empty: the link drops
    const char* logged;
  };
  const Case cases[] = {
      {"not json", "{not json", "the rank list: the answer is not a JSON object"},
      {"data a list", RankServer::Envelope(json::array({1, 2})), "the rank list: data is not an object"},
      {"data a text", RankServer::Envelope("x"), "the rank list: data is not an object"},
      {"dropped link", "", nullptr},
  };
  for (const Case& c : cases) {
    Forget();
    // Two cases expect the very same line, and each must find it exactly once, so the log has to
    // start empty every time.
    log.Clear();
    if (c.text.empty()) ranks->QueueDrop(RankServer::kGlobalPath);
    else ranks->Queue(RankServer::kGlobalPath, c.text);
    const size_t before = Requests(RankServer::kGlobalPath);
    rankMsg()->SendGetRankListRequest(RankType::Global, 1, false, false);
    ASSERT_TRUE(Answered(RankServer::kGlobalPath, before + 1)) << c.what;
    EXPECT_TRUE(events.empty()) << c.what;
    EXPECT_EQ(rankData()->GetRankCount(RankType::Global), 3) << c.what;
    if (c.logged) EXPECT_EQ(log.Count(c.logged), 1u) << c.what;
  }
  // A reward table that is not a list.
  ranks->Queue(RankServer::kGlobalRewardPath, RankServer::Envelope(json{{"top", "1"}}));
  rankMsg()->SendGetRankGloablRewardListRequest();
  ASSERT_TRUE(Answered(RankServer::kGlobalRewardPath));
  // Unset, not an empty list: the envelope was good, but an object where a list belongs is not
  // stored at all.
  EXPECT_FALSE(rankData()->RankGlobalRewardList);

  // Members of the wrong kind read as their defaults, with one line for the answer.
  Forget();
  log.Clear();
  // Six faults go into one answer: ranking, name, rewards, a row that is no object, the own row's
  // amount and hasNext. The single log line expected at the end covers them together.
  json rows = Rows(1, 2);
  rows[0]["ranking"] = "first";
  rows[0]["name"] = 12;
  rows[1]["rewards"] = "none";
  rows.push_back("not a row");
  QueueList(RankServer::kGlobalPath, ListData(1, rows, json{{"amount", "lots"}}, json{{"hasNext", "yes"}}));
  rankMsg()->SendGetRankListRequest(RankType::Global, 1, false, false);
  ASSERT_TRUE(Answered(RankServer::kGlobalPath, Requests(RankServer::kGlobalPath)));
  const auto cached = rankData()->GetRankDataList(RankType::Global);
  // The entry that is no row keeps its place as a blank one, so the count is 3 and not 2.
  ASSERT_EQ(cached.size(), 3u);
  EXPECT_EQ(cached[0].ranking, 0);
  EXPECT_EQ(cached[0].name, "");
  // The good members of a damaged row survive: its ranking and name fell back to defaults, but the
  // account id was still read.
  EXPECT_EQ(cached[0].accountId, 9001);
  EXPECT_TRUE(cached[1].rewards.empty());
  EXPECT_EQ(cached[1].ranking, 2);
  EXPECT_EQ(cached[2].accountId, 0);
  EXPECT_EQ(rankData()->GetSelfRankDataByType(RankType::Global).amount, 0);
  EXPECT_FALSE(rankData()->HasNextPage(RankType::Global));
  EXPECT_EQ(log.Count("members of the wrong kind were read as their defaults"), 1u);
  // The old list had three rows too, so the announcement comes from the differing contents and not
  // from the length.
  EXPECT_EQ(announced, (std::vector<RankType>{RankType::Global}));
}

}  // namespace
}  // namespace ranktest
