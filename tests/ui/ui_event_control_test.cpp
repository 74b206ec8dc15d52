/*
 * Exercises a process-wide event bus that keeps a list of handlers per id. Handlers are compared
 * by identity for duplicates and removal, and run in the order they were added with one std::any
 * argument. Recorders and lambdas write to a shared log that shows who ran and when. Further tests
 * change a list during its own dispatch, throw from a handler and register from several threads.
 */
#include "ui/framework/ui_event_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records calls under a name; handlers are member functions so that identity is (object, method).
struct Recorder {
  std::vector<std::string>* log = nullptr;
  std::string name;
  void On(const std::any&) { log->push_back(name); }
};

// Each test works on its own id and removes what it registered, since the bus is process-wide.
class UIEventControlTest : public ::testing::Test {
 protected:
  // The recorders and captured locals of the test body are already destroyed here, so the handlers
  // may still be removed but no longer dispatched.
  void TearDown() override {
    for (auto& [id, h] : registered_) UIEventControl::RemoveListener(id, h);
  }
  void Add(UIEventEnum id, const UIEventControl::EventHandler& h) {
    UIEventControl::AddListener(id, h);
    registered_.emplace_back(id, h);
  }
  // Holds copies, so a copy has to compare equal to the handler on the bus for the removal to find
  // it.
  std::vector<std::pair<UIEventEnum, UIEventControl::EventHandler>> registered_;
  std::vector<std::string> log_;
};

TEST(UIEventEnumTest, EachRowStartsAtItsNumberAndTheLastIs159) {
  struct Row {
    const char* name;
    int number;
  };
  // Names are pinned to fixed numbers, so an entry inserted into or dropped from the enum shifts
  // the later ones and shows up at the next row.
  const Row rows[] = {
      {"RefershFlushCurrency", 0},  {"HeadChange", 10},           {"InitAddFriendView", 20},
      {"QQRefreshPlayerGolds", 30}, {"QQCancelCountDown", 40},    {"CardRollOver", 50},
      {"GetShopDataCallBack", 60},  {"LevelRewardCollectSuccess", 70}, {"PassDataInfo", 80},
      {"SkinTabelRedDot", 90},      {"TaskRedDotRefersh", 91},    {"GameTaskDetailPub", 100},
      {"JackpotReward", 110},       {"FriendRoomPlayerState", 120}, {"FriendRoomBankruptGold", 130},
      {"HandleGameStartParam", 140}, {"ChampRankUpdate", 150},    {"WorldChatAbridgeMsgRefresh", 159},
  };
  for (const auto& r : rows) EXPECT_EQ(UIEventEnumName(static_cast<UIEventEnum>(r.number)), r.name) << r.number;
  EXPECT_EQ(static_cast<int>(UIEventEnum::TaskRedDotRefersh), 91);
  EXPECT_EQ(static_cast<int>(UIEventEnum::WorldChatAbridgeMsgRefresh), 159);
  EXPECT_EQ(kUIEventEnumCount, 160u);
  EXPECT_TRUE(UIEventEnumName(static_cast<UIEventEnum>(160)).empty());
  EXPECT_TRUE(UIEventEnumName(static_cast<UIEventEnum>(-1)).empty());
}

TEST_F(UIEventControlTest, SameHandlerTwiceIsKeptOnceAndCalledOnce) {
  Recorder a{&log_, "a"};
  Add(UIEventEnum::HeadChange, {&a, &Recorder::On});
  // Built anew from the same object and method, this handler equals the first, so the list stays
  // at one entry.
  UIEventControl::AddListener(UIEventEnum::HeadChange, &a, &Recorder::On);
  EXPECT_EQ(UIEventControl::ListenerCount(UIEventEnum::HeadChange), 1u);
  UIEventControl::Dispatch(UIEventEnum::HeadChange);
  EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
}

TEST_F(UIEventControlTest, HandlersRunInOrderWithTheArgument) {
  std::vector<int> seen;
  Recorder a{&log_, "a"}, b{&log_, "b"}, c{&log_, "c"};
  Add(UIEventEnum::MatchSuccess, {&b, &Recorder::On});
  Add(UIEventEnum::MatchSuccess, UIEventControl::EventHandler([&](const std::any& arg) {
        // any_cast throws unless the argument holds exactly an int, so this also checks that 42
        // arrives with its type intact.
        seen.push_back(std::any_cast<int>(arg));
        log_.push_back("lambda");
      }));
  Add(UIEventEnum::MatchSuccess, {&a, &Recorder::On});
  Add(UIEventEnum::MatchSuccess, {&c, &Recorder::On});
  UIEventControl::Dispatch(UIEventEnum::MatchSuccess, 42);
  EXPECT_EQ(log_, (std::vector<std::string>{"b", "lambda", "a", "c"}));
  EXPECT_EQ(seen, std::vector<int>{42});
}

