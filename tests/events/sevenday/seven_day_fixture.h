#pragma once
// The signed-in hall with the activity root and the seven-day events' managers, installed as
// the client installs them, against the loopback service: the detail paths (sent by the root)
// and the three collect paths answer what the test scripts, and the test reads back the bodies
// the service opened. The server time comes from an answer's "currentTimestamp"; the local zone
// is UTC+7.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/world_manager.h"
#include "events/root/event_root_fixture.h"
#include "events/sevenday/event_seven_day_data_mgr.h"
#include "events/sevenday/event_seven_day_logic_ctrl.h"
#include "events/sevenday/event_seven_day_msg_mgr.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

namespace sevendaytest {

using Game::Hall::EventRootMsgMgr;
using Game::Hall::EventSevenDayDataMgr;
using Game::Hall::EventSevenDayLogicCtrl;
using Game::Hall::EventSevenDayMsgMgr;
using Json = nlohmann::json;

inline const std::vector<std::string>& CollectPaths() {
  static const std::vector<std::string> paths = {EventSevenDayMsgMgr::kSevenDayCollectPath,
                                                 EventSevenDayMsgMgr::kSevenRewardCollectPath,
                                                 EventSevenDayMsgMgr::kLevelRewardCollectPath};
  return paths;
}

class SevenDayTest : public eventroottest::EventRootTest {
 protected:
  // 2026-12-30 12:00:00 UTC.
  static constexpr int64_t kNow = 1798632000000LL;
  static constexpr int64_t kDay = 86400000LL;

  void SetUp() override {
    moreSocketErrors = R"({"Key": 4001, "value": "Try again later", "toastEnum": 0, "showErrorCode": false})" +
                       (moreSocketErrors.empty() ? std::string() : ", " + moreSocketErrors);
    CopyWindows({"ItemsGetWindow"});
    EventRootTest::SetUp();
    if (HasFatalFailure()) return;
    for (const std::string& path : CollectPaths()) {
      peer->service.OnHttp(path, [this, path](const loopback::HttpRequestRecord&) {
        std::lock_guard lock(mu_);
        auto it = collect_.find(path);
        return loopback::HttpReply::Json(it != collect_.end() ? it->second : R"({"resultCode":200,"data":{}})");
      });
    }
    SetServerNow(kNow);
  }

  void CollectAnswer(const std::string& path, const Json& body) {
    std::lock_guard lock(mu_);
    collect_[path] = body.dump();
  }

  // The server clock at `ms`, as an answer's "currentTimestamp" sets it.
  void SetServerNow(int64_t ms) { TimeHelper::SetServerTime(ms); }

  EventSevenDayDataMgr* seven() const { return World::GetExitsDataCtrl<EventSevenDayDataMgr>(); }
  EventSevenDayLogicCtrl* sevenLogic() const { return World::GetExitsLogicCtrl<EventSevenDayLogicCtrl>(); }
  EventSevenDayMsgMgr* sevenMsg() const { return World::GetExitsMsg<EventSevenDayMsgMgr>(); }

  // The detail of `path` answered with `body` through the root's request, handled.
  void Detail(const std::string& path, const Json& body) {
    Answer(path, body);
    TimeHelper::ClearCooldowns();
    const size_t before = CountOf(path);
    if (path == EventRootMsgMgr::kSevenDayPath) events()->SevenDayDetailRequest();
    if (path == EventRootMsgMgr::kSevenRewardPath) events()->SevenRewardDetailRequest();
    if (path == EventRootMsgMgr::kLevelRewardPath) events()->LevelRewardDetailRequest();
    ASSERT_TRUE(Answered(path, before + 1));
  }
  static Json Ok(const Json& data, int64_t now = kNow) {
    return Json{{"resultCode", 200}, {"currentTimestamp", now}, {"data", data}};
  }

  // ---- records ----
  static Json Text(const std::string& english) {
    return Json::array({{{"content", english}, {"languageId", 1}}, {{"content", "id " + english}, {"languageId", 2}}});
  }
  static Json Task(int64_t id, int32_t state, int32_t condition = 101, int64_t date = 20261230) {
    return Json{{"id", id},           {"state", state}, {"date", date}, {"taskConditionId", condition},
                {"completeCount", 1}, {"count", 3},     {"content", Text("Play 3 games")},
                {"rewards", Json::array({{{"id", 1}, {"count", 500}}})}};
  }
  // Seven days, day i opening at kNow + (i - open + 1) days: the first `open` days are open.
  static Json SevenDays(int open, const std::vector<Json>& tasksOfDay0 = {}, int64_t expire = kNow + 3 * kDay) {
    Json days = Json::array();
    for (int i = 0; i < 7; ++i) {
      Json tasks = Json::array();
      if (i == 0) for (const Json& t : tasksOfDay0) tasks.push_back(t);
      else tasks.push_back(Task(100 + i, 0));
      days.push_back({{"day", i + 1}, {"unlockTime", kNow + (i - open + 1) * kDay - (i < open ? 1 : 0)}, {"tasks", tasks}});
    }
    return Json{{"id", 9}, {"expireTime", expire}, {"tasks", days}};
  }
  static Json RewardDay(int i, int32_t state, int64_t unlock, const Json& rewards, int32_t condition = 201) {
    return Json{{"id", 500 + i},     {"days", i + 1},         {"state", state},
                {"unlockTime", unlock}, {"expireTime", kNow + 5 * kDay}, {"date", 20261230 + i},
                {"conditionId", condition}, {"completeCount", 1}, {"targetCount", 2},
                {"content", Text("Play 1 games")}, {"rewards", rewards}};
  }
  // `count` days; the first `open` are open (unlock in the past), the rest locked.
  static Json RewardDays(int count, int open, const std::vector<int32_t>& states = {}) {
    Json days = Json::array();
    for (int i = 0; i < count; ++i) {
      const int64_t unlock = i < open ? kNow - (open - i) * kDay : kNow + (i - open + 1) * kDay;
      const int32_t state = i < static_cast<int>(states.size()) ? states[i] : 0;
      days.push_back(RewardDay(i, state, unlock, Json::array({{{"id", 1}, {"count", 100 * (i + 1)}, {"expireTime", -1}}})));
    }
    return Json{{"expireTime", kNow + 6 * kDay}, {"tasks", days}};
  }

  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }

 private:
  std::mutex mu_;
  std::map<std::string, std::string> collect_;
};

}  // namespace sevendaytest
