/*
 * Sends the event's four requests through one Post, which joins the path to the server base and
 * gives the answer text to a handler of the logic controller. The Send methods differ only in
 * path, body and the handler they pass.
 */
#include "events/invite/event_draw_new_msg_mgr.h"

#include "core/log/debuger.h"
#include "engine/outside_text.h"
#include "events/invite/event_draw_new_logic_ctrl.h"
#include "events/root/event_root_hooks.h"
#include "net/http_manager.h"
#include "net/url_define.h"

namespace Game::Hall {

using nlohmann::ordered_json;

void EventDrawNewMsgMgr::OnCreate() {
  // Nothing here uninstalls the hook, so it can be called after this object is gone; the expired
  // token then stops it from using a dangling this.
  auto life = LifeToken();
  EventRootHooks::sendDrawNewInfoRequest = [this, life] {
    if (!life.expired()) SendDrawNewInfoRequest();
  };
}

void EventDrawNewMsgMgr::Post(const char* path, const ordered_json& body, Handler handler) {
  auto life = LifeToken();
  // The failure callback keeps path as a bare pointer, so callers must pass text that outlives the
  // request, as the static path constants do.
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + path, body,
      [life, handler = std::move(handler)](const std::string& text) {
        if (life.expired()) return;
        if (auto* logic = World::GetExitsLogicCtrl<EventDrawNewLogicCtrl>()) handler(*logic, text);
      },
      [life, path](const std::string& error) {
        if (!life.expired()) Debuger::Warn("{0}: the request failed: {1}", path, engine::LogText(error, 256));
      });
}

void EventDrawNewMsgMgr::SendDrawNewInfoRequest() {
  Post(kInfoPath, ordered_json(), [](EventDrawNewLogicCtrl& l, const std::string& t) { l.HandleDrawNewInfo(t); });
}

void EventDrawNewMsgMgr::SendDrawNewlBind(const std::string& codeid) {
  Post(kBindPath, ordered_json{{"code", codeid}},
       [](EventDrawNewLogicCtrl& l, const std::string& t) { l.HandleDrawNewBind(t); });
}

void EventDrawNewMsgMgr::SendDrawNewlReward(std::int64_t taskid, std::int32_t type) {
  Post(kRewardPath, ordered_json{{"id", taskid}, {"type", type}},
       [](EventDrawNewLogicCtrl& l, const std::string& t) { l.HandleDrawNewReward(t); });
}

void EventDrawNewMsgMgr::SendDrawNewRecord() {
  Post(kRecordPath, ordered_json(), [](EventDrawNewLogicCtrl& l, const std::string& t) { l.HandleDrawNewRecord(t); });
}

}  // namespace Game::Hall
