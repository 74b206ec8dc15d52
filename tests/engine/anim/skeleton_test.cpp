/*
 * Runs the skeleton animation state by hand, without the engine's frame loop, and records each
 * callback with the time at which it came. A test usually subscribes first, then sets or queues
 * animations, then steps the clock and compares the sequence. The checks fix the order of start,
 * event, complete and end, and what a track holds afterwards. One last test reads the animation
 * data from JSON text.
 */
#include "engine/anim/skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lengths and event times are multiples of 1/64 s, so they fall exactly on a frame and the
    // logged times can be compared without tolerance.
    data->AddAnimation("start", 1.25f, {{0.5f, "boom"}});
    data->AddAnimation("loop", 0.5f, {{0.0f, "beat"}, {0.25f, "half"}});
    data->AddAnimation("n3", 1.0f);
  }

  // Frames of 1/64 s (exact in binary) for `seconds`.
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 64 + 0.5); i < n; ++i) {
      // The clock moves before Update, so a callback is logged with the time at the end of its
      // frame.
      now += 1.0 / 64;
      state.Update(1.0f / 64);
    }
  }
  // Must be called before the first SetAnimation, which raises its start event at once. The
  // handlers sit on the state, so they hear the entries of all its tracks.
  void Watch() {
    state.Start += [this](TrackEntry* e) { Log("start " + e->AnimationName()); };
    state.End += [this](TrackEntry* e) { Log("end " + e->AnimationName()); };
    state.Complete += [this](TrackEntry* e) { Log("complete " + e->AnimationName()); };
    state.EventRaised += [this](TrackEntry*, const SkeletonEvent& ev) { Log("event " + ev.name); };
  }
  void Log(std::string what) { log.push_back({std::move(what), now}); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& [w, t] : log) out.push_back(w);
    return out;
  }
  // Gives the time of the first match only, or -1 if the event never came; repeated events have to
  // be read from the log by index.
  double TimeOf(const std::string& what) const {
    for (auto& [w, t] : log)
      if (w == what) return t;
    return -1;
  }

  // Declared before the state, which is built from it. SetUp adds the animations afterwards, and
  // the state finds them through the shared pointer.
  std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
  AnimationState state{data};
  std::vector<std::pair<std::string, double>> log;
  double now = 0;
};

TEST_F(SkeletonTest, CompleteFiresWhenTheAnimationsDurationHasPassed) {
  Watch();
  auto e = state.SetAnimation(0, "start", false);
  ASSERT_TRUE(e);
  Run(2);
  // There is no "end" in the list: a finished animation without a successor completes but is not
  // taken off its track.
  EXPECT_EQ(Names(), (std::vector<std::string>{"start start", "event boom", "complete start"}));
  EXPECT_DOUBLE_EQ(TimeOf("event boom"), 0.5);
  EXPECT_DOUBLE_EQ(TimeOf("complete start"), 1.25);
  EXPECT_EQ(state.GetCurrent(0), e) << "a finished entry stays on its track (last frame held)";
  EXPECT_FLOAT_EQ(e->AnimationTime(), 1.25f);
}

TEST_F(SkeletonTest, ALoopCompletesEveryDurationAndRaisesItsEventsEachTime) {
  Watch();
  state.SetAnimation(0, "loop", true);
  // Two and a half rounds of 0.5 s. Where a round ends, its complete comes before the next round's
  // event at time 0, so "beat" follows "complete loop".
  Run(1.25);
  EXPECT_EQ(Names(), (std::vector<std::string>{"start loop", "event beat", "event half", "complete loop", "event beat",
                                               "event half", "complete loop", "event beat", "event half"}));
  EXPECT_DOUBLE_EQ(log[3].second, 0.5);
  EXPECT_DOUBLE_EQ(log[6].second, 1.0);
}

TEST_F(SkeletonTest, StateAndEntryTimeScalesSpeedUpOrFreezeTheClock) {
  auto e = state.SetAnimation(0, "n3", false);
  e->timeScale = 0;  // a die face held on its first frame
  Run(1);
  EXPECT_FLOAT_EQ(e->trackTime, 0);
  e->timeScale = 1;
  // The two scales multiply: 0.25 s * 2 for the state * 1 for the entry gives 0.5 s.
  state.timeScale = 2;
  Run(0.25);
  EXPECT_FLOAT_EQ(e->AnimationTime(), 0.5f);
}

TEST_F(SkeletonTest, AQueuedAnimationStartsWhenThePreviousEnds) {
  Watch();
  state.SetAnimation(0, "start", false);
  // With a delay of 0 the queued entry starts when the one before it completes, at 1.25 s. The
  // 0.25 s left of the run just reaches its "half" event.
  state.AddAnimation(0, "loop", true, 0);
  Run(1.5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"start start", "event boom", "complete start", "end start",
                                               "start loop", "event beat", "event half"}));
  EXPECT_DOUBLE_EQ(TimeOf("start loop"), 1.25);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "loop");
}

