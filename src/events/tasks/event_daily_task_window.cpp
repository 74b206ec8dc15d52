/*
 * Draws the daily-task page from the data manager's held set and sends the collect-all tap to the
 * logic. Showing the page redraws the bar and the list and starts listening for
 * DailyTaskCollectSuccess, on which both are drawn again; hiding or destroying it stops that. The
 * window keeps no copy of the tasks: list rows are filled on demand from the held set, so without
 * a set the redraws do nothing. Widgets are held weakly and tested at each use.
 */
#include "events/tasks/event_daily_task_window.h"

#include <cmath>
#include <string>

#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "events/tasks/daily_task_item.h"
#include "events/tasks/event_daily_task_data_mgr.h"
#include "events/tasks/event_daily_task_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/window_registry.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;

// The strings must match the names bound in the template. The click handlers capture the window as
// a raw pointer.
void EventDailyTaskWindowDataComponent::GeneratorListener(EventDailyTaskWindow* window) {
  ScrollViewRootLoopListView2 = Bound<engine::LoopListView2>("ScrollViewRootLoopListView2");
  TextProcessTextPro = Bound<Trelm::UGUIPro::TextPro>("TextProcessTextPro");
  ExpImageProcessRectTrans = BoundTransform("ExpImageProcessRectTrans");
  ActivityRewardListParTrans = BoundTransform("ActivityRewardListParTrans");
  TextTaskTipText = Bound<Trelm::UGUIPro::TextPro>("TextTaskTipText");
  UnCollectObj = BoundObject("UnCollectObj");
  ButtonProCollectButtonPro = Bound<engine::Button>("ButtonProCollectButtonPro");
  HelpBtnButton = Bound<engine::Button>("HelpBtnButton");
  CloseHelpBtnButton = Bound<engine::Button>("CloseHelpBtnButton");
  HelpContentObj = BoundObject("HelpContentObj");
  ExpDescribeTextPro = Bound<Trelm::UGUIPro::TextPro>("ExpDescribeTextPro");
  RefreshTipTextPro = Bound<Trelm::UGUIPro::TextPro>("RefreshTipTextPro");
  ReplaceTipTextPro = Bound<Trelm::UGUIPro::TextPro>("ReplaceTipTextPro");
  ContentRectTrans = BoundTransform("ContentRectTrans");
  window->AddButtonClickListener(ButtonProCollectButtonPro.Get(), [window] { window->OnCollectAllClick(); });
  window->AddButtonClickListener(HelpBtnButton.Get(), [window] { window->OnHelpClick(); });
  window->AddButtonClickListener(CloseHelpBtnButton.Get(), [window] { window->OnCloseHelpClick(); });
}

void EventDailyTaskWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventDailyTaskWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      Debuger::Error("EventDailyTaskWindow: the template has no EventDailyTaskWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  logic_ = World::GetExitsLogicCtrl<EventDailyTaskLogicCtrl>();
  dataMgr_ = World::GetExitsDataCtrl<EventDailyTaskDataMgr>();
  EventDailyTaskWindowDataComponent* d = data_.Get();
  // The cells are gathered once, in child order, and that order pairs them with the milestones in
  // RefreshExpBar. Children without the component are skipped and take no index.
  if (expItems_.empty() && d && d->ActivityRewardListParTrans.Get()) {
    engine::Transform* parent = d->ActivityRewardListParTrans.Get();
    for (int32_t i = 0; i < parent->childCount(); ++i)
      if (auto* item = parent->GetChild(i)->gameObject()->GetComponent<DailyTaskExpRewardItem>()) expItems_.emplace_back(item);
  }
}

void EventDailyTaskWindow::OnShow() {
  WindowBase::OnShow();
  // Looked up again at each show, so that raw pointers taken at awake are not relied on if the
  // world's objects have changed since.
  logic_ = World::GetExitsLogicCtrl<EventDailyTaskLogicCtrl>();
  dataMgr_ = World::GetExitsDataCtrl<EventDailyTaskDataMgr>();
  // The flag keeps a second show without a hide between from adding the listener twice.
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::DailyTaskCollectSuccess, this, &EventDailyTaskWindow::OnCollectSuccess);
    listening_ = true;
  }
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>())
    hall->ReportEvent(static_cast<ReportEventID>(kExposureReport), ReportEventType::EXPOSURE, nullptr);
  if (EventDailyTaskWindowDataComponent* d = data_.Get())
    if (engine::GameObject* help = d->HelpContentObj.Get()) help->SetActive(false);
  RefreshExpBar();
  // True on the first show and on the first one after a hide, so a reopened page starts at the top
  // while a repeated show keeps its scroll position.
  RefreshTaskList(firstShow_);
  firstShow_ = false;
}

void EventDailyTaskWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::DailyTaskCollectSuccess, this, &EventDailyTaskWindow::OnCollectSuccess);
    listening_ = false;
  }
  // The cells outlive the hide, so their effects are switched off here and do not show when the
  // page returns.
  for (const auto& w : expItems_)
    if (DailyTaskExpRewardItem* item = w.Get())
      if (engine::GameObject* effect = item->expEffect.Get()) effect->SetActive(false);
  firstShow_ = true;
}

void EventDailyTaskWindow::OnDestroy() {
  // Covers a window destroyed without being hidden first; otherwise the event system would keep a
  // listener on a dead object.
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::DailyTaskCollectSuccess, this, &EventDailyTaskWindow::OnCollectSuccess);
    listening_ = false;
  }
  WindowBase::OnDestroy();
}

// Serves collects, refreshes and reloads alike. Passing false keeps the player's scroll position.
void EventDailyTaskWindow::OnCollectSuccess(const std::any&) {
  RefreshExpBar();
  RefreshTaskList(false);
}

// Finds the first milestone not yet reached and interpolates between the marks on either side.
// With milestones 20, 40, 60, 80 and 30 points, 40 is the first unreached: the part is (30 - 20) /
// (40 - 20) = 0.5 and the width 252 + 0.5 * (512 - 252 - 37) = 363.5. At exactly 20 points the
// width is 252, and from 80 on it is 1000.
std::optional<float> EventDailyTaskWindow::BarWidth(const std::vector<DailyTaskExpReward>& milestones, int64_t points) {
  if (milestones.size() < static_cast<size_t>(kMilestones)) return std::nullopt;
  for (int32_t i = 0; i < kMilestones; ++i) {
    const int64_t m = milestones[static_cast<size_t>(i)].exp;
    if (m <= points) continue;
    // The first segment starts from 0 points, since there is no earlier milestone.
    const int64_t p = i == 0 ? 0 : milestones[static_cast<size_t>(i - 1)].exp;
    // Milestones out of order (or equal) leave no span: the mark itself.
    if (m - p <= 0) return kMarks[i];
    const double part = static_cast<double>(points - p) / static_cast<double>(m - p);
    // The gap holds the bar short of the next mark until that milestone is reached: between 252
    // and 512 it stays below 475, then jumps to 512. The index i + 1 is at most 4, the last mark.
    const double width = kMarks[i] + part * (kMarks[i + 1] - kMarks[i] - kMarkGap);
    return std::isfinite(width) ? static_cast<float>(width) : kMarks[i];
  }
  return kFullWidth;
}

void EventDailyTaskWindow::RefreshExpBar() {
  if (!dataMgr_ || !dataMgr_->dailyTaskAllInfo) return;
  const DailyTaskAllInfo& set = *dataMgr_->dailyTaskAllInfo;
  const auto width = BarWidth(set.expRewards, set.exp);
  // Without four milestones the points text and the cells stay as they were too, not just the bar.
  if (!width) return;
  EventDailyTaskWindowDataComponent* d = data_.Get();
  if (!d) return;
  if (auto* t = d->TextProcessTextPro.Get()) t->SetText(std::to_string(set.exp));
  if (engine::Transform* bar = d->ExpImageProcessRectTrans.Get()) SceneObjectExtension::SetWidth(bar->gameObject(), *width);
  for (size_t i = 0; i < expItems_.size(); ++i) {
    DailyTaskExpRewardItem* item = expItems_[i].Get();
    if (!item) continue;
    // Cells beyond the milestone list are hidden; milestones beyond the cells are not drawn.
    const bool has = i < set.expRewards.size();
    item->gameObject()->SetActive(has);
    if (has) item->SetItemData(&set.expRewards[i], set.exp, set.receiveRewardExps);
  }
}

