#pragma once
// The segment records: the tiers, one page of the segment ranking, the finished seasons. Read
// key by key; a member of the wrong kind keeps its default and marks the reader.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "competition/ranks/rank_data.h"

namespace Game::Hall {

enum class Segment : int32_t { None = 0, Dovka = 1, Silver = 2, Gold = 3, Platinum = 4, Diamond = 5, legend = 6 };

// Stars count only for legend, and only from 1.
inline bool ShowsStars(int32_t tier, int32_t stars) { return tier == static_cast<int32_t>(Segment::legend) && stars >= 1; }

// One page of the segment ranking.
struct SegmentData {
  bool hasNext = false;
  int64_t sysTime = 0;
  int64_t nextSegmentBeginTime = 0;
  int64_t settlementTime = 0;
  std::vector<RankData> rankList;
  std::optional<RankData> userRank;
  static SegmentData Read(const nlohmann::json& j, RankRecordReader& reader);
};

// One finished season of the player.
struct SegmentHistroy {
  int32_t accountId = 0;
  int32_t seasonId = 0;
  int32_t rankId = 0;  // the tier
  int32_t ranking = 0;
  int64_t seasonBegin = 0;  // ms
  int64_t seasonEnd = 0;    // ms
  int32_t stars = 0;
  static SegmentHistroy Read(const nlohmann::json& j, RankRecordReader& reader);
};

struct SegmentHistroyList {
  std::vector<SegmentHistroy> segments;
  static SegmentHistroyList Read(const nlohmann::json& j, RankRecordReader& reader);
};

}  // namespace Game::Hall
