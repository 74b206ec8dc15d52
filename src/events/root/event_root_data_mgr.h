#pragma once
// The activity root's state in the hall world: the running activities, their red points and the
// operations configuration, with the queries the windows and the hall read. Lists are none until
// their first answer. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/world.h"
#include "events/root/event_root_records.h"

namespace Game::Hall {

class EventRootDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override;
  // Also runs at every new sign-in: the lists and counts go, the operations stay.
  void OnDestroy() override;

  // The first activity of that operations kind; null when none.
  const OperationsAllInfo* GetOperationsInfo(OperationsType type) const;
  OperationsAllInfo* GetOperationsInfo(OperationsType type);
  // Every activity's shop banners, in activity order.
  std::vector<OperationsBanners> GetOperationsBanners() const;
  // Whether the daily sign (kind 1) runs; false, with its error line, without a list.
  bool IsSevenSign() const;
  void SetRedPointInfoById(int64_t id, int32_t add);
  void SetRedPointInfoByTypeId(int32_t typeId, int32_t add);
  bool HaveRedPointById(int64_t id) const;
  // The count of the first entry of the kind (never below 0); 0 without one, -1 without a list.
  int32_t HaveRedPointByTypeId(int32_t typeId) const;
  // The sum over every kind but 7 and 9 (the hall's activity badge); 0 without a list.
  int32_t RedPointCount() const;
  // Whether `list` differs from the kept list: no kept list, another length, or an id the kept
  // list lacks.
  bool IsDifferentListInfo(const std::vector<ActivityListInfo>& list) const;
  bool ContainId(int64_t id) const;

  std::optional<std::vector<ActivityListInfo>> activityListInfo;
  std::optional<std::vector<OperationsAllInfo>> operationsAllInfo;
  int32_t showWindow = 0;
  int64_t showWindowId = -1;
  bool isLogOut = false;
  std::optional<std::vector<EventRedPoint>> redPointList;
  int32_t sevenRewardCount = -1;
  int32_t dailyRewardCount = -1;
};

}  // namespace Game::Hall
