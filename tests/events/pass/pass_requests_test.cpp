// The season pass over the loopback service: what each request sends, the red point's
// cool-down, and what every kind of answer does to the pass's state and window events.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "events/pass/pass_fixture.h"

namespace passtest {
namespace {

using loopback::PassServer;

// Drives PassMsgMgr against the loopback service and compares what it sends, what it stores in
// PassDataMgr and which window events it raises. Tests usually load a detail first, clear
// heardOrder so that the load's own events do not count, exchange one scripted answer and then
// read the shared state. The red point's cool-down and the received levels and groups carry over
// from one table row to the next, so row order and the waits between rows matter.
class PassRequestTest : public PassTest {
 protected:
  void SetUp() override {
    // The rows are put in place before the base set-up runs, so that it already finds them. The
    // texts of 3511 and 4001 are the toasts ResultCodesToastCloseOrStayQuiet expects; 3502 has a
    // text as well, yet a task claim answered with it must show no toast.
    moreSocketErrors = R"({"Key": 3511, "value": "The season is over", "toastEnum": 0, "showErrorCode": false},
      {"Key": 4001, "value": "Try again later", "toastEnum": 0, "showErrorCode": false},
      {"Key": 3502, "value": "The task period ended", "toastEnum": 0, "showErrorCode": false})";
    PassTest::SetUp();
  }
};

// Every request: its method, its path (the task service's, or the account service's server
// time) and the decrypted body the service opened.
TEST_F(PassRequestTest, EachRequestSendsItsMethodPathAndBody) {
  struct Case {
    const char* what;
    std::function<void(PassMsgMgr&)> send;
    const char* method;
    const char* path;
    json body;  // null: no body
  };
  // Each activity id differs (77 to 82), so a body built with another row's argument cannot match.
  // The date of the single task does not fit in 32 bits, so that row also fails if the date is
  // narrowed on its way.
  const Case cases[] = {
      // A post without members travels as the request queue's placeholder body.
      {"red point", [](PassMsgMgr& m) { m.SendPassRedpointRequest(); }, "POST", PassMsgMgr::kRedPointPath,
       json{{"None", "none"}}},
      {"detail", [](PassMsgMgr& m) { m.SendPassInfoRequest(); }, "GET", PassMsgMgr::kDetailPath, nullptr},
      {"pay detail", [](PassMsgMgr& m) { m.SendGetPayInfo(77); }, "POST", PassMsgMgr::kPayDetailPath,
       json{{"activityId", 77}}},
      {"all levels", [](PassMsgMgr& m) { m.SendPassAllLevelRequest(78); }, "POST", PassMsgMgr::kAllLevelPath,
       json{{"activityId", 78}}},
      {"all tasks", [](PassMsgMgr& m) { m.SendPassAllTaskRequest(79, 3); }, "POST", PassMsgMgr::kAllTaskPath,
       json{{"activityId", 79}, {"type", 3}}},
      {"one level, paid", [](PassMsgMgr& m) { m.SendLevelRewardRequest(80, 12, 1); }, "POST",
       PassMsgMgr::kLevelRewardPath, json{{"activityId", 80}, {"level", 12}, {"type", 1}}},
      {"one task", [](PassMsgMgr& m) { m.SendPassGetTaskRequest(1767225600000, 14, 3); }, "POST",
       PassMsgMgr::kTaskRewardPath, json{{"date", 1767225600000}, {"id", 14}, {"type", 3}}},
      {"box gold", [](PassMsgMgr& m) { m.SendGetBoxGold(81); }, "POST", PassMsgMgr::kBoxGoldPath,
       json{{"activityId", 81}}},
      {"paid-track refresh", [](PassMsgMgr& m) { m.SendBuyValueChange(82); }, "POST", PassMsgMgr::kBuyValuePath,
       json{{"activityId", 82}}},
      {"server time", [](PassMsgMgr& m) { m.SendGetServerTime(true, 5, 6, 7); }, "GET", PassMsgMgr::kServerTimePath,
       nullptr},
  };
  Run(2.5f);  // past the preload's red-point cool-down
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Requests may already have gone to this path, the red point's during the preload for one, so
    // the row counts from what is there instead of from zero.
    const size_t before = server->RequestsOf(c.path).size();
    c.send(*passMsg());
    ASSERT_TRUE(Answered(c.path, before + 1));
    const auto got = server->RequestsOf(c.path);
    // The wait above ends once the request has arrived; the exact count then also catches a call
    // that sent twice.
    ASSERT_EQ(got.size(), before + 1);
    EXPECT_EQ(got.back().method, c.method);
    EXPECT_EQ(got.back().target, c.path);
    // A request without a body passes in either form: no body at all, or one that the service
    // opened as empty.
    if (c.body.is_null())
      EXPECT_FALSE(got.back().hasBody && !got.back().body.empty()) << got.back().body.dump();
    else
      EXPECT_EQ(got.back().body, c.body);
  }
  // The hall's own hook reaches the same request.
  Run(2.5f);
  // The loop's first row sent a red point itself, so the wait above has to outlast that cool-down
  // too, or the hook's request would be held back.
  const size_t before = server->RequestsOf(PassMsgMgr::kRedPointPath).size();
  Game::Hall::HallHooks::sendPassRedpoint();
  ASSERT_TRUE(Answered(PassMsgMgr::kRedPointPath, before + 1));
}

