#pragma once
// The invite-new event's answers: the task list (keeping steps claimed in this run claimed
// across a refresh that still reports them claimable), the bind, the claim and the records;
// the two sides' red dots and the root's red-point count of the page. A logic controller of the
// hall world; the windows react to the UI events it raises. Main thread only.
//
// Every answer: not JSON, without a readable "resultCode" (a number or numeric text), or with a
// "data" that does not read is one log line and changes nothing; result 210 changes nothing and
// shows nothing; any other code than 200 shows its toast and changes nothing.
#include <cstdint>
#include <string>

#include "core/world.h"

namespace Game::Hall {

class EventDrawNewDataMgr;

class EventDrawNewLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr std::int32_t kSuccess = 200;
  static constexpr std::int32_t kSilent = 210;
  static constexpr std::int32_t kInviteSide = 1;
  static constexpr std::int32_t kAcceptSide = 2;

  void OnCreate() override;
  void OnDestroy() override {}

  void HandleDrawNewInfo(const std::string& answer);
  void HandleDrawNewBind(const std::string& answer);
  void HandleDrawNewReward(const std::string& answer);
  void HandleDrawNewRecord(const std::string& answer);
  // Notes the steps the held list shows as claimed (status 2), both sides.
  void HandleReceive();
  // Marks the noted steps of the new list as claimed.
  void HandleDataDiff();
  // Lowers the root's red-point count of the invite-new page by `rewardCount` (not below 0).
  void HandleRewardRedPointData(std::int32_t rewardCount);
  // The last claimable step of the side's list; 0 when there is none or no list.
  std::int32_t GetCanGetIndex(bool isAccept) const;

  EventDrawNewDataMgr* dataMgr = nullptr;
};

EventDrawNewLogicCtrl* FindEventDrawNewLogic();

}  // namespace Game::Hall
