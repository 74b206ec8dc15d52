#pragma once
// A clock that moves only when told: monotonic seconds and UTC wall time advance together
// with Advance; SetWallMilliseconds moves only the wall clock (a user changing the device's
// date). Safe to read from any thread.
#include <atomic>
#include <cstdint>

#include "engine/time.h"

namespace testsupport {

class FakeClock final : public engine::IClock, public engine::IWallClock {
 public:
  // 2023-11-14 22:13:20 UTC by default.
  explicit FakeClock(int64_t wallStartMs = 1700000000000LL) : wallMs_(wallStartMs) {}

  double Seconds() const override { return static_cast<double>(nanos_.load()) / 1e9; }
  int64_t UtcMilliseconds() const override {
    return wallMs_.load() + (nanos_.load() - wallBaseNanos_.load()) / 1000000;
  }

  void Advance(double seconds) {
    if (seconds > 0) nanos_.fetch_add(static_cast<int64_t>(seconds * 1e9 + 0.5));
  }
  void SetWallMilliseconds(int64_t ms) {
    wallBaseNanos_.store(nanos_.load());
    wallMs_.store(ms);
  }

 private:
  std::atomic<int64_t> nanos_{0};
  std::atomic<int64_t> wallMs_;
  std::atomic<int64_t> wallBaseNanos_{0};
};

}  // namespace testsupport
