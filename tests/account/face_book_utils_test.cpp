// The Facebook wrapper over the SDK stand-in: sign-ins and their callbacks, the session that
// never outlives a sign-in, the activation report by API level, the paused game while the
// SDK's screen shows, and the graph and invitation operations.
#include "account/face_book_utils.h"
#include "account/heads/head_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "account/account_context.h"
#include "core/log_to_engine.h"
#include "engine/application.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/facebook_sdk.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "ui/framework/ui_event_control.h"

namespace {

using platform::FacebookSdk;

class FaceBookUtilsTest : public testsupport::EngineTest {
 protected:
  FaceBookUtilsTest() {
    coretest::LogToEngine();
    sdk.Reset();
    account::AccountContext::Reset();
    savedOs_ = engine::SystemInfo::operatingSystem;
  }
  ~FaceBookUtilsTest() override {
    sdk.Reset();
    account::AccountContext::Reset();
    engine::SystemInfo::operatingSystem = savedOs_;
    // A test that ends with the SDK's screen showing would otherwise leave the time scale at 0 for
    // the next one.
    engine::Time::timeScale = 1.0f;
  }
  // Builds a successful result: only the token is set, while the error and the cancelled flag keep
  // their defaults.
  static platform::FacebookLoginResult Token(const std::string& token, const std::string& id) {
    platform::FacebookLoginResult r;
    r.accessToken = std::make_shared<platform::FacebookAccessToken>(platform::FacebookAccessToken{token, id});
    return r;
  }

  FacebookSdk& sdk = FacebookSdk::Instance();
  FaceBookUtils* fb = FaceBookUtils::Instance();
  testsupport::LogCapture log;

 private:
  std::string savedOs_;
};

TEST_F(FaceBookUtilsTest, TwoSignInsBeforeAResultAreBothAnsweredOnceAndALaterResultAnswersNone) {
  std::vector<std::string> got;
  fb->Login([&](bool ok, const std::string& e) { got.push_back("a " + std::to_string(ok) + e); });
  fb->Login([&](bool ok, const std::string& e) { got.push_back("b " + std::to_string(ok) + e); });
  ASSERT_EQ(sdk.pendingLogins(), 2u);
  // One result answers both waiting callbacks, in the order they signed in. Each entry is the
  // name, the flag as a number and the error, so success with an empty error reads "a 1".
  sdk.CompleteLogin(Token("EAAG-secret-1", "fb-1001"));
  EXPECT_THAT(got, ::testing::ElementsAre("a 1", "b 1"));
  EXPECT_EQ(fb->UserId(), "fb-1001");
  EXPECT_EQ(fb->AccessToken(), "EAAG-secret-1");
  // The second SDK sign-in is still pending here, but nobody waits for it any more, so its result
  // must not call either callback again.
  sdk.CompleteLogin(Token("EAAG-secret-2", "fb-2002"));
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(fb->waitingLogins(), 0u);
  // Index 1, because the wrapper logs the SDK out before it signs in and that call is recorded
  // first.
  EXPECT_EQ(sdk.calls()[1].detail, "gaming_profile,user_friends,gaming_user_picture");
  EXPECT_TRUE(log.Contains("FaceBook Login params:gaming_profile,user_friends,gaming_user_picture"));
  // The token never reaches the log.
  for (const auto& l : log.lines()) EXPECT_EQ(l.message.find("EAAG-secret"), std::string::npos) << l.message;
}

TEST_F(FaceBookUtilsTest, CancelledAndFailedSignInsReportTheirErrorAndLeaveTheLastTokenAlone) {
  // Puts fb-7 in place first, so the check at the end can tell a kept session from one that was
  // never set.
  fb->Login([](bool, const std::string&) {});
  sdk.CompleteLogin(Token("EAAG-ok", "fb-7"));
  struct Row {
    platform::FacebookLoginResult result;
    std::string error;
  };
  platform::FacebookLoginResult cancelled;
  cancelled.cancelled = true;
  platform::FacebookLoginResult failed;
  failed.error = "network down";
  platform::FacebookLoginResult empty;  // neither cancelled nor a token
  // The third row has no error and no cancellation yet must still report false: success depends on
  // a token being present, not on the absence of an error.
  for (const auto& [result, error] : {Row{cancelled, ""}, Row{failed, "network down"}, Row{empty, ""}}) {
    std::vector<std::pair<bool, std::string>> got;
    fb->Login([&](bool ok, const std::string& e) { got.emplace_back(ok, e); });
    sdk.CompleteLogin(result);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].first);
    EXPECT_EQ(got[0].second, error);
  }
  EXPECT_EQ(fb->UserId(), "fb-7");
  EXPECT_TRUE(log.Contains("AuthCallBack Failed！"));
}

