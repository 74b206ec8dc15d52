#pragma once
// Frame time and the clocks behind it.
//
// Game time (time, deltaTime) advances by each frame's length, capped at maximumDeltaTime
// and scaled by timeScale; unscaled time advances by the frame's length as given. Inside
// FixedUpdate, time and deltaTime read the fixed-step values. realtimeSinceStartup reads a
// monotonic clock, so changing the device's wall clock never moves it.
//
// Clocks are injectable: IClock (monotonic seconds) for real time, IWallClock (UTC
// milliseconds since 1970) for dates; WallClock adds a settable time-zone offset.
#include <cstdint>

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  // Seconds from an arbitrary origin; never goes backwards.
  virtual double Seconds() const = 0;
};

class IWallClock {
 public:
  virtual ~IWallClock() = default;
  // Milliseconds since 1970-01-01 00:00:00 UTC.
  virtual int64_t UtcMilliseconds() const = 0;
};

class SteadyClock final : public IClock {
 public:
  double Seconds() const override;
};

class SystemWallClock final : public IWallClock {
 public:
  int64_t UtcMilliseconds() const override;
};

class Time {
 public:
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedTime();
  static int32_t frameCount();
  // Game time since the last scene load.
  static float timeSinceLevelLoad();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static bool inFixedTimeStep();

  // Settings, read at each frame. Negative time scales count as 0.
  static inline float timeScale = 1.0f;
  static inline float fixedDeltaTime = 0.02f;
  // Cap on the game time one frame adds, and so on the fixed steps one frame catches up.
  static inline float maximumDeltaTime = 1.0f / 3.0f;

  // The monotonic clock behind real time (null restores the steady clock). Resets the
  // start-up point to the clock's current reading.
  static void SetClock(const IClock* clock);
  static const IClock& clock();
};

class WallClock {
 public:
  static int64_t UtcNowMilliseconds();
  // UTC plus the time-zone offset.
  static int64_t LocalNowMilliseconds();
  // Minutes east of UTC; defaults to the system's offset at first use.
  static int32_t timeZoneOffsetMinutes();
  static void SetTimeZoneOffsetMinutes(int32_t minutes);
  // Null restores the system clock.
  static void Set(const IWallClock* clock);
  static const IWallClock& clock();
};

}  // namespace engine
