/*
 * Runs coroutines on components frame by frame and checks in which frame each wait resumes, when a
 * routine ends and what is released with it. The small coroutines report through pointers to the
 * test's locals, so those locals have to outlive the routine. The tests step time with Frame or
 * Frames and then compare frame numbers, tick counts or event lists. Delayed calls by method name
 * are checked the same way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async_operation.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::Coroutine;
using engine::GameObject;
using engine::MonoBehaviour;
using engine::Routine;
using engine::Time;
using testsupport::EngineTest;
using testsupport::LogCapture;

class Host : public MonoBehaviour {
 public:
  void LateUpdate() override {
    if (events) events->push_back("LateUpdate " + std::to_string(Time::frameCount()));
  }
  std::vector<std::string>* events = nullptr;
};

// The wait is taken by value and so lives in the coroutine's own frame; a temporary passed by the
// caller would be gone by the time the routine resumes.
template <class W>
Coroutine AfterWait(W wait, int* resumedAt) {
  co_await std::move(wait);
  *resumedAt = Time::frameCount();
}

Coroutine AfterYieldNull(int* resumedAt) {
  co_yield nullptr;
  *resumedAt = Time::frameCount();
}

Coroutine WaitFrames(int n) {
  for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
}

Coroutine AfterNested(int* resumedAt) {
  co_await WaitFrames(2);
  *resumedAt = Time::frameCount();
}

class RoutineTest : public EngineTest {
 protected:
  Host* NewHost(const char* name = "H") { return GameObject::Create(name)->AddComponent<Host>(); }
};

// All waits start before frame 1. Half a second is four frames of 0.125 s, but at half speed a
// frame adds only 0.0625 s of game time, which makes it eight. Real seconds ignore the scale and
// still take four.
TEST_F(RoutineTest, ResumeFrameOfEachWaitKind) {
  struct Case {
    const char* what;
    float timeScale;
    std::function<Coroutine(int*, int*, std::shared_ptr<engine::AsyncOperation>)> make;
    int finishOperationBeforeFrame;  // 0: never
    int expectedFrame;
  };
  // Frames are 0.125 s long; `counter` holds the number of the frame about to run.
  std::vector<Case> cases = {
      {"next frame", 1, [](int* r, int*, auto) { return AfterWait(engine::NextFrame{}, r); }, 0, 1},
      {"yield null", 1, [](int* r, int*, auto) { return AfterYieldNull(r); }, 0, 1},
      {"seconds", 1, [](int* r, int*, auto) { return AfterWait(engine::WaitForSeconds(0.5f), r); }, 0, 4},
      {"seconds at half speed", 0.5f, [](int* r, int*, auto) { return AfterWait(engine::WaitForSeconds(0.5f), r); }, 0,
       8},
      {"real seconds with game time stopped", 0,
       [](int* r, int*, auto) { return AfterWait(engine::WaitForSecondsRealtime(0.5f), r); }, 0, 4},
      {"end of frame", 1, [](int* r, int*, auto) { return AfterWait(engine::WaitForEndOfFrame{}, r); }, 0, 1},
      {"until", 1,
       [](int* r, int* counter, auto) { return AfterWait(engine::WaitUntil([counter] { return *counter >= 3; }), r); },
       0, 3},
      {"while", 1,
       [](int* r, int* counter, auto) { return AfterWait(engine::WaitWhile([counter] { return *counter < 3; }), r); },
       0, 3},
      {"asynchronous operation", 1,
       [](int* r, int*, std::shared_ptr<engine::AsyncOperation> op) { return AfterWait(op, r); }, 3, 3},
      {"nested routine", 1, [](int* r, int*, auto) { return AfterNested(r); }, 0, 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Time::timeScale = c.timeScale;
    int resumedAt = -1, counter = 0;
    auto op = std::make_shared<engine::AsyncOperation>();
    Routine r = NewHost()->StartCoroutine(c.make(&resumedAt, &counter, op));
    EXPECT_TRUE(r.IsRunning());
    // The limit of ten frames lies above the largest expected frame, 8, so a wait that never ends
    // leaves resumedAt at -1 and fails the comparison instead of hanging.
    for (int frame = 1; frame <= 10 && resumedAt < 0; ++frame) {
      counter = frame;
      if (frame == c.finishOperationBeforeFrame) op->Finish();
      Frame(0.125f);
    }
    EXPECT_EQ(resumedAt, c.expectedFrame);
    EXPECT_FALSE(r.IsRunning());
  }
}

// Started in Update of frame 1, the first wait still finds the end of that frame ahead. The second
// begins at the end of frame 1 and therefore lasts until the end of frame 2, and the last resumes
// in frame 3 ahead of LateUpdate.
Coroutine Trace(std::vector<std::string>* events) {
  events->push_back("start " + std::to_string(Time::frameCount()));
  co_await engine::WaitForEndOfFrame{};
  events->push_back("end of frame " + std::to_string(Time::frameCount()));
  co_await engine::WaitForEndOfFrame{};
  events->push_back("end of frame " + std::to_string(Time::frameCount()));
  co_await engine::NextFrame{};
  events->push_back("next " + std::to_string(Time::frameCount()));
}

class StartsInUpdate : public Host {
 public:
  void Update() override {
    if (Time::frameCount() == 1) StartCoroutine(Trace(events));
  }
};

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrameWhenPossible) {
  std::vector<std::string> events;
  auto* h = GameObject::Create("H")->AddComponent<StartsInUpdate>();
  h->events = &events;
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"start 1", "LateUpdate 1", "end of frame 1", "LateUpdate 2",
                                              "end of frame 2", "next 3", "LateUpdate 3"}));
}

// Lives as a local inside a coroutine and shows through the flag when that coroutine's frame is
// destroyed, even if the body never reaches its end.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

// The first tick comes from StartCoroutine itself, which runs the body up to the first wait; each
// frame adds one more. The guard exists only once the body has been entered.
Coroutine Forever(int* ticks, bool* frameGone) {
  Guard g{frameGone};
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame{};
  }
}

// Each routine has 2 ticks when the action is applied: one from the start and one from the first
// frame. Three more frames follow, giving 5 if it keeps running, 3 if it gets one last frame, and
// 2 if it ends at once.
TEST_F(RoutineTest, RoutinesEndWithTheirHostButNotWhenItIsOnlyDisabled) {
  struct Case {
    const char* what;
    std::function<void(Host*)> act;
    bool keepsRunning;
    int ticks;
  } cases[] = {
      {"host disabled", [](Host* h) { h->SetEnabled(false); }, true, 5},
      {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }, false, 2},
      {"host destroyed at once", [](Host* h) { engine::Object::DestroyImmediate(h); }, false, 2},
      // Still runs in the frame of the request.
      {"object destroyed at the end of the frame", [](Host* h) { engine::Object::Destroy(h->gameObject()); }, false, 3},
      {"all stopped", [](Host* h) { h->StopAllCoroutines(); }, false, 2},
  };
  // Outside the loop: the routine that keeps running is released by the next Restart.
  int ticks = 0;
  bool frameGone = false;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    ticks = 0;
    // Reset after Restart, because releasing the routine left from the disabled case sets this
    // flag through its guard.
    frameGone = false;
    Host* h = NewHost();
    Routine r = h->StartCoroutine(Forever(&ticks, &frameGone));
    Frame();
    EXPECT_EQ(ticks, 2);
    c.act(h);
    Frame();
    Frames(2);
    EXPECT_EQ(r.IsRunning(), c.keepsRunning);
    EXPECT_EQ(frameGone, !c.keepsRunning);  // the routine's locals were released
    EXPECT_EQ(ticks, c.ticks);
  }
}

TEST_F(RoutineTest, StopOneRoutineAndBadStarts) {
  LogCapture log;
  int a = 0, b = 0;
  bool goneA = false, goneB = false;
  Host* h = NewHost();
  Routine ra = h->StartCoroutine(Forever(&a, &goneA));
  Routine rb = h->StartCoroutine(Forever(&b, &goneB));
  h->StopCoroutine(ra);
  Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  EXPECT_TRUE(goneA);
  EXPECT_TRUE(rb.IsRunning());

  h->gameObject()->SetActive(false);
  int c = 0;
  bool goneC = false;
  Routine rc = h->StartCoroutine(Forever(&c, &goneC));
  // A refused start returns a handle that tests false and never enters the body, so there is
  // neither a tick nor a guard.
  EXPECT_FALSE(rc);
  EXPECT_EQ(c, 0);
  EXPECT_FALSE(goneC);  // never ran (the leak check of the sanitizer build sees it released)
  EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'H' is inactive!"));
  EXPECT_FALSE(rb.IsRunning());  // deactivation stopped it
  EXPECT_TRUE(goneB);
}

// Suspends once before throwing, so the exception arises while a frame resumes the routine and not
// inside the call to StartCoroutine.
Coroutine Fails(int* before) {
  ++*before;
  co_await engine::NextFrame{};
  throw std::runtime_error("routine failed");
}

Coroutine Outer(int* before, bool* after) {
  co_await Fails(before);
  *after = true;
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  LogCapture log;
  int before = 0;
  bool after = false;
  Routine r = NewHost()->StartCoroutine(Outer(&before, &after));
  Frames(3);
  EXPECT_EQ(before, 1);
  EXPECT_FALSE(after);
  EXPECT_FALSE(r.IsRunning());
  // One log entry, although the exception crossed two coroutines.
  EXPECT_EQ(log.Count(engine::LogType::Exception, "routine failed"), 1u);
}

Coroutine WaitFor(Routine other, int* resumedAt) {
  co_await other;
  *resumedAt = Time::frameCount();
}

TEST_F(RoutineTest, WaitingOnAnotherStartedRoutine) {
  Host* h = NewHost();
  Routine worker = h->StartCoroutine(WaitFrames(3));
  int resumedAt = -1;
  NewHost("Other")->StartCoroutine(WaitFor(worker, &resumedAt));
  Frames(5);
  EXPECT_EQ(resumedAt, 3);  // the worker ends earlier in frame 3's pass
}

// Invoke finds methods by text, so the constructor has to register each name; an unregistered one
// such as Missing is only logged.
class Timed : public MonoBehaviour {
 public:
  Timed() {
    RegisterMethod("Hide", &Timed::Hide);
    RegisterMethod("Refresh", &Timed::Refresh);
  }
  void Hide() {
    hiddenAt.push_back(Time::frameCount());
    ++totalHides;
  }
  // Static so that it can still be read after the component has been destroyed.
  static inline int totalHides = 0;
  void Refresh() {
    ++refreshes;
    if (refreshes == 3) CancelInvoke("Refresh");
  }
  std::vector<int> hiddenAt;
  int refreshes = 0;
};

TEST_F(RoutineTest, InvokeRepeatAndCancel) {
  LogCapture log;
  auto* t = GameObject::Create("T")->AddComponent<Timed>();
  t->Invoke("Hide", 0.5f);
  // Refresh is due at 0.25, 0.5 and 0.75 s, which are frames 2, 4 and 6. The third call cancels
  // the repetition, so frames 7 and 8 add nothing.
  t->InvokeRepeating("Refresh", 0.25f, 0.25f);
  EXPECT_TRUE(t->IsInvoking("Hide"));
  t->SetEnabled(false);  // delayed calls go on while disabled
  Frames(8, 0.125f);
  EXPECT_EQ(t->hiddenAt, (std::vector<int>{4}));
  EXPECT_EQ(t->refreshes, 3);  // cancelled from inside its third call
  EXPECT_FALSE(t->IsInvoking());

  // The count is already 3 and goes on to 4, so the check inside Refresh no longer cancels it;
  // this repetition lasts until CancelInvoke below.
  t->InvokeRepeating("Refresh", 0.0f, 0.125f);
  Frame(1.0f);  // one long frame: at most one call
  EXPECT_EQ(t->refreshes, 4);
  t->Invoke("Hide", 0.25f);
  t->CancelInvoke();
  Frames(4, 0.125f);
  EXPECT_EQ(t->hiddenAt.size(), 1u);

  t->Invoke("Missing", 0.1f);
  EXPECT_TRUE(log.Contains("Trying to Invoke method: Timed.Missing couldn't be called."));
  t->InvokeRepeating("Refresh", 0.0f, 0.0f);
  EXPECT_TRUE(log.Contains("repeat rate"));
  EXPECT_FALSE(t->IsInvoking());

  Timed::totalHides = 0;
  t->Invoke("Hide", 0.0f);
  t->Invoke("Hide", 0.5f);
  engine::Object::Destroy(t->gameObject());
  Frames(8, 0.125f);  // destroyed at the end of the first frame, after the first call ran
  EXPECT_EQ(Timed::totalHides, 1);
}

}  // namespace