TEST_F(FaceBookUtilsTest, TheSdkIsLoggedOutAfterEverySignInSoLoggedInGraphRequestsDoNothing) {
  fb->Login([](bool, const std::string&) {});
  EXPECT_EQ(sdk.CountCalls("LogOut"), 1u);  // before
  sdk.CompleteLogin(Token("t", "u"));
  EXPECT_EQ(sdk.CountCalls("LogOut"), 2u);  // after
  EXPECT_FALSE(sdk.IsLoggedIn());
  // The wrapper has closed the session again by now, so neither call may leave a graph request
  // pending.
  fb->GetMyInfo();
  fb->GetFBFriendInGame({});
  EXPECT_EQ(sdk.pendingGraphs(), 0u);
}

TEST_F(FaceBookUtilsTest, TheActivationReportDependsOnTheApiLevel) {
  struct Row {
    const char* os;
    bool reports;
  };
  // The limit lies between 23, which does not report, and 24, which does. A string with no API
  // level, or with "API-" and no digits after it, counts as available.
  const Row rows[] = {{"Android OS 6.0 / API-23 (MRA58K)", false}, {"Android OS 7.0 / API-24 (NRD90M)", true},
                      {"Android OS 5.1 / API-22", false},           {"Android OS 14 / API-34", true},
                      {"Linux 6.1 x86_64", true},                   {"API-", true}};
  for (const auto& r : rows) {
    // Each row needs an SDK that is not yet initialised and an empty call list, or the exact
    // counts below would carry over from the row before.
    sdk.Reset();
    engine::SystemInfo::operatingSystem = r.os;
    EXPECT_EQ(FaceBookUtils::IsFacebookAvailable(), r.reports) << r.os;
    fb->Initialized();
    ASSERT_EQ(sdk.CountCalls("Init"), 1u);
    // The report waits for this completion. With API-24 the count goes from 0 to 1 here, then to 2
    // on the second start-up without another Init; with API-23 it stays 0.
    sdk.CompleteInit(true);
    EXPECT_EQ(sdk.CountCalls("ActivateApp"), r.reports ? 1u : 0u) << r.os;
    // Already initialised: the start-up reports straight away.
    fb->Initialized();
    EXPECT_EQ(sdk.CountCalls("Init"), 1u);
    EXPECT_EQ(sdk.CountCalls("ActivateApp"), r.reports ? 2u : 0u) << r.os;
  }
}

TEST_F(FaceBookUtilsTest, AFailedInitialisationIsLoggedAndReportsNothing) {
  fb->Initialized();
  sdk.CompleteInit(false);
  EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_EQ(sdk.CountCalls("ActivateApp"), 0u);
}

