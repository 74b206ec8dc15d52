// The account requests over a loopback HTTPS peer that opens them with its own RSA key: the
// force-update check with the pre-release switch and the window, the logout, the server time,
// the daily login point and the FAQ address.
#include <gmock/gmock.h>

#include <thread>

#include "accounttest_includes.h"

namespace {

using namespace accounttest;
using Trelm::UIFramwork::UIManager;
using nlohmann::json;

constexpr std::int64_t kServerNow = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

class LoginMsgMgrTest : public AccountTest {};

TEST_F(LoginMsgMgrTest, EveryRequestGoesToItsPathWithWellFormedDeviceParameters) {
  NetConfig::serverTimeDiff = -120'000;
  peer->account->SetExpectation(peer->Expectation());
  login.SendGetForceUpdateRequest();
  login.SendLoginOutRequest();
  login.SendLoginPointRequest();
  login.SendGetFAQInfoRequest();
  ASSERT_TRUE(Answered(4));
  const auto r = peer->account->Requests();
  std::multiset<std::string> paths;
  for (const auto& o : r) {
    paths.insert(o.method + " " + o.path);
    EXPECT_THAT(o.problems, ::testing::IsEmpty()) << o.path;
    EXPECT_EQ(o.accessToken, "acc-token-5521") << o.path;
    if (o.path == Game::Hall::LoginMsgMgr::kLoginOutPath) { EXPECT_EQ(o.body, (json{{"test", ""}})); }
    if (o.path == Game::Hall::LoginMsgMgr::kForceUpdatePath) { EXPECT_EQ(o.body, (json{{"None", "none"}})); }
    if (o.path == Game::Hall::LoginMsgMgr::kLoginInfoPath) { EXPECT_EQ(o.body, (json{{"None", "none"}})); }
  }
  EXPECT_THAT(paths, ::testing::UnorderedElementsAre("POST /account/common/forceUpdate", "POST /account/login/loginOut",
                                                     "POST /account/accountRelation/loginInfo",
                                                     "GET /account/faq/fileUrl"));
}

// ---- force update ----

TEST_F(LoginMsgMgrTest, APreEnvHeaderWithoutForcedUpdateTurnsTheSwitchOnSavedAndTheNextRequestCarriesIt) {
  peer->account->SetServerTime(kServerNow);
  peer->account->SetForceUpdate(false, std::pair<std::string, std::string>("x-env-tag", "pre-77"));
  login.SendGetForceUpdateRequest();
  ASSERT_TRUE(Answered(1));
  EXPECT_TRUE(AppConfig::Instance().isPrePublic);
  EXPECT_EQ(AppConfig::Instance().PreHeaderKey, "x-env-tag");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("localPrePublic"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("localPrePublic_value"), "pre-77");
  EXPECT_EQ(ui().GetWindw<ForceUpdateWindow>(), nullptr);
  EXPECT_TRUE(log.Contains("预发服开启"));
  // Saved: a restart of the client keeps it.
  Restart();
  AppConfig::appCfg.reset();
  EXPECT_TRUE(AppConfig::Instance().isPrePublic);

  login.SendGetServerTimeHttpRequest();
  ASSERT_TRUE(Until([&] {
    for (const auto& r : peer->service.HttpRequests())
      if (r.path == Game::Hall::LoginMsgMgr::kCurrentTimePath) return true;
    return false;
  }));
  for (const auto& r : peer->service.HttpRequests())
    if (r.path == Game::Hall::LoginMsgMgr::kCurrentTimePath) {
      EXPECT_EQ(r.Header("x-env-tag"), "pre-77");
    }
}

TEST_F(LoginMsgMgrTest, AnAnswerWithoutPreEnvHeaderTurnsASavedSwitchOff) {
  engine::PlayerPrefs::SetInt("localPrePublic", 1);
  AppConfig::Instance().Init();
  ASSERT_TRUE(AppConfig::Instance().isPrePublic);
  login.SendGetForceUpdateRequest();
  ASSERT_TRUE(Answered(1));
  EXPECT_FALSE(AppConfig::Instance().isPrePublic);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("localPrePublic", -1), 0);
  EXPECT_TRUE(log.Contains("预发服关闭"));
}

