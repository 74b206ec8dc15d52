// Sign-in from a login request to the open game connection and the hall login, against the
// loopback HTTPS account service and its WSS game server: the request bodies as the service
// reads them, the saved answer and kind, and the attempt budget on the fake clock.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "login_fixture.h"
#include "platform/facebook_sdk.h"
#include "support/command_line.h"

namespace {

using namespace accounttest;
using Game::Hall::LoginLogicCtrl;
using Game::Hall::LoginMsgMgr;
using nlohmann::json;
using ::testing::ElementsAre;

// The fixture leaves consent given and the account service primed with an accepted answer that
// points at a working game server. A test therefore sets up just what differs from a successful
// login.
class LoginFlowTest : public LoginTest {};

// ---- the guest login, the road to the hall ----

TEST_F(LoginFlowTest, AGuestLoginOpensTheGameConnectionOnTheAnswersAddressAndSendsTheHallLogin) {
  json answer = Answer(peer->service.wssPort());
  answer["loginType"] = 4;  // the saved kind comes from the answer, not from the request
  peer->account->SetLoginData(answer);
  peer->account->SetExpectation(peer->Expectation());

  // A result of 0 means that the request was started. The answer, the connection and the hall
  // login arrive later, in the frames that Pump runs.
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  EXPECT_EQ(HallWorldUser()->loginType(), 0) << "a guest login sets no kind before the answer";
  // The hook records its call before it sends the frame, and the frame still has to cross the
  // socket. The server's own count therefore needs the second wait.
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  ASSERT_TRUE(Pump([&] { return server->Count(2) == 1; }));

  EXPECT_THAT(hallLogins, ElementsAre(HallLoginCall{kAccountId, kToken, false}));
  EXPECT_EQ(NetConfig::hallIp, "127.0.0.1");
  EXPECT_EQ(NetConfig::hallPort, peer->service.wssPort());
  // A timer id of -1 stands for no armed timer. If the connect timer stayed armed it could fail a
  // login that had already succeeded.
  EXPECT_EQ(logic->socketConnectTimerid, -1) << "the open connection cancels the connect timer";
  EXPECT_EQ(net->OnConnectErrorCallBack, nullptr) << "later errors belong to the connection's own reconnect";

  const auto sent = LoginRequests(LoginMsgMgr::kGuestLoginPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(sent[0].problems, ::testing::IsEmpty());
  // MemberOrder parses the raw text with ordered_json. The default json type sorts its keys, so
  // the sent order could not be checked on the parsed body.
  EXPECT_THAT(MemberOrder(sent[0]), ElementsAre("deviceId", "deviceType", "downloadChannelId", "languageId", "active"));
  EXPECT_EQ(sent[0].body["deviceId"], AppConfig::Instance().DeviceId);
  EXPECT_EQ(sent[0].body["deviceType"], 1);
  EXPECT_EQ(sent[0].body["downloadChannelId"], 1);
  EXPECT_EQ(sent[0].body["languageId"], 1);
  EXPECT_EQ(sent[0].body["active"], false);

  // Kept for the next start: the kind the answer named, and the answer itself.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lasetLoginType"), 4);
  const json saved = json::parse(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData));
  EXPECT_EQ(saved["id"], kAccountId);
  EXPECT_EQ(saved["token"], kToken);
  EXPECT_EQ(HallWorldUser()->accountID(), kAccountId);
  EXPECT_EQ(HallWorldUser()->loginType(), 4);
  EXPECT_EQ(ui().GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow)->Visible, true);
  // LastReport searches from the newest entry back and returns a pointer into the reports vector.
  // Another report may move the vector's storage, so read the entry before running more frames.
  const ReportCall* exposure = LastReport(10123);
  ASSERT_NE(exposure, nullptr);
  EXPECT_EQ(exposure->type, 3);
  EXPECT_EQ(exposure->data.at("deviceid"), AppConfig::Instance().DeviceId);
  EXPECT_EQ(exposure->data.count("dns"), 1u);
}

TEST_F(LoginFlowTest, InTestAccountModeTheGuestLoginSendsAFreshRandomDeviceIdOfFourteenCharacters) {
  AppConfig::Instance().GM = true;
  // Two logins are started without waiting in between, so the ids can be compared across requests
  // made under the same state.
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return LoginRequests(LoginMsgMgr::kGuestLoginPath).size() == 2; }));
  const auto sent = LoginRequests(LoginMsgMgr::kGuestLoginPath);
  std::vector<std::string> ids;
  for (const auto& r : sent) {
    const std::string id = r.body["deviceId"].get<std::string>();
    EXPECT_EQ(id.size(), 14u) << id;
    // The parameter is an unsigned char because isalnum is undefined for negative values, which a
    // plain char can hold.
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); })) << id;
    EXPECT_NE(id, AppConfig::Instance().DeviceId);
    ids.push_back(id);
  }
  EXPECT_NE(ids[0], ids[1]);
}

TEST_F(LoginFlowTest, TheGuestButtonRefusesWithoutNetworkOrConsentAndSendsNothing) {
  // Consent is still given here, so the result 2 comes from the network check alone. The network
  // is then restored before consent is withdrawn, which leaves consent as the sole reason for the
  // result 3.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  EXPECT_EQ(logic->LoginWithGuest(), 2);
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  engine::PlayerPrefs::SetInt("privacyState", 0);
  EXPECT_EQ(logic->LoginWithGuest(), 3);
  // A request leaves in the background, so an immediate check would pass even if one had been
  // started. Running frames for a tenth of a second gives it time to show up.
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(peer->service.HttpRequests().empty());
}

// ---- the attempt budget ----

// A game server that refuses every connection: each attempt ends in an error at once.
struct RefusingServer {
  // The member is constructed before this body runs, so the service already has its port when it
  // starts refusing, and port() can be put into a login answer.
  RefusingServer() { service.Refuse(); }
  int port() const { return service.wssPort(); }
  loopback::LoopbackService service;
};

