/*
 * Checks what one engine frame does: how many fixed steps it runs, what the clocks show, when
 * posted work and the GUI pass take place, and how host events and exceptions reach components.
 * Small probe components count or record their callbacks, and the tests feed in frames of chosen
 * length. Because the time left over from fixed steps carries into the next frame, the expected
 * numbers depend on the frames run before.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/main_thread.h"
#include "engine/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::GameObject;
using engine::MonoBehaviour;
using engine::Time;
using testsupport::EngineTest;
using testsupport::LogCapture;

class FixedCounter : public MonoBehaviour {
 public:
  void FixedUpdate() override {
    ++count;
    // Inside a fixed step the time values are those of the step, not of the frame, so they are
    // copied here for the test to read once the frame is over.
    fixedDelta = Time::deltaTime();
    fixedTimeSeen = Time::time();
    EXPECT_TRUE(Time::inFixedTimeStep());
  }
  int count = 0;
  float fixedDelta = 0, fixedTimeSeen = 0;
};

class FrameTest : public EngineTest {};

// Fixed steps use up scaled game time in portions of 0.02 s, and the remainder is kept. Frames of
// 0.05 s give 2 steps with 0.01 s left, then 0.06 s and so 3 steps. For the capped case, 0.3333 s
// gives 16 steps with 0.0133 s left, and the next frame's 0.3467 s gives 17.
TEST_F(FrameTest, FixedStepsPerFrameForSeveralFrameLengths) {
  struct Case {
    const char* what;
    float dt;
    float timeScale;
    std::vector<int> perFrame;
  } cases[] = {
      {"half a step per frame", 0.01f, 1.0f, {0, 1, 0, 1}},
      {"one step per frame", 0.02f, 1.0f, {1, 1, 1}},
      {"two and a half steps per frame", 0.05f, 1.0f, {2, 3, 2, 3}},
      // A long frame adds at most maximumDeltaTime (1/3 s): 16, then 17 steps.
      {"catch-up capped", 0.5f, 1.0f, {16, 17}},
      {"paused game time", 0.02f, 0.0f, {0, 0}},
      {"double speed", 0.02f, 2.0f, {2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case afresh, so no remainder of the last one adds a step; the counter has to be
    // created again after it.
    Restart();
    Time::timeScale = c.timeScale;
    auto* counter = GameObject::Create("F")->AddComponent<FixedCounter>();
    for (int expected : c.perFrame) {
      counter->count = 0;
      Frame(c.dt);
      EXPECT_EQ(counter->count, expected);
    }
  }
}

TEST_F(FrameTest, TimeValuesInsideAndOutsideFixedSteps) {
  auto* counter = GameObject::Create("F")->AddComponent<FixedCounter>();
  Time::fixedDeltaTime = 0.025f;
  Frame(0.05f);
  EXPECT_EQ(counter->count, 2);
  EXPECT_FLOAT_EQ(counter->fixedDelta, 0.025f);
  // The last of the two steps ends at 2 * 0.025 s, which is the time the component saw.
  EXPECT_FLOAT_EQ(counter->fixedTimeSeen, 0.05f);
  // Outside the steps the frame's own length shows again.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FALSE(Time::inFixedTimeStep());
  Time::timeScale = 0.5f;
  Frame(0.5f);  // capped to 1/3 s, then halved
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
  // The cap and the time scale apply to game time only; the unscaled values take the full 0.5 s,
  // giving 0.05 + 0.5 in total.
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.55f);
  EXPECT_NEAR(Time::time(), 0.05f + 1.0f / 6.0f, 1e-6);
  EXPECT_EQ(Time::frameCount(), 2);
  Frame(-1.0f);  // refused: counts as an empty frame
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(FrameTest, RealTimeFollowsTheMonotonicClockNotTheWallClock) {
  clock.Advance(2.0);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 2.0);
  int64_t wall = engine::WallClock::UtcNowMilliseconds();
  clock.SetWallMilliseconds(wall - 86400000);  // the user sets the date a day back
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 2.0);
  // Setting the date moves the wall clock alone; the monotonic clock above still stands at 2 s.
  EXPECT_EQ(engine::WallClock::UtcNowMilliseconds(), wall - 86400000);
  engine::WallClock::SetTimeZoneOffsetMinutes(7 * 60);
  EXPECT_EQ(engine::WallClock::LocalNowMilliseconds() - engine::WallClock::UtcNowMilliseconds(), 7 * 3600000);
  clock.Advance(0.5);
  // The wall clock runs on from the changed date: half a second adds 500 ms. The time zone affects
  // only the local time, never UTC.
  EXPECT_EQ(engine::WallClock::UtcNowMilliseconds(), wall - 86400000 + 500);
}

// Sees whether work posted from another thread had run when Update came.
class QueueProbe : public MonoBehaviour {
 public:
  void Update() override { seenInUpdate = flag->load(); }
  // Update reads through this pointer without a check, so it must be set before the first frame.
  std::atomic<bool>* flag = nullptr;
  bool seenInUpdate = false;
};

TEST_F(FrameTest, WorkPostedFromAnotherThreadRunsInTheFrameBeforeUpdate) {
  std::atomic<bool> ran{false};
  std::thread::id ranOn;
  auto* probe = GameObject::Create("Q")->AddComponent<QueueProbe>();
  probe->flag = &ran;
  std::thread worker([&] {
    engine::MainThreadQueue::Instance().Post([&] {
      ranOn = std::this_thread::get_id();
      ran = true;
    });
  });
  // Joining makes certain that the work is queued before the frame. That it has not run yet shows
  // that Post only stores it, and no thread but this one writes ranOn.
  worker.join();
  EXPECT_FALSE(ran);
  Frame();
  EXPECT_TRUE(ran);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(probe->seenInUpdate);
}

class Overlay : public MonoBehaviour {
 public:
  void OnGUI() override {
    engine::GUIStyle style;
    style.fontSize = 50;
    style.normal.textColor = engine::Color::red();
    engine::GUI::Label(engine::Rect(20, 20, 500, 300), text, style);
  }
  std::string text = "60.00";
};

TEST_F(FrameTest, GuiPassRecordsLabelsOnlyInsideOnGUI) {
  auto* overlay = GameObject::Create("FPS")->AddComponent<Overlay>();
  Frame();
  ASSERT_EQ(engine::GUI::labels().size(), 1u);
  EXPECT_EQ(engine::GUI::labels()[0].text, "60.00");
  EXPECT_EQ(engine::GUI::labels()[0].fontSize, 50);
  EXPECT_EQ(engine::GUI::labels()[0].rect, engine::Rect(20, 20, 500, 300));
  overlay->SetEnabled(false);
  // The labels are those of the latest frame's pass, so one frame without the overlay leaves the
  // list empty.
  Frame();
  EXPECT_TRUE(engine::GUI::labels().empty());
  LogCapture log;
  // Outside the pass the call is refused with a log message and records nothing.
  engine::GUI::Label(engine::Rect(0, 0, 1, 1), "outside");
  EXPECT_TRUE(engine::GUI::labels().empty());
  EXPECT_TRUE(log.Contains("only be called from inside OnGUI"));
}

// One list for all host-event probes, which shows the order across objects. It outlives a test, so
// it is cleared before use.
std::vector<std::string> gHost;

class HostEvents : public MonoBehaviour {
 public:
  void OnApplicationPause(bool p) override { gHost.push_back(name() + (p ? ".pause" : ".resume")); }
  void OnApplicationFocus(bool f) override { gHost.push_back(name() + (f ? ".focus" : ".blur")); }
  void OnApplicationQuit() override { gHost.push_back(name() + ".quit"); }
  void OnDisable() override { gHost.push_back(name() + ".disable"); }
  void OnDestroy() override { gHost.push_back(name() + ".destroy"); }
};

class Thrower : public MonoBehaviour {
 public:
  void Update() override { throw std::runtime_error("boom in Update"); }
};

TEST_F(FrameTest, HostEventsReachAwakeComponentsOfActiveObjectsOnChangeOnly) {
  gHost.clear();
  GameObject::Create("A")->AddComponent<HostEvents>();
  auto* b = GameObject::Create("B");
  b->AddComponent<HostEvents>()->SetEnabled(false);  // disabled components still hear them
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  off->AddComponent<HostEvents>();  // never awake: hears nothing
  engine::Object::DontDestroyOnLoad(GameObject::Create("Kept"));
  GameObject::Find("Kept")->AddComponent<HostEvents>();
  // Drops what building the objects may have logged, such as the OnDisable from switching B's
  // component off.
  gHost.clear();
  runtime->SetApplicationPause(true);
  // The same value again is no change and reaches nobody, so the list below has one pause for each
  // object.
  runtime->SetApplicationPause(true);
  runtime->SetApplicationFocus(true);
  // Objects kept across scenes come after those of the scene, each group in order of creation.
  EXPECT_EQ(gHost, (std::vector<std::string>{"A.pause", "B.pause", "Kept.pause", "A.focus", "B.focus", "Kept.focus"}));
  gHost.clear();
  // This only asks for the end: the application counts as playing until the runtime's own Quit
  // runs.
  engine::Application::Quit();
  EXPECT_TRUE(runtime->quitRequested());
  EXPECT_TRUE(engine::Application::isPlaying());
  int quitting = 0;
  engine::Application::quitting().Add([&] { ++quitting; });
  runtime->Quit();
  EXPECT_EQ(quitting, 1);
  EXPECT_FALSE(engine::Application::isPlaying());
  // The disabled component gets no OnDisable; the never-awake one gets nothing.
  EXPECT_EQ(gHost, (std::vector<std::string>{"A.quit", "B.quit", "Kept.quit", "A.disable", "A.destroy", "B.destroy",
                                             "Kept.disable", "Kept.destroy"}));
}

TEST_F(FrameTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  GameObject::Create("T")->AddComponent<Thrower>();
  auto* counter = GameObject::Create("F")->AddComponent<FixedCounter>();
  Frame(0.02f);
  Frame(0.02f);
  // Two messages in two frames: a component that throws stays enabled and is called again.
  EXPECT_EQ(log.Count(engine::LogType::Exception, "boom in Update"), 2u);
  // The second step shows that the exception of the first frame did not stop the runtime.
  EXPECT_EQ(counter->count, 2);
}

}  // namespace
