#pragma once
// Sign-up, binding, proofs and deletion against the loopback service, signed in as a guest
// whose hall login went through: the account peer answers every account path (a test scripts a
// path's answer with Reply), the game server records the hall frames the client sends. Window
// events the features raise are recorded; the reward window is a recorded hook. Every test ends
// with a check that no secret the test typed (password, its digest, SMS code, whole number)
// reached the log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "account/account_security_logic_ctrl.h"
#include "account/account_security_msg_mgr.h"
#include "account/account_security_types.h"
#include "account/signup_logic_ctrl.h"
#include "account/signup_msg_mgr.h"
#include "account/user_data_mgr.h"
#include "core/util/vant_helper.h"
#include "login_fixture.h"
#include "net/protocol/user.pb.h"
#include "net/reconnect_window.h"
#include "platform/android_bridge.h"

namespace accounttest {

struct RecordedEvent {
  UIEventEnum id;
  std::any arg;
};

class SecurityTest : public LoginTest {
 protected:
  // What the tests type; none of it may reach the log in clear.
  static constexpr const char* kNumber = "812345678";
  static constexpr const char* kPass = "abc123";
  static constexpr const char* kPassDigest = "e99a18c428cb38d5f260853678922e03";  // MD5 of "abc123"
  static constexpr const char* kSmsCode = "482913";

  void SetUp() override {
    moreToasts = R"({"key": "WhatsAppRegionError", "value": "WhatsApp only for 62", "toastEnum": 0, "showErrorCode": false},
      {"key": "SendsmsByWhatsAppFail", "value": "No WhatsApp", "toastEnum": 0, "showErrorCode": false},
      {"key": "SendsmsByWhatsApp", "value": "Sent by WhatsApp", "toastEnum": 0, "showErrorCode": false},
      {"key": "SendsmsByMobile", "value": "Sent by SMS", "toastEnum": 0, "showErrorCode": false},
      {"key": "CodeError", "value": "Bad code", "toastEnum": 0, "showErrorCode": false},
      {"key": "EmptySms", "value": "Code missing", "toastEnum": 0, "showErrorCode": false},
      {"key": "MobileCodeError", "value": "Number too short", "toastEnum": 0, "showErrorCode": false},
      {"key": "NoNet", "value": "No network", "toastEnum": 0, "showErrorCode": false},
      {"key": "SetPassFormatError", "value": "Weak password", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassFormatError", "value": "Password format", "toastEnum": 0, "showErrorCode": false},
      {"key": "PassModifySuccess", "value": "Password changed", "toastEnum": 0, "showErrorCode": false},
      {"key": "CancelBindApple", "value": "Apple binding cancelled", "toastEnum": 0, "showErrorCode": false},
      {"key": "CancelDeleteApple", "value": "Apple proof cancelled", "toastEnum": 0, "showErrorCode": false},
      {"key": "AccountBindOntherAccount", "value": "Bound to another account", "toastEnum": 0, "showErrorCode": false},
      {"key": "VerifySuccess", "value": "Verified", "toastEnum": 0, "showErrorCode": false},
      {"key": "AccountDeletedSuccess", "value": "Account deleted", "toastEnum": 0, "showErrorCode": false},
      {"key": "MobileBindSuccess", "value": "Mobile bound", "toastEnum": 0, "showErrorCode": false},
      {"key": "BindFBSuccess", "value": "Facebook bound", "toastEnum": 0, "showErrorCode": false},
      {"key": "BindFBfaided", "value": "Facebook binding failed", "toastEnum": 0, "showErrorCode": false},
      {"key": "BindAppleSuccess", "value": "Apple bound", "toastEnum": 0, "showErrorCode": false})" +
                 (extraSecurityToasts.empty() ? std::string() : ", " + extraSecurityToasts);
    moreSocketErrors = R"({"Key": 0, "value": "Code 0", "toastEnum": 0, "showErrorCode": false},
      {"Key": 322, "value": "Code 322", "toastEnum": 0, "showErrorCode": false},
      {"Key": 324, "value": "Code 324", "toastEnum": 0, "showErrorCode": false},
      {"Key": 401, "value": "Code 401", "toastEnum": 0, "showErrorCode": false})";
    CopyWindows({"ReconnectWindow", "LoadingWindow"});
    CopyWindows(extraWindows);
    LoginTest::SetUp();
    for (UIEventEnum id : {UIEventEnum::GetSMSCodeCallBack, UIEventEnum::VerifySMSCodeCallBack, UIEventEnum::ModifyPassCallBack,
                           UIEventEnum::BindMobileCallBack, UIEventEnum::BindFaceBookCallBack, UIEventEnum::BindAppleCallBack,
                           UIEventEnum::VerifyAccountSuccess})
      Listen(id, [this, id](const std::any& a) { events.push_back({id, a}); });
    account::AccountContext::showRewardItem = [this](std::int32_t id, std::int64_t n) { rewards.emplace_back(id, n); };
    signup = World::GetExitsLogicCtrl<Game::Hall::SignupLogicCtrl>();
    security = World::GetExitsLogicCtrl<Game::Hall::AccountSecurityLogicCtrl>();
    ASSERT_NE(signup, nullptr);
    ASSERT_NE(security, nullptr);
    platform::AndroidBridge::installedPackages = {"com.whatsapp"};
  }

