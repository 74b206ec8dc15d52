/*
 * Drives the timer table with a fake wall clock, so that each due time is hit to the millisecond
 * without waiting. A test adds timers, advances the clock, then polls to find the due timers and
 * drains to run the callbacks that were deferred. Most callbacks write a line to a shared log,
 * which is compared whole, so a missing, extra or misplaced call fails. Other tests cover a table
 * destroyed or replaced from its own callback, id wrap-around, adding from several threads, and
 * the static functions over the main table.
 */
#include "core/tick_timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/timer_manager.h"
#include "engine/time.h"
#include "support/fake_clock.h"

namespace {

// A table whose last issued id can be placed, to reach the wrap-around.
struct Table : TickTimer {
  using TickTimer::TickTimer;
  // The next id is counted on from this one: after 2147483645 comes 2147483646.
  void SetLastId(int32_t id) { lastTimerId = id; }
};

// Installs the fake clock for the length of one test and keeps the log that the recorded callbacks
// write to.
class TickTimerTest : public ::testing::Test {
 public:
  TickTimerTest() { engine::WallClock::Set(&clock); }
  // The destructor body runs before the members are destroyed, so the engine lets go of the clock
  // while it still exists.
  ~TickTimerTest() override { engine::WallClock::Set(nullptr); }

  // The fake clock counts in seconds: 999 ms is passed on as 0.999.
  void Advance(double ms) { clock.Advance(ms / 1000.0); }
  double Elapsed() const { return static_cast<double>(clock.UtcMilliseconds() - start); }
  // Each call becomes one line of label, argument and milliseconds since start, such as "tick 2
  // @1000". The label is copied into the callback, which outlives this function's parameter.
  TimerBase::Callback Record(std::string what) {
    return TimerBase::Callback([this, what](int32_t v) {
      log.push_back(what + " " + std::to_string(v) + " @" + std::to_string(static_cast<int64_t>(Elapsed())));
    });
  }
  // Poll and drain; returns how many lines the callbacks wrote.
  size_t Step(TickTimer& t) {
    size_t before = log.size();
    t.Poll();
    t.DrainCallbacks();
    return log.size() - before;
  }

