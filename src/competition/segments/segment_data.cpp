/*
 * Turns parsed JSON into the segment records; the nested reads share one reader, so a caller
 * checks its damaged flag once, after the whole read.
 */
#include "competition/segments/segment_data.h"

#include <nlohmann/json.hpp>

namespace Game::Hall {

using nlohmann::json;

SegmentData SegmentData::Read(const json& j, RankRecordReader& reader) {
  SegmentData d;
  if (!j.is_object()) {
    reader.damaged = true;
    return d;
  }
  reader.Field(j, "hasNext", d.hasNext);
  reader.Field(j, "sysTime", d.sysTime);
  reader.Field(j, "nextSegmentBeginTime", d.nextSegmentBeginTime);
  reader.Field(j, "settlementTime", d.settlementTime);
  // A missing or null rankList is an empty page and not damage; only another kind of value marks
  // the reader.
  if (auto it = j.find("rankList"); it != j.end() && !it->is_null()) {
    if (it->is_array())
      for (const json& row : *it) d.rankList.push_back(RankData::Read(row, reader));
    else
      reader.damaged = true;
  }
  // Without an own entry userRank stays empty, which callers can tell apart from an entry full of
  // defaults.
  if (auto it = j.find("userRank"); it != j.end() && !it->is_null()) d.userRank = RankData::Read(*it, reader);
  return d;
}

SegmentHistroy SegmentHistroy::Read(const json& j, RankRecordReader& reader) {
  SegmentHistroy h;
  if (!j.is_object()) {
    reader.damaged = true;
    return h;
  }
  reader.Field(j, "accountId", h.accountId);
  reader.Field(j, "seasonId", h.seasonId);
  reader.Field(j, "rankId", h.rankId);
  reader.Field(j, "ranking", h.ranking);
  reader.Field(j, "seasonBegin", h.seasonBegin);
  reader.Field(j, "seasonEnd", h.seasonEnd);
  reader.Field(j, "stars", h.stars);
  return h;
}

SegmentHistroyList SegmentHistroyList::Read(const json& j, RankRecordReader& reader) {
  SegmentHistroyList l;
  auto it = j.is_object() ? j.find("segments") : j.end();
  // No segments member means no finished seasons, so the reader stays unmarked. The end check must
  // come before is_null, which dereferences the iterator.
  if (!j.is_object() || it == j.end() || it->is_null()) return l;
  if (!it->is_array()) {
    reader.damaged = true;
    return l;
  }
  for (const json& s : *it) l.segments.push_back(SegmentHistroy::Read(s, reader));
  return l;
}

}  // namespace Game::Hall
