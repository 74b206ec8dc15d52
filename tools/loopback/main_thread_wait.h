#pragma once
// Bounded waits for tests that talk to real sockets: the calling thread acts as the main
// thread and drains the engine's queue until the condition holds or the time is up.
#include <chrono>
#include <functional>

namespace loopback {

// How long a test waits for an answer that must come: so long that only a real hang reaches
// it, since a wait ends as soon as its event is there and a loaded machine (parallel tests,
// sanitizers) can take seconds to schedule a loopback answer.
inline constexpr std::chrono::seconds kAnswerCeiling{60};

// True when the condition held in time. The condition is checked after every drain.
bool DrainUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kAnswerCeiling);

// Drains for the whole period (to show that something does NOT arrive).
void DrainFor(std::chrono::milliseconds period);

}  // namespace loopback
