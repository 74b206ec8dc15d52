#include "core/util/intel.h"

#include "core/util/helper_context.h"

Intel::Intel() { RegisterMethod("Refresh", &Intel::Refresh); }

std::int32_t Intel::StateOf(engine::NetworkReachability r) {
  switch (r) {
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return 1;
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return 2;
    default: return 0;
  }
}

void Intel::Awake() { state = StateOf(engine::Application::internetReachability); }

void Intel::Start() { InvokeRepeating("Refresh", 1.0f, 2.0f); }

void Intel::OnDisable() { CancelInvoke("Refresh"); }

void Intel::Refresh() {
  std::int32_t next = StateOf(engine::Application::internetReachability);
  if (next == 0) {
    if (state > 0) core::HelperContext::networkLost();
    state = 0;
    return;
  }
  if (next != state) {
    if (state > 0)
      core::HelperContext::networkTypeChanged();
    else
      core::HelperContext::networkBack();
    state = next;
  }
}
