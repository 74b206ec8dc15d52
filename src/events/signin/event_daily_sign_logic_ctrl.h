#pragma once
// The sign-in logic of the hall world: the seven-day sign and the thirty-day sign-in (their
// list answers, the sign and make-up answers, their red points) and the rewards-received pop-up
// that the daily tasks and the level rewards use too. Reward pop-ups show only in the hall
// world; in a game world an answer changes data and red points only. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/world.h"
#include "events/signin/event_sign_records.h"

namespace Game::Hall {

class EventDailySignDataMgr;
class EventDailySignMsgMgr;

class EventDailySignLogicCtrl : public ILogicBehaviour {
 public:
  // Event kinds (and red-point types) of the two pages.
  static constexpr int32_t kDailySignKind = 1;
  static constexpr int32_t kThirtySignKind = 13;
  // What a collected sign takes off the page's red point.
  static constexpr int32_t kSignRedPointDrop = 2;
  static constexpr int32_t kAlreadySigned = 3002;

  void OnCreate() override;
  void OnDestroy() override;

  void SendSignInfoRequest();
  void SendThirtySignRequest();
  void SendThirtyMakesUpRequest(int32_t day);

  void SignListInfoCallBack(const std::string& answer);
  void SignInfoCallBack(const std::string& answer);
  void ThirtySignListInfoCallBack(const std::string& answer);
  void ThirtySignCallBack(const std::string& answer);
  void ThirtyMakesUpCallBack(const std::string& answer);

  // The rewards-received window with one entry per reward (equal ids kept apart); its confirm
  // shows the activity root's mask again when that window is open. Nothing without a list or
  // outside the hall world.
  static void HandleRewardInfo(const std::optional<std::vector<EventRewardInfo>>& rewardInfos);
  // The same for thirty-day rewards: time-limited entries of hours / 1440 days (hours itself
  // when 0 or less), titled "SignTip".
  static void HandleThirtyRewardInfo(const std::optional<std::vector<EventRewardThirty>>& rewardInfos);
  // Today signed, and the seven-day page's red point down by 2.
  void HandleRedPointData();
  // The thirty-day page's red point down by 2.
  void HandleThirtyRedPointData();

  EventDailySignDataMgr* dataMgr = nullptr;
  EventDailySignMsgMgr* msgMgr = nullptr;
};

// The sign-in logic of the current hall world; null outside one.
EventDailySignLogicCtrl* FindEventDailySignLogic();

}  // namespace Game::Hall
