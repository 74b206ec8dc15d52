/*
 * Binds three buttons on awake, then answers a click by hiding shop windows and opening the hall
 * window the player asked for. The segment route depends on the rank record in HallDataMgr: a
 * click that cannot go through requests the record again, shows a toast and leaves this window
 * open. The pass route has no such condition.
 */
#include "shop/skin/shell_guide_window.h"

#include "core/log/debuger.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window_hooks.h"
#include "shop/skin/buy_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

namespace {
// The window may not exist yet or may already be hidden; in both cases this does nothing, so
// callers need no check of their own.
void HideBuyWindow() {
  if (auto* buy = UIManager::Instance().GetWindw<BuyWindow>(); buy && buy->Visible) buy->Hide();
}
}  // namespace

void ShellGuideWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // Without the component mData stays empty: the window still wakes and shows, but its buttons
  // have no listeners and OnShow skips the pass button.
  if (auto* d = obj ? obj->GetComponent<ShellGuideWindowDataComponent>() : nullptr) {
    mData = d;
    d->CloseButton = d->Bound<engine::Button>("CloseButton");
    d->BattlePassButton = d->Bound<engine::Button>("BattlePassButton");
    d->GoTaskButton = d->Bound<engine::Button>("GoTaskButton");
    AddButtonClickListener(d->CloseButton.Get(), [this] { OnCloseClick(); });
    AddButtonClickListener(d->BattlePassButton.Get(), [this] { OnBattlePassClick(); });
    AddButtonClickListener(d->GoTaskButton.Get(), [this] { OnGoTaskClick(); });
  } else {
    Debuger::Error("ShellGuideWindow: the template has no ShellGuideWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void ShellGuideWindow::OnShow() {
  WindowBase::OnShow();
  if (HallWindowLinks::IsOpen("ModeSelectWindow")) UIManager::Instance().HideWindow("ModeSelectWindow");
  const auto point = HallWindowHooks::passRedPoint();
  if (ShellGuideWindowDataComponent* d = mData.Get())
    if (engine::Button* b = d->BattlePassButton.Get()) b->gameObject()->SetActive(point && point->show);
}

void ShellGuideWindow::OnGoTaskClick() {
  auto* data = World::GetExitsDataCtrl<HallDataMgr>();
  auto* msg = World::GetExitsMsg<HallMsgMgr>();
  // Turns an empty record into a null pointer. It points into HallDataMgr's data, so it is used
  // within this click and not kept.
  const auto* seg = data && data->SegmentRankData ? &*data->SegmentRankData : nullptr;
  // Reaching the limit is enough: with a limit of 10, level 9 stops here and the toast names 10,
  // while level 10 goes on. The request lets a later click see a newer level.
  if (seg && seg->level < seg->segmentLevelLimit) {
    if (msg) msg->SegmentRankRequest();
    Trelm::UIFramwork::ToastManager::ShowToast("SegmentReach", std::to_string(seg->segmentLevelLimit), "", true);
    return;
  }
  // Without a segment record (it has not arrived yet) there is no tier to show either.
  if (!seg || seg->rankNo == 0) {
    if (!seg) Debuger::Warn("ShellGuideWindow: no segment record yet; asked for it");
    if (msg) msg->SegmentRankRequest();
    Trelm::UIFramwork::ToastManager::ShowToast("NextSegmentJoin", true);
    return;
  }
  if (msg) msg->ReportEvent(kSegmentEnterClick, static_cast<int32_t>(Trelm::UIFramwork::ReportEventType::CLICK), static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
  HideBuyWindow();
  HallWindowLinks::Open(HallWindowNames::Segment);
  Hide();
}

void ShellGuideWindow::OnBattlePassClick() {
  Hide();
  HideBuyWindow();
  BuyWindow::HideSkinWindowsForPass();
  if (auto* msg = World::GetExitsMsg<HallMsgMgr>())
    msg->ReportEvent(kPassClick, static_cast<int32_t>(Trelm::UIFramwork::ReportEventType::CLICK), static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
  HallWindowLinks::Open(HallWindowNames::Pass);
}

}  // namespace Game::Hall