  void TearDown() override {
    for (const auto& line : log.lines())
      for (const char* secret : {kNumber, kPass, kPassDigest, kSmsCode})
        EXPECT_EQ(line.message.find(secret), std::string::npos) << "a secret in the log: " << line.message;
    LoginTest::TearDown();
  }

  // Signs in as a guest and lets the hall login through; the record then holds the test's player.
  void SignIn() {
    ASSERT_EQ(logic->LoginWithGuest(), 0);
    ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
    ASSERT_TRUE(testsupport::FramesUntil([this] { Frame(0.02f); }, [&] { return log.Contains("登陆大厅服务器成功"); }));
    WorldManager::curWorldEnum = WorldEnum::HallWorld;
    // The hall window would take over from the loading window here.
    ui().HideWindow(Trelm::UIFramwork::UIManager::kLoadingWindow);
    user = HallWorldUser();
    user->SetId(kAccountId);
    user->SetNickName("Rina");
    user->SetCountry(18);
    user->IsSavePass = true;
    events.clear();
  }

  void Reply(const std::string& path, int code, const nlohmann::json& data = nullptr) {
    nlohmann::json a{{"resultCode", code}, {"resultMsg", "m"}};
    if (!data.is_null()) a["data"] = data;
    peer->account->SetPathReply(path, loopback::HttpReply::Json(a.dump()));
  }
  void ReplyRaw(const std::string& path, loopback::HttpReply reply) { peer->account->SetPathReply(path, std::move(reply)); }
  static loopback::HttpReply Dropped() {
    loopback::HttpReply r = loopback::HttpReply::Json(std::string(400, ' '));
    r.closeMidBody = true;
    return r;
  }
  // Waits for the request to `path` number `n` (1-based) and then for its answer to be handled.
  loopback::OpenedRequest Sent(const std::string& path, size_t n = 1) {
    EXPECT_TRUE(Pump([&] { return LoginRequests(path).size() >= n; })) << path;
    PumpFor(std::chrono::milliseconds(60));
    auto all = LoginRequests(path);
    return all.size() >= n ? all[n - 1] : loopback::OpenedRequest{};
  }
  const RecordedEvent* LastEvent(UIEventEnum id) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }
  bool WaitEvent(UIEventEnum id) { return Pump([&] { return LastEvent(id) != nullptr; }); }
  int EventCode(UIEventEnum id) const { return std::any_cast<int>(LastEvent(id)->arg); }

  size_t HallFrames(std::int32_t command) const {
    size_t n = 0;
    for (const auto& f : server->Frames())
      n += f.frame.type == static_cast<std::int32_t>(SocketMsgType::hallMsg) && f.frame.command == command ? 1 : 0;
    return n;
  }
  // Lets a toast on screen run out, so the next check sees only what comes after.
  void ClearToast() {
    for (int i = 0; i < 10 && !ToastText().empty(); ++i) Advance(1.0f);
    ASSERT_EQ(ToastText(), "");
  }
  bool OverlayShown() { return ui().GetWindw<ReconnectWindow>() != nullptr; }

  std::string extraSecurityToasts;
  std::vector<std::string> extraWindows;
  Game::Hall::SignupLogicCtrl* signup = nullptr;
  Game::Hall::AccountSecurityLogicCtrl* security = nullptr;
  Game::Hall::UserDataMgr* user = nullptr;
  std::vector<RecordedEvent> events;
  std::vector<std::pair<std::int32_t, std::int64_t>> rewards;
};

}  // namespace accounttest
