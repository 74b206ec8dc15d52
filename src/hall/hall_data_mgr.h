#pragma once
// The hall's own data: the segment and season-rank summary of the segment home answer and
// the activity icons of the hall login answer. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/items.h"
#include "core/world.h"

namespace Game::Hall {

// One season reward record of the summary: its rewards (goods id, count, limit in days from
// `hours`, -1 below 1 hour) and how many players were counted against the season's ranking.
struct RewardItem {
  int32_t goodsId = 0;
  int64_t count = 0;
  int32_t limitDays = -1;
};
struct SeasonRewardRecord {
  std::vector<RewardItem> rewards;
  int64_t numbers = 0;
  int64_t perSeasonRanking = 0;
};

// The season just settled, as the segment summary carries it: the tier it ended in and the
// tier the new season starts in, stars, place, the settled season's dates (ms) and its rewards
// (`hours` a duration in minutes, negative for a plain count).
struct SegmentReward {
  int32_t perSeasonRankNo = 0;
  int32_t curSeasonRankNo = 0;
  int32_t perSeasonStars = 0;
  int32_t currentSeasonStars = 0;
  int32_t perSeasonRanking = 0;
  int64_t curSeasonBeginTime = 0;
  int64_t curSeasonEndTime = 0;
  std::vector<Reward> rewards;
};

// The "data" object of the segment home answer. The members read by the hall are fields; the
// whole object stays in `raw` for the rank feature.
struct SegmentRankHallData {
  int64_t sysTime = 0;
  int64_t firstGlobalBeginTime = 0;
  int32_t globalLevelLimit = 0;
  int64_t globalId = 0;
  int64_t newStarId = 0;
  bool segmentSettlementAlert = false;
  int32_t curSeasonRankNo = 0;     // rankReward.curSeasonRankNo
  bool hasRankRewards = false;     // rankReward.rewards is not empty
  bool exp = false;
  int64_t segmentId = 0;
  int32_t segmentLevelLimit = 0;
  int32_t level = 0;
  int32_t rankNo = 0;
  int64_t segmentBeginTime = 0;
  int64_t segmentSettlementTime = 0;
  int64_t nextSegmentBeginTime = 0;
  int32_t highestSegmentId = 0;
  int32_t stars = 0;
  int32_t ranking = 0;
  bool animationExists = false;
  int32_t stageRedPoint = 0;
  SegmentReward rankReward;
  SeasonRewardRecord globalReward, newStarReward, expReward;
  nlohmann::json globalTopThree = nlohmann::json::array();
  nlohmann::json raw = nlohmann::json::object();

  // None (with a log line) when `data` is not an object or a read member has the wrong kind.
  static std::optional<SegmentRankHallData> Read(const nlohmann::json& data);
};

class HallDataMgr : public IDataBehaviour {
 public:
  static constexpr int32_t kDefaultRankUnLockLevel = 4;

  // Installs the red dots' reading of the summary (RedDotData::segmentRankData).
  void OnCreate() override;
  void OnDestroy() override;

  std::optional<SegmentRankHallData> SegmentRankData;
  int32_t CurSegment = 0;
  std::vector<int32_t> ActivityIcons;

  // globalLevelLimit of the summary, or 4 while there is none.
  int32_t RankUnLockLevel() const;
  nlohmann::json TopRankList() const;
  // The global rank has begun by the summary's clock.
  bool IsOpenRank() const;
};

}  // namespace Game::Hall
