// The start screen on the loopback service: the sign-in that runs by itself (first start as a
// guest, later starts with the saved answer after the token refresh), the consent and its
// defaults, which buttons show where, the click-sound pause, the feedback poll, the test button,
// and the screen itself rendered to a PNG.
#include <gmock/gmock.h>

#include <filesystem>

#include "account/face_book_utils.h"
#include "account/start_window.h"
#include "engine/render/camera.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "login_fixture.h"
#include "platform/clipboard.h"
#include "platform/facebook_sdk.h"
#include "support/screenshot.h"

namespace {

using namespace accounttest;
using Game::Hall::LoginMsgMgr;
using nlohmann::json;
using testsupport::DrawsText;
using testsupport::Ink;
using Trelm::UIFramwork::UIHooks;

// Tests in this fixture seed the saved preferences, the app config and the account hooks first and
// call Open() afterwards, because the window picks between signing in and showing its buttons
// while it opens. Steps that cross the loopback service are then awaited with Pump, while hooks
// that answer in the same call can be checked at once.
class StartWindowTest : public LoginTest {
 protected:
  // The screen size is global, so the destructor puts back what was there. The picture test relies
  // on these numbers for its width check and its pixel position.
  StartWindowTest() {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
  }
  ~StartWindowTest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }
  void SetUp() override {
    LoginTest::SetUp();
    platform::Clipboard::Reset();
    // Sounds are recorded by path instead of played, so a test can assert both that a click was
    // silent and which sound a later click asked for.
    UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
  }

  // A function that returns a value cannot use ASSERT_NE, so a missing window is reported as a
  // failure here and the null pointer is still returned.
  StartWindow* Open() {
    auto* w = ui().PopUpWindow<StartWindow>();
    EXPECT_NE(w, nullptr);
    return w;
  }
  StartWindowDataComponent* Data(StartWindow* w) { return w->dataComponent(); }
  // Asks for the state in the hierarchy, so a button that is active itself but sits under a hidden
  // root counts as not shown. A null pointer also counts as not shown.
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  bool LoadingShown() {
    auto* l = ui().GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow);
    return l && l->Visible;
  }
  // Saved as after an earlier accepted login of `kind`.
  void SaveEarlierLogin(int kind) {
    // Both halves are needed for an automatic login: the kind of the last login and the answer it
    // was given. The token is deliberately a recognisable old one, so a test can tell whether the
    // login used it or the refreshed one.
    engine::PlayerPrefs::SetInt("lasetLoginType", kind);
    json saved = Answer(peer->service.wssPort());
    saved["token"] = "stale-token";
    account::LoginStore::Set(account::LoginStore::kLastLoginAccountData, saved.dump());
  }

  std::vector<std::string> sounds;

 private:
  // These initialisers run before the constructor body, so they hold the size from before the
  // fixture changed it.
  int savedW_ = engine::Screen::width, savedH_ = engine::Screen::height;
};

TEST_F(StartWindowTest, AFirstStartWritesTheConsentDefaultsAndSignsInAsAGuestWithoutAPress) {
  // A missing key and a saved 0 are different cases: missing gets the default 1 and leads to the
  // guest login, while 0 means withdrawn and is left alone.
  engine::PlayerPrefs::DeleteKey("privacyState");
  StartWindow* w = Open();
  EXPECT_TRUE(WorldManager::IsLoginWorld());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("privacyState"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("IsSaveLoginPass"), "Yes");
  EXPECT_TRUE(HallWorldUser()->IsSavePass);
  EXPECT_TRUE(log.Contains("第一次登陆"));
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_THAT(hallLogins, ::testing::ElementsAre(HallLoginCall{kAccountId, kToken, false}));
  // Exactly one request shows that opening the window started the guest login once and that
  // nothing repeated it while the test was pumping.
  EXPECT_EQ(LoginRequests(LoginMsgMgr::kGuestLoginPath).size(), 1u);
  EXPECT_FALSE(Shown(Data(w)->ButtonsRootObj.Get())) << "the buttons stay hidden while it signs in";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lasetLoginType"), 1);
}

