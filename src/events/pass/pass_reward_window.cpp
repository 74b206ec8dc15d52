/*
 * Fills two recycled item lists from the pass data each time the window is shown, and wires its OK
 * and buy buttons. OnAwake binds the template's elements and records the authored size and place
 * of both list frames. OnShow then hands the row counts to RefreshList, which resizes the frames
 * from those records, and the lists call back into the two Get...ListItem methods for their cells.
 * Those callbacks read PassDataMgr when they run, so they check the index again rather than rely
 * on the earlier count.
 */
#include "events/pass/pass_reward_window.h"

#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/world.h"
#include "device/music_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/pass/pass_data_mgr.h"
#include "events/pass/pass_items.h"
#include "events/pass/pass_msg_mgr.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;

void PassRewardWindowDataComponent::Bind() {
  RewardLoop = Bound<engine::LoopListView2>("RewardLoop");
  // A bound transform that is not a RectTransform casts to null; RefreshList then fills the list
  // and leaves its frame alone.
  if (auto* t = BoundTransform("RewardRect")) RewardRect = dynamic_cast<engine::RectTransform*>(t);
  ExplainTextPro = Bound<engine::Text>("ExplainTextPro");
  BuyLoop = Bound<engine::LoopListView2>("BuyLoop");
  if (auto* t = BoundTransform("BuyRect")) BuyRect = dynamic_cast<engine::RectTransform*>(t);
  OKBtnButton = Bound<engine::Button>("OKBtnButton");
  BuyBtnButton = Bound<engine::Button>("BuyBtnButton");
  huode = BoundObject("huode");
}

void PassRewardWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<PassRewardWindowDataComponent>()) {
      data_ = d;
      // Bind has to run before the rest of OnAwake, because the button listeners and the recorded
      // frame sizes are read from the fields it fills.
      d->Bind();
    } else {
      Debuger::Error("PassRewardWindow: the template has no PassRewardWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  dataMgr = World::GetExitsDataCtrl<PassDataMgr>();
  msgMgr = World::GetExitsMsg<PassMsgMgr>();
  auto* d = data_.Get();
  if (!d) return;
  AddButtonClickListener(d->OKBtnButton.Get(), [this] { OnOKBtnButtonClick(); });
  AddButtonClickListener(d->BuyBtnButton.Get(), [this] { OnBuyBtnButtonClick(); });
  if (auto* r = d->RewardRect.Get()) {
    // Recorded once, before RefreshList first changes the frame. Read later, a frame already
    // narrowed for three items would pass for the template's width.
    rewardRectSize = r->sizeDelta;
    rewardRectPos = r->localPosition();
  }
  if (auto* r = d->BuyRect.Get()) {
    buyRectSize = r->sizeDelta;
    buyRectPos = r->localPosition();
  }
}

void PassRewardWindow::OnShow() {
  WindowBase::OnShow();
  // The managers may not have existed yet when the window awoke, so a null one is looked up again
  // on show.
  if (!dataMgr) dataMgr = World::GetExitsDataCtrl<PassDataMgr>();
  if (!msgMgr) msgMgr = World::GetExitsMsg<PassMsgMgr>();
  auto* d = data_.Get();
  if (d && d->huode.Get()) d->huode.Get()->SetActive(true);
  UIEventControl::AddListener(UIEventEnum::PassResetBtnState, this, &PassRewardWindow::OnResetBtnState);
  if (auto* music = MusicManager::Instance()) music->PlaySoundByPath(kSound, 5, 1.0f);
  // GetItems is optional, and an absent one counts as zero rows.
  const auto got = dataMgr && dataMgr->GetItems ? static_cast<std::int32_t>(dataMgr->GetItems->size()) : 0;
  RefreshRewardList(got);
  RefreshBuyList(dataMgr ? static_cast<std::int32_t>(dataMgr->BuyItems.size()) : 0);
}

void PassRewardWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::PassResetBtnState, this, &PassRewardWindow::OnResetBtnState);
  auto* d = data_.Get();
  if (d && d->huode.Get()) d->huode.Get()->SetActive(false);
  if (!releaseItems.Empty()) releaseItems.Invoke();
}

