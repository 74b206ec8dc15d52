#include "events/sevenday/seven_day_records.h"

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/json_fields.h"

namespace Game::Hall {

namespace {

using Json = nlohmann::json;

template <class R, class Fill>
std::optional<R> ReadRecord(const Json& j, const char* record, Fill fill) {
  if (!j.is_object()) {
    Debuger::Error("{0}: not an object", std::string(record));
    return std::nullopt;
  }
  R r;
  try {
    fill(r);
  } catch (const Json::exception& e) {
    Debuger::Error("{0}: {1}", std::string(record), std::string(e.what()));
    return std::nullopt;
  }
  return r;
}

template <class T>
void Field(const Json& j, const char* name, T& out) {
  core::ReadFieldNoCase(j, name, out);
}

// A list member: missing or null keeps the list; another kind, or an entry `read` cannot take,
// makes the owning record unreadable. True when the member was there.
template <class T, class Reader>
bool List(const Json& j, const char* name, std::vector<T>& out, Reader&& read) {
  auto it = core::FindMemberNoCase(j, name);
  if (it == j.end() || it->is_null()) return false;
  if (!it->is_array()) throw Json::type_error::create(302, std::string("member \"") + name + "\" is not a list", &*it);
  std::vector<T> list;
  list.reserve(it->size());
  for (const Json& e : *it) {
    std::optional<T> r = read(e);
    if (!r) throw Json::type_error::create(302, std::string("member \"") + name + "\" holds an unreadable entry", &e);
    list.push_back(std::move(*r));
  }
  out = std::move(list);
  return true;
}

template <class R>
bool Records(const Json& j, const char* name, std::vector<R>& out) {
  return List(j, name, out, [](const Json& e) { return R::Read(e); });
}

template <class T>
bool Numbers(const Json& j, const char* name, std::vector<T>& out) {
  return List(j, name, out, [name](const Json& e) { return core::ReadNumberValue<T>(e, name); });
}

std::optional<PassItem> ReadReward(const Json& j) {
  return ReadRecord<PassItem>(j, "PassItem", [&](PassItem& r) {
    Field(j, "count", r.count);
    Field(j, "id", r.id);
    Field(j, "expireTime", r.expireTime);
  });
}

template <class Reward>
std::optional<SevenCollectAnswer<Reward>> ReadCollect(const Json& data, const char* what) {
  return ReadRecord<SevenCollectAnswer<Reward>>(data, what, [&](SevenCollectAnswer<Reward>& r) {
    r.hasRewards = Records(data, "rewards", r.rewards);
    Numbers(data, "taskIds", r.taskIds);
  });
}

}  // namespace

std::optional<SevenDayTaskInfo> SevenDayTaskInfo::Read(const Json& j) {
  return ReadRecord<SevenDayTaskInfo>(j, "SevenDayTaskInfo", [&](SevenDayTaskInfo& r) {
    Field(j, "day", r.day);
    Records(j, "tasks", r.tasks);
    Field(j, "unlockTime", r.unlockTime);
  });
}

std::optional<SevenDayTaskAllInfo> SevenDayTaskAllInfo::Read(const Json& j) {
  return ReadRecord<SevenDayTaskAllInfo>(j, "SevenDayTaskAllInfo", [&](SevenDayTaskAllInfo& r) {
    Field(j, "expireTime", r.expireTime);
    Field(j, "id", r.id);
    Records(j, "tasks", r.tasks);
  });
}

std::optional<EventRewardSeven> EventRewardSeven::Read(const Json& j) {
  return ReadRecord<EventRewardSeven>(j, "EventRewardSeven", [&](EventRewardSeven& r) {
    Field(j, "count", r.count);
    Field(j, "id", r.id);
    Field(j, "expireTime", r.expireTime);
    Field(j, "oneCategoryId", r.oneCategoryId);
    Field(j, "twoCategoryId", r.twoCategoryId);
  });
}

std::optional<SevenRewardTaskInfo> SevenRewardTaskInfo::Read(const Json& j) {
  return ReadRecord<SevenRewardTaskInfo>(j, "SevenRewardTaskInfo", [&](SevenRewardTaskInfo& r) {
    Field(j, "accountId", r.accountId);
    Field(j, "completeCount", r.completeCount);
    Field(j, "conditionId", r.conditionId);
    Records(j, "content", r.content);
    Field(j, "targetCount", r.targetCount);
    Field(j, "date", r.date);
    Field(j, "days", r.days);
    Field(j, "expireTime", r.expireTime);
    Field(j, "id", r.id);
    List(j, "rewards", r.rewards, ReadReward);
    Field(j, "state", r.state);
    Field(j, "unlockTime", r.unlockTime);
  });
}

std::optional<SevenRewardTaskAllInfo> SevenRewardTaskAllInfo::Read(const Json& j) {
  return ReadRecord<SevenRewardTaskAllInfo>(j, "SevenRewardTaskAllInfo", [&](SevenRewardTaskAllInfo& r) {
    Field(j, "expireTime", r.expireTime);
    Records(j, "tasks", r.tasks);
  });
}

std::optional<EventLevelRewardInfo> EventLevelRewardInfo::Read(const Json& j) {
  return ReadRecord<EventLevelRewardInfo>(j, "EventLevelRewardInfo", [&](EventLevelRewardInfo& r) {
    Field(j, "levelId", r.levelId);
    Records(j, "rewards", r.rewards);
    Field(j, "sortId", r.sortId);
  });
}

std::optional<EventLevelRewardAllInfo> EventLevelRewardAllInfo::Read(const Json& j) {
  return ReadRecord<EventLevelRewardAllInfo>(j, "EventLevelRewardAllInfo", [&](EventLevelRewardAllInfo& r) {
    Field(j, "currentLevel", r.currentLevel);
    Records(j, "levelRewards", r.levelRewards);
    Numbers(j, "receiveLevels", r.receiveLevels);
  });
}

std::optional<SevenCollectAnswer<EventRewardInfo>> ReadSevenDayCollect(const Json& data) {
  return ReadCollect<EventRewardInfo>(data, "seven-day collect");
}

std::optional<SevenCollectAnswer<EventRewardSeven>> ReadSevenRewardCollect(const Json& data) {
  return ReadCollect<EventRewardSeven>(data, "seven-reward collect");
}

}  // namespace Game::Hall
