#pragma once
// The task row base of the task lists (daily tasks, seven-day tasks): the task's text in the
// player's language, its progress as text and fill, its reward cells, and which of the go and
// collect buttons or the collected mask shows. Fields are child paths of the row template:
// "text_describe", "text_progress", "image_progress", "mask", "collectBtn", "goBtn" and
// "rewardItemList" (the parent whose children, in order, carry the reward cells). Rows copied by
// list views resolve their own fields on every fill. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "events/tasks/event_task_records.h"
#include "ui/framework/binding_component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class EventRewardItemBase;

class EventTaskItemBase : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<Trelm::UGUIPro::TextPro> text_describe;
  engine::Weak<Trelm::UGUIPro::TextPro> text_progress;
  engine::Weak<engine::Image> image_progress;
  engine::Weak<engine::GameObject> mask;
  engine::Weak<engine::GameObject> collectBtn;
  engine::Weak<engine::GameObject> goBtn;
  std::vector<engine::Weak<EventRewardItemBase>> rewardItemList;
  // The task shown; none before the first one.
  std::optional<TaskContentInfo> taskInfo;

  // Shows the task; a null task leaves the row as it was.
  virtual void SetItemData(const TaskContentInfo* info);

  // The task's text in the saved language ("lastlanguageType", 2 when 0): the last entry of that
  // language, empty when none.
  static std::string GetDescribeText(const std::vector<DailyTaskDescribe>& content);
  // completeCount / count, 0 for a count of 0 or less (never beyond 0..1).
  static float Progress(int64_t completeCount, int64_t count);

 protected:
  void BindTaskFields();
  void ShowTaskInfo(const TaskContentInfo& info);
  void ShowRewards(const std::vector<EventRewardInfo>& rewards);
};

}  // namespace Game::Hall
