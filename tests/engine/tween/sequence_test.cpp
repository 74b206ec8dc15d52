/*
 * Plays timelines of child tweens, intervals and callbacks as single sequences and checks when
 * each part runs. A test builds a timeline, steps the fixture's fake clock, then compares the
 * animated floats and the event log with times worked out by hand. Unless a test steps by hand,
 * frames last 1/64 s and the durations are multiples of that, so events land exactly on frame
 * ends. The clock advances before the manager steps, so an event is logged with the time at the
 * end of its frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/tween_test_util.h"

namespace engine {
namespace {

class SequenceTest : public testing::TweenTest {
 protected:
  // FloatTo captures these by reference, so a running child writes straight into the fixture.
  float a = 0, b = 0, c = 0, d = 0;

  // 0      0.125  0.25   0.375  0.5    0.75   1.0
  // a [==========================]
  // b [===========]
  // d        [====]
  //                      cb2    cb1
  //                                    c [======]
  Sequence Build() {
    Sequence s = m.CreateSequence();
    // Append extends the timeline, Join shares the start of the last appended tween, Insert takes
    // an absolute time. The interval pushes c to 0.75, and the total is 0.5 + 0.25 + 0.25 = 1.0
    // because d and cb2 fall inside it.
    s.Append(FloatTo(a, 1, 0.5f).SetEase(Ease::Linear).OnStart(log.Mark("a start")).OnComplete(log.Mark("a end")))
        .Join(FloatTo(b, 1, 0.25f).OnComplete(log.Mark("b end")))
        .AppendCallback(log.Mark("cb1"))
        .AppendInterval(0.25f)
        .Append(FloatTo(c, 1, 0.25f).OnStart(log.Mark("c start")).OnComplete(log.Mark("c end")))
        .Insert(0.125f, FloatTo(d, 1, 0.125f).OnStart(log.Mark("d start")).OnComplete(log.Mark("d end")))
        .InsertCallback(0.375f, log.Mark("cb2"));
    s.OnComplete(log.Mark("sequence end"));
    return s;
  }

  // Ties have a fixed order: b and d both end at 0.25 and log in the order they were added, and at
  // 0.5 a's end precedes cb1.
  const std::vector<std::string> kTimeline = {"a start", "d start", "b end", "d end", "cb2", "a end",
                                              "cb1",     "c start", "c end", "sequence end"};
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksFireInOrderAtTheirTimes) {
  Sequence s = Build();
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  clock.Run(0.25);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_FLOAT_EQ(c, 0) << "not reached yet";
  clock.Run(1);
  EXPECT_EQ(log.Names(), kTimeline);
  // "a start" carries 1/64 rather than 0 because a child starts during the first step, not when
  // the sequence is built.
  const std::pair<const char*, double> times[] = {{"a start", 1.0 / 64}, {"d start", 0.125}, {"b end", 0.25},
                                                  {"d end", 0.25},       {"cb2", 0.375},     {"a end", 0.5},
                                                  {"cb1", 0.5},          {"c start", 0.75},  {"c end", 1.0},
                                                  {"sequence end", 1.0}};
  for (auto [what, at] : times) EXPECT_DOUBLE_EQ(log.TimeOf(what), at) << what;
  EXPECT_FALSE(s.IsActive());
}

// A single 3 s step jumps over the whole 1 s timeline, so the order can't come from frame times.
// Only names are compared, since every event would carry time 3.
TEST_F(SequenceTest, OneLongFrameStillFiresEverythingInTimelineOrder) {
  Build();
  clock.Frame(3);
  EXPECT_EQ(log.Names(), kTimeline);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(c, 1);
  EXPECT_FLOAT_EQ(d, 1);
}

TEST_F(SequenceTest, TweensInASequenceStartFromWhereThePreviousOnesLeftTheValue) {
  Sequence s = m.CreateSequence();
  s.Append(FloatTo(a, 10, 0.5f).SetEase(Ease::Linear)).Append(FloatTo(a, 20, 0.5f).SetEase(Ease::Linear));
  clock.Run(0.75);
  EXPECT_FLOAT_EQ(a, 15);
}

// One loop lasts 0.5 s, so 0.75 s is half way through the second. The callback at the very end of
// the timeline still runs before the loop's step-complete.
TEST_F(SequenceTest, RestartLoopsRewindTheChildrenAndRunTheCallbacksAgain) {
  Sequence s = m.CreateSequence();
  s.Append(FloatTo(a, 1, 0.5f).SetEase(Ease::Linear).OnComplete(log.Mark("a end")))
      .AppendCallback(log.Mark("cb"))
      .SetLoops(2);
  s.OnStepComplete(log.Mark("loop"));
  clock.Run(0.75);
  EXPECT_FLOAT_EQ(a, 0.5f) << "second loop, half way";
  clock.Run(0.5);
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"a end", "cb", "loop", "a end", "cb", "loop"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  Sequence s = m.CreateSequence();
  s.Append(FloatTo(a, 1, 0.5f).SetEase(Ease::Linear)).Append(FloatTo(b, 1, 0.5f).SetEase(Ease::Linear));
  s.InsertCallback(0.25f, log.Mark("quarter"));
  s.SetLoops(2, LoopType::Yoyo);
  // 1.25 s is 0.25 s into the backward loop, timeline position 0.75, where b is half way and a
  // still full. At 1.75 s the position is 0.25, so b is back at 0 and a is half way.
  clock.Run(1.25);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(a, 1);
  clock.Run(0.5);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_FLOAT_EQ(a, 0.5f);
  clock.Run(1);
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_EQ(log.Count("quarter"), 2) << "crossed once each way";
}

TEST_F(SequenceTest, KillWithCompletionFinishesEveryChildAndKillByChildTargetDoesNotReachIt) {
  int tile = 0, seqTarget = 0;
  Sequence s = m.CreateSequence();
  s.Append(FloatTo(a, 1, 0.5f).SetTarget(&tile).OnComplete(log.Mark("a end")))
      .Append(FloatTo(b, 1, 0.5f).OnComplete(log.Mark("b end")))
      .SetTarget(&seqTarget);
  clock.Run(0.25);
  EXPECT_FALSE(m.IsTweening(&tile)) << "a nested tween belongs to its sequence";
  EXPECT_EQ(m.Kill(&tile), 0);
  EXPECT_TRUE(m.IsTweening(&seqTarget));
  // The count is 1 because the sequence counts as one tween. Completion still reaches b, which had
  // not begun at 0.25 s.
  EXPECT_EQ(m.Kill(&seqTarget, true), 1);
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"a end", "b end"}));
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, IntervalsBeforeAndAfterAndFromTweens) {
  Sequence s = m.CreateSequence();
  // Set before FloatTo(...).From() runs, as 90 becomes the end value and -30 the start.
  a = 90;
  s.Append(FloatTo(a, -30, 0.5f).SetEase(Ease::Linear).From())
      .PrependInterval(0.25f)
      .AppendInterval(0.25f)
      .OnComplete(log.Mark("end"));
  EXPECT_FLOAT_EQ(a, -30) << "the from value shows at once";
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  // The prepended interval shifts the tween to 0.25 to 0.75, so 0.5 s is its middle: (-30 + 90) /
  // 2 = 30.
  clock.Run(0.5);
  EXPECT_FLOAT_EQ(a, 30);
  clock.Run(0.25);
  EXPECT_FLOAT_EQ(a, 90);
  EXPECT_EQ(log.Count("end"), 0);
  clock.Run(0.25);
  EXPECT_EQ(log.Count("end"), 1);
}

TEST_F(SequenceTest, AChildWhoseTargetDiedIsSkippedAndTheRestGoesOn) {
  auto life = std::make_shared<int>(0);
  int writesAfterDeath = 0;
  bool dead = false;
  Sequence s = m.CreateSequence();
  // Built with m.To instead of FloatTo so that the setter can count writes made after the link has
  // expired.
  Tween doomed = m.To([&] { return a; },
                      [&](float x) {
                        if (dead) ++writesAfterDeath;
                        a = x;
                      },
                      1.0f, 0.5f);
  doomed.SetLink(life).OnComplete(log.Mark("doomed end"));
  s.Append(doomed).Join(FloatTo(b, 1, 0.5f).OnComplete(log.Mark("b end")));
  clock.Run(0.25);
  life.reset();
  dead = true;
  clock.Run(0.5);
  EXPECT_EQ(writesAfterDeath, 0);
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"b end"}));
  EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(SequenceTest, ASequenceCanNotBeChangedOnceItRunsNorTakeForeignTweens) {
  Sequence s = m.CreateSequence();
  s.Append(FloatTo(a, 1, 0.5f));
  Sequence other = m.CreateSequence();
  Tween shared = FloatTo(b, 1, 0.5f);
  other.Append(shared);
  s.Append(shared);  // already in another sequence
  Tween endless = FloatTo(c, 1, 0.5f).SetLoops(-1);
  s.Append(endless);
  // Had either refused tween been taken, the duration would differ from the 0.5 s of the first
  // child.
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  clock.Frame(1.0f / 64);
  s.Append(FloatTo(d, 1, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  EXPECT_TRUE(endless.IsPlaying()) << "refused, it runs on its own";
}

}  // namespace
}  // namespace engine
