#pragma once
// A tween manager of the test's own, stepped frame by frame on a fake clock, and a log
// of what happened at which time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace engine::testing {

class TweenClock {
 public:
  explicit TweenClock(TweenManager& m) : m_(m) {}

  // One frame of dt seconds (scaled and unscaled alike unless given).
  void Frame(float dt) { Frame(dt, dt); }
  void Frame(float dt, float unscaledDt) {
    now_ += static_cast<double>(unscaledDt);
    m_.Step(dt, unscaledDt);
  }
  // Frames of dt until `seconds` have passed.
  // The default frame (1/64 s) is exact in binary, so times add up without drift.
  void Run(double seconds, float dt = 1.0f / 64) {
    double end = now_ + seconds;
    while (now_ + 1e-9 < end) Frame(static_cast<float>(std::min<double>(dt, end - now_)));
  }
  double now() const { return now_; }

 private:
  TweenManager& m_;
  double now_ = 0;
};

struct Event {
  std::string what;
  double at;
};

class EventLog {
 public:
  explicit EventLog(const TweenClock& c) : clock_(c) {}
  TweenCallback Mark(std::string what) {
    return [this, what = std::move(what)] { events_.push_back({what, clock_.now()}); };
  }
  void Add(std::string what) { events_.push_back({std::move(what), clock_.now()}); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e.what);
    return out;
  }
  // The time of the first event of that name, or -1.
  double TimeOf(const std::string& what) const {
    for (const auto& e : events_)
      if (e.what == what) return e.at;
    return -1;
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& e : events_) n += e.what == what;
    return n;
  }
  void Clear() { events_.clear(); }

 private:
  const TweenClock& clock_;
  std::vector<Event> events_;
};

// A tween fixture with its own manager.
class TweenTest : public ::testing::Test {
 protected:
  TweenManager m;
  TweenClock clock{m};
  EventLog log{clock};

  Tween FloatTo(float& v, float end, float duration) {
    return m.To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
  }
};

}  // namespace engine::testing
