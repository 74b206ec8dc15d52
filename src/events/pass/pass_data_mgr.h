#pragma once
// The season pass's state in the hall world: the last red point, detail and pay detail, the
// rewards of the last claim, the paid rewards of the reached levels, the task list the pass
// window shows, and the snapshot that keeps what the player saw received across a lagging
// detail. Changed only by PassLogicCtrl (and the pass window's row effects). Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/world.h"
#include "events/pass/pass_records.h"
#include "hall/hall_window_hooks.h"
#include "hall/level_item_effect.h"

namespace engine {
class Transform;
}

namespace Game::Hall {

class PassDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  std::optional<PassRedPointRecord> RedPoint;
  std::optional<PassDataClass> Info;
  // Highest and lowest level of any detail answer; they only widen.
  std::int32_t MaxLevel = 0;
  std::int32_t MinLevel = 0;
  std::vector<Tasks> TaskInfo;
  std::optional<PassPayDetail> PayInfo;
  std::optional<std::vector<PassItem>> GetItems;
  std::vector<PassItem> BuyItems;
  bool IsAwardTime = false;
  bool IsBuying = false;
  std::int64_t SysTime = 0;
  // The level rows' effects in the order the rows registered them.
  std::vector<std::pair<const engine::Transform*, LevelItemEffect>> LevelItems;
  std::map<float, std::int32_t> TimeCount;
  std::vector<std::int32_t> ReceiveWeeklyTaskIds;
  std::vector<std::int32_t> ReceiveCycleTaskIds;
  std::vector<std::int32_t> ReceiveFreeLevels;
  std::vector<std::int32_t> ReceivePayLevels;

  // The hall's four-field summary of the red point; none before the first red-point answer.
  std::optional<PassRedPoint> HallRedPoint() const;
};

// The summary the hall window's listener reads.
PassRedPoint ToHallRedPoint(const PassRedPointRecord& r);

}  // namespace Game::Hall