// The red point is asked at most once in 2 s of real time.
TEST_F(PassRequestTest, RedPointRequestsCloserThanTwoSecondsSendOnce) {
  struct Case {
    float gap;
    size_t sent;
  };
  // The second number is how many of the two calls below reach the service: 1.5 s apart the second
  // is swallowed, 2.1 s apart both go out.
  for (const Case c : {Case{1.5f, 1}, Case{2.1f, 2}}) {
    SCOPED_TRACE(c.gap);
    // Lets the cool-down left by the preload or the previous row run out, so that the first call
    // of the pair is sure to be sent.
    Run(2.5f);
    const size_t before = server->RequestsOf(PassMsgMgr::kRedPointPath).size();
    passMsg()->SendPassRedpointRequest();
    Run(c.gap, 0.05f);
    passMsg()->SendPassRedpointRequest();
    ASSERT_TRUE(Answered(PassMsgMgr::kRedPointPath, before + c.sent));
    // Waiting for the expected count cannot show a surplus request. This short extra run gives one
    // time to arrive before the exact comparison.
    Run(0.2f);
    EXPECT_EQ(server->RequestsOf(PassMsgMgr::kRedPointPath).size(), before + c.sent);
  }
}

// Loads a season of 30 levels and then one of 20. It pins the two rows the client adds itself, and
// the level range, which may widen from one detail to the next but does not shrink.
TEST_F(PassRequestTest, DetailWidensLevelsAddsHeaderAndBoxAndConvertsValidity) {
  ASSERT_TRUE(LoadDetail(DetailData(1, 30)));
  PassDataMgr* d = passData();
  ASSERT_TRUE(d->Info);
  EXPECT_EQ(d->MinLevel, 0);
  EXPECT_EQ(d->MaxLevel, 30);
  std::vector<std::int32_t> levels;
  for (const auto& r : d->Info->levelRewards) levels.push_back(r.level);
  // The header row sits at MinLevel - 1 and the box row at MaxLevel + 1. With a range of 0 to 30
  // that gives -1, then 1 to 30 from the service, then 31; no row is made for level 0.
  std::vector<std::int32_t> want{-1};
  for (int l = 1; l <= 31; ++l) want.push_back(l);
  EXPECT_EQ(levels, want);
  EXPECT_TRUE(d->Info->levelRewards.front().freeRewards.empty());
  EXPECT_TRUE(d->Info->levelRewards.back().payRewards.empty());
  // Paid rewards of the reached levels (level 10): ten of them, in level order, in days.
  ASSERT_EQ(d->BuyItems.size(), 10u);
  EXPECT_EQ(d->BuyItems.front().id, 1001);
  EXPECT_EQ(d->BuyItems.front().expireTime, 3);
  // The event is heard once but yields no integer, so it is raised without an integer value,
  // unlike PassGetRewards and PassHandleTimeOut.
  EXPECT_EQ(HeardInts(UIEventEnum::PassDataInfo).size(), 0u);
  EXPECT_EQ(Heard(UIEventEnum::PassDataInfo).size(), 1u);

  // A shorter season afterwards keeps the widest levels.
  ASSERT_TRUE(LoadDetail(DetailData(1, 20)));
  EXPECT_EQ(d->MaxLevel, 30);
  EXPECT_EQ(d->MinLevel, 0);
  // The rows come from the new detail (20 levels plus header and box make 22), while the box keeps
  // its place from the widest range. The list therefore jumps from level 20 to 31, and a row's
  // index cannot be taken for its level everywhere.
  EXPECT_EQ(d->Info->levelRewards.size(), 22u);
  EXPECT_EQ(d->Info->levelRewards.back().level, 31);
  EXPECT_EQ(d->Info->levelRewards.front().level, -1);
}

