// The sign-up, password, binding, security, proof, activation and deletion windows on a live
// window manager, driven by injected clicks and typing over the loopback service, signed in.
#include <filesystem>

#include "account/account_security_window.h"
#include "account/delete_account_window.h"
#include "account/login_window.h"
#include "account/signup_window.h"
#include "core/app_config.h"
#include "engine/application.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "security_fixture.h"
#include "platform/facebook_sdk.h"
#include "ui/framework/select_window.h"

namespace accounttest {
namespace {

using ::testing::ElementsAre;
using Game::Hall::AccountSecurityMsgMgr;
using Game::Hall::SignupMsgMgr;
using nlohmann::json;
using testsupport::DrawsText;
using testsupport::Ink;

// Fixture for the window tests. It pins the screen to 960x540 so that injected clicks and captured
// pixels land in known places, and names the windows these tests need on top of the base fixture's
// own. What it changes in process-wide state, such as the screen size, region, Apple availability
// and network, it puts back, because a test can stop half way at a fatal assertion.
class AccountWindowsTest : public SecurityTest {
 protected:
  // The old screen size is already saved when this body runs, because default member initialisers
  // come before the constructor body. Size and window list are set here, and so stand before SetUp
  // starts.
  AccountWindowsTest() {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
    extraWindows = {"SignupWindow",        "SetPassWindow",       "AccountSecurityWindow", "BindMobileWindow",
                    "VerifyAccountWindow", "ActiveAccountWindow", "DeleteAccountWindow"};
  }
  ~AccountWindowsTest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }
  void SetUp() override {
    // Has to be assigned before SecurityTest::SetUp() runs below. The string is a bare run of JSON
    // objects with commas between them, with no enclosing brackets and no trailing comma, so a new
    // row must keep that shape.
    moreTexts = R"({"Key": "DeleteAccountDes", "value": "{0} friends, level {1}, {2} decorations, {3} coins, {4} diamonds, {5}"},
      {"Key": "sureDeleteAccount", "value": "Delete {0}?"}, {"Key": "ForgetPassTitle", "value": "Forgot password"},
      {"Key": "DeleteAccountKey", "value": "Delete account"}, {"Key": "LoginWithMobile", "value": "Phone login"})";
    SecurityTest::SetUp();
  }
  void TearDown() override {
    // These three are globals that single tests overwrite: the region and Apple loop ends on India
    // with Apple on, and the binding test switches the network off. Resetting them here keeps one
    // test's choice from reaching the next, even when an assertion ended the test early.
    AppConfig::Instance().AppRegion = AppRegion::India;
    platform::AppleSignIn::available = false;
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    SecurityTest::TearDown();
  }

  // Sends the text through the field's typing path, so per-character filtering applies, unlike
  // SetText. Typing adds to what is there: "abc12" followed by "3" gives "abc123". The fatal
  // assertion leaves only this helper, and the calling test carries on.
  void Type(engine::InputField* f, const std::string& text) {
    ASSERT_NE(f, nullptr);
    f->ActivateInputField();
    f->ProcessTypedText(text);
  }
  // Pops the window up and runs 0.3 seconds of frames so that it is in place before the test
  // clicks or reads it. A failed open is recorded but null is still returned, so a caller that
  // must not go on has to assert on the result.
  template <class W>
  W* Open() {
    auto* w = ui().PopUpWindow<W>();
    EXPECT_NE(w, nullptr);
    Run(0.3f);
    return w;
  }
  // GetWindw gives null for a window that was hidden as well as for one never opened. Window and
  // component pointers taken earlier are still read after a hide in several tests, so this tells
  // whether a window is up, not whether its object exists.
  template <class W>
  bool Visible() {
    return ui().GetWindw<W>() != nullptr;
  }
  // A null button counts as not interactable.
  static bool Interactable(engine::Button* b) { return b && b->interactable(); }
  // Confirms the select dialog on screen.
  void ConfirmDialog() {
    auto* dialog = ui().GetWindw<Trelm::UIFramwork::SelectWindow>();
    ASSERT_NE(dialog, nullptr);
    Click(dialog->dataComponent()->SureButton.Get());
  }
  // Opens the window through the AccountContext hook, which carries the code type, instead of
  // popping it up directly. The type picks the purpose: 1 is the phone login, 2 the forgotten
  // password, and 4, reached from the deletion flow, the proof before a deletion.
  SignupWindow* OpenSignUp(int codeType) {
    account::AccountContext::openSignUp(codeType);
    Run(0.3f);
    auto* w = ui().GetWindw<SignupWindow>();
    EXPECT_NE(w, nullptr);
    return w;
  }

  int savedW_ = engine::Screen::width, savedH_ = engine::Screen::height;
};

// ---- sign-up and password screens ----

