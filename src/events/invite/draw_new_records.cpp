/*
 * Turns the json answers of the invite-new event into records. Each Read first requires an object,
 * then fills a default-made record member by member, and the nested records go through the same
 * Read functions by way of Member. Nothing is kept between calls.
 */
#include "events/invite/draw_new_records.h"

#include "events/pass/record_reading.h"

namespace Game::Hall {

using nlohmann::json;
using records::F;
using records::Records;
using records::RequireObject;

InvitationList InvitationList::Read(const json& j) {
  RequireObject(j, "InvitationList");
  InvitationList r;
  Records(j, "taskList", r.taskList);
  F(j, "invitedSize", r.invitedSize);
  F(j, "invitationLimitSize", r.invitationLimitSize);
  F(j, "invitationCode", r.invitationCode);
  F(j, "redPoint", r.redPoint);
  return r;
}

AssistList AssistList::Read(const json& j) {
  RequireObject(j, "AssistList");
  AssistList r;
  // Keeps "no list" apart from "an empty list": a missing or null taskList leaves the optional
  // unset, while [] sets it to an empty vector. Callers must check it before use.
  auto tasks = core::FindMemberNoCase(j, "taskList");
  if (tasks != j.end() && !tasks->is_null()) {
    r.taskList.emplace();
    Records(j, "taskList", *r.taskList);
  }
  F(j, "assisted", r.assisted);
  F(j, "invitationCode", r.invitationCode);
  Records(j, "assistRewards", r.assistRewards);
  F(j, "redPoint", r.redPoint);
  return r;
}

namespace {
// Reads a nested record. A missing or null member leaves `out` with its defaults; any other value
// goes to R::Read, which requires an object.
template <class R>
void Member(const json& j, const char* name, R& out) {
  auto it = core::FindMemberNoCase(j, name);
  if (it != j.end() && !it->is_null()) out = R::Read(*it);
}
}  // namespace

DrawNewInfo DrawNewInfo::Read(const json& j) {
  RequireObject(j, "DrawNewInfo");
  DrawNewInfo r;
  Member(j, "invitationList", r.invitationList);
  Member(j, "assistList", r.assistList);
  return r;
}

DrawNewBind DrawNewBind::Read(const json& j) {
  RequireObject(j, "DrawNewBind");
  DrawNewBind r;
  Member(j, "assistList", r.assistList);
  Records(j, "rewards", r.rewards);
  return r;
}

DrawNewGetRewrds DrawNewGetRewrds::Read(const json& j) {
  RequireObject(j, "DrawNewGetRewrds");
  DrawNewGetRewrds r;
  Records(j, "rewards", r.rewards);
  F(j, "taskId", r.taskId);
  F(j, "type", r.type);
  F(j, "redPoint", r.redPoint);
  return r;
}

// The bind time stays text here; the record window turns it into a date when it fills a row.
DrawNewRecord DrawNewRecord::Read(const json& j) {
  RequireObject(j, "DrawNewRecord");
  DrawNewRecord r;
  F(j, "accountId", r.accountId);
  F(j, "prettyId", r.prettyId);
  F(j, "headImg", r.headImg);
  F(j, "ornamentID", r.ornamentID);
  F(j, "faceDynamicID", r.faceDynamicID);
  F(j, "name", r.name);
  F(j, "level", r.level);
  F(j, "assistTime", r.assistTime);
  return r;
}

}  // namespace Game::Hall
