/*
 * Runs the engine's main-thread queue on the calling thread, polling until a condition or a
 * deadline ends it.
 */
#include "loopback/main_thread_wait.h"

#include <thread>

#include "engine/main_thread.h"

namespace loopback {

bool DrainUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto& queue = engine::MainThreadQueue::Instance();
  queue.BindToCurrentThread();
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    queue.Drain();
    if (condition()) return true;
    // Tested after the condition, so even a zero timeout gets one drain and one check.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void DrainFor(std::chrono::milliseconds period) {
  DrainUntil([] { return false; }, period);
}

}  // namespace loopback