TEST_F(FaceBookUtilsTest, TheGamePausesWhileTheSdkScreenShows) {
  // The initialisation is never completed in this test: calling Initialized is enough for the
  // screen changes to reach the wrapper.
  fb->Initialized();
  sdk.ShowScreen(true);
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  sdk.ShowScreen(false);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(FaceBookUtilsTest, TheWrapperOutlivesSceneLoadsAndItsSdkCallbacksDoNotOutliveIt) {
  engine::SceneManager::RegisterScene("FbNext", [](engine::Scene) {});
  engine::SceneManager::LoadScene("FbNext");
  Frame();
  ASSERT_TRUE(engine::Object::IsAlive(fb));
  EXPECT_EQ(FaceBookUtils::Instance(), fb);
  fb->Initialized();
  // Destroying the game object takes the wrapper component with it, so fb must not be used after
  // this line.
  engine::Object::DestroyImmediate(fb->gameObject());
  sdk.ShowScreen(true);  // the component is gone: nothing happens
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(FaceBookUtilsTest, GraphOperationsFeedTheAccountRecordTheFriendsTextAndTheHead) {
  std::string nick, friends;
  // The head manager is shared across tests, so a sprite left there earlier would spoil the null
  // check at the end.
  Game::Hall::HeadManager::Instance().testSprite.reset();
  int userInfo = 0, headChange = 0;
  // These hooks capture locals by reference. They must not outlive the test, and the fixture's
  // destructor clears them by resetting the context.
  account::AccountContext::setNickName = [&](const std::string& n) { nick = n; };
  account::AccountContext::setFacebookFriends = [&](const std::string& t) { friends = t; };
  UIEventControl::EventHandler onInfo([&](const std::any&) { ++userInfo; });
  UIEventControl::EventHandler onHead([&](const std::any&) { ++headChange; });
  UIEventControl::AddListener(UIEventEnum::UserInfoChange, onInfo);
  UIEventControl::AddListener(UIEventEnum::HeadChange, onHead);

  // Own name, while a session is open.
  sdk.LogInWithReadPermissions({}, {});
  // The session is opened on the SDK directly. Signing in through the wrapper would log out again
  // straight after the result, and GetMyInfo would then send nothing.
  sdk.CompleteLogin(Token("t", "u"));
  fb->GetMyInfo();
  EXPECT_EQ(sdk.calls().back().detail, "me?fields=id,name,picture");
  platform::FacebookGraphResult me;
  me.rawResult = R"({"id":"1","name":"Rani"})";
  sdk.CompleteGraph(me);
  EXPECT_EQ(nick, "Rani");
  EXPECT_EQ(userInfo, 1);

  // Invitation: not cancelled refreshes the friends list.
  fb->InviteFriends();
  EXPECT_EQ(sdk.calls().back().what, "AppRequest");
  EXPECT_THAT(sdk.calls().back().detail, ::testing::StartsWith("Play with me|"));
  // A default result is not cancelled, so the wrapper goes on to ask for the friends, which needs
  // the session opened above.
  sdk.CompleteAppRequest({});
  EXPECT_EQ(sdk.calls().back().detail, "me/friends");
  platform::FacebookGraphResult list;
  list.rawResult = R"({"data":[{"id":"9"}]})";
  sdk.CompleteGraph(list);
  // The friends answer is handed on as raw text, unparsed, while only the name is taken out of the
  // profile answer.
  EXPECT_EQ(friends, R"({"data":[{"id":"9"}]})");
  EXPECT_TRUE(log.Contains("Sync Facebook Friends"));

  // A cancelled invitation does nothing more.
  fb->InviteFriends();
  platform::FacebookAppRequestResult cancelled;
  cancelled.cancelled = true;
  sdk.CompleteAppRequest(cancelled);
  EXPECT_EQ(sdk.pendingGraphs(), 0u);

  // The picture becomes a sprite with its pivot at the corner; the test head only in test-login mode.
  fb->UpdatePlazaHead();
  platform::FacebookGraphResult pic;
  pic.texture = std::make_shared<engine::Texture2D>(50, 40);
  sdk.CompleteGraph(pic);
  EXPECT_EQ(headChange, 1);
  EXPECT_EQ(Game::Hall::HeadManager::Instance().testSprite, nullptr);
  // The handlers capture local counters, so they are removed before those go out of scope.
  UIEventControl::RemoveListener(UIEventEnum::UserInfoChange, onInfo);
  UIEventControl::RemoveListener(UIEventEnum::HeadChange, onHead);
}

TEST_F(FaceBookUtilsTest, AnInvitationAfterAManualFacebookSignInLogsTheSdkOutFirst) {
  account::AccountContext::loginType = [] { return 3; };
  account::AccountContext::isAutoLogin = [] { return false; };
  fb->InviteFriends();
  ASSERT_GE(sdk.calls().size(), 2u);
  EXPECT_EQ(sdk.calls()[0].what, "LogOut");
  EXPECT_EQ(sdk.calls()[1].what, "AppRequest");
  // Empties the call list so the next count starts from zero. The login type stays 3, which leaves
  // the automatic sign-in flag as the only difference between the two halves.
  sdk.Reset();
  account::AccountContext::isAutoLogin = [] { return true; };
  fb->InviteFriends();
  EXPECT_EQ(sdk.CountCalls("LogOut"), 0u);
}

TEST_F(FaceBookUtilsTest, AScreenshotIsPostedAsAPngAtTheEndOfTheFrame) {
  engine::Screen::width = 64;
  engine::Screen::height = 36;
  fb->TakeScreenshot();
  // Nothing is sent at the call itself; the picture is taken and posted only once the frame has
  // run.
  EXPECT_EQ(sdk.pendingGraphs(), 0u);
  Frame();
  ASSERT_EQ(sdk.pendingGraphs(), 1u);
  EXPECT_EQ(sdk.calls().back().what, "API POST");
  EXPECT_EQ(sdk.calls().back().detail, "me/photos");
  const auto* form = sdk.PendingGraphForm();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->size(), 1u);
  EXPECT_EQ((*form)[0].name, "image");
  EXPECT_EQ((*form)[0].fileName, "screenshot.png");
  // Decoding the posted bytes shows they are a real image, and its 64 by 36 size shows that it
  // follows the current screen.
  auto png = engine::Texture2D::Decode("shot", (*form)[0].bytes);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 64);
  EXPECT_EQ(png->height(), 36);
  // The fixture does not restore the screen size, so the test sets it back itself.
  engine::Screen::width = 1920;
  engine::Screen::height = 1080;
}

}  // namespace
