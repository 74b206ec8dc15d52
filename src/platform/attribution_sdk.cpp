/*
 * Appends each event to an in-memory list, logging its name but not its values, and keeps one
 * customer user id until Reset.
 */
#include "platform/attribution_sdk.h"

#include "engine/log.h"

namespace platform {

void AttributionSdk::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
  engine::Debug::Log("Attribution event " + eventName);
  events.push_back({eventName, values});
}

void AttributionSdk::SetCustomerUserId(const std::string& id) { customerUserId = id; }

void AttributionSdk::Reset() {
  events.clear();
  customerUserId.clear();
}

}  // namespace platform
