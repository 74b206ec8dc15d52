// The activity root's answers as the loopback service sends them: the list, its clock and the
// daily sign's net time, the red points and the operations configuration, and bad answers.
#include <gtest/gtest.h>

#include "account/account_context.h"
#include "account/user_msg_mgr.h"
#include "core/localization.h"
#include "events/root/event_root_fixture.h"
#include "support/world_reset.h"
#include "ui/framework/ui_event_enum.h"

namespace eventroottest {
namespace {

// Extends the shared fixture with a record of the net-time texts and with the four events these
// tests count. The tests compare totals, so the order of answers within a test matters.
class EventRootAnswerTest : public EventRootTest {
 protected:
  void SetUp() override {
    EventRootTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function; without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    // The hook is static and the lambda holds this fixture, so it may be called only while the
    // fixture lives. Each SetUp puts in its own.
    account::AccountContext::setDailySignNetTime = [this](const std::string& d) { netTimes.push_back(d); };
    Listen(UIEventEnum::InitActivityView);
    Listen(UIEventEnum::HallSevenRewardEnter);
    Listen(UIEventEnum::HallOperationsEnter);
    Listen(UIEventEnum::OperationsDiscountRefresh);
  }
  // Ids in the list's own order. A missing list gives the same empty vector as an empty one.
  std::vector<int64_t> Ids() const {
    std::vector<int64_t> ids;
    if (data()->activityListInfo)
      for (const auto& a : *data()->activityListInfo) ids.push_back(a.id);
    return ids;
  }
  std::vector<std::string> netTimes;
};

TEST_F(EventRootAnswerTest, TheSameIdsInAnotherOrderRaiseTheViewOnlyForTheFirstList) {
  const Json first = Json::array({Activity(11, 1), Activity(12, 8), Activity(13, 2)});
  const Json reordered = Json::array({Activity(13, 2), Activity(11, 1), Activity(12, 8)});
  List(ListAnswer(first));
  EXPECT_EQ(Heard(UIEventEnum::InitActivityView).size(), 1u);
  List(ListAnswer(reordered));
  // The total is still 1, so the second answer raised nothing.
  EXPECT_EQ(Heard(UIEventEnum::InitActivityView).size(), 1u);
  // The new order is kept all the same, and each answer hands the hall the kinds of its list.
  EXPECT_EQ(Ids(), (std::vector<int64_t>{13, 11, 12}));
  // Events are kept in the order heard, so index 1 belongs to the reordered answer. Its kinds
  // follow the new order: 13 has 2, 11 has 1, 12 has 8.
  const auto lists = Heard(UIEventEnum::HallSevenRewardEnter);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(std::any_cast<std::vector<int32_t>>(lists[1]), (std::vector<int32_t>{2, 1, 8}));
  // A list of other ids is different again.
  List(ListAnswer(Json::array({Activity(13, 2), Activity(11, 1), Activity(14, 8)})));
  // 14 takes the place of 12 and the length stays three, so a comparison by length alone would
  // miss the change.
  EXPECT_EQ(Heard(UIEventEnum::InitActivityView).size(), 2u);
}

TEST_F(EventRootAnswerTest, TheServerTimeSetsTheClockAndTheOneShortDateAcrossLocalMidnight) {
  struct Row {
    int64_t ms;
    const char* date;  // in UTC+7
  };
  // The two rows lie one millisecond apart, on either side of midnight in UTC+7, so a date taken
  // in another zone fails at least one of them.
  for (const Row row : {Row{kBeforeMidnightMs, "12/30/2026"}, Row{kBeforeMidnightMs + 1, "12/31/2026"}}) {
    SCOPED_TRACE(row.ms);
    netTimes.clear();
    List(ListAnswer(Json::array({Activity(11, 1)}), row.ms));
    ASSERT_EQ(netTimes.size(), 1u);
    EXPECT_EQ(netTimes[0], row.date);
    EXPECT_EQ(netTimes[0], TimeHelper::ShortDate(row.ms));
    // The clock runs on between the answer and this check, hence the 100 ms of tolerance.
    EXPECT_NEAR(static_cast<double>(TimeHelper::GetServerTimeMs()), static_cast<double>(row.ms), 100.0);
  }
  // The token refresh writes the same text for the same instant.
  netTimes.clear();
  // If the manager is missing the call is skipped, and the size check that follows fails on the
  // emptied list.
  if (auto* user = World::GetExitsMsg<Game::Hall::UserMsgMgr>())
    user->OnRefershTokenResponse(Json{{"resultCode", 200}, {"currentTimestamp", kBeforeMidnightMs + 1}}.dump());
  ASSERT_EQ(netTimes.size(), 1u);
  EXPECT_EQ(netTimes[0], "12/31/2026");
}

TEST_F(EventRootAnswerTest, AnAnswerWithoutANumericServerTimeKeepsClockAndNetTimeButApplies) {
  List(ListAnswer(Json::array({Activity(11, 1)}), kBeforeMidnightMs));
  netTimes.clear();
  // The stored field, not the running clock, so that it can be compared exactly.
  const int64_t before = TimeHelper::serverTimeMs;
  // 1.5 is a JSON number too, but not a whole one, and is turned down like text and null.
  for (const Json& stamp : {Json("soon"), Json(nullptr), Json(1.5)}) {
    SCOPED_TRACE(stamp.dump());
    Json answer = ListAnswer(Json::array({Activity(21, 2)}));
    answer["currentTimestamp"] = stamp;
    List(answer);
    EXPECT_TRUE(netTimes.empty());
    EXPECT_EQ(TimeHelper::serverTimeMs, before);
    EXPECT_EQ(Ids(), std::vector<int64_t>{21});
    // Without a list left over, the 21 of the next round can only come from that round's own
    // answer.
    data()->activityListInfo.reset();
  }
}

TEST_F(EventRootAnswerTest, BadAnswersLeaveTheStateAsItWasWithOneLineEach) {
  // Puts known values in all three stores first, so that a bad answer that clears or overwrites
  // one shows up below.
  List(ListAnswer(Json::array({Activity(11, 1), Activity(12, 8)})));
  RedPoints(R"({"resultCode":200,"data":[{"id":11,"itemType":1,"count":2}]})");
  Operations(Json{{"resultCode", 200}, {"data", Json::array({{{"id", 5}, {"activityType", 0}}})}});
  struct Row {
    const char* what;
    std::string body;
    // The text looked for in the log; an empty one means the log is not checked for that row.
    const char* line;
  };
  const std::vector<Row> rows = {
      {"not JSON", "<html>busy</html>", "not a JSON object"},
      {"no resultCode", R"({"data":[]})", "no readable resultCode"},
      {"refused", R"({"resultCode":500,"data":[]})", ""},
      {"refused as text", R"({"resultCode":"401","data":[]})", ""},
      {"data not a list", R"({"resultCode":200,"data":{"id":1}})", "\"data\" is not a list"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    log.Clear();
    Answer(EventRootMsgMgr::kActivityListPath, row.body);
    Answer(EventRootMsgMgr::kRedPointPath, row.body);
    Answer(EventRootMsgMgr::kOperationsPath, row.body);
    // Each round sends the same three requests again, so waiting times left by the round before
    // must not hold them back.
    TimeHelper::ClearCooldowns();
    // The counts already include the setup and earlier rounds; one more on each path shows that
    // this round's request went out.
    const size_t lists = CountOf(EventRootMsgMgr::kActivityListPath);
    const size_t points = CountOf(EventRootMsgMgr::kRedPointPath);
    const size_t ops = CountOf(EventRootMsgMgr::kOperationsPath);
    events()->SendActivityListRequest();
    events()->RedPointRequest();
    events()->OperationsRequest();
    ASSERT_TRUE(Answered(EventRootMsgMgr::kActivityListPath, lists + 1));
    ASSERT_TRUE(Answered(EventRootMsgMgr::kRedPointPath, points + 1));
    ASSERT_TRUE(Answered(EventRootMsgMgr::kOperationsPath, ops + 1));
    EXPECT_EQ(Ids(), (std::vector<int64_t>{11, 12}));
    ASSERT_TRUE(data()->redPointList);
    EXPECT_EQ(data()->HaveRedPointByTypeId(1), 2);
    ASSERT_TRUE(data()->operationsAllInfo);
    EXPECT_EQ(data()->operationsAllInfo->size(), 1u);
    // Three lines are one from each of the three handlers. The refused rows skip this check but
    // still have to leave the state alone.
    if (*row.line) EXPECT_EQ(log.Count(row.line), 3u) << log.All();
  }
}

TEST_F(EventRootAnswerTest, UnreadableEntriesAreLeftOutAndTheRestOfTheListIsKept) {
  // 11 comes twice, as kind 1 and kind 2, and 12 has a kind without a tab; each of these cases is
  // expected to write one log line.
  Json list = Json::array({Activity(11, 1), Activity(12, 4), Activity(11, 2), Activity(13, 8)});
  list.push_back({{"id", "14"}, {"typeId", 2}});  // an id as text
  log.Clear();
  List(ListAnswer(list));
  // The text id is unreadable, the repeated id is left out, the unknown kind is kept (it gets
  // no tab).
  EXPECT_EQ(Ids(), (std::vector<int64_t>{11, 12, 13}));
  EXPECT_EQ(log.Count("an unreadable entry is left out"), 1u);
  EXPECT_EQ(log.Count("id 11 is listed twice"), 1u);
  EXPECT_EQ(log.Count("unknown kind 4"), 1u);
  // A red point of an unreadable count is left out the same way.
  RedPoints(R"({"resultCode":200,"data":[{"id":11,"itemType":1,"count":"many"},{"id":13,"itemType":8,"count":3}]})");
  ASSERT_TRUE(data()->redPointList);
  EXPECT_EQ(data()->redPointList->size(), 1u);
  EXPECT_EQ(data()->HaveRedPointByTypeId(8), 3);
  // An entrance of an unknown type is kept but named once.
  log.Clear();
  Operations(Json{{"resultCode", 200},
                  {"data", Json::array({{{"id", 5}, {"activityType", 0}, {"entranceConfigs", Json::array({{{"entranceType", 9}}})}}})}});
  EXPECT_EQ(log.Count("unknown type 9"), 1u);
  EXPECT_EQ(Heard(UIEventEnum::HallOperationsEnter).size(), 1u);
  EXPECT_TRUE(Heard(UIEventEnum::OperationsDiscountRefresh).empty());
  // The activity type decides the event: type 0 above raised no discount refresh, type 1 does.
  Operations(Json{{"resultCode", 200}, {"data", Json::array({{{"id", 6}, {"activityType", 1}}})}});
  EXPECT_EQ(Heard(UIEventEnum::OperationsDiscountRefresh).size(), 1u);
}

TEST_F(EventRootAnswerTest, AnAnswerAfterTheHallWorldIsGoneIsDroppedWithALine) {
  Answer(EventRootMsgMgr::kActivityListPath, ListAnswer(Json::array({Activity(11, 1)})));
  Answer(EventRootMsgMgr::kDailySignPath, R"({"resultCode":200,"data":{}})");
  int taken = 0;
  Game::Hall::EventRootHooks::dailySignListAnswer = [&](const std::string&) { ++taken; };
  // Both requests must be sent before the worlds are reset, so that their answers come back to a
  // hall that is gone.
  events()->SendActivityListRequest();
  events()->SendSignListInfoRequest();
  testsupport::ResetWorlds();
  // Cleared after the reset, so that lines written while the worlds go down are not counted.
  log.Clear();
  // Waiting for the sign request alone would not do: the list answer may still be on its way, and
  // two dropped answers are expected.
  ASSERT_TRUE(Until([&] { return CountOf(EventRootMsgMgr::kDailySignPath) == 1 && testsupport::NoRequestInFlight(); }));
  EXPECT_EQ(log.Count("finds no activity root"), 2u) << log.All();
  EXPECT_EQ(taken, 0);
}

}  // namespace
}  // namespace eventroottest
