#pragma once
// Connects the client to the push-messaging service: checks the client's dependencies at
// start, then keeps each device token it is given (saved under "FireBaseToken") and reports
// it to the game service while a player is signed in. Push messages reaching the running app
// are only logged, as data: nothing in them is opened, stored or acted on.
#include <string>

#include "engine/component.h"

namespace platform {
struct PushApp;
struct PushMessage;
}  // namespace platform

class FireBaseManager : public engine::MonoBehaviour {
 public:
  // Longest text of a message field that reaches the log.
  static constexpr size_t kMaxLoggedText = 512;

  static inline FireBaseManager* instance = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override {}
  void OnDisable() override {}
  void OnDestroy() override;

  void CheckDependencies();
  void OnDependencyStatus(int status);
  void InitMessaging();
  void OnMessageReceived(const platform::PushMessage& message);
  void OnTokenReceived(const std::string& token);
  // Where a push message could lead to a window; nothing does.
  void JumpWindow() {}

  // The log's form of a token: its first 4 characters and its length.
  static std::string MaskToken(const std::string& token);
  // A message field as logged: engine::LogText cut at kMaxLoggedText bytes.
  static std::string LoggedText(const std::string& text);

  platform::PushApp* app = nullptr;
  std::string pushToken;
};