void PassRewardWindow::OnBuyBtnButtonClick() {
  auto* d = data_.Get();
  if (dataMgr && dataMgr->Info && msgMgr) {
    msgMgr->SendGetPayInfo(dataMgr->Info->activityId);
    if (engine::Button* b = d ? d->BuyBtnButton.Get() : nullptr) {
      b->SetInteractable(false);
      // The delayed call may come after the button is gone. The weak handle then gives null and
      // the call does nothing.
      engine::Weak<engine::Button> weak(b);
      ::TimerManager::DelayCall(b, kBuyWaitSeconds, [weak] {
        if (engine::Button* again = weak.Get()) again->SetInteractable(true);
      });
    }
  }
  Hide();
  ReportEvent(static_cast<ReportEventID>(kBuyReport), ReportEventType::CLICK);
}

void PassRewardWindow::OnResetBtnState(const std::any&) {
  auto* d = data_.Get();
  if (engine::Button* b = d ? d->BuyBtnButton.Get() : nullptr) b->SetInteractable(true);
}

void PassRewardWindow::RefreshRewardList(std::int32_t n) {
  auto* d = data_.Get();
  if (d) RefreshList(d->RewardLoop.Get(), d->RewardRect.Get(), n, true);
}

void PassRewardWindow::RefreshBuyList(std::int32_t n) {
  auto* d = data_.Get();
  if (d) RefreshList(d->BuyLoop.Get(), d->BuyRect.Get(), n, false);
}

// The first call initialises the list and fixes its row callback, with `reward` captured inside
// it. Later calls change only the count, so a given list must be passed with the same flag each
// time.
void PassRewardWindow::RefreshList(engine::LoopListView2* list, engine::RectTransform* frame, std::int32_t n, bool reward) {
  if (!list) return;
  if (!list->ListViewInited())
    list->InitListView(n, [this, reward](engine::LoopListView2* l, std::int32_t i) {
      return reward ? GetRewardListItem(l, i) : GetBuyListItem(l, i);
    });
  else
    list->SetListItemCount(n, true);
  list->MovePanelToItemIndex(0);
  if (!frame) return;
  const engine::Vector2 recorded = reward ? rewardRectSize : buyRectSize;
  float width = recorded.x;
  // With n = 3 the frame takes the content's current width, while n = 6 or more keeps the recorded
  // one. The content is read after the count has been applied above.
  if (n < 6)
    if (engine::RectTransform* content = list->ContainerTrans()) width = content->rect().width;
  frame->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  // The place is restored after the resize, so the frame ends at its recorded position whatever
  // the width.
  frame->SetLocalPosition(reward ? rewardRectPos : buyRectPos);
}

engine::LoopListViewItem2* PassRewardWindow::GetRewardListItem(engine::LoopListView2* list, std::int32_t index) {
  // A null return means no row for this index, which covers data that has shrunk or vanished since
  // the count was set.
  if (!list || !dataMgr || !dataMgr->GetItems || index < 0 || index >= static_cast<std::int32_t>(dataMgr->GetItems->size()))
    return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  if (auto* cell = item->gameObject()->GetComponent<PassGetItems>()) cell->SetItemData(this, (*dataMgr->GetItems)[index]);
  return item;
}

engine::LoopListViewItem2* PassRewardWindow::GetBuyListItem(engine::LoopListView2* list, std::int32_t index) {
  if (!list || !dataMgr || index < 0 || index >= static_cast<std::int32_t>(dataMgr->BuyItems.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  if (auto* cell = item->gameObject()->GetComponent<PassGetItems>()) cell->SetItemData(this, dataMgr->BuyItems[index]);
  return item;
}

void RegisterPassRewardWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<PassRewardWindow>();
  Trelm::UIFramwork::RegisterBindingReader<PassRewardWindowDataComponent>("PassRewardWindowDataComponent");
}

}  // namespace Game::Hall
