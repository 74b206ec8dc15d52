/*
 * Sends three kinds of reward claim to the activity server and passes each answer on. A request
 * method builds the JSON body and gives Post its path and a static callback; when the text
 * arrives, that callback looks up the logic controller and forwards the text unparsed. Nothing is
 * kept between request and answer, so an answer is not matched to its request here.
 */
#include "events/sevenday/event_seven_day_msg_mgr.h"

#include "core/log/debuger.h"
#include "engine/outside_text.h"
#include "events/sevenday/event_seven_day_logic_ctrl.h"
#include "net/http_manager.h"
#include "net/url_define.h"

namespace Game::Hall {

using nlohmann::ordered_json;

namespace {

// Null both when nothing is found and when the object has another type, since dynamic_cast gives
// null in each case, so callers test the result before forwarding.
EventSevenDayLogicCtrl* Handler(const char* what) {
  auto* logic = dynamic_cast<EventSevenDayLogicCtrl*>(World::FindLogic("EventSevenDayLogicCtrl"));
  if (!logic) Debuger::Warn("{0}: no seven-day logic (no hall world); the answer is dropped", std::string(what));
  return logic;
}

}  // namespace

// `path` is kept as a bare pointer and read again on failure, so it must outlive the request, as
// the class's constexpr literals do. The life token is held weakly and does not keep the manager
// alive.
void EventSevenDayMsgMgr::Post(const char* path, const ordered_json& body, void (*answer)(const std::string&)) {
  std::weak_ptr<const void> life = LifeToken();
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ActivityServerUrl() + path, body,
      [life, answer](const std::string& text) {
        if (!life.expired()) answer(text);
      },
      [path](const std::string& error) {
        Debuger::Error("{0} failed: {1}", std::string(path), engine::LogText(error, 256));
      });
}

void EventSevenDayMsgMgr::SevenDayCollectRewardRequest(std::int64_t taskId, std::int64_t dateTime) {
  Debuger::Log("发送领取七日任务奖励请求...");
  Post(kSevenDayCollectPath, ordered_json{{"taskId", taskId}, {"date", dateTime}}, &SevenDayCollectRewardCallBack);
}

void EventSevenDayMsgMgr::SevenRewardCollectRewardRequest(std::int64_t taskId, std::int64_t dateTime) {
  Debuger::Log("发送领取七日奖励请求...");
  Post(kSevenRewardCollectPath, ordered_json{{"taskId", taskId}, {"date", dateTime}}, &SevenRewardCollectRewardCallBack);
}

void EventSevenDayMsgMgr::LevelRewardCollectRewardRequest(std::int32_t levelId) {
  Debuger::Log("发送领取等级奖励请求...");
  Post(kLevelRewardCollectPath, ordered_json{{"levelId", levelId}}, &LevelRewardCollectRewardCallBack);
}

void EventSevenDayMsgMgr::SevenDayCollectRewardCallBack(const std::string& answer) {
  Debuger::ColorLog(LogColor::Green, "获取七日任务奖励信息成功...");
  if (auto* logic = Handler(kSevenDayCollectPath)) logic->SevenDayCollectRewardCallBack(answer);
}

void EventSevenDayMsgMgr::SevenRewardCollectRewardCallBack(const std::string& answer) {
  Debuger::ColorLog(LogColor::Green, "获取七日奖励信息成功...");
  if (auto* logic = Handler(kSevenRewardCollectPath)) logic->SevenRewardCollectRewardCallBack(answer);
}

void EventSevenDayMsgMgr::LevelRewardCollectRewardCallBack(const std::string& answer) {
  Debuger::ColorLog(LogColor::Green, "获取等级奖励信息成功...");
  if (auto* logic = Handler(kLevelRewardCollectPath)) logic->LevelRewardCollectRewardCallBack(answer);
}

}  // namespace Game::Hall
