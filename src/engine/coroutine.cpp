// The routine scheduler and the delayed calls by method name.
#include "engine/coroutine.h"

#include <algorithm>

#include "engine/detail/core.h"
#include "engine/detail/time_state.h"
#include "engine/time.h"

namespace engine {

namespace detail {

// Runs when a routine reaches a wait: it stores on the shared state what RunRoutines later tests.
// A nested frame has the same state pointer as its parent, so one wait at a time is recorded per
// routine.
void WaitAwaiter::Suspend(RoutineState* st) {
  if (!st) {
    Debug::LogError("A routine waited without being started on a component; it will not resume");
    return;
  }
  auto* core = Core();
  st->wait = kind;
  // RunRoutines needs a later frame than this one, so even a zero-second wait begun in frame 10 is
  // first tested in frame 11.
  st->waitFrame = Times().frameCount;
  st->waitEndOfFramePass = core ? core->endOfFramePasses : 0;
  switch (kind) {
    case WaitKind::Seconds:
      st->until = Times().time + amount;
      break;
    case WaitKind::SecondsRealtime:
      st->until = Time::realtimeSinceStartupAsDouble() + amount;
      break;
    case WaitKind::Until:
    case WaitKind::While:
      st->predicate = std::move(predicate);
      break;
    case WaitKind::Operation:
      st->operation = std::move(operation);
      break;
    case WaitKind::Routine:
      st->other = std::move(other);
      break;
    default:
      break;
  }
}

namespace {
// Clears both handles before destroying, so a destructor of a routine's local that gets back here
// finds no frame to destroy twice.
void DestroyFrames(RoutineState& st) {
  if (st.top) {
    auto h = st.top;
    st.top = {};
    st.leaf = {};
    h.destroy();  // nested frames are owned by their parents and go with them
  }
}

void LogRoutineError(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Debug::LogException(ex);
  } catch (...) {
    Debug::LogError("a routine threw an unknown exception");
  }
}
}  // namespace

// Takes ownership of `top`; `host` must not be null. The state is listed and counted before the
// first resume, so a stop issued while the routine runs up to its first wait can find it.
Routine EngineCore::StartRoutine(MonoBehaviour* host, std::coroutine_handle<Coroutine::promise_type> top) {
  auto st = std::make_shared<RoutineState>();
  st->id = nextRoutineId++;
  st->host = host;
  st->hostLife = host->LifeToken();
  st->top = top;
  st->leaf = top;
  top.promise().state = st.get();
  routines.push_back(st);
  ++host->routineCount_;
  Resume(st);
  return Routine(st);
}

void EngineCore::Resume(const std::shared_ptr<RoutineState>& st) {
  // The old wait is cleared first because the resumed code may record a new one before control
  // returns.
  st->wait = WaitKind::None;
  st->predicate = nullptr;
  st->operation.reset();
  st->other.reset();
  st->running = true;
  st->leaf.resume();
  st->running = false;
  if (st->finished) {
    if (st->error) LogRoutineError(st->error);
    st->error = nullptr;
    DestroyFrames(*st);
    // StopRoutine already lowered the count for a stopped routine, and a dead host must not be
    // touched.
    if (!st->stopped && !st->hostLife.expired()) --st->host->routineCount_;
    st->stopped = true;
  } else if (st->stopped) {
    // The routine was stopped while it ran; its frames could not be destroyed until it suspended.
    DestroyFrames(*st);
  }
}

void EngineCore::StopRoutine(RoutineState& st) {
  if (st.finished || st.stopped) return;
  st.stopped = true;
  if (!st.hostLife.expired()) --st.host->routineCount_;
  if (!st.running) DestroyFrames(st);
}

void EngineCore::StopRoutinesOf(MonoBehaviour* host) {
  if (host->routineCount_ <= 0) return;
  for (size_t i = 0; i < routines.size(); ++i) {
    RoutineState& st = *routines[i];
    if (st.host == host) StopRoutine(st);
  }
}

void EngineCore::RunRoutines(bool endOfFrame) {
  if (endOfFrame) ++endOfFramePasses;
  const int32_t frame = Times().frameCount;
  const size_t n = routines.size();  // routines started during the pass have just run
  // Goes by index and holds its own pointer, since a resumed routine may start others and make the
  // vector reallocate.
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> st = routines[i];
    if (st->finished || st->stopped || st->running) continue;
    if (st->hostLife.expired()) {
      StopRoutine(*st);
      continue;
    }
    bool ready = false;
    if (st->wait == WaitKind::EndOfFrame) {
      // If a wait begins when the counter is 5, the next end-of-frame pass makes it 6 and resumes
      // it. One begun inside that pass stores 6 and waits for pass 7.
      ready = endOfFrame && endOfFramePasses > st->waitEndOfFramePass;
    } else if (!endOfFrame && frame > st->waitFrame) {
      try {
        switch (st->wait) {
          case WaitKind::NextFrame:
            ready = true;
            break;
          case WaitKind::Seconds:
            ready = Times().time >= st->until;
            break;
          case WaitKind::SecondsRealtime:
            ready = Time::realtimeSinceStartupAsDouble() >= st->until;
            break;
          case WaitKind::Until:
            ready = !st->predicate || st->predicate();
            break;
          case WaitKind::While:
            ready = !st->predicate || !st->predicate();
            break;
          case WaitKind::Operation:
            ready = !st->operation || st->operation->isDone();
            break;
          case WaitKind::Routine: {
            auto other = st->other.lock();
            // An expired state counts as ended, because CompactRoutines may have dropped it
            // already.
            ready = !other || other->finished || other->stopped;
            break;
          }
          default:
            break;
        }
      } catch (const std::exception& e) {
        Debug::LogException(e);
        // A predicate that throws ends its routine, while the pass goes on with the others.
        StopRoutine(*st);
        continue;
      }
    }
    if (ready) Resume(st);
  }
}

void EngineCore::CompactRoutines() {
  std::erase_if(routines, [](const std::shared_ptr<RoutineState>& st) {
    // A running routine stays listed until Resume has finished with it.
    return (st->finished || st->stopped) && !st->running;
  });
}

void EngineCore::RunInvokes() {
  const double now = Times().time;
  const int32_t frame = Times().frameCount;
  // Holds indexes because calls may append to `invokes`; erasing waits until the end so that they
  // stay valid.
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes.size(); ++i) {
    const InvokeEntry& e = invokes[i];
    if (!e.cancelled && !e.life.expired() && e.due <= now && e.lastFiredFrame != frame) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    const auto &x = invokes[a], &y = invokes[b];
    // Equal due times run in sequence order: (1.2, seq 4), (1.0, seq 7), (1.0, seq 5) fire as 5,
    // 7, 4.
    return x.due != y.due ? x.due < y.due : x.seq < y.seq;
  });
  for (size_t idx : due) {
    InvokeEntry& e = invokes[idx];
    // An earlier call in this pass may have cancelled the entry or destroyed its host.
    if (e.cancelled || e.life.expired()) continue;
    MonoBehaviour* host = e.host;
    std::string method = e.method;
    if (e.rate < 0) {
      e.cancelled = true;
    } else {
      // Steps from the due time, not from now, so lateness does not build up. With due 1.0, rate
      // 0.5 and now 2.2, it fires once and becomes due at 1.5, then catches up one call per frame.
      e.due += e.rate;
      e.lastFiredFrame = frame;
    }
    host->CallMethod(method);  // may add invokes: `e` is not used after this
  }
  std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled || e.life.expired(); });
}

}  // namespace detail

}  // namespace engine