TEST_F(AccountWindowsTest, TheCodeCountdownRunsFromSixtyAndAFailedAnswerEndsItAtOnce) {
  SignIn();
  SignupWindow* w = OpenSignUp(1);
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_EQ(d->Text("TitleText")->text(), "Phone login");
  EXPECT_TRUE(d->Shown("ChangeLoginButton"));
  Type(d->Input("PhoneInput"), kNumber);
  Click(d->Button("GetCodeButton"));
  EXPECT_EQ(d->Text("CountdownText")->text(), "60");
  EXPECT_TRUE(d->Shown("CountdownText"));
  EXPECT_FALSE(d->Shown("ObtainTextPro"));
  EXPECT_FALSE(Interactable(d->Button("GetCodeButton")));
  EXPECT_FALSE(d->Toggle("SmsToggle")->interactable());
  EXPECT_FALSE(d->Toggle("WhatsAppToggle")->interactable());
  Advance(1.0f);
  EXPECT_EQ(d->Text("CountdownText")->text(), "59");
  // A refused code request ten seconds in gives the controls back at once.
  for (int i = 0; i < 9; ++i) Advance(1.0f);
  EXPECT_EQ(d->Text("CountdownText")->text(), "50");
  // The code request's own answer may have raised a toast at any frame; waiting it out moves
  // the clock, so the countdown is read again after that.
  ClearToast();
  const std::string shownAtRefusal = d->Text("CountdownText")->text();
  // The result is dispatched by hand, so the refusal arrives at a known frame instead of whenever
  // the service answers. A code without a text of its own shows up as "Code 500".
  UIEventControl::Dispatch(UIEventEnum::GetSMSCodeCallBack, 500);
  EXPECT_FALSE(w->countdown().running());
  EXPECT_TRUE(Interactable(d->Button("GetCodeButton")));
  EXPECT_TRUE(d->Shown("ObtainTextPro"));
  EXPECT_FALSE(d->Shown("CountdownText"));
  EXPECT_EQ(ToastText(), "Code 500");
  Advance(1.0f);
  EXPECT_EQ(d->Text("CountdownText")->text(), shownAtRefusal) << "the cancelled countdown stays still";

  // Again, to the end.
  Click(d->Button("GetCodeButton"));
  // A second request starts again from 60, not from where the cancelled countdown stopped. Sixty
  // steps of one second then bring it to 0, where the controls come back without any event.
  EXPECT_EQ(d->Text("CountdownText")->text(), "60");
  for (int i = 0; i < 60; ++i) Advance(1.0f);
  EXPECT_EQ(d->Text("CountdownText")->text(), "0");
  EXPECT_TRUE(Interactable(d->Button("GetCodeButton")));
  EXPECT_TRUE(d->Shown("ObtainTextPro"));
  EXPECT_TRUE(d->Toggle("SmsToggle")->interactable());
  EXPECT_TRUE(d->Toggle("WhatsAppToggle")->interactable());
}

TEST_F(AccountWindowsTest, AForgottenPasswordIsResetAndSignsInWithTheNewOne) {
  SignIn();
  SignupWindow* w = OpenSignUp(2);
  auto* d = w->dataComponent();
  EXPECT_EQ(d->Text("TitleText")->text(), "Forgot password");
  EXPECT_FALSE(d->Shown("ChangeLoginButton"));
  // The answer is queued before the press, so it is ready whenever the request reaches the
  // service. The number is typed with a leading 0, and the bodies checked further down carry it
  // without that 0.
  Reply(SignupMsgMgr::kJudgeSmsCodePath, 200);
  Type(d->Input("PhoneInput"), std::string("0") + kNumber);
  Type(d->Input("CodeInput"), kSmsCode);
  Click(d->Button("ConfirmButton"));
  EXPECT_FALSE(Interactable(d->Button("ConfirmButton")));
  // The answer crosses the loopback connection, so the number of frames it takes is not fixed.
  // Pumping until the condition holds replaces a fixed wait.
  ASSERT_TRUE(Pump([&] { return Visible<SetPassWindow>(); }));
  EXPECT_FALSE(Visible<SignupWindow>());
  Run(0.3f);

  auto* pass = ui().GetWindw<SetPassWindow>();
  auto* p = pass->dataComponent();
  EXPECT_FALSE(p->Shown("ErrorMark"));
  EXPECT_FALSE(p->Shown("TickMark"));
  // Typed one character at a time: the space and the ideograph go again at once.
  for (const char* ch : {"a", "b", "c", " ", "1", "中", "2"}) Type(p->Input("PassInput"), ch);
  // Of the seven characters typed, the space and the ideograph are dropped, which leaves the five
  // of "abc12". Five still show the error mark, and the sixth, "3", swaps it for the tick.
  EXPECT_EQ(p->InputText("PassInput"), "abc12");
  EXPECT_TRUE(p->Shown("ErrorMark"));
  EXPECT_FALSE(p->Shown("TickMark"));
  Type(p->Input("PassInput"), "3");
  EXPECT_FALSE(p->Shown("ErrorMark"));
  EXPECT_TRUE(p->Shown("TickMark"));
  EXPECT_TRUE(log.Contains("不是特殊字符 进行移除"));

  Reply(SignupMsgMgr::kSetPasswordPath, 200);
  Click(p->Button("LoginButton"));
  EXPECT_FALSE(Interactable(p->Button("LoginButton")));
  // One press leads to two requests: the reset goes first, and its acceptance starts a mobile
  // sign-in with the new password. Both carry a digest, never the typed text. The SMS code in the
  // reset is the one entered on the previous screen.
  const auto reset = Sent(SignupMsgMgr::kSetPasswordPath);
  EXPECT_EQ(reset.body["mobile"], kNumber);
  EXPECT_EQ(reset.body["smsCode"], kSmsCode);
  EXPECT_EQ(reset.body["password"], VantHelper::MD5Encrypt("abc123"));
  const auto login = Sent(Game::Hall::LoginMsgMgr::kMobileLoginPath);
  EXPECT_EQ(login.body["mobile"], kNumber);
  EXPECT_EQ(login.body["password"], kPassDigest);
  EXPECT_FALSE(Visible<SetPassWindow>());
  EXPECT_EQ(ToastText(), "Password changed");
}