TEST_F(LoginFlowTest, WithoutAlternatesAnErrorFailsTheLoginAtOnceAndNothingFollowsEightySecondsLater) {
  RefusingServer dead;
  peer->account->SetLoginData(Answer(dead.port()));
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return buttonShows == 1; }));
  EXPECT_EQ(Attempts(), 1u);
  // With no alternates the budget is 1. The attempt raises the count to 1 and its error raises it
  // to 2, which is over the budget, so no retry is armed.
  EXPECT_EQ(logic->MaxConnectCount, 1);
  EXPECT_EQ(logic->CurConnectCount, 2) << "an error counts its attempt twice";
  EXPECT_EQ(feedBackShows, 1);
  EXPECT_FALSE(ui().GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow)->Visible);
  EXPECT_EQ(logic->socketConnectTimerid, -1) << "the connect timer of a failed login is cancelled";

  // Nine steps of ten seconds make 90, past the eighty-second connect timer. If that timer were
  // still armed it would bring a second failure, the network toast and a time-out report, which
  // the checks below rule out.
  for (int i = 0; i < 9; ++i) Advance(10.0f);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(buttonShows, 1) << "no second failure";
  EXPECT_EQ(Attempts(), 1u);
  EXPECT_NE(ToastText(), "Check the network");
  EXPECT_EQ(LastReport(10139), nullptr);
  EXPECT_TRUE(hallLogins.empty());
}

TEST_F(LoginFlowTest, WithoutAlternatesTimeOutsAllowTwoAttemptsAndTheSecondFailsTheLogin) {
  loopback::LoopbackService silent;
  // A silent server leaves the attempt hanging instead of failing it, so the connect timer alone
  // can end it. This separates the time-out path from the error path.
  silent.SetSilent(true);
  peer->account->SetLoginData(Answer(silent.wssPort()));
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return Attempts() == 1; }));
  // The two steps stand on either side of the eighty-second limit: nothing happens at 79, and at
  // 80.5 the second attempt starts.
  Advance(79.0f);
  EXPECT_EQ(Attempts(), 1u);
  Advance(1.5f);
  ASSERT_TRUE(Pump([&] { return Attempts() == 2; }));
  // A time-out adds nothing to the count, unlike an error. The count is 1 against a budget of 1
  // and so not over it, which allows one more attempt. That attempt makes it 2, and the next
  // time-out fails the login.
  EXPECT_TRUE(log.Contains("链接超时 切换备用域名进行重连， CurConnectCount:1  MaxConnectCount:1"));
  EXPECT_EQ(buttonShows, 0);
  // The second attempt has a fresh timer of eighty seconds, so the clock has to pass that span
  // again.
  Advance(81.0f);
  ASSERT_TRUE(Pump([&] { return buttonShows == 1; }));
  EXPECT_EQ(Attempts(), 2u);
  EXPECT_EQ(ToastText(), "Check the network");
  const ReportCall* timedOut = LastReport(10139);
  ASSERT_NE(timedOut, nullptr);
  EXPECT_EQ(timedOut->data.at("des"), "Socket超时主动断开链接");
  EXPECT_EQ(timedOut->data.at("port"), std::to_string(silent.wssPort()));
  EXPECT_EQ(timedOut->data.at("IP"), "127.0.0.1");
  EXPECT_EQ(timedOut->data.at("systemType"), "ANDROID");
  EXPECT_FALSE(net->socketConnecting()) << "the timed-out attempt is closed";
}

TEST_F(LoginFlowTest, WithThreeAlternatesAnErrorRetriesOneSecondLaterOnTheNextAddressAndASecondErrorFails) {
  RefusingServer first, second;
  loopback::LoopbackService unused;
  // The first alternate carries a scheme and the other two do not, and the answer is accepted with
  // both forms. The last two lead to a working server, so a handshake there would reveal an
  // attempt too many.
  peer->account->SetLoginData(Answer(first.port(), json::array({{{"host", "ws://127.0.0.1"}, {"port", second.port()}},
                                                                 {{"host", "127.0.0.1"}, {"port", unused.wssPort()}},
                                                                 {{"host", "127.0.0.1"}, {"port", unused.wssPort()}}})));
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  // The count reaches 2 when the first error is handled. Pump does not move the fake clock, so the
  // one-second retry cannot fire during this wait and the attempt total is still 1.
  ASSERT_TRUE(Pump([&] { return logic->CurConnectCount == 2; }));
  // The budget equals the number of alternates, 3, and not the four addresses in the answer.
  EXPECT_EQ(logic->MaxConnectCount, 3);
  EXPECT_EQ(Attempts(), 1u);
  const ReportCall* failed = LastReport(10124);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->data.at("port"), std::to_string(first.port()));
  EXPECT_FALSE(failed->data.at("socketError").empty());

  // The clock stands at 0.9 seconds after this step and at 1.1 after the next, one on each side of
  // the retry delay.
  Advance(0.9f);
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_EQ(Attempts(), 1u) << "the retry waits a second";
  Advance(0.2f);
  ASSERT_TRUE(Pump([&] { return buttonShows == 1; }));
  EXPECT_EQ(Attempts(), 2u);
  // hallPort holds the address of the latest attempt, so it tells which entry of the list was
  // used.
  EXPECT_EQ(NetConfig::hallPort, second.port()) << "the second attempt went to the first alternate";
  // The count runs 1 for the first attempt, 2 for its error, 3 for the retry and 4 for the second
  // error. Four is over the budget of 3, so the third and fourth addresses are not reached.
  EXPECT_EQ(logic->CurConnectCount, 4);
  for (int i = 0; i < 9; ++i) Advance(10.0f);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(buttonShows, 1);
  EXPECT_EQ(Attempts(), 2u) << "neither the login nor the connection's own cycle tries again";
  EXPECT_TRUE(unused.WsHandshakes().empty());
}

