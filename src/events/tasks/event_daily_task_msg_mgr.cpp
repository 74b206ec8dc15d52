/*
 * Posts the four daily-task actions as small JSON bodies and routes their answers back to the
 * daily-task logic. A request method builds the body and gives Post a static callback; on arrival
 * that callback looks up the logic afresh and passes the text on unparsed. No state is held
 * between request and answer, so an answer may outlive the manager that sent its request.
 */
#include "events/tasks/event_daily_task_msg_mgr.h"

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "engine/outside_text.h"
#include "events/tasks/event_daily_task_logic_ctrl.h"
#include "net/http_manager.h"
#include "net/url_define.h"

namespace Game::Hall {

namespace {

using Answer = void (*)(const std::string&);

// `path` is captured as a bare pointer, which holds because callers pass the class's constants; a
// temporary string would dangle by the time the answer comes. A transfer failure is only logged:
// the logic is not told, so no toast or redraw follows.
void Post(const char* path, const nlohmann::ordered_json& body, Answer answer) {
  Debuger::Log("EventDailyTask POST {0}", std::string(path));
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ActivityServerUrl() + path, body, [answer](const std::string& text) { answer(text); },
      [path](const std::string& error) {
        Debuger::Error("{0} failed: {1}", std::string(path), engine::LogText(error, 256));
      });
}

// The lookup happens at arrival because the world may have changed since the request. Only the
// size is logged here, not the content.
EventDailyTaskLogicCtrl* Handler(const char* path, const std::string& answer) {
  Debuger::ColorLog(LogColor::Green, "EventDailyTask answer {0}: {1} bytes", std::string(path), answer.size());
  EventDailyTaskLogicCtrl* logic = FindEventDailyTaskLogic();
  if (!logic) Debuger::Warn("the answer of {0} finds no daily-task logic (no hall world); dropped", std::string(path));
  return logic;
}

}  // namespace

void EventDailyTaskMsgMgr::DailyTaskCollectAllRewardRequest(int64_t dateTime) {
  nlohmann::ordered_json body;
  body["date"] = dateTime;
  Post(kCollectAllPath, body, &DailyTaskCollectAllRewardCallBack);
}

void EventDailyTaskMsgMgr::DailyTaskCollectExpRewardRequest(int64_t exp, int64_t dateTime) {
  // ordered_json keeps keys in the order they are assigned, so these lines also fix the order in
  // the body: "exp", then "date".
  nlohmann::ordered_json body;
  body["exp"] = exp;
  body["date"] = dateTime;
  Post(kCollectExpPath, body, &DailyTaskCollectExpRewardCallBack);
}

void EventDailyTaskMsgMgr::DailyTaskCollectTaskRewardRequest(int64_t taskId, int64_t dateTime) {
  nlohmann::ordered_json body;
  body["taskId"] = taskId;
  body["date"] = dateTime;
  Post(kCollectTaskPath, body, &DailyTaskCollectTaskRewardCallBack);
}

void EventDailyTaskMsgMgr::DailyTaskRefreshTaskRequest(int64_t taskId, int64_t dateTime) {
  nlohmann::ordered_json body;
  // Here "date" comes before "taskId", the reverse of the single collect above.
  body["date"] = dateTime;
  body["taskId"] = taskId;
  Post(kRefreshPath, body, &DailyTaskRefreshTaskCallBack);
}

// Static, so that it converts to the plain function pointer Post takes and needs no live manager.
// The path is passed only for the log.
void EventDailyTaskMsgMgr::DailyTaskCollectAllRewardCallBack(const std::string& answer) {
  if (auto* logic = Handler(kCollectAllPath, answer)) logic->DailyTaskCollectAllRewardCallBack(answer);
}
void EventDailyTaskMsgMgr::DailyTaskCollectExpRewardCallBack(const std::string& answer) {
  if (auto* logic = Handler(kCollectExpPath, answer)) logic->DailyTaskCollectExpRewardCallBack(answer);
}
void EventDailyTaskMsgMgr::DailyTaskCollectTaskRewardCallBack(const std::string& answer) {
  if (auto* logic = Handler(kCollectTaskPath, answer)) logic->DailyTaskCollectTaskRewardCallBack(answer);
}
void EventDailyTaskMsgMgr::DailyTaskRefreshTaskCallBack(const std::string& answer) {
  if (auto* logic = Handler(kRefreshPath, answer)) logic->DailyTaskRefreshTaskCallBack(answer);
}

}  // namespace Game::Hall
