#pragma once
// The sign-in state of the hall world: the seven-day sign's days and the player's state, the
// server date text `netTime`, and the thirty-day sign-in's days and totals. Lists are none until
// their first answer; the root's day drop and OnDestroy (also at every new sign-in) empty them.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/world.h"
#include "events/signin/event_sign_records.h"

namespace Game::Hall {

class EventDailySignDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  // Sets hasSign of the first month day numbered `day`; nothing without such a day.
  void SetThirtyDayState(int32_t day, bool hasSign);
  // The totals exist and make-ups are left.
  bool IsHaveMakeUpCount() const;
  // True with the free make-ups left in `residueCount`; else false with the next paid make-up's
  // price, or -1 when no price is configured (then no paid make-up is possible).
  bool IsFreeMakeUp(int32_t& residueCount) const;
  // Whether the next make-up can be made at all: free, or paid with a price configured.
  bool CanMakeUp() const;
  // Empties the four data fields (netTime stays: it is the login's date).
  void ClearDay();

  std::optional<std::vector<SignListInfo>> signListInfo;
  std::optional<UserSignInfo> userSignInfo;
  std::string netTime;
  std::optional<std::vector<ThirtySignListInfo>> thirtySignListInfo;
  std::optional<ThirtySignListInfo> thirtyOherInfo;
};

EventDailySignDataMgr* FindEventDailySignData();

}  // namespace Game::Hall
