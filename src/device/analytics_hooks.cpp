/*
 * Moves the analytics object in the scene, logs named events, starts the online services in a
 * coroutine and counts frames down to a deliberate exception.
 */
#include "device/analytics_hooks.h"

#include <stdexcept>

#include "core/log/debuger.h"
#include "engine/transform.h"
#include "platform/online_services.h"

void UmengGameManager::SetParent(engine::Transform* parent) { transform()->SetParent(parent); }

void UmengGameManager::TrackEvent(const std::string& name) { Debuger::Log("analytics event {0}", name); }

void InitializeVantServices::StartServices() { StartCoroutine(Initialize()); }

engine::Coroutine InitializeVantServices::Initialize() {
  auto start = platform::OnlineServices::InitializeAsync(platform::ServicesOptions{environment});
  co_await start;
  // Nothing depends on the outcome: a failed start leaves the game as it is.
}

void CrashlyticsTester::CountDown() {
  const int next = counter - 1;
  if (next >= 0) {
    counter = next;
    return;
  }
  // Reloaded before the throw because nothing after it runs; with counter left at 0, each later
  // frame would throw as well.
  counter = kInterval;
  throw std::runtime_error(kMessage);
}