// A hostile answer lists far more alternates than a player can wait for: the attempts stop at
// the capped budget whether each one is refused at once or times out after eighty seconds.
TEST_F(LoginFlowTest, ALongAlternateListBuysNoMoreThanTenAttempts) {
  struct Case {
    const char* what;
    bool silent;           // every attempt times out instead of being refused
    size_t attempts;       // before the buttons come back
  };
  // Both numbers follow from the budget of 10, which has to be exceeded before the login fails. A
  // refused attempt counts twice, so five make 10 and the sixth makes 12. A timed-out attempt
  // counts once, so ten make 10 and the eleventh goes over.
  const Case cases[] = {{"refused", false, 6}, {"timed out", true, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    loopback::LoopbackService dead;
    if (c.silent)
      dead.SetSilent(true);
    else
      dead.Refuse();
    json alternates = json::array();
    for (int i = 0; i < 40; ++i) alternates.push_back({{"host", "127.0.0.1"}, {"port", dead.wssPort()}});
    // The log keeps the attempts of the previous case, so this case is measured from here. The
    // button counter is set back for the same reason.
    const size_t before = Attempts();
    buttonShows = 0;
    peer->account->SetLoginData(Answer(dead.wssPort(), alternates));
    ASSERT_EQ(logic->LoginWithGuest(), 0);
    ASSERT_TRUE(Pump([&] { return Attempts() == before + 1; }));
    // The answer lists 40 alternates, but the budget stops at 10.
    EXPECT_EQ(logic->MaxConnectCount, 10);
    // The limit of 60 rounds ends the loop if the buttons do not come back. It is still wide
    // enough for an uncapped budget of 40, which would take 21 refused or 41 timed-out attempts,
    // to run out and fail the attempt check below.
    for (int i = 0; i < 60 && buttonShows == 0; ++i) {
      const size_t seen = Attempts();
      if (c.silent) {
        // One step of 81 seconds takes the clock past the connect timer of the current attempt.
        Advance(81.0f);
      } else {
        // The refusal arms the one-second retry; a tick past it starts the next attempt.
        Pump([&] { return buttonShows == 1 || logic->retryTimerId() != -1; });
        Advance(1.1f);
      }
      // A round ends with a new attempt or with the buttons back. The second condition is needed
      // for the last round, which starts no further attempt.
      Pump([&] { return buttonShows == 1 || Attempts() > seen; });
    }
    EXPECT_EQ(buttonShows, 1);
    EXPECT_EQ(Attempts() - before, c.attempts);
    EXPECT_FALSE(ui().GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow)->Visible);
  }
}

TEST_F(LoginFlowTest, AnErrorThenAnOpenAlternateReachesTheHallLogin) {
  RefusingServer dead;
  peer->account->SetLoginData(
      Answer(dead.port(), json::array({{{"host", "ws://127.0.0.1"}, {"port", peer->service.wssPort()}},
                                       {{"host", "127.0.0.1"}, {"port", dead.port()}}})));
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  // Two alternates give a budget of 2. The first error brings the count to 2, which is not over
  // it, so the retry is armed and goes to the server that is listening.
  ASSERT_TRUE(Pump([&] { return logic->CurConnectCount == 2; }));
  Advance(1.1f);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_THAT(hallLogins, ElementsAre(HallLoginCall{kAccountId, kToken, false}));
  EXPECT_EQ(buttonShows, 0);
  // Ninety seconds pass so that a connect timer left over from either attempt would have fired by
  // now.
  for (int i = 0; i < 9; ++i) Advance(10.0f);
  EXPECT_EQ(buttonShows, 0) << "the open connection cancelled the connect timer";
}

// ---- a service with nothing listening ----

// The login service cannot be reached: the start screen gets its buttons back and says so in
// the "NoNet" words; the log names the address and the cause once, not at every try.
TEST_F(LoginFlowTest, ALoginToAServiceThatCannotBeReachedIsToldInWordsAndLoggedOnce) {
  // The address is read before the service starts refusing. Trailing slashes are removed so that
  // the expected log lines can add a path beginning with a slash without doubling it.
  std::string base = peer->service.HttpsUrl("");
  while (!base.empty() && base.back() == '/') base.pop_back();
  peer->service.Refuse();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_EQ(logic->LoginWithGuest(), 0);
    // The button counter is not reset between tries, so the number of the try is also the total to
    // wait for. Each failure has to bring the buttons back, even when it is no longer logged.
    ASSERT_TRUE(Pump([&] { return buttonShows == attempt; }));
    EXPECT_EQ(ToastText(), "No network");  // the toast table's "NoNet"
  }
  EXPECT_EQ(log.Count("cannot be reached"), 1u);
  EXPECT_TRUE(log.Contains("the service " + base + " cannot be reached ("));
  EXPECT_TRUE(log.Contains("/account/login/visitorLogin); further failures"));
  // Three logins failed, yet the error line and the request line appear once. Repeated failures
  // against the same address must not fill the log.
  EXPECT_EQ(log.Count("webRequest Error url"), 1u);
  EXPECT_EQ(log.Count("Request URL:" + base + "/account/login/visitorLogin"), 1u);
}

// ---- the other login kinds ----

