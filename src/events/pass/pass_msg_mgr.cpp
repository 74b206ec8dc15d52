/*
 * Turns each pass request into an HTTP call with two callbacks, one for the answer text and one
 * for a transport failure. The Send methods build a body or an address and a small handler lambda;
 * Post or Get wraps that lambda with Deliver and adds Failure. Both callbacks test a weak life
 * token before doing anything. OnCreate also puts the red-point request into a HallHooks slot,
 * which OnDestroy overwrites.
 */
#include "events/pass/pass_msg_mgr.h"

#include "core/log/debuger.h"
#include "core/util/missing_service.h"
#include "core/util/time_helper.h"
#include "engine/outside_text.h"
#include "events/pass/pass_logic_ctrl.h"
#include "hall/hall_hooks.h"
#include "net/http_manager.h"
#include "net/url_define.h"

namespace Game::Hall {

using nlohmann::ordered_json;

void PassMsgMgr::OnCreate() {
  auto life = LifeToken();
  // The lambda holds this as a plain pointer, so each call must test the token before it touches
  // the manager.
  HallHooks::sendPassRedpoint = [this, life] {
    if (!life.expired()) SendPassRedpointRequest();
  };
}

void PassMsgMgr::OnDestroy() {
  // Overwriting the slot drops the lambda that points at this manager.
  HallHooks::sendPassRedpoint = core::MissingAction<>("PassMsgMgr::SendPassRedpointRequest");
}

namespace {

// The answer goes to the logic controller of the world current when it arrives.
auto Deliver(std::weak_ptr<const void> life, std::function<void(PassLogicCtrl&, const std::string&)> handler) {
  return [life, handler = std::move(handler)](const std::string& text) {
    if (life.expired()) return;
    // If the current world has no PassLogicCtrl, the answer is dropped without a log line.
    if (auto* logic = World::GetExitsLogicCtrl<PassLogicCtrl>()) handler(*logic, text);
  };
}

auto Failure(std::weak_ptr<const void> life, std::string where) {
  return [life, where = std::move(where)](const std::string& error) {
    if (life.expired()) return;
    Debuger::Warn("{0}: the request failed: {1}", where, engine::LogText(error, 256));
  };
}

}  // namespace

// The failure line carries only path, without the base address in front of it.
void PassMsgMgr::Post(const char* path, const ordered_json& body, Handler handler) {
  HttpManager::Instance().StartRequestScrect(HttpHead::TaskServerUrl() + path, body, Deliver(LifeToken(), std::move(handler)),
                                             Failure(LifeToken(), path));
}

// url must be complete, since nothing is added to it here; path serves only as the label of the
// failure line.
void PassMsgMgr::Get(const std::string& url, const char* path, Handler handler) {
  HttpManager::Instance().SendHttpGet(url, Deliver(LifeToken(), std::move(handler)), Failure(LifeToken(), path));
}

void PassMsgMgr::SendPassRedpointRequest() {
  // The cooldown is judged before the request goes out and a failure does not lift it, so a retry
  // 1 s after a failed request is dropped too.
  if (TimeHelper::IsInCooldown(kRedDotCooldownKey, kRedDotCooldown)) return;
  Post(kRedPointPath, ordered_json::object(), [](PassLogicCtrl& l, const std::string& t) { l.HandlePassRedDot(t); });
}

void PassMsgMgr::SendPassInfoRequest() {
  Get(HttpHead::TaskServerUrl() + kDetailPath, kDetailPath,
      [](PassLogicCtrl& l, const std::string& t) { l.HandlePassInfo(t); });
}

void PassMsgMgr::SendGetPayInfo(std::int32_t activityid) {
  ordered_json body{{"activityId", activityid}};
  Post(kPayDetailPath, body, [](PassLogicCtrl& l, const std::string& t) { l.HandlePassPayInfo(t); });
}

void PassMsgMgr::SendPassAllLevelRequest(std::int32_t activityid) {
  ordered_json body{{"activityId", activityid}};
  Post(kAllLevelPath, body, [](PassLogicCtrl& l, const std::string& t) { l.HandleGetLevel(t); });
}

void PassMsgMgr::SendPassAllTaskRequest(std::int32_t activityid, std::int32_t type) {
  ordered_json body{{"activityId", activityid}, {"type", type}};
  Post(kAllTaskPath, body, [](PassLogicCtrl& l, const std::string& t) { l.HandleGetTask(t); });
}

// Shares HandleGetLevel with the claim of all levels, so a change to that handler affects both
// answers; the two task claims share HandleGetTask in the same way.
void PassMsgMgr::SendLevelRewardRequest(std::int32_t activityid, std::int32_t level, std::int32_t type) {
  ordered_json body{{"activityId", activityid}, {"level", level}, {"type", type}};
  Post(kLevelRewardPath, body, [](PassLogicCtrl& l, const std::string& t) { l.HandleGetLevel(t); });
}

void PassMsgMgr::SendPassGetTaskRequest(std::int64_t date, std::int32_t id, std::int32_t type) {
  ordered_json body{{"date", date}, {"id", id}, {"type", type}};
  Post(kTaskRewardPath, body, [](PassLogicCtrl& l, const std::string& t) { l.HandleGetTask(t); });
}

void PassMsgMgr::SendGetBoxGold(std::int32_t activityId) {
  ordered_json body{{"activityId", activityId}};
  Post(kBoxGoldPath, body, [](PassLogicCtrl& l, const std::string& t) { l.HandleGetBoxGold(t); });
}

void PassMsgMgr::SendBuyValueChange(std::int32_t activityId) {
  ordered_json body{{"activityId", activityId}};
  Post(kBuyValuePath, body, [](PassLogicCtrl& l, const std::string& t) { l.HandleBuyValueChange(t); });
}

// The lambda captures the four values by copy, because the arguments are gone by the time the
// answer arrives.
void PassMsgMgr::SendGetServerTime(bool isbuy, std::int64_t expireTime, std::int32_t taskConditionId,
                                   std::int32_t click) {
  Get(HttpHead::ServerUrl() + kServerTimePath, kServerTimePath,
      [isbuy, expireTime, taskConditionId, click](PassLogicCtrl& l, const std::string& t) {
        l.HandleGetServerTime(t, isbuy, expireTime, taskConditionId, click);
      });
}

}  // namespace Game::Hall
