// The hall login over a real game connection against the scripted hall server: what the
// request carries, what an accepted answer does to the account record and the windows, and
// how refusals, kicks and unreadable answers end.
#include <gtest/gtest.h>

#include "account/force_update_window.h"
#include "account/account_context.h"
#include "account/login_msg_mgr.h"
#include "chat/quick/quick_hooks.h"
#include "core/app_config.h"
#include "core/settings/settings.h"
#include "core/util/time_helper.h"
#include "ui/framework/framework_windows.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "hall/hall_fixture.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "platform/attribution_sdk.h"
#include "ui/framework/ui_manager.h"
#include "ui/reddot/red_dot_data.h"

namespace halltest {
namespace {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;
using Game::Hall::HallHooks;
using Game::Hall::HallWindow;
using Trelm::UIFramwork::UIManager;

// The hall world as the entry object creates it: the start screen signs in as a guest on a
// first start, and the hall login that follows is accepted by the hall server.
TEST_F(HallTest, TheHallWorldOpensTheStartScreenWhoseFirstStartReachesTheHall) {
  WorldManager::CreateWorld<Game::Hall::HallWorld>();
  EXPECT_NE(UIManager::Instance().GetWindw("StartWindow"), nullptr);
  EXPECT_TRUE(log.Contains("第一次登陆"));
  ASSERT_TRUE(Answered(Game::Hall::LoginMsgMgr::kForceUpdatePath));
  ASSERT_TRUE(Until([&] { return UIManager::Instance().GetWindw<HallWindow>() != nullptr; }));
  EXPECT_EQ(script->GuestLogins(), 1u);
  ASSERT_EQ(script->hall().Logins().size(), 1u);
  EXPECT_TRUE(script->hall().Logins()[0].accepted) << script->hall().Logins()[0].problem;
  EXPECT_EQ(user()->nickName(), "Guest1001");
  EXPECT_TRUE(WorldManager::IsHallWorld());
  EXPECT_EQ(UIManager::Instance().GetWindw("StartWindow"), nullptr);  // gone with the other windows
}

class HallLoginTest : public HallTest {
 protected:
  void SetUp() override {
    HallTest::SetUp();
    engine::SystemInfo::deviceModel = "Pixel 7";
    engine::SystemInfo::operatingSystem = "Android OS 14";
    CreateHall();
  }
  // The hall token of the settings in force.
  static std::string HallToken() { return core::Settings::Shared()->Get("HallMsgMgr.HallToken").value_or("?"); }
};

TEST_F(HallLoginTest, TheRequestCarriesTheHallTokenAndASignedTimeForFirstAndReconnectLogins) {
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_EQ(HallToken().size(), 12u);
  // A reconnect login on the same link.
  msg()->SendLoginHallServerRequest(kAccountId, kAccessToken, true);
  ASSERT_TRUE(Until([&] { return script->hall().Logins().size() == 2; }));

  const auto sent = Sent<H::LoginRequest>(kLoginMsg, D::Login);
  ASSERT_EQ(sent.size(), 2u);
  const std::int64_t now = TimeHelper::GetUtcNowMs();
  for (const auto& req : sent) {
    EXPECT_EQ(req.command(), D::Login);
    EXPECT_EQ(req.idx(), kAccountId);
    EXPECT_EQ(req.token(), HallToken());
    EXPECT_NE(req.token(), kAccessToken);
    // Milliseconds of the client's UTC clock.
    EXPECT_NEAR(static_cast<double>(std::stoll(req.time())), static_cast<double>(now), 60'000.0);
    EXPECT_EQ(req.sign(), VantHelper::GetSign({std::to_string(kAccountId)}, req.time()));
    EXPECT_EQ(req.did(), AppConfig::Instance().DeviceId);
    EXPECT_EQ(req.sysinfo(), "Pixel 7   Android OS 14  " + AppConfig::Instance().appVersion);
  }
  for (const auto& l : script->hall().Logins()) EXPECT_TRUE(l.accepted) << l.problem;
  // The log names the account, never a token.
  EXPECT_TRUE(log.Contains("id:" + std::to_string(kAccountId)));
  EXPECT_FALSE(log.Contains(HallToken()));
}

TEST_F(HallLoginTest, AnAcceptedLoginFillsTheRecordThenWritesTheLateFieldsAndEntersTheHall) {
  user()->newGuide = 7;
  user()->isCusSer = false;
  user()->FriendLimitCount = 9;
  int newGuideDuringSuccess = -1;
  HallHooks::joinWorldChatChannel = [&] {
    calls.push_back("joinWorldChatChannel");
    newGuideDuringSuccess = user()->newGuide;
  };
  UIManager::Instance().VisibleWindow(UIManager::kLoadingWindow);
  UIManager::Instance().ShowUISelect(Trelm::UIFramwork::SelectType::ONLYCONFRIM, "CommonTip");
  UIManager::Instance().PushWindowToStack<Trelm::UIFramwork::TempWindow3>();
  ASSERT_TRUE(ConnectAndLogin());

  // Windows went, the loading window stayed; the hall window is up and the hall is current.
  EXPECT_EQ(UIManager::Instance().GetWindw("SelectWindow"), nullptr);
  ASSERT_NE(UIManager::Instance().GetWindw<HallWindow>(), nullptr);
  EXPECT_TRUE(WorldManager::IsHallWorld());
  Trelm::UIFramwork::WindowBase* loading = UIManager::Instance().GetWindw(UIManager::kLoadingWindow);
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->Visible);
  // The loading window hides at 0.5 s, the pop-up stack starts at 1.3 s (the stack was
  // emptied with the windows, so a window pushed now is the one it shows).
  UIManager::Instance().PushWindowToStack<Trelm::UIFramwork::TempWindow3>();
  Run(0.45f);
  EXPECT_TRUE(loading->Visible);
  Run(0.1f);
  EXPECT_FALSE(loading->Visible);
  Run(0.65f);
  EXPECT_EQ(UIManager::Instance().GetWindw("TempWindow3"), nullptr);
  Run(0.1f);
  EXPECT_NE(UIManager::Instance().GetWindw("TempWindow3"), nullptr);

  ASSERT_TRUE(Answered("/account/accountRelation/loginInfo"));
  EXPECT_EQ(user()->id(), kUserId);
  EXPECT_EQ(user()->nickName(), "Tester");
  EXPECT_EQ(user()->gold(), 2000000);
  EXPECT_EQ(newGuideDuringSuccess, 7);  // written after the success path
  EXPECT_EQ(user()->newGuide, 0);
  EXPECT_EQ(user()->FriendLimitCount, 0);
  EXPECT_EQ(platform::AttributionSdk::customerUserId, "201001");
  EXPECT_TRUE(log.Contains("登陆大厅服务器成功...new guideStep:0"));
  // Then one currency refresh for the login: the hall window's on its creation (the login
  // does not ask a second time for the same balances).
  EXPECT_TRUE(Until([&] { return FramesOf(kHallMsg, D::FlushCurrency) == 1; }));
  Run(0.3f);
  EXPECT_EQ(FramesOf(kHallMsg, D::FlushCurrency), 1u);
}

TEST_F(HallLoginTest, TheAccountHooksStillAnswerForThePlayerAfterTheLoginEmptiedTheRecords) {
  // The hall login empties every data manager before it fills the record again: the hooks the
  // record set up when it was made must still answer for the signed-in player.
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_TRUE(RedDotData::userId);
  EXPECT_EQ(RedDotData::userId(), std::optional<int32_t>(kUserId));
  EXPECT_EQ(Trelm::Chat::QuickChatHooks::signedInUserId(), kUserId);
  EXPECT_EQ(account::AccountContext::loginType(), 1);
  account::AccountContext::setNickName("Facebook Name");
  EXPECT_EQ(user()->nickName(), "Facebook Name");
  EXPECT_FALSE(log.Contains("UserDataMgr.nickName"));
}

TEST_F(HallLoginTest, TheBindPreferencesFollowTheRecordOnTheSameDevice) {
  struct Case {
    bool facebook, mobile;
    std::int32_t loginType;
    bool sameDevice;
    int fbPref, mobilePref;
    std::string hideGuest;
  } cases[] = {
      {true, true, 3, true, 1, 0, "Yes"},  {false, true, 2, true, 0, 1, "Yes"}, {false, false, 1, true, 0, 0, ""},
      {true, false, 3, false, 0, 0, ""},   {false, false, 0, true, 0, 0, ""},
  };
  for (const auto& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    LoginDataModel account;
    account.id = kAccountId;
    account.token = kAccessToken;
    account.hasBindFaceBook = c.facebook;
    account.hasBindMobile = c.mobile;
    account.loginType = c.loginType;
    account.deviceId = c.sameDevice ? AppConfig::Instance().DeviceId : "other-device";
    user()->SetAccountData(account);
    logic()->EnterHallWorld();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isBindFaceBook", 0), c.fbPref);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isBindMobile", 0), c.mobilePref);
    EXPECT_EQ(engine::PlayerPrefs::GetString("IsForeverHideGuestButton", ""), c.hideGuest);
  }
}