TEST_F(LoginFlowTest, APhoneLoginSendsTheNumberWithoutOneLeadingZeroTheAreaCodeAndTheGb2312Md5OfThePassword) {
  HallWorldUser()->SetCountry(18);  // Indonesia, +62
  HallWorldUser()->IsSavePass = true;
  // The two Chinese characters take three bytes each in UTF-8 and two in GB2312, so the digest
  // changes with the encoding. A password of plain ASCII letters would not show which one was
  // hashed.
  const std::string password = "Sandi\xE4\xB8\xAD\xE6\x96\x87-9";  // "Sandi中文-9": GB2312 differs from UTF-8
  ASSERT_EQ(logic->LoginWithMobile("00812345", password, false), 0);
  // The kind is set before the answer arrives, unlike in the guest login.
  EXPECT_EQ(HallWorldUser()->loginType(), 2);
  EXPECT_FALSE(HallWorldUser()->IsAutoLogin);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_THAT(hallLogins, ElementsAre(HallLoginCall{kAccountId, kToken, false}));
  const auto sent = LoginRequests(LoginMsgMgr::kMobileLoginPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(MemberOrder(sent[0]), ElementsAre("mobile", "areaCode", "password", "languageId", "deviceId", "deviceType",
                                                "downloadChannelId", "active"));
  EXPECT_EQ(sent[0].body["mobile"], "0812345") << "only one leading zero goes";
  EXPECT_EQ(sent[0].body["areaCode"], 62);
  // The JSON library treats 62 and 62.0 as equal, so the comparison above does not prove that an
  // integer was sent.
  ASSERT_TRUE(sent[0].body["areaCode"].is_number_integer());
  testsupport::ScratchDir scratch;
  scratch.Write("pw.txt", password);
  // The expected digest is computed by command-line tools, apart from the client's own conversion
  // and hashing. The test needs iconv and md5sum on the machine that runs it.
  const auto md5sum =
      testsupport::RunCommand("iconv -f UTF-8 -t GB2312 " + testsupport::ShellQuote(scratch.File("pw.txt")) + " | md5sum");
  ASSERT_EQ(md5sum.exitCode, 0);
  // md5sum prints 32 hexadecimal digits followed by the input's name, so the rest is cut off.
  const std::string md5 = md5sum.output.substr(0, 32);
  EXPECT_EQ(sent[0].body["password"], md5);
  // Remembered: the phone and its password, for the phone login window.
  EXPECT_EQ(engine::PlayerPrefs::GetString("LastInputPhone"), "00812345");
  // The list keeps the phone as it was typed, with both leading zeros, although the request
  // carried one fewer. It also keeps the password itself and not its digest, so that the window
  // can fill it in again.
  const auto remembered = logic->GetLocalAccountList();
  ASSERT_EQ(remembered.size(), 1u);
  EXPECT_EQ(remembered[0].account, "00812345");
  EXPECT_EQ(remembered[0].pass, password);
  // The typed phone and password are held only until the answer has been handled, and must be
  // empty afterwards.
  EXPECT_TRUE(logic->lastLoginMobile.empty());
  EXPECT_TRUE(logic->lastMobilePass.empty());

  // Without "remember" nothing of the phone login is kept.
  HallWorldUser()->IsSavePass = false;
  ASSERT_EQ(logic->LoginWithMobile("0899", "other", false), 0);
  // LoggedIn() is already true from the first login, so it would end this wait at once. The number
  // of recorded hall logins marks the second one.
  ASSERT_TRUE(Pump([&] { return hallLogins.size() == 2; }));
  // The earlier phone is still there: a login without "remember" neither replaces nor removes what
  // was kept before.
  EXPECT_EQ(engine::PlayerPrefs::GetString("LastInputPhone"), "00812345");
  EXPECT_EQ(logic->GetLocalAccountList().size(), 1u);
}

TEST_F(LoginFlowTest, ThePhoneLoginChecksItsInputsFirst) {
  // Each call breaks one condition, so the result names its cause: 1 for an empty phone, 2 for an
  // empty password and 3 for missing consent. The last call has valid inputs, which leaves consent
  // as its sole obstacle.
  EXPECT_EQ(logic->LoginWithMobile("", "pw", false), 1);
  EXPECT_EQ(logic->LoginWithMobile("0812", "", false), 2);
  engine::PlayerPrefs::SetInt("privacyState", 0);
  EXPECT_EQ(logic->LoginWithMobile("0812", "pw", false), 3);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(peer->service.HttpRequests().empty());
}

TEST_F(LoginFlowTest, AnSmsCodeLoginReachesTheHallLogin) {
  HallWorldUser()->SetCountry(2);  // India, +91
  // The request is sent through the message manager and not through the login controller, so the
  // test sets the kind and the automatic-login flag itself.
  HallWorldUser()->SetLoginType(11);
  Game::Hall::HallWorld::UserData->IsAutoLogin = false;
  World::GetExitsMsg<LoginMsgMgr>()->SendMobilSmsCodeLoginRequest("09876", "123456", false);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  const auto sent = LoginRequests(LoginMsgMgr::kSmsLoginPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(MemberOrder(sent[0]), ElementsAre("mobile", "smsCode", "areaCode", "deviceId", "deviceType",
                                                "downloadChannelId", "languageId", "active"));
  EXPECT_EQ(sent[0].body["mobile"], "9876");
  EXPECT_EQ(sent[0].body["smsCode"], "123456");
  EXPECT_EQ(sent[0].body["areaCode"], 91);
  // The default answer names no loginType, so the kind set before the request is the one that gets
  // saved.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lasetLoginType"), 11);
}

TEST_F(LoginFlowTest, AFacebookLoginOverTheSdkStandInReachesTheHallLogin) {
  std::vector<bool> results;
  std::vector<bool> fbEvents;
  Listen(UIEventEnum::FaceBookCallBack, [&](const std::any& a) { fbEvents.push_back(std::any_cast<bool>(a)); });
  // The result 0 says that the sign-in was started. Nothing goes to the account service until
  // CompleteLogin delivers the outcome below.
  ASSERT_EQ(logic->LoginWithFaceBook([&](bool ok) { results.push_back(ok); }), 0);
  ASSERT_NE(LastReport(10217), nullptr);
  EXPECT_EQ(LastReport(10217)->type, 1);
  platform::FacebookLoginResult ok;
  ok.accessToken = std::make_shared<platform::FacebookAccessToken>(platform::FacebookAccessToken{"fb-token-7", "fb-user-7"});
  platform::FacebookSdk::Instance().CompleteLogin(ok);
  // No frame has run since CompleteLogin, so both the callback and the event must be raised within
  // that call.
  EXPECT_THAT(results, ElementsAre(true));
  EXPECT_THAT(fbEvents, ElementsAre(true));
  EXPECT_EQ(HallWorldUser()->loginType(), 3);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  const auto sent = LoginRequests(LoginMsgMgr::kFacebookLoginPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(MemberOrder(sent[0]), ElementsAre("deviceId", "deviceType", "downloadChannelId", "languageId",
                                                "thirdPartyToken", "thirdPartyUserId", "active"));
  EXPECT_EQ(sent[0].body["thirdPartyToken"], "fb-token-7");
  EXPECT_EQ(sent[0].body["thirdPartyUserId"], "fb-user-7");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lasetLoginType"), 3);
}

TEST_F(LoginFlowTest, AFailedFacebookSignInShowsTheFeedbackEntryATenthOfASecondLaterAndReportsIt) {
  std::vector<bool> results;
  ASSERT_EQ(logic->LoginWithFaceBook([&](bool ok) { results.push_back(ok); }), 0);
  platform::FacebookLoginResult cancelled;
  cancelled.cancelled = true;
  cancelled.error = "user cancelled";
  platform::FacebookSdk::Instance().CompleteLogin(cancelled);
  EXPECT_THAT(results, ElementsAre(false));
  // The callback has already reported the failure, but the feedback entry waits for a timer of a
  // tenth of a second. Moving the clock by 0.11 takes it just past that.
  EXPECT_EQ(feedBackShows, 0);
  Advance(0.11f);
  EXPECT_EQ(feedBackShows, 1);
  ASSERT_NE(LastReport(10122), nullptr);
  EXPECT_EQ(LastReport(10122)->data.count("intervalTimeStamp"), 1u);
  ASSERT_NE(LastReport(10168), nullptr);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(LoginRequests(LoginMsgMgr::kFacebookLoginPath).empty());
  engine::PlayerPrefs::SetInt("privacyState", 0);
  // Consent is checked before the sign-in starts, so an empty callback is enough here.
  EXPECT_EQ(logic->LoginWithFaceBook({}), 3);
}

TEST_F(LoginFlowTest, AnAppleLoginOverTheStandInReachesTheHallLoginAndAnErrorShowsItsToast) {
  logic->LoginWithApple();
  // A sign-in has to be pending before Complete can end it with a result. The first result carries
  // just an error text, in its last field.
  ASSERT_EQ(platform::AppleSignIn::pendingSignIns(), 1u);
  platform::AppleSignIn::Complete({"", "", "", "", "The user canceled"});
  EXPECT_EQ(ToastText(), "Apple cancelled");
  EXPECT_EQ(feedBackShows, 1);
  EXPECT_TRUE(log.Contains("Apple Loign Fial...  error:The user canceled"));

  logic->LoginWithApple();
  // The first field is sent as thirdPartyUserId and the second as thirdPartyToken. The empty last
  // field marks success.
  platform::AppleSignIn::Complete({"apple-user-1", "apple-identity-token", "Ann", "Authorized", ""});
  EXPECT_EQ(HallWorldUser()->loginType(), 5);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  const auto sent = LoginRequests(LoginMsgMgr::kAppleLoginPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(MemberOrder(sent[0]), ElementsAre("thirdPartyToken", "thirdPartyUserId", "deviceId", "deviceType",
                                                "downloadChannelId", "languageId", "active"));
  EXPECT_EQ(sent[0].body["thirdPartyToken"], "apple-identity-token");
  EXPECT_EQ(sent[0].body["thirdPartyUserId"], "apple-user-1");
}

// ---- answers ----

TEST_F(LoginFlowTest, Code1001ListsThePhoneAndFacebookBindingsInTheDialog) {
  // The message may be a string that holds a list or a real JSON array, so both forms appear. The
  // first flag stands for the phone, and the names are joined by a comma. A list with one bad
  // element yields no names at all: [1, "x"] does not even show the phone.
  struct Case {
    json resultMsg;
    std::string content;
  } cases[] = {{"[1, 1, 1]", "Bound to Phone,FB"}, {"[0, 1, 1]", "Bound to FB"}, {json::array({1, 0, 0}), "Bound to Phone"},
               {"not a list", "Bound to "}, {"[1, \"x\"]", "Bound to "}};
  for (const auto& c : cases) {
    peer->account->SetLoginAnswer(1001, c.resultMsg, json::object());
    const size_t before = peer->account->Requests().size();
    ASSERT_EQ(logic->LoginWithGuest(), 0);
    // The request is recorded before its answer has been handled, so the wait also requires the
    // dialog. A dialog on its own could be one left from the case before.
    ASSERT_TRUE(Pump([&] { return peer->account->Requests().size() > before && ui().GetWindw<Trelm::UIFramwork::SelectWindow>(); }));
    auto* dialog = ui().GetWindw<Trelm::UIFramwork::SelectWindow>();
    EXPECT_EQ(dialog->dataComponent()->ConentTextPro->text(), c.content) << c.resultMsg.dump();
    EXPECT_FALSE(dialog->dataComponent()->CancelButton->gameObject()->activeSelf()) << "confirm only";
    // The dialog is hidden and a frame is run before the next case, so that its text is not read
    // in place of the new one.
    ui().HideWindow(dialog);
    Frame(0.0f);
  }
  EXPECT_TRUE(hallLogins.empty());
  EXPECT_EQ(buttonShows, 0);
}

TEST_F(LoginFlowTest, Code316OpensTheActivationInTheLoginWorldAndIsAToastInTheHallWorld) {
  int activations = 0;
  account::AccountContext::openAccountActivation = [&] { ++activations; };
  peer->account->SetLoginAnswer(316, "to reactivate", json::object());
  // The loading window is shown by the test itself, so finding it hidden afterwards proves that
  // the answer closed it.
  ui().VisibleWindow(Trelm::UIFramwork::UIManager::kLoadingWindow);
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return activations == 1; }));
  EXPECT_FALSE(ui().GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow)->Visible);

  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  // The answer is handed straight to the handler, without a request. In the hall world the same
  // code must leave the activation count at 1 and show a toast.
  World::GetExitsMsg<LoginMsgMgr>()->OnLoginResponse(json{{"resultCode", 316}, {"resultMsg", ""}}.dump(), false);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(ToastText(), "Code 316");
  ASSERT_NE(LastReport(10125), nullptr);
  EXPECT_EQ(LastReport(10125)->data.at("errorcode"), "316");
}

