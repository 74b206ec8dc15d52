/*
 * Fills the sign-in records from JSON. Each Read gives ReadRecord a type name for its messages and
 * a lambda that copies the named fields into the record. The quoted names are the keys of the
 * server's answer, so renaming a member must leave its string alone.
 */
#include "events/signin/event_sign_records.h"

#include "events/common/event_record_fields.h"

namespace Game::Hall {

using namespace eventfields;
using Json = nlohmann::json;

std::optional<SignListInfo> SignListInfo::Read(const Json& j) {
  return ReadRecord<SignListInfo>(j, "SignListInfo", [&](SignListInfo& r) {
    Field(j, "days", r.days);
    Field(j, "secret", r.secret);
    ListField(j, "rewards", r.rewards);
  });
}

std::optional<UserSignInfo> UserSignInfo::Read(const Json& j) {
  return ReadRecord<UserSignInfo>(j, "UserSignInfo", [&](UserSignInfo& r) {
    Field(j, "days", r.days);
    Field(j, "hasSign", r.hasSign);
    Field(j, "signInExpireTimestamp", r.signInExpireTimestamp);
  });
}

// id and count are inherited from EventRewardInfo but read here by hand, so a field added to that
// base is not filled for thirty-day rewards until it is named here too.
std::optional<EventRewardThirty> EventRewardThirty::Read(const Json& j) {
  return ReadRecord<EventRewardThirty>(j, "EventRewardThirty", [&](EventRewardThirty& r) {
    Field(j, "id", r.id);
    Field(j, "count", r.count);
    Field(j, "hours", r.hours);
  });
}

// Serves single days and the month's totals alike, so the fields of both uses are listed together.
std::optional<ThirtySignListInfo> ThirtySignListInfo::Read(const Json& j) {
  return ReadRecord<ThirtySignListInfo>(j, "ThirtySignListInfo", [&](ThirtySignListInfo& r) {
    Field(j, "days", r.days);
    Field(j, "hasSign", r.hasSign);
    Field(j, "signInExpireTimestamp", r.signInExpireTimestamp);
    ListField(j, "rewards", r.rewards);
    Field(j, "totalMakeUpSign", r.totalMakeUpSign);
    Field(j, "freeMakeUpSign", r.freeMakeUpSign);
    Field(j, "makeUpSign", r.makeUpSign);
    ListField(j, "makeUpPayList", r.makeUpPayList);
  });
}

}  // namespace Game::Hall
