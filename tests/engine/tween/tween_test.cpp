/*
 * Checks single tweens and delayed calls on a private manager stepped by a fake clock. Most tests
 * animate a local variable through a getter and setter pair, run some seconds, then compare the
 * value and the logged callbacks with hand-computed results. They cover easing, delays, loops,
 * time scales, playback control, and lookup by target or id. The later ones deal with lifetime and
 * re-entrancy: callbacks that kill, restart or throw, targets that die, and handles that outlive
 * their tween. The 1/64 s default frame is exact in binary, which allows exact comparison of event
 * times.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <stdexcept>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/tween/tween_test_util.h"

namespace engine {
namespace {

using testing::TweenTest;

TEST_F(TweenTest, ValueFollowsItsEaseAndCompletesOnceThenIsKilled) {
  float v = 0;
  Tween t = FloatTo(v, 8, 1.0f).SetEase(Ease::InQuad).OnComplete(log.Mark("complete")).OnKill(log.Mark("kill"));
  clock.Run(0.5);
  // In-quad squares the progress: 0.5 * 0.5 = 0.25 of the way to 8.
  EXPECT_FLOAT_EQ(v, 8 * 0.25f);
  EXPECT_TRUE(t.IsPlaying());
  clock.Run(0.5);
  EXPECT_FLOAT_EQ(v, 8);
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"complete", "kill"}));
  EXPECT_DOUBLE_EQ(log.TimeOf("complete"), 1.0);
  EXPECT_FALSE(t.IsActive());
  // The extra second would expose a second completion or a tween still held by the manager.
  clock.Run(1);
  EXPECT_EQ(log.Count("complete"), 1);
  EXPECT_EQ(m.TotalActive(), 0);
}

TEST_F(TweenTest, DefaultEaseIsTheManagersAndTypedValuesInterpolate) {
  float f = 0;
  int i = 0;
  Vector3 v3;
  Color c = Color::clear();
  FloatTo(f, 1, 1.0f);  // default ease: out-quad
  m.To([&] { return i; }, [&](int x) { i = x; }, 10, 1.0f).SetEase(Ease::Linear);
  m.To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3(2, 4, 6), 1.0f).SetEase(Ease::Linear);
  m.To([&] { return c; }, [&](Color x) { c = x; }, Color::white(), 1.0f).SetEase(Ease::Linear);
  clock.Run(0.25);
  // Out-quad at a quarter of the time: 1 - 0.75 * 0.75 = 0.4375. A linear default would give 0.25.
  EXPECT_FLOAT_EQ(f, 1 - 0.75f * 0.75f);
  EXPECT_EQ(i, 2);  // 2.5 rounds half to even
  EXPECT_EQ(v3, Vector3(0.5f, 1, 1.5f));
  EXPECT_EQ(c, Color(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheDelayEnds) {
  float v = 0;
  FloatTo(v, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(log.Mark("start"));
  clock.Run(0.25);
  v = 6;  // changed while the tween waits: it starts from here
  clock.Run(0.25);
  EXPECT_DOUBLE_EQ(log.TimeOf("start"), 0.5);
  clock.Run(0.5);
  // Half way from 6 to 10. A start value read at creation would have been 0 and given 5.
  EXPECT_FLOAT_EQ(v, 8);
}

TEST_F(TweenTest, RelativeAndFrom) {
  float a = 3, b = 5, c = 5;
  // The relative tween goes from 3 to 3 + 2 = 5, so it passes 4 at half time.
  FloatTo(a, 2, 1.0f).SetEase(Ease::Linear).SetRelative();
  // From() swaps the ends: b runs from -30 back to the 5 it held, with -12.5 in the middle.
  FloatTo(b, -30, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(b, -30) << "a from-tween puts its start value at once";
  // From(true) takes 10 as an offset from the current value, so c starts at 5 + 10 = 15 and
  // returns to 5.
  FloatTo(c, 10, 1.0f).SetEase(Ease::Linear).From(true);
  EXPECT_FLOAT_EQ(c, 15);
  clock.Run(0.5);
  EXPECT_FLOAT_EQ(a, 4);
  EXPECT_FLOAT_EQ(b, -12.5f);
  EXPECT_FLOAT_EQ(c, 10);
  clock.Run(0.5);
  EXPECT_FLOAT_EQ(a, 5);
  EXPECT_FLOAT_EQ(b, 5);
  EXPECT_FLOAT_EQ(c, 5);
}

struct LoopCase {
  LoopType type;
  float at;        // seconds into a 3-loop run of a 1 s, 0 -> 10 linear tween
  float expected;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementalAsATable) {
  // At 1.25 s a yoyo is a quarter into its way back, 10 - 2.5 = 7.5, and at 1.5 s an incremental
  // loop has 10 + 5. At 3.0 s a restart loop stays at 10 and does not wrap to 0, since no further
  // loop begins.
  const LoopCase cases[] = {
      {LoopType::Restart, 0.25f, 2.5f},     {LoopType::Restart, 1.25f, 2.5f},  {LoopType::Restart, 3.0f, 10},
      {LoopType::Yoyo, 0.25f, 2.5f},        {LoopType::Yoyo, 1.25f, 7.5f},     {LoopType::Yoyo, 2.5f, 5},
      {LoopType::Yoyo, 3.0f, 10},           {LoopType::Incremental, 1.5f, 15}, {LoopType::Incremental, 3.0f, 30},
  };
  for (const LoopCase& lc : cases) {
    // A fresh manager and clock for each case, so that every run starts at time 0 with no tween
    // left over from the previous row.
    TweenManager own;
    testing::TweenClock c(own);
    float v = 0;
    int steps = 0, completes = 0;
    own.To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, lc.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    c.Run(lc.at);
    EXPECT_NEAR(v, lc.expected, 1e-4f) << static_cast<int>(lc.type) << " at " << lc.at;
    // The cast drops the fraction: 2.5 s gives 2 finished loops. At 3.0 s the last loop counts as
    // a step and also fires the completion.
    EXPECT_EQ(steps, static_cast<int>(lc.at)) << "one step-complete per finished loop";
    EXPECT_EQ(completes, lc.at >= 3.0f ? 1 : 0);
  }
}

TEST_F(TweenTest, YoyoEndsAtTheStartAfterAnEvenNumberOfLoops) {
  float v = 0;
  // Out-back overshoots its end, yet two loops of 0.5 s must bring the value back to 0.
  FloatTo(v, 10, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
  clock.Run(1.0);
  EXPECT_FLOAT_EQ(v, 0);
}

// Start and end far apart in magnitude: start + (end - start) * 1 is not end in floats, so a
// tween that computes its last value instead of setting it ends beside its target.
struct ExactEndCase {
  const char* what;
  float start;
  // The value passed to To. It is the end for a plain tween, an offset with SetRelative, and the
  // start, absolute or relative, when from is set.
  float given;
  float expected;
  Ease ease = Ease::Linear;
  bool relative = false;
  int from = 0;  // 1: From(), 2: From(true)
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool completeHalfway = false;
};

TEST_F(TweenTest, EveryFinishedTweenLeavesItsValueExactlyOnItsEnd) {
  // Floats near 1000 are 2^-14 apart, about 0.00006, while those near 0.3 are far finer. Computing
  // far + (near - far) therefore gives a multiple of 2^-14, which 0.3f is not, so the error is
  // visible to an exact comparison.
  const float far = 1000.1f, near = 0.3f;
  const ExactEndCase cases[] = {
      {"linear", far, near, near},
      {"out-quad", far, near, near, Ease::OutQuad},
      {"in-out-sine", far, near, near, Ease::InOutSine},
      {"out-elastic", far, near, near, Ease::OutElastic},
      {"out-bounce", far, near, near, Ease::OutBounce},
      {"in-back", far, near, near, Ease::InBack},
      {"relative", far, -999.8f, far + -999.8f, Ease::OutSine, true},
      {"from", near, far, near, Ease::OutSine, false, 1},
      {"relative from", near, far, near, Ease::Linear, false, 2},
      {"three restart loops", far, near, near, Ease::OutQuad, false, 0, 3, LoopType::Restart},
      {"three yoyo loops", far, near, near, Ease::OutQuad, false, 0, 3, LoopType::Yoyo},
      {"two yoyo loops end at the start", far, near, far, Ease::OutQuad, false, 0, 2, LoopType::Yoyo},
      {"completed halfway", far, near, near, Ease::OutSine, false, 0, 1, LoopType::Restart, true},
  };
  for (const ExactEndCase& c : cases) {
    SCOPED_TRACE(c.what);
    TweenManager own;
    testing::TweenClock tc(own);
    float v = c.start;
    // The same case also runs on a vector with components scaled by 1, -1 and 0.5, so both value
    // types are held to the same rule.
    Vector3 p(c.start, -c.start, c.start * 0.5f);
    const Vector3 target(c.given, -c.given, c.given * 0.5f);
    Tween tweens[] = {own.To([&] { return v; }, [&](float x) { v = x; }, c.given, 0.7f),
                      own.To([&] { return p; }, [&](Vector3 x) { p = x; }, target, 0.7f)};
    for (Tween& t : tweens) {
      t.SetEase(c.ease).SetLoops(c.loops, c.loopType);
      if (c.relative) t.SetRelative();
      if (c.from) t.From(c.from == 2);
    }
    if (c.completeHalfway) {
      // Half of the 0.7 s duration. Complete() then has to set the end value itself, without a
      // frame that reaches it.
      tc.Run(0.35);
      for (Tween& t : tweens) t.Complete();
    } else {
      // Runs a little past the end. 0.7 s is not a whole number of 1/64 s frames, so the finishing
      // step overshoots and the surplus must not reach the value.
      tc.Run(0.7 * c.loops + 0.1);
    }
    // Deliberately EXPECT_EQ and not EXPECT_FLOAT_EQ, which would accept neighbouring floats. Nine
    // digits are enough to tell any two floats apart in the message.
    EXPECT_EQ(v, c.expected) << std::setprecision(9) << v;
    // For a relative case, z is built from the halved start and halved offset, just as the
    // vector's own components are added.
    const Vector3 expected(c.expected, -c.expected, c.relative ? c.start * 0.5f + c.given * 0.5f
                                                               : c.expected * 0.5f);
    // Compared component by component: Vector3's == forgives 1e-5, a tile's drift is larger.
    EXPECT_EQ(p.x, expected.x);
    EXPECT_EQ(p.y, expected.y);
    EXPECT_EQ(p.z, expected.z);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCannotBeCompleted) {
  float angle = 0;
  int laps = 0;
  Tween spin = FloatTo(angle, 360, 1.0f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Incremental)
                   .OnStepComplete([&] { ++laps; })
                   .OnComplete(log.Mark("complete"));
  clock.Run(10.5);
  EXPECT_EQ(laps, 10);
  // Ten full laps plus half of the eleventh: 360 * 10.5 = 3780.
  EXPECT_NEAR(angle, 3780, 1e-2f);
  // With endless loops there is no end to jump to, so Complete() leaves the tween playing, and
  // Kill(true) removes it without reporting a completion.
  spin.Complete();
  EXPECT_TRUE(spin.IsPlaying());
  spin.Kill(true);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(log.Count("complete"), 0);
}

TEST_F(TweenTest, KillWithCompletionRunsCompletionAndKillWithoutDoesNot) {
  float a = 0, b = 0;
  Tween ta = FloatTo(a, 1, 1.0f).SetDelay(2).OnStart(log.Mark("a start")).OnComplete(log.Mark("a complete"));
  Tween tb = FloatTo(b, 1, 1.0f).OnComplete(log.Mark("b complete")).OnKill(log.Mark("b kill"));
  clock.Run(0.25);
  ta.Kill(true);  // still in its delay: it starts, jumps to the end, completes
  tb.Kill(false);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_LT(b, 1);
  // Only tb has a kill callback, so the log says nothing about whether ta would report its kill.
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"a start", "a complete", "b kill"}));
  clock.Run(1);
  EXPECT_EQ(log.Count("b complete"), 0);
}

TEST_F(TweenTest, TimeScalesPerTweenGlobalAndUnscaledTime) {
  float perTween = 0, global = 0, unscaled = 0;
  FloatTo(perTween, 1, 1.0f).SetEase(Ease::Linear).SetTimeScale(2);
  FloatTo(global, 1, 1.0f).SetEase(Ease::Linear);
  FloatTo(unscaled, 1, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  m.timeScale = 0.5f;
  // The engine is paused (scaled time stands still) while real time runs.
  for (int i = 0; i < 16; ++i) clock.Frame(0, 1.0f / 32);
  EXPECT_FLOAT_EQ(perTween, 0);
  EXPECT_FLOAT_EQ(global, 0);
  // Sixteen frames of 1/32 s make 0.5 s of real time, halved by the manager's scale to 0.25.
  EXPECT_FLOAT_EQ(unscaled, 0.25f) << "unscaled time still obeys the manager's own scale";
  clock.Run(0.5);
  // The scales multiply: 0.5 s * 0.5 * 2 gives 0.5 for the tween with its own scale, and 0.25 for
  // the plain one.
  EXPECT_FLOAT_EQ(perTween, 0.5f);
  EXPECT_FLOAT_EQ(global, 0.25f);
}

TEST_F(TweenTest, PausePlayRestartAndRewind) {
  float v = 0;
  // Without SetAutoKill(false) the tween would be dropped on completion, and the later Restart and
  // Rewind would have nothing to act on.
  Tween t = FloatTo(v, 1, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnPause(log.Mark("pause")).OnPlay(
      log.Mark("play"));
  clock.Run(0.25);
  t.Pause();
  clock.Run(1);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  clock.Run(1);
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive()) << "not auto-killed";
  t.Restart();
  EXPECT_FLOAT_EQ(v, 0) << "restart puts the start value back at once";
  clock.Run(0.5);
  EXPECT_FLOAT_EQ(v, 0.5f);
  t.Rewind();
  EXPECT_FLOAT_EQ(v, 0);
  // Rewind also stops the tween: another half second leaves the value at the start, unlike
  // Restart, which plays on.
  clock.Run(0.5);
  EXPECT_FLOAT_EQ(v, 0);
  // The first "play" comes from the tween starting by itself. Restarting a finished tween and
  // rewinding a running one add no entries.
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"play", "pause", "play"}));
}

TEST_F(TweenTest, ByTargetAndByIdOperationsReachOnlyTheirTweens) {
  // Only the addresses of these two matter, as keys for grouping tweens.
  int first = 0, second = 0;
  float a = 0, b = 0, c = 0;
  FloatTo(a, 1, 1.0f).SetTarget(&first).OnComplete(log.Mark("a"));
  FloatTo(b, 1, 1.0f).SetTarget(&first).OnComplete(log.Mark("b"));
  FloatTo(c, 1, 1.0f).SetTarget(&second).SetId("roll").OnComplete(log.Mark("c"));
  EXPECT_TRUE(m.IsTweening(&first));
  EXPECT_TRUE(m.IsTweening(&second));
  EXPECT_EQ(m.Pause(&second), 1);
  // A paused tween still counts as tweening. Passing true as the second argument asks for tweens
  // that are actually playing.
  EXPECT_TRUE(m.IsTweening(&second));
  EXPECT_FALSE(m.IsTweening(&second, true));
  EXPECT_EQ(m.Complete(&first), 2);
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"a", "b"}));
  // Completing also auto-kills, so nothing is left under this target and the later Kill(&first)
  // returns 0.
  EXPECT_FALSE(m.IsTweening(&first));
  EXPECT_EQ(m.KillById("roll"), 1);
  EXPECT_FALSE(m.IsTweening(&second));
  EXPECT_EQ(m.Kill(&first), 0);
  EXPECT_EQ(m.Kill(nullptr), 0);
}

TEST_F(TweenTest, DelayedCallsRunOnceOrOncePerLoop) {
  m.DelayedCall(0.5f, log.Mark("once"));
  int counter = 3;
  // The counter is read when the call fires, not when it is made, so the three loops log 3, 2 and
  // 1.
  m.DelayedCall(0.25f, [&] { log.Add("tick " + std::to_string(counter--)); }).SetLoops(3);
  clock.Run(1);
  // Calls due in the same frame run in the order they were made.
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"tick 3", "once", "tick 2", "tick 1"}));
  EXPECT_DOUBLE_EQ(log.TimeOf("tick 3"), 0.25);
  EXPECT_DOUBLE_EQ(log.TimeOf("once"), 0.5);
  EXPECT_DOUBLE_EQ(log.TimeOf("tick 1"), 0.75);
  EXPECT_EQ(m.TotalActive(), 0);
}

TEST_F(TweenTest, DelayedCallsRunOnRealTimeUnlessAskedOtherwise) {
  m.DelayedCall(0.25f, log.Mark("real"));
  m.DelayedCall(0.25f, log.Mark("game"), false);
  // Half a second of real time with scaled time at a standstill: the default call fires, while the
  // one passed false never gets any time to count.
  for (int i = 0; i < 32; ++i) clock.Frame(0, 1.0f / 64);
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"real"}));
}

TEST_F(TweenTest, ZeroDurationTweenCompletesOnItsFirstFrame) {
  float v = 0;
  // With no length there is no fraction to interpolate by, so the first step has to land on the
  // end value and complete exactly once.
  FloatTo(v, 4, 0).OnComplete(log.Mark("complete"));
  clock.Frame(1.0f / 64);
  EXPECT_FLOAT_EQ(v, 4);
  EXPECT_EQ(log.Count("complete"), 1);
}

TEST_F(TweenTest, CallbacksMayKillCreateAndCompleteTweensSafely) {
  float a = 0, b = 0, c = 0;
  // Declared empty first so the callback can capture the variable by reference. By the time it
  // runs, the handle has been assigned.
  Tween ta;
  ta = FloatTo(a, 1, 1.0f).OnUpdate([&] {
    // Under the default out-quad ease, 0.3 is crossed after about 0.17 s, so a tween that stops
    // here stays well below 0.5.
    if (a > 0.3f) ta.Kill();  // kills itself from inside its own callback
  });
  FloatTo(b, 1, 0.25f).OnComplete([&] {
    log.Add("b done");
    // A tween made inside a callback runs from the next frame on.
    FloatTo(c, 1, 0.25f).SetEase(Ease::Linear).OnComplete(log.Mark("c done"));
  });
  clock.Run(1);
  EXPECT_LT(a, 0.5f);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_DOUBLE_EQ(log.TimeOf("b done"), 0.25);
  // Made at 0.25 during the frame's walk, it first moves in the next frame and so
  // ends a full 0.25 s after it was made.
  EXPECT_DOUBLE_EQ(log.TimeOf("c done"), 0.5);
  EXPECT_FLOAT_EQ(c, 1);
}

TEST_F(TweenTest, ARestartOrCompleteFromInsideACallbackHasTheLastWord) {
  float a = 0, b = 0;
  int runs = 0, completes = 0;
  Tween ta;
  ta = FloatTo(a, 1, 0.25f).OnComplete([&] {
    // Two restarts make three runs of 0.25 s. Auto-kill must see that the callback has started the
    // tween again, and takes effect only after the third run.
    if (++runs < 3) ta.Restart();  // runs again although auto-killed
  });
  Tween tb;
  tb = FloatTo(b, 1, 0.25f)
           .SetLoops(4)
           .SetAutoKill(false)
           .OnStepComplete([&] { tb.Complete(); })
           .OnComplete([&] { ++completes; });
  clock.Run(2);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_EQ(completes, 1) << "completed once, from the first loop's end";
  EXPECT_TRUE(tb.IsComplete());
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
  std::vector<std::string> errors;
  // The sink refers to the local error list, so the old one is restored before the test ends and
  // the list goes away.
  auto old = Debug::SetSink([&](LogType type, std::string_view msg) {
    if (type == LogType::Exception || type == LogType::Error) errors.emplace_back(msg);
  });
  float v = 0;
  FloatTo(v, 1, 0.5f).OnStart([] { throw std::runtime_error("boom"); }).OnComplete(log.Mark("complete"));
  clock.Run(1);
  Debug::SetSink(old);
  EXPECT_EQ(log.Count("complete"), 1);
  // ASSERT rather than EXPECT, as the next line indexes the first element and needs it to exist.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

// An object of the engine: anything that hands out a liveness token.
struct Lively {
  // Sole owner of the token: resetting it expires every weak pointer handed out, which stands for
  // destruction while the object's memory remains usable.
  std::shared_ptr<int> life = std::make_shared<int>(0);
  std::weak_ptr<const void> LifeToken() const { return life; }
  float value = 0;
  int writes = 0;
};

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesAndTouchesNothing) {
  auto obj = std::make_unique<Lively>();
  Lively* raw = obj.get();
  int writesAfterDeath = 0;
  bool dead = false;
  // There is no SetLink here. Passing the object to SetTarget is what ties the tween to its life
  // token.
  Tween t = m.To([raw] { return raw->value; },
                 [raw, &dead, &writesAfterDeath](float x) {
                   if (dead) ++writesAfterDeath;
                   raw->value = x;
                   ++raw->writes;
                 },
                 1.0f, 1.0f)
                .SetTarget(raw)
                .OnUpdate([&] {
                  if (dead) log.Add("update after death");
                })
                .OnComplete(log.Mark("complete"))
                .OnKill(log.Mark("kill"));
  clock.Run(0.25);
  EXPECT_GT(raw->writes, 0);
  EXPECT_TRUE(m.IsTweening(raw));
  // Destroyed: its token expires (the memory itself stays valid here, so a stray write
  // would be seen rather than crash).
  raw->life.reset();
  dead = true;
  // Checked before any further step: the query itself must notice the expired token.
  EXPECT_FALSE(m.IsTweening(raw));
  clock.Run(1);
  EXPECT_EQ(writesAfterDeath, 0);
  EXPECT_FALSE(t.IsActive());
  // Death of the target is silent, so neither the completion nor the kill callback is logged.
  EXPECT_TRUE(log.Names().empty());
  // The handle still exists, but neither call may revive the tween or reach its setter.
  t.Complete();
  t.Restart();
  EXPECT_EQ(writesAfterDeath, 0);
  EXPECT_EQ(m.TotalActive(), 0);
}

TEST_F(TweenTest, AHandleThatOutlivesItsTweenIsHarmless) {
  // A default-made handle refers to no tween. Calls on it do nothing and its duration reads 0.
  Tween empty;
  empty.Kill();
  empty.Play();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Duration(), 0);
  float v = 0;
  Tween t = FloatTo(v, 1, 0.25f);
  // A callback holding the tween's own handle is released once the tween is dropped.
  t.OnComplete([t] { (void)t; });
  std::weak_ptr<detail::TweenCore> watch = t.shared();
  clock.Run(0.5);
  // The test's own handle has to go first, otherwise it alone would keep the weak pointer from
  // expiring.
  t = Tween();
  EXPECT_TRUE(watch.expired()) << "the self-capture did not keep the tween alive";
}

}  // namespace
}  // namespace engine
