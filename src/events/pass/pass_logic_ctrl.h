#pragma once
// The season pass's answers: each handler reads its answer ({"resultCode", "currentTimestamp",
// "data"}; 200 is success), merges it into PassDataMgr and raises the window events. Another
// code shows the toast of that code (3511, the season closed, also hides the entrance); an
// answer that is not JSON, lacks an integer code or carries an unreadable "data" is one log
// line and changes nothing. A logic controller of the hall world. Main thread only.
#include <cstdint>
#include <string>

#include "core/world.h"

namespace Game::Hall {

class PassDataMgr;
struct Tasks;

class PassLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr std::int32_t kSuccess = 200;
  static constexpr std::int32_t kRedDotNothing = 210;
  static constexpr std::int32_t kTaskPeriodOver = 3502;
  static constexpr std::int32_t kSeasonClosed = 3511;
  static constexpr std::int32_t kWeeklyHeaderId = -1;
  static constexpr std::int32_t kCycleHeaderId = -2;
  // The window the task jump leaves.
  static constexpr const char* kPassWindowName = "PassWindow";

  void OnCreate() override;
  void OnDestroy() override;

  PassDataMgr* dataMgr = nullptr;

  void HandlePassRedDot(const std::string& text);
  void HandlePassInfo(const std::string& text);
  void HandlePassPayInfo(const std::string& text);
  void HandleGetLevel(const std::string& text);
  void HandleGetTask(const std::string& text);
  void HandleGetBoxGold(const std::string& text);
  void HandleBuyValueChange(const std::string& text);
  void HandleGetServerTime(const std::string& text, bool isbuy, std::int64_t expireTime, std::int32_t taskConditionId,
                           std::int32_t click);

  void HandleReceive();
  void HandleDataDiff();
  void GetLessLevelPayItems();
  void HandleTaskInfo();
  // The level list's row to scroll to: three rows before the first claimable one, at least 0.
  std::int32_t GetCanGetIndex() const;

  // The task order: higher state first, then the smaller count of the first reward; a group
  // without rewards after those of its state that have them.
  static bool TaskBefore(const Tasks& a, const Tasks& b);

 private:
  void ErrorPath(std::int32_t code);
  void HandleRewardClaim(const std::string& text, const char* what, bool levels);
  void RaiseRedPoint();
};

void LinkPassWorld();

}  // namespace Game::Hall
