#pragma once
// Our own stand-ins for the engine's online services core (started once with its options)
// and for the crash-reporting service (which records every exception reaching the engine
// log). Nothing leaves the process.
#include <memory>
#include <string>
#include <vector>

#include "engine/async_operation.h"

namespace platform {

struct ServicesOptions {
  std::string environmentName;
};

// The start of the services: done at a later drain of the main-thread queue, failed or not.
class ServicesInitialization : public engine::AsyncOperation {
 public:
  bool failed = false;
  std::string error;
};

struct ServicesScript {
  // A failing start answers with this error.
  bool fail = false;
  std::string error = "services initialization failed";
};

class OnlineServices {
 public:
  using Script = ServicesScript;
  static std::shared_ptr<ServicesInitialization> InitializeAsync(const ServicesOptions& options);
  static inline Script script;
  // The options of every start, in order.
  static inline std::vector<ServicesOptions> starts;
  static void Reset();
};

class CrashReporter {
 public:
  // Listens to the engine log from now on (once).
  static void Install();
  static bool Installed();
  // The messages of the exceptions seen, in order.
  static std::vector<std::string> Exceptions();
  static void Reset();
};

}  // namespace platform
