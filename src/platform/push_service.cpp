/*
 * Scripted push client whose results all travel through the main-thread queue, so callers see the
 * same delay as with a real service. The two events are function-local statics, looked up when a
 * posted task runs rather than when it is posted.
 */
#include "platform/push_service.h"

#include "engine/main_thread.h"

namespace platform {

void PushService::CheckDependenciesAsync(std::function<void(int status)> done) {
  ++dependencyChecks;
  // Read now, so a later change of the script does not alter this answer.
  const int status = script.dependencyStatus;
  engine::MainThreadQueue::Instance().Post([done = std::move(done), status] {
    if (done) done(status);
  });
}

PushApp* PushService::DefaultApp() {
  static PushApp app;
  return &app;
}

engine::Event<const std::string&>& PushService::TokenReceived() {
  static engine::Event<const std::string&> event;
  return event;
}

engine::Event<const PushMessage&>& PushService::MessageReceived() {
  static engine::Event<const PushMessage&> event;
  return event;
}

void PushService::DeliverToken(const std::string& token) {
  engine::MainThreadQueue::Instance().Post([token] { TokenReceived().Invoke(token); });
}

void PushService::DeliverMessage(const PushMessage& message) {
  engine::MainThreadQueue::Instance().Post([message] { MessageReceived().Invoke(message); });
}

// Tasks already posted still run, but find the events without the subscribers cleared here.
void PushService::Reset() {
  script = Script{};
  dependencyChecks = 0;
  TokenReceived().Clear();
  MessageReceived().Clear();
}

}  // namespace platform