  testsupport::FakeClock clock;
  // Initialised from clock, so it must stay declared after it.
  int64_t start = clock.UtcMilliseconds();
  std::vector<std::string> log;
};

TEST_F(TickTimerTest, Schedules) {
  struct Case {
    const char* name;
    std::function<void(TickTimerTest&)> run;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"a count of 3 fires three times on schedule, then is gone",
       [](TickTimerTest& f) {
         Table t(true);
         // The callback receives the count left after the firing, hence 2, 1, 0. Running out does
         // not call the cancel callback, so no "cancel" line is expected.
         int id = t.AddTimer(1000, f.Record("tick"), f.Record("cancel"), 3);
         for (int i = 0; i < 5; ++i) {
           // Each due time is approached in two steps, 999 ms and then 1 ms, so firing a
           // millisecond early would show in the log. The last two of the five rounds show that
           // nothing follows the third firing.
           f.Advance(999);
           f.Step(t);
           f.Advance(1);
           f.Step(t);
         }
         EXPECT_FALSE(t.Contains(id));
         EXPECT_FALSE(t.RemoveTimer(id));  // finished: nothing is called
       },
       {"tick 2 @1000", "tick 1 @2000", "tick 0 @3000"}},
      {"counts of -1 and 0 never run out and pass the count they were made with",
       [](TickTimerTest& f) {
         Table t(true);
         t.AddTimer(500, f.Record("minus"), {}, -1);
         t.AddTimer(500, f.Record("zero"), {}, 0);
         for (int i = 0; i < 2; ++i) {
           f.Advance(500);
           f.Step(t);
         }
         EXPECT_EQ(t.Count(), 2u);
       },
       {"minus -1 @500", "zero 0 @500", "minus -1 @1000", "zero 0 @1000"}},
      {"after a 10-minute stall an unlimited timer fires once per poll until it has caught up",
       [](TickTimerTest& f) {
         Table t(true);
         t.AddTimer(1000, f.Record("tick"), {}, 0);
         f.Advance(600000);
         size_t polls = 0, fired = 0;
         // The loop ends at the first poll that fires nothing. A stall of 600000 ms at an interval
         // of 1000 ms gives 600 firings, one per poll.
         while (size_t n = f.Step(t)) {
           EXPECT_EQ(n, 1u);
           fired += n;
           ++polls;
         }
         EXPECT_EQ(fired, 600u);
         EXPECT_EQ(polls, 600u);
         // The 600 catch-up lines are dropped. The one line left to expect, at 601000, shows that
         // the timer kept to its original schedule.
         f.log.clear();
         f.Advance(1000);
         f.Step(t);
       },
       {"tick 0 @601000"}},
      {"after a stall and a resync it fires one interval after the resync",
       [](TickTimerTest& f) {
         Table t(true);
         t.AddTimer(1000, f.Record("tick"), {}, 0);
         f.Advance(600000);
         t.ResyncTimers(true);  // paused: nothing changes yet
         // Ending the pause moves the due time to now plus one interval, 600000 + 1000 = 601000.
         // Without it the Step below would already fire.
         t.ResyncTimers(false);
         f.Step(t);
         f.Advance(999);
         f.Step(t);
         f.Advance(1);
         f.Step(t);
       },
       {"tick 0 @601000"}},
      {"a timer removed in its own deferred callback has its cancel run in the same drain",
       [](TickTimerTest& f) {
         Table t(true);
         // Declared before the timer and captured by reference, because the callback needs an id
         // that AddTimer returns only after the callback has been made.
         int id = 0;
         auto tick = f.Record("tick");
         id = t.AddTimer(100,
                         TimerBase::Callback([&](int32_t v) {
                           tick(v);
                           EXPECT_TRUE(t.RemoveTimer(id));
                         }),
                         f.Record("cancel"), 5);
         f.Advance(100);
         f.Step(t);
         // The cancel call was queued while the drain was running; an empty queue shows that the
         // same drain ran it too. It gets the count left, 5 - 1 = 4, just as the tick did.
         EXPECT_EQ(t.PendingCount(), 0u);
         f.Advance(100);
         f.Step(t);
       },
       {"tick 4 @100", "cancel 4 @100"}},
      {"without deferral callbacks get the timer id; one removed earlier in the same poll does not fire",
       [](TickTimerTest& f) {
         Table t(false);
         int second = 0;
         auto tick = f.Record("first");
         int first = t.AddTimer(100, TimerBase::Callback([&](int32_t id) {
                                  tick(id);
                                  t.RemoveTimer(second);
                                }),
                                {}, 0);
         // Due in the same poll as the first timer but added after it, so the first callback gets
         // to remove it in time. Its cancel runs at once and is passed the id 2.
         second = t.AddTimer(100, f.Record("second"), f.Record("cancel"), 0);
         EXPECT_EQ(first, 1);
         EXPECT_EQ(second, 2);
         f.Advance(100);
         f.Step(t);
       },
       {"first 1 @100", "cancel 2 @100"}},
      {"a timer removed by an earlier callback of the same drain does not fire; its cancel still runs",
       [](TickTimerTest& f) {
         // Both timers are due in one poll and neither callback runs before the drain, so the
         // removal has to be noticed during the drain.
         Table t(true);
         int second = 0;
         auto tick = f.Record("first");
         t.AddTimer(100, TimerBase::Callback([&](int32_t v) {
                      tick(v);
                      EXPECT_TRUE(t.RemoveTimer(second));
                    }),
                    {}, 0);
         second = t.AddTimer(100, f.Record("second"), f.Record("cancel"), 0);
         f.Advance(100);
         f.Step(t);
       },
       {"first 0 @100", "cancel 0 @100"}},
      {"a last firing still runs in the drain although its timer has already left the table",
       [](TickTimerTest& f) {
         Table t(true);
         auto tick = f.Record("first");
         int second = 0;
         t.AddTimer(100, TimerBase::Callback([&](int32_t v) {
                      tick(v);
                      // With a count of 1 the poll has already taken the second timer out of the
                      // table, so there is nothing to remove and its firing stays queued.
                      EXPECT_FALSE(t.RemoveTimer(second));
                    }),
                    {}, 1);
         second = t.AddTimer(100, f.Record("second"), f.Record("cancel"), 1);
         f.Advance(100);
         f.Step(t);
       },
       {"first 0 @100", "second 0 @100"}},
      {"clearing the table keeps calls already queued",
       [](TickTimerTest& f) {
         Table t(true);
         t.AddTimer(10, f.Record("tick"), f.Record("cancel"), 0);
         f.Advance(10);
         t.Poll();
         // Clearing falls between the poll and the drain: the queued tick still runs, the cancel
         // callback is not called and nothing fires 10 ms later.
         t.Clear();
         EXPECT_EQ(t.Count(), 0u);
         t.DrainCallbacks();
         f.Advance(10);
         f.Step(t);
       },
       {"tick 0 @10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock runs on from case to case, so start is moved up along with the emptied log, and
    // each case counts its times from 0.
    log.clear();
    start = clock.UtcMilliseconds();
    c.run(*this);
    EXPECT_EQ(log, c.want);
  }
}

// The game connection tears itself down (and its table with it) from its own timers.
TEST_F(TickTimerTest, ACallbackMayDestroyItsTable) {
  for (bool defer : {true, false}) {
    SCOPED_TRACE(defer ? "deferred" : "immediate");
    log.clear();
    start = clock.UtcMilliseconds();
    auto table = std::make_unique<TickTimer>(defer);
    auto tick = Record("teardown");
    table->AddTimer(100, TimerBase::Callback([&](int32_t v) {
                      tick(v);
                      table.reset();
                    }),
                    {}, 0);
    table->AddTimer(100, Record("after"), {}, 0);
    table->AddTimer(100, Record("last"), {}, 1);
    Advance(100);
    // The callback empties the unique_ptr in the middle of a call, so the calls go through a plain
    // pointer taken beforehand.
    TickTimer* raw = table.get();
    raw->Poll();
    // Without deferral the teardown has already happened inside Poll, and raw then points to a
    // destroyed table. With deferral it happens inside this drain.
    if (table) raw->DrainCallbacks();
    EXPECT_EQ(table, nullptr);
    // Nothing queued behind the teardown runs: the table and its queue are gone.
    EXPECT_EQ(log, std::vector<std::string>{"teardown " + std::string(defer ? "0" : "1") + " @100"});
  }
}

TEST_F(TickTimerTest, TheMainTableMayBeReplacedFromItsOwnCallback) {
  auto& main = Trelm::Timer::TimerManager::Instance();
  main.Init(false);
  TimerManager::DelayCall(0.1f, TimerBase::Callback([&](int32_t) {
                            log.push_back("replace");
                            main.Init(false);
                          }));
  // Due at the same moment as the replacement but held by the old table, so it must never be
  // logged.
  TimerManager::DelayCall(0.1f, Record("old table"));
  Advance(100);
  main.Tick();
  // Goes into the new table at 100 ms and so fires at 200 ms.
  TimerManager::DelayCall(0.1f, Record("new table"));
  Advance(100);
  main.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"replace", "new table 0 @200"}));
}

