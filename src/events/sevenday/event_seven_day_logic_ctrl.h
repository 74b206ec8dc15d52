#pragma once
// The seven-day task, seven-reward and level-reward events' logic in the hall world: it takes
// the detail answers the activity root hands over and the collect answers, keeps the event red
// points and the red dots in step and opens the reward pop-ups. Answers read {"resultCode"
// (200 success), "currentTimestamp", "data"}; a detail answer of another code is ignored, a
// collect answer of another code asks for the detail again and shows the code's toast. An
// answer that is not JSON or whose "data" cannot be read is one log line and changes nothing.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/world.h"
#include "events/sevenday/seven_day_records.h"

namespace Game::Hall {

class EventSevenDayDataMgr;
class EventSevenDayMsgMgr;

class EventSevenDayLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr std::int32_t kSuccess = 200;
  static constexpr std::int32_t kSevenDayType = 3;
  static constexpr std::int32_t kLevelRewardType = 6;
  static constexpr std::int32_t kSevenRewardType = 8;
  // Ids above this are wearable skins (a "GotoWear" jump).
  static constexpr std::int32_t kWearableAbove = 2000;
  static constexpr std::int32_t kGoWearReport = 10138;
  static constexpr const char* kTomorrowTipKey = "SevenRewardTomorrowTip";
  static constexpr const char* kGotoWearKey = "GotoWear";

  void OnCreate() override;
  void OnDestroy() override;

  EventSevenDayDataMgr* eventSevenDayDataMgr = nullptr;
  EventSevenDayMsgMgr* eventSevenDayMsgMgr = nullptr;

  // ---- collect requests (forwarded unchanged) ----
  void SevenDayCollectRewardRequest(std::int64_t taskId, std::int64_t dateTime);
  void SevenRewardCollectRewardRequest(std::int64_t taskId, std::int64_t dateTime);
  void LevelRewardCollectRewardRequest(std::int32_t levelId);

  // ---- answers ----
  void SevenDayDetailCallBack(const std::string& answer);
  void SevenRewardDetailCallBack(const std::string& answer);
  void LevelRewardDetailCallBack(const std::string& answer);
  void SevenDayCollectRewardCallBack(const std::string& answer);
  void SevenRewardCollectRewardCallBack(const std::string& answer);
  void LevelRewardCollectRewardCallBack(const std::string& answer);

  // The event red point of type 3 (or 8) lowered by n (floored at 0 by the root).
  void HandleSevenDayRedPointData(std::int32_t n);
  void HandleSevenRewardRedPointData(std::int32_t n);
  // The pop-up after a seven-reward collect: tomorrow's preview while a day is locked, else the
  // rewards-received window; the wear jump for a wearable reward. Nothing for none, nothing
  // shown outside the hall world.
  void HandleRewardInfo(const std::optional<std::vector<EventRewardSeven>>& rewards);

  // The first locked seven-reward day (0-based); 7 when none is locked; -1 without a record of
  // seven days.
  std::int32_t CaculateLockDay() const;
  // The day the seven-reward list opens on: the first collectable one, else the last open one;
  // -1 with fewer than seven days.
  std::int32_t DisplayDayNumber() const;
  // The close action of the reward pop-ups: the open activity root shows its mask again.
  static void HandleEventRoot();

  // "levelId" of a level collect answer, a number or a decimal text; -1 when it is neither.
  static std::int32_t ParseLevelId(const nlohmann::json& data);
  // A statistics click (HallMsgMgr::ReportEvent) of the hall world.
  static void ReportClick(std::int32_t id);
  static void ReportExposure(std::int32_t id);
  // `text` with every "N" replaced by `value`; the text is data, never a format.
  static std::string ReplaceN(std::string text, const std::string& value);

 private:
  void InstallHooks();
};

// The controller of the current hall world; null outside one.
EventSevenDayLogicCtrl* FindEventSevenDayLogic();

void LinkSevenDay();

}  // namespace Game::Hall
