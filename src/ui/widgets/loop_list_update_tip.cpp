/*
 * Runs the pull-to-load cycle of a list whose last item is a tip row. Dragging far enough arms the
 * tip, and letting go then either requests a page or, when there is nothing more, shows the
 * finished look for a moment. OnLoadMoreFinished closes both ways and returns the status to None,
 * which allows the next pull. The status is the shared state: the drag handlers change it first
 * and then have the tip row redrawn from it.
 */
#include "ui/widgets/loop_list_update_tip.h"

#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "ui/framework/toast.h"
#include "ui/text/text_pro.h"

namespace {

void Show(const engine::Weak<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace

void LoopUpdateItem::DeclareReferences(engine::References& refs) {
  engine::MonoBehaviour::DeclareReferences(refs);
  refs(Root, Text, Arrow, Loading);
}

void LoopUpdateItem::ResolvePaths() {
  rootPath.Resolve(Root, *this, "LoopUpdateItem", "Root");
  textPath.Resolve(Text, *this, "LoopUpdateItem", "Text");
  arrowPath.Resolve(Arrow, *this, "LoopUpdateItem", "Arrow");
  loadingPath.Resolve(Loading, *this, "LoopUpdateItem", "Loading");
}

// Draws one status on the tip row and sets the row's height. With `show` false the arrow, spinner
// and text are still set, but Root is hidden and the height becomes 0. A null item skips only the
// height.
void LoopUpdateItem::SetChange(LoadingStatus status, engine::LoopListViewItem2* item, float height, bool show) {
  struct Look {
    bool arrow, loading;
    const char* key;
  };
  // WaitRelease, WaitLoad, Loaded; None hides the row and leaves its parts and text alone.
  static constexpr Look kLooks[] = {
      {true, false, "ReleaseToRefresh"}, {false, true, "LoadingwaitKey"}, {false, false, "Refreshed successfully"}};
  if (status == LoadingStatus::None) {
    Show(Root, false);
    height = 0;
  } else {
    // The table has no entry for None, hence the minus one: WaitRelease (1) reads entry 0 and
    // Loaded (3) entry 2. A new status needs its entry at the matching place.
    const Look& look = kLooks[static_cast<int32_t>(status) - 1];
    Show(Root, show);
    Show(Arrow, look.arrow);
    Show(Loading, look.loading);
    if (auto* t = Text.Get()) t->SetText(Trelm::UGUIPro::LocalizationManager::Instance().GetText(look.key));
    if (!show) height = 0;
  }
  if (item) {
    if (engine::RectTransform* rt = item->CachedRectTransform())
      rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  }
}

void LoopListUpdateTip::Awake() {
  if (!segmentFinder) Debuger::Warn("{0}", "LoopListUpdateTip: no segment list is installed; the tip stays inert");
  data();
  // A list assigned beforehand wins; otherwise the one on this object is used.
  if (!LoopList) LoopList = GetComponent<engine::LoopListView2>();
  engine::LoopListView2* list = LoopList.Get();
  if (!list) {
    Debuger::Warn("{0}", "LoopListUpdateTip: no list view; the tip stays inert");
    return;
  }
  list->mOnBeginDragAction = engine::Delegate<void()>(this, &LoopListUpdateTip::OnListBeginDrag);
  list->mOnDragingAction = engine::Delegate<void()>(this, &LoopListUpdateTip::OnListDragging);
  list->mOnEndDragAction = engine::Delegate<void()>(this, &LoopListUpdateTip::OnListEndDrag);
}

SegmentListSource* LoopListUpdateTip::data() {
  // The managers belong to the current world: look them up again once they are gone.
  if (!mSegmentDataMgr && segmentFinder) {
    SegmentListSource* found = segmentFinder();
    mSegmentDataMgr = found;
    mSegmentMsgMgr = found;
  }
  return mSegmentDataMgr.Get();
}

void LoopListUpdateTip::UpdateLoadingTip(engine::LoopListViewItem2* item, bool show) {
  if (!item) return;
  auto* tip = item->GetComponent<LoopUpdateItem>();
  if (!tip) {
    Debuger::Warn("{0}", "LoopListUpdateTip: the tip row has no LoopUpdateItem; skipped");
    return;
  }
  tip->SetChange(mLoadingTipStatus, item, mLoadingTipItemHeight, show);
}

// Gathers what both drag handlers need. The tip is filled in last, so a non-null tip also means
// that list and data are there, and the callers test nothing else.
LoopListUpdateTip::DragContext LoopListUpdateTip::Pulling() {
  DragContext c;
  engine::LoopListView2* list = LoopList.Get();
  SegmentListSource* d = data();
  // A short list, or a load under way, leaves the tip alone.
  if (!list || !d || list->ShownItemCount() < 6) return c;
  if (mLoadingTipStatus == LoadingStatus::WaitLoad || mLoadingTipStatus == LoadingStatus::Loaded) return c;
  c.list = list;
  c.data = d;
  c.rows = d->RowCount();
  // Data rows take the indexes 0 to rows - 1, so with 20 rows the tip is item 20. It is null while
  // that row is not among the shown items.
  c.tip = list->GetShownItemByItemIndex(c.rows);
  return c;
}

void LoopListUpdateTip::OnListDragging() {
  const DragContext c = Pulling();
  if (!c.tip) return;
  engine::LoopListViewItem2* last = c.list->GetShownItemByItemIndex(c.rows - 1);
  if (!last) return;
  const float y = c.list->GetItemCornerPosInViewPort(last, engine::ItemCornerEnum::LeftBottom).y;
  const float s = c.list->ViewPortSize();
  // With a viewport of 600 and a tip height of 100, y = -500 gives 100 and arms the tip, while y =
  // -520 gives 80 and disarms it. The player can thus take a pull back before letting go.
  if (y + s >= mLoadingTipItemHeight) {
    if (mLoadingTipStatus == LoadingStatus::None) {
      mLoadingTipStatus = LoadingStatus::WaitRelease;
      UpdateLoadingTip(c.tip, false);
    }
  } else if (mLoadingTipStatus == LoadingStatus::WaitRelease) {
    mLoadingTipStatus = LoadingStatus::None;
    UpdateLoadingTip(c.tip, false);
  }
}

void LoopListUpdateTip::OnListEndDrag() {
  const DragContext c = Pulling();
  if (!c.tip) return;
  // Comes before the status check because a pull that was taken back has resized the tip row as
  // well, and the list must learn of it.
  c.list->OnItemSizeChanged(c.tip->ItemIndex());
  if (mLoadingTipStatus != LoadingStatus::WaitRelease) return;
  // Must run before the test below, since it renews the reset flag that the test reads. After a
  // reset hasNext is false, and the flag alone lets the request for page 1 through.
  isResetPage();
  if (c.data->hasNext() || c.data->isResetPage()) {
    mLoadingTipStatus = LoadingStatus::WaitLoad;
    UpdateLoadingTip(c.tip, false);
    if (SegmentListSource* msg = mSegmentMsgMgr.Get()) msg->SegmentListRequest(c.data->Page(), c.data->PageSize());
  } else {
    mLoadingTipStatus = LoadingStatus::Loaded;
    UpdateLoadingTip(c.tip, false);
    // No request goes out on this path, so no page arrival would end the Loaded status; the
    // delayed call does. Cancelling first keeps a single call pending.
    BaseT::CancelTweens(this);
    BaseT::DelayCall(this, 1.0f, [this] { OnLoadMoreFinished(); });
  }
}

void LoopListUpdateTip::isResetPage() {
  SegmentListSource* d = data();
  if (!d) return;
  d->SetIsResetPage(false);
  bool reset;
  // Once settled, a reset is due when less than 1 is left until the next start. Before that,
  // settlement must have passed with the next start still ahead: -5 and 300 left give a reset, 40
  // and 300 do not.
  if (d->isSettle()) {
    reset = TimeHelper::GetLeftTime(d->nextBeginTime()) < 1;
    Debuger::Log("nextStart:{0}", reset);
  } else {
    reset = TimeHelper::GetLeftTime(d->settlementTime()) <= 0 && TimeHelper::GetLeftTime(d->nextBeginTime()) > 0;
    Debuger::Log("isSettle:{0}", reset);
  }
  if (reset) d->SetIsResetPage(true);
  Debuger::Log("获取更多数据:{0}", d->isResetPage());
  if (d->isResetPage()) {
    d->SetHasNext(false);
    d->SetPage(1);
    Trelm::UIFramwork::ToastManager::ShowToast("SegmentFresh", "", "", true);
  }
}

void LoopListUpdateTip::OnLoadMoreFinished() {
  SegmentListSource* d = data();
  if (!d) return;
  // Cleared ahead of the early returns below, so the reset mark goes even when the list is gone or
  // empty.
  d->SetIsResetPage(false);
  engine::LoopListView2* list = LoopList.Get();
  if (!list || list->ShownItemCount() == 0) return;
  const LoadingStatus was = mLoadingTipStatus;
  if (was != LoadingStatus::WaitLoad && was != LoadingStatus::Loaded) return;
  // The status is reset before any redraw because UpdateLoadingTip draws from the member; `was`
  // keeps which way the cycle came.
  mLoadingTipStatus = LoadingStatus::None;
  const int32_t n = d->RowCount();
  if (was == LoadingStatus::WaitLoad) {
    // The extra item is the tip row: 40 loaded rows make 41 items. After Loaded no rows were
    // added, so only the tip row is collapsed.
    list->SetListItemCount(n + 1, false);
    list->RefreshAllShownItem();
  } else if (engine::LoopListViewItem2* tip = list->GetShownItemByItemIndex(n)) {
    UpdateLoadingTip(tip, false);
    list->OnItemSizeChanged(tip->ItemIndex());
  }
}
