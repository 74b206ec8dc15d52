#pragma once
// Our own stand-in for the install-attribution SDK: in-app events with their values and the
// customer user id. Calls are recorded; nothing leaves the process.
#include <map>
#include <string>
#include <vector>

namespace platform {

class AttributionSdk {
 public:
  static void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& values = {});
  static void SetCustomerUserId(const std::string& id);

  struct Event {
    std::string name;
    std::map<std::string, std::string> values;
  };
  static inline std::vector<Event> events;
  static inline std::string customerUserId;
  static void Reset();
};

}  // namespace platform
