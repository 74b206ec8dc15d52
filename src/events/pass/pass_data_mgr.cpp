#include "events/pass/pass_data_mgr.h"

#include "events/root/event_root_hooks.h"

namespace Game::Hall {

void PassDataMgr::OnCreate() {
  auto life = LifeToken();
  HallWindowHooks::passRedPoint = [this, life]() -> std::optional<PassRedPoint> {
    if (life.expired()) return std::nullopt;
    return HallRedPoint();
  };
  // The task jump's "PassWindowForm" opens the pass only once its red point says it is shown.
  EventRootHooks::passWindowFormRecord = [this, life]() -> std::optional<PassRedPoint> {
    if (life.expired()) return std::nullopt;
    return HallRedPoint();
  };
}

// Runs when the world goes and at every new sign-in, while the manager lives on: the season
// held for the last player goes, the hook stays (it checks the life token).
void PassDataMgr::OnDestroy() {
  RedPoint.reset();
  Info.reset();
  MaxLevel = 0;
  MinLevel = 0;
  TaskInfo.clear();
  PayInfo.reset();
  GetItems.reset();
  BuyItems.clear();
  IsAwardTime = false;
  IsBuying = false;
  SysTime = 0;
  LevelItems.clear();
  TimeCount.clear();
  ReceiveWeeklyTaskIds.clear();
  ReceiveCycleTaskIds.clear();
  ReceiveFreeLevels.clear();
  ReceivePayLevels.clear();
}

std::optional<PassRedPoint> PassDataMgr::HallRedPoint() const {
  if (!RedPoint) return std::nullopt;
  return ToHallRedPoint(*RedPoint);
}

PassRedPoint ToHallRedPoint(const PassRedPointRecord& r) {
  PassRedPoint p;
  p.show = r.show;
  p.level = r.level;
  p.hasPoint = r.hasPoint;
  p.count = r.count;
  return p;
}

}  // namespace Game::Hall
