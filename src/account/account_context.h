#pragma once
// What the account record reads from services that live above it (the hall message manager).
// Each owner installs its function when it starts; until then the defaults answer. Main thread.
#include <functional>
#include <string>

namespace account {

struct AccountContext {
  // The hall message manager's push-token report; it sends only a token that is not empty.
  // Default: nobody reports.
  static inline std::function<void(const std::string& pushToken)> savePushToken = [](const std::string&) {};
};

}  // namespace account
