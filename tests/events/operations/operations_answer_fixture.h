#pragma once
// The operations answer of the loopback service as the table tests serve it: the activity
// entries, their texts in the languages the client shows (and one it does not), and the ask
// that waits until the client holds the answer.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/time_helper.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "engine/math.h"
#include "loopback/loopback_service.h"
#include "support/solid_picture.h"

namespace operationsanswer {

using Json = nlohmann::json;

// A server text in both languages of the client, after one of another language.
inline Json Texts(const std::string& text) {
  return Json::array({Json{{"content", "other"}, {"languageId", 99}}, Json{{"content", text}, {"languageId", 1}},
                      Json{{"content", text}, {"languageId", 2}}});
}

// The operations answer the service gives from now on.
inline void Serve(loopback::LoopbackService& service, const Json& entries) {
  const std::string answer =
      Json{{"resultCode", 200}, {"currentTimestamp", TimeHelper::GetServerTimeMs()}, {"data", entries}}.dump();
  service.OnHttp("/activity/operatingActivity",
                 [answer](const loopback::HttpRequestRecord&) { return loopback::HttpReply::Json(answer); });
}

// A one-colour PNG at `path` of the service (an entrance picture).
inline void ServePicture(loopback::LoopbackService& service, const std::string& path, int width, int height,
                         engine::Color32 colour) {
  service.OnHttp(path, [width, height, colour](const loopback::HttpRequestRecord&) {
    loopback::HttpReply r;
    r.contentType = "image/png";
    r.body = testsupport::SolidPng(width, height, colour);
    return r;
  });
}

// Serves the entries, asks for the operations and waits (with `until`) for the answer to be held.
inline bool Ask(loopback::LoopbackService& service, const Json& entries,
                const std::function<bool(const std::function<bool()>&)>& until) {
  Serve(service, entries);
  auto* data = Game::Hall::FindEventRootData();
  auto* logic = Game::Hall::FindEventRootLogic();
  if (!data || !logic) return false;
  data->operationsAllInfo.reset();
  logic->OperationsRequest();
  return until([data] { return data->operationsAllInfo.has_value(); });
}

}  // namespace operationsanswer
