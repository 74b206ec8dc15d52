/*
 * Shows the held season history at once, then asks for a fresh one and fills again when the
 * SegmentHistroy event comes. Fill reads the history from the shared SegmentDataMgr and gives the
 * list its count; the list calls back OnGetItemByIndex for the rows it needs. Rows are reused, so
 * a filled row puts itself on the window's release map, and hiding runs that map to free the
 * emblems.
 */
#include "competition/segments/segment_rec_window.h"

#include <string>

#include "competition/segments/segment_data_mgr.h"
#include "competition/segments/segment_msg_mgr.h"
#include "competition/segments/set_segment_icon.h"
#include "core/format.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace {
constexpr const char* kDate = "dd/MM/yyyy";
}

// Fills a row that may be new or reused. It leaves a former window's map first, then enters this
// one's; the map is keyed by the row, so a row filled several times is still released once.
void SegmentRecItem::SetItemData(SegmentRecWindow* window, const SegmentHistroy& season) {
  if (mWindow && mWindow != window) mWindow->RemoveRelease(this);
  mWindow = window;
  if (window) {
    window->RemoveRelease(this);
    window->AddRelease(this);
  }
  if (SetSegmentIcon* icon = Bound<SetSegmentIcon>("Root")) icon->InitDataShow(season.rankId, kIconSize, kIconSize, false);
  if (auto* t = Bound<engine::Text>("Rank")) t->SetText(core::Format("NO.{0}", season.ranking));
  if (auto* t = Bound<engine::Text>("Time"))
    t->SetText(TimeHelper::FormatTimestamp(season.seasonBegin, false, kDate) + "-" +
               TimeHelper::FormatTimestamp(season.seasonEnd, false, kDate));
  // The star picture follows ShowsStars, which also takes the tier, while the number depends on
  // the count alone: 0 stars switches its object off, 3 shows "3".
  if (engine::GameObject* star = BoundObject("Star")) star->SetActive(ShowsStars(season.rankId, season.stars));
  if (auto* t = Bound<engine::Text>("StarNum")) {
    t->gameObject()->SetActive(season.stars > 0);
    if (season.stars > 0) t->SetText(std::to_string(season.stars));
  }
}

void SegmentRecItem::Relase() {
  if (SetSegmentIcon* icon = Bound<SetSegmentIcon>("Root")) icon->RelaseObj();
  if (mWindow) mWindow->RemoveRelease(this);
}

void SegmentRecWindow::AddRelease(SegmentRecItem* item) { mRelease[item] = engine::Weak<SegmentRecItem>(item); }
void SegmentRecWindow::RemoveRelease(SegmentRecItem* item) { mRelease.erase(item); }

void SegmentRecWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  auto* d = obj ? obj->GetComponent<SegmentRecWindowDataComponent>() : nullptr;
  WindowBase::OnAwake();
  dataMgr = World::GetExitsDataCtrl<SegmentDataMgr>();
  msgMgr = World::GetExitsMsg<SegmentMsgMgr>();
  if (!d) {
    Debuger::Error("SegmentRecWindow: the template has no SegmentRecWindowDataComponent");
    return;
  }
  mData = d;
  d->RecordLoopListView2 = d->Bound<engine::LoopListView2>("RecordLoopListView2");
  d->CloseButton = d->Bound<engine::Button>("CloseButton");
  d->NoMsgObj = d->BoundObject("NoMsgObj");
  AddButtonClickListener(d->CloseButton.Get(), [this] { Hide(); });
}

void SegmentRecWindow::OnShow() {
  WindowBase::OnShow();
  Fill();
  // The listener is in place before the request goes out, so the answer's event finds it;
  // mListening keeps a repeated show from adding it twice.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::SegmentHistroy, this, &SegmentRecWindow::Fill);
    mListening = true;
  }
  if (msgMgr) msgMgr->SegmentHistoryRequest();
}

// Without a held history the notice shows and the list stays untouched; an empty history also
// shows the notice but gives the list a count of 0. The list is initialised on the first fill that
// has a history; later fills change the count and refresh the rows on screen.
void SegmentRecWindow::Fill(const std::any&) {
  SegmentRecWindowDataComponent* d = mData.Get();
  if (!d) return;
  const bool has = dataMgr && dataMgr->segments && !dataMgr->segments->empty();
  if (engine::GameObject* none = d->NoMsgObj.Get()) none->SetActive(!has);
  if (!dataMgr || !dataMgr->segments) return;
  engine::LoopListView2* list = d->RecordLoopListView2.Get();
  if (!list) return;
  const auto count = static_cast<int32_t>(dataMgr->segments->size());
  if (list->ListViewInited()) {
    list->SetListItemCount(count, true);
    list->RefreshAllShownItem();
  } else {
    list->InitListView(count, [this](engine::LoopListView2* l, int32_t i) { return OnGetItemByIndex(l, i); });
  }
}

engine::LoopListViewItem2* SegmentRecWindow::OnGetItemByIndex(engine::LoopListView2* list, int32_t index) {
  if (!dataMgr || !dataMgr->segments || index < 0 || index >= static_cast<int32_t>(dataMgr->segments->size()))
    return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  if (auto* row = item->gameObject()->GetComponent<SegmentRecItem>())
    row->SetItemData(this, (*dataMgr->segments)[static_cast<size_t>(index)]);
  return item;
}

void SegmentRecWindow::StopListening() {
  if (!mListening) return;
  UIEventControl::RemoveListener(UIEventEnum::SegmentHistroy, this, &SegmentRecWindow::Fill);
  mListening = false;
}

void SegmentRecWindow::OnHide() {
  WindowBase::OnHide();
  StopListening();
  // Relase erases its row from mRelease, which would break a loop over the map itself, so the loop
  // runs over a copy. A row that no longer exists has an empty weak reference and is skipped.
  auto rows = mRelease;
  for (auto& [raw, weak] : rows)
    if (SegmentRecItem* row = weak.Get()) row->Relase();
  mRelease.clear();
}

void SegmentRecWindow::OnDestroy() {
  StopListening();
  WindowBase::OnDestroy();
}

void RegisterSegmentRecWindow() {
  using Trelm::UIFramwork::RegisterBindingReader;
  Trelm::UIFramwork::WindowRegistry::Register<SegmentRecWindow>();
  RegisterBindingReader<SegmentRecWindowDataComponent>("SegmentRecWindowDataComponent");
  RegisterBindingReader<SegmentRecItem>("SegmentRecItem");
}

}  // namespace Game::Hall