TEST_F(AccountWindowsTest, ARefusedResetShowsNothingOnThePasswordScreen) {
  SignIn();
  auto* pass = Open<SetPassWindow>();
  // SetData supplies the code type, number and SMS code that the sign-up screen would otherwise
  // hand over, so this test can start directly on the password screen.
  pass->SetData(2, kNumber, kSmsCode);
  Type(pass->dataComponent()->Input("PassInput"), kPass);
  ClearToast();
  Reply(SignupMsgMgr::kSetPasswordPath, 401);
  Click(pass->dataComponent()->Button("LoginButton"));
  Sent(SignupMsgMgr::kSetPasswordPath);
  // Waiting for the event makes sure the refusal has been delivered before the checks that nothing
  // happened. Without it they would pass simply because the answer was still on its way.
  ASSERT_TRUE(WaitEvent(UIEventEnum::ModifyPassCallBack));
  EXPECT_TRUE(Visible<SetPassWindow>());
  EXPECT_EQ(ToastText(), "");
  // There is no event to wait for when a request must not be sent, so the test allows 60 ms in
  // which a wrongly started sign-in could still reach the service.
  PumpFor(std::chrono::milliseconds(60));
  EXPECT_TRUE(LoginRequests(Game::Hall::LoginMsgMgr::kMobileLoginPath).empty());
}

TEST_F(AccountWindowsTest, AnSmsSignInWithoutAnAccountLeadsToTheRegistration) {
  // On the start screen: the SMS sign-in answers "no account yet" (317).
  SignupWindow* w = OpenSignUp(1);
  // There is no SignIn() in this test, so the SMS login runs in the login world. Answer 317 does
  // not end in an error here but leads on to the password screen, where the same button registers
  // a new account.
  auto* d = w->dataComponent();
  peer->account->SetLoginAnswer(317, "new", nullptr);
  Type(d->Input("PhoneInput"), kNumber);
  Type(d->Input("CodeInput"), kSmsCode);
  Click(d->Button("ConfirmButton"));
  EXPECT_EQ(Sent(Game::Hall::LoginMsgMgr::kSmsLoginPath).body["smsCode"], kSmsCode);
  // The number is remembered although this sign-in was answered with 317, so storing it does not
  // depend on a successful login.
  EXPECT_EQ(engine::PlayerPrefs::GetString("LastInputPhone"), kNumber);
  ASSERT_TRUE(Pump([&] { return Visible<SetPassWindow>(); }));
  Run(0.3f);
  auto* p = ui().GetWindw<SetPassWindow>()->dataComponent();
  Type(p->Input("PassInput"), kPass);
  Click(p->Button("LoginButton"));
  const auto r = Sent(SignupMsgMgr::kRegisterPath);
  EXPECT_EQ(r.body["mobile"], kNumber);
  EXPECT_EQ(r.body["smsCode"], kSmsCode);
  EXPECT_EQ(r.body["password"], kPassDigest);

  // Confirm's own checks.
  ClearToast();
  auto* again = OpenSignUp(1)->dataComponent();
  // SetText places the value directly, without going through the typing path. Five digits are too
  // few for a code, so Confirm answers with a toast.
  again->Input("CodeInput")->SetText("12345");
  Run(2.0f);
  Click(again->Button("ConfirmButton"));
  EXPECT_EQ(ToastText(), "Bad code");
}

TEST_F(AccountWindowsTest, TheBindingScreenStartsItsCountdownAlsoWithoutNetworkAndChecksWhatsApp) {
  SignIn();
  auto* w = Open<BindMobileWindow>();
  auto* d = w->dataComponent();
  EXPECT_EQ(d->Text("AreacodeTextPro")->text(), "+62");
  Type(d->Input("PhoneInput"), kNumber);
  // Without network the click gate takes taps, so the button's action runs directly.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  w->GetCode();
  EXPECT_TRUE(w->countdown().running()) << "result 3 starts it in the binding screen";
  EXPECT_EQ(d->Text("CountdownText")->text(), "60");
  // The network has to be back before the next injected click, because the click gate swallows
  // taps while it is unreachable.
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;

  // WhatsApp away from 62 is refused before anything is sent.
  d->Text("AreacodeTextPro")->SetText("+60");
  // Code and password are filled in as well, so the refusal can only come from the pairing of
  // WhatsApp with area code 60 and not from an empty field.
  d->Toggle("WhatsAppToggle")->SetIsOn(true);
  Type(d->Input("CodeInput"), kSmsCode);
  Type(d->Input("PassInput"), kPass);
  Click(d->Button("ConfirmButton"));
  EXPECT_EQ(ToastText(), "WhatsApp only for 62");
  // The press locks Confirm even when the check refuses it and no request goes out. The lock ends
  // by time, within 1.1 seconds, so the test has to run past it before it can press again.
  EXPECT_FALSE(Interactable(d->Button("ConfirmButton")));
  Run(1.1f);
  EXPECT_TRUE(Interactable(d->Button("ConfirmButton")));
  PumpFor(std::chrono::milliseconds(60));
  EXPECT_TRUE(LoginRequests(AccountSecurityMsgMgr::kBindMobilePath).empty());

  // Bound: report, toast, reward window, screen closed.
  d->Toggle("WhatsAppToggle")->SetIsOn(false);
  // The area code is still +60 here. With WhatsApp off the same input is accepted, so the 62 rule
  // binds only the WhatsApp channel. The award is recorded as type and then amount, which makes
  // this answer the pair (2, 3000).
  Reply(AccountSecurityMsgMgr::kBindMobilePath, 200, {{"awardNum", 3000}, {"awardType", 2}});
  Click(d->Button("ConfirmButton"));
  ASSERT_TRUE(Pump([&] { return !Visible<BindMobileWindow>(); }));
  EXPECT_THAT(rewards, ElementsAre(std::make_pair(2, std::int64_t{3000})));
  ASSERT_NE(LastReport(10039), nullptr);
  EXPECT_EQ(LastReport(10039)->type, 1);
  EXPECT_EQ(ToastText(), "Mobile bound");
  EXPECT_EQ(d->InputText("PhoneInput"), "") << "the fields are cleared on hide";
}