TEST_F(SkeletonTest, SettingReplacingAndClearingEndTheOldEntry) {
  Watch();
  state.SetAnimation(0, "loop", true);
  // Replacing an entry ends the old one before the new one starts, all inside the call and with no
  // Update needed.
  state.SetAnimation(0, "n3", false);
  // Tracks are independent: starting this one does not end "n3" on track 0.
  state.SetAnimation(1, "loop", true);
  state.ClearTrack(1);
  state.ClearTrack(5);  // no such track: nothing
  EXPECT_EQ(Names(), (std::vector<std::string>{"start loop", "end loop", "start n3", "start loop", "end loop"}));
  EXPECT_FALSE(state.GetCurrent(1));
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "n3");
}

TEST_F(SkeletonTest, CompleteHandlerMaySetTheNextAnimation) {
  auto e = state.SetAnimation(0, "start", false);
  // The handler changes the track while Update is working on it, which the state must allow.
  e->Complete += [this](TrackEntry*) { state.SetAnimation(0, "loop", true); };
  Run(1.5);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "loop");
  // About 0.25 s of the run remains for the new animation; the limit of 0.2 leaves room for a
  // frame more or less.
  EXPECT_GT(state.GetCurrent(0)->trackTime, 0.2f);
}

TEST_F(SkeletonTest, AStretchOfOneFrameHoldsTheMiddleAndCompletesOnce) {
  Watch();
  auto e = state.SetAnimation(0, "n3", true);
  // A stretch of no length has no rounds to count, so even a looping entry completes once rather
  // than in each frame.
  e->animationStart = e->animationEnd = 0.5f;
  Run(2);
  EXPECT_FLOAT_EQ(e->AnimationTime(), 0.5f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"start n3", "complete n3"}));
  e->animationStart = 0;
  e->animationEnd = 1;
  EXPECT_NEAR(e->AnimationTime(), 0.0f, 1e-5f);  // 2 s into a 1 s loop
}

TEST_F(SkeletonTest, UnknownAnimationIsAnErrorAndChangesNothing) {
  std::vector<std::string> errors;
  auto old = Debug::SetSink([&](LogType t, std::string_view m) {
    if (t == LogType::Error) errors.emplace_back(m);
  });
  state.SetAnimation(0, "loop", true);
  EXPECT_FALSE(state.SetAnimation(0, "nope", false));
  EXPECT_FALSE(state.AddAnimation(0, "nope", false, 0));
  // Back before the checks, since the sink refers to the local vector.
  Debug::SetSink(old);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "loop");
}

TEST(SkeletonData, ReadsAnimationsDurationsAndEventsFromExportedJson) {
  const char* json = R"({
    "skeleton": {"name": "dice"},
    "skins": [{"name": "default"}, {"name": "gold"}],
    "events": {"roll": {"int": 3}},
    "animations": {
      "n0": {"bones": {"root": {"rotate": [{"time": 0}, {"time": 0.4, "angle": 90}, {"time": 0.8}]}}},
      "n6": {"slots": {"face": {"attachment": [{"time": 1.5, "name": "six"}]}},
             "events": [{"time": 0.2, "name": "roll"}, {"time": 0.1, "name": "roll", "int": 7}]}
    }
  })";
  std::string error;
  auto data = SkeletonData::FromJson(json, &error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->name, "dice");
  EXPECT_EQ(data->skins, (std::vector<std::string>{"default", "gold"}));
  ASSERT_TRUE(data->FindAnimation("n0"));
  // The length is not stored in the JSON; it is taken from the latest key, here 0.8.
  EXPECT_FLOAT_EQ(data->FindAnimation("n0")->duration, 0.8f);
  const SkeletonAnimation* six = data->FindAnimation("n6");
  ASSERT_TRUE(six);
  EXPECT_FLOAT_EQ(six->duration, 1.5f);
  ASSERT_EQ(six->events.size(), 2u);
  // Events are sorted by time: the one at 0.1 is listed second in the text but comes first here.
  // Its own int of 7 wins over the default.
  EXPECT_FLOAT_EQ(six->events[0].time, 0.1f);
  EXPECT_EQ(six->events[0].intValue, 7);
  EXPECT_EQ(six->events[1].intValue, 3) << "the event's default value";
  // Valid JSON is not enough: the top level must be an object and must have animations.
  EXPECT_FALSE(SkeletonData::FromJson("[1,2]", &error));
  EXPECT_FALSE(SkeletonData::FromJson("{\"bones\": []}", &error));
  EXPECT_EQ(error, "no animations");
}

}  // namespace
}  // namespace engine
