#pragma once
// The segment feature over the signed-in hall, as the client installs it: the segment managers
// in the hall world, the two segment paths on the loopback HTTPS port (scripted answers, signed
// requests read back), the segment events recorded in order.
#include <string>
#include <vector>

#include "competition/ranks/rank_fixture.h"
#include "competition/segments/segment_data_mgr.h"
#include "competition/segments/segment_logic_ctrl.h"
#include "competition/segments/segment_msg_mgr.h"

namespace segmenttest {

using namespace ranktest;  // NOLINT: the rank fixture's records and helpers
using Game::Hall::SegmentDataMgr;
using Game::Hall::SegmentMsgMgr;

class SegmentTest : public RankTest {
 protected:
  void SetUp() override {
    RankTest::SetUp();
    if (HasFatalFailure()) return;
    for (UIEventEnum id : {UIEventEnum::SegmentLists, UIEventEnum::SegmentHistroy, UIEventEnum::SegmentRedDot}) {
      UIEventControl::EventHandler h([this, id](const std::any&) { segmentEvents.push_back(id); });
      UIEventControl::AddListener(id, h);
      handlers_.emplace_back(id, h);
    }
  }
  void TearDown() override {
    for (auto& [id, h] : handlers_) UIEventControl::RemoveListener(id, h);
    handlers_.clear();
    RankTest::TearDown();
  }
  SegmentDataMgr* segData() const { return World::GetExitsDataCtrl<SegmentDataMgr>(); }
  SegmentMsgMgr* segMsg() const { return World::GetExitsMsg<SegmentMsgMgr>(); }

  // A page of the segment ranking as the service sends it.
  static json Page(json rows, bool hasNext, json self = json(), json extra = json::object()) {
    json d{{"hasNext", hasNext},
           {"sysTime", kNowMs},
           {"settlementTime", kNowMs + 3 * kDayMs},
           {"nextSegmentBeginTime", kNowMs + 4 * kDayMs},
           {"rankList", std::move(rows)}};
    if (!self.is_null()) d["userRank"] = std::move(self);
    for (auto& [k, v] : extra.items()) d[k] = v;
    return d;
  }
  static json Own(int season = 7, int ranking = 12) {
    json r = Row(ranking, kUserId, "Tester", 4200, 4, 0);
    r["seasonId"] = season;
    return r;
  }
  void QueuePage(const json& data, int code = 200) {
    ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(data, code));
  }
  // Asks for the data manager's page and waits for its answer to be handled.
  bool AskPage() {
    const size_t n = Requests(RankServer::kSegmentListPath);
    segData()->SegmentListRequest(segData()->Page(), segData()->PageSize());
    return Answered(RankServer::kSegmentListPath, n + 1);
  }

  std::vector<UIEventEnum> segmentEvents;

 private:
  std::vector<std::pair<UIEventEnum, UIEventControl::EventHandler>> handlers_;
};

}  // namespace segmenttest
