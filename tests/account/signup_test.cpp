// Mobile sign-up over the loopback service: the SMS-code, code-check, registration and
// password-reset requests as the account service reads them, the input checks of the sign-up
// logic, the answers' window events, and the password input filter.
#include "security_fixture.h"

#include "engine/application.h"

namespace accounttest {
namespace {

using ::testing::ElementsAre;
using Game::Hall::CodeType;
using Game::Hall::SignupMsgMgr;
using nlohmann::json;

class SignupTest : public SecurityTest {
 protected:
  void TearDown() override {
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    SecurityTest::TearDown();
  }
};

TEST_F(SignupTest, CodeRequestsCarryTheNumberWithoutOneLeadingZeroAndTheChosenChannel) {
  SignIn();
  ASSERT_EQ(signup->VerifyMobileAndGetSMSCode("0812345", 1, 0, false, "+62"), 0);
  auto r = Sent(SignupMsgMgr::kSendSmsPath);
  EXPECT_THAT(MemberOrder(r), ElementsAre("mobile", "areaCode", "codeType", "sendPlatform"));
  EXPECT_EQ(r.body["mobile"], "812345");
  EXPECT_EQ(r.body["areaCode"], "62") << "the area code travels as text, without its plus";
  EXPECT_EQ(r.body["codeType"], 1);
  EXPECT_EQ(r.body["sendPlatform"], 0);

  ASSERT_EQ(signup->VerifyMobileAndGetSMSCode("00812", 2, 0, true, ""), 0);
  r = Sent(SignupMsgMgr::kSendSmsPath, 2);
  EXPECT_EQ(r.body["mobile"], "0812") << "only one zero goes";
  EXPECT_EQ(r.body["areaCode"], "62") << "no text: the record's area code";
  EXPECT_EQ(r.body["sendPlatform"], 1) << "WhatsApp is installed and the area code is 62";
  EXPECT_TRUE(log.Contains("检测到WhatsApp"));
}

TEST_F(SignupTest, CodeRequestChecksRefuseLocallyAndSendNothing) {
  SignIn();
  struct Case {
    const char* what;
    std::string mobile;
    int codeType;
    bool whatsApp;
    int country;  // record's country (18: 62, 1: 60)
    std::vector<std::string> packages;
    bool online;
    int result;
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"empty number", "", 1, false, 18, {"com.whatsapp"}, true, 1, ""},
      {"four characters", "8123", 1, false, 18, {"com.whatsapp"}, true, 2, ""},
      {"no network", "812345", 1, false, 18, {"com.whatsapp"}, false, 3, ""},
      {"WhatsApp with area code 60", "812345", 1, true, 1, {"com.whatsapp"}, true, 5, "WhatsApp only for 62"},
      {"WhatsApp not installed", "812345", 1, true, 18, {"com.android.chrome"}, true, 5, "No WhatsApp"},
      {"unknown code type", "812345", 9, false, 18, {"com.whatsapp"}, true, 7, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearToast();
    user->SetCountry(c.country);
    platform::AndroidBridge::installedPackages = c.packages;
    engine::Application::internetReachability =
        c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
    EXPECT_EQ(signup->VerifyMobileAndGetSMSCode(c.mobile, c.codeType, 0, c.whatsApp, "+62"), c.result);
    EXPECT_EQ(ToastText(), c.toast);
  }
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  PumpFor(std::chrono::milliseconds(80));
  EXPECT_TRUE(LoginRequests(SignupMsgMgr::kSendSmsPath).empty());
  EXPECT_TRUE(log.Contains("unknown code type 9"));
}

TEST_F(SignupTest, CodeAnswersRaiseTheirCodeAndTellTheChannel) {
  SignIn();
  struct Case {
    const char* what;
    loopback::HttpReply reply;
    int code;
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"by SMS", loopback::HttpReply::Json(json{{"resultCode", 200}, {"data", {{"sendPlatform", 0}}}}.dump()), 200, "Sent by SMS"},
      {"by WhatsApp", loopback::HttpReply::Json(json{{"resultCode", 200}, {"data", {{"sendPlatform", 1}}}}.dump()), 200,
       "Sent by WhatsApp"},
      {"refused", loopback::HttpReply::Json(json{{"resultCode", 500}}.dump()), 500, ""},
      {"not JSON", loopback::HttpReply::Text("<html>"), 0, ""},
      {"no resultCode", loopback::HttpReply::Json(json{{"data", 1}}.dump()), 0, ""},
  };
  size_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearToast();
    events.clear();
    ReplyRaw(SignupMsgMgr::kSendSmsPath, c.reply);
    ASSERT_EQ(signup->VerifyMobileAndGetSMSCode(kNumber, 1, 0, false, "+62"), 0);
    Sent(SignupMsgMgr::kSendSmsPath, ++n);
    ASSERT_TRUE(WaitEvent(UIEventEnum::GetSMSCodeCallBack));
    EXPECT_EQ(EventCode(UIEventEnum::GetSMSCodeCallBack), c.code);
    EXPECT_EQ(ToastText(), c.toast);
  }
  EXPECT_EQ(log.Count("/account/sms/sendSms: the answer is not a JSON object"), 1u);
  EXPECT_EQ(log.Count("/account/sms/sendSms: the answer has no integer resultCode"), 1u);
}