TEST_F(PassRequestTest, ValidityBecomesWholeDaysForLevelsAndClaimsButNotTasks) {
  struct Case {
    std::int32_t minutes;
    std::int32_t days;
  };
  // A day has 1440 minutes and the rest is dropped: 4320 gives 3, 1000 gives 0. The -1 has to be
  // passed through as it is, because a plain integer division would turn it into 0.
  const Case cases[] = {{4320, 3}, {1000, 0}, {0, 0}, {-1, -1}, {1440, 1}};
  json data = DetailData(1, 5);
  for (size_t i = 0; i < std::size(cases); ++i) data["levelRewards"][i]["freeRewards"][0]["expireTime"] = cases[i].minutes;
  data["weeklyTasks"][0]["rewards"][0]["expireTime"] = 4320;
  ASSERT_TRUE(LoadDetail(data));
  const auto& rows = passData()->Info->levelRewards;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].minutes);
    // Row 0 is the added header, so the service's entry i is found at i + 1.
    EXPECT_EQ(rows[i + 1].freeRewards[0].expireTime, cases[i].days);
  }
  // Sorting can move the group, so it is looked up by id. The flag makes the test fail if group 11
  // is missing, where the loop alone would pass without checking anything.
  bool sawTask = false;
  for (const auto& t : passData()->Info->weeklyTasks)
    if (t.groupId == 11) {
      sawTask = true;
      EXPECT_EQ(t.rewards[0].expireTime, 4320);
    }
  EXPECT_TRUE(sawTask);

  // A level claim's rewards too.
  json got{{"rewards", json::array({Item(1001, 1, 4320), Item(1, 500, -1), Item(7, 1, 1000)})},
           {"rewardInfo", ChangeValue()}};
  ASSERT_TRUE(Exchange(PassMsgMgr::kLevelRewardPath, PassServer::AnswerText(200, kDuring, got),
                       [](PassMsgMgr& m) { m.SendLevelRewardRequest(kActivity, 1, 0); }));
  ASSERT_TRUE(passData()->GetItems);
  std::vector<std::int32_t> days;
  for (const auto& i : *passData()->GetItems) days.push_back(i.expireTime);
  EXPECT_EQ(days, (std::vector<std::int32_t>{3, -1, 0}));
}

// Sends a detail with received groups and levels, then an older-looking one without them. What was
// received has to be merged into the second detail, or rewards already taken would be offered
// again.
TEST_F(PassRequestTest, LaggingDetailKeepsWhatWasSeenReceived) {
  json first = DetailData(1, 10);
  first["weeklyTasks"][0]["state"] = -1;  // group 11 received
  first["cycleTask"][0]["state"] = -1;    // group 21 received
  first["receiveRewardFreeLevels"] = json::array({1, 2});
  first["receiveRewardPayLevels"] = json::array({1});
  ASSERT_TRUE(LoadDetail(first));
  ASSERT_TRUE(LoadDetail(DetailData(1, 10)));  // the service has not caught up
  const auto& info = *passData()->Info;
  // 99 is not a state used in these tests, so a missing group fails the comparison instead of
  // looking like a real state.
  auto stateOf = [](const std::vector<Game::Hall::Tasks>& v, std::int32_t id) {
    for (const auto& t : v)
      if (t.groupId == id) return t.state;
    return 99;
  };
  EXPECT_EQ(stateOf(info.weeklyTasks, 11), -1);
  EXPECT_EQ(stateOf(info.cycleTask, 21), -1);
  // Group 12 was not received in the first detail, so it shows that the merge leaves the other
  // groups' states alone.
  EXPECT_EQ(stateOf(info.weeklyTasks, 12), 1);
  EXPECT_EQ(info.receiveRewardFreeLevels, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(info.receiveRewardPayLevels, (std::vector<std::int32_t>{1}));
  // The number in each log line is how many entries are remembered: one weekly group, one cycle
  // group and two free levels.
  EXPECT_GE(LogIndex("ReceiveWeeklyTaskIds:1"), 0);
  EXPECT_GE(LogIndex("ReceiveDailyTaskIds:1"), 0);
  EXPECT_GE(LogIndex("ReceiveFreeLevels:2"), 0);
}

// Within a list, state 1 comes first, then 0, then -1, and equal states go by the first reward in
// ascending order. In the weekly list 14 (50) precedes 12 (200), then comes 13, and 11 goes last
// in spite of its small 5. TaskInfo then joins both lists, with the header ids -1 and -2 in front
// of the weekly and the cycle part.
TEST_F(PassRequestTest, TaskGroupsSortByStateThenFirstRewardAndListWithHeaders) {
  json data = DetailData(1, 3);
  data["weeklyTasks"] = json::array({Task(11, -1, 5), Task(12, 1, 200), Task(13, 0, 1), Task(14, 1, 50)});
  data["cycleTask"] = json::array({Task(21, -1, 1), Task(22, 0, 9), Task(23, 0, 3)});
  ASSERT_TRUE(LoadDetail(data));
  std::vector<std::int32_t> ids;
  for (const auto& t : passData()->TaskInfo) ids.push_back(t.groupId);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{-1, 14, 12, 13, 11, -2, 23, 22, 21}));
}

// A group without rewards (the service promises one) is placed after the groups of its state
// that have rewards, and its missing first reward is never read.
TEST_F(PassRequestTest, GroupWithoutRewardsSortsAfterItsStateAndIsNotRead) {
  json data = DetailData(1, 3);
  // Both ways of having no rewards are covered: group 15 carries an empty list, group 16 lacks the
  // member altogether.
  json bare = Task(15, 1, 0);
  bare["rewards"] = json::array();
  json bare2 = Task(16, 1, 0);
  bare2.erase("rewards");
  data["weeklyTasks"] = json::array({bare, Task(12, 1, 200), bare2, Task(13, 0, 1), Task(14, 1, 50)});
  ASSERT_TRUE(LoadDetail(data));
  std::vector<std::int32_t> ids;
  for (const auto& t : passData()->Info->weeklyTasks) ids.push_back(t.groupId);
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(std::vector<std::int32_t>(ids.begin(), ids.begin() + 2), (std::vector<std::int32_t>{14, 12}));
  // Nothing ranks the two bare groups against each other, so either order is accepted. They still
  // have to come before 13, whose state is lower, because the state is compared before the
  // rewards.
  EXPECT_TRUE((ids[2] == 15 && ids[3] == 16) || (ids[2] == 16 && ids[3] == 15)) << ids[2] << " " << ids[3];
  EXPECT_EQ(ids[4], 13);
}