// A header that could split a request is never stored; the switch goes off instead.
TEST_F(LoginMsgMgrTest, AnUnsafePreEnvHeaderIsRefusedAndTheSwitchSetOff) {
  engine::PlayerPrefs::SetInt("localPrePublic", 1);
  AppConfig::Instance().Init();
  const std::pair<std::string, std::string> bad[] = {
      {"x-env\r\nX-Admin", "1"}, {"x-env", "v\r\nX-Admin: 1"}, {"x env", "v"}, {"", "v"}, {"x-env", std::string("a\0b", 3)}};
  size_t sent = 0;
  for (const auto& h : bad) {
    peer->account->SetForceUpdate(false, h);
    login.SendGetForceUpdateRequest();
    ASSERT_TRUE(Answered(++sent));
    EXPECT_FALSE(AppConfig::Instance().isPrePublic) << h.first;
    EXPECT_EQ(engine::PlayerPrefs::GetString("localPrePublic_key", "unset"), "unset") << h.first;
  }
  EXPECT_TRUE(log.Contains("preEnvHeader is not a valid header"));
}

TEST_F(LoginMsgMgrTest, AForcedUpdateClosesTheDialogsAndOpensTheWindowOnceEvenWhenAskedTwice) {
  ui().ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, "AskQuit");
  ASSERT_NE(ui().GetWindw("SelectWindow"), nullptr);
  peer->account->SetForceUpdate(true, std::nullopt);
  login.SendGetForceUpdateRequest();
  login.SendGetForceUpdateRequest();
  ASSERT_TRUE(Answered(2));
  EXPECT_THAT(VisibleNames(), ::testing::ElementsAre("ForceUpdateWindow"));
  size_t opened = 0;
  for (const auto& w : ui().AllWindows()) opened += w->Name == "ForceUpdateWindow";
  EXPECT_EQ(opened, 1u);
  // A later hall-login version error does not stack a second one either.
  login.OnGetForceUpdate(json{{"resultCode", 200}, {"currentTimestamp", kServerNow}, {"data", {{"forceUpdate", true}}}}.dump());
  EXPECT_THAT(VisibleNames(), ::testing::ElementsAre("ForceUpdateWindow"));
}

TEST_F(LoginMsgMgrTest, ANon200ForceUpdateAnswerChangesNothing) {
  engine::PlayerPrefs::SetInt("localPrePublic", 1);
  AppConfig::Instance().Init();
  NetConfig::serverTimeDiff = 55;
  peer->service.SetJson(Game::Hall::LoginMsgMgr::kForceUpdatePath,
                        json{{"resultCode", 500}, {"currentTimestamp", kServerNow}, {"data", {{"forceUpdate", true}}}}.dump());
  login.SendGetForceUpdateRequest();
  ASSERT_TRUE(Until([&] { return !peer->service.HttpRequests().empty(); }));
  Run(0.3f);
  EXPECT_TRUE(AppConfig::Instance().isPrePublic);
  EXPECT_EQ(NetConfig::serverTimeDiff, 55);
  EXPECT_EQ(ui().GetWindw<ForceUpdateWindow>(), nullptr);
}

// ---- server time ----

TEST_F(LoginMsgMgrTest, TheTimeAnswerSetsTheOffsetAndTheClockAndAFailedQueryKeepsThem) {
  peer->account->SetServerTime(kServerNow);
  const std::int64_t sent = TimeHelper::GetUtcNowMs();
  login.SendGetServerTimeHttpRequest();
  ASSERT_TRUE(Until([&] { return TimeHelper::serverTimeMs == kServerNow; }));
  EXPECT_EQ(login.mRequestServerTime, sent);
  EXPECT_EQ(NetConfig::serverTimeDiff, static_cast<double>(kServerNow - sent));
  EXPECT_TRUE(log.Contains("GetServerTime: nowTime"));

  const double diff = NetConfig::serverTimeDiff;
  struct Bad {
    std::string body;
    int status;
  };
  const Bad bad[] = {{"down", 503},
                     {json{{"resultCode", 500}, {"data", 5}}.dump(), 200},
                     {json{{"resultCode", 200}, {"data", "soon"}}.dump(), 200},
                     {json{{"resultCode", 200}}.dump(), 200},
                     {json{{"resultCode", 200}, {"data", INT64_MAX}}.dump(), 200},
                     {R"({"resultCode":200,"data":1e39})", 200},
                     {"<html>", 200}};
  for (const auto& b : bad) {
    peer->service.SetJson(Game::Hall::LoginMsgMgr::kCurrentTimePath, b.body, b.status);
    peer->service.ClearRecord();
    login.SendGetServerTimeHttpRequest();
    ASSERT_TRUE(Until([&] { return !peer->service.HttpRequests().empty(); }));
    Run(0.3f);
    EXPECT_EQ(NetConfig::serverTimeDiff, diff) << b.body;
    EXPECT_EQ(TimeHelper::serverTimeMs, kServerNow) << b.body;
  }
}