// Saved choices are the player's: the start screen writes a default only where none is saved.
TEST_F(StartWindowTest, AWithdrawnConsentStaysWithdrawnNothingSignsInAndEveryButtonAsksForIt) {
  engine::PlayerPrefs::SetInt("privacyState", 0);
  engine::PlayerPrefs::SetString("IsSaveLoginPass", "No");
  // Region Indonesia brings the phone button and the Apple flag brings the Apple button, so the
  // loop below can press all four kinds of login.
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  platform::AppleSignIn::available = true;
  StartWindow* w = Open();
  Run(0.3f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("privacyState"), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetString("IsSaveLoginPass"), "No");
  EXPECT_FALSE(HallWorldUser()->IsSavePass);
  auto* d = Data(w);
  EXPECT_TRUE(Shown(d->ButtonsRootObj.Get()));
  EXPECT_FALSE(d->PrivacyToggle->isOn());
  for (engine::Button* b : {d->FBLoginButton.Get(), d->LoginButton.Get(), d->GuestLoginButton.Get(), d->AppleLoginButton.Get()}) {
    ASSERT_TRUE(Shown(b));
    // Puts a different text on the toast before the click. Without it the \"Agree first\" left by
    // the previous button would satisfy the check for the next one.
    Trelm::UIFramwork::ToastManager::ShowToast("As it is", ToastEnum::NormalToast, false);
    Click(b);
    EXPECT_EQ(ToastText(), "Agree first") << b->gameObject()->name();
    Run(2.1f);  // past the buttons' pause
  }
  // A request that was wrongly sent needs time to reach the service, so the test waits 100 ms
  // before it asserts that none arrived.
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(peer->service.HttpRequests().empty());
  EXPECT_EQ(platform::FacebookSdk::Instance().CountCalls("LogIn"), 0u);
  EXPECT_EQ(platform::AppleSignIn::signInCalls(), 0u);

  // Agreeing through the toggle lets the guest button sign in.
  Click(d->PrivacyToggle.Get());
  // The toggle writes the same preference that blocked the four buttons, so the guest button that
  // was refused above now gets through to a login.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("privacyState"), 1);
  Click(d->GuestLoginButton.Get());
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
}

TEST_F(StartWindowTest, ASavedKindWhoseAnswerWasDeletedShowsTheButtonsAndDoesNotSignIn) {
  // Kind 2 is saved but no answer is stored with it. The window starts on the automatic path,
  // finds nothing to refresh and falls back to the buttons. Later tests use the same setup as a
  // short way to reach a screen with buttons and no login.
  engine::PlayerPrefs::SetInt("lasetLoginType", 2);
  StartWindow* w = Open();
  EXPECT_TRUE(log.Contains("本地有登陆缓存，刷新Token，自动登陆"));
  EXPECT_TRUE(log.Contains("上次登陆的账号数据为空..."));
  EXPECT_TRUE(Shown(Data(w)->ButtonsRootObj.Get()));
  EXPECT_TRUE(Shown(Data(w)->GuestLoginButton.Get()));
  EXPECT_FALSE(LoadingShown());
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(peer->service.HttpRequests().empty());
}

TEST_F(StartWindowTest, ARefreshThatFailsShowsTheButtonsAndHidesTheLoadingWindow) {
  SaveEarlierLogin(1);
  std::vector<std::string> handed;
  // The service answered the refresh with 201: the refresh reports a failure.
  account::AccountContext::getUserToken = [&](const std::string& saved) {
    handed.push_back(saved);
    // Checked from within the hook because the loading window is up only while the refresh is
    // under way; by the end of Open() it is hidden again.
    EXPECT_TRUE(LoadingShown());
    UIEventControl::Dispatch(UIEventEnum::GetUserTokenCallBack, true);
  };
  StartWindow* w = Open();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(json::parse(handed[0])["token"], "stale-token");
  EXPECT_TRUE(Shown(Data(w)->ButtonsRootObj.Get()));
  EXPECT_FALSE(LoadingShown());
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(peer->service.HttpRequests().empty());
}

TEST_F(StartWindowTest, WithoutATokenRefreshTheSavedAnswerIsNotTrustedAndTheButtonsShow) {
  SaveEarlierLogin(1);
  DestroyWorlds();  // the user logic goes with the hall world, and with it the refresh
  CreateHallWorld();
  // With the hook reset, asking for a refresh ends in the log line checked below. The saved
  // answer, although complete, then leads to no hall login.
  account::AccountContext::ResetGetUserToken();
  StartWindow* w = Open();
  EXPECT_TRUE(Shown(Data(w)->ButtonsRootObj.Get()));
  EXPECT_TRUE(log.Contains("UserLogicCtrl.GetUserToken is not installed yet"));
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(hallLogins.empty());
}

