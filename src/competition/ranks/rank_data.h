#pragma once
// The rank records of the HTTPS answers, shared by the rank lists, the segment rank and the
// hall's season rewards. Each record is read member by member: a missing or null member keeps
// its default, and so does a member of the wrong kind or out of its field's range (the reader
// notes that it met one, so the answer is logged once). Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/util/items.h"

namespace Game::Hall {

// 1 to 4 come in answers; 101 and 102 are the cache keys of the last season's lists.
enum class RankType : int32_t { None = 0, Global = 1, NewStart = 2, Friend = 3, Exp = 4, LastGlobal = 101, LastFriend = 102 };

enum class RankSeasonType : int32_t { NowSeason = 0, LastSeason = 1 };

// Collects whether any member of the records it read was unreadable.
struct RankRecordReader {
  bool damaged = false;
  template <class T>
  void Field(const nlohmann::json& j, const char* name, T& out);
  std::vector<Reward> Rewards(const nlohmann::json& j, const char* name);
};

struct RankData {
  int32_t accountId = 0;  // 0 in an empty row, -1 in a placeholder
  int32_t seasonId = 0;
  int32_t numberType = 0;
  int32_t rankNo = 0;  // segment tier 0..6
  std::string headImg;
  int32_t faceDynamicID = 0;
  int32_t ornamentID = 0;
  std::string name;
  int32_t starSize = 0;
  int64_t amount = 0;
  int32_t ranking = 0;  // from 1; -1 when not ranked
  std::vector<Reward> rewards;
  std::string top;

  // A value that is not an object gives an empty row (and marks the reader).
  static RankData Read(const nlohmann::json& j, RankRecordReader& reader);
};

// One band of a reward table.
struct RankReward {
  std::string top;
  std::vector<Reward> rewards;
  static RankReward Read(const nlohmann::json& j, RankRecordReader& reader);
};

// The reward of a season just ended, as the hall's summary holds it.
struct RankSeasonReward {
  int32_t perSeasonRanking = 0;
  int32_t numbers = 0;
  std::vector<Reward> rewards;
  static RankSeasonReward Read(const nlohmann::json& j, RankRecordReader& reader);
};

// The "data" object of a list answer.
struct RankDataHttpModel {
  RankType type = RankType::Global;
  std::vector<RankData> rankList;
  std::optional<RankData> userRank;
  bool hasNext = false;
  bool preSeason = false;
  int64_t sysTime = 0;
  int32_t rankMemberSize = 0;
  int64_t nextSegmentBeginTime = 0;
  int64_t settlementTime = 0;
  int32_t stageRedPoint = 0;
  int64_t endTime = 0;
  std::string seasonDate;

  // `j` must be an object (the caller checks and logs); its members as RankRecordReader says.
  static RankDataHttpModel Read(const nlohmann::json& j, RankRecordReader& reader);
};

}  // namespace Game::Hall
