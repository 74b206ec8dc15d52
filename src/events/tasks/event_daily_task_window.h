#pragma once
// The daily-task page of the activity window: the activity-point bar with its four milestone
// cells, the recycled task list (rows of template "ItemPrefab"), the finished counter, the
// collect-all button and the help panel. Redraws on DailyTaskCollectSuccess. Main thread only.
#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object.h"
#include "events/tasks/event_task_records.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
class RectTransform;
class Transform;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class DailyTaskExpRewardItem;
class EventDailyTaskDataMgr;
class EventDailyTaskLogicCtrl;
class EventDailyTaskWindow;

class EventDailyTaskWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::LoopListView2> ScrollViewRootLoopListView2;
  engine::Weak<Trelm::UGUIPro::TextPro> TextProcessTextPro;
  engine::Weak<engine::Transform> ExpImageProcessRectTrans;
  engine::Weak<engine::Transform> ActivityRewardListParTrans;
  engine::Weak<Trelm::UGUIPro::TextPro> TextTaskTipText;
  engine::Weak<engine::GameObject> UnCollectObj;
  engine::Weak<engine::Button> ButtonProCollectButtonPro;
  engine::Weak<engine::Button> HelpBtnButton;
  engine::Weak<engine::Button> CloseHelpBtnButton;
  engine::Weak<engine::GameObject> HelpContentObj;
  engine::Weak<Trelm::UGUIPro::TextPro> ExpDescribeTextPro;
  engine::Weak<Trelm::UGUIPro::TextPro> RefreshTipTextPro;
  engine::Weak<Trelm::UGUIPro::TextPro> ReplaceTipTextPro;
  engine::Weak<engine::Transform> ContentRectTrans;
  void GeneratorListener(EventDailyTaskWindow* window);
};

class EventDailyTaskWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kRowTemplate = "ItemPrefab";
  static constexpr int32_t kExposureReport = 10012;
  static constexpr int32_t kCollectAllReport = 10072;
  static constexpr int32_t kMilestones = 4;
  // The bar's marks under the milestones, in layout units.
  static constexpr float kMarks[5] = {0, 252, 512, 772, 1032};
  static constexpr float kMarkGap = 37;
  static constexpr float kFullWidth = 1000;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // The bar's width for `points` over the first four milestones; none with fewer than four.
  static std::optional<float> BarWidth(const std::vector<DailyTaskExpReward>& milestones, int64_t points);
  void RefreshExpBar();
  void RefreshTaskList(bool reset);
  void OnCollectAllClick();
  void OnHelpClick();
  void OnCloseHelpClick();

  EventDailyTaskWindowDataComponent* dataComponent() const { return data_.Get(); }
  const std::vector<engine::Weak<DailyTaskExpRewardItem>>& milestoneItems() const { return expItems_; }

 private:
  void OnCollectSuccess(const std::any&);
  engine::LoopListViewItem2* GetTaskListItem(engine::LoopListView2* list, int32_t index);

  engine::Weak<EventDailyTaskWindowDataComponent> data_;
  std::vector<engine::Weak<DailyTaskExpRewardItem>> expItems_;
  EventDailyTaskLogicCtrl* logic_ = nullptr;
  EventDailyTaskDataMgr* dataMgr_ = nullptr;
  bool listening_ = false;
  bool firstShow_ = true;
};

void RegisterEventDailyTaskWindow();

}  // namespace Game::Hall
