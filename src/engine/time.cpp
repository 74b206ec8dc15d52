/*
 * Serves frame time from the shared state behind detail::Times() and real time from a replaceable
 * clock. The frame getters only read that state, and a flag in it switches time and deltaTime over
 * to the fixed-step values. Real time is the current clock reading minus a stored start-up
 * reading, so that reading must come from the same clock. Calendar time goes through a second
 * replaceable clock plus a time-zone offset held in minutes.
 */
#include "engine/time.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "engine/detail/time_state.h"

namespace engine {

namespace {
SteadyClock gSteady;
SystemWallClock gSystemWall;
// Neither pointer owns its clock, so an installed clock must outlive its use. The setters swap
// null for the built-in object, which lets clock() dereference without a check.
std::atomic<const IClock*> gClock{&gSteady};
std::atomic<const IWallClock*> gWall{&gSystemWall};

int32_t SystemOffsetMinutes() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC: 19800 / 60 gives 330 minutes.
  return static_cast<int32_t>(local.tm_gmtoff / 60);
}
std::atomic<int32_t>& OffsetMinutes() {
  // The system is asked once, on first use; a later daylight-saving change is not picked up.
  static std::atomic<int32_t> offset{SystemOffsetMinutes()};
  return offset;
}
}  // namespace

namespace detail {
TimeState& Times() {
  static TimeState state;
  return state;
}
void ResetTime() {
  TimeState& t = Times();
  t = TimeState{};
  // Comes after the wipe above, which would otherwise discard the new start-up reading.
  t.startupSeconds = Time::clock().Seconds();
  Time::timeScale = 1.0f;
  Time::fixedDeltaTime = 0.02f;
  Time::maximumDeltaTime = 1.0f / 3.0f;
}
}  // namespace detail

double SteadyClock::Seconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemWallClock::UtcMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
  const auto& t = detail::Times();
  return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::deltaTime() {
  const auto& t = detail::Times();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(detail::Times().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(detail::Times().unscaledDeltaTime); }
float Time::fixedTime() { return static_cast<float>(detail::Times().fixedTime); }
int32_t Time::frameCount() { return detail::Times().frameCount; }
float Time::timeSinceLevelLoad() {
  const auto& t = detail::Times();
  // Uses the frame time even inside a fixed step, unlike time().
  return static_cast<float>(t.time - t.levelLoadTime);
}
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() { return clock().Seconds() - detail::Times().startupSeconds; }
bool Time::inFixedTimeStep() { return detail::Times().inFixedStep; }

void Time::SetClock(const IClock* c) {
  // The new clock is stored before it is read, so startupSeconds has its origin and real time
  // restarts near 0.
  gClock.store(c ? c : &gSteady);
  detail::Times().startupSeconds = clock().Seconds();
}
const IClock& Time::clock() { return *gClock.load(); }

int64_t WallClock::UtcNowMilliseconds() { return clock().UtcMilliseconds(); }
int64_t WallClock::LocalNowMilliseconds() {
  // Widened before multiplying so the product is 64-bit; 330 minutes add 19800000 ms.
  return UtcNowMilliseconds() + static_cast<int64_t>(timeZoneOffsetMinutes()) * 60000;
}
int32_t WallClock::timeZoneOffsetMinutes() { return OffsetMinutes().load(); }
void WallClock::SetTimeZoneOffsetMinutes(int32_t minutes) { OffsetMinutes().store(minutes); }
void WallClock::Set(const IWallClock* c) { gWall.store(c ? c : &gSystemWall); }
const IWallClock& WallClock::clock() { return *gWall.load(); }

}  // namespace engine
