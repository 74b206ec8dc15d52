/*
 * Turns the parsed JSON answers of the activity service into typed records. Every Read hands
 * ReadRecord a lambda that copies the members it knows into a record, and nested lists go through
 * ListField, so one record can pull in others. ReadRecordList applies an entry type's Read across
 * a whole array and decides which failures cost one entry and which cost the whole answer. The two
 * functions on activity kinds sit beside the readers because the kinds arrive as plain numbers
 * that have to be checked before a page is opened for them.
 */
#include "events/root/event_root_records.h"

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "events/common/event_record_fields.h"

namespace Game::Hall {

using namespace eventfields;

namespace {
using Json = nlohmann::json;
}  // namespace

// Works on the raw number, so a kind from the service can be tested before it is used as an enum
// value. 4 and 10 are gaps in the numbering and give false. 0 gives true although it has no page,
// which is why InitEventRootList excludes it separately.
bool IsEventWindowName(int32_t kind) {
  switch (kind) {
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 11: case 12: case 13: case 14:
      return true;
    default:
      return false;
  }
}

// The enum has a fixed underlying type, so casting an unknown number is well defined and simply
// lands in the default branch. The result is never null; callers test its first character to learn
// whether there is a page. A new kind needs an entry here, in IsEventWindowName and in the list of
// kinds that EventRootWindow::OnHide closes.
const char* EventWindowClassName(int32_t kind) {
  switch (static_cast<EventWindowName>(kind)) {
    case EventWindowName::EventDailySignWindow: return "EventDailySignWindow";
    case EventWindowName::EventDailyTaskWindow: return "EventDailyTaskWindow";
    case EventWindowName::EventSevenDayWindow: return "EventSevenDayWindow";
    case EventWindowName::EventNoticeWindow: return "EventNoticeWindow";
    case EventWindowName::EventLevelRewardWindow: return "EventLevelRewardWindow";
    case EventWindowName::EventOperationsIntroduceWindow: return "EventOperationsIntroduceWindow";
    case EventWindowName::EventSevenRewardWindow: return "EventSevenRewardWindow";
    case EventWindowName::EventGameTaskWindow: return "EventGameTaskWindow";
    case EventWindowName::EventDiscountIntroduceWindow: return "EventDiscountIntroduceWindow";
    case EventWindowName::EventDrawNewWindow: return "EventDrawNewWindow";
    case EventWindowName::EventThirtySignWindow: return "EventThirtySignWindow";
    case EventWindowName::EventFBHomePageWindow: return "EventFBHomePageWindow";
    default: return "";
  }
}

// An entry without a languageId keeps the default 2 and so counts as the text of language 2.
std::optional<DailyTaskDescribe> DailyTaskDescribe::Read(const Json& j) {
  return ReadRecord<DailyTaskDescribe>(j, "DailyTaskDescribe", [&](DailyTaskDescribe& r) {
    Field(j, "content", r.content);
    Field(j, "languageId", r.languageId);
  });
}

std::optional<ActivityListInfo> ActivityListInfo::Read(const Json& j) {
  return ReadRecord<ActivityListInfo>(j, "ActivityListInfo", [&](ActivityListInfo& r) {
    Field(j, "typeId", r.typeId);
    Field(j, "id", r.id);
    ListField(j, "imageUrl", r.imageUrl);
    Field(j, "name", r.name);
    Field(j, "canReceive", r.canReceive);
    Field(j, "webUrl", r.webUrl);
    Field(j, "startTime", r.startTime);
    Field(j, "endTime", r.endTime);
    Field(j, "local", r.local);
    ListField(j, "displayName", r.displayName);
    Field(j, "tabBackground", r.tabBackground);
  });
}

std::optional<EventRedPoint> EventRedPoint::Read(const Json& j) {
  return ReadRecord<EventRedPoint>(j, "EventRedPoint", [&](EventRedPoint& r) {
    Field(j, "count", r.count);
    Field(j, "id", r.id);
    Field(j, "itemType", r.itemType);
  });
}

std::optional<EventRewardInfo> EventRewardInfo::Read(const Json& j) {
  return ReadRecord<EventRewardInfo>(j, "EventRewardInfo", [&](EventRewardInfo& r) {
    Field(j, "id", r.id);
    Field(j, "count", r.count);
  });
}

std::optional<DoorTicketHttpData> DoorTicketHttpData::Read(const Json& j) {
  return ReadRecord<DoorTicketHttpData>(j, "DoorTicketHttpData", [&](DoorTicketHttpData& r) {
    Field(j, "gameId", r.gameId);
    Field(j, "count", r.count);
  });
}

std::optional<OperationsConfig> OperationsConfig::Read(const Json& j) {
  return ReadRecord<OperationsConfig>(j, "OperationsConfig", [&](OperationsConfig& r) {
    Field(j, "closeIcon", r.closeIcon);
    Field(j, "closeIconX", r.closeIconX);
    Field(j, "closeIconY", r.closeIconY);
    ListField(j, "description", r.description);
    ListField(j, "icon", r.icon);
    ListField(j, "img", r.img);
    ListField(j, "title", r.title);
    Field(j, "entranceType", r.entranceType);
  });
}

std::optional<OperationsBanners> OperationsBanners::Read(const Json& j) {
  return ReadRecord<OperationsBanners>(j, "OperationsBanners", [&](OperationsBanners& r) {
    ListField(j, "imageUrl", r.imageUrl);
    Field(j, "linkType", r.linkType);
    Field(j, "targetUrl", r.targetUrl);
  });
}

std::optional<OperationsDiscount> OperationsDiscount::Read(const Json& j) {
  return ReadRecord<OperationsDiscount>(j, "OperationsDiscount", [&](OperationsDiscount& r) {
    Field(j, "maxBuyNum", r.maxBuyNum);
    ListField(j, "imgJson", r.imgJson);
    ListField(j, "productConfig", r.productConfig);
    Field(j, "resourceId", r.resourceId);
  });
}

std::optional<OperationsAllInfo> OperationsAllInfo::Read(const Json& j) {
  return ReadRecord<OperationsAllInfo>(j, "OperationsAllInfo", [&](OperationsAllInfo& r) {
    Field(j, "endTime", r.endTime);
    Field(j, "startTime", r.startTime);
    Field(j, "entrance", r.entrance);
    ListField(j, "entranceConfigs", r.entranceConfigs);
    Field(j, "id", r.id);
    Field(j, "redPointCnt", r.redPointCnt);
    Field(j, "webUrl", r.webUrl);
    // Read by hand because the package is an optional nested record: a missing or null member
    // leaves it none, which means the activity has no package.
    auto pack = core::FindMemberNoCase(j, "promotionalPackage");
    if (pack != j.end() && !pack->is_null()) {
      r.promotionalPackage = OperationsDiscount::Read(*pack);
      // A package that is present but unreadable must not pass for an absent one, so the failure
      // is raised as a type error for the enclosing record instead of leaving the member none.
      if (!r.promotionalPackage)
        throw Json::type_error::create(302, "member \"promotionalPackage\" is unreadable", &*pack);
    }
    ListField(j, "mallBanners", r.mallBanners);
    auto games = core::FindMemberNoCase(j, "activityGameIds");
    // A missing or null list leaves activityGameIds empty, while any other kind of value, such as
    // a single number, is an error for the whole record.
    if (games != j.end() && !games->is_null()) {
      if (!games->is_array()) throw Json::type_error::create(302, "member \"activityGameIds\" is not a list", &*games);
      // The ids are gathered in a local list and moved over at the end, so a failure half way
      // leaves the member untouched.
      std::vector<int32_t> ids;
      for (const Json& g : *games) {
        int32_t id = 0;
        // The elements have no names of their own, so the list's name is passed along to identify
        // the value being read.
        core::detail::ReadFieldValue(g, "activityGameIds", id);
        ids.push_back(id);
      }
      r.activityGameIds = std::move(ids);
    }
    ListField(j, "entranceBubbleJsonConfig", r.entranceBubbleJsonConfig);
    ListField(j, "remainTicketBubbleJsonConfig", r.remainTicketBubbleJsonConfig);
    ListField(j, "limitBubbleJsonConfig", r.limitBubbleJsonConfig);
    ListField(j, "limitCount", r.limitCount);
    ListField(j, "receiveCount", r.receiveCount);
    Field(j, "payCount", r.payCount);
    Field(j, "activityType", r.activityType);
    Field(j, "propCount", r.propCount);
    Field(j, "bindActivityId", r.bindActivityId);
  });
}

// Fails as a whole only when the data is not an array. An empty array gives an empty list, not
// none, so callers can tell "no entries" from "no usable answer".
template <class R>
std::optional<std::vector<R>> ReadRecordList(const Json& data, const char* what) {
  if (!data.is_array()) {
    Debuger::Error("{0}: \"data\" is not a list; the answer is dropped", std::string(what));
    return std::nullopt;
  }
  std::vector<R> list;
  for (const Json& e : data) {
    // Entries are read independently and keep their order: with three entries of which the second
    // is unreadable, the result holds the first and the third.
    auto r = R::Read(e);
    if (r)
      list.push_back(std::move(*r));
    else
      Debuger::Error("{0}: an unreadable entry is left out", std::string(what));
  }
  return list;
}

// The template's body is in this source file, so other files can link only against the
// instantiations made here. A further record type needs its own line, or its callers fail at link
// time.
template std::optional<std::vector<ActivityListInfo>> ReadRecordList<ActivityListInfo>(const Json&, const char*);
template std::optional<std::vector<EventRedPoint>> ReadRecordList<EventRedPoint>(const Json&, const char*);
template std::optional<std::vector<OperationsAllInfo>> ReadRecordList<OperationsAllInfo>(const Json&, const char*);

}  // namespace Game::Hall
