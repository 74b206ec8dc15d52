/*
 * Fills a task row and wires its two buttons to the event's actions. SetItemData runs the shared
 * fill, then attaches the listeners; a tap leads to GoToTask or CollectReward. Both report the
 * click, check that manager and task exist, and only then ask EventEnded. A jump goes to
 * TaskGotoManager, a collect to the event's logic controller.
 */
#include "events/sevenday/seven_day_task_item.h"

#include "core/base_t.h"
#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "events/sevenday/event_seven_day_data_mgr.h"
#include "events/sevenday/event_seven_day_logic_ctrl.h"
#include "events/tasks/task_goto_manager.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace {
engine::Button* ButtonOf(const engine::Weak<engine::GameObject>& go) {
  return go.Get() ? go.Get()->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

void SevenDayTaskItem::SetItemData(const TaskContentInfo* info) {
  if (!info) return;
  EventTaskItemBase::SetItemData(info);
  // Listeners hold the row weakly, so a tap after the row is destroyed does nothing.
  engine::Weak<SevenDayTaskItem> self = this;
  if (engine::Button* go = ButtonOf(goBtn)) {
    // A row can be filled repeatedly; without this each fill would add a listener and one tap
    // would act several times.
    go->onClick.RemoveAllListeners();
    go->onClick.AddListener([self] {
      if (SevenDayTaskItem* row = self.Get()) row->GoToTask();
    });
  }
  if (engine::Button* collect = ButtonOf(collectBtn)) {
    collect->onClick.RemoveAllListeners();
    collect->onClick.AddListener([self] {
      if (SevenDayTaskItem* row = self.Get()) row->CollectReward();
    });
  }
}

void SevenDayTaskItem::CollectSuccess() {
  if (taskInfo) {
    const TaskContentInfo held = *taskInfo;
    SetItemData(&held);
  }
}

// Missing event info counts as ended; exactly 0 left still counts as running. The manager must be
// non-null, which both callers check first.
bool SevenDayTaskItem::EventEnded() const {
  const auto& info = eventSevenDayDataMgr->sevenDayTaskAllInfo;
  return !info || TimeHelper::GetLeftTime(info->expireTime) < 0;
}

void SevenDayTaskItem::GoToTask() {
  EventSevenDayLogicCtrl::ReportClick(kGoReport);
  if (!eventSevenDayDataMgr || !taskInfo) return;
  if (EventEnded()) return Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast(kEndToast);
  if (TaskGotoManager* jump = TaskGotoManager::Instance()) jump->GotoTask(taskInfo->taskConditionId, "EventRootWindow");
}

void SevenDayTaskItem::CollectReward() {
  EventSevenDayLogicCtrl::ReportClick(kCollectReport);
  if (!eventSevenDayDataMgr || !taskInfo) return;
  // Comes before the end check, so the pause also applies to a tap that only toasts.
  BaseT::DisableButtonComponentFor(ButtonOf(collectBtn), 1.0f);
  if (EventEnded()) return Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast(kEndToast);
  if (auto* logic = FindEventSevenDayLogic()) logic->SevenDayCollectRewardRequest(taskInfo->id, taskInfo->date);
}

}  // namespace Game::Hall