TEST_F(PassRequestTest, AwardTimeRunsFromEndToCloseBothIncluded) {
  struct Case {
    std::int64_t now;
    bool award;
  };
  // The four times lie on each border and one step outside it, so an exclusive comparison at
  // either end fails.
  for (const Case c : {Case{kEnd - 1, false}, Case{kEnd, true}, Case{kClose, true}, Case{kClose + 1, false}}) {
    SCOPED_TRACE(c.now);
    ASSERT_TRUE(LoadDetail(DetailData(1, 3), c.now));
    EXPECT_EQ(passData()->IsAwardTime, c.award);
    EXPECT_EQ(passData()->SysTime, c.now);
    Run(2.5f);
    // The red point's answer has to reach the same award time as the detail did, from the same
    // server time.
    ASSERT_TRUE(Exchange(PassMsgMgr::kRedPointPath, PassServer::AnswerText(200, c.now, RedPointData()),
                         [](PassMsgMgr& m) { m.SendPassRedpointRequest(); }));
    EXPECT_EQ(passData()->IsAwardTime, c.award);
  }
}

TEST_F(PassRequestTest, LevelAndBoxClaimsStoreRewardsAndRaiseRewardsThenRedPoint) {
  ASSERT_TRUE(LoadDetail(DetailData(1, 10)));
  struct Case {
    const char* path;
    std::function<void(PassMsgMgr&)> send;
    bool levelsMerged;
  };
  const Case cases[] = {
      // The box first: the levels a claim merged stay received through later (lagging) details.
      {PassMsgMgr::kBoxGoldPath, [](PassMsgMgr& m) { m.SendGetBoxGold(kActivity); }, false},
      {PassMsgMgr::kLevelRewardPath, [](PassMsgMgr& m) { m.SendLevelRewardRequest(kActivity, 1, 0); }, true},
      {PassMsgMgr::kAllLevelPath, [](PassMsgMgr& m) { m.SendPassAllLevelRequest(kActivity); }, true},
  };
  // Each row gets its own gold, 901 to 903, and the same number is added to its server time. A
  // value left over from the previous row therefore cannot pass for the new answer.
  std::int64_t gold = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(LoadDetail(DetailData(1, 10)));
    heardOrder.clear();
    json got{{"rewards", json::array({Item(1001, 1, 4320)})}, {"rewardInfo", ChangeValue(++gold)}};
    ASSERT_TRUE(Exchange(c.path, PassServer::AnswerText(200, kDuring + gold, got), c.send));
    const PassDataMgr& d = *passData();
    EXPECT_EQ(d.Info->boxGold, gold);
    ASSERT_TRUE(d.GetItems);
    ASSERT_EQ(d.GetItems->size(), 1u);
    EXPECT_EQ((*d.GetItems)[0].expireTime, 3);
    EXPECT_EQ(d.SysTime, kDuring + gold);
    EXPECT_FALSE(d.RedPoint->hasPoint);
    EXPECT_EQ(d.RedPoint->count, 1);
    EXPECT_FALSE(d.RedPoint->levelRewardReceive);
    // The requests name level 1 or no level at all, yet 1 and 2 become received, so the levels
    // come from the answer. The box answer carries a rewardInfo built the same way and must still
    // leave them alone: whether they are merged depends on which request was answered.
    const std::vector<std::int32_t> merged = c.levelsMerged ? std::vector<std::int32_t>{1, 2} : std::vector<std::int32_t>{};
    EXPECT_EQ(d.Info->receiveRewardFreeLevels, merged);
    EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::PassGetRewards, UIEventEnum::PassRedpoint}));
    EXPECT_EQ(HeardInts(UIEventEnum::PassGetRewards).back(), 2);
    const std::any last = Heard(UIEventEnum::PassRedpoint).back();
    // The pointer form of any_cast gives null when the event carries another type, which the
    // assert reports instead of an exception. The pointer refers into the copy above, so that copy
    // has to be a named variable that outlives it.
    const auto* hall = std::any_cast<Game::Hall::PassRedPoint>(&last);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->count, 1);
    EXPECT_FALSE(hall->hasPoint);
  }
}

