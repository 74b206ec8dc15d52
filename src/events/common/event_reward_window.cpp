/*
 * Shows today's and tomorrow's rewards in two horizontal lists, with an ok and a go button.
 * OnAwake binds the template's fields and measures the lists; ShowItems then stores the rewards
 * and refreshes both lists, whose callback fills cells through GetItem. Cells showing a reward
 * join the window's hide actions, so that hiding or destroying the window releases their icons.
 * Window and cells refer to each other through weak references, because either may go first.
 */
#include "events/common/event_reward_window.h"

#include <algorithm>
#include <memory>

#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "events/common/event_reward_item_base.h"
#include "hall/hall_hooks.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

namespace {

std::string Localised(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->gameObject()->rectTransform() : nullptr;
}

// The width of the list's cells laid end to end, as the list view sizes its content.
float ContentWidth(engine::LoopListView2* list) {
  // Updated first, so that the width read below belongs to the current cells.
  list->UpdateListView();
  engine::RectTransform* content = list->ContainerTrans();
  return content ? content->sizeDelta.x : 0.0f;
}

}  // namespace

// ---- a reward of the lists ----

void EventRewardWindowItem::SetItemData(EventRewardWindow* window, const PassItem* reward) {
  if (!reward) return;
  num = Bound<Trelm::UGUIPro::TextPro>("num");
  if (!skinRoot.Get()) BindIcon(transform(), nullptr, "root");
  // A cell may come back under another window. It must leave the earlier one's hide actions before
  // the owner is overwritten, or that window's hiding would release an icon it no longer shows.
  if (EventRewardWindow* earlier = LiveOwner(); earlier && earlier != window) earlier->LeaveHideAction(this);
  ownerWindow = window;
  // The weak reference to the window's object vouches for the plain ownerWindow pointer; see
  // LiveOwner.
  ownerObject_ = window ? window->WindowObject.Get() : nullptr;
  if (window) {
    window->LeaveHideAction(this);
    window->JoinHideAction(this);
  }
  // Another reward in this cell: the icon of the earlier one goes back first.
  if (itemId != reward->id) ReleaseIcon();
  // A negative expireTime shows the count; otherwise the time is divided by 1440 to give days, so
  // 4320 shows as 3 days.
  if (Trelm::UGUIPro::TextPro* n = num.Get())
    n->SetText(reward->expireTime < 0 ? CountText(reward->count) : DaysText(reward->expireTime / 1440));
  ShowItemSkin(reward->id);
}

// The raw pointer is handed out only while the window's object still exists, so callers must test
// for null.
EventRewardWindow* EventRewardWindowItem::LiveOwner() const { return ownerObject_.Get() ? ownerWindow : nullptr; }

// Run by the window's hide actions. It also takes the cell off that list, which changes the list
// while the window is working through its copy.
void EventRewardWindowItem::Release() {
  ReleaseIcon();
  if (EventRewardWindow* owner = LiveOwner()) owner->LeaveHideAction(this);
}

// The window drops dead cells from its hide actions by itself.
void EventRewardWindowItem::OnDestroy() {
  ReleaseIcon();
  ownerWindow = nullptr;
}

// ---- the window ----

void EventRewardWindowDataComponent::GeneratorListener(EventRewardWindow* window) {
  huodeTrans = BoundTransform("huodeTrans");
  topLoopListLoopListView2 = Bound<engine::LoopListView2>("topLoopListLoopListView2");
  buttomLoopListLoopListView2 = Bound<engine::LoopListView2>("buttomLoopListLoopListView2");
  ExplainText = Bound<Trelm::UGUIPro::TextPro>("ExplainText");
  oKBtnButton = Bound<engine::Button>("oKBtnButton");
  okText = Bound<Trelm::UGUIPro::TextPro>("okText");
  goBtnButton = Bound<engine::Button>("goBtnButton");
  goText = Bound<Trelm::UGUIPro::TextPro>("goText");
  // Both listeners hold the plain window pointer, so they must not outlive the window.
  window->AddButtonClickListener(oKBtnButton.Get(), [window] { window->OnOkClick(); });
  window->AddButtonClickListener(goBtnButton.Get(), [window] { window->OnGoClick(); });
}

void EventRewardWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventRewardWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      Debuger::Error("EventRewardWindow: the template has no EventRewardWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  // The frames of the two lists as the template lays them out, before any resizing.
  if (EventRewardWindowDataComponent* d = data_.Get()) {
    if (engine::RectTransform* top = RectOf(d->topLoopListLoopListView2.Get())) {
      // Brings the rectangle up to date before it is read. The frame has to be measured here
      // because RefreshList later changes the list's width, and the template's width could not be
      // read back from it.
      top->ForceUpdateRectTransforms();
      topRect_ = top->rect();
      topPosition_ = top->localPosition();
    }
    if (engine::RectTransform* bottom = RectOf(d->buttomLoopListLoopListView2.Get())) {
      bottom->ForceUpdateRectTransforms();
      bottomRect_ = bottom->rect();
      bottomPosition_ = bottom->localPosition();
    }
  }
}

void EventRewardWindow::OnShow() {
  WindowBase::OnShow();
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(kBonusSound, 5, 1.0f);
  if (EventRewardWindowDataComponent* d = data_.Get())
    if (engine::Transform* huode = d->huodeTrans.Get()) huode->gameObject()->SetActive(true);
}

void EventRewardWindow::OnHide() {
  WindowBase::OnHide();
  if (EventRewardWindowDataComponent* d = data_.Get())
    if (engine::Transform* huode = d->huodeTrans.Get()) huode->gameObject()->SetActive(false);
  // OnDestroy runs the same actions, which covers a window destroyed without being hidden; after a
  // hide the list is already empty and nothing happens twice.
  RunHideActions();
}

void EventRewardWindow::OnDestroy() {
  RunHideActions();
  WindowBase::OnDestroy();
}

void EventRewardWindow::ShowItems(const std::vector<PassItem>& today, const std::vector<PassItem>& tomorrow,
                                  std::function<void()> onSure, const std::string& goTextKey,
                                  std::function<void()> onGo, const std::string& explain) {
  // The skins just granted are then known to the skin window the go button opens.
  if (HallHooks::refershSkinList) HallHooks::refershSkinList();
  // Copied into members before the lists are refreshed, since the list callbacks read these
  // vectors whenever a cell is needed, long after the caller's own are gone.
  todayRewards_ = today;
  tomorrowRewards_ = tomorrow;
  onSureAction_ = std::move(onSure);
  onGoAction_ = std::move(onGo);
  EventRewardWindowDataComponent* d = data_.Get();
  if (!d) return;
  // Only today's rewards decide whether the go button shows; tomorrow's are not looked at.
  const bool anySkin = std::any_of(today.begin(), today.end(), [](const PassItem& p) { return p.id > kFirstSkinId; });
  if (engine::Button* go = d->goBtnButton.Get()) go->gameObject()->SetActive(anySkin);
  if (Trelm::UGUIPro::TextPro* goText = d->goText.Get(); goText && !goTextKey.empty())
    goText->SetText(Localised(goTextKey));
  if (Trelm::UGUIPro::TextPro* text = d->ExplainText.Get()) {
    // `explain` may be a text key or plain text: when the lookup gives nothing, the string itself
    // is shown.
    const std::string localised = explain.empty() ? std::string() : Localised(explain);
    text->SetText(localised.empty() ? explain : localised);
  }
  RefreshList(d->topLoopListLoopListView2.Get(), &todayRewards_, topRect_, topPosition_);
  RefreshList(d->buttomLoopListLoopListView2.Get(), &tomorrowRewards_, bottomRect_, bottomPosition_);
}

