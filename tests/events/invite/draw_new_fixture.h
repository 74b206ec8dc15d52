#pragma once
// The signed-in hall with the activity root and the invite-new event's managers, installed as
// the client installs them, against the loopback service: the invite-new paths answer what the
// test queues for them (else a success with empty data), and the test reads back what the
// service received, opened with its key.
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "events/invite/event_draw_new_data_mgr.h"
#include "events/invite/event_draw_new_logic_ctrl.h"
#include "events/invite/event_draw_new_msg_mgr.h"
#include "events/root/event_root_fixture.h"
#include "loopback/game_servers_account.h"
#include "ui/framework/toast.h"

namespace drawnewtest {

using Game::Hall::EventDrawNewDataMgr;
using Game::Hall::EventDrawNewLogicCtrl;
using Game::Hall::EventDrawNewMsgMgr;
using Game::Hall::TaskList;
using eventroottest::Json;

inline const std::vector<std::string>& DrawNewPaths() {
  static const std::vector<std::string> paths = {EventDrawNewMsgMgr::kInfoPath, EventDrawNewMsgMgr::kBindPath,
                                                 EventDrawNewMsgMgr::kRewardPath, EventDrawNewMsgMgr::kRecordPath};
  return paths;
}

inline Json Step(std::int64_t id, std::int32_t status, std::int64_t done = 1, std::int64_t target = 3) {
  return Json{{"id", id},
              {"status", status},
              {"completeCount", done},
              {"targetCount", target},
              {"rewards", Json::array({Json{{"id", 1}, {"count", 2500}, {"expireTime", -1}}})},
              {"content", Json::array({Json{{"content", "Invite {0}"}, {"languageId", 1}}})}};
}

inline Json Steps(const std::vector<std::pair<std::int64_t, std::int32_t>>& idStatus) {
  Json out = Json::array();
  for (auto [id, status] : idStatus) out.push_back(Step(id, status));
  return out;
}

// A task-list answer's "data": the invite side's steps, the accept side's (none: no list).
inline Json Info(const Json& invite, const Json& accept, bool assisted = false, bool inviteRed = false,
                 bool acceptRed = false) {
  Json assist{{"assisted", assisted},
              {"invitationCode", assisted ? 777001 : 0},
              {"assistRewards", Json::array({Json{{"id", 2}, {"count", 50}, {"expireTime", -1}}})},
              {"redPoint", acceptRed}};
  if (!accept.is_null()) assist["taskList"] = accept;
  return Json{{"invitationList",
               {{"taskList", invite},
                {"invitedSize", 2},
                {"invitationLimitSize", 10},
                {"invitationCode", 123456789},
                {"redPoint", inviteRed}}},
              {"assistList", assist}};
}

inline Json Ok(const Json& data) { return Json{{"resultCode", 200}, {"currentTimestamp", 1798632000000LL}, {"data", data}}; }

class DrawNewTest : public eventroottest::EventRootTest {
 protected:
  void SetUp() override {
    moreSocketErrors = R"({"Key": 4001, "value": "Try again later", "toastEnum": 0, "showErrorCode": false})" +
                       (moreSocketErrors.empty() ? std::string() : ", " + moreSocketErrors);
    EventRootTest::SetUp();
    if (HasFatalFailure()) return;
    for (const std::string& path : DrawNewPaths()) {
      peer->service.OnHttp(path, [this, path](const loopback::HttpRequestRecord&) {
        std::lock_guard lock(queueMu_);
        auto& q = queued_[path];
        if (q.empty()) {
          auto it = standing_.find(path);
          return loopback::HttpReply::Json(it != standing_.end() ? it->second : R"({"resultCode":200,"data":{}})");
        }
        std::string next = q.front();
        q.pop_front();
        return loopback::HttpReply::Json(next);
      });
    }
    // The service's sign-in answered the task list the hall asks for; each test starts from a
    // world that has seen none.
    ASSERT_NE(invite(), nullptr);
    invite()->OnDestroy();
    for (UIEventEnum id : {UIEventEnum::ShowEventWindow, UIEventEnum::UpdateDrawNewInfo, UIEventEnum::DrawNewBindReward,
                           UIEventEnum::DrawNewGetRewards, UIEventEnum::DrawNewRecord})
      Listen(id);
    heardOrder.clear();
  }

  void Queue(const std::string& path, const std::string& answer) {
    std::lock_guard lock(queueMu_);
    queued_[path].push_back(answer);
  }
  void Queue(const std::string& path, const Json& answer) { Queue(path, answer.dump()); }
  // What the path answers when nothing is queued for it.
  void Standing(const std::string& path, const Json& answer) {
    std::lock_guard lock(queueMu_);
    standing_[path] = answer.dump();
  }

  // Queues the answer, sends through `send` and waits until the service has answered and the
  // client has had its frames.
  template <class Send>
  void Exchange(const std::string& path, const Json& answer, Send&& send) {
    Exchange(path, answer.dump(), std::forward<Send>(send));
  }
  template <class Send>
  void Exchange(const std::string& path, const std::string& answer, Send&& send) {
    Queue(path, answer);
    const size_t before = CountOf(path);
    send(*msg());
    ASSERT_TRUE(Answered(path, before + 1));
  }
  void InviteList(const Json& answer) {
    Exchange(EventDrawNewMsgMgr::kInfoPath, answer, [](EventDrawNewMsgMgr& m) { m.SendDrawNewInfoRequest(); });
  }
  void Claim(const Json& answer, std::int64_t id = 1, std::int32_t type = 1) {
    Exchange(EventDrawNewMsgMgr::kRewardPath, answer, [&](EventDrawNewMsgMgr& m) { m.SendDrawNewlReward(id, type); });
  }
  void Bind(const Json& answer, const std::string& code = "123") {
    Exchange(EventDrawNewMsgMgr::kBindPath, answer, [&](EventDrawNewMsgMgr& m) { m.SendDrawNewlBind(code); });
  }

  // The bodies the service received for the path, opened.
  std::vector<loopback::OpenedRequest> Bodies(const std::string& path) const {
    std::vector<loopback::OpenedRequest> out;
    for (const auto& r : peer->service.HttpRequests())
      if (r.path == path) out.push_back(loopback::OpenProtectedRequest(r, loopback::TestRsaKey::Shared()));
    return out;
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  std::vector<std::int32_t> Statuses(const std::vector<TaskList>& steps) const {
    std::vector<std::int32_t> out;
    for (const auto& t : steps) out.push_back(t.status);
    return out;
  }

  EventDrawNewDataMgr* invite() const { return World::GetExitsDataCtrl<EventDrawNewDataMgr>(); }
  EventDrawNewLogicCtrl* inviteLogic() const { return World::GetExitsLogicCtrl<EventDrawNewLogicCtrl>(); }
  EventDrawNewMsgMgr* msg() const { return World::GetExitsMsg<EventDrawNewMsgMgr>(); }

 private:
  std::mutex queueMu_;
  std::map<std::string, std::deque<std::string>> queued_;
  std::map<std::string, std::string> standing_;
};

}  // namespace drawnewtest