// `reset` matters only once the list has been initialised; a new list is simply created with the
// current count.
void EventDailyTaskWindow::RefreshTaskList(bool reset) {
  if (!dataMgr_ || !dataMgr_->dailyTaskAllInfo) return;
  const auto& tasks = dataMgr_->dailyTaskAllInfo->tasks;
  EventDailyTaskWindowDataComponent* d = data_.Get();
  if (!d) return;
  // Finished tasks over all tasks, such as "3/8".
  if (auto* t = d->TextTaskTipText.Get())
    t->SetText(std::to_string(dataMgr_->CompleteTaskCount()) + "/" + std::to_string(tasks.size()));
  if (engine::LoopListView2* list = d->ScrollViewRootLoopListView2.Get()) {
    const int32_t count = static_cast<int32_t>(tasks.size());
    if (!list->ListViewInited()) {
      // Done once. The handler reads the held set whenever it is called, so later changes need
      // only a new count and a refresh.
      list->InitListView(count, [this](engine::LoopListView2* l, int32_t index) { return GetTaskListItem(l, index); });
    } else {
      list->SetListItemCount(count, true);
      // A collect usually leaves the count unchanged but re-sorts the tasks, so the visible rows
      // must be filled again.
      list->RefreshAllShownItem();
      if (reset) list->MovePanelToItemIndex(0, 0);
    }
  }
  // Shown exactly when there is nothing to collect, by the same test OnCollectAllClick uses.
  if (engine::GameObject* none = d->UnCollectObj.Get()) none->SetActive(!dataMgr_->IsCollectReward());
}

engine::LoopListViewItem2* EventDailyTaskWindow::GetTaskListItem(engine::LoopListView2* list, int32_t index) {
  // The list can ask for rows later, while scrolling, when the set may have been dropped or have
  // shrunk. Null means no row.
  if (!dataMgr_ || !dataMgr_->dailyTaskAllInfo) return nullptr;
  const auto& tasks = dataMgr_->dailyTaskAllInfo->tasks;
  if (index < 0 || index >= static_cast<int32_t>(tasks.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kRowTemplate);
  if (!item) return nullptr;
  item->IsInitHandlerCalled = true;
  // The row receives the address of an element in the held vector. Sorting or replacing the set
  // changes what lies there, which is another reason to refresh the rows after each change.
  if (auto* row = item->gameObject()->GetComponent<EventTaskItemBase>()) row->SetItemData(&tasks[static_cast<size_t>(index)]);
  return item;
}

void EventDailyTaskWindow::OnCollectAllClick() {
  EventDailyTaskWindowDataComponent* d = data_.Get();
  // Disabled for a short while, because a second tap before the answer would post the same request
  // again.
  if (d) BaseT::DisableButtonComponentFor(d->ButtonProCollectButtonPro.Get(), 1.0f);
  ReportEvent(static_cast<ReportEventID>(kCollectAllReport), ReportEventType::CLICK);
  // The local test spares a request when nothing can be collected. The tap is reported either way.
  if (dataMgr_ && dataMgr_->IsCollectReward()) {
    if (logic_) logic_->DailyTaskCollectAllRewardRequest();
  } else {
    Trelm::UIFramwork::ToastManager::ShowToast("PassNoReceive", true);
  }
}

// The texts are fetched at each opening, so they follow the current language.
void EventDailyTaskWindow::OnHelpClick() {
  EventDailyTaskWindowDataComponent* d = data_.Get();
  if (!d) return;
  if (engine::GameObject* help = d->HelpContentObj.Get()) help->SetActive(true);
  auto& texts = Trelm::UGUIPro::LocalizationManager::Instance();
  struct Line {
    Trelm::UGUIPro::TextPro* text;
    const char* key;
  };
  for (const Line l : {Line{d->ExpDescribeTextPro.Get(), "daily_expDescribe"}, Line{d->RefreshTipTextPro.Get(), "daily_refreshTip"},
                       Line{d->ReplaceTipTextPro.Get(), "daily_taskReplaceTip"}}) {
    if (!l.text) continue;
    l.text->SetText(texts.GetText(l.key));
    // Each line is laid out first, because the size of the surrounding content, rebuilt after the
    // loop, depends on the heights of its lines.
    if (auto* rt = l.text->gameObject()->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  }
  if (engine::Transform* content = d->ContentRectTrans.Get())
    if (auto* rt = content->gameObject()->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void EventDailyTaskWindow::OnCloseHelpClick() {
  if (EventDailyTaskWindowDataComponent* d = data_.Get())
    if (engine::GameObject* help = d->HelpContentObj.Get()) help->SetActive(false);
}

// Registers the window, the reader for its binding component and the row types of its list. The
// string must be the component name used in the template.
void RegisterEventDailyTaskWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventDailyTaskWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventDailyTaskWindowDataComponent>("EventDailyTaskWindowDataComponent");
  RegisterDailyTaskRows();
}

}  // namespace Game::Hall
