#pragma once
// Our own stand-in for a push-messaging service client: an asynchronous check that the
// client's dependencies are there (status from the script), the client's default app, and
// the token-received and message-received events. The service's events are delivered on the
// main thread at the next drain of the main-thread queue; whoever is subscribed then gets
// them, and nobody subscribed means they are lost. Nothing leaves the process.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/delegate.h"

namespace platform {

struct PushNotification {
  std::string title;
  std::string body;
  // Present when the notification carries Android parameters.
  std::optional<std::string> androidChannelId;
};

struct PushMessage {
  std::string messageType;
  std::optional<PushNotification> notification;
  std::string from;
  std::string link;
  std::map<std::string, std::string> data;
};

// The client's default app object.
struct PushApp {
  std::string name = "[DEFAULT]";
};

struct PushScript {
  // 0: available; another value is a failure status.
  int dependencyStatus = 0;
};

class PushService {
 public:
  using Script = PushScript;

  // The result arrives at a later drain of the main-thread queue.
  static void CheckDependenciesAsync(std::function<void(int status)> done);
  static PushApp* DefaultApp();
  static engine::Event<const std::string&>& TokenReceived();
  static engine::Event<const PushMessage&>& MessageReceived();

  // --- The service's side (any thread). ---
  static void DeliverToken(const std::string& token);
  static void DeliverMessage(const PushMessage& message);

  static inline Script script;
  static inline int dependencyChecks = 0;
  static void Reset();
};

}  // namespace platform
