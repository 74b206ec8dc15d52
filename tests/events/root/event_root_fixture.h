#pragma once
// The signed-in hall with the activity root's managers, installed as the client installs them,
// against the loopback service: the activity paths answer what the test scripts (by default a
// success with empty data), and the test reads back what the service received, opened with its
// key. The local zone is UTC+7.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/time_helper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "events/install_events.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_hooks.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/root/event_root_msg_mgr.h"
#include "hall/hall_fixture.h"
#include "loopback/game_servers_account.h"
#include "loopback/test_rsa_key.h"

namespace eventroottest {

using Game::Hall::EventRootDataMgr;
using Game::Hall::EventRootLogicCtrl;
using Game::Hall::EventRootMsgMgr;
using Json = nlohmann::json;

inline const std::vector<std::string>& ActivityPaths() {
  static const std::vector<std::string> paths = {
      EventRootMsgMgr::kActivityListPath, EventRootMsgMgr::kRedPointPath,   EventRootMsgMgr::kDailySignPath,
      EventRootMsgMgr::kThirtySignPath,   EventRootMsgMgr::kDailyTaskPath,  EventRootMsgMgr::kSevenDayPath,
      EventRootMsgMgr::kSevenRewardPath,  EventRootMsgMgr::kLevelRewardPath, EventRootMsgMgr::kOperationsPath};
  return paths;
}

class EventRootTest : public halltest::HallTest {
 protected:
  // 2026-12-30 16:59:59.999 UTC: 23:59:59.999 in UTC+7.
  static constexpr int64_t kBeforeMidnightMs = 1798649999999LL;

  void SetUp() override {
    TimeHelper::Clock zone;
    zone.utcOffsetSeconds = [](int64_t) { return int64_t{7 * 3600}; };
    TimeHelper::SetClock(zone);
    TimeHelper::ClearCooldowns();
    Game::Hall::EventRootHooks::Reset();
    // The root window, its tabs and atlas and the refresh tip, from the real content.
    CopyWindows({"EventRootWindow", "ReFreshTaskTipWindow"});
    for (const char* file : {"Prefabs/Event/local.prefab", "Prefabs/Event/html.prefab"})
      CopyContent(std::string("Assets/GameData/GameHall/") + file);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                                                 "Assets/GameData/GameHall/Texture/EventRoot"))
      CopyContent(std::filesystem::relative(entry.path(), KORVEL_CONTENT_DIR).generic_string());
    CopyContent("Assets/GameData/GameHall/Data/TxtData/GoToTask.txt");
    moreBundles = std::string(R"({"name": "halleventroot", "assets": ["Assets/GameData/GameHall/Prefabs/Event/"]})") +
                  (moreBundles.empty() ? std::string() : ", " + moreBundles);
    HallTest::SetUp();
    if (HasFatalFailure()) return;
    // The fixture put the hall's hooks back to their stand-ins; the client installs them once
    // at start, before the hall world is made.
    Game::Hall::InstallEvents();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    if (!signInAtSetUp) {
      AnswerActivityPaths();
      return;
    }
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    calls.clear();
    AnswerActivityPaths();
    Settle();
  }
  // Off (set before SetUp): no hall world is made; the test signs in itself, as the player
  // does, and the activity paths answer from the start.
  bool signInAtSetUp = true;

  // Lets whatever the sign-in started (the hall's own refresh routine) run out and forgets it.
  void Settle() {
    for (int i = 0; i < 12; ++i) Frame();
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }, loopback::kAnswerCeiling, 0));
    peer->service.ClearRecord();
    TimeHelper::ClearCooldowns();
  }
  void TearDown() override {
    HallTest::TearDown();
    Game::Hall::EventRootHooks::Reset();
    TimeHelper::ResetClock();
    TimeHelper::ClearCooldowns();
  }

  // A click through the event system at the middle of the component's rectangle on screen.
  void Click(const engine::Component* c) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Frame();
  }
  engine::EventSystem* es = nullptr;

  void AnswerActivityPaths() {
    for (const std::string& path : ActivityPaths()) {
      peer->service.OnHttp(path, [this, path](const loopback::HttpRequestRecord&) {
        std::lock_guard lock(mu_);
        auto it = answers_.find(path);
        return loopback::HttpReply::Json(it != answers_.end() ? it->second : R"({"resultCode":200,"data":[]})");
      });
    }
  }

  // What the path answers from now on.
  void Answer(const std::string& path, const std::string& body) {
    std::lock_guard lock(mu_);
    answers_[path] = body;
  }
  void Answer(const std::string& path, const Json& body) { Answer(path, body.dump()); }
  void Answer(const std::string& path, const char* body) { Answer(path, std::string(body)); }

  // The list request answered with `body`, handled.
  void List(const Json& body) {
    Answer(EventRootMsgMgr::kActivityListPath, body);
    TimeHelper::ClearCooldowns();
    const size_t before = CountOf(EventRootMsgMgr::kActivityListPath);
    events()->SendActivityListRequest();
    ASSERT_TRUE(Answered(EventRootMsgMgr::kActivityListPath, before + 1));
  }
  void RedPoints(const std::string& body) {
    Answer(EventRootMsgMgr::kRedPointPath, body);
    TimeHelper::ClearCooldowns();
    const size_t before = CountOf(EventRootMsgMgr::kRedPointPath);
    events()->RedPointRequest();
    ASSERT_TRUE(Answered(EventRootMsgMgr::kRedPointPath, before + 1));
  }
  void Operations(const Json& body) {
    Answer(EventRootMsgMgr::kOperationsPath, body);
    const size_t before = CountOf(EventRootMsgMgr::kOperationsPath);
    events()->OperationsRequest();
    ASSERT_TRUE(Answered(EventRootMsgMgr::kOperationsPath, before + 1));
  }
  // The activity paths the service received, in order.
  std::vector<std::string> Received() const {
    std::vector<std::string> out;
    for (const auto& r : peer->service.HttpRequests())
      for (const auto& p : ActivityPaths())
        if (r.path == p) out.push_back(p);
    return out;
  }
  size_t CountOf(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : peer->service.HttpRequests()) n += r.path == path ? 1 : 0;
    return n;
  }

  EventRootDataMgr* data() const { return World::GetExitsDataCtrl<EventRootDataMgr>(); }
  EventRootLogicCtrl* events() const { return World::GetExitsLogicCtrl<EventRootLogicCtrl>(); }
  EventRootMsgMgr* requests() const { return World::GetExitsMsg<EventRootMsgMgr>(); }

  // The answer to the list request carrying these activities.
  static Json ListAnswer(const Json& activities, int64_t now = kBeforeMidnightMs) {
    return Json{{"resultCode", 200}, {"currentTimestamp", now}, {"data", activities}};
  }
  static Json Activity(int64_t id, int32_t kind, const std::string& title = "") {
    return Json{{"id", id}, {"typeId", kind}, {"displayName", Json::array({{{"content", title}, {"languageId", 2}}})}};
  }

 private:
  std::mutex mu_;
  std::map<std::string, std::string> answers_;
};

}  // namespace eventroottest