void EventRewardWindow::RefreshList(engine::LoopListView2* list, const std::vector<PassItem>* rewards,
                                    const engine::Rect& frame, const engine::Vector3& position) {
  if (!list) return;
  const int32_t count = static_cast<int32_t>(rewards->size());
  // The callback is installed once and captures the address of the member vector, not its
  // contents. Later calls therefore only set the new count, and the same callback finds the new
  // rewards.
  if (list->ListViewInited()) {
    list->SetListItemCount(count, true);
  } else {
    list->InitListView(count, [this, rewards](engine::LoopListView2* l, int32_t index) {
      return GetItem(l, *rewards, index);
    });
  }
  list->MovePanelToItemIndex(0, 0);
  // Up to kMaxFixedItems the list shrinks to the width of its cells and stays still; above that it
  // takes the template's width and scrolls.
  const bool scrolls = count > kMaxFixedItems;
  if (engine::ScrollRect* scroll = list->scrollRect()) scroll->horizontal = scrolls;
  if (engine::RectTransform* rt = RectOf(list)) {
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                  scrolls ? frame.width : ContentWidth(list));
    // The position measured in OnAwake is set again after each resizing, so repeated calls do not
    // add up to a drift.
    rt->SetLocalPosition(position);
  }
  // A second update, because the width has changed since the cells were last laid out.
  list->UpdateListView();
}

engine::LoopListViewItem2* EventRewardWindow::GetItem(engine::LoopListView2* list, const std::vector<PassItem>& rewards,
                                                       int32_t index) {
  // An index outside the rewards yields no cell.
  if (index < 0 || index >= static_cast<int32_t>(rewards.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  auto* cell = item->gameObject()->GetComponent<EventRewardWindowItem>();
  // Added only when missing, so a reused item keeps its component and with it the icon and owner
  // that SetItemData has to let go.
  if (!cell) cell = item->gameObject()->AddComponent<EventRewardWindowItem>();
  cell->SetItemData(this, &rewards[static_cast<size_t>(index)]);
  return item;
}

void EventRewardWindow::OnOkClick() {
  // Called through a copy, because the action may call ShowItems again and replace onSureAction_
  // while it is still running. Hide comes after the action, so the window closes even then.
  auto action = onSureAction_;
  if (action) action();
  Hide();
}

void EventRewardWindow::OnGoClick() {
  auto action = onGoAction_;
  if (action) action();
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  ui.HideWindow("EventSevenRewardWindow");
  ui.HideWindow("EventRootWindow");
}

void EventRewardWindow::JoinHideAction(EventRewardWindowItem* item) {
  // One entry per cell, so a cell is released once per hide.
  for (const auto& w : onHideAction_)
    if (w.Get() == item) return;
  onHideAction_.emplace_back(item);
}

void EventRewardWindow::LeaveHideAction(EventRewardWindowItem* item) {
  onHideAction_.erase(std::remove_if(onHideAction_.begin(), onHideAction_.end(),
                                     [item](const engine::Weak<EventRewardWindowItem>& w) {
                                       // Expired references go too, since a destroyed cell does
                                       // not take itself off the list.
                                       return w.Get() == item || !w.Get();
                                     }),
                      onHideAction_.end());
}

void EventRewardWindow::RunHideActions() {
  // Taken first: each release leaves the list.
  const auto actions = onHideAction_;
  // The reference is resolved at each step, so a cell that has died, even during an earlier
  // release, is skipped.
  for (const auto& w : actions)
    if (EventRewardWindowItem* item = w.Get()) item->Release();
  onHideAction_.clear();
}

void RegisterEventRewardWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventRewardWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventRewardWindowDataComponent>("EventRewardWindowDataComponent");
  Trelm::UIFramwork::RegisterBindingReader<EventRewardWindowItem>("EventRewardWindowItem");
  Trelm::UIFramwork::RegisterBindingReader<EventRewardItemBase>("EventRewardItemBase");
}

}  // namespace Game::Hall