TEST_F(SignupTest, CodeChecksGiveTheirResultsAndConsentHasItsOwn) {
  SignIn();
  struct Case {
    const char* what;
    std::string mobile, code;
    int privacy;
    bool online;
    int result;
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"empty number", "", "123456", 1, true, 1, ""},
      {"empty code", "812345", "", 1, true, 2, ""},
      {"five digits", "812345", "12345", 1, true, 3, ""},
      {"seven digits", "812345", "1234567", 1, true, 3, ""},
      {"no consent", "812345", "123456", 0, true, 6, "Agree first"},
      {"no network", "812345", "123456", 1, false, 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearToast();
    engine::PlayerPrefs::SetInt("privacyState", c.privacy);
    engine::Application::internetReachability =
        c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
    EXPECT_EQ(signup->VerifySMSCodeAndLogin(c.mobile, c.code, 2, "62", false), c.result);
    EXPECT_EQ(ToastText(), c.toast);
  }
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  engine::PlayerPrefs::SetInt("privacyState", 1);
  EXPECT_EQ(signup->VerifySMSCodeAndLogin("812345", "123456", 0, "62", false), 7) << "unknown purpose";
  PumpFor(std::chrono::milliseconds(80));
  EXPECT_TRUE(LoginRequests(SignupMsgMgr::kJudgeSmsCodePath).empty());
  EXPECT_TRUE(LoginRequests(Game::Hall::LoginMsgMgr::kSmsLoginPath).empty());
  EXPECT_TRUE(LoginRequests(Game::Hall::AccountSecurityMsgMgr::kVerifyPath).empty());
}

TEST_F(SignupTest, EachPurposeOfACheckedCodeGoesToItsOwnRequest) {
  SignIn();
  // Forgotten password: the code check, whose answer comes back as the event.
  Reply(SignupMsgMgr::kJudgeSmsCodePath, 200);
  ASSERT_EQ(signup->VerifySMSCodeAndLogin("0812345678", kSmsCode, static_cast<int>(CodeType::FORGET), "62", false), 0);
  auto r = Sent(SignupMsgMgr::kJudgeSmsCodePath);
  EXPECT_THAT(MemberOrder(r), ElementsAre("codeType", "smsCode", "mobile", "areaCode"));
  EXPECT_EQ(r.body["codeType"], 2);
  EXPECT_EQ(r.body["smsCode"], kSmsCode);
  EXPECT_EQ(r.body["mobile"], kNumber);
  EXPECT_EQ(r.body["areaCode"], 62);
  ASSERT_TRUE(WaitEvent(UIEventEnum::VerifySMSCodeCallBack));
  EXPECT_EQ(EventCode(UIEventEnum::VerifySMSCodeCallBack), 200);

  // Deletion proof: the verification with the area code and number as the user id.
  ASSERT_EQ(signup->VerifySMSCodeAndLogin("0812345678", kSmsCode, static_cast<int>(CodeType::DELETE), "+62", false), 0);
  r = Sent(Game::Hall::AccountSecurityMsgMgr::kVerifyPath);
  EXPECT_THAT(MemberOrder(r), ElementsAre("thirdPartyToken", "thirdPartyUserId", "type", "bizType"));
  EXPECT_EQ(r.body["thirdPartyUserId"], std::string("62-") + kNumber);
  EXPECT_EQ(r.body["thirdPartyToken"], kSmsCode);
  EXPECT_EQ(r.body["type"], 1);
  EXPECT_EQ(r.body["bizType"], 4);
  EXPECT_TRUE(log.Contains("userId:62-812****78"));

  // Sign-in and registration: the SMS sign-in, the number remembered for the screen.
  ASSERT_EQ(signup->VerifySMSCodeAndLogin("0812345678", kSmsCode, static_cast<int>(CodeType::REGISTERANDLOGIN), "62", true), 0);
  r = Sent(Game::Hall::LoginMsgMgr::kSmsLoginPath);
  EXPECT_EQ(r.body["mobile"], kNumber);
  EXPECT_EQ(r.body["active"], true);
  EXPECT_EQ(engine::PlayerPrefs::GetString("LastInputPhone"), "0812345678");
  EXPECT_EQ(user->loginType(), 11);
}

