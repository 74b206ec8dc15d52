#pragma once
// The rows of the daily-task page. DailyTaskItem is a task row (template "ItemPrefab"): the base
// row plus the refresh button (diamonds, while refreshes are left and the task is in progress)
// and the progress width over 454 units; its collect, go and refresh buttons report, are off for
// 1 s after a press, and refuse the action once the task's period is over (then the toast
// "PassTaskRefresh" and a new detail request). DailyTaskExpRewardItem is a milestone cell: its
// first reward, its points, the reached mark, the collected mask, and while reached and not
// collected its collect button, effect and animation. Fields are child paths of the templates.
// Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object.h"
#include "events/common/event_reward_item_base.h"
#include "events/tasks/event_task_item_base.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class DailyTaskItem : public EventTaskItemBase {
 public:
  static constexpr float kProgressWidth = 454.0f;
  static constexpr int32_t kCollectReport = 10069;
  static constexpr int32_t kGoReport = 10068;
  static constexpr int32_t kRefreshReport = 10071;

  engine::Weak<engine::GameObject> refreshBtn;
  std::optional<DailyTaskContentInfo> dailyInfo;

  // `info` must be a DailyTaskContentInfo for the refresh button to show.
  void SetItemData(const TaskContentInfo* info) override;
  void RefreshTask();
  void GoToTask();
  void CollectReward();
  void OnRefreshConfirm();
  void OnRefreshCancel() {}
  void GoBuyDiamonds();
  void OnTaskExpired();
  // completeCount * 454 / count; 0 for a count of 0 or less.
  static float ProgressWidth(int64_t completeCount, int64_t count);

 private:
  bool Expired() const;
  void ShowRefreshTip();
  void BindButtons();
};

class DailyTaskExpRewardItem : public EventRewardItemBase {
 public:
  static constexpr const char* kAtlas = "Assets/GameData/GameHall/Texture/EventDailyTask/EventDailyTask";
  static constexpr int32_t kCollectReport = 10070;

  engine::Weak<engine::GameObject> collectRewardBtn;
  engine::Weak<Trelm::UGUIPro::TextPro> text_exp;
  engine::Weak<engine::GameObject> imageProcess;
  engine::Weak<engine::Image> image_rewardBg;
  engine::Weak<engine::Animator> animator;
  engine::Weak<engine::GameObject> expEffect;
  engine::Weak<engine::GameObject> mask;
  std::optional<DailyTaskExpReward> reward;

  void SetItemData(const DailyTaskExpReward* step, int64_t exp, const std::vector<int64_t>& received);
  void CollectExpReward();
  bool Claimable() const { return claimable_; }

 private:
  void BindMilestoneFields();
  bool claimable_ = false;
};

void RegisterDailyTaskRows();

}  // namespace Game::Hall
