/*
 * Builds rank records from parsed JSON answers. The list model reads its rows and the user's own
 * row through RankData, which reads its rewards through the reader. One reader is passed down
 * through a whole answer and its damaged flag is only ever set here, so the caller can test it
 * once at the end.
 */
#include "competition/ranks/rank_data.h"

#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"

namespace Game::Hall {

using nlohmann::json;

template <class T>
void RankRecordReader::Field(const json& j, const char* name, T& out) {
  // Catching here limits a bad value to its own member: the flag is set and the caller goes on
  // with the next one.
  try {
    core::ReadField(j, name, out);
  } catch (const json::exception&) {
    damaged = true;
  }
}

// The kinds the competition records read (the segment records too).
template void RankRecordReader::Field<bool>(const json&, const char*, bool&);
// The template's body is only in this source, so another source can use Field only with the types
// listed here; a new type needs its own line.
template void RankRecordReader::Field<int32_t>(const json&, const char*, int32_t&);
template void RankRecordReader::Field<int64_t>(const json&, const char*, int64_t&);
template void RankRecordReader::Field<std::string>(const json&, const char*, std::string&);

// A missing or null list is empty and not damage; a value that is not an array is empty and marks
// the reader. For [{"goodsId": 3, "count": 5}, 7] the result is one reward, with damaged set by
// the 7.
std::vector<Reward> RankRecordReader::Rewards(const json& j, const char* name) {
  std::vector<Reward> out;
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return out;
  if (!it->is_array()) {
    damaged = true;
    return out;
  }
  for (const json& r : *it) {
    Reward reward;
    if (!r.is_object()) {
      damaged = true;
      continue;
    }
    Field(r, "goodsId", reward.goodsId);
    Field(r, "count", reward.count);
    Field(r, "hours", reward.hours);
    out.push_back(reward);
  }
  return out;
}

RankData RankData::Read(const json& j, RankRecordReader& reader) {
  RankData d;
  if (!j.is_object()) {
    reader.damaged = true;
    return d;
  }
  reader.Field(j, "accountId", d.accountId);
  reader.Field(j, "seasonId", d.seasonId);
  reader.Field(j, "numberType", d.numberType);
  reader.Field(j, "rankNo", d.rankNo);
  reader.Field(j, "headImg", d.headImg);
  reader.Field(j, "faceDynamicID", d.faceDynamicID);
  reader.Field(j, "ornamentID", d.ornamentID);
  reader.Field(j, "name", d.name);
  reader.Field(j, "starSize", d.starSize);
  reader.Field(j, "amount", d.amount);
  reader.Field(j, "ranking", d.ranking);
  d.rewards = reader.Rewards(j, "rewards");
  reader.Field(j, "top", d.top);
  return d;
}

RankReward RankReward::Read(const json& j, RankRecordReader& reader) {
  RankReward r;
  if (!j.is_object()) {
    reader.damaged = true;
    return r;
  }
  reader.Field(j, "top", r.top);
  r.rewards = reader.Rewards(j, "rewards");
  return r;
}

RankSeasonReward RankSeasonReward::Read(const json& j, RankRecordReader& reader) {
  RankSeasonReward r;
  if (!j.is_object()) {
    reader.damaged = true;
    return r;
  }
  reader.Field(j, "perSeasonRanking", r.perSeasonRanking);
  reader.Field(j, "numbers", r.numbers);
  r.rewards = reader.Rewards(j, "rewards");
  return r;
}

RankDataHttpModel RankDataHttpModel::Read(const json& j, RankRecordReader& reader) {
  RankDataHttpModel m;
  // Read through an integer, since Field has no enum version. It starts from the default, so an
  // answer without a type stays Global.
  int32_t type = static_cast<int32_t>(m.type);
  reader.Field(j, "type", type);
  m.type = static_cast<RankType>(type);
  if (auto it = j.find("rankList"); it != j.end() && !it->is_null()) {
    if (it->is_array()) {
      m.rankList.reserve(it->size());
      // A row that is not an object becomes a default row and is not skipped, so the list keeps
      // the answer's length.
      for (const json& row : *it) m.rankList.push_back(RankData::Read(row, reader));
    } else {
      reader.damaged = true;
    }
  }
  // Stays empty when missing or null, which keeps "no row sent" apart from a row of default
  // values.
  if (auto it = j.find("userRank"); it != j.end() && !it->is_null()) m.userRank = RankData::Read(*it, reader);
  reader.Field(j, "hasNext", m.hasNext);
  reader.Field(j, "preSeason", m.preSeason);
  reader.Field(j, "sysTime", m.sysTime);
  reader.Field(j, "rankMemberSize", m.rankMemberSize);
  reader.Field(j, "nextSegmentBeginTime", m.nextSegmentBeginTime);
  reader.Field(j, "settlementTime", m.settlementTime);
  reader.Field(j, "stageRedPoint", m.stageRedPoint);
  reader.Field(j, "endTime", m.endTime);
  reader.Field(j, "seasonDate", m.seasonDate);
  return m;
}

}  // namespace Game::Hall