TEST_F(UIEventControlTest, RemovalOfUnknownHandlersAndDispatchOfEmptyIdsDoNothing) {
  Recorder a{&log_, "a"}, b{&log_, "b"};
  // This needs an id that nothing else in the process has used, because a list stays in place
  // after it empties.
  EXPECT_FALSE(UIEventControl::HasList(UIEventEnum::QQShowCard));
  UIEventControl::RemoveListener(UIEventEnum::QQShowCard, {&a, &Recorder::On});
  EXPECT_FALSE(UIEventControl::HasList(UIEventEnum::QQShowCard));
  UIEventControl::Dispatch(UIEventEnum::QQShowCard, std::string("x"));

  Add(UIEventEnum::QQShowCard, {&a, &Recorder::On});
  // The method is the same but the object differs, so nothing matches and a stays registered.
  UIEventControl::RemoveListener(UIEventEnum::QQShowCard, {&b, &Recorder::On});
  UIEventControl::Dispatch(UIEventEnum::QQShowCard);
  EXPECT_EQ(log_, (std::vector<std::string>{"a"}));

  // The emptied list stays; dispatching it does nothing.
  UIEventControl::RemoveListener(UIEventEnum::QQShowCard, {&a, &Recorder::On});
  EXPECT_TRUE(UIEventControl::HasList(UIEventEnum::QQShowCard));
  EXPECT_EQ(UIEventControl::ListenerCount(UIEventEnum::QQShowCard), 0u);
  UIEventControl::Dispatch(UIEventEnum::QQShowCard);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(UIEventControlTest, HandlerRemovingItselfDoesNotSkipTheNext) {
  const auto id = UIEventEnum::TaskRedDotRefersh;
  Recorder b{&log_, "b"}, c{&log_, "c"};
  // Declared before it is assigned because the lambda names the variable it is stored in; the
  // reference is read at dispatch, when self is already set.
  UIEventControl::EventHandler self;
  self = UIEventControl::EventHandler([&](const std::any&) {
    log_.push_back("self");
    UIEventControl::RemoveListener(id, self);
  });
  Add(id, self);
  Add(id, {&b, &Recorder::On});
  Add(id, {&c, &Recorder::On});
  // If the bus simply stepped to index 1 after self left the list, b would have slid into index 0
  // and been skipped.
  UIEventControl::Dispatch(id);
  EXPECT_EQ(log_, (std::vector<std::string>{"self", "b", "c"}));
  log_.clear();
  UIEventControl::Dispatch(id);
  EXPECT_EQ(log_, (std::vector<std::string>{"b", "c"}));
}

TEST_F(UIEventControlTest, ChangesDuringADispatchAreFollowed) {
  const auto id = UIEventEnum::RefershRankList;
  Recorder late{&log_, "late"}, removed{&log_, "removed"}, last{&log_, "last"};
  Add(id, UIEventControl::EventHandler([&](const std::any&) {
        log_.push_back("first");
        UIEventControl::RemoveListener(id, {&removed, &Recorder::On});
        UIEventControl::AddListener(id, &late, &Recorder::On);
      }));
  Add(id, {&removed, &Recorder::On});
  Add(id, {&last, &Recorder::On});
  // The first handler adds late behind Add's back, so it is noted here for TearDown.
  registered_.emplace_back(id, UIEventControl::EventHandler(&late, &Recorder::On));
  UIEventControl::Dispatch(id);
  // The removed handler had not had its turn; the one added meanwhile runs last.
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "last", "late"}));
}

TEST_F(UIEventControlTest, ThrowingHandlerEndsTheDispatchAndReachesTheCaller) {
  const auto id = UIEventEnum::ShellMoving;
  Recorder a{&log_, "a"}, b{&log_, "b"};
  Add(id, {&a, &Recorder::On});
  Add(id, UIEventControl::EventHandler([](const std::any&) { throw std::runtime_error("boom"); }));
  Add(id, {&b, &Recorder::On});
  EXPECT_THROW(UIEventControl::Dispatch(id), std::runtime_error);
  EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
}

TEST_F(UIEventControlTest, RegistrationFromOtherThreadsWhileTheMainThreadDispatches) {
  const auto id = UIEventEnum::WorldChatRedDotUpdate;
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  Recorder keep{&log_, "keep"};
  Add(id, {&keep, &Recorder::On});

  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int r = 0; r < kRounds; ++r) {
        // The second add must be ignored, because the single removal after it has to leave nothing
        // behind.
        UIEventControl::EventHandler h([&](const std::any&) { calls.fetch_add(1); });
        UIEventControl::AddListener(id, h);
        UIEventControl::AddListener(id, h);
        UIEventControl::RemoveListener(id, h);
      }
    });
  }
  size_t dispatches = 0;
  // The joining is done on a thread of its own, so the main thread can go on dispatching while the
  // workers register. Only the main thread dispatches, which is why log_ needs no lock.
  std::thread stopper([&] {
    for (auto& th : threads) th.join();
    stop = true;
  });
  while (!stop) {
    UIEventControl::Dispatch(id);
    ++dispatches;
  }
  stopper.join();
  // After 4 x 2000 rounds only keep is left, and it ran exactly once per dispatch, however the
  // list changed around it.
  EXPECT_EQ(UIEventControl::ListenerCount(id), 1u);
  EXPECT_EQ(log_.size(), dispatches);
}

}  // namespace
