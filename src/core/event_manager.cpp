#include "core/event_manager.h"

#include "core/util/helper_context.h"

EventManager::EventManager() {
  core::HelperContext::networkLost = [] { EventManager::Instance().NetworkLostEvent.Invoke(); };
  core::HelperContext::networkTypeChanged = [] { EventManager::Instance().NetworkTypeChanged.Invoke(); };
  core::HelperContext::networkBack = [] { EventManager::Instance().NetworkBack.Invoke(); };
}
