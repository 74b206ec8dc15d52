// The invite-new event's requests and answers over the loopback service: the bodies as the
// service opens them, the claimed-state bookkeeping across refreshes, the red dots and the
// root's count, the envelope's codes, the invite link's code, and answers that do not read.
#include <gtest/gtest.h>

#include <any>

#include "events/invite/draw_new_fixture.h"
#include "events/root/event_root_hooks.h"
#include "hall/hall_hooks.h"
#include "hall/hall_logic_ctrl.h"
#include "support/log_capture.h"

namespace drawnewtest {
namespace {

using Game::Hall::DrawNewGetRewrds;
using Game::Hall::DrawNewItemInfo;
using Game::Hall::EventRootHooks;

// Sends the four requests together and then compares what the service received on each path with
// the expected body.
TEST_F(DrawNewTest, EachRequestPostsItsBodyToItsPathAndTheRootAsksThroughItsHook) {
  // The code is sent as text, so its leading zeros must still be there in the received body.
  msg()->SendDrawNewlBind("00123");
  // This id is 2^53 + 1, which a double cannot hold. Passing through one anywhere on the way would
  // turn it into 9007199254740992 and fail the body comparison.
  msg()->SendDrawNewlReward(9007199254740993LL, 2);
  msg()->SendDrawNewRecord();
  // The activity root's cooled request reaches the event through the installed hook.
  events()->SendDrawNewRequest();
  // The bodies are read once the four paths have been answered; before that a request could still
  // be on its way.
  for (const auto& path : DrawNewPaths()) ASSERT_TRUE(Answered(path)) << path;
  // The two requests without parameters do not post an empty object but the fixed pair None and
  // none.
  struct Want {
    const char* path;
    Json body;
  } wants[] = {{EventDrawNewMsgMgr::kInfoPath, Json{{"None", "none"}}},
               {EventDrawNewMsgMgr::kBindPath, Json{{"code", "00123"}}},
               {EventDrawNewMsgMgr::kRewardPath, Json{{"id", 9007199254740993LL}, {"type", 2}}},
               {EventDrawNewMsgMgr::kRecordPath, Json{{"None", "none"}}}};
  for (const auto& w : wants) {
    SCOPED_TRACE(w.path);
    const auto bodies = Bodies(w.path);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(bodies[0].problems.empty());
    EXPECT_EQ(bodies[0].method, "POST");
    EXPECT_EQ(bodies[0].body, w.body);
  }
  // Within the root's 2 s the request is not sent again.
  events()->SendDrawNewRequest();
  // Leaves time for a second request to arrive, so that the count of 1 means it was held back and
  // not merely late.
  RunLive(0.3f);
  EXPECT_EQ(CountOf(EventDrawNewMsgMgr::kInfoPath), 1u);
}

// Follows one event through a list, a claim on each side and several refreshes. The steps are
// pairs of task id and status, where 1 can be claimed and 2 is claimed. The number 12 stands for
// this event's page in DataPresent, in the window event and as the itemType of its red point
// entry.
TEST_F(DrawNewTest, ClaimedStepsStayClaimedAcrossRefreshesAndEachAnswerKeepsToItsSide) {
  // The first list: nothing noted, the server's statuses stand; the page's data is present.
  EXPECT_FALSE(EventRootHooks::DataPresent(12));
  InviteList(Ok(Info(Steps({{1, 1}, {2, 0}, {3, 2}}), Steps({{11, 1}, {12, 0}}), false, true, true)));
  ASSERT_TRUE(invite()->Info.has_value());
  EXPECT_TRUE(EventRootHooks::DataPresent(12));
  EXPECT_TRUE(invite()->ReceiveInviteId.empty());
  EXPECT_TRUE(invite()->ReceiveAcceptId.empty());
  EXPECT_EQ(Statuses(invite()->Info->invitationList.taskList), (std::vector<std::int32_t>{1, 0, 2}));
  EXPECT_TRUE(invite()->InviteRedDot);
  EXPECT_TRUE(invite()->AcceptRedDot);
  // The request to show the page is heard before the notice that its data has changed.
  EXPECT_EQ((heardOrder), (std::vector<UIEventEnum>{UIEventEnum::ShowEventWindow, UIEventEnum::UpdateDrawNewInfo}));
  ASSERT_EQ(Heard(UIEventEnum::ShowEventWindow).size(), 1u);
  EXPECT_EQ(std::any_cast<std::int32_t>(Heard(UIEventEnum::ShowEventWindow)[0]), 12);
  // The argument picks the side: false for the invite list, true for the accept list.
  EXPECT_EQ(inviteLogic()->GetCanGetIndex(false), 0);
  EXPECT_EQ(inviteLogic()->GetCanGetIndex(true), 0);

  // A claim on the accept side changes only that side.
  RedPoints(R"({"resultCode":200,"data":[{"id":41,"itemType":12,"count":1},{"id":42,"itemType":2,"count":4}]})");
  // Type 2 names the accept side, so task 11 goes from 1 to 2 there and the invite list stays as
  // it was.
  Claim(Ok(Json{{"rewards", Json::array({Json{{"id", 1001}, {"count", 1}, {"expireTime", 2880}}})},
                {"taskId", 11},
                {"type", 2},
                {"redPoint", false}}),
        11, 2);
  EXPECT_EQ(Statuses(*invite()->Info->assistList.taskList), (std::vector<std::int32_t>{2, 0}));
  EXPECT_EQ(Statuses(invite()->Info->invitationList.taskList), (std::vector<std::int32_t>{1, 0, 2}));
  EXPECT_FALSE(invite()->AcceptRedDot);
  EXPECT_TRUE(invite()->InviteRedDot);
  ASSERT_EQ(Heard(UIEventEnum::DrawNewGetRewards).size(), 1u);
  const auto got = std::any_cast<DrawNewGetRewrds>(Heard(UIEventEnum::DrawNewGetRewards)[0]);
  ASSERT_EQ(got.rewards.size(), 1u);
  // The answer gives the expiry in minutes and the event passes it on in days: 2880 / 1440 = 2.
  EXPECT_EQ(got.rewards[0].expireTime, 2);
  // Each claim lowers the page's count by one, never below 0; other kinds keep theirs.
  auto count = [&](int kind) {
    for (const auto& p : *data()->redPointList)
      if (p.itemType == kind) return p.count;
    // A kind that is not in the list gives -1, so a removed entry cannot pass for one whose count
    // fell to 0.
    return -1;
  };
  EXPECT_EQ(count(12), 0);
  // The invite side: only that side and its red dot.
  Claim(Ok(Json{{"rewards", Json::array()}, {"taskId", 1}, {"type", 1}, {"redPoint", false}}), 1, 1);
  // Type 1 names the invite side: task 1 goes from 1 to 2, and task 3 was already at 2.
  EXPECT_EQ(Statuses(invite()->Info->invitationList.taskList), (std::vector<std::int32_t>{2, 0, 2}));
  EXPECT_EQ(Statuses(*invite()->Info->assistList.taskList), (std::vector<std::int32_t>{2, 0}));
  EXPECT_FALSE(invite()->InviteRedDot);
  EXPECT_EQ(count(12), 0);
  EXPECT_EQ(count(2), 4);

  // The refresh still reports both claimed steps claimable: they show claimed.
  InviteList(Ok(Info(Steps({{1, 1}, {2, 1}, {3, 2}, {4, 0}}), Steps({{11, 1}, {12, 1}}), true)));
  // Task 1 arrives as 1 but was claimed above, so it shows 2. Task 2 has newly become claimable
  // and keeps its 1, which makes index 1 the one found for this side.
  EXPECT_EQ(Statuses(invite()->Info->invitationList.taskList), (std::vector<std::int32_t>{2, 1, 2, 0}));
  EXPECT_EQ(Statuses(*invite()->Info->assistList.taskList), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(inviteLogic()->GetCanGetIndex(false), 1);
  EXPECT_EQ(inviteLogic()->GetCanGetIndex(true), 1);
  EXPECT_TRUE(invite()->assisted);
  // Once bound, an answer saying otherwise leaves it bound; a missing accept list is skipped.
  InviteList(Ok(Info(Steps({{1, 0}, {2, 1}}), Json(), false)));
  EXPECT_TRUE(invite()->assisted);
  // A missing accept list stays absent instead of turning into an empty one, and its starting
  // index is then 0.
  EXPECT_FALSE(invite()->Info->assistList.taskList.has_value());
  // Task 1 even arrives as 0 this time and still shows claimed.
  EXPECT_EQ(Statuses(invite()->Info->invitationList.taskList), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(inviteLogic()->GetCanGetIndex(true), 0);
  InviteList(Ok(Info(Steps({{5, 1}}), Steps({{11, 1}}))));
  // Task 11 shows the server's 1 here, although it was claimed earlier; the answer in between
  // carried no accept list.
  EXPECT_EQ(Statuses(*invite()->Info->assistList.taskList), (std::vector<std::int32_t>{1}));

  // The hall's next sign-in empties everything.
  invite()->OnDestroy();
  EXPECT_FALSE(invite()->Info.has_value());
  EXPECT_FALSE(invite()->record.has_value());
  EXPECT_FALSE(invite()->assisted || invite()->InviteRedDot || invite()->AcceptRedDot);
  EXPECT_FALSE(EventRootHooks::DataPresent(12));
}

// The result is the position of the last step with status 1. For the statuses 1, 0, 1, 2 that is
// index 2. An index of 0 has two meanings: the first step is the last claimable one, or nothing is
// claimable, as in the empty list.
TEST_F(DrawNewTest, TheLastClaimableStepIsTheListsStartingPoint) {
  struct Case {
    std::vector<std::pair<std::int64_t, std::int32_t>> steps;
    std::int32_t index;
  } cases[] = {{{{1, 1}, {2, 0}, {3, 1}, {4, 2}}, 2}, {{{1, 0}, {2, 2}}, 0}, {{}, 0}, {{{1, 1}}, 0},
               {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}}, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // The same steps go to both sides, so one expected index serves for both calls.
    InviteList(Ok(Info(Steps(c.steps), Steps(c.steps))));
    EXPECT_EQ(inviteLogic()->GetCanGetIndex(false), c.index);
    EXPECT_EQ(inviteLogic()->GetCanGetIndex(true), c.index);
  }
}

TEST_F(DrawNewTest, ABindKeepsTheNewAcceptSideInDaysAndAsksTheRootForItsRedPoints) {
  // The list starts without an accept side, so the one found after the bind can only have come
  // from the bind's answer.
  InviteList(Ok(Info(Steps({{1, 0}}), Json())));
  // Red points may have been requested before, so the test waits for one more than this count
  // instead of for a fixed number.
  const size_t redPointsBefore = CountOf(eventroottest::EventRootMsgMgr::kRedPointPath);
  // Without this, a cooldown still running from an earlier request could hold back the one that
  // the bind should cause.
  TimeHelper::ClearCooldowns();
  Json assist{{"assisted", true}, {"invitationCode", 424242}, {"redPoint", true}, {"taskList", Steps({{21, 1}})}};
  Bind(Ok(Json{{"assistList", assist},
               {"rewards", Json::array({Json{{"id", 1001}, {"count", 1}, {"expireTime", 2880}},
                                        Json{{"id", 1}, {"count", 500}, {"expireTime", -1}},
                                        Json{{"id", 1002}, {"count", 1}, {"expireTime", 1439}}})}}));
  EXPECT_TRUE(invite()->assisted);
  EXPECT_TRUE(invite()->AcceptRedDot);
  ASSERT_TRUE(invite()->Info->assistList.taskList.has_value());
  EXPECT_EQ(invite()->Info->assistList.invitationCode, 424242);
  ASSERT_EQ(Heard(UIEventEnum::DrawNewBindReward).size(), 1u);
  const auto rewards = std::any_cast<std::vector<DrawNewItemInfo>>(Heard(UIEventEnum::DrawNewBindReward)[0]);
  ASSERT_EQ(rewards.size(), 3u);
  // Minutes become whole days, rounded down: 2880 gives 2 and 1439 gives 0. The -1 is not divided
  // but passed on as it is.
  EXPECT_EQ(rewards[0].expireTime, 2);
  EXPECT_EQ(rewards[1].expireTime, -1);
  EXPECT_EQ(rewards[2].expireTime, 0);
  ASSERT_TRUE(Answered(eventroottest::EventRootMsgMgr::kRedPointPath, redPointsBefore + 1));
}

// A bind or claim answer before any task list: the flags and the pop-ups follow the answer, the
// side lists are not there to touch.
TEST_F(DrawNewTest, BindAndClaimAnswersBeforeAnyTaskListKeepTheFlagsAndRaiseTheirPopUps) {
  // The capture has to exist before the answers come in, since their log lines are counted at the
  // end.
  testsupport::LogCapture log;
  ASSERT_FALSE(invite()->Info.has_value());
  Bind(Ok(Json{{"assistList", {{"assisted", true}, {"redPoint", true}}}, {"rewards", Json::array()}}));
  EXPECT_TRUE(invite()->assisted);
  EXPECT_TRUE(invite()->AcceptRedDot);
  EXPECT_EQ(Heard(UIEventEnum::DrawNewBindReward).size(), 1u);
  Claim(Ok(Json{{"rewards", Json::array()}, {"taskId", 3}, {"type", 1}, {"redPoint", true}}), 3, 1);
  // Type 1 sets the invite side's red dot from the answer, though there is no list in which to
  // mark task 3.
  EXPECT_TRUE(invite()->InviteRedDot);
  EXPECT_EQ(Heard(UIEventEnum::DrawNewGetRewards).size(), 1u);
  // Neither answer creates a task list; that is left to the list request.
  EXPECT_FALSE(invite()->Info.has_value());
  EXPECT_EQ(log.Count("EventDrawNew bind: no task list held yet"), 1u);
  EXPECT_EQ(log.Count("EventDrawNew claim: no task list held yet"), 1u);
  // The first task list then arrives as usual.
  InviteList(Ok(Info(Steps({{1, 1}}), Json())));
  ASSERT_TRUE(invite()->Info.has_value());
  EXPECT_FALSE(invite()->Info->assistList.taskList.has_value());
}

TEST_F(DrawNewTest, Code210IsSilentOtherCodesToastAndUnreadableAnswersAreOneLine) {
  // Sets up a state in which any wrongly applied answer would show: one claimable step on each
  // side, both red dots on and the account bound. The silent row names task 1 of type 1, so
  // applying it as a claim would turn that step's 1 into 2.
  InviteList(Ok(Info(Steps({{1, 1}}), Steps({{11, 1}}), true, true, true)));
  // The list just received raised events of its own; after this, anything heard comes from the
  // rejected answers.
  heardOrder.clear();
  struct Case {
    const char* name;
    std::string answer;
    std::string toast;
    // Null means that the row has no log line to look for.
    const char* line;
  } cases[] = {
      {"silent", R"({"resultCode":210,"data":{"taskId":1,"type":1}})", "", nullptr},
      {"refused", R"({"resultCode":4001})", "Try again later", nullptr},
      {"not json", "<html>busy</html>", "", "the answer is not a JSON object; dropped"},
      {"no code", R"({"data":{}})", "", "the answer has no readable resultCode; dropped"},
      {"a code that is no number", R"({"resultCode":"ok","data":{}})", "", "the answer has no readable resultCode; dropped"},
      {"no data", R"({"resultCode":200})", "", "the answer carries no \"data\"; dropped"},
      {"data of the wrong kind", R"({"resultCode":200,"data":"yes"})", "", "\"data\" is unreadable"},
      {"members of the wrong kind",
       R"({"resultCode":200,"data":{"invitationList":5,"assistList":5,"rewards":5,"taskId":"one"}})", "",
       "\"data\" is unreadable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    // The same answer is given to the four requests in turn, and the second member is the prefix
    // under which each one logs.
    const std::pair<const char*, const char*> answers[] = {{EventDrawNewMsgMgr::kInfoPath, "EventDrawNew task list"},
                                                           {EventDrawNewMsgMgr::kBindPath, "EventDrawNew bind"},
                                                           {EventDrawNewMsgMgr::kRewardPath, "EventDrawNew claim"},
                                                           {EventDrawNewMsgMgr::kRecordPath, "EventDrawNew records"}};
    for (const auto& [path, what] : answers) {
      // A structured binding cannot be captured by name before C++20, so the lambda takes its own
      // copy of path.
      Exchange(path, c.answer, [path = path](EventDrawNewMsgMgr& m) {
        // Compared as std::string, so the characters decide and not the addresses of the
        // constants.
        if (std::string(path) == EventDrawNewMsgMgr::kInfoPath) m.SendDrawNewInfoRequest();
        if (std::string(path) == EventDrawNewMsgMgr::kBindPath) m.SendDrawNewlBind("1");
        if (std::string(path) == EventDrawNewMsgMgr::kRewardPath) m.SendDrawNewlReward(1, 1);
        if (std::string(path) == EventDrawNewMsgMgr::kRecordPath) m.SendDrawNewRecord();
      });
      Frame();
      EXPECT_EQ(ToastText(), c.toast) << path;
      // Takes the toast away so that the next request, which may expect none, does not find this
      // one's text.
      if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
      if (c.line) EXPECT_EQ(log.Count(std::string(what) + ": " + c.line), 1u) << path;
    }
    EXPECT_TRUE(heardOrder.empty());
    EXPECT_EQ(Statuses(invite()->Info->invitationList.taskList), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(invite()->InviteRedDot && invite()->AcceptRedDot && invite()->assisted);
    EXPECT_FALSE(invite()->record.has_value());
  }
}

// The rows cover both ends of the allowed length, 18 digits kept and 19 refused, and input that is
// not plain digits throughout: letters, a minus, full-width digits and a trailing space.
TEST_F(DrawNewTest, AnInviteLinkKeepsOnlyACodeOfOneToEighteenDigitsAndOpensThePage) {
  struct Case {
    std::string code;
    std::string kept;
  } cases[] = {{"123", "123"}, {"123456789012345678", "123456789012345678"}, {"12ab", ""},
               {"1234567890123456789", ""}, {"-5", ""}, {"１２", ""}, {"12 ", ""}};
  auto* hall = World::GetExitsLogicCtrl<Game::Hall::HallLogicCtrl>();
  ASSERT_NE(hall, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    testsupport::LogCapture log;
    // Starts from an old code to show that a refused link empties the field instead of leaving the
    // previous code in it.
    invite()->LinkCode = "stale";
    // Reset for each row, so the 12 checked below was set by this call; a refused code opens the
    // page as well.
    data()->showWindow = 0;
    hall->HandleDrawNewInvite(c.code);
    EXPECT_EQ(invite()->LinkCode, c.kept);
    EXPECT_EQ(data()->showWindow, 12);
    // The warning is expected exactly when nothing was kept, so a good code must not log it.
    EXPECT_EQ(log.Contains("not 1 to 18 digits"), c.kept.empty());
  }
}

TEST_F(DrawNewTest, TheRecordsAnswerIsKeptAndAnnounced) {
  Exchange(EventDrawNewMsgMgr::kRecordPath,
           Ok(Json::array({Json{{"accountId", 5001}, {"prettyId", 88001}, {"headImg", ""}, {"ornamentID", 30001},
                                {"faceDynamicID", 0}, {"name", "<color=red>x</color>"}, {"level", 7},
                                {"assistTime", "86400000"}}})),
           [](EventDrawNewMsgMgr& m) { m.SendDrawNewRecord(); });
  ASSERT_TRUE(invite()->record.has_value());
  ASSERT_EQ(invite()->record->size(), 1u);
  EXPECT_EQ((*invite()->record)[0].prettyId, 88001);
  // The time arrives as text and is kept as text, not turned into a number.
  EXPECT_EQ((*invite()->record)[0].assistTime, "86400000");
  EXPECT_EQ(Heard(UIEventEnum::DrawNewRecord).size(), 1u);
}

}  // namespace
}  // namespace drawnewtest
