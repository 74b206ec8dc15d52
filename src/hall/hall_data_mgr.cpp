#include "hall/hall_data_mgr.h"

#include "core/log/debuger.h"
#include "core/util/json_fields.h"

namespace Game::Hall {

using nlohmann::json;

std::optional<SegmentRankHallData> SegmentRankHallData::Read(const json& data) {
  if (!data.is_object()) {
    Debuger::Warn("segment summary data is not an object; kept the previous summary");
    return std::nullopt;
  }
  SegmentRankHallData d;
  d.raw = data;
  try {
    core::ReadField(data, "sysTime", d.sysTime);
    core::ReadField(data, "firstGlobalBeginTime", d.firstGlobalBeginTime);
    core::ReadField(data, "globalLevelLimit", d.globalLevelLimit);
    core::ReadField(data, "globalId", d.globalId);
    core::ReadField(data, "segmentSettlementAlert", d.segmentSettlementAlert);
    core::ReadField(data, "exp", d.exp);
    if (auto it = data.find("globalTopThree"); it != data.end() && it->is_array()) d.globalTopThree = *it;
    if (auto it = data.find("rankReward"); it != data.end() && it->is_object()) {
      core::ReadField(*it, "curSeasonRankNo", d.curSeasonRankNo);
      if (auto w = it->find("rewards"); w != it->end() && w->is_array()) d.hasRankRewards = !w->empty();
    }
  } catch (const std::exception& e) {
    Debuger::Warn("segment summary does not read ({0}); kept the previous summary", e.what());
    return std::nullopt;
  }
  return d;
}

// The reset step runs while a hall login answer is being taken in, after its activity icons
// were stored: only the segment summary (asked for again by the hall's pre-load) goes.
void HallDataMgr::OnDestroy() {
  SegmentRankData.reset();
  CurSegment = 0;
}

int32_t HallDataMgr::RankUnLockLevel() const {
  return SegmentRankData ? SegmentRankData->globalLevelLimit : kDefaultRankUnLockLevel;
}

json HallDataMgr::TopRankList() const { return SegmentRankData ? SegmentRankData->globalTopThree : json::array(); }

bool HallDataMgr::IsOpenRank() const {
  return SegmentRankData && SegmentRankData->sysTime >= SegmentRankData->firstGlobalBeginTime;
}

}  // namespace Game::Hall
