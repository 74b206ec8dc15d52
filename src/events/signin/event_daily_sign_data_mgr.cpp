/*
 * Holds the sign-in answers for the hall world and works out make-up counts and prices from them.
 * OnCreate publishes the state through static hooks, so the activity root and the hall can query
 * or clear it without knowing this class. The logic controller writes the lists; CanMakeUp builds
 * on IsHaveMakeUpCount and IsFreeMakeUp.
 */
#include "events/signin/event_daily_sign_data_mgr.h"

#include <algorithm>

#include "core/log/debuger.h"
#include "events/root/event_root_hooks.h"
#include "events/signin/install_signin.h"
#include "hall/hall_window_hooks.h"

namespace Game::Hall {

void EventDailySignDataMgr::OnCreate() {
  // The date the login answer gave before this hall world existed.
  netTime = LastServerDate();
  // The hooks are static and can outlast this object. Each one tests the token before it touches
  // `this`.
  auto life = LifeToken();
  EventRootHooks::dailySignDataPresent = [this, life] { return !life.expired() && signListInfo.has_value(); };
  EventRootHooks::thirtySignDataPresent = [this, life] { return !life.expired() && thirtySignListInfo.has_value(); };
  EventRootHooks::dropDailySignDay = [this, life] {
    if (!life.expired()) ClearDay();
  };
  // None until a sign list has arrived, even if netTime is already known; signInNetTime below
  // gives the date without that condition.
  HallWindowHooks::signInServerDate = [this, life]() -> std::optional<std::string> {
    if (life.expired() || !signListInfo) return std::nullopt;
    return netTime;
  };
  HallWindowHooks::signInNetTime = [this, life] { return life.expired() ? std::string() : netTime; };
}

// Runs when the world goes and at every new sign-in, while the manager lives on.
void EventDailySignDataMgr::OnDestroy() { ClearDay(); }

void EventDailySignDataMgr::ClearDay() {
  signListInfo.reset();
  userSignInfo.reset();
  thirtySignListInfo.reset();
  thirtyOherInfo.reset();
}

void EventDailySignDataMgr::SetThirtyDayState(int32_t day, bool hasSign) {
  if (!thirtySignListInfo) return;
  for (ThirtySignListInfo& d : *thirtySignListInfo) {
    if (d.days == day) {
      d.hasSign = hasSign;
      return;
    }
  }
}

bool EventDailySignDataMgr::IsHaveMakeUpCount() const {
  // Without totals there is nothing to count against, so the answer is no.
  return thirtyOherInfo && thirtyOherInfo->makeUpSign < thirtyOherInfo->totalMakeUpSign;
}

// With 2 free make-ups and 1 used, it returns true and a residue of 1. With 3 used and prices 10,
// 20, 30, the index is 3 - 2 = 1, so it returns false and 20.
bool EventDailySignDataMgr::IsFreeMakeUp(int32_t& residueCount) const {
  residueCount = -1;
  if (!thirtyOherInfo) return false;
  const ThirtySignListInfo& t = *thirtyOherInfo;
  if (t.makeUpSign < t.freeMakeUpSign) {
    residueCount = t.freeMakeUpSign - t.makeUpSign;
    return true;
  }
  // Without a price list no paid make-up is possible: -1 says so (the list is never read
  // before its start).
  if (t.makeUpPayList.empty()) return false;
  // Widened to 64 bits so the subtraction cannot overflow. The clamp makes the last price hold for
  // all make-ups beyond the end of the list.
  const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(t.makeUpSign) - t.freeMakeUpSign, 0,
                                            static_cast<int64_t>(t.makeUpPayList.size()) - 1);
  residueCount = t.makeUpPayList[static_cast<size_t>(index)];
  return false;
}

bool EventDailySignDataMgr::CanMakeUp() const {
  if (!IsHaveMakeUpCount()) return false;
  int32_t residue = 0;
  // A price of 0 still allows the make-up; only a negative residue rules it out.
  return IsFreeMakeUp(residue) || residue >= 0;
}

EventDailySignDataMgr* FindEventDailySignData() {
  return dynamic_cast<EventDailySignDataMgr*>(World::FindData("EventDailySignDataMgr"));
}

}  // namespace Game::Hall