TEST_F(LoginFlowTest, Code317TellsTheSignUpWindowTheCodeIsVerified) {
  std::vector<int> verified;
  Listen(UIEventEnum::VerifySMSCodeCallBack, [&](const std::any& a) { verified.push_back(std::any_cast<int>(a)); });
  World::GetExitsMsg<LoginMsgMgr>()->OnLoginResponse(json{{"resultCode", 317}, {"resultMsg", ""}}.dump(), false);
  // The event carries 200, the value for a verified code, and not the 317 of the answer. The
  // listener expects an int, and any_cast throws if the event carries another type.
  EXPECT_THAT(verified, ElementsAre(200));
}

TEST_F(LoginFlowTest, Code205ShowsItsToastAndAsksForTheForceUpdate) {
  peer->account->SetLoginAnswer(205, "too old", json::object());
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  // The force-update request follows from the answer without another call by the test, so its
  // arrival at the service proves that the code triggered it.
  ASSERT_TRUE(Pump([&] { return !LoginRequests(LoginMsgMgr::kForceUpdatePath).empty(); }));
  EXPECT_EQ(ToastText(), "Code 205");
}

TEST_F(LoginFlowTest, AnotherCodeShowsItsToastHidesTheLoadingWindowAndReportsThePhoneTyped) {
  peer->account->SetLoginAnswer(500, "busy", json::object());
  // The report must take its phone from this hook and not from lastLoginMobile. The two are given
  // different values so that a mix-up shows.
  account::AccountContext::signUpPhoneText = [] { return std::optional<std::string>("0811222"); };
  ui().VisibleWindow(Trelm::UIFramwork::UIManager::kLoadingWindow);
  // A value is placed here so that clearing it after the failure can be seen.
  logic->lastLoginMobile = "x";
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return LastReport(10125) != nullptr; }));
  EXPECT_EQ(LastReport(10125)->type, 3);
  EXPECT_EQ(LastReport(10125)->data.at("errorcode"), "500");
  EXPECT_EQ(LastReport(10125)->data.at("mobilePhone"), "0811222");
  EXPECT_FALSE(ui().GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow)->Visible);
  EXPECT_EQ(ToastText(), "Code 500");
  EXPECT_TRUE(logic->lastLoginMobile.empty());
  EXPECT_TRUE(hallLogins.empty());
}