TEST_F(StartWindowTest, TheUserLogicsRefreshAnsweredWithoutARecordShowsTheButtons) {
  SaveEarlierLogin(1);
  // Answered without a login record: a failed refresh.
  StartWindow* w = Open();
  // Here the refresh is a real HTTP request made by the user logic, so the buttons appear only
  // after its answer has been pumped through, unlike in the tests whose hook answers at once.
  ASSERT_TRUE(Pump([&] { return Shown(Data(w)->ButtonsRootObj.Get()); }));
  EXPECT_EQ(LoginRequests("/account/login/accountTokenRefresh").size(), 1u);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(hallLogins.empty());
}

TEST_F(StartWindowTest, TheUserLogicsAcceptedRefreshSignsInWithTheFreshTokenWithoutAPress) {
  SaveEarlierLogin(1);
  json fresh = Answer(peer->service.wssPort());
  fresh["token"] = "fresh-token-9";
  // The reply has to be in place before Open(), since opening the window is what sends the
  // refresh.
  peer->account->SetPathReply("/account/login/accountTokenRefresh",
                              loopback::HttpReply::Json(json{{"resultCode", 200}, {"data", fresh}}.dump()));
  Open();
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_THAT(hallLogins, ::testing::ElementsAre(HallLoginCall{kAccountId, "fresh-token-9", false}));
  // The fresh token must also replace the stale one in the store, because the next start reads its
  // token from there.
  EXPECT_EQ(json::parse(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData))["token"], "fresh-token-9");
}

TEST_F(StartWindowTest, ASecondStartSignsInWithTheSavedAnswerAfterTheRefreshWithoutAPress) {
  // First start: a guest.
  Open();
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  // Taken after the first login, so the later comparison counts just the requests made since the
  // restart.
  const size_t requestsBefore = peer->account->Requests().size();

  Reboot();
  // The refresh stores a fresh token into the saved answer and reports success.
  account::AccountContext::getUserToken = [](const std::string& saved) {
    json j = json::parse(saved);
    j["token"] = "fresh-token-2";
    account::LoginStore::Set(account::LoginStore::kLastLoginAccountData, j.dump());
    UIEventControl::Dispatch(UIEventEnum::GetUserTokenCallBack, false);
  };
  StartWindow* w = Open();
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_THAT(hallLogins, ::testing::ElementsAre(HallLoginCall{kAccountId, "fresh-token-2", false}));
  EXPECT_EQ(peer->account->Requests().size(), requestsBefore) << "no login request: the saved answer was reused";
  EXPECT_TRUE(HallWorldUser()->IsAutoLogin);
  EXPECT_EQ(HallWorldUser()->loginAward().awardNum, 0) << "the reused answer carries no login award";
  EXPECT_FALSE(Shown(Data(w)->ButtonsRootObj.Get()));
}

TEST_F(StartWindowTest, ThePhoneButtonShowsOnlyInRegion360AndTheAppleButtonOnlyWhereAppleSignInIsAvailable) {
  struct Case {
    AppRegion region;
    bool apple;
  };
  engine::PlayerPrefs::SetInt("privacyState", 0);  // the buttons show at once
  // The four cases pair both regions with both Apple settings, which shows that the two buttons
  // depend on separate conditions: India with Apple available shows Apple but no phone button.
  for (const Case c : {Case{AppRegion::Indonesia, true}, Case{AppRegion::India, false}, Case{AppRegion::India, true},
                       Case{AppRegion::Indonesia, false}}) {
    AppConfig::Instance().AppRegion = c.region;
    platform::AppleSignIn::available = c.apple;
    StartWindow* w = Open();
    EXPECT_EQ(Shown(Data(w)->LoginButton.Get()), c.region == AppRegion::Indonesia) << static_cast<int>(c.region);
    EXPECT_EQ(Shown(Data(w)->AppleLoginButton.Get()), c.apple);
    EXPECT_TRUE(Shown(Data(w)->FBLoginButton.Get()));
    EXPECT_TRUE(Shown(Data(w)->GuestLoginButton.Get()));
    // The window is taken down and one frame without elapsed time is run, so the next case opens a
    // window that reads its own region and Apple flag.
    ui().DestroyWindow<StartWindow>();
    Frame(0.0f);
  }
}

