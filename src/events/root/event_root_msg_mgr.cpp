/*
 * Sends the activity root's HTTP requests and passes the raw answers on. Get and RedPointRequest
 * start a request with static callbacks, so an answer needs no living manager object. When one
 * arrives, the current hall world is looked up: the list, red-point and operations answers go to
 * its EventRootLogicCtrl, the others through HandTo to the hooks of EventRootHooks. The text is
 * not parsed here.
 */
#include "events/root/event_root_msg_mgr.h"

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "engine/outside_text.h"
#include "events/root/event_root_hooks.h"
#include "events/root/event_root_logic_ctrl.h"
#include "net/http_manager.h"
#include "net/url_define.h"

namespace Game::Hall {

namespace {

using Answer = void (*)(const std::string&);

// A failure ends in the log: nothing is sent again and the logic is not told, so its stored data
// stays as it was.
void Failed(const char* path, const std::string& error) {
  Debuger::Error("{0} failed: {1}", std::string(path), engine::LogText(error, 256));
}

// `path` is captured as a bare pointer and read again if the request fails later, so it must
// outlive the request. The path constants do; a temporary string's buffer would not.
void Get(const char* path, Answer answer) {
  Debuger::Log("EventRoot GET {0}", std::string(path));
  HttpManager::Instance().SendHttpGet(
      HttpHead::ActivityServerUrl() + path, [answer](const std::string& text) { answer(text); },
      [path](const std::string& error) { Failed(path, error); });
}

// The logic of the hall world current now; none (the answer logged and dropped) when the world
// is gone.
EventRootLogicCtrl* Handler(const char* path) {
  // Looked up on arrival, not when sending, so an answer that outlasts its hall world goes to the
  // logic of the next one, if there is one by then.
  auto* logic = dynamic_cast<EventRootLogicCtrl*>(World::FindLogic("EventRootLogicCtrl"));
  if (!logic) Debuger::Warn("the answer of {0} finds no activity root (no hall world); dropped", std::string(path));
  return logic;
}

// Logs the size, not the text, and runs before the world is looked up, so a dropped answer still
// leaves a trace of its arrival.
void Received(const char* path, const std::string& answer) {
  Debuger::ColorLog(LogColor::Green, "EventRoot answer {0}: {1} bytes", std::string(path), answer.size());
}

// An answer that a later event feature takes, through its hook.
void HandTo(const char* path, const std::string& answer,
            const std::function<void(const std::string&)>& hook) {
  Received(path, answer);
  // The logic itself is not used here; its presence shows that a hall world exists. Without one
  // the hook is not called, even if it is still installed.
  if (!Handler(path)) return;
  // `hook` refers to the static member itself, so the receiver is the one installed when the
  // answer arrives, not when the request was sent.
  if (hook) hook(answer);
}

}  // namespace

void EventRootMsgMgr::SendActivityListRequest() { Get(kActivityListPath, &ActivityListCallBack); }

// This request is a POST with a JSON body and so does not go through Get; failures end in the same
// Failed.
void EventRootMsgMgr::RedPointRequest() {
  Debuger::Log("EventRoot POST {0}", std::string(kRedPointPath));
  nlohmann::ordered_json body;
  body["param"] = 0;
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ActivityServerUrl() + kRedPointPath, body, [](const std::string& text) { RedPointCallBack(text); },
      [](const std::string& error) { Failed(kRedPointPath, error); });
}

void EventRootMsgMgr::DailySignListInfoRequest() { Get(kDailySignPath, &DailySignListInfoCallBack); }
void EventRootMsgMgr::ThirtySignListInfoRequest() { Get(kThirtySignPath, &ThirtySignListInfoCallBack); }
void EventRootMsgMgr::DailyTaskDetailRequest() { Get(kDailyTaskPath, &DailyTaskDetailCallBack); }
void EventRootMsgMgr::SevenDayDetailRequest() { Get(kSevenDayPath, &SevenDayDetailCallBack); }
void EventRootMsgMgr::SevenRewardDetailRequest() { Get(kSevenRewardPath, &SevenRewardDetailCallBack); }
void EventRootMsgMgr::LevelRewardDetailRequest() { Get(kLevelRewardPath, &LevelRewardDetailCallBack); }
void EventRootMsgMgr::OperationsRequest() { Get(kOperationsPath, &OperationsCallBack); }

void EventRootMsgMgr::ActivityListCallBack(const std::string& answer) {
  Received(kActivityListPath, answer);
  if (auto* logic = Handler(kActivityListPath)) logic->ActivityListCallBack(answer);
}

void EventRootMsgMgr::RedPointCallBack(const std::string& answer) {
  Received(kRedPointPath, answer);
  if (auto* logic = Handler(kRedPointPath)) logic->RedPointCallBack(answer);
}

void EventRootMsgMgr::OperationsCallBack(const std::string& answer) {
  Received(kOperationsPath, answer);
  if (auto* logic = Handler(kOperationsPath)) logic->OperationsRequestCallBack(answer);
}

// This and the four callbacks below differ only in path and hook. The path has to be the one the
// request used, as the log lines name the answer by it.
void EventRootMsgMgr::DailySignListInfoCallBack(const std::string& answer) {
  HandTo(kDailySignPath, answer, EventRootHooks::dailySignListAnswer);
}
void EventRootMsgMgr::ThirtySignListInfoCallBack(const std::string& answer) {
  HandTo(kThirtySignPath, answer, EventRootHooks::thirtySignListAnswer);
}
void EventRootMsgMgr::DailyTaskDetailCallBack(const std::string& answer) {
  HandTo(kDailyTaskPath, answer, EventRootHooks::dailyTaskDetailAnswer);
}
void EventRootMsgMgr::SevenDayDetailCallBack(const std::string& answer) {
  HandTo(kSevenDayPath, answer, EventRootHooks::sevenDayDetailAnswer);
}
void EventRootMsgMgr::SevenRewardDetailCallBack(const std::string& answer) {
  HandTo(kSevenRewardPath, answer, EventRootHooks::sevenRewardDetailAnswer);
}
void EventRootMsgMgr::LevelRewardDetailCallBack(const std::string& answer) {
  HandTo(kLevelRewardPath, answer, EventRootHooks::levelRewardDetailAnswer);
}

}  // namespace Game::Hall