TEST_F(LoginFlowTest, ALateAnswerInTheHallWorldIsIgnoredWithItsLogLine) {
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  // The world changes after the request has left and before a frame can deliver the answer, which
  // is what makes the answer late.
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  ASSERT_TRUE(Pump([&] { return log.Contains("大厅世界不处理由于网络原因导致迟到的登陆响应  登陆Return！"); }));
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(hallLogins.empty());
  // Both values are still at their defaults, so the ignored answer saved neither a kind nor an
  // account.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lasetLoginType"), 0);
  EXPECT_EQ(HallWorldUser()->accountID(), 0);
  // During an account switch the answer is taken.
  account::AccountContext::isChangeLogin = [] { return true; };
  // The hall world is still current here. The account switch reported by the hook is the one
  // difference from the ignored login above.
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
}

TEST_F(LoginFlowTest, AnActivationLoginShowsTheActivatedToast) {
  // The argument marks the login as an activation. It reaches the service as the active member,
  // and the toast follows the accepted answer.
  World::GetExitsMsg<LoginMsgMgr>()->SendGuestLoginRequest(true);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_EQ(LoginRequests(LoginMsgMgr::kGuestLoginPath)[0].body["active"], true);
  EXPECT_EQ(ToastText(), "Activated");
}

// Answers that do not read fail the login with a line; the buttons come back and nothing
// saved is touched.
TEST_F(LoginFlowTest, AnswersThatDoNotReadFailTheLoginWithALogLine) {
  // The kind and the saved text are given values that none of the answers below contains, so an
  // overwrite by a failed login would be noticed.
  engine::PlayerPrefs::SetInt("lasetLoginType", 3);
  account::LoginStore::Set(account::LoginStore::kLastLoginAccountData, "{\"kept\": true}");
  struct Case {
    std::string body;
    std::string line;
  };
  const int port = peer->service.wssPort();
  // The cases go from the outer form inwards: the text itself, the data member, then the address.
  // Ports 0 and 70000 lie outside 1 to 65535, and a host with a path or a query is refused
  // although its port is valid. The list of alternates must be an array, so a plain string fails
  // the whole answer.
  const Case cases[] = {
      {"this is not json", "Login answer is not a JSON object"},
      {json{{"resultCode", 200}, {"data", "text"}}.dump(), "data is not an object"},
      {json{{"resultCode", 200}, {"data", {{"id", 1}, {"token", "t"}}}}.dump(), "not a host and port"},
      {json{{"resultCode", 200}, {"data", {{"id", 1}, {"zkModel", {{"host", "ws://127.0.0.1"}, {"port", 0}}}}}}.dump(),
       "not a host and port"},
      {json{{"resultCode", 200}, {"data", {{"id", 1}, {"zkModel", {{"host", "ws://127.0.0.1"}, {"port", 70000}}}}}}.dump(),
       "not a host and port"},
      {json{{"resultCode", 200},
            {"data", {{"id", 1}, {"zkModel", {{"host", "ws://evil.example/x?y"}, {"port", port}}}}}}.dump(),
       "not a host and port"},
      {json{{"resultCode", 200},
            {"data", {{"id", 1}, {"zkModel", {{"host", "127.0.0.1"}, {"port", port}, {"alternateAddress", "a:1"}}}}}}.dump(),
       "does not read as a login answer"},
      {json{{"resultMsg", "x"}}.dump(), "no integer resultCode"},
  };
  int shows = 0;
  for (const auto& c : cases) {
    // The log is cleared for each case because several share the same line, and an earlier one
    // would satisfy the check.
    log.Clear();
    World::GetExitsMsg<LoginMsgMgr>()->OnLoginResponse(c.body, false);
    // The counter goes up by exactly one per case, so an answer that fails twice or not at all is
    // caught. The macro evaluates its arguments once, which makes the increment safe to write
    // here.
    EXPECT_EQ(buttonShows, ++shows) << c.body;
    EXPECT_TRUE(log.Contains(c.line)) << c.body;
  }
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(hallLogins.empty());
  EXPECT_EQ(Attempts(), 0u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lasetLoginType"), 3);
  EXPECT_EQ(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData), "{\"kept\": true}");
}