TEST_F(PassRequestTest, TaskClaimMarksTheGroupsOfItsListAndRaisesItsType) {
  struct Case {
    std::int32_t taskType;
    std::int32_t weeklyId, cycleId;  // both named in taskIds; only the one of the type's list changes
    bool weekly;
  };
  // The list is chosen by the answer's taskType (3 weekly, 0 cycle), not by the request, which
  // sends type 3 in both rows. The second row needs other groups, because 12 stays received
  // through the next detail and would no longer show state 1.
  for (const Case c : {Case{3, 12, 22, true}, Case{0, 13, 21, false}}) {
    SCOPED_TRACE(c.taskType);
    ASSERT_TRUE(LoadDetail(DetailData(1, 20)));
    heardOrder.clear();
    json got{{"taskType", c.taskType},
             {"rewardInfo", ChangeValue()},
             {"rewards", json::array({Item(1, 5)})},
             {"taskIds", json::array({c.weeklyId, c.cycleId})}};
    ASSERT_TRUE(Exchange(PassMsgMgr::kTaskRewardPath, PassServer::AnswerText(200, kDuring, got),
                         [](PassMsgMgr& m) { m.SendPassGetTaskRequest(1, 12, 3); }));
    const auto& info = *passData()->Info;
    auto stateOf = [](const std::vector<Game::Hall::Tasks>& v, std::int32_t id) {
      for (const auto& t : v)
        if (t.groupId == id) return t.state;
      return 99;
    };
    EXPECT_EQ(stateOf(info.weeklyTasks, c.weeklyId), c.weekly ? -1 : 1);
    EXPECT_EQ(stateOf(info.cycleTask, c.cycleId), c.weekly ? 1 : -1);
    EXPECT_EQ(info.level, 12);
    EXPECT_EQ(info.exp, 300);
    EXPECT_EQ(passData()->RedPoint->level, 12);
    EXPECT_TRUE(passData()->RedPoint->weekTaskRewardReceive);
    // Reached level 12: twelve paid rewards; the received group moved to its list's end.
    EXPECT_EQ(passData()->BuyItems.size(), 12u);
    const auto& list = c.weekly ? info.weeklyTasks : info.cycleTask;
    EXPECT_EQ(list.back().groupId, c.weekly ? c.weeklyId : c.cycleId);
    // The two extra entries are the headers of the weekly and the cycle list, so the list shown
    // was rebuilt after the claim and lost no group.
    EXPECT_EQ(passData()->TaskInfo.size(), info.weeklyTasks.size() + info.cycleTask.size() + 2);
    EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::PassGetRewards, UIEventEnum::PassRedpoint}));
    EXPECT_EQ(HeardInts(UIEventEnum::PassGetRewards).back(), c.taskType);
  }
}

// The refresh raises the level from 10 to 12, so the paid rewards within reach grow from ten to
// twelve. IsBuying has to survive this answer and is cleared by the next detail; the event's value
// 3 is the one this refresh raises.
TEST_F(PassRequestTest, PaidTrackRefreshSetsBuyingUntilTheNextDetail) {
  ASSERT_TRUE(LoadDetail(DetailData(1, 20)));
  heardOrder.clear();
  ASSERT_TRUE(Exchange(PassMsgMgr::kBuyValuePath, PassServer::AnswerText(200, kDuring, ChangeValue()),
                       [](PassMsgMgr& m) { m.SendBuyValueChange(kActivity); }));
  EXPECT_TRUE(passData()->IsBuying);
  EXPECT_TRUE(passData()->Info->hasBuy);
  EXPECT_TRUE(passData()->RedPoint->hasBuy);
  EXPECT_EQ(passData()->BuyItems.size(), 12u);
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::PassGetRewards, UIEventEnum::PassRedpoint}));
  EXPECT_EQ(HeardInts(UIEventEnum::PassGetRewards), (std::vector<std::int32_t>{3}));
  ASSERT_TRUE(LoadDetail(DetailData(1, 20)));
  EXPECT_FALSE(passData()->IsBuying);
}