TEST_F(StartWindowTest, ThePhoneButtonAsksForTheSignUpWindowUnlessAPasswordIsRememberedAndKept) {
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  engine::PlayerPrefs::SetInt("lasetLoginType", 2);  // buttons at once, no login
  std::vector<int> signUps;
  account::AccountContext::openSignUp = [&](int mode) { signUps.push_back(mode); };
  // A password is remembered for this number, so the first click isolates the other condition:
  // with saving set to \"No\" the remembered password is not used and the sign-up window is asked
  // for.
  logic->LocalAccountSave("08123456789", "pw-1");
  engine::PlayerPrefs::SetString("LastInputPhone", "08123456789");
  engine::PlayerPrefs::SetString("IsSaveLoginPass", "No");
  StartWindow* w = Open();
  Run(0.3f);
  Click(Data(w)->LoginButton.Get());
  EXPECT_THAT(signUps, ::testing::ElementsAre(1));
  EXPECT_EQ(ui().GetWindw("LoginWindow"), nullptr);

  engine::PlayerPrefs::SetString("IsSaveLoginPass", "Yes");
  // Now saving is on but the last typed number has no remembered password, so the click again asks
  // for sign-up. Either missing condition is enough.
  engine::PlayerPrefs::SetString("LastInputPhone", "0899");  // nothing remembered for it
  Click(Data(w)->LoginButton.Get());
  EXPECT_THAT(signUps, ::testing::ElementsAre(1, 1));
}

TEST_F(StartWindowTest, ButtonClicksPlayNoSoundForAFifthOfASecondAfterTheWindowShows) {
  engine::PlayerPrefs::SetInt("lasetLoginType", 2);
  account::AccountContext::openLoginFeedBack = [] {};
  StartWindow* w = Open();
  // The feedback entry is shown by this event, and the next line makes sure of it before the
  // clicks, so the silence below cannot come from a hidden button.
  UIEventControl::Dispatch(UIEventEnum::ShowLoginFeedBack);
  ASSERT_TRUE(Shown(Data(w)->ServicesButton.Get()));
  EXPECT_FALSE(w->clickSoundReady);
  Click(Data(w)->ServicesButton.Get());
  // The first click comes at 0 s and the second at 0.15 s, both inside the 0.2 s pause. The next
  // step brings the window to 0.25 s, where the third click is heard.
  Advance(0.15f);
  Click(Data(w)->ServicesButton.Get());
  EXPECT_TRUE(sounds.empty());
  Advance(0.1f);
  EXPECT_TRUE(w->clickSoundReady);
  Click(Data(w)->ServicesButton.Get());
  EXPECT_THAT(sounds, ::testing::ElementsAre(Trelm::UIFramwork::WindowBase::kClickSoundPath));
}

TEST_F(StartWindowTest, TheFeedbackPollRunsAtOnceThenEveryThirtySecondsWhileTheFeedbackWindowIsClosed) {
  engine::PlayerPrefs::SetInt("lasetLoginType", 2);
  int polls = 0;
  bool feedbackOpen = false;
  account::AccountContext::sendHasNewReplayRequest = [&] { ++polls; };
  account::AccountContext::loginFeedBackOpen = [&] { return feedbackOpen; };
  Open();
  // The timeline from here: one poll at opening, none by 29 s, the second once 30.5 s have passed.
  // The tick due at 60 s is skipped because the feedback window is open, and the one due at 90 s
  // gives the third.
  EXPECT_EQ(polls, 1);
  Advance(29.0f);
  EXPECT_EQ(polls, 1);
  Advance(1.5f);
  EXPECT_EQ(polls, 2);
  feedbackOpen = true;
  Advance(30.0f);
  EXPECT_EQ(polls, 2) << "not asked while the feedback window is open";
  feedbackOpen = false;
  Advance(30.0f);
  EXPECT_EQ(polls, 3);
  ui().DestroyWindow<StartWindow>();
  Frame(0.0f);
  // Sixty seconds would hold two more polls if the timer outlived its window.
  Advance(60.0f);
  EXPECT_EQ(polls, 3) << "the poll ends with the window";
}

TEST_F(StartWindowTest, ALoginThatFailsInTransportShowsTheButtonsAndTheFeedbackEntry) {
  // The connection is cut in the middle of the body, so the client sees a transport error and not
  // a refusal with a result code. The handler is installed before Open() because the guest login
  // starts there.
  peer->service.OnHttp(LoginMsgMgr::kGuestLoginPath, [](const loopback::HttpRequestRecord&) {
    loopback::HttpReply r = loopback::HttpReply::Json("{}");
    r.closeMidBody = true;
    return r;
  });
  StartWindow* w = Open();
  ASSERT_TRUE(Pump([&] { return Shown(Data(w)->ButtonsRootObj.Get()); }));
  EXPECT_TRUE(Shown(Data(w)->ServicesButton.Get()));
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(log.Contains("the login request failed in transport"));
}