// ---- the saved values ----

TEST_F(LoginFlowTest, ReusingTheSavedAnswerKeepsItAsSavedDropsTheAwardAndConnects) {
  // The calls walk through the refusals in order. Without a saved kind the result is 1, with a
  // kind but no answer it is 2, and with text that is not JSON it is 1 again.
  EXPECT_EQ(logic->LoginWithAutoing(), 1) << "no saved kind";
  EXPECT_TRUE(log.Contains("本地无上次登陆类型存储  尝试游客自动登陆..."));
  engine::PlayerPrefs::SetInt("lasetLoginType", 2);
  EXPECT_EQ(logic->LoginWithAutoing(), 2) << "no saved answer";
  account::LoginStore::Set(account::LoginStore::kLastLoginAccountData, "{not json");
  EXPECT_EQ(logic->LoginWithAutoing(), 1) << "an unreadable saved answer";

  const std::string saved = Answer(peer->service.wssPort()).dump();
  account::LoginStore::Set(account::LoginStore::kLastLoginAccountData, saved);
  EXPECT_EQ(logic->LoginWithAutoing(), 0);
  EXPECT_TRUE(HallWorldUser()->IsAutoLogin);
  // The saved answer still carries an award of 500. It was granted at the original login, so
  // reusing the answer must count it as 0.
  EXPECT_EQ(HallWorldUser()->loginAward().awardNum, 0);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_THAT(hallLogins, ElementsAre(HallLoginCall{kAccountId, kToken, false}));
  // The text is compared exactly, so the award is dropped from the user data alone and the stored
  // answer is not rewritten.
  EXPECT_EQ(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData), saved) << "left as it was";
  // The connection was opened from the saved address and token, with no request to the account
  // service.
  EXPECT_TRUE(peer->account->Requests().empty());
}

TEST_F(LoginFlowTest, TheProtectedFileHoldsNoClearTokenOrPasswordItsKeyFileIsPrivateAndValuesSurviveARestart) {
  HallWorldUser()->IsSavePass = true;
  ASSERT_EQ(logic->LoginWithMobile("0812777", "pass-word-5521", false), 0);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  auto& store = platform::ProtectedStorage::Shared();
  const auto data = testsupport::ReadFileBytes(store.dataPath());
  // The file may contain zero bytes, so the string is built from the whole range and searched by
  // length.
  const std::string bytes(data.begin(), data.end());
  ASSERT_FALSE(bytes.empty());
  for (const char* secret : {kToken, "pass-word-5521", "0812777"})
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
  for (const char* key : {"localAccountList", "lastLoginAccountData"}) {
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    // The key names stand in the file in clear text and only the values are hidden. Finding them
    // also shows that the search looks at a file with these entries in it.
    EXPECT_NE(bytes.find(key), std::string::npos) << key;
  }
  const auto prefs = testsupport::ReadFileBytes(engine::PlayerPrefs::FilePath());
  EXPECT_EQ(std::string(prefs.begin(), prefs.end()).find(kToken), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(store.keyPath().c_str(), &st), 0);
  // The mask removes the file-type bits. What remains must be 0600, reading and writing for the
  // owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600);
  ASSERT_EQ(::stat(store.dataPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);

  // Reboot replaces the worlds and the connection, and the fixture's logic pointer is set again
  // with them. The reference to the shared storage stays valid, because that object just forgets
  // what it has loaded.
  Reboot();
  EXPECT_EQ(json::parse(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData))["token"], kToken);
  ASSERT_EQ(logic->GetLocalAccountList().size(), 1u);
  EXPECT_EQ(logic->GetLocalAccountList()[0].pass, "pass-word-5521");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lasetLoginType"), 2);

  // Another key cannot open them: the values read as absent, nothing throws.
  std::ofstream(store.keyPath(), std::ios::binary | std::ios::trunc) << std::string(32, 'k');
  // The temporary stream closed at the end of its statement, so the new key is already on disk.
  // Forgetting the loaded state makes the next read use that key.
  store.Forget();
  EXPECT_EQ(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData), "");
  EXPECT_TRUE(log.Contains("does not open"));
}