TEST_F(LoginMsgMgrTest, AForceUpdateAnswerWithoutANumericTimestampChangesNoClock) {
  NetConfig::serverTimeDiff = 42;
  TimeHelper::serverTimeMs = 7;
  // Times past the end of year 9999 (or before 1970) cannot be dates: INT64_MAX once overflowed
  // the date conversion.
  for (const json& ts : {json(), json("later"), json(1.5), json(INT64_MAX), json("9223372036854775807"),
                         json::parse("1e39"), json(-1), json(253'402'300'800'000)}) {
    json a{{"resultCode", 200}, {"data", {{"forceUpdate", false}}}};
    if (!ts.is_null()) a["currentTimestamp"] = ts;
    login.OnGetForceUpdate(a.dump());
    EXPECT_EQ(NetConfig::serverTimeDiff, 42) << a.dump();
    EXPECT_EQ(TimeHelper::serverTimeMs, 7) << a.dump();
  }
  EXPECT_TRUE(log.Contains("no numeric currentTimestamp"));
  EXPECT_EQ(log.Count("Number out of its field's range, member \"currentTimestamp\""), 5u);
}

// A code of 2^32 + 200 is not 200: no window, no clock, no switch.
TEST_F(LoginMsgMgrTest, AResultCodeBeyond32BitsIsNoSuccess) {
  NetConfig::serverTimeDiff = 55;
  peer->service.SetJson(Game::Hall::LoginMsgMgr::kForceUpdatePath,
                        R"({"resultCode":4294967496,"currentTimestamp":1767225600000,"data":{"forceUpdate":true}})");
  login.SendGetForceUpdateRequest();
  // The answer's line is logged just before its handler runs.
  ASSERT_TRUE(Until([&] { return log.Contains("HttpResponse URL:"); }, std::chrono::seconds(20)));
  Run(0.3f);
  EXPECT_EQ(NetConfig::serverTimeDiff, 55);
  EXPECT_EQ(ui().GetWindw<ForceUpdateWindow>(), nullptr);
  EXPECT_TRUE(log.Contains("Number out of its field's range, member \"resultCode\": 4294967496"));
}

// ---- logout ----

TEST_F(LoginMsgMgrTest, ALogoutAnswerWithAnErrorCodeStillCompletesTheLogout) {
  peer->account->SetLogoutCode(3511);
  login.SendLoginOutRequest();
  ASSERT_TRUE(Until([&] { return logoutsCompleted == 1; }));
  EXPECT_TRUE(log.Contains("登出操作"));
}

TEST_F(LoginMsgMgrTest, ALogoutThatCannotReachTheServiceSaysNoNetAndLeavesThePlayerSignedIn) {
  peer->service.Refuse();
  login.SendLoginOutRequest();
  ASSERT_TRUE(Until([&] { return Trelm::UIFramwork::ToastManager::Current() != nullptr; }));
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "No network");
  Run(0.2f);
  EXPECT_EQ(logoutsCompleted, 0);
}

TEST_F(LoginMsgMgrTest, UntilTheSettingsLogicInstallsItTheLogoutCompletionLogsOnce) {
  account::AccountContext::Reset();
  login.OnLoginOut(R"({"resultCode":200})");
  login.OnLoginOut(R"({"resultCode":200})");
  EXPECT_EQ(log.Count("OnLoginOutSuccessCallBack is not installed yet"), 1u);
}

// ---- daily login point ----