TEST_F(AccountWindowsTest, ADefaultCountryWithoutATableRowKeepsTheAreaCodeAndSetsNoFlag) {
  SignIn();
  // Country 1 has area code 60. Opening the screen looks up the default country, and as 999 has no
  // row, both values have to survive unchanged and the flag image stays without a sprite.
  user->SetCountry(1);
  user->defaulteCountry = 999;
  auto* w = Open<BindMobileWindow>();
  EXPECT_EQ(user->country(), 1);
  EXPECT_EQ(user->countryAreaCode(), 60);
  EXPECT_EQ(w->dataComponent()->Image("CountryImage")->sprite(), nullptr);
  EXPECT_TRUE(log.Contains("the default country 999 has no table row"));
  user->defaulteCountry = 18;
}

// ---- the screens on screen ----

TEST_F(AccountWindowsTest, EachScreenDrawsItsTextFromItsTemplate) {
  SignIn();
  struct Screen {
    const char* name;
    // Held as a function so that a window opens only when the loop reaches its row. Building the
    // table opens nothing, and one screen is up at a time for its capture.
    std::function<Trelm::UIFramwork::WindowBase*()> open;
    const char* label;  // below the panel
    std::string text;
  };
  const std::vector<Screen> screens = {
      {"signup", [&] { return OpenSignUp(2); }, "SignupRoot/TitleText", "Forgot password"},
      {"set_pass", [&] { return Open<SetPassWindow>(); }, "SetPassRoot/TitleText", "Set a password"},
      {"bind_mobile", [&] { return Open<BindMobileWindow>(); }, "BindMobileRoot/CountryButton/AreacodeTextPro", "+62"},
      {"verify", [&] { return Open<VerifyAccountWindow>(); }, "VerifyRoot/TitleText", "Prove this account is yours"},
      {"active", [&] { return Open<ActiveAccountWindow>(); }, "ActiveRoot/ContentText",
       "Sign in again to activate this account?"},
      {"delete_sure",
       [&] {
         // Page 3 is the last question before the deletion, the one that names the player. It is
         // shown directly, without going through a proof, so the proof kind passed along is 0.
         auto* w = Open<DeleteAccountWindow>();
         w->ShowPage(3, 0);
         return w;
       },
       "DeleteRoot/DeleteSureRootTrans/DeleteSureContentText", "Delete Rina?"},
  };
  std::filesystem::create_directories("ui_screenshots");
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    Trelm::UIFramwork::WindowBase* w = s.open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(std::string("ui_screenshots/account_") + s.name + ".png"));
    // Darker than the red close and delete buttons that share some labels' rectangles.
    EXPECT_TRUE(DrawsText(w->FindText(s.label), s.text, Ink::DarkerThan(90)));
    // Hidden before the next row opens, so that this panel is not part of the following capture.
    w->Hide();
    Run(0.3f);
  }
}

// ---- the security window ----

struct SecurityShot {
  const char* name;
  bool apple;
  AppRegion region;
  // Expected layout values: the y position of the bind buttons, the height of the bound block and
  // the y position of the close button. With Apple available the bind buttons sit lower and the
  // bound block is shorter, for example 340 against 207 in Indonesia and 225 against 147 in India.
  float bindY, boundHeight, closeY;
  bool android, ios, india, mobileButton;
};