TEST_F(SignupTest, RegistrationAndResetSendTheDigestOnlyForAPasswordThatKeepsTheRule) {
  SignIn();
  struct Case {
    const char* pass;
    bool valid;
  };
  for (const Case& c : std::vector<Case>{{"abcdef", false}, {"123456", false}, {"ab1", false}, {"abc123", true},
                                          {"abcde1", true}, {"Zz9.@$", true}}) {
    SCOPED_TRACE(c.pass);
    EXPECT_EQ(VantHelper::VerifyPassisVaild(c.pass), c.valid);
  }
  EXPECT_EQ(signup->RegisterMobile(kNumber, "abcdef", kSmsCode), 1);
  EXPECT_EQ(signup->ModifyMobilePass(kNumber, "123456", kSmsCode), 1);

  ASSERT_EQ(signup->RegisterMobile("0812345678", kPass, kSmsCode), 0);
  auto r = Sent(SignupMsgMgr::kRegisterPath);
  EXPECT_THAT(MemberOrder(r), ElementsAre("smsCode", "mobile", "areaCode", "password", "nationalityId", "deviceId",
                                          "deviceType", "downloadChannelId", "languageId"));
  EXPECT_EQ(r.body["mobile"], kNumber);
  EXPECT_EQ(r.body["password"], kPassDigest);
  EXPECT_EQ(r.body["areaCode"], 62);
  EXPECT_EQ(r.body["nationalityId"], 18);
  EXPECT_EQ(r.body["deviceId"], AppConfig::Instance().DeviceId);
  EXPECT_EQ(logic->lastLoginMobile, "0812345678") << "the sign-in that follows remembers the number";
  EXPECT_EQ(logic->lastMobilePass, kPass);

  Reply(SignupMsgMgr::kSetPasswordPath, 200);
  ASSERT_EQ(signup->ModifyMobilePass("0812345678", kPass, kSmsCode), 0);
  r = Sent(SignupMsgMgr::kSetPasswordPath);
  EXPECT_THAT(MemberOrder(r), ElementsAre("smsCode", "mobile", "areaCode", "password"));
  EXPECT_EQ(r.body["password"], kPassDigest);
  EXPECT_EQ(r.body["smsCode"], kSmsCode);
  ASSERT_TRUE(WaitEvent(UIEventEnum::ModifyPassCallBack));
  EXPECT_EQ(EventCode(UIEventEnum::ModifyPassCallBack), 200);
  EXPECT_TRUE(log.Contains("ModifyMobilePassResponse:"));
}

TEST_F(SignupTest, APasswordCodeCheckOrResetLostInTransportRaisesCodeZero) {
  SignIn();
  ReplyRaw(SignupMsgMgr::kSetPasswordPath, Dropped());
  ASSERT_EQ(signup->ModifyMobilePass(kNumber, kPass, kSmsCode), 0);
  ASSERT_TRUE(WaitEvent(UIEventEnum::ModifyPassCallBack));
  EXPECT_EQ(EventCode(UIEventEnum::ModifyPassCallBack), 0);
  ReplyRaw(SignupMsgMgr::kJudgeSmsCodePath, Dropped());
  ASSERT_EQ(signup->VerifySMSCodeAndLogin(kNumber, kSmsCode, 2, "62", false), 0);
  ASSERT_TRUE(WaitEvent(UIEventEnum::VerifySMSCodeCallBack));
  EXPECT_EQ(EventCode(UIEventEnum::VerifySMSCodeCallBack), 0);
}

TEST(PasswordFilter, TypedOneCharacterAtATimeOnlyDigitsLettersAndTheTwelveSignsStay) {
  struct Case {
    std::string typed;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"7", true},  {"q", true},  {"Q", true},  {".", true},  {"@", true},  {"$", true},   {"!", true},
      {"%", true},  {"*", true},  {"#", true},  {"_", true},  {"~", true},  {"?", true},   {"&", true},
      {"^", true},  {" ", false}, {",", false}, {"-", false}, {"é", false}, {"中", false}, {"😀", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string field = "ab1";
    field = Game::Hall::FilterPasswordInput(field + c.typed);
    EXPECT_EQ(field, c.stays ? "ab1" + c.typed : "ab1");
  }
  EXPECT_EQ(Game::Hall::FilterPasswordInput(""), "");
}

}  // namespace
}  // namespace accounttest