TEST_F(LoginFlowTest, ClearValuesOfAnOlderClientAreMovedIntoTheProtectedStorage) {
  const std::string list = R"([{"account":"0811","pass":"old-pass"}])";
  const std::string answer = Answer(peer->service.wssPort()).dump();
  engine::PlayerPrefs::SetString("localAccountList", list);
  engine::PlayerPrefs::SetString("lastLoginAccountData", answer);
  // Reading is what moves the old values: this call moves the list and the next read moves the
  // saved answer. The preference keys must be gone afterwards, so that no clear copy stays behind.
  ASSERT_EQ(logic->GetLocalAccountList().size(), 1u);
  EXPECT_EQ(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData), answer);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("localAccountList"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastLoginAccountData"));
  EXPECT_EQ(platform::ProtectedStorage::Shared().Get("localAccountList"), list);
  const auto bytes = testsupport::ReadFileBytes(platform::ProtectedStorage::Shared().dataPath());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("old-pass"), std::string::npos);
}

TEST_F(LoginFlowTest, TheRememberedListKeepsOneEntryPerPhoneAndAnUnreadableListReadsEmpty) {
  logic->LocalAccountSave("0811", "a");
  logic->LocalAccountSave("0822", "b");
  // Saving a known phone removes its entry and appends a new one. The list goes from 0811 to 0811,
  // 0822 and then to 0822, 0811, so the latest phone is last and holds the new password.
  logic->LocalAccountSave("0811", "c");
  const auto list = logic->GetLocalAccountList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].account, "0822");
  EXPECT_EQ(list[1].account, "0811");
  EXPECT_EQ(list[1].pass, "c");
  // This text is valid JSON but not an array, so the shape is checked as well as the syntax.
  account::LoginStore::Set(account::LoginStore::kLocalAccountList, "{\"not\": \"a list\"}");
  EXPECT_TRUE(logic->GetLocalAccountList().empty());
}

TEST_F(LoginFlowTest, TipsShowOncePerDeviceForThePhoneAppleAndFacebookKinds) {
  for (int kind : {2, 5, 3}) {
    // The question changes the state: the first call answers true and records the tip as shown, so
    // the second answers false. Ask once and keep the result.
    EXPECT_TRUE(logic->IsAllowPopLoginTipsByLoginType(kind)) << kind;
    EXPECT_FALSE(logic->IsAllowPopLoginTipsByLoginType(kind)) << kind;
  }
  // Kind 1 has no tip, so it is refused even on the first call.
  EXPECT_FALSE(logic->IsAllowPopLoginTipsByLoginType(1));
  EXPECT_EQ(engine::PlayerPrefs::GetString("MobileLoginTips"), "Yes");
}

// The lookup is held until the sign-in has reached the hall: an attempt that waited for it
// would never get there. (A fixed delay against a stopwatch fails on a loaded machine.)
TEST_F(LoginFlowTest, AHostLookupThatHangsDoesNotDelayTheAttempt) {
  // The gate is shared between the test and the thread that does the lookup. It is held by
  // shared_ptr because that thread may still use it after the test body has returned.
  struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void Open() {
      {
        // The flag is set under the mutex so that a waiting thread cannot miss the change between
        // testing it and going to sleep. The lock is released before the wake-up, so the woken
        // thread can take it at once.
        std::lock_guard<std::mutex> lock(m);
        open = true;
      }
      cv.notify_all();
    }
  };
  auto gate = std::make_shared<Gate>();
  // A failing ASSERT leaves the test early. This destructor then opens the gate, so that TearDown,
  // which waits for the task pool, is not held up by a blocked lookup.
  struct Opener {
    std::shared_ptr<Gate> gate;
    ~Opener() { gate->Open(); }
  } opener{gate};
  // The counter goes up on the lookup's thread and is read on the test's thread, so it has to be
  // atomic.
  auto lookups = std::make_shared<std::atomic<int>>(0);
  LoginLogicCtrl::hostLookup = [gate, lookups](const std::string& host) {
    ++*lookups;
    std::unique_lock<std::mutex> lock(gate->m);
    // The predicate covers a gate that was opened before the wait began as well as spurious
    // wake-ups. The time limit keeps the thread from hanging forever.
    gate->cv.wait_for(lock, loopback::kAnswerCeiling, [&] { return gate->open; });
    return LoginLogicCtrl::HostLookupResult{{host, "::1"}, ""};
  };
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_EQ(logic->dns, "") << "the lookup has not finished yet";
  // The hall login is complete while the lookup is still pending, which proves that the attempt
  // did not wait for it.
  EXPECT_EQ(logic->pendingLookups(), 1);
  gate->Open();
  ASSERT_TRUE(Pump([&] { return logic->pendingLookups() == 0; }));
  EXPECT_EQ(lookups->load(), 1);
  EXPECT_EQ(logic->dns, "127.0.0.1|::1|");
}

TEST_F(LoginFlowTest, AFailedHostLookupIsLoggedAndLeavesNoAddresses) {
  LoginLogicCtrl::hostLookup = [](const std::string&) { return LoginLogicCtrl::HostLookupResult{{}, "Name or service not known"}; };
  // An old value is planted so that the failed lookup must clear it and not merely add nothing.
  logic->dns = "old|";
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  // The login and the lookup finish independently, in either order, so the wait requires both.
  ASSERT_TRUE(Pump([&] { return LoggedIn() && logic->pendingLookups() == 0; }));
  EXPECT_EQ(logic->dns, "");
  EXPECT_TRUE(log.Contains("获取Dnd失败：Name or service not known"));
  // This calls the real lookup with a numeric address, which needs no name server. The address
  // must come back once, without duplicates.
  EXPECT_EQ(LoginLogicCtrl::SystemHostLookup("127.0.0.1").addresses, std::vector<std::string>{"127.0.0.1"});
}

}  // namespace