TEST_F(AccountWindowsTest, TheSecurityWindowOnScreenForAndroidIOSAndIndia) {
  SignIn();
  // A bound number with its area code is in place before any window opens. The masked text
  // therefore has content in each row, and the mobile bind button stays hidden in Indonesia too.
  user->SetPhoneNumber(kNumber);
  user->SetBindAreaCode("62");
  user->SetHasBindMobile(true);
  user->SetNickName("Rina Wulandari Putri");
  const std::vector<SecurityShot> shots = {
      {"android", false, AppRegion::Indonesia, 122, 340, 325.82f, true, false, false, false},
      {"ios", true, AppRegion::Indonesia, -14, 207, 325.82f, false, true, false, false},
      {"india", false, AppRegion::India, 0, 225, 249, false, false, true, false},
      {"india_apple", true, AppRegion::India, -76, 147, 249, false, false, true, false},
  };
  std::filesystem::create_directories("ui_screenshots");
  for (const auto& s : shots) {
    SCOPED_TRACE(s.name);
    // Both settings come before Open, so the window is laid out for this row from the start.
    platform::AppleSignIn::available = s.apple;
    AppConfig::Instance().AppRegion = s.region;
    auto* w = Open<AccountSecurityWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(security->isAlreadShowBindRed) << "seen once the window was created";
    auto* d = w->dataComponent();
    EXPECT_FLOAT_EQ(d->Rect("BindButtonsBlock")->anchoredPosition.y, s.bindY);
    EXPECT_FLOAT_EQ(d->Rect("BoundBlock")->sizeDelta.y, s.boundHeight);
    EXPECT_FLOAT_EQ(d->Rect("CloseButton")->anchoredPosition.y, s.closeY);
    EXPECT_EQ(d->Shown("AndroidFrame"), s.android);
    EXPECT_EQ(d->Shown("IOSFrame"), s.ios);
    EXPECT_EQ(d->Shown("IndiaFrame"), s.india);
    EXPECT_EQ(d->Shown("CommonTitle"), !s.india);
    EXPECT_EQ(d->Shown("MobileBound"), s.region != AppRegion::India);
    EXPECT_FALSE(d->Shown("MobileBindButton")) << "bound already, or India";
    EXPECT_EQ(d->Shown("AppleBindButton"), s.apple);
    EXPECT_EQ(d->Shown("AppleReward"), s.apple);
    EXPECT_TRUE(d->Shown("FaceBookBindButton"));
    EXPECT_TRUE(d->Shown("FaceBookReward"));
    EXPECT_FALSE(d->Shown("FaceBookBound"));
    EXPECT_EQ(d->Text("MobileBoundText")->text(), "+62 812****78");
    EXPECT_EQ(d->Text("FaceBookBoundText")->text(), VantHelper::OptimizeName("Rina Wulandari Putri", 13));

    const std::string file = std::string("ui_screenshots/account_security_") + s.name + ".png";
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(file));
    auto shot = engine::Texture2D::Decode("shot", testsupport::ReadFileBytes(file));
    ASSERT_NE(shot, nullptr);
    // The frame's tint at the panel's inside: green for Android, blue for iOS, sand for India.
    const auto frame = testsupport::ScreenRectOf(d->Image(s.india ? "IndiaFrame" : s.ios ? "IOSFrame" : "AndroidFrame"));
    // One pixel is sampled 6 pixels inside the left edge at half height. The margins in the checks
    // below require a clear tint, so a nearly grey pixel fails.
    const engine::Color32 px = shot->GetPixel32(frame.x + 6, frame.y + frame.height / 2);
    if (s.android) EXPECT_GT(px.g, px.b + 10);
    if (s.ios) EXPECT_GT(px.b, px.r + 10);
    if (s.india) EXPECT_GT(px.r, px.b + 20);
    // India is left out because the mobile line is hidden there. Its text is still filled in,
    // which is why the plain text check above holds for each row while the drawn one cannot.
    if (!s.india) EXPECT_TRUE(DrawsText(d->Text("MobileBoundText"), "+62 812****78", Ink::DarkerThan(120)));
    // Shown again for each frame, the bind button still has its own blue, not the disabled tint.
    const auto fb = testsupport::ScreenRectOf(d->Button("FaceBookBindButton"));
    const engine::Color32 fbPx = shot->GetPixel32(fb.x + 4, fb.y + fb.height / 2);
    EXPECT_GT(fbPx.b, fbPx.r + 70);
    w->Hide();
    Run(0.3f);
    // Hiding puts the layout back to the Android values, 325.82 and 340. The next opening
    // therefore starts from the same base, and the shifts of one row do not add to those of
    // another.
    EXPECT_FLOAT_EQ(d->Rect("CloseButton")->anchoredPosition.y, 325.82f);
    EXPECT_FLOAT_EQ(d->Rect("BoundBlock")->sizeDelta.y, 340);
  }
}

TEST_F(AccountWindowsTest, BoundNumbersShowMaskedAfterTheAreaCode) {
  SignIn();
  user->SetBindAreaCode("62");
  user->SetHasBindMobile(true);
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  auto* w = Open<AccountSecurityWindow>();
  // In these rows, numbers of up to six digits keep the first two and hide the next three, and
  // longer ones keep the first three and hide four. Four stars stand for the hidden part in both
  // cases: 812345 becomes 81, stars, 5, and 812345678 becomes 812, stars, 78. The rows at five and
  // seven digits have nothing left after the stars.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"812345678", "+62 812****78"}, {"81234", "+62 81****"}, {"812345", "+62 81****5"},
      {"8123456", "+62 812****"},     {"12312312", "+62 123****2"}};
  for (const auto& [number, shown] : rows) {
    user->SetPhoneNumber(number);
    // The window stays open and reads the user's data again, so each number is shown without
    // reopening.
    w->Refresh();
    EXPECT_EQ(w->dataComponent()->Text("MobileBoundText")->text(), shown);
  }
}

