#pragma once
// What the activity root hands to, and asks of, the event features built after it in this
// layer (the sign lists, the daily task, the seven-day, seven-reward and level-reward events,
// the invite-new event, the season pass). Each owner installs its hooks when its manager is
// created and puts them back in OnDestroy. Until then:
//  - an answer hook logs the answer (one line per answer) and drops it;
//  - a presence hook answers "no data", so the root window asks for the detail again;
//  - a day-drop hook does nothing (one line per call);
//  - the season pass's red-point record reads as "not arrived".
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/util/hook_registry.h"
#include "hall/hall_window_hooks.h"

namespace Game::Hall {

struct EventRootHooks {
  // ---- answers (the raw answer text of the activity service) ----
  static std::function<void(const std::string& answer)> dailySignListAnswer;
  KORVEL_HOOK(EventRootHooks, dailySignListAnswer, "EventDailySignLogicCtrl");
  static std::function<void(const std::string& answer)> thirtySignListAnswer;
  KORVEL_HOOK(EventRootHooks, thirtySignListAnswer, "EventDailySignLogicCtrl (thirty-day)");
  static std::function<void(const std::string& answer)> dailyTaskDetailAnswer;
  KORVEL_HOOK(EventRootHooks, dailyTaskDetailAnswer, "EventDailyTaskLogicCtrl");
  static std::function<void(const std::string& answer)> sevenDayDetailAnswer;
  KORVEL_HOOK(EventRootHooks, sevenDayDetailAnswer, "EventSevenDayLogicCtrl");
  static std::function<void(const std::string& answer)> sevenRewardDetailAnswer;
  KORVEL_HOOK(EventRootHooks, sevenRewardDetailAnswer, "EventSevenDayLogicCtrl (seven-reward)");
  static std::function<void(const std::string& answer)> levelRewardDetailAnswer;
  KORVEL_HOOK(EventRootHooks, levelRewardDetailAnswer, "EventSevenDayLogicCtrl (level reward)");
  // The invite-new event's info request (EventDrawNewMsgMgr::SendDrawNewInfoRequest).
  static std::function<void()> sendDrawNewInfoRequest;
  KORVEL_HOOK(EventRootHooks, sendDrawNewInfoRequest, "EventDrawNewMsgMgr");

  // ---- whether a page kind's data has arrived (its page is then shown without asking) ----
  static std::function<bool()> dailySignDataPresent;
  KORVEL_HOOK(EventRootHooks, dailySignDataPresent, "EventDailySignDataMgr");
  static std::function<bool()> thirtySignDataPresent;
  KORVEL_HOOK(EventRootHooks, thirtySignDataPresent, "EventDailySignDataMgr (thirty-day)");
  static std::function<bool()> dailyTaskDataPresent;
  KORVEL_HOOK(EventRootHooks, dailyTaskDataPresent, "EventDailyTaskDataMgr");
  static std::function<bool()> sevenDayDataPresent;
  KORVEL_HOOK(EventRootHooks, sevenDayDataPresent, "EventSevenDayDataMgr");
  static std::function<bool()> sevenRewardDataPresent;
  KORVEL_HOOK(EventRootHooks, sevenRewardDataPresent, "EventSevenDayDataMgr (seven-reward)");
  static std::function<bool()> levelRewardDataPresent;
  KORVEL_HOOK(EventRootHooks, levelRewardDataPresent, "EventSevenDayDataMgr (level reward)");
  static std::function<bool()> drawNewDataPresent;
  KORVEL_HOOK(EventRootHooks, drawNewDataPresent, "EventDrawNewDataMgr");

  // ---- the server day changed while the root window was open: drop the day's cached data ----
  static std::function<void()> dropDailySignDay;
  KORVEL_HOOK(EventRootHooks, dropDailySignDay, "EventDailySignDataMgr");
  static std::function<void()> dropDailyTaskDay;
  KORVEL_HOOK(EventRootHooks, dropDailyTaskDay, "EventDailyTaskDataMgr");
  static std::function<void()> dropSevenDayDay;
  KORVEL_HOOK(EventRootHooks, dropSevenDayDay, "EventSevenDayDataMgr");

  // ---- the task jump "PassWindowForm" ----
  // The season pass's red-point record (PassDataMgr's RedPoint); none while it has not arrived,
  // and then the jump does nothing.
  static std::function<std::optional<PassRedPoint>()> passWindowFormRecord;
  KORVEL_HOOK(EventRootHooks, passWindowFormRecord, "PassDataMgr");

  // Whether the page kind's data is present, by the hooks above (false for other kinds).
  static bool DataPresent(int32_t kind);
  // Every hook back to its stand-in.
  static void Reset();
};

}  // namespace Game::Hall
