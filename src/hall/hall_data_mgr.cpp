/*
 * Turns the segment home answer into a typed summary and answers the hall's rank questions from
 * the copy the manager holds. Reading is all or nothing: a complete summary comes back, or none,
 * so a caller replaces the held one only on success. The held summary is optional, and the queries
 * fall back to fixed answers while it is empty. The rank badges pull their values through a
 * function installed at creation, so they see a new or cleared summary at their next read.
 */
#include "hall/hall_data_mgr.h"

#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "ui/reddot/red_dot_data.h"

namespace Game::Hall {

using nlohmann::json;

namespace {

// A missing or non-object record leaves `out` at its defaults. Rewards are appended without
// clearing, so `out` must be fresh. An exception from a field read passes through to the catch in
// Read and costs the whole summary, not just this record.
void ReadRewardRecord(const json& data, const char* name, SeasonRewardRecord& out) {
  auto it = data.find(name);
  if (it == data.end() || !it->is_object()) return;
  core::ReadField(*it, "numbers", out.numbers);
  core::ReadField(*it, "perSeasonRanking", out.perSeasonRanking);
  auto list = it->find("rewards");
  if (list == it->end() || !list->is_array()) return;
  for (const json& r : *list) {
    if (!r.is_object()) continue;
    RewardItem reward;
    core::ReadField(r, "goodsId", reward.goodsId);
    core::ReadField(r, "count", reward.count);
    int32_t hours = 0;
    core::ReadField(r, "hours", hours);
    // Whole days, the remainder dropped: 72 hours give 3, 36 give 1, and 0 gives -1.
    reward.limitDays = hours < 1 ? -1 : hours / 24;
    out.rewards.push_back(reward);
  }
}

}  // namespace

std::optional<SegmentRankHallData> SegmentRankHallData::Read(const json& data) {
  if (!data.is_object()) {
    Debuger::Warn("segment summary data is not an object; kept the previous summary");
    return std::nullopt;
  }
  SegmentRankHallData d;
  d.raw = data;
  // `d` is local, so when a read throws halfway the fields already filled go with it and no
  // partial summary gets out.
  try {
    core::ReadField(data, "sysTime", d.sysTime);
    core::ReadField(data, "firstGlobalBeginTime", d.firstGlobalBeginTime);
    core::ReadField(data, "globalLevelLimit", d.globalLevelLimit);
    core::ReadField(data, "globalId", d.globalId);
    core::ReadField(data, "newStarId", d.newStarId);
    core::ReadField(data, "segmentSettlementAlert", d.segmentSettlementAlert);
    core::ReadField(data, "exp", d.exp);
    core::ReadField(data, "segmentId", d.segmentId);
    core::ReadField(data, "segmentLevelLimit", d.segmentLevelLimit);
    core::ReadField(data, "level", d.level);
    core::ReadField(data, "rankNo", d.rankNo);
    core::ReadField(data, "segmentBeginTime", d.segmentBeginTime);
    core::ReadField(data, "segmentSettlementTime", d.segmentSettlementTime);
    core::ReadField(data, "nextSegmentBeginTime", d.nextSegmentBeginTime);
    core::ReadField(data, "highestSegmentId", d.highestSegmentId);
    core::ReadField(data, "stars", d.stars);
    core::ReadField(data, "ranking", d.ranking);
    core::ReadField(data, "animationExists", d.animationExists);
    core::ReadField(data, "stageRedPoint", d.stageRedPoint);
    ReadRewardRecord(data, "globalReward", d.globalReward);
    ReadRewardRecord(data, "newStarReward", d.newStarReward);
    ReadRewardRecord(data, "expReward", d.expReward);
    // Another kind of value leaves the default empty array, so users of TopRankList still get
    // something they can iterate.
    if (auto it = data.find("globalTopThree"); it != data.end() && it->is_array()) d.globalTopThree = *it;
    if (auto it = data.find("rankReward"); it != data.end() && it->is_object()) {
      SegmentReward& r = d.rankReward;
      core::ReadField(*it, "perSeasonRankNo", r.perSeasonRankNo);
      core::ReadField(*it, "curSeasonRankNo", r.curSeasonRankNo);
      core::ReadField(*it, "perSeasonStars", r.perSeasonStars);
      core::ReadField(*it, "currentSeasonStars", r.currentSeasonStars);
      core::ReadField(*it, "perSeasonRanking", r.perSeasonRanking);
      core::ReadField(*it, "curSeasonBeginTime", r.curSeasonBeginTime);
      core::ReadField(*it, "curSeasonEndTime", r.curSeasonEndTime);
      if (auto w = it->find("rewards"); w != it->end() && w->is_array()) {
        // Judged on the received array, not on what parses: with two entries that Reward::Read
        // both rejects, the flag is true and r.rewards stays empty.
        d.hasRankRewards = !w->empty();
        for (const json& one : *w)
          if (auto reward = Reward::Read(one)) r.rewards.push_back(*reward);
      }
      d.curSeasonRankNo = r.curSeasonRankNo;
    }
  } catch (const std::exception& e) {
    Debuger::Warn("segment summary does not read ({0}); kept the previous summary", e.what());
    return std::nullopt;
  }
  return d;
}

void HallDataMgr::OnCreate() {
  // The rank badges read the running seasons' ids and the experience flag of the summary; none
  // until it has arrived, and none once this manager is gone.
  RedDotData::segmentRankData = [this, life = LifeToken()]() -> std::optional<RedDotData::SegmentRank> {
    // The token is tested before anything reaches through `this`: OnDestroy leaves the function
    // installed, so it can be called after the manager is gone.
    if (life.expired() || !SegmentRankData) return std::nullopt;
    return RedDotData::SegmentRank{SegmentRankData->exp, static_cast<int32_t>(SegmentRankData->globalId),
                                   static_cast<int32_t>(SegmentRankData->newStarId)};
  };
}

// The reset step runs while a hall login answer is being taken in, after its activity icons
// were stored: only the segment summary (asked for again by the hall's pre-load) goes.
void HallDataMgr::OnDestroy() {
  // From here the queries answer as they did before the first summary: level 4, an empty list,
  // rank not open.
  SegmentRankData.reset();
  CurSegment = 0;
}

int32_t HallDataMgr::RankUnLockLevel() const {
  return SegmentRankData ? SegmentRankData->globalLevelLimit : kDefaultRankUnLockLevel;
}

// Returns a copy, which stays valid after the summary is replaced or reset.
json HallDataMgr::TopRankList() const { return SegmentRankData ? SegmentRankData->globalTopThree : json::array(); }

// Both times come from the same answer, so the result changes with a new summary and not as time
// passes. Equal times count as begun: 5000 against 5000 is true, 4999 against 5000 is false.
bool HallDataMgr::IsOpenRank() const {
  return SegmentRankData && SegmentRankData->sysTime >= SegmentRankData->firstGlobalBeginTime;
}

}  // namespace Game::Hall