TEST_F(AccountWindowsTest, AFacebookBindingFromTheSecurityWindowAsksFirstAndShowsTheReward) {
  SignIn();
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  auto* w = Open<AccountSecurityWindow>();
  Click(w->dataComponent()->Button("FaceBookBindButton"));
  Run(0.3f);
  ConfirmDialog();
  ASSERT_NE(LastReport(10036), nullptr);
  Reply(AccountSecurityMsgMgr::kBindFacebookPath, 200,
        {{"bindAward", {{"awardNum", 800}, {"awardType", 1}}}, {"facebookAvatar", "https://fb.example/p/9.jpg"}});
  platform::FacebookLoginResult ok;
  ok.accessToken = std::make_shared<platform::FacebookAccessToken>(platform::FacebookAccessToken{"fb-token-9", "fb-user-9"});
  platform::FacebookSdk::Instance().CompleteLogin(ok);
  // CompleteLogin plays the Facebook SDK's answer. From then on the overlay covers the wait for
  // the server, so it has to be checked before the pump below lets that answer in.
  EXPECT_TRUE(OverlayShown());
  ASSERT_TRUE(Pump([&] { return !rewards.empty(); }));
  EXPECT_THAT(rewards, ElementsAre(std::make_pair(1, std::int64_t{800})));
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(ToastText(), "Facebook bound");
  ASSERT_NE(LastReport(10037), nullptr);
  // The open window switches from the bind button to the bound line by itself, without being shown
  // again.
  EXPECT_TRUE(w->dataComponent()->Shown("FaceBookBound"));
  EXPECT_FALSE(w->dataComponent()->Shown("FaceBookBindButton"));
}

// ---- activation ----

TEST_F(AccountWindowsTest, ADeactivatedAccountInTheLoginWorldSignsInAgainWithTheActivationFlag) {
  // Answer 316 marks a deactivated account. The return value 0 of the guest login only says that
  // the attempt has started, and the window appears once the answer is in.
  peer->account->SetLoginAnswer(316, "inactive", nullptr);
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return Visible<ActiveAccountWindow>(); }));
  Run(0.3f);
  auto* w = ui().GetWindw<ActiveAccountWindow>();
  struct Case {
    int loginType;
    std::string path;
  };
  for (const Case& c : std::vector<Case>{{3, Game::Hall::LoginMsgMgr::kFacebookLoginPath},
                                         {5, Game::Hall::LoginMsgMgr::kAppleLoginPath}}) {
    SCOPED_TRACE(c.loginType);
    // The stored login type decides which sign-in the Sure action repeats: 3 is Facebook, 5 Apple,
    // 2 the phone with password, 11 the phone with an SMS code. Each repeat carries the active
    // flag.
    HallWorldUser()->SetLoginType(c.loginType);
    Click(w->dataComponent()->Button("SureButton"));
    EXPECT_EQ(Sent(c.path).body["active"], true);
  }
  // The phone kinds sign in again through their open screens.
  auto* login = Open<LoginWindow>();
  login->dataComponent()->AccountInput->SetText(kNumber);
  login->dataComponent()->PassInput->SetText(kPass);
  HallWorldUser()->SetLoginType(2);
  // Calls the button's action directly, without a click. The number and password come from the
  // login window that is open at this moment, so its fields must be filled first.
  w->Sure();
  EXPECT_EQ(Sent(Game::Hall::LoginMsgMgr::kMobileLoginPath).body["active"], true);
  auto* signup = OpenSignUp(1);
  signup->dataComponent()->Input("PhoneInput")->SetText(kNumber);
  signup->dataComponent()->Input("CodeInput")->SetText(kSmsCode);
  HallWorldUser()->SetLoginType(11);
  w->Sure();
  EXPECT_EQ(Sent(Game::Hall::LoginMsgMgr::kSmsLoginPath).body["active"], true);
  // Counting all requests catches a sign-in on any path, not only on the ones tested above.
  const size_t before = peer->account->Requests().size();
  HallWorldUser()->SetLoginType(1);
  w->Sure();
  PumpFor(std::chrono::milliseconds(60));
  EXPECT_EQ(peer->account->Requests().size(), before) << "a guest has no sign-in again";
  EXPECT_TRUE(log.Contains("cannot be activated"));
  // Cancel is pressed with an injected click, so the two windows opened after this one are hidden
  // first and cannot take it.
  ui().HideWindow<SignupWindow>();
  ui().HideWindow<LoginWindow>();
  Run(0.3f);
  Click(w->dataComponent()->Button("CancelButton"));
  EXPECT_FALSE(Visible<ActiveAccountWindow>());
}

TEST_F(AccountWindowsTest, ADeactivatedAccountAnswerInTheHallWorldOpensNothing) {
  SignIn();
  // The same code 316 as in the login world, handed straight to the error handler while signed in.
  // The frames that follow give a window the time to open if one were wrongly asked for.
  logic->LoginError(316, "");
  Run(0.3f);
  EXPECT_FALSE(Visible<ActiveAccountWindow>());
}

// ---- deletion ----

class DeletionTest : public AccountWindowsTest {
 protected:
  DeleteAccountWindow* OpenDeletion() {
    auto* w = Open<DeleteAccountWindow>();
    // Page 0 is the agreement, and the second 0 means that no proof has been given yet.
    w->ShowPage(0, 0);
    return w;
  }
  // Agreement, one reason, continue, confirm in the dialog.
  void ToTheProof(DeleteAccountWindow* w) {
    // What the confirmed dialog leads to depends on the user's login type, which a test sets
    // beforehand. A guest (1) gets the choice of bindings, a mobile account (2) the SMS screen,
    // and a Facebook account (3) the platform's login with this window still up. The reason picked
    // here, index 1, is "Too many ads".
    auto* d = w->dataComponent();
    Click(d->Button("AgreementSureButton"));
    ASSERT_GE(w->reasonToggles().size(), 2u);
    Click(w->reasonToggles()[1]);
    Click(d->Button("ContinueButton"));
    Run(0.3f);
    ConfirmDialog();
    Run(0.3f);
  }
};

