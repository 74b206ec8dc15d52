/*
 * Sends the two segment requests through Post, which hands an answer's raw text to a
 * SegmentLogicCtrl handler.
 */
#include "competition/segments/segment_msg_mgr.h"

#include <nlohmann/json.hpp>

#include "competition/segments/segment_logic_ctrl.h"
#include "net/http_manager.h"
#include "net/url_define.h"

namespace Game::Hall {

namespace {

// The handler's controller is looked up when the answer arrives, not when the request starts; a
// failed request runs an empty callback and so changes nothing here.
void Post(const std::weak_ptr<const void>& life, const char* path, nlohmann::ordered_json body,
          void (SegmentLogicCtrl::*handle)(const std::string&)) {
  HttpManager::Instance().StartRequestScrect(
      HttpHead::ServerUrl() + path, std::move(body),
      [life, handle](const std::string& text) {
        if (life.expired()) return;
        if (auto* logic = World::GetExitsLogicCtrl<SegmentLogicCtrl>()) (logic->*handle)(text);
      },
      [](const std::string&) {});
}

}  // namespace

void SegmentMsgMgr::SegmentListRequest(int32_t page, int32_t size) {
  nlohmann::ordered_json body;
  body["page"] = page;
  body["size"] = size;
  Post(LifeToken(), kListPath, std::move(body), &SegmentLogicCtrl::HandleSegmentList);
}

void SegmentMsgMgr::SegmentHistoryRequest() {
  // An explicit object sends {}; a default-built json value would be null.
  Post(LifeToken(), kHistoryPath, nlohmann::ordered_json::object(), &SegmentLogicCtrl::HandleSegmentHistory);
}

}  // namespace Game::Hall
