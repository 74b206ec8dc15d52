#pragma once
// The segment requests: signed JSON POSTs to the API base; answers go to SegmentLogicCtrl.
// Answers that arrive after this manager is gone are dropped. Main thread only.
#include <cstdint>
#include <string>

#include "core/world.h"

namespace Game::Hall {

class SegmentMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kListPath = "/rank/segment/rankList";
  static constexpr const char* kHistoryPath = "/rank/segment/history";

  void OnCreate() override {}
  void OnDestroy() override {}

  // Body "page", "size".
  void SegmentListRequest(int32_t page, int32_t size);
  // No body.
  void SegmentHistoryRequest();
};

}  // namespace Game::Hall