TEST_F(LoginMsgMgrTest, RetentionEventsGoOutForTheFirstLoginOneThreeAndSevenDaysAfterRegistration) {
  // Noon UTC of the day; the local zone of the test run does not move these across a date.
  constexpr std::int64_t kDay = 86'400'000;
  const std::int64_t now = kServerNow + kDay / 2;
  struct Row {
    std::int64_t registeredDaysAgo;
    bool firstToday;
    const char* event;
  };
  const Row rows[] = {{1, true, "af_retention_d1"}, {2, true, ""},  {3, true, "af_retention_d3"},
                      {7, true, "af_retention_d7"}, {0, true, ""},  {8, true, ""},
                      {1, false, ""},              {7, false, ""}};
  peer->account->SetServerTime(now);
  size_t sent = 0;
  for (const auto& row : rows) {
    platform::AttributionSdk::Reset();
    peer->account->SetLoginPoint(200, row.firstToday, now - row.registeredDaysAgo * kDay);
    login.SendLoginPointRequest();
    ASSERT_TRUE(Answered(++sent));
    std::vector<std::string> names;
    for (const auto& e : platform::AttributionSdk::events) names.push_back(e.name);
    if (*row.event)
      EXPECT_THAT(names, ::testing::ElementsAre(row.event)) << row.registeredDaysAgo;
    else
      EXPECT_THAT(names, ::testing::IsEmpty()) << row.registeredDaysAgo << " first:" << row.firstToday;
  }
  EXPECT_TRUE(log.Contains("留存埋点>>>>>>>>>>>>>7"));
}

TEST_F(LoginMsgMgrTest, ALoginPointErrorShowsTheToastOfItsCode) {
  peer->account->SetLoginPoint(1001, true, kServerNow);
  login.SendLoginPointRequest();
  ASSERT_TRUE(Until([&] { return Trelm::UIFramwork::ToastManager::Current() != nullptr; }));
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Room is full (1001)");
  EXPECT_TRUE(platform::AttributionSdk::events.empty());
}

// ---- FAQ address ----

TEST_F(LoginMsgMgrTest, TheFaqAnswerStoresTheAddressAndOpensTheWindowOnlyInTheHallWorld) {
  std::vector<std::string> stored;
  account::AccountContext::setFaqFileName = [&](const std::string& a) { stored.push_back(a); };
  peer->account->SetFaqAddress("https://act.example/faq/en_v3.json");

  WorldManager::curWorldEnum = WorldEnum::DominoWorld;
  login.SendGetFAQInfoRequest();
  ASSERT_TRUE(Until([&] { return stored.size() == 1; }));
  EXPECT_EQ(ui().GetWindw("FAQWindow"), nullptr);

  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  login.SendGetFAQInfoRequest();
  ASSERT_TRUE(Until([&] { return stored.size() == 2; }));
  EXPECT_THAT(stored, ::testing::Each(std::string("https://act.example/faq/en_v3.json")));
  EXPECT_THAT(VisibleNames(), ::testing::Contains("FAQWindow"));

  // Already open: not opened again.
  login.OnGetFAQInfo(json{{"resultCode", 200}, {"data", "https://act.example/faq/en_v4.json"}}.dump());
  size_t faq = 0;
  for (const auto& w : ui().AllWindows()) faq += w->Name == "FAQWindow";
  EXPECT_EQ(faq, 1u);
  // Data of the wrong kind is logged and dropped.
  login.OnGetFAQInfo(json{{"resultCode", 200}, {"data", {{"url", "x"}}}}.dump());
  EXPECT_EQ(stored.size(), 3u);
  EXPECT_TRUE(log.Contains("data is not an address"));
}

// ---- the hall world's table ----

TEST_F(LoginMsgMgrTest, TheHallWorldCollectsTheAccountMessageManagers) {
  WorldManager::CreateWorld<Game::Hall::HallWorld>();
  EXPECT_NE(World::GetExitsMsg<Game::Hall::LoginMsgMgr>(), nullptr);
  EXPECT_NE(World::GetExitsMsg<Game::Hall::ForceUpdateMsgMgr>(), nullptr);
  for (World* w : std::vector<World*>(WorldManager::mWorldList)) WorldManager::DestroyWorld(w, w->NameSpace(), false, false);
  WorldManager::Update();
}

// A reply that arrives after the manager is gone reaches nobody.
TEST_F(LoginMsgMgrTest, AnAnswerAfterTheManagerIsGoneIsDropped) {
  auto mgr = std::make_unique<Game::Hall::LoginMsgMgr>();
  peer->account->SetLogoutCode(200);
  peer->service.SetDelay(std::chrono::milliseconds(100));
  mgr->SendLoginOutRequest();
  mgr.reset();
  ASSERT_TRUE(Until([&] { return !peer->service.HttpRequests().empty(); }));
  Run(0.5f);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Run(0.3f);
  EXPECT_EQ(logoutsCompleted, 0);
}

}  // namespace
