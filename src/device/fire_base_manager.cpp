#include "device/fire_base_manager.h"

#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "core/util/helper_context.h"
#include "device/device_context.h"
#include "engine/object.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "net/net_context.h"
#include "platform/push_service.h"

using platform::PushService;

void FireBaseManager::Awake() { instance = this; }

void FireBaseManager::Start() { CheckDependencies(); }

void FireBaseManager::OnDestroy() {
  PushService::MessageReceived().Remove({this, &FireBaseManager::OnMessageReceived});
  PushService::TokenReceived().Remove({this, &FireBaseManager::OnTokenReceived});
  if (instance == this) instance = nullptr;
}

void FireBaseManager::CheckDependencies() {
  engine::Weak<FireBaseManager> self(this);
  PushService::CheckDependenciesAsync([self](int status) {
    if (auto* manager = self.Get()) manager->OnDependencyStatus(status);
  });
}

void FireBaseManager::OnDependencyStatus(int status) {
  if (status != 0) {
    Debuger::Error("Could not resolve all push-messaging dependencies: {0}", status);
    return;
  }
  app = PushService::DefaultApp();
  InitMessaging();
}

void FireBaseManager::InitMessaging() {
  PushService::MessageReceived().Add({this, &FireBaseManager::OnMessageReceived});
  PushService::TokenReceived().Add({this, &FireBaseManager::OnTokenReceived});
  Debuger::Log("Push messaging initialized");
}

void FireBaseManager::OnTokenReceived(const std::string& token) {
  Debuger::Error("Received Registration Token: {0}", MaskToken(token));
  pushToken = token;
  engine::PlayerPrefs::SetString(PlayerPrefsTAG::FireBaseToken, token);
  engine::PlayerPrefs::Save();
  const bool signedIn = net::NetContext::userId() != 0 && !core::HelperContext::accountToken().empty();
  if (signedIn) device::DeviceContext::savePushToken(pushToken);
}

void FireBaseManager::OnMessageReceived(const platform::PushMessage& message) {
  Debuger::Log("==================================");
  Debuger::Log("Received a new message,type={0}", LoggedText(message.messageType));
  if (message.notification) {
    Debuger::Log("title: {0}", LoggedText(message.notification->title));
    Debuger::Log("body: {0}", LoggedText(message.notification->body));
    if (message.notification->androidChannelId)
      Debuger::Log("android channel_id: {0}", LoggedText(*message.notification->androidChannelId));
  }
  if (!message.from.empty()) Debuger::Log("from: {0}", LoggedText(message.from));
  if (!message.link.empty()) Debuger::Log("link: {0}", LoggedText(message.link));
  if (!message.data.empty()) Debuger::Log("data:");
  Debuger::Log("==================================");
}

std::string FireBaseManager::MaskToken(const std::string& token) {
  return token.substr(0, 4) + "... (" + std::to_string(token.size()) + " characters)";
}

std::string FireBaseManager::LoggedText(const std::string& text) { return engine::LogText(text, kMaxLoggedText); }
