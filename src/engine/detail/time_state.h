#pragma once
// Frame time as the runtime writes it; included by src/engine/*.cpp only.
#include <cstdint>

namespace engine::detail {

struct TimeState {
  double time = 0;           // game time at the start of the frame
  double deltaTime = 0;      // game time this frame added
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;  // the value in force for the current fixed steps
  double levelLoadTime = 0;
  double startupSeconds = 0;     // clock reading at start-up
  int32_t frameCount = 0;
  bool inFixedStep = false;
};

TimeState& Times();
// Resets frame time and the settings, and restarts real time at the clock's current reading.
void ResetTime();

}  // namespace engine::detail