TEST_F(DeletionTest, TheGreyCoverBlocksContinueUntilAReasonIsOnAndTurningOneOffKeepsTheOther) {
  SignIn();
  DeleteAccountWindow* w = OpenDeletion();
  auto* d = w->dataComponent();
  EXPECT_TRUE(d->Shown("AgreementRootTrans"));
  Click(d->Button("AgreementSureButton"));
  EXPECT_TRUE(d->Shown("DeleteResonRootTrans"));
  EXPECT_FALSE(d->Shown("AgreementRootTrans"));
  EXPECT_TRUE(d->Shown("GreyCover"));
  Click(d->Button("ContinueButton"));
  Run(0.3f);
  EXPECT_EQ(ui().GetWindw<Trelm::UIFramwork::SelectWindow>(), nullptr) << "the cover takes the press";
  const auto& toggles = w->reasonToggles();
  ASSERT_EQ(toggles.size(), 5u);
  Click(toggles[0]);
  EXPECT_FALSE(d->Shown("GreyCover"));
  EXPECT_EQ(w->reason(), "I have another account");
  // Several reasons can be on together, and the one turned on last counts. With 0 and 2 on the
  // reason is 2's, turning 2 off falls back to 0, and only when 0 goes off too does the cover
  // return.
  Click(toggles[2]);
  EXPECT_EQ(w->reason(), "I do not play any more");
  Click(toggles[2]);
  EXPECT_FALSE(d->Shown("GreyCover"));
  EXPECT_EQ(w->reason(), "I have another account") << "the toggle still on is the reason";
  Click(toggles[0]);
  EXPECT_TRUE(d->Shown("GreyCover"));
  Click(toggles[3]);
  Click(d->Button("ContinueButton"));
  Run(0.3f);
  ASSERT_NE(LastReport(10170), nullptr);
  EXPECT_EQ(LastReport(10170)->data.at("Reson:"), "Privacy concerns");
  EXPECT_NE(ui().GetWindw<Trelm::UIFramwork::SelectWindow>(), nullptr);
}

TEST_F(DeletionTest, AGuestProvesByBindingAndTheMobileButtonShowsOnlyInIndonesia) {
  SignIn();
  user->SetLoginType(1);
  for (AppRegion region : {AppRegion::India, AppRegion::Indonesia}) {
    SCOPED_TRACE(static_cast<int>(region));
    AppConfig::Instance().AppRegion = region;
    DeleteAccountWindow* w = OpenDeletion();
    ToTheProof(w);
    EXPECT_FALSE(Visible<DeleteAccountWindow>());
    ASSERT_TRUE(Visible<VerifyAccountWindow>());
    auto* v = ui().GetWindw<VerifyAccountWindow>()->dataComponent();
    EXPECT_EQ(v->Shown("MobileButton"), region == AppRegion::Indonesia);
    EXPECT_FALSE(v->Shown("AppleButton"));
    // Only the India round is closed. Indonesia comes last and leaves its window open, because the
    // steps after the loop press its mobile button.
    if (region == AppRegion::India) Click(v->Button("CloseButton"));
  }
  // Proof by a mobile binding: the tips page follows, filled from the attribute answer.
  Reply(AccountSecurityMsgMgr::kAttributePath, 200, {{"friendNum", 12}, {"decorationNum", 4}});
  Click(ui().GetWindw<VerifyAccountWindow>()->dataComponent()->Button("MobileButton"));
  Run(0.3f);
  auto* bind = ui().GetWindw<BindMobileWindow>();
  ASSERT_NE(bind, nullptr);
  EXPECT_TRUE(bind->isDeleteProof());
  Reply(AccountSecurityMsgMgr::kBindMobilePath, 200, {{"awardNum", 3000}, {"awardType", 2}});
  Type(bind->dataComponent()->Input("PhoneInput"), kNumber);
  Type(bind->dataComponent()->Input("CodeInput"), kSmsCode);
  Type(bind->dataComponent()->Input("PassInput"), kPass);
  Click(bind->dataComponent()->Button("ConfirmButton"));
  ASSERT_TRUE(Pump([&] { return Visible<DeleteAccountWindow>(); }));
  // The attribute answer arrives on its own, not necessarily together with the window. The page is
  // then shown again with the same proof kind, so its text is built from the 12 friends and 4
  // decorations of that answer.
  ASSERT_TRUE(Pump([&] { return user->FirendNum() == 12; }));
  auto* del = ui().GetWindw<DeleteAccountWindow>();
  del->ShowPage(2, del->verifyType());
  EXPECT_EQ(del->verifyType(), 1);
  EXPECT_TRUE(del->dataComponent()->Shown("DeleteTipsRootTrans"));
  EXPECT_FALSE(Visible<VerifyAccountWindow>());
  EXPECT_FALSE(Visible<BindMobileWindow>());
  EXPECT_TRUE(rewards.empty()) << "a proof binding shows no reward";
  EXPECT_EQ(del->dataComponent()->Text("DeleteTipsContentText")->text(),
            "12 friends, level " + std::to_string(user->level()) + ", 4 decorations, " + std::to_string(user->gold()) +
                " coins, " + std::to_string(user->diamond()) + " diamonds, Rina");
}