// Codes other than 200: 210 on the red point is quiet, 3502 on a task claim times the task
// out, 3511 closes the season, others are toasts.
TEST_F(PassRequestTest, ResultCodesToastCloseOrStayQuiet) {
  ASSERT_TRUE(LoadDetail(DetailData(1, 5)));
  struct Case {
    const char* what;
    const char* path;
    std::function<void(PassMsgMgr&)> send;
    std::int32_t code;
    const char* toast;  // empty: none
    bool hides;
    std::vector<UIEventEnum> events;
  };
  // The same 3511 acts differently by request: a level, box or task claim and the pay detail hide
  // the pass, while the red point and the server time only show the toast. A failed pay detail
  // also raises PassResetBtnState whatever the code is, and does so before the red point event.
  const Case cases[] = {
      {"red point 210", PassMsgMgr::kRedPointPath, [](PassMsgMgr& m) { m.SendPassRedpointRequest(); }, 210, "", false, {}},
      {"red point 4001", PassMsgMgr::kRedPointPath, [](PassMsgMgr& m) { m.SendPassRedpointRequest(); }, 4001,
       "Try again later", false, {}},
      {"red point 3511", PassMsgMgr::kRedPointPath, [](PassMsgMgr& m) { m.SendPassRedpointRequest(); }, 3511,
       "The season is over", false, {}},
      {"task 3502", PassMsgMgr::kTaskRewardPath, [](PassMsgMgr& m) { m.SendPassGetTaskRequest(1, 12, 3); }, 3502, "",
       false, {UIEventEnum::PassHandleTimeOut}},
      {"detail 4001", PassMsgMgr::kDetailPath, [](PassMsgMgr& m) { m.SendPassInfoRequest(); }, 4001, "Try again later",
       false, {}},
      {"pay 4001", PassMsgMgr::kPayDetailPath, [](PassMsgMgr& m) { m.SendGetPayInfo(kActivity); }, 4001,
       "Try again later", false, {UIEventEnum::PassResetBtnState}},
      {"server time 3511", PassMsgMgr::kServerTimePath, [](PassMsgMgr& m) { m.SendGetServerTime(false, 0, 0, 1); },
       3511, "The season is over", false, {}},
      {"level 3511", PassMsgMgr::kLevelRewardPath, [](PassMsgMgr& m) { m.SendLevelRewardRequest(kActivity, 1, 0); },
       3511, "The season is over", true, {UIEventEnum::PassRedpoint}},
      {"box 3511", PassMsgMgr::kBoxGoldPath, [](PassMsgMgr& m) { m.SendGetBoxGold(kActivity); }, 3511,
       "The season is over", true, {UIEventEnum::PassRedpoint}},
      {"task 3511", PassMsgMgr::kTaskRewardPath, [](PassMsgMgr& m) { m.SendPassGetTaskRequest(1, 12, 3); }, 3511,
       "The season is over", true, {UIEventEnum::PassRedpoint}},
      {"pay 3511", PassMsgMgr::kPayDetailPath, [](PassMsgMgr& m) { m.SendGetPayInfo(kActivity); }, 3511,
       "The season is over", true, {UIEventEnum::PassResetBtnState, UIEventEnum::PassRedpoint}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(3.0f);  // toasts gone, cool-down over
    // An earlier 3511 row may have hidden the pass; without this reset the later rows could not
    // tell whether their own answer did it.
    passData()->RedPoint->show = true;
    const auto infoBefore = passData()->Info->levelRewards.size();
    heardOrder.clear();
    ASSERT_TRUE(Exchange(c.path, PassServer::AnswerText(c.code, kDuring, nullptr), c.send));
    EXPECT_EQ(ToastText(), c.toast);
    EXPECT_EQ(passData()->RedPoint->show, !c.hides);
    EXPECT_EQ(heardOrder, c.events);
    // These answers carry null data, so an unchanged row count shows that a refused request does
    // not wipe the loaded detail.
    EXPECT_EQ(passData()->Info->levelRewards.size(), infoBefore);
    if (c.code == 3502) {
      // 3 is also the value a task jump that comes too late raises in the server time test.
      EXPECT_EQ(HeardInts(UIEventEnum::PassHandleTimeOut).back(), 3);
    }
    if (c.hides) {
      const std::any last = Heard(UIEventEnum::PassRedpoint).back();
      const auto* hall = std::any_cast<Game::Hall::PassRedPoint>(&last);
      ASSERT_NE(hall, nullptr);
      EXPECT_FALSE(hall->show);
      // The hall reads the red point through this hook as well as from the event, so both have to
      // show the pass as hidden.
      ASSERT_TRUE(Game::Hall::HallWindowHooks::passRedPoint());
      EXPECT_FALSE(Game::Hall::HallWindowHooks::passRedPoint()->show);
    }
  }
}

// The service takes the request and drops it without an answer. The claim must then leave the
// server time, gold, rewards and events as they were, and show no toast.
TEST_F(PassRequestTest, TransportFailureChangesNothing) {
  ASSERT_TRUE(LoadDetail(DetailData(1, 5)));
  const std::int64_t sys = passData()->SysTime;
  heardOrder.clear();
  const size_t before = server->RequestsOf(PassMsgMgr::kBoxGoldPath).size();
  server->QueueDrop(PassMsgMgr::kBoxGoldPath);
  passMsg()->SendGetBoxGold(kActivity);
  ASSERT_TRUE(Answered(PassMsgMgr::kBoxGoldPath, before + 1));
  EXPECT_TRUE(heardOrder.empty());
  EXPECT_EQ(passData()->SysTime, sys);
  EXPECT_EQ(passData()->Info->boxGold, 0);
  EXPECT_FALSE(passData()->GetItems);
  EXPECT_EQ(ToastText(), "");
}

// The answer is judged in steps. A purchase check raises PassGetServerTime; otherwise a click
// other than 0 is handed on as the time-out value; with click 0 the expiry decides between the
// jump and time-out 3. No detail is loaded, so all of this has to work from the red point alone.
TEST_F(PassRequestTest, ServerTimeAnswerDecidesBetweenBuyTimeOutAndTheJump) {
  // The goto table's Domino modes form.
  constexpr std::int32_t kDominoModesTask = 1002;
  struct Case {
    const char* what;
    bool isbuy;
    std::int64_t expire;
    std::int32_t click;
    std::int64_t now;
    std::vector<UIEventEnum> events;
    std::int32_t timeOut;  // the PassHandleTimeOut value, 0 none
    bool jumps;
    const char* log;
  };
  // The expiry has to lie strictly after the server time: kDuring + 1 still jumps at kDuring,
  // while an expiry of exactly kDuring is too late. Past kClose the pass is hidden first, so
  // PassRedpoint comes before the time-out.
  const Case cases[] = {
      {"buy", true, 0, 0, kDuring, {UIEventEnum::PassGetServerTime}, 0, false,
       "isbuy:True   click:0   IsAwardTime:False"},
      {"tab click", false, 0, 1, kDuring, {UIEventEnum::PassHandleTimeOut}, 1, false,
       "isbuy:False   click:1   IsAwardTime:False"},
      {"click 2 in the award time", false, 0, 2, kEnd + 5, {UIEventEnum::PassHandleTimeOut}, 2, false,
       "isbuy:False   click:2   IsAwardTime:True"},
      {"go in time", false, kDuring + 1, 0, kDuring, {}, 0, true, "isbuy:False   click:0   IsAwardTime:False"},
      {"go too late", false, kDuring, 0, kDuring, {UIEventEnum::PassHandleTimeOut}, 3, false,
       "isbuy:False   click:0   IsAwardTime:False"},
      {"after the close", false, 0, 1, kClose + 1, {UIEventEnum::PassRedpoint, UIEventEnum::PassHandleTimeOut}, 1,
       false, "isbuy:False   click:1   IsAwardTime:False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    passData()->RedPoint->show = true;
    heardOrder.clear();
    calls.clear();
    const ptrdiff_t logBefore = LogIndex(c.log);
    ASSERT_TRUE(Exchange(PassMsgMgr::kServerTimePath, PassServer::AnswerText(200, c.now, json()),
                         [&](PassMsgMgr& m) { m.SendGetServerTime(c.isbuy, c.expire, kDominoModesTask, c.click); }));
    EXPECT_EQ(heardOrder, c.events);
    if (c.timeOut) {
      EXPECT_EQ(HeardInts(UIEventEnum::PassHandleTimeOut).back(), c.timeOut);
    }
    // The jump's form (the Domino modes) opens over the hall.
    const auto visible = VisibleNames();
    EXPECT_EQ(std::find(visible.begin(), visible.end(), "ModeSelectWindow") != visible.end(), c.jumps);
    // The window opened by the jump has to be closed again, or the next row, which expects no
    // jump, would still find it visible.
    if (c.jumps) Trelm::UIFramwork::UIManager::Instance().HideWindow("ModeSelectWindow");
    EXPECT_EQ(passData()->SysTime, c.now);
    EXPECT_EQ(passData()->RedPoint->show, c.now <= kClose);
    EXPECT_GE(LogIndex(c.log), 0);
    (void)logBefore;
  }
}

TEST_F(PassRequestTest, CanGetIndexScrollsThreeRowsBeforeTheFirstClaimable) {
  struct Case {
    const char* what;
    std::int32_t level;
    std::vector<std::int32_t> freeGot;
    std::vector<std::int32_t> payGot;
    bool hasBuy;
    std::int64_t boxGold;
    std::int32_t levels;
    std::int32_t index;
  };
  std::vector<std::int32_t> all30;
  for (int l = 1; l <= 30; ++l) all30.push_back(l);
  // The first row gives 6 - 3 = 3, as level 6 is the first with a free reward left. Its untaken
  // paid rewards do not count while hasBuy is false. In the third row the free ones are gone and
  // paid level 8 is next, so 8 - 3 = 5. With the box shut and nothing claimable the answer is 0.
  const Case cases[] = {
      // In this order: what a detail showed received stays received in the later ones.
      {"level 10, free 1-5 taken", 10, {1, 2, 3, 4, 5}, {}, false, 0, 30, 3},
      {"box shut at level 2", 2, {1, 2}, {}, false, -1, 30, 0},
      {"paid rewards left", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7}, true, 0, 30, 5},
      {"everything taken, box open", 30, all30, all30, true, 0, 30, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json data = DetailData(1, c.levels, c.level);
    data["receiveRewardFreeLevels"] = c.freeGot;
    data["receiveRewardPayLevels"] = c.payGot;
    data["hasBuy"] = c.hasBuy;
    data["boxGold"] = c.boxGold;
    ASSERT_TRUE(LoadDetail(data));
    EXPECT_EQ(passLogic()->GetCanGetIndex(), c.index);
  }
}

// No detail has been loaded at this point, so Info is still null and the index has to be answered
// without reading any rows.
TEST_F(PassRequestTest, CanGetIndexWithoutDetailIsZero) { EXPECT_EQ(passLogic()->GetCanGetIndex(), 0); }

// Answers the client cannot use: one log line each, nothing crashes, nothing held is lost.
TEST_F(PassRequestTest, BadAnswersAreOneLogLineAndLoseNothing) {
  // Claims before any detail keep only the server time.
  json got{{"rewards", json::array({Item(1, 5)})}, {"rewardInfo", ChangeValue()}};
  ASSERT_TRUE(Exchange(PassMsgMgr::kLevelRewardPath, PassServer::AnswerText(200, kDuring + 7, got),
                       [](PassMsgMgr& m) { m.SendLevelRewardRequest(kActivity, 1, 0); }));
  EXPECT_EQ(passData()->SysTime, kDuring + 7);
  EXPECT_FALSE(passData()->GetItems);
  // The red point held since the preload keeps its flag: the claim's change is not applied in part
  // when the detail it also belongs to is missing.
  EXPECT_TRUE(passData()->RedPoint->hasPoint);
  EXPECT_FALSE(passData()->Info);
  EXPECT_GE(LogIndex("pass level reward: the answer came before the red point and the detail"), 0);

  ASSERT_TRUE(LoadDetail(DetailData(1, 5)));
  const std::int64_t sys = passData()->SysTime;
  struct Case {
    const char* what;
    const char* path;
    std::function<void(PassMsgMgr&)> send;
    std::string answer;
    const char* log;
  };
  // The answers break at different depths: text that is no JSON, an envelope without resultCode,
  // and a sound envelope whose data has the wrong type, either as a whole or in one member.
  const Case cases[] = {
      {"detail not JSON", PassMsgMgr::kDetailPath, [](PassMsgMgr& m) { m.SendPassInfoRequest(); }, "<html>busy</html>",
       "pass detail: the answer is not a JSON object"},
      {"detail data a list", PassMsgMgr::kDetailPath, [](PassMsgMgr& m) { m.SendPassInfoRequest(); },
       PassServer::AnswerText(200, kDuring + 9, json::array({1, 2})), "pass detail: \"data\" is unreadable"},
      {"detail level a text", PassMsgMgr::kDetailPath, [](PassMsgMgr& m) { m.SendPassInfoRequest(); },
       PassServer::AnswerText(200, kDuring + 9, json{{"level", "ten"}}), "pass detail: \"data\" is unreadable"},
      {"red point data a number", PassMsgMgr::kRedPointPath, [](PassMsgMgr& m) { m.SendPassRedpointRequest(); },
       PassServer::AnswerText(200, kDuring + 9, 5), "pass redPoint: \"data\" is unreadable"},
      {"box without code", PassMsgMgr::kBoxGoldPath, [](PassMsgMgr& m) { m.SendGetBoxGold(kActivity); },
       R"({"data": {}})", "pass box gold: the answer carries no integer resultCode"},
      {"task rewards a text", PassMsgMgr::kTaskRewardPath, [](PassMsgMgr& m) { m.SendPassGetTaskRequest(1, 1, 3); },
       PassServer::AnswerText(200, kDuring + 9, json{{"taskIds", "12"}}), "pass task reward: \"data\" is unreadable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(2.5f);
    heardOrder.clear();
    ASSERT_TRUE(Exchange(c.path, c.answer, c.send));
    EXPECT_GE(LogIndex(c.log), 0);
    EXPECT_TRUE(heardOrder.empty() || heardOrder == std::vector<UIEventEnum>{});
    ASSERT_TRUE(passData()->Info);
    // Five levels plus the header and box rows make 7; an unreadable detail must not replace them
    // or empty the list.
    EXPECT_EQ(passData()->Info->levelRewards.size(), 7u);
    ASSERT_TRUE(passData()->RedPoint);
    EXPECT_EQ(passData()->RedPoint->themeId, 20000);
    // Both times are accepted: an answer with a readable envelope may still bring its server time,
    // while one that cannot be read leaves the old one.
    EXPECT_TRUE(passData()->SysTime == sys || passData()->SysTime == kDuring + 9);
  }

  // Repeated levels: the first row of each level stays, with one line.
  json rep = DetailData(1, 4);
  // Index 1 is level 2, and its copy lands at index 4, behind levels 1 to 4. The changed count of
  // 12345 tells the copy from the first row, whose 200 has to remain.
  rep["levelRewards"].push_back(rep["levelRewards"][1]);
  rep["levelRewards"][4]["freeRewards"][0]["count"] = 12345;
  ASSERT_TRUE(LoadDetail(rep));
  std::vector<std::int32_t> levels;
  for (const auto& r : passData()->Info->levelRewards) levels.push_back(r.level);
  // The box stands at 6 and not at 5, because the detail with five levels loaded earlier in this
  // test has already widened the range.
  EXPECT_EQ(levels, (std::vector<std::int32_t>{-1, 1, 2, 3, 4, 6}));
  EXPECT_EQ(passData()->Info->levelRewards[2].freeRewards[0].count, 200);
  // The 2 names the repeated level; it is not a count, as a single row was added.
  EXPECT_GE(LogIndex("pass detail: repeated level rows dropped: 2"), 0);

  // A server time before any red point leaves the award time as it was.
  passData()->RedPoint.reset();
  // At kDuring the award time would work out as false, so starting from true shows that the flag
  // was really left untouched.
  passData()->IsAwardTime = true;
  ASSERT_TRUE(Exchange(PassMsgMgr::kServerTimePath, PassServer::AnswerText(200, kDuring, json()),
                       [](PassMsgMgr& m) { m.SendGetServerTime(false, 0, 0, 1); }));
  EXPECT_TRUE(passData()->IsAwardTime);
  EXPECT_GE(LogIndex("server time: no red point yet"), 0);
}

}  // namespace
}  // namespace passtest
