#pragma once
// The activity service's answer records of the activity root: running activities, their red
// points and the operations configuration. Read with the one member rule (core::ReadField by
// name, letter case disregarded): a missing or null member keeps its default; a member of the
// wrong kind or a number its field cannot hold makes the record unreadable (none, one line).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Game::Hall {

// The activity kinds, also the event pages of the root window and the kinds of red points.
enum class EventWindowName : int32_t {
  None = 0,
  EventDailySignWindow = 1,
  EventDailyTaskWindow = 2,
  EventSevenDayWindow = 3,
  EventNoticeWindow = 5,
  EventLevelRewardWindow = 6,
  EventOperationsIntroduceWindow = 7,
  EventSevenRewardWindow = 8,
  EventGameTaskWindow = 9,
  EventDiscountIntroduceWindow = 11,
  EventDrawNewWindow = 12,
  EventThirtySignWindow = 13,
  EventFBHomePageWindow = 14,
};
// Whether `kind` is one of the values above (0 included).
bool IsEventWindowName(int32_t kind);
// The class name of the page window of a kind; empty for None and for numbers outside the enum.
const char* EventWindowClassName(int32_t kind);

enum class OperationsType : int32_t { Operations = 0, Discount = 1 };
enum class EntranceType : int32_t { EventEnter = 1, HallEnter = 2, GameEnter = 3, PopEnter = 4 };

// A text per language.
struct DailyTaskDescribe {
  std::string content;
  int32_t languageId = 2;
  static std::optional<DailyTaskDescribe> Read(const nlohmann::json& j);
};

struct ActivityListInfo {
  int32_t typeId = 0;
  int64_t id = 0;
  std::vector<DailyTaskDescribe> imageUrl;
  std::string name;
  bool canReceive = false;
  std::string webUrl;
  int64_t startTime = 0;
  int64_t endTime = 0;
  bool local = false;
  std::vector<DailyTaskDescribe> displayName;
  std::string tabBackground;
  static std::optional<ActivityListInfo> Read(const nlohmann::json& j);
};

struct EventRedPoint {
  int32_t count = 0;
  int64_t id = 0;
  int32_t itemType = 0;
  static std::optional<EventRedPoint> Read(const nlohmann::json& j);
};

struct EventRewardInfo {
  int32_t id = 0;
  int64_t count = 0;
  static std::optional<EventRewardInfo> Read(const nlohmann::json& j);
};

struct DoorTicketHttpData {
  int32_t gameId = 0;
  int64_t count = 0;
  static std::optional<DoorTicketHttpData> Read(const nlohmann::json& j);
};

struct OperationsConfig {
  std::string closeIcon;
  int32_t closeIconX = 0;
  int32_t closeIconY = 0;
  std::vector<DailyTaskDescribe> description;
  std::vector<DailyTaskDescribe> icon;
  std::vector<DailyTaskDescribe> img;
  std::vector<DailyTaskDescribe> title;
  int32_t entranceType = 0;
  static std::optional<OperationsConfig> Read(const nlohmann::json& j);
};

struct OperationsBanners {
  std::vector<DailyTaskDescribe> imageUrl;
  int32_t linkType = 0;
  std::string targetUrl;
  static std::optional<OperationsBanners> Read(const nlohmann::json& j);
};

struct OperationsDiscount {
  int32_t maxBuyNum = 0;
  std::vector<DailyTaskDescribe> imgJson;
  std::vector<EventRewardInfo> productConfig;
  int32_t resourceId = 0;
  static std::optional<OperationsDiscount> Read(const nlohmann::json& j);
};

struct OperationsAllInfo {
  int64_t endTime = 0;
  int64_t startTime = 0;
  std::string entrance;
  std::vector<OperationsConfig> entranceConfigs;
  int32_t id = 0;
  int32_t redPointCnt = 0;
  std::string webUrl;
  std::optional<OperationsDiscount> promotionalPackage;
  std::vector<OperationsBanners> mallBanners;
  std::vector<int32_t> activityGameIds;
  std::vector<DailyTaskDescribe> entranceBubbleJsonConfig;
  std::vector<DailyTaskDescribe> remainTicketBubbleJsonConfig;
  std::vector<DailyTaskDescribe> limitBubbleJsonConfig;
  // Missing arrays stay none: the door-ticket queries answer "no limit" for them.
  std::optional<std::vector<DoorTicketHttpData>> limitCount;
  std::optional<std::vector<DoorTicketHttpData>> receiveCount;
  int32_t payCount = 0;
  int32_t activityType = 0;
  int64_t propCount = 0;
  int64_t bindActivityId = 0;
  static std::optional<OperationsAllInfo> Read(const nlohmann::json& j);
};

// A list of records: none (one line) when `data` is not an array; an unreadable element is
// left out with its own line and the others are kept.
template <class R>
std::optional<std::vector<R>> ReadRecordList(const nlohmann::json& data, const char* what);

}  // namespace Game::Hall
