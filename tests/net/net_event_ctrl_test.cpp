/*
 * Registers listeners in the static game and Domino tables, feeds them command numbers and bodies
 * through Dispatch, and compares what the callbacks recorded. A key holds one listener; a
 * catch-all, when set, runs after it and also gets commands that have none. The tables outlive a
 * test while the callbacks refer to its local variables, so the fixture clears both tables after
 * each test.
 */
#include "net/net_event_ctrl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"

namespace {

namespace D = KorvelDomino::Dictionary;
namespace Dom = KorvelDomino::Domino;
using Body = std::vector<std::uint8_t>;
using testsupport::LogCapture;
using ::testing::ElementsAre;

// Expected text after the command's name in the game table, or after its number in the Domino
// table.
const std::string kDuplicate = "事件已经添加监听者,请勿重复添加！";

// The tables are process-wide; every test removes what it registered.
class ListenerTables : public ::testing::Test {
 protected:
  // Keys a test did not register are removed too, which relies on removal of an absent key doing
  // nothing. A key used by a new test must be added here.
  void TearDown() override {
    for (auto c : {D::FriendRoomEnter, D::UpdateCurrencyPub, D::GameFlushCurrency, D::GameTaskDetailPub})
      GameNetEventCtrl::RemoveListener(c), DominoNetEventCtrl::RemoveListener(c);
    for (auto c : {Dom::QuitRoom, Dom::EnterRoom}) DominoNetEventCtrl::RemoveListener(c);
    GameNetEventCtrl::catchAll = nullptr;
    DominoNetEventCtrl::catchAll = nullptr;
  }
};

TEST_F(ListenerTables, SecondRegistrationIsRefusedWithTheCommandNameAndTheFirstListenerStays) {
  std::vector<std::string> got;
  GameNetEventCtrl::AddListener(D::FriendRoomEnter, [&](const Body&) { got.push_back("first"); });
  LogCapture log;
  GameNetEventCtrl::AddListener(D::FriendRoomEnter, [&](const Body&) { got.push_back("second"); });
  EXPECT_THAT(log.Of(engine::LogType::Error), ElementsAre("FriendRoomEnter" + kDuplicate));

  // 21303 is the number of FriendRoomEnter; Dispatch takes the raw number, AddListener the enum
  // value.
  GameNetEventCtrl::Dispatch(21303, Body{1, 2});
  EXPECT_THAT(got, ElementsAre("first"));
}

TEST_F(ListenerTables, DominoTableLogsDuplicatesByNumberAndHoldsBothVocabularies) {
  std::vector<std::int32_t> got;
  DominoNetEventCtrl::AddListener(Dom::QuitRoom, [&](const Body&) { got.push_back(15); });
  // Values of two enums share this table and are told apart by number alone: 15 and 21003.
  DominoNetEventCtrl::AddListener(D::GameTaskDetailPub, [&](const Body&) { got.push_back(21003); });
  LogCapture log;
  DominoNetEventCtrl::AddListener(Dom::QuitRoom, [&](const Body&) { got.push_back(-1); });
  EXPECT_THAT(log.Of(engine::LogType::Error), ElementsAre("15" + kDuplicate));

  // Dispatched in the reverse order of registration, so the result shows dispatch order.
  DominoNetEventCtrl::Dispatch(21003, {});
  DominoNetEventCtrl::Dispatch(15, {});
  EXPECT_THAT(got, ElementsAre(21003, 15));
}

TEST_F(ListenerTables, BodyReachesTheListenerThenTheCatchAllWhichAlsoSeesUnlistenedCommands) {
  std::vector<std::string> order;
  GameNetEventCtrl::AddListener(D::UpdateCurrencyPub, [&](const Body& b) {
    order.push_back("listener " + std::to_string(b.size()));
  });
  GameNetEventCtrl::catchAll = [&](std::int32_t c, const Body& b) {
    order.push_back("all " + std::to_string(c) + " " + std::to_string(b.size()));
  };
  LogCapture log;
  // Body(3) with parentheses is three zero bytes; Body{3} would be a single byte of value 3.
  GameNetEventCtrl::Dispatch(20001, Body(3));
  GameNetEventCtrl::Dispatch(20002, Body(1));  // nobody listens: dropped silently
  EXPECT_THAT(order, ElementsAre("listener 3", "all 20001 3", "all 20002 1"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ListenerTables, RemovedKeyReachesNoListenerAndRemovingAnAbsentKeyIsHarmless) {
  int calls = 0;
  GameNetEventCtrl::AddListener(D::UpdateCurrencyPub, [&](const Body&) { ++calls; });
  GameNetEventCtrl::RemoveListener(D::UpdateCurrencyPub);
  GameNetEventCtrl::RemoveListener(D::UpdateCurrencyPub);
  GameNetEventCtrl::RemoveListener(D::GameFlushCurrency);
  GameNetEventCtrl::Dispatch(20001, {});
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(GameNetEventCtrl::HasListener(D::UpdateCurrencyPub));

  // After removal the key can be registered again (the world came back).
  GameNetEventCtrl::AddListener(D::UpdateCurrencyPub, [&](const Body&) { calls += 10; });
  GameNetEventCtrl::Dispatch(20001, {});
  EXPECT_EQ(calls, 10);
}

// Dispatch has to cope with its table entry being replaced while the entry's callback is still
// running.
TEST_F(ListenerTables, ListenerMayRemoveItselfAndRegisterAnotherWhileHandling) {
  std::vector<std::string> got;
  DominoNetEventCtrl::AddListener(Dom::EnterRoom, [&](const Body& b) {
    got.push_back("old " + std::to_string(b.at(0)));
    DominoNetEventCtrl::RemoveListener(Dom::EnterRoom);
    // The replacement takes effect from the next Dispatch: 7 goes to the old listener and 8 to the
    // new one, with no duplicate refused because the key was removed first.
    DominoNetEventCtrl::AddListener(Dom::EnterRoom, [&](const Body& b2) { got.push_back("new " + std::to_string(b2.at(0))); });
  });
  DominoNetEventCtrl::Dispatch(13, Body{7});
  DominoNetEventCtrl::Dispatch(13, Body{8});
  EXPECT_THAT(got, ElementsAre("old 7", "new 8"));
}

}  // namespace
