/*
 * Fills a list with the level rewards held by the seven-day data manager and lets a row ask for
 * its reward. OnAwake finds the list and both managers; OnShow starts listening and calls
 * RefreshList, which copies the records into rows. The list then calls GetListItem for an index,
 * and that passes the record to the row's SetItemData. A click runs from the row's button through
 * CollectReward to the logic controller, and the success event leads back to RefreshList, this
 * time without scrolling to the top.
 */
#include "events/tasks/event_level_reward_window.h"

#include "account/user_data_mgr.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "events/common/event_reward_item_base.h"
#include "events/sevenday/event_seven_day_data_mgr.h"
#include "events/sevenday/event_seven_day_logic_ctrl.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/window_registry.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;

namespace {
engine::Button* ButtonOf(const engine::Weak<engine::GameObject>& go) {
  return go.Get() ? go.Get()->GetComponent<engine::Button>() : nullptr;
}
void Show(const engine::Weak<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

// ---- the row ----

void EventLevelRewardItem::Bind() {
  text_describe = Bound<Trelm::UGUIPro::TextPro>("text_describe");
  text_level = Bound<Trelm::UGUIPro::TextPro>("text_level");
  mask = BoundObject("mask");
  collectBtn = BoundObject("collectBtn");
  unCollect = BoundObject("unCollect");
  // SetItemData binds on every fill, so the old cells go first; otherwise each fill would append
  // the same cells again.
  rewardItemList.clear();
  // Children without an EventRewardItemBase are skipped and leave no gap: if child 0 has none,
  // child 1 becomes cell 0.
  if (engine::Transform* list = BoundTransform("rewardItemList"))
    for (int32_t i = 0; i < list->childCount(); ++i)
      if (auto* cell = list->GetChild(i)->gameObject()->GetComponent<EventRewardItemBase>()) rewardItemList.emplace_back(cell);
  if (engine::Button* b = ButtonOf(collectBtn)) {
    // The listener holds a weak handle, so a click after the row is gone does nothing.
    engine::Weak<EventLevelRewardItem> self = this;
    // Without this, each new fill would add another listener and one click would collect several
    // times.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self] {
      if (EventLevelRewardItem* row = self.Get()) row->CollectReward();
    });
  }
}

void EventLevelRewardItem::SetItemData(const EventLevelRewardInfo* info) {
  if (!info) return;
  // The copy constructor copies only the base, so a copied row starts with empty handles and has
  // to find its own children before anything is written.
  Bind();
  // The row keeps its own copy because the window replaces its records on each refresh, while a
  // click may come later.
  levelInfo = *info;
  const std::string level = std::to_string(info->levelId);
  if (auto* t = text_level.Get()) t->SetText(level);
  if (auto* t = text_describe.Get())
    t->SetText(EventSevenDayLogicCtrl::ReplaceN(Trelm::UGUIPro::LocalizationManager::Instance().GetText("ReachLevelKey"), level));
  ShowRewards();
  // Collected is membership in the collected levels: a sort id of 1001 or more would also be
  // an uncollected level above 1000.
  const EventSevenDayDataMgr* data = FindEventSevenDayData();
  // Without a data manager the level counts as not collected, and the level check below decides.
  const bool collected = data && data->IsCollectReward(info->levelId);
  if (collected) {
    Show(mask, true);
    Show(collectBtn, false);
    Show(unCollect, false);
    return;
  }
  Show(mask, false);
  const UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
  // The bound is inclusive: for level 10, a player at 10 gets the collect button and one at 9 the
  // not-yet mark. No user data counts as not reached.
  const bool reached = user && user->level() >= info->levelId;
  Show(unCollect, !reached);
  Show(collectBtn, reached);
}

// Needs levelInfo to be set, which SetItemData does first. With four cells and two rewards, cells
// 0 and 1 are filled and 2 and 3 hidden; with six rewards the last two are not shown.
void EventLevelRewardItem::ShowRewards() {
  const auto& rewards = levelInfo->rewards;
  for (size_t i = 0; i < rewardItemList.size(); ++i) {
    EventRewardItemBase* cell = rewardItemList[i].Get();
    if (!cell) continue;
    const bool has = i < rewards.size();
    cell->gameObject()->SetActive(has);
    if (has) cell->SetItemData(&rewards[i]);
  }
}