TEST_F(HallLoginTest, ARefusalClosesTheLinkBeforeItsReportAndShowsTheCodesToast) {
  script->hall().SetOptions({"not-the-token", "", -1, true});
  UIManager::Instance().VisibleWindow(UIManager::kLoadingWindow);
  Listen(UIEventEnum::ShowLoginFeedBack);
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath));
  EXPECT_FALSE(net()->IsConnected());
  const ptrdiff_t closed = LogIndex("Socket DisConnect...");
  const ptrdiff_t reported = LogIndex("上报埋点信息:");
  ASSERT_GE(closed, 0);
  EXPECT_LT(closed, reported);
  const auto body = Report(10136);
  ASSERT_FALSE(body.is_null());
  EXPECT_EQ(body["eventType"], 3);
  EXPECT_EQ(body["ext"]["error"], std::to_string(D::LoginFaildPw));
  EXPECT_EQ(body["ext"]["model"], "Pixel 7");
  // In the login world: the feedback entry and the toast, the loading window hidden.
  EXPECT_EQ(Heard(UIEventEnum::ShowLoginFeedBack).size(), 1u);
  EXPECT_FALSE(UIManager::Instance().GetWindw(UIManager::kLoadingWindow)->Visible);
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Wrong password");
}

TEST_F(HallLoginTest, CodeTenOElevenOutsideTheLoginWorldIsAKickAndTenOFourteenOpensTheUpdateWindowOnce) {
  ASSERT_TRUE(ConnectAndLogin());
  logic()->LoginHallServerFailed(D::LoginFaildPw);
  EXPECT_TRUE(log.Contains("服务端主动断开客户端..."));
  ASSERT_NE(UIManager::Instance().GetWindw("SelectWindow"), nullptr);

  logic()->LoginHallServerFailed(D::LoginFaildVersion);
  logic()->LoginHallServerFailed(D::LoginFaildVersion);
  size_t updateWindows = 0;
  for (const auto& w : UIManager::Instance().AllWindows()) updateWindows += w->Name == "ForceUpdateWindow" ? 1 : 0;
  EXPECT_EQ(updateWindows, 1u);
  EXPECT_NE(UIManager::Instance().GetWindw<ForceUpdateWindow>(), nullptr);
}

TEST_F(HallLoginTest, AnAnswerThatDoesNotDecodeIsARefusalWithCodeZero) {
  UIManager::Instance().VisibleWindow(UIManager::kLoadingWindow);
  ASSERT_TRUE(ConnectAndLogin());
  // The connection is up again for the push.
  NetWorkManager* n = net();
  msg()->OnLoginResponse({0xff, 0xff, 0xff});
  EXPECT_TRUE(log.Contains("ErrorCode:0"));
  EXPECT_FALSE(UIManager::Instance().GetWindw(UIManager::kLoadingWindow)->Visible);
  EXPECT_FALSE(n->IsConnected());
}

}  // namespace
}  // namespace halltest