TEST_F(StartWindowTest, TheTestButtonCopiesOnlyTheFacebookUserIdAndReleaseBuildsHaveNone) {
  engine::PlayerPrefs::SetInt("lasetLoginType", 2);
  FaceBookUtils* fb = FaceBookUtils::Instance();
  // A login has to be pending before CompleteLogin can deliver its result. Afterwards the Facebook
  // helper holds an access token and a user id, two distinct strings, so the clipboard check can
  // tell which was copied.
  fb->Login([](bool, const std::string&) {});
  platform::FacebookLoginResult ok;
  ok.accessToken = std::make_shared<platform::FacebookAccessToken>(platform::FacebookAccessToken{"fb-access-999", "fb-user-42"});
  platform::FacebookSdk::Instance().CompleteLogin(ok);
  ASSERT_EQ(fb->UserId(), "fb-user-42");

  StartWindow* w = Open();
  Run(0.3f);
  engine::Transform* gm = w->WindowObject->transform()->Find(StartWindow::kGMButtonPath);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->gameObject()->activeInHierarchy());
  Click(gm->gameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(platform::Clipboard::GetText(), "id: fb-user-42");
  EXPECT_EQ(platform::Clipboard::GetText().find("fb-access-999"), std::string::npos);
  EXPECT_TRUE(log.Contains("Copy Success!"));
  ui().DestroyWindow<StartWindow>();
  Frame(0.0f);

  // The release config is swapped in before the window is opened again. The button's object still
  // exists in that build and Find returns it, so the test checks that it is inactive and not that
  // it is missing.
  auto release = std::make_shared<AppConfig>();
  ASSERT_TRUE(release->Read("AppConfig", json{{"versionType", static_cast<int>(VersionType::RELEASE)}}));
  AppConfig::appCfg = release;
  w = Open();
  gm = w->WindowObject->transform()->Find(StartWindow::kGMButtonPath);
  ASSERT_NE(gm, nullptr);
  EXPECT_FALSE(gm->gameObject()->activeInHierarchy());
}

TEST_F(StartWindowTest, TheScreenWithItsButtonsShown) {
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  platform::AppleSignIn::available = true;
  engine::PlayerPrefs::SetInt("lasetLoginType", 2);
  StartWindow* w = Open();
  Run(0.5f);
  auto* d = Data(w);
  ASSERT_TRUE(Shown(d->ButtonsRootObj.Get()));

  auto png = testsupport::Screenshot("start_window");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 960);

  auto text = [](engine::Button* b) { return b->gameObject()->GetComponentInChildren<engine::Text>(); };
  EXPECT_TRUE(DrawsText(text(d->FBLoginButton.Get()), "Facebook", Ink::LighterThan(220)));
  EXPECT_TRUE(DrawsText(text(d->LoginButton.Get()), "Phone", Ink::LighterThan(220)));
  EXPECT_TRUE(DrawsText(text(d->GuestLoginButton.Get()), "Guest", Ink::LighterThan(220)));
  EXPECT_TRUE(DrawsText(text(d->AppleLoginButton.Get()), "Apple", Ink::LighterThan(220)));
  // Four buttons side by side in one row, left to right as listed.
  const auto fb = testsupport::ScreenRectOf(d->FBLoginButton.Get());
  const auto phone = testsupport::ScreenRectOf(d->LoginButton.Get());
  const auto guest = testsupport::ScreenRectOf(d->GuestLoginButton.Get());
  const auto apple = testsupport::ScreenRectOf(d->AppleLoginButton.Get());
  // Comparing a button's right edge with the next one's left edge proves that they do not overlap,
  // which comparing left edges alone would not.
  EXPECT_LT(fb.xMax(), phone.x);
  EXPECT_LT(phone.xMax(), guest.x);
  EXPECT_LT(guest.xMax(), apple.x);
  EXPECT_EQ(fb.y, apple.y);
  // The background texture is drawn (not the camera's white).
  const engine::Color32 corner = png->GetPixel32(480, 500);
  // White would have 255 in red, so a value under 200 rules out the bare camera colour, and more
  // blue than red points to the texture itself.
  EXPECT_LT(corner.r, 200);
  EXPECT_GT(corner.b, corner.r);
  // The consent line in English.
  EXPECT_TRUE(Shown(d->EnghisServerisObj.Get()));
  EXPECT_FALSE(Shown(d->IndonesiaServerisObj.Get()));
  EXPECT_TRUE(DrawsText(text(d->EnghisPolicyButton.Get()), "Privacy Policy", Ink::LighterThan(150)));
}

}  // namespace