void EventLevelRewardItem::CollectReward() {
  EventSevenDayLogicCtrl::ReportClick(kCollectReport);
  // Disabled before the request goes out, so that a quick second click does not ask for the same
  // level again.
  BaseT::DisableButtonComponentFor(ButtonOf(collectBtn), 1.0f);
  if (!levelInfo) return;
  // Nothing on the row changes here; the mask appears when the success event makes the window fill
  // its rows again.
  if (auto* logic = FindEventSevenDayLogic()) logic->LevelRewardCollectRewardRequest(levelInfo->levelId);
}

// ---- the window ----

void EventLevelRewardWindowDataComponent::Bind() {
  ScrollViewRootLoopListView2 = Bound<engine::LoopListView2>("ScrollViewRootLoopListView2");
}

void EventLevelRewardWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventLevelRewardWindowDataComponent>()) {
      // If the component is missing, data_ stays empty and RefreshList returns before it touches a
      // list.
      data_ = d;
      d->Bind();
    } else {
      Debuger::Error("EventLevelRewardWindow: the template has no EventLevelRewardWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  logicCtrl = FindEventSevenDayLogic();
  dataMgr = FindEventSevenDayData();
}

void EventLevelRewardWindow::OnShow() {
  WindowBase::OnShow();
  // The flag keeps a second OnShow without an OnHide between from registering twice.
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::LevelRewardCollectSuccess, this, &EventLevelRewardWindow::OnLevelRewardCollected);
    listening_ = true;
  }
  // Only the first showing scrolls to the top and reports the exposure; later ones keep the scroll
  // position.
  const bool first = mShowCount == 1;
  RefreshList(first);
  if (first) ReportEvent(static_cast<ReportEventID>(kExposureReport), ReportEventType::EXPOSURE);
}

void EventLevelRewardWindow::RefreshList(bool reset) {
  if (!dataMgr || !dataMgr->levelRewardAllInfo) return;
  EventLevelRewardWindowDataComponent* d = data_.Get();
  engine::LoopListView2* list = d ? d->ScrollViewRootLoopListView2.Get() : nullptr;
  if (!list) return;
  // Replaced before the list gets the new count, because GetListItem reads rows by index and the
  // two must agree.
  rows = dataMgr->levelRewardAllInfo->levelRewards;
  const auto count = static_cast<std::int32_t>(rows.size());
  // The list is set up once. Its callback reads rows through the window, so later refreshes only
  // pass a new count.
  if (!list->ListViewInited()) {
    list->InitListView(count, [this](engine::LoopListView2* l, std::int32_t i) { return GetListItem(l, i); });
    return;
  }
  list->SetListItemCount(count, true);
  // Collecting a level can leave the count unchanged while the order and buttons differ, so the
  // visible rows are filled again too.
  list->RefreshAllShownItem();
  if (reset) list->MovePanelToItemIndex(0);
}

engine::LoopListViewItem2* EventLevelRewardWindow::GetListItem(engine::LoopListView2* list, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(rows.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetComponent<EventLevelRewardItem>();
  if (!row) {
    Debuger::Error("EventLevelRewardWindow: the row template has no EventLevelRewardItem");
    return item;
  }
  row->SetItemData(&rows[static_cast<size_t>(index)]);
  return item;
}

void EventLevelRewardWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::LevelRewardCollectSuccess, this, &EventLevelRewardWindow::OnLevelRewardCollected);
    listening_ = false;
  }
}

void EventLevelRewardWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // Covers a window destroyed without being hidden; after OnHide the flag is already false and
  // nothing is removed twice.
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::LevelRewardCollectSuccess, this, &EventLevelRewardWindow::OnLevelRewardCollected);
    listening_ = false;
  }
}

void RegisterEventLevelRewardWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventLevelRewardWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventLevelRewardWindowDataComponent>("EventLevelRewardWindowDataComponent");
  Trelm::UIFramwork::RegisterBindingReader<EventLevelRewardItem>("EventLevelRewardItem");
}

}  // namespace Game::Hall
