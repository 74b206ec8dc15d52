#pragma once
// What the server last sent for the seven-day task, seven-reward and level-reward events: each
// record is none until its first detail answer and replaced whole by every later one; collect
// answers change states, collected levels and sort ids in place. A data manager of the hall
// world; it answers the activity root's presence questions and the seven-day red dot's reads,
// and drops the three records when the server day changes under the root window. Main thread.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/world.h"
#include "events/sevenday/seven_day_records.h"

namespace Game::Hall {

class EventSevenDayDataMgr : public IDataBehaviour {
 public:
  static constexpr std::int32_t kCollectedSortOffset = 1000;

  void OnCreate() override;
  // Also runs at every new sign-in: the three records go.
  void OnDestroy() override;

  std::optional<SevenDayTaskAllInfo> sevenDayTaskAllInfo;
  std::optional<SevenRewardTaskAllInfo> sevenRewardTaskAllInfo;
  std::optional<EventLevelRewardAllInfo> levelRewardAllInfo;

  // Every task of the seven-day record whose id is listed gets state -1 (collected).
  void UpdateAllInfoByRewardList(const std::vector<std::int64_t>& taskIds);
  // Every seven-reward day whose id is listed gets state 2 (collected).
  void UpdateSevenRewardAllInfoByRewardList(const std::vector<std::int64_t>& taskIds);
  // Whether the level's reward was collected (listed in receiveLevels).
  bool IsCollectReward(std::int32_t levelId) const;
  // Sort ids from receiveLevels, then the rows by ascending sort id.
  void SortLevelReward();
  // The three records set to none (a new server day).
  void DropDay();
};

// The manager of the current hall world; null outside one.
EventSevenDayDataMgr* FindEventSevenDayData();

}  // namespace Game::Hall