TEST_F(TickTimerTest, IdsWrapAroundAndSkipIdsInUse) {
  Table t(true);
  EXPECT_EQ(t.AddTimer(1000, {}, {}, 0), 1);
  t.SetLastId(2147483645);
  EXPECT_EQ(t.AddTimer(1000, {}, {}, 0), 2147483646);
  // 2147483647 is not issued: the ids go from 2147483646 straight to 0.
  EXPECT_EQ(t.AddTimer(1000, {}, {}, 0), 0);
  EXPECT_EQ(t.AddTimer(1000, {}, {}, 0), 2);  // 1 is taken
  EXPECT_FALSE(t.RemoveTimer(2147483647));
  EXPECT_EQ(t.Count(), 4u);
}

TEST_F(TickTimerTest, TimersAddedFromEightThreadsWhileTheMainThreadPolls) {
  TickTimer t(true);
  constexpr int kThreads = 8, kPerThread = 500;
  // Only this thread polls and drains, so with deferral each callback has to run here, whichever
  // thread added the timer.
  const auto mainThread = std::this_thread::get_id();
  std::mutex mu;
  std::vector<int32_t> ids;
  std::multiset<int> fired;  // tags of the timers whose callback ran
  std::atomic<int> offThread{0};
  std::atomic<int> done{0};

  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      for (int k = 0; k < kPerThread; ++k) {
        // Unique over all threads: thread 2 with k = 7 gives 2 * 500 + 7 = 1007.
        const int tag = i * kPerThread + k;
        int32_t id = t.AddTimer(5, TimerBase::Callback([&, tag](int32_t) {
                                  if (std::this_thread::get_id() != mainThread) offThread.fetch_add(1);
                                  std::lock_guard lock(mu);
                                  fired.insert(tag);
                                }),
                                {}, 1);
        // Locked only after AddTimer has returned, so these threads never hold mu while calling
        // into the table.
        std::lock_guard lock(mu);
        ids.push_back(id);
      }
      done.fetch_add(1);
    });
  }
  // Polling while the threads are still adding is the point of the test; the clock moves 1 ms per
  // round, so 5 ms timers come due in the meantime.
  while (done.load() < kThreads) {
    clock.Advance(0.001);
    t.Poll();
    t.DrainCallbacks();
  }
  for (auto& th : threads) th.join();
  // One second is far beyond the 5 ms interval, so a single poll finds all timers that are left.
  clock.Advance(1.0);
  t.Poll();
  t.DrainCallbacks();

  EXPECT_EQ(offThread.load(), 0);
  ASSERT_EQ(ids.size(), static_cast<size_t>(kThreads * kPerThread));
  EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());  // unique, none refused
  EXPECT_EQ(std::count(ids.begin(), ids.end(), -1), 0);
  std::multiset<int> all;
  for (int tag = 0; tag < kThreads * kPerThread; ++tag) all.insert(tag);
  // A multiset keeps duplicates, so a timer that fired twice would show up as well as one that
  // never fired.
  EXPECT_EQ(fired, all);  // each fired exactly once
  EXPECT_EQ(t.Count(), 0u);
}

