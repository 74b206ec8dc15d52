#include "hall/hall_data_mgr.h"

#include "core/log/debuger.h"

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
    auto num = [&data](const char* key, auto& field) {
      auto it = data.find(key);
      if (it == data.end() || it->is_null()) return;
      if (!it->is_number_integer()) throw std::runtime_error(key);
      field = it->get<std::decay_t<decltype(field)>>();
    };
    auto flag = [&data](const char* key, bool& field) {
      auto it = data.find(key);
      if (it == data.end() || it->is_null()) return;
      if (!it->is_boolean()) throw std::runtime_error(key);
      field = it->get<bool>();
    };
    num("sysTime", d.sysTime);
    num("firstGlobalBeginTime", d.firstGlobalBeginTime);
    num("globalLevelLimit", d.globalLevelLimit);
    num("globalId", d.globalId);
    flag("segmentSettlementAlert", d.segmentSettlementAlert);
    flag("exp", d.exp);
    if (auto it = data.find("globalTopThree"); it != data.end() && it->is_array()) d.globalTopThree = *it;
    if (auto it = data.find("rankReward"); it != data.end() && it->is_object()) {
      const json& r = *it;
      if (auto n = r.find("curSeasonRankNo"); n != r.end() && !n->is_null()) {
        if (!n->is_number_integer()) throw std::runtime_error("rankReward.curSeasonRankNo");
        d.curSeasonRankNo = n->get<int32_t>();
      }
      if (auto w = r.find("rewards"); w != r.end() && w->is_array()) d.hasRankRewards = !w->empty();
    }
  } catch (const std::exception& e) {
    Debuger::Warn("segment summary member {0} has the wrong kind; kept the previous summary", e.what());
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
