#pragma once
// A task row of the seven-day window: the shared task row with the go and collect actions of
// the seven-day event. The window gives it the event's data manager when it collects its rows.
// After the event's end both actions only toast "SevenEnd" (the click is still reported); the
// collect button is off for 1 s after a tap, so a double tap sends once. Main thread only.
#include <cstdint>

#include "events/tasks/event_task_item_base.h"

namespace Game::Hall {

class EventSevenDayDataMgr;

class SevenDayTaskItem : public EventTaskItemBase {
 public:
  static constexpr std::int32_t kGoReport = 10073;
  static constexpr std::int32_t kCollectReport = 10074;
  static constexpr const char* kEndToast = "SevenEnd";

  SevenDayTaskItem() = default;
  SevenDayTaskItem(const SevenDayTaskItem& o) : EventTaskItemBase(o) {}

  EventSevenDayDataMgr* eventSevenDayDataMgr = nullptr;

  // A missing task changes nothing; otherwise the base fill and the two actions.
  void SetItemData(const TaskContentInfo* info) override;
  void CollectSuccess();
  void GoToTask();
  void CollectReward();

 private:
  bool EventEnded() const;
};

}  // namespace Game::Hall