TEST_F(DeletionTest, AMobileAccountProvesBySmsCodeAndTheDeletionCarriesThatProof) {
  SignIn();
  user->SetLoginType(2);
  user->SetPhoneNumber(kNumber);
  DeleteAccountWindow* w = OpenDeletion();
  ToTheProof(w);
  auto* signup = ui().GetWindw<SignupWindow>();
  ASSERT_NE(signup, nullptr);
  EXPECT_EQ(signup->codeType(), 4);
  EXPECT_EQ(signup->dataComponent()->Text("TitleText")->text(), "Delete account");
  Reply(AccountSecurityMsgMgr::kVerifyPath, 200);
  Type(signup->dataComponent()->Input("PhoneInput"), kNumber);
  Type(signup->dataComponent()->Input("CodeInput"), kSmsCode);
  Click(signup->dataComponent()->Button("ConfirmButton"));
  // Type 1 is the proof by mobile. The window keeps this number and sends it again as verifyType
  // with the deletion, so the two must agree.
  EXPECT_EQ(Sent(AccountSecurityMsgMgr::kVerifyPath).body["type"], 1);
  ASSERT_TRUE(Pump([&] { return Visible<DeleteAccountWindow>(); }));
  EXPECT_FALSE(Visible<SignupWindow>());
  Run(0.3f);
  auto* d = w->dataComponent();
  EXPECT_TRUE(d->Shown("DeleteTipsRootTrans"));
  Click(d->Button("TipsConfirmButton"));
  EXPECT_TRUE(d->Shown("DeleteSureRootTrans"));
  EXPECT_EQ(d->Text("DeleteSureContentText")->text(), "Delete Rina?");
  EXPECT_EQ(w->verifyType(), 1) << "the proof kind stays recorded on the last page";

  // Refused: hidden, the toast of the code, still signed in.
  ClearToast();
  Reply(AccountSecurityMsgMgr::kCloseAccountPath, 401);
  Click(d->Button("DeleteButton"));
  EXPECT_FALSE(Interactable(d->Button("DeleteButton")));
  const auto r = Sent(AccountSecurityMsgMgr::kCloseAccountPath);
  EXPECT_EQ(r.body["verifyType"], 1);
  EXPECT_EQ(r.body["reason"], "Too many ads");
  ASSERT_NE(LastReport(10171), nullptr);
  // The window goes away on a refusal as well, but the connection stays up. The delete button's
  // lock runs out while the window is hidden, so it can be pressed when the window is next opened.
  ASSERT_TRUE(Pump([&] { return !Visible<DeleteAccountWindow>(); }));
  EXPECT_EQ(ToastText(), "Code 401");
  EXPECT_TRUE(net->IsConnected());
  Run(1.1f);
  EXPECT_TRUE(Interactable(d->Button("DeleteButton")));
}

TEST_F(DeletionTest, AnAcceptedDeletionReturnsToTheLoginWorldAndAfterARestartNothingSignsIn) {
  SignIn();
  user->SetLoginType(3);
  DeleteAccountWindow* w = OpenDeletion();
  ToTheProof(w);
  EXPECT_TRUE(Visible<DeleteAccountWindow>()) << "a Facebook proof keeps the window";
  Reply(AccountSecurityMsgMgr::kVerifyPath, 200);
  platform::FacebookLoginResult ok;
  ok.accessToken = std::make_shared<platform::FacebookAccessToken>(platform::FacebookAccessToken{"fb-token-9", "fb-user-9"});
  platform::FacebookSdk::Instance().CompleteLogin(ok);
  // Type 2 is the proof by Facebook. The verification goes out only after the SDK has completed
  // its login, and the tips page waits for the server to accept it.
  EXPECT_EQ(Sent(AccountSecurityMsgMgr::kVerifyPath).body["type"], 2);
  ASSERT_TRUE(Pump([&] { return w->dataComponent()->Shown("DeleteTipsRootTrans"); }));
  EXPECT_EQ(w->verifyType(), 2);
  Click(w->dataComponent()->Button("TipsConfirmButton"));
  Reply(AccountSecurityMsgMgr::kCloseAccountPath, 200);
  Click(w->dataComponent()->Button("DeleteButton"));
  EXPECT_EQ(Sent(AccountSecurityMsgMgr::kCloseAccountPath).body["verifyType"], 2);
  // The start screen is looked up by name and marks the end of the switch to the login world. The
  // stored account is read after that, when the deletion has run its course.
  ASSERT_TRUE(Pump([&] { return ui().GetWindw("StartWindow") != nullptr; })) << "the login world's start screen";
  EXPECT_TRUE(WorldManager::IsLoginWorld() || ui().GetWindw("StartWindow"));
  EXPECT_TRUE(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData).empty());
  Reboot();
  // After the restart no login data is left, and the automatic login returns 2 instead of the 0
  // that a started attempt gives. The store is read once more to show that the attempt did not
  // write an account back.
  EXPECT_EQ(logic->LoginWithAutoing(), 2);
  EXPECT_TRUE(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData).empty());
}

}  // namespace
}  // namespace accounttest