TEST_F(TickTimerTest, SecondsBecomeMillisecondsWithinRange) {
  // Negative values and NaN become 0. Values too large for 32 bits stop at the maximum: 1e10 s
  // would be 1e13 ms.
  const std::pair<double, uint32_t> cases[] = {
      {0.5, 500},
      {0.0015, 2},
      {0.0025, 2},  // halves to even
      {0.0004, 0},
      {-3.0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {1e10, std::numeric_limits<uint32_t>::max()},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<uint32_t>::max()},
  };
  for (const auto& [seconds, ms] : cases) EXPECT_EQ(SecondsToTimerMs(seconds), ms) << seconds;
}

TEST_F(TickTimerTest, MainTableThroughTheFacades) {
  auto& main = Trelm::Timer::TimerManager::Instance();
  main.Init(false);
  ASSERT_TRUE(main.timer()->deferCallbacks());

  int id = TimerManager::DelayCall(1.5f, Record("delay"));
  int repeat = TimerManager::AddRepeatTimer(1, 2, Record("repeat"), Record("cancel"));
  // The largest interval the parameter can hold; it must neither fire during the test nor be
  // refused.
  int huge = TimerManager::AddRepeatTimer(std::numeric_limits<uint32_t>::max(), 0, Record("never"));
  EXPECT_GT(id, 0);
  // Four steps of 500 ms reach 2000 ms, where the second and last repeat fires.
  for (int i = 0; i < 4; ++i) {
    Advance(500);
    main.Tick();
  }
  EXPECT_FALSE(TimerManager::RemoveTimer(repeat));  // ran out
  EXPECT_TRUE(TimerManager::RemoveTimer(huge));
  main.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"repeat 1 @1000", "delay 0 @1500", "repeat 0 @2000"}));
}

}  // namespace
