// Sign-in from a login request to the open game connection and the hall login, against the
// loopback HTTPS account service and its WSS game server: the request bodies as the service
// reads them, the saved answer and kind, and the attempt budget on the fake clock.
#include <gmock/gmock.h>

#include <thread>

#include "login_fixture.h"

namespace {

using namespace accounttest;
using Game::Hall::LoginLogicCtrl;
using Game::Hall::LoginMsgMgr;
using nlohmann::json;
using ::testing::ElementsAre;

class LoginFlowTest : public LoginTest {};

// ---- the guest login, the road to the hall ----

TEST_F(LoginFlowTest, AGuestLoginOpensTheGameConnectionOnTheAnswersAddressAndSendsTheHallLogin) {
  json answer = Answer(peer->service.wssPort());
  answer["loginType"] = 4;  // the saved kind comes from the answer, not from the request
  peer->account->SetLoginData(answer);
  peer->account->SetExpectation(peer->Expectation());

  ASSERT_EQ(logic->LoginWithGuest(), 0);
  EXPECT_EQ(HallWorldUser()->loginType(), 0) << "a guest login sets no kind before the answer";
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  ASSERT_TRUE(Pump([&] { return server->Count(2) == 1; }));

  EXPECT_THAT(hallLogins, ElementsAre(HallLoginCall{kAccountId, kToken, false}));
  EXPECT_EQ(NetConfig::hallIp, "127.0.0.1");
  EXPECT_EQ(NetConfig::hallPort, peer->service.wssPort());
  EXPECT_EQ(logic->socketConnectTimerid, -1) << "the open connection cancels the connect timer";
  EXPECT_EQ(net->OnConnectErrorCallBack, nullptr) << "later errors belong to the connection's own reconnect";

  const auto sent = LoginRequests(LoginMsgMgr::kGuestLoginPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(sent[0].problems, ::testing::IsEmpty());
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
  const ReportCall* exposure = LastReport(10123);
  ASSERT_NE(exposure, nullptr);
  EXPECT_EQ(exposure->type, 3);
  EXPECT_EQ(exposure->data.at("deviceid"), AppConfig::Instance().DeviceId);
  EXPECT_EQ(exposure->data.count("dns"), 1u);
}

TEST_F(LoginFlowTest, InTestAccountModeTheGuestLoginSendsAFreshRandomDeviceIdOfFourteenCharacters) {
  AppConfig::Instance().GM = true;
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return LoginRequests(LoginMsgMgr::kGuestLoginPath).size() == 2; }));
  const auto sent = LoginRequests(LoginMsgMgr::kGuestLoginPath);
  std::vector<std::string> ids;
  for (const auto& r : sent) {
    const std::string id = r.body["deviceId"].get<std::string>();
    EXPECT_EQ(id.size(), 14u) << id;
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); })) << id;
    EXPECT_NE(id, AppConfig::Instance().DeviceId);
    ids.push_back(id);
  }
  EXPECT_NE(ids[0], ids[1]);
}

TEST_F(LoginFlowTest, TheGuestButtonRefusesWithoutNetworkOrConsentAndSendsNothing) {
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  EXPECT_EQ(logic->LoginWithGuest(), 2);
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  engine::PlayerPrefs::SetInt("privacyState", 0);
  EXPECT_EQ(logic->LoginWithGuest(), 3);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(peer->service.HttpRequests().empty());
}

// ---- the attempt budget ----

// A game server that refuses every connection: each attempt ends in an error at once.
struct RefusingServer {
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
  EXPECT_EQ(logic->MaxConnectCount, 1);
  EXPECT_EQ(logic->CurConnectCount, 2) << "an error counts its attempt twice";
  EXPECT_EQ(feedBackShows, 1);
  EXPECT_FALSE(ui().GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow)->Visible);
  EXPECT_EQ(logic->socketConnectTimerid, -1) << "the connect timer of a failed login is cancelled";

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
  silent.SetSilent(true);
  peer->account->SetLoginData(Answer(silent.wssPort()));
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return Attempts() == 1; }));
  Advance(79.0f);
  EXPECT_EQ(Attempts(), 1u);
  Advance(1.5f);
  ASSERT_TRUE(Pump([&] { return Attempts() == 2; }));
  EXPECT_TRUE(log.Contains("链接超时 切换备用域名进行重连， CurConnectCount:1  MaxConnectCount:1"));
  EXPECT_EQ(buttonShows, 0);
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
  peer->account->SetLoginData(Answer(first.port(), json::array({{{"host", "ws://127.0.0.1"}, {"port", second.port()}},
                                                                 {{"host", "127.0.0.1"}, {"port", unused.wssPort()}},
                                                                 {{"host", "127.0.0.1"}, {"port", unused.wssPort()}}})));
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return logic->CurConnectCount == 2; }));
  EXPECT_EQ(logic->MaxConnectCount, 3);
  EXPECT_EQ(Attempts(), 1u);
  const ReportCall* failed = LastReport(10124);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->data.at("port"), std::to_string(first.port()));
  EXPECT_FALSE(failed->data.at("socketError").empty());

  Advance(0.9f);
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_EQ(Attempts(), 1u) << "the retry waits a second";
  Advance(0.2f);
  ASSERT_TRUE(Pump([&] { return buttonShows == 1; }));
  EXPECT_EQ(Attempts(), 2u);
  EXPECT_EQ(NetConfig::hallPort, second.port()) << "the second attempt went to the first alternate";
  EXPECT_EQ(logic->CurConnectCount, 4);
  for (int i = 0; i < 9; ++i) Advance(10.0f);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(buttonShows, 1);
  EXPECT_EQ(Attempts(), 2u) << "neither the login nor the connection's own cycle tries again";
  EXPECT_TRUE(unused.WsHandshakes().empty());
}

TEST_F(LoginFlowTest, AnErrorThenAnOpenAlternateReachesTheHallLogin) {
  RefusingServer dead;
  peer->account->SetLoginData(
      Answer(dead.port(), json::array({{{"host", "ws://127.0.0.1"}, {"port", peer->service.wssPort()}},
                                       {{"host", "127.0.0.1"}, {"port", dead.port()}}})));
  ASSERT_EQ(logic->LoginWithGuest(), 0);
  ASSERT_TRUE(Pump([&] { return logic->CurConnectCount == 2; }));
  Advance(1.1f);
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_THAT(hallLogins, ElementsAre(HallLoginCall{kAccountId, kToken, false}));
  EXPECT_EQ(buttonShows, 0);
  for (int i = 0; i < 9; ++i) Advance(10.0f);
  EXPECT_EQ(buttonShows, 0) << "the open connection cancelled the connect timer";
}

}  // namespace
