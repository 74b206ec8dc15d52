/*
 * Turns one task record into the visible state of a list row. SetItemData drives the rest: it
 * binds the child fields, stores a copy of the task, writes texts and progress, fills the reward
 * cells and finally switches the buttons and mask by state. Binding has to come first, since the
 * later steps write through the handles it sets.
 */
#include "events/tasks/event_task_item_base.h"

#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "events/common/event_reward_item_base.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

void EventTaskItemBase::BindTaskFields() {
  text_describe = Bound<Trelm::UGUIPro::TextPro>("text_describe");
  text_progress = Bound<Trelm::UGUIPro::TextPro>("text_progress");
  image_progress = Bound<engine::Image>("image_progress");
  mask = BoundObject("mask");
  collectBtn = BoundObject("collectBtn");
  goBtn = BoundObject("goBtn");
  // Emptied because every fill binds again and would otherwise add the same cells twice.
  rewardItemList.clear();
  if (engine::Transform* list = BoundTransform("rewardItemList")) {
    for (int32_t i = 0; i < list->childCount(); ++i)
      if (auto* cell = list->GetChild(i)->gameObject()->GetComponent<EventRewardItemBase>())
        rewardItemList.emplace_back(cell);
  }
}

float EventTaskItemBase::Progress(int64_t completeCount, int64_t count) {
  if (count <= 0 || completeCount <= 0) return 0.0f;
  // Covers counts past the goal: 5 of 4 gives 1, while 3 of 4 goes on to the division and gives
  // 0.75.
  if (completeCount >= count) return 1.0f;
  return static_cast<float>(static_cast<double>(completeCount) / static_cast<double>(count));
}

std::string EventTaskItemBase::GetDescribeText(const std::vector<DailyTaskDescribe>& content) {
  int32_t language = engine::PlayerPrefs::GetInt(Trelm::UGUIPro::LocalizationManager::kLanguagePrefKey, 0);
  if (language == 0) language = 2;
  std::string out;
  for (const DailyTaskDescribe& d : content)
    if (d.languageId == language) out = d.content;
  return out;
}

void EventTaskItemBase::SetItemData(const TaskContentInfo* info) {
  if (!info) return;
  BindTaskFields();
  // Copies only the TaskContentInfo part; a DailyTaskContentInfo passed in does not keep its
  // refresh data here.
  taskInfo = *info;
  ShowTaskInfo(*info);
  ShowRewards(info->rewards);
  // Any state other than 1 and -1 shows the go button, so an unknown value such as 2 looks like a
  // task in progress.
  if (engine::GameObject* go = goBtn.Get()) go->SetActive(info->state != 1 && info->state != -1);
  if (engine::GameObject* collect = collectBtn.Get()) collect->SetActive(info->state == 1);
  if (engine::GameObject* m = mask.Get()) m->SetActive(info->state == -1);
}

void EventTaskItemBase::ShowTaskInfo(const TaskContentInfo& info) {
  if (auto* t = text_describe.Get()) t->SetText(GetDescribeText(info.content));
  // The text is not limited as the fill is: 5 of 4 still reads as 5/4 beside a full bar.
  if (auto* t = text_progress.Get())
    t->SetText(VantHelper::OptimizeMoney(info.completeCount) + "/" + VantHelper::OptimizeMoney(info.count));
  if (engine::Image* fill = image_progress.Get()) fill->SetFillAmount(Progress(info.completeCount, info.count));
}

void EventTaskItemBase::ShowRewards(const std::vector<EventRewardInfo>& rewards) {
  // Runs over the cells, not the rewards: three cells and one reward leave two hidden, and rewards
  // beyond the last cell are not shown.
  for (size_t i = 0; i < rewardItemList.size(); ++i) {
    EventRewardItemBase* cell = rewardItemList[i].Get();
    if (!cell) continue;
    const bool has = i < rewards.size();
    cell->gameObject()->SetActive(has);
    if (has) cell->SetItemData(&rewards[i]);
  }
}

}  // namespace Game::Hall
