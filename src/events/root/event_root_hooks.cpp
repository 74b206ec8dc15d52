/*
 * Holds the replaceable functions through which the activity root passes on answers, asks whether
 * an activity's data is present and drops a day's data. Reset gives each of them a default, and it
 * runs once during static initialisation, so they can be called before an owner has installed its
 * own. DataPresent picks the function that belongs to a window kind and calls it.
 */
#include "events/root/event_root_hooks.h"

#include "core/log/debuger.h"
#include "core/util/missing_service.h"
#include "events/root/event_root_records.h"

namespace Game::Hall {

namespace {

// An answer nobody takes yet: logged each time, so every dropped answer leaves its line.
std::function<void(const std::string&)> DropAnswer(const char* what) {
  // The lambda keeps the bare pointer, so the label must outlive the hook; Reset passes string
  // literals, which do. The log line carries the answer's size, not its content.
  return core::Standby([what](const std::string& answer) {
    Debuger::Warn("{0}: nobody takes the answer yet ({1} bytes); dropped", what, answer.size());
  });
}

std::function<bool()> Absent() {
  // Answering false makes a kind read as not loaded until its owner installs a real check.
  return core::Standby([] { return false; });
}

std::function<void()> NoDrop(const char* what) {
  return core::Standby([what] { Debuger::Log("{0}: no cached day data to drop", what); });
}

}  // namespace

// A further hook must be defined here, above kStandIns, and get its line in Reset. Initialisation
// within a file follows the order of definition, so a hook defined below kStandIns could be
// constructed after Reset had filled it and end up empty.
std::function<void(const std::string&)> EventRootHooks::dailySignListAnswer;
std::function<void(const std::string&)> EventRootHooks::thirtySignListAnswer;
std::function<void(const std::string&)> EventRootHooks::dailyTaskDetailAnswer;
std::function<void(const std::string&)> EventRootHooks::sevenDayDetailAnswer;
std::function<void(const std::string&)> EventRootHooks::sevenRewardDetailAnswer;
std::function<void(const std::string&)> EventRootHooks::levelRewardDetailAnswer;
std::function<void()> EventRootHooks::sendDrawNewInfoRequest;
std::function<bool()> EventRootHooks::dailySignDataPresent;
std::function<bool()> EventRootHooks::thirtySignDataPresent;
std::function<bool()> EventRootHooks::dailyTaskDataPresent;
std::function<bool()> EventRootHooks::sevenDayDataPresent;
std::function<bool()> EventRootHooks::sevenRewardDataPresent;
std::function<bool()> EventRootHooks::levelRewardDataPresent;
std::function<bool()> EventRootHooks::drawNewDataPresent;
std::function<void()> EventRootHooks::dropDailySignDay;
std::function<void()> EventRootHooks::dropDailyTaskDay;
std::function<void()> EventRootHooks::dropSevenDayDay;
std::function<std::optional<PassRedPoint>()> EventRootHooks::passWindowFormRecord;

bool EventRootHooks::DataPresent(int32_t kind) {
  // A pointer to the hook avoids copying the std::function and means the one installed at the
  // moment of the call is used.
  const std::function<bool()>* hook = nullptr;
  switch (static_cast<EventWindowName>(kind)) {
    case EventWindowName::EventDailySignWindow: hook = &dailySignDataPresent; break;
    case EventWindowName::EventThirtySignWindow: hook = &thirtySignDataPresent; break;
    case EventWindowName::EventDailyTaskWindow: hook = &dailyTaskDataPresent; break;
    case EventWindowName::EventSevenDayWindow: hook = &sevenDayDataPresent; break;
    case EventWindowName::EventSevenRewardWindow: hook = &sevenRewardDataPresent; break;
    case EventWindowName::EventLevelRewardWindow: hook = &levelRewardDataPresent; break;
    case EventWindowName::EventDrawNewWindow: hook = &drawNewDataPresent; break;
    // A kind without a hook of its own reads as having no data.
    default: return false;
  }
  // Calling an empty std::function throws, so a hook that was set to null is tested first and
  // counts as no data.
  return *hook && (*hook)();
}

// Overwrites each hook, including those an owner has installed, so owners must install theirs
// again after a call.
void EventRootHooks::Reset() {
  dailySignListAnswer = DropAnswer("daily sign list");
  thirtySignListAnswer = DropAnswer("thirty-day sign list");
  dailyTaskDetailAnswer = DropAnswer("daily task detail");
  sevenDayDetailAnswer = DropAnswer("seven-day detail");
  sevenRewardDetailAnswer = DropAnswer("seven-reward detail");
  levelRewardDetailAnswer = DropAnswer("level reward list");
  sendDrawNewInfoRequest = core::MissingAction<>("EventDrawNewMsgMgr::SendDrawNewInfoRequest");
  dailySignDataPresent = Absent();
  thirtySignDataPresent = Absent();
  dailyTaskDataPresent = Absent();
  sevenDayDataPresent = Absent();
  sevenRewardDataPresent = Absent();
  levelRewardDataPresent = Absent();
  drawNewDataPresent = Absent();
  dropDailySignDay = NoDrop("daily sign");
  dropDailyTaskDay = NoDrop("daily task");
  dropSevenDayDay = NoDrop("seven-day");
  passWindowFormRecord = core::MissingService<std::optional<PassRedPoint>>("PassDataMgr (red-point record)");
}

// The stand-ins from the start (defined above in this file, so they exist already).
[[maybe_unused]] const bool kStandIns = (EventRootHooks::Reset(), true);

}  // namespace Game::Hall
