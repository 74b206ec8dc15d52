#pragma once
// The signed-in hall with the competition layer installed as the client installs it, and the
// championship API of the built-in script on the loopback HTTPS service: a path answers with the
// text a test set for it, or as the scripted server does (apply and cancel echo the window id
// with the ticket count). The server clock is set by the test (TimeHelper::SetServerTime) and runs with the fake
// clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "competition/championship/champ_updater.h"
#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_msg_mgr.h"
#include "competition/install_competition.h"
#include "core/util/time_helper.h"
#include "hall/hall_fixture.h"
#include "loopback/game_servers_championship.h"
#include "net/protocol/dictionary.pb.h"
#include "ui/framework/toast.h"

namespace champtest {

using nlohmann::json;
using Game::Hall::ChampionshipDataMgr;
using Game::Hall::ChampionshipMsgMgr;
using Game::Hall::ChampInfo;
using Game::Hall::ChampSignState;
using Game::Hall::ChampState;

constexpr int64_t kNow = 1'800'000'000'000;
constexpr int64_t kMinute = 60'000;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

inline constexpr const char* kChampTexts =
    R"({"Key": "NotStart", "value": "Not started"}, {"Key": "CanRegister", "value": "Sign up now"},
    {"Key": "RemainTime", "value": "Ends in"}, {"Key": "MatchEnd", "value": "Finished"},
    {"Key": "seven_day", "value": "d"}, {"Key": "seven_hour", "value": "h"}, {"Key": "seven_minute", "value": "m"})";

inline json Lan(const std::string& text) { return json::array({{{"content", text}, {"languageId", 1}}}); }

inline json Window(const std::string& id, int64_t apply, int64_t begin, int64_t end) {
  return {{"championshipId", id}, {"applyTime", apply}, {"beginTime", begin}, {"endTime", end}};
}

inline json Fee(int32_t goodsId, int64_t count) { return json::array({{{"goodsId", goodsId}, {"count", count}}}); }

inline json Champ(int32_t category, const std::string& name, json windows, json fee = Fee(1, 5000),
                  json notice = "30|5|10", const std::string& prize = "") {
  return {{"categoryId", category},
          {"displayName", Lan(name)},
          {"admissionPrice", std::move(fee)},
          {"rewardIconImgUrl", prize},
          {"noticeTime", std::move(notice)},
          {"championshipTime", std::move(windows)}};
}

inline json ListData(json champs, json applied = json::array(), json tips = json::array(), int32_t tickets = 3) {
  return {{"hasApplyChampionshipIds", std::move(applied)},
          {"championships", std::move(champs)},
          {"tips", std::move(tips)},
          {"weekTicketCount", tickets}};
}

inline json Tip(const std::string& text) { return {{"displayName", Lan(text)}}; }

inline std::string Envelope(const json& data, int code = 200) { return loopback::ChampionshipServer::Envelope(data, code); }

// The three championships most tests list: daily "c1" open for sign-up, weekly "w1" not yet
// open, real-item "r1" running.
inline json ThreeChamps() {
  return json::array({Champ(1, "Daily Cup", json::array({Window("c1", kNow - kHour, kNow + kHour, kNow + 3 * kHour),
                                                         Window("c2", kNow + kDay, kNow + kDay + kHour, kNow + kDay + 3 * kHour)})),
                      Champ(2, "Week Cup", json::array({Window("w1", kNow + kHour, kNow + 2 * kHour, kNow + 5 * kHour)}),
                            Fee(2, 20)),
                      Champ(3, "Phone Cup", json::array({Window("r1", kNow - 2 * kHour, kNow - kHour, kNow + kHour)}),
                            Fee(1, 1500000))});
}

class ChampTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    moreTexts = std::string(kChampTexts) + (moreTexts.empty() ? "" : ", " + moreTexts);
    moreSocketErrors = R"({"Key": 10302, "value": "The championship has ended", "toastEnum": 0, "showErrorCode": false})";
    Game::Hall::InstallCompetition();
    HallTest::SetUp();
    // Each test's sign-in creates its own updater.
    ASSERT_FALSE(Game::Hall::ChampUpdater::Exists());
    SetAnswer(ChampionshipMsgMgr::kListPath, Envelope(firstList));
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    ASSERT_TRUE(Answered(ChampionshipMsgMgr::kListPath));
    SetServerTime(kNow);
    calls.clear();
  }

  // The server clock now reads `ms`, and every championship is evaluated against it.
  void SetServerTime(int64_t ms) {
    TimeHelper::SetServerTime(ms);
    if (auto* d = data()) d->Update();
  }

  // The text `path` answers with from now on (apply and cancel: instead of their echo).
  void SetAnswer(const std::string& path, std::string text) { script->championship().SetRaw(path, std::move(text)); }
  void ClearAnswer(const std::string& path) { script->championship().ClearRaw(path); }
  void SetTickets(int32_t n) { script->championship().SetTickets(n); }
  size_t RequestsOf(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : peer->service.HttpRequests()) n += r.path == path ? 1 : 0;
    return n;
  }
  // The list answers with `champs`, is asked for and handled.
  void List(const json& listData) {
    SetAnswer(ChampionshipMsgMgr::kListPath, Envelope(listData));
    const size_t before = RequestsOf(ChampionshipMsgMgr::kListPath);
    msgMgr()->ChampionshipList();
    ASSERT_TRUE(Answered(ChampionshipMsgMgr::kListPath, before + 1));
  }

  ChampionshipDataMgr* data() const { return World::GetExitsDataCtrl<ChampionshipDataMgr>(); }
  ChampionshipMsgMgr* msgMgr() const { return World::GetExitsMsg<ChampionshipMsgMgr>(); }
  std::shared_ptr<ChampInfo> Info(const std::string& id) const { return data()->Find(id); }

  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }

  // What the login's list answer holds.
  json firstList = ListData(ThreeChamps(), json::array(), json::array({Tip("Tip one"), Tip("Tip two"), Tip("Tip three")}));

};

}  // namespace champtest
