/*
 * Each request here ends in a static callback that looks up the sign-in logic afresh and passes it
 * the raw answer. Nothing is stored between request and answer, so no pointer to a logic object is
 * carried across the wait. Post is the shared way out and Handler the shared way back in.
 */
#include "events/signin/event_daily_sign_msg_mgr.h"

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "engine/outside_text.h"
#include "events/signin/event_daily_sign_logic_ctrl.h"
#include "net/http_manager.h"
#include "net/url_define.h"

namespace Game::Hall {

namespace {

using Answer = void (*)(const std::string&);

// The failure callback keeps path as a bare pointer and runs later, so path must outlive the
// request, as the class's constexpr strings do.
void Post(const char* path, const nlohmann::ordered_json& body, Answer answer) {
  Debuger::Log("EventDailySign POST {0}", std::string(path));
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ActivityServerUrl() + path, body, [answer](const std::string& text) { answer(text); },
      [path](const std::string& error) {
        Debuger::Error("{0} failed: {1}", std::string(path), engine::LogText(error, 256));
      });
}

// Null tells the caller to drop the answer, so each callback tests the result before using it. The
// log gets the size, not the content.
EventDailySignLogicCtrl* Handler(const char* path, const std::string& answer) {
  Debuger::ColorLog(LogColor::Green, "EventDailySign answer {0}: {1} bytes", std::string(path), answer.size());
  EventDailySignLogicCtrl* logic = FindEventDailySignLogic();
  if (!logic) Debuger::Warn("the answer of {0} finds no sign-in logic (no hall world); dropped", std::string(path));
  return logic;
}

}  // namespace

void EventDailySignMsgMgr::DailySignInfoRequest() {
  nlohmann::ordered_json body;
  body["languageId"] = 1;
  Post(kSignPath, body, &SignInfoCallBack);
}

// The explicit empty object matters: a default-constructed ordered_json is a JSON null, not {}.
void EventDailySignMsgMgr::ThirtySignRequest() { Post(kThirtySignPath, nlohmann::ordered_json::object(), &ThirtySignCallBack); }

void EventDailySignMsgMgr::ThirtyMakesUpSignRequest(int32_t day) {
  nlohmann::ordered_json body;
  body["day"] = day;
  Post(kThirtyMakeUpPath, body, &ThirtyMakesUpCallBack);
}

void EventDailySignMsgMgr::SignInfoCallBack(const std::string& answer) {
  if (auto* logic = Handler(kSignPath, answer)) logic->SignInfoCallBack(answer);
}
void EventDailySignMsgMgr::ThirtySignCallBack(const std::string& answer) {
  if (auto* logic = Handler(kThirtySignPath, answer)) logic->ThirtySignCallBack(answer);
}
void EventDailySignMsgMgr::ThirtyMakesUpCallBack(const std::string& answer) {
  if (auto* logic = Handler(kThirtyMakeUpPath, answer)) logic->ThirtyMakesUpCallBack(answer);
}

}  // namespace Game::Hall
