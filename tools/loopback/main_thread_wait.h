#pragma once
// Bounded waits for tests that talk to real sockets: the calling thread acts as the main
// thread and drains the engine's queue until the condition holds or the time is up.
#include <chrono>
#include <functional>

namespace loopback {

// True when the condition held in time. The condition is checked after every drain.
bool DrainUntil(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Drains for the whole period (to show that something does NOT arrive).
void DrainFor(std::chrono::milliseconds period);

}  // namespace loopback
