// The activity root's requests over the loopback service's protected HTTPS peer: what each
// wrapper sends, the cooldowns on the real-time clock, and the refresh routine's order.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "events/root/event_root_fixture.h"
#include "hall/hall_window_hooks.h"
#include "core/log/debuger.h"
#include "device/device_context.h"

namespace eventroottest {
namespace {

// One wrapper of the logic controller with the path and method it must produce. The controller is
// passed in at the call, so the table can be built without a running fixture.
struct RequestRow {
  const char* wrapper;
  std::function<void(EventRootLogicCtrl&)> call;
  std::string path;
  const char* method;
};

// All nine activity requests, including the seven-day and level-reward details, which the refresh
// routine further down does not send. A new wrapper needs a row here to be covered by the signing
// and cooldown tests.
std::vector<RequestRow> Rows() {
  return {
      {"SendActivityListRequest", [](EventRootLogicCtrl& l) { l.SendActivityListRequest(); }, EventRootMsgMgr::kActivityListPath, "GET"},
      {"RedPointRequest", [](EventRootLogicCtrl& l) { l.RedPointRequest(); }, EventRootMsgMgr::kRedPointPath, "POST"},
      {"SendSignListInfoRequest", [](EventRootLogicCtrl& l) { l.SendSignListInfoRequest(); }, EventRootMsgMgr::kDailySignPath, "GET"},
      {"SendThirtySignListInfoRequest", [](EventRootLogicCtrl& l) { l.SendThirtySignListInfoRequest(); }, EventRootMsgMgr::kThirtySignPath, "GET"},
      {"DailyTaskDetailRequest", [](EventRootLogicCtrl& l) { l.DailyTaskDetailRequest(); }, EventRootMsgMgr::kDailyTaskPath, "GET"},
      {"SevenDayDetailRequest", [](EventRootLogicCtrl& l) { l.SevenDayDetailRequest(); }, EventRootMsgMgr::kSevenDayPath, "GET"},
      {"SevenRewardDetailRequest", [](EventRootLogicCtrl& l) { l.SevenRewardDetailRequest(); }, EventRootMsgMgr::kSevenRewardPath, "GET"},
      {"LevelRewardDetailRequest", [](EventRootLogicCtrl& l) { l.LevelRewardDetailRequest(); }, EventRootMsgMgr::kLevelRewardPath, "GET"},
      {"OperationsRequest", [](EventRootLogicCtrl& l) { l.OperationsRequest(); }, EventRootMsgMgr::kOperationsPath, "GET"},
  };
}

using EventRootRequestTest = EventRootTest;

TEST_F(EventRootRequestTest, EveryRequestIsSignedUnderTheActivityBaseWithItsMethodAndBody) {
  for (const RequestRow& row : Rows()) {
    SCOPED_TRACE(row.wrapper);
    // The record is emptied for each row, so the size check below proves that one call makes
    // exactly one request, on any path and not just the row's own.
    peer->service.ClearRecord();
    row.call(*events());
    ASSERT_TRUE(Answered(row.path));
    const auto records = peer->service.HttpRequests();
    ASSERT_EQ(records.size(), 1u);
    const auto& r = records[0];
    EXPECT_TRUE(r.tls);
    EXPECT_EQ(r.method, row.method);
    EXPECT_EQ(r.path, row.path);
    // Opens the request with the test key. The problems found are printed on failure, and the
    // token must be the one from the sign-in.
    const loopback::OpenedRequest opened = loopback::OpenProtectedRequest(r, loopback::TestRsaKey::Shared());
    EXPECT_TRUE(opened.problems.empty()) << ::testing::PrintToString(opened.problems);
    EXPECT_EQ(opened.accessToken, kAccessToken);
    if (row.path == EventRootMsgMgr::kRedPointPath)
      EXPECT_EQ(opened.body, Json({{"param", 0}}));
    else
      EXPECT_FALSE(opened.hasBody);
  }
}

TEST_F(EventRootRequestTest, WrappersSendOnceWithinTwoSecondsOfRealTimeAndAgainAfter) {
  struct Gap {
    double seconds;
    size_t sent;
  };
  // The two gaps lie on either side of the two-second limit: after 1.9 s the second call is held
  // back and one request is counted, after 2.1 s it goes out and two are.
  for (const Gap gap : {Gap{1.9, 1}, Gap{2.1, 2}}) {
    for (const RequestRow& row : Rows()) {
      SCOPED_TRACE(std::string(row.wrapper) + " " + std::to_string(gap.seconds));
      // The operations request has no cooldown: two calls, two requests.
      const size_t expected = row.path == EventRootMsgMgr::kOperationsPath ? 2 : gap.sent;
      // Cleared for each row so that the first call is never held back by an earlier round, which
      // would make the count one too low.
      TimeHelper::ClearCooldowns();
      peer->service.ClearRecord();
      row.call(*events());
      // The test clock is moved by hand instead of sleeping, so the gap does not depend on the
      // speed of the machine.
      clock.Advance(gap.seconds);
      row.call(*events());
      ASSERT_TRUE(Answered(row.path, expected));
      EXPECT_EQ(CountOf(row.path), expected);
    }
  }
}

TEST_F(EventRootRequestTest, TheRoutineSendsRedPointsOnlyOrEightRequestsOnEightFramesInOrder) {
  int drawNew = 0;
  Game::Hall::EventRootHooks::sendDrawNewInfoRequest = [&] { ++drawNew; };
  // The hall's 1: red points only.
  Game::Hall::HallWindowHooks::sendActivityRedPoint(1);
  // Ten frames are more than the whole routine needs, so a further request would have had time to
  // start before the list is compared.
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_TRUE(Answered(EventRootMsgMgr::kRedPointPath));
  EXPECT_EQ(Received(), std::vector<std::string>{EventRootMsgMgr::kRedPointPath});
  EXPECT_EQ(drawNew, 0);

  // The hall's 0: the whole routine, one request per frame in its order, whatever answers
  // arrive meanwhile. What the routine starts is read from the requests' send lines (and the
  // invite-new hook), frame by frame.
  TimeHelper::ClearCooldowns();
  peer->service.ClearRecord();
  // Rebuilds the full list of starts from the log on each call. For a request line the entry is
  // the text after the verb, which is the path. The invite-new hook sends nothing here, so it logs
  // a line of its own and takes its place in the same sequence.
  const auto started = [&] {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
      const std::string& m = line.message;
      for (const char* verb : {"EventRoot GET ", "EventRoot POST "})
        if (auto at = m.find(verb); at != std::string::npos) out.push_back(m.substr(at + std::string(verb).size()));
      if (m.find("invite-new info asked") != std::string::npos) out.push_back("drawNew");
    }
    return out;
  };
  Game::Hall::EventRootHooks::sendDrawNewInfoRequest = [] { Debuger::Log("invite-new info asked"); };
  // The log already holds send lines from the sign-in and the first half of the test. Their number
  // is the starting point, so only later ones are counted.
  size_t seen = started().size();
  std::vector<std::vector<std::string>> perFrame;
  // Stores what was started since the last call as one entry and moves the mark on. A frame that
  // starts nothing adds an empty entry, which keeps the index equal to the frame number.
  const auto take = [&] {
    const auto now = started();
    perFrame.emplace_back(now.begin() + static_cast<ptrdiff_t>(seen), now.end());
    seen = now.size();
  };
  Game::Hall::HallWindowHooks::sendActivityRedPoint(0);
  take();  // what the call itself started
  for (int frame = 0; frame < 9; ++frame) {
    Frame();
    take();
    // Answers of the earlier requests arrive between the frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  // Ten entries: one for the call itself and nine for the frames. The red points go out inside the
  // call, the list on frame 1, the invite-new info on frame 4 and the operations on frame 7. The
  // two empty entries at the end show that the routine has stopped.
  const std::vector<std::vector<std::string>> expected = {
      {EventRootMsgMgr::kRedPointPath},   {EventRootMsgMgr::kActivityListPath}, {EventRootMsgMgr::kDailySignPath},
      {EventRootMsgMgr::kThirtySignPath}, {"drawNew"},                          {EventRootMsgMgr::kDailyTaskPath},
      {EventRootMsgMgr::kSevenRewardPath}, {EventRootMsgMgr::kOperationsPath}, {},
      {}};
  EXPECT_EQ(perFrame, expected);
  // Device layer's entry starts the same routine.
  TimeHelper::ClearCooldowns();
  peer->service.ClearRecord();
  // With true the outcome is that of the hall's 1: after four frames the red points are still the
  // only request, where the whole routine would have sent the list on the first frame.
  device::DeviceContext::eventRedPointInfoRequest(true);
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_TRUE(Answered(EventRootMsgMgr::kRedPointPath));
  EXPECT_EQ(Received(), std::vector<std::string>{EventRootMsgMgr::kRedPointPath});
}

}  // namespace
}  // namespace eventroottest
