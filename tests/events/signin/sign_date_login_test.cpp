// The server date on the player's own path: the start screen signs in over the loopback
// service, the sign-in answer's "currentTimestamp" reaches the seven-day sign data through the
// hook the client installs (as a short date in the UTC+7 zone), and the hall window pops the
// sign page once for that date: not on a second show the same day, again after a sign-in of
// the next day.
#include <gtest/gtest.h>

#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/player_prefs.h"
#include "events/root/event_root_msg_mgr.h"
#include "events/signin/event_daily_sign_data_mgr.h"
#include "events/signin/sign_fixture.h"
#include "hall/game_setting_logic_ctrl.h"
#include "account/start_window.h"
#include "engine/ui/selectable.h"
#include "hall/hall_window.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "loopback/game_servers_builtin.h"
#include "ui/framework/ui_manager.h"

namespace signtest {
namespace {

using Game::Hall::EventDailySignDataMgr;
using Game::Hall::EventRootMsgMgr;
using Game::Hall::HallWindow;
using Trelm::UIFramwork::UIManager;

// 2027-03-14 17:30 UTC: half past midnight of 03/15 in UTC+7, still 03/14 in UTC (and far
// from the machine's own date, so a date taken from the real clock shows).
constexpr int64_t kServerMs = 1805045400000LL;
constexpr int64_t kDayMs = 86'400'000LL;

class SignDateLoginTest : public SignTest {
 protected:
  void SetUp() override {
    signInAtSetUp = false;
    SignTest::SetUp();
    if (HasFatalFailure()) return;
    // The seven-day sign among the activities; the list carries no server time of its own, so
    // the date the sign-in data holds is the sign-in answer's.
    Answer(EventRootMsgMgr::kActivityListPath, Json{{"resultCode", 200}, {"data", Json::array({Activity(301, 1)})}});
    Answer(EventRootMsgMgr::kDailySignPath, SevenDays());
    // A player past the first day, whose last pop-up was on an earlier date.
    engine::PlayerPrefs::SetInt(Key("NewUserGameCount"), 3);
    engine::PlayerPrefs::SetString(Key("lastPopActivityTime"), "03/14/2027");
  }
  static std::string Key(const char* name) { return name + std::to_string(kUserId); }
  // The sign-in list: day 2 of seven, not signed yet.
  static Json SevenDays() {
    Json days = Json::array();
    for (int d = 1; d <= 7; ++d)
      days.push_back({{"days", d}, {"secret", false}, {"rewards", Json::array({{{"id", 1}, {"count", 1000 * d}}})}});
    return Json{{"resultCode", 200},
                {"data", {{"activityDetails", days}, {"userSignInfo", {{"days", 2}, {"hasSign", false}, {"signInExpireTimestamp", 1}}}}}};
  }
  EventDailySignDataMgr* sign() const { return World::GetExitsDataCtrl<EventDailySignDataMgr>(); }
  static bool Shown(const char* name) {
    auto* w = UIManager::Instance().GetWindw(name);
    return w && w->Visible;
  }
  HallWindow* Hall() const { return UIManager::Instance().GetWindw<HallWindow>(); }
  // A first start of the client: the start screen signs in as a guest, whose answer carries
  // `serverMs`; then the hall pops the sign page and its show saves the date.
  void FirstStartPopsTheSignPage(int64_t serverMs, const std::string& date) {
    script->SetSignInTime(serverMs);
    WorldManager::CreateWorld<Game::Hall::HallWorld>();
    ASSERT_TRUE(Until([&] { return Hall() != nullptr && Hall()->Visible; })) << log.All();
    ASSERT_EQ(script->GuestLogins(), 1u);
    ASSERT_NE(sign(), nullptr);
    EXPECT_EQ(sign()->netTime, date);
    EXPECT_EQ(sign()->netTime, TimeHelper::ShortDate(serverMs));
    ASSERT_TRUE(Until([&] { return Shown("EventDailySignWindow"); })) << log.All();
    EXPECT_EQ(engine::PlayerPrefs::GetString(Key("lastPopActivityTime")), date);
    CloseSignPage();
  }
  // The settings' sign-out, after a while in the hall: back on the start screen.
  void SignOut() {
    Run(3.0f);
    auto* settings = World::GetExitsLogicCtrl<Game::Hall::GameSettingLogicCtrl>();
    ASSERT_NE(settings, nullptr);
    settings->LoginOutRequest();
    ASSERT_TRUE(Until([&] { return Hall() == nullptr && UIManager::Instance().GetWindw("StartWindow") != nullptr; }))
        << log.All();
  }
  void CloseSignPage() {
    UIManager::Instance().HideWindow("EventDailySignWindow");
    UIManager::Instance().HideWindow("EventRootWindow");
    Run(0.5f);
    ASSERT_FALSE(Shown("EventRootWindow"));
  }
};

TEST_F(SignDateLoginTest, TheLoginAnswersServerDatePopsTheSignPageOncePerServerDate) {
  FirstStartPopsTheSignPage(kServerMs, "03/15/2027");
  if (HasFatalFailure()) return;

  // The hall shown again on the same server date runs its sequence without the sign page.
  // (The sequence starts by fading the hall music in.)
  int fades = 0;
  auto fade = Game::Hall::HallWindowHooks::fadeInMusic;
  Game::Hall::HallWindowHooks::fadeInMusic = [&](const std::string& path, float seconds) {
    ++fades;
    if (fade) fade(path, seconds);
  };
  UIManager::Instance().HideWindow("HallWindow");
  Run(0.1f);
  UIManager::Instance().VisibleWindow("HallWindow");
  ASSERT_TRUE(Until([&] { return fades > 0; }));
  Run(2.0f);
  EXPECT_FALSE(Shown("EventRootWindow"));
  EXPECT_FALSE(Shown("EventDailySignWindow"));
  EXPECT_EQ(log.Count(" eventDaily  PushAndPopStackWindow  EventRootWindow!"), 1u);

  // Signed out, the saved sign-in has expired by the next server day: the player taps the
  // guest button and the new login answer's date pops the page again.
  script->SetSignInTime(kServerMs + kDayMs);
  peer->service.OnHttp(loopback::BuiltinScript::kTokenRefreshPath, [](const loopback::HttpRequestRecord&) {
    return loopback::HttpReply::Json(R"({"resultCode":201,"resultMsg":"token expired"})");
  });
  SignOut();
  if (HasFatalFailure()) return;
  auto* start = UIManager::Instance().GetWindw<StartWindow>();
  ASSERT_NE(start, nullptr);
  engine::Button* guest = start->dataComponent()->GuestLoginButton.Get();
  ASSERT_TRUE(Until([&] { return guest->gameObject()->activeInHierarchy(); })) << log.All();
  Click(guest);
  ASSERT_TRUE(Until([&] { return script->GuestLogins() == 2 && Hall() != nullptr && Hall()->Visible; })) << log.All();
  EXPECT_EQ(sign()->netTime, "03/16/2027");
  ASSERT_TRUE(Until([&] { return Shown("EventDailySignWindow"); })) << log.All();
  EXPECT_EQ(engine::PlayerPrefs::GetString(Key("lastPopActivityTime")), "03/16/2027");
}

// A saved sign-in's token refresh carries the server date the same way: signed out on one
// day, the start screen refreshes the token on the next and the hall pops the page again.
TEST_F(SignDateLoginTest, TheTokenRefreshsServerDateReachesTheSignDataAndPopsThePageOnTheNextDay) {
  FirstStartPopsTheSignPage(kServerMs, "03/15/2027");
  if (HasFatalFailure()) return;
  script->SetSignInTime(kServerMs + kDayMs);
  const size_t refreshes = Bodies(loopback::BuiltinScript::kTokenRefreshPath).size();
  SignOut();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Until([&] { return Hall() != nullptr && Hall()->Visible; })) << log.All();
  EXPECT_EQ(Bodies(loopback::BuiltinScript::kTokenRefreshPath).size(), refreshes + 1);
  EXPECT_EQ(script->GuestLogins(), 1u);
  EXPECT_EQ(sign()->netTime, "03/16/2027");
  ASSERT_TRUE(Until([&] { return Shown("EventDailySignWindow"); })) << log.All();
  EXPECT_EQ(engine::PlayerPrefs::GetString(Key("lastPopActivityTime")), "03/16/2027");
}

// On a slow network the sign-in list comes after the hall's sequence has begun (0.3 s after
// the show): the date the sequence compares is still the sign-in answer's, so a new date pops.
TEST_F(SignDateLoginTest, ASignInListThatAnswersLateStillLetsTheNewDatePopThePage) {
  peer->service.OnHttp(EventRootMsgMgr::kDailySignPath, [](const loopback::HttpRequestRecord&) {
    loopback::HttpReply late = loopback::HttpReply::Json(SevenDays().dump());
    late.delay = std::chrono::milliseconds(1500);
    return late;
  });
  FirstStartPopsTheSignPage(kServerMs, "03/15/2027");
}

}  // namespace
}  // namespace signtest
