#pragma once
// Routines: C++20 coroutines run by the frame on a host component.
//
//   engine::Coroutine Blink() {
//     co_await engine::WaitForSeconds(0.5f);    // game time
//     co_await engine::NextFrame{};             // or: co_yield nullptr;
//     co_await SomeOtherRoutine();              // runs the nested routine to its end
//     co_await operation;                       // std::shared_ptr<AsyncOperation> until done
//   }
//   StartCoroutine(Blink());
//
// A started routine runs at once up to its first wait. Waits resume in the routine pass of a
// later frame (after Update and the delayed calls, before LateUpdate), except
// WaitForEndOfFrame, which resumes at the end of the frame (the current one when possible).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class AsyncOperation;
class MonoBehaviour;
class Coroutine;
class Routine;

// Wait kinds.
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
// Real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

namespace detail {

class EngineCore;
enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, While, Operation, Routine };

struct RoutineState {
  uint64_t id = 0;
  MonoBehaviour* host = nullptr;
  std::weak_ptr<const void> hostLife;
  std::coroutine_handle<> top;   // owned: destroying it destroys nested frames too
  std::coroutine_handle<> leaf;  // the innermost frame, resumed by the scheduler
  WaitKind wait = WaitKind::None;
  int32_t waitFrame = 0;         // frame count when the wait began
  uint64_t waitEndOfFramePass = 0;
  double until = 0;
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;
  std::weak_ptr<RoutineState> other;
  std::exception_ptr error;
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

struct WaitAwaiter {
  explicit WaitAwaiter(WaitKind k, double a = 0) : kind(k), amount(a) {}
  WaitAwaiter(WaitKind k, std::function<bool()> p) : kind(k), predicate(std::move(p)) {}
  explicit WaitAwaiter(std::shared_ptr<AsyncOperation> op) : kind(WaitKind::Operation), operation(std::move(op)) {}
  explicit WaitAwaiter(std::weak_ptr<RoutineState> r) : kind(WaitKind::Routine), other(std::move(r)) {}

  WaitKind kind;
  double amount = 0;
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;
  std::weak_ptr<RoutineState> other;

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Suspend(h.promise().state);
  }
  void await_resume() const noexcept {}
  void Suspend(RoutineState* state);  // records the wait on the routine
};

struct NestedAwaiter;

}  // namespace detail

// The return type of routine functions. Move-only; handed to StartCoroutine or awaited by
// another routine. A Coroutine never started is destroyed without running.
class [[nodiscard]] Coroutine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent of a nested routine
    std::exception_ptr error;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          if (p.state) p.state->leaf = p.continuation;
          return p.continuation;
        }
        if (p.state) {
          p.state->finished = true;
          p.state->error = p.error;
        }
        return std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    detail::WaitAwaiter yield_value(std::nullptr_t) { return detail::WaitAwaiter(detail::WaitKind::NextFrame); }

    detail::WaitAwaiter await_transform(NextFrame) { return detail::WaitAwaiter(detail::WaitKind::NextFrame); }
    detail::WaitAwaiter await_transform(WaitForEndOfFrame) { return detail::WaitAwaiter(detail::WaitKind::EndOfFrame); }
    detail::WaitAwaiter await_transform(WaitForSeconds w) { return detail::WaitAwaiter(detail::WaitKind::Seconds, w.seconds); }
    detail::WaitAwaiter await_transform(WaitForSecondsRealtime w) {
      return detail::WaitAwaiter(detail::WaitKind::SecondsRealtime, w.seconds);
    }
    detail::WaitAwaiter await_transform(WaitUntil w) {
      return detail::WaitAwaiter(detail::WaitKind::Until, std::move(w.predicate));
    }
    detail::WaitAwaiter await_transform(WaitWhile w) {
      return detail::WaitAwaiter(detail::WaitKind::While, std::move(w.predicate));
    }
    template <class Op>
      requires std::is_base_of_v<AsyncOperation, Op>
    detail::WaitAwaiter await_transform(std::shared_ptr<Op> op) {
      return detail::WaitAwaiter(std::shared_ptr<AsyncOperation>(std::move(op)));
    }
    detail::WaitAwaiter await_transform(const Routine& r);
    detail::NestedAwaiter await_transform(Coroutine&& child);
  };

  Coroutine() = default;
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (h_) h_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  friend struct detail::NestedAwaiter;
  friend class MonoBehaviour;
  explicit Coroutine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> Release() { return std::exchange(h_, {}); }
  std::coroutine_handle<promise_type> h_;
};

// A started routine. Copyable; reads as not running once the routine has ended or was stopped.
class Routine {
 public:
  Routine() = default;
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
  }
  explicit operator bool() const { return !state_.expired(); }
  friend bool operator==(const Routine& a, const Routine& b) { return a.state_.lock() == b.state_.lock(); }

 private:
  friend class MonoBehaviour;
  friend class detail::EngineCore;
  friend struct Coroutine::promise_type;
  explicit Routine(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
struct NestedAwaiter {
  Coroutine child;
  bool await_ready() const noexcept { return !child.h_ || child.h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Coroutine::promise_type> parent) {
    auto& cp = child.h_.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    if (cp.state) cp.state->leaf = child.h_;
    return child.h_;
  }
  void await_resume() {
    if (child.h_ && child.h_.promise().error) std::rethrow_exception(child.h_.promise().error);
  }
};
}  // namespace detail

inline detail::WaitAwaiter Coroutine::promise_type::await_transform(const Routine& r) {
  return detail::WaitAwaiter(r.state_);
}
inline detail::NestedAwaiter Coroutine::promise_type::await_transform(Coroutine&& child) {
  return {std::move(child)};
}

}  // namespace engine
