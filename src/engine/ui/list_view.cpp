/*
 * Shows long lists and grids with few item objects: those near the viewport exist, the others are
 * just arithmetic on indexes. An Init call binds the ScrollRect, fills the template pools and runs
 * the first update. After that, each LateUpdate turns the scroll position into an index range,
 * recycles items outside it and asks the provider callback for missing ones, which the provider
 * obtains through NewListViewItem. The list measures its items and may need several rounds, while
 * the grid uses one fixed cell step. The updating_ flag stops callbacks from re-entering a running
 * update.
 */
#include "engine/ui/list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"

namespace engine {

namespace {
// Axis 0 is x and anything else is y, which lets one code path serve vertical and horizontal
// lists.
float Get(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
void Set2(Vector2& v, int a, float f) { (a == 0 ? v.x : v.y) = f; }
}  // namespace

// ---- pools ----

namespace detail {

// Registers a template under its object name. A null prefab or a name already present is ignored,
// so the padding of the first registration stays.
template <class TItem>
void LoopItemPools<TItem>::AddTemplate(GameObject* prefab, float padding, int32_t initCount, Transform* content) {
  if (!prefab) return;
  if (Find(prefab->name())) return;
  Pool p;
  p.name = prefab->name();
  p.prefab = prefab;
  p.padding = padding;
  // The pool has to be in the list before the loop below, because Get looks it up by name.
  pools_.push_back(std::move(p));
  // The template may itself be a child of the content, so it is hidden to keep it from showing up
  // as an item.
  prefab->SetActive(false);
  for (int32_t i = 0; i < initCount; ++i) {
    TItem* item = Get(prefab->name(), content);
    if (item) Recycle(item, prefab->name());
  }
}

// The pointer refers to an element of pools_, so don't keep it across AddTemplate, which adds to
// that container.
template <class TItem>
const typename LoopItemPools<TItem>::Pool* LoopItemPools<TItem>::Find(const std::string& name) const {
  for (const auto& p : pools_)
    if (p.name == name) return &p;
  return nullptr;
}

template <class TItem>
TItem* LoopItemPools<TItem>::Get(const std::string& name, Transform* content) {
  Pool* p = Find(name);
  if (!p) {
    Debug::LogError("The list has no item template named " + name);
    return nullptr;
  }
  // Takes the most recently recycled item first. An entry whose object is gone yields null; it is
  // dropped and the next one is tried.
  while (!p->free.empty()) {
    TItem* item = p->free.back().Get();
    p->free.pop_back();
    if (!item) continue;
    item->gameObject()->SetActive(true);
    return item;
  }
  GameObject* prefab = p->prefab.Get();
  if (!prefab) return nullptr;
  GameObject* go = Object::Instantiate(prefab, content, false);
  if (!go) return nullptr;
  go->SetName(name);
  ++created_;
  TItem* item = go->GetComponent<TItem>();
  // The prefab needs no item component of its own; a copy without one gets it here.
  if (!item) item = go->AddComponent<TItem>();
  // The template was deactivated when it was registered, so the copy is switched on explicitly.
  go->SetActive(true);
  return item;
}

// Call this once for each time an item is handed out: a second call would add a second free entry,
// and one object could then be given to two indexes. An item with an unknown template name is
// hidden but not kept for reuse.
template <class TItem>
void LoopItemPools<TItem>::Recycle(TItem* item, const std::string& name) {
  if (!item) return;
  Pool* p = Find(name);
  item->gameObject()->SetActive(false);
  if (p) p->free.emplace_back(item);
}

template <class TItem>
std::vector<std::string> LoopItemPools<TItem>::names() const {
  std::vector<std::string> out;
  for (const auto& p : pools_) out.push_back(p.name);
  return out;
}

// The member functions are defined in this source file, so each item type used elsewhere has to be
// instantiated here.
template class LoopItemPools<LoopListViewItem2>;
template class LoopItemPools<LoopGridViewItem>;

}  // namespace detail

// ---- shared ----

void LoopViewBase::OnBeginDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  // Set before the hook and the callback, so both see the drag as running. UpdateSnap does nothing
  // while the flag is set.
  dragging_ = true;
  OnDragStarted();
  if (mOnBeginDragAction.Alive()) mOnBeginDragAction();
}

void LoopViewBase::OnDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  OnDragStep();
  if (mOnDragingAction.Alive()) mOnDragingAction();
}

void LoopViewBase::OnEndDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  // Cleared before the callback; from the next LateUpdate on, snapping may start.
  dragging_ = false;
  if (mOnEndDragAction.Alive()) mOnEndDragAction();
}

// ---- list ----

RectTransform* LoopListView2::ContainerTrans() const {
  ScrollRect* s = scroll_.Get();
  return s ? s->content.Get() : nullptr;
}

float LoopListView2::ViewPortWidth() const {
  ScrollRect* s = scroll_.Get();
  return s ? s->viewRect()->rect().width : 0;
}
float LoopListView2::ViewPortHeight() const {
  ScrollRect* s = scroll_.Get();
  return s ? s->viewRect()->rect().height : 0;
}
float LoopListView2::ViewPortSize() const { return IsVertList() ? ViewPortHeight() : ViewPortWidth(); }

// Distance scrolled from the start edge, growing towards the end of the list in all four
// arrangements. Content at y = 120 in TopToBottom and content at x = -120 in LeftToRight both give
// 120.
float LoopListView2::ScrollOffset() const {
  RectTransform* c = ContainerTrans();
  if (!c) return 0;
  switch (ArrangeType) {
    case ListItemArrangeType::TopToBottom: return c->anchoredPosition.y;
    case ListItemArrangeType::BottomToTop: return -c->anchoredPosition.y;
    case ListItemArrangeType::LeftToRight: return -c->anchoredPosition.x;
    case ListItemArrangeType::RightToLeft: return c->anchoredPosition.x;
  }
  return 0;
}

// Inverse of ScrollOffset; the coordinate across the list stays as it was.
void LoopListView2::SetScrollOffset(float o) {
  RectTransform* c = ContainerTrans();
  if (!c) return;
  Vector2 p = c->anchoredPosition;
  switch (ArrangeType) {
    case ListItemArrangeType::TopToBottom: p.y = o; break;
    case ListItemArrangeType::BottomToTop: p.y = -o; break;
    case ListItemArrangeType::LeftToRight: p.x = -o; break;
    case ListItemArrangeType::RightToLeft: p.x = o; break;
  }
  c->SetAnchoredPosition(p);
}

// sizes_ holds just the lengths that differ from the default, so a missing entry means the default
// size.
float LoopListView2::SizeOf(int32_t index) const {
  auto it = sizes_.find(index);
  return it == sizes_.end() ? defaultSize_ : it->second;
}

// Start of an item, measured from the start of item 0; for the total count it is the end of the
// list. With a default of 100 and item 1 measured at 150, PosOf(3) is 300 + 50 = 350. Negative
// indexes run backwards: with item -1 at 150, PosOf(-1) is -100 - 50 = -150.
float LoopListView2::PosOf(int32_t index) const {
  // Default-sized items plus the differences of the measured ones in between.
  float pos = static_cast<float>(index) * defaultSize_;
  if (index >= 0) {
    for (auto it = sizes_.lower_bound(0); it != sizes_.end() && it->first < index; ++it) pos += it->second - defaultSize_;
  } else {
    for (auto it = sizes_.lower_bound(index); it != sizes_.end() && it->first < 0; ++it) pos -= it->second - defaultSize_;
  }
  return pos;
}

float LoopListView2::TotalSize() const { return total_ > 0 ? PosOf(total_) : 0; }

// An endless list has no limits. Otherwise 500 units of items in a view of 300 allow offsets from
// 0 to 200, and a list shorter than the view stays at 0.
float LoopListView2::ClampOffset(float offset) const {
  if (IsEndless()) return offset;
  float maxOffset = std::max(0.0f, TotalSize() - ViewPortSize());
  return Mathf::Clamp(offset, 0.0f, maxOffset);
}

// The length includes the template's padding and the item's own, so spacing is part of each item
// and positions are plain sums of lengths.
float LoopListView2::ItemLength(LoopListViewItem2* item) const {
  Rect r = item->CachedRectTransform()->rect();
  return (IsVertList() ? r.height : r.width) + item->templatePadding_ + item->Padding;
}

// Erasing default lengths keeps the map small, and with it the walk in PosOf.
void LoopListView2::RecordSize(int32_t index, LoopListViewItem2* item) {
  float len = ItemLength(item);
  if (len == defaultSize_)
    sizes_.erase(index);
  else
    sizes_[index] = len;
}

// Pins the item to the start edge along the list and leaves its anchors and position across the
// list as they are.
void LoopListView2::Place(LoopListViewItem2* item, int32_t index) {
  RectTransform* rt = item->CachedRectTransform();
  float pos = PosOf(index);
  Vector2 amin = rt->anchorMin, amax = rt->anchorMax, pivot = rt->pivot, ap = rt->anchoredPosition;
  const int axis = IsVertList() ? 1 : 0;
  // Lists that start at the top or right run against the direction of the axis, so their edge is 1
  // and their positions are negative: an item at 200 in TopToBottom gets y = -200.
  bool fromEnd = ArrangeType == ListItemArrangeType::TopToBottom || ArrangeType == ListItemArrangeType::RightToLeft;
  float edge = fromEnd ? 1.0f : 0.0f;
  Set2(amin, axis, edge);
  Set2(amax, axis, edge);
  Set2(pivot, axis, edge);
  Set2(ap, axis, fromEnd ? -pos : pos);
  // Anchors and pivot normally need writing at the first placement; later calls move the item, or
  // do nothing when it already sits right. The fields are written together and then applied once.
  if (amin != rt->anchorMin || amax != rt->anchorMax || pivot != rt->pivot) {
    rt->anchorMin = amin;
    rt->anchorMax = amax;
    rt->pivot = pivot;
    rt->anchoredPosition = ap;
    rt->ApplyLayout(true);
  } else if (ap != rt->anchoredPosition) {
    rt->SetAnchoredPosition(ap);
  }
}

void LoopListView2::InitListView(int32_t itemTotalCount, ItemProvider onGetItemByIndex, const LoopListViewInitParam* param) {
  if (inited_) {
    Debug::LogError("LoopListView2.InitListView may be called only once");
    return;
  }
  scroll_ = GetComponent<ScrollRect>();
  RectTransform* content = ContainerTrans();
  // Returning before inited_ is set means that Init can be called again once the object is set up.
  if (!scroll_ || !content) {
    Debug::LogError("LoopListView2 needs a ScrollRect with a content on the same object");
    return;
  }
  if (param) param_ = *param;
  provider_ = std::move(onGetItemByIndex);
  // Must be set before IsEndless and the first update, which depend on the count.
  total_ = itemTotalCount;
  ScrollRect* s = scroll_.Get();
  s->horizontal = !IsVertList();
  s->vertical = IsVertList();
  if (IsEndless()) s->movementType = ScrollRect::MovementType::Unrestricted;
  // The content hangs from the list's start edge and stretches across it.
  switch (ArrangeType) {
    case ListItemArrangeType::TopToBottom:
      content->anchorMin = {0, 1}, content->anchorMax = {1, 1}, content->pivot = {0, 1};
      break;
    case ListItemArrangeType::BottomToTop:
      content->anchorMin = {0, 0}, content->anchorMax = {1, 0}, content->pivot = {0, 0};
      break;
    case ListItemArrangeType::LeftToRight:
      content->anchorMin = {0, 0}, content->anchorMax = {0, 1}, content->pivot = {0, 1};
      break;
    case ListItemArrangeType::RightToLeft:
      content->anchorMin = {1, 0}, content->anchorMax = {1, 1}, content->pivot = {1, 1};
      break;
  }
  // The anchors already stretch the content across the list, so a zero sizeDelta makes it exactly
  // as wide as its parent in that direction.
  Vector2 sd = content->sizeDelta;
  Set2(sd, IsVertList() ? 0 : 1, 0);
  content->sizeDelta = sd;
  content->anchoredPosition = Vector2::zero();
  content->ApplyLayout(true);
  // Templates.
  std::vector<ItemPrefabConfData> templates = ItemPrefabDataList;
  // Without configured templates, the content's children that carry an item component serve
  // instead. They are collected before AddTemplate runs, since that may add children to the
  // content being walked.
  if (templates.empty()) {
    for (int i = 0; i < content->childCount(); ++i) {
      GameObject* child = content->GetChild(i)->gameObject();
      if (child->GetComponent<LoopListViewItem2>()) templates.push_back({child, 0, 0});
    }
  }
  bool first = true;
  for (auto& t : templates) {
    GameObject* prefab = t.mItemPrefab.Get();
    if (!prefab) continue;
    // The first usable template sets the default length; items of other lengths are corrected once
    // measured. The default is used as a divisor in UpdateListView, so the configured fallback
    // must be positive too.
    if (first) {
      Rect r = prefab->rectTransform() ? prefab->rectTransform()->rect() : Rect();
      float len = (IsVertList() ? r.height : r.width) + t.mPadding;
      defaultSize_ = len > 0 ? len : param_.mItemDefaultWithPaddingSize;
      first = false;
    }
    pools_.AddTemplate(prefab, t.mPadding, t.mInitCreateCount, content);
  }
  if (first) defaultSize_ = param_.mItemDefaultWithPaddingSize;
  // Set before the update, which returns at once on a list that isn't initialized.
  inited_ = true;
  UpdateListView();
}

// Meant to be called from the provider. The stored template name is what Recycle later uses to
// find the right pool.
LoopListViewItem2* LoopListView2::NewListViewItem(const std::string& name) {
  RectTransform* content = ContainerTrans();
  if (!content) return nullptr;
  LoopListViewItem2* item = pools_.Get(name, content);
  if (!item) return nullptr;
  item->prefabName_ = name;
  item->templatePadding_ = pools_.PaddingOf(name);
  item->parent_ = this;
  // A reused object gets a new id as well, so the id marks one use of an item and not the object.
  item->itemId_ = nextItemId_++;
  return item;
}

LoopListViewItem2* LoopListView2::Provide(int32_t index) {
  if (!provider_) return nullptr;
  LoopListViewItem2* item = provider_(this, index);
  if (!item) return nullptr;
  // Written after the callback has returned: inside the provider a reused item still carries its
  // former index, so the provider should go by its argument.
  item->itemIndex_ = index;
  item->parent_ = this;
  return item;
}

void LoopListView2::Recycle(Shown& s) {
  if (LoopListViewItem2* item = s.item.Get()) pools_.Recycle(item, item->prefabName_);
  // The emptied handle marks the entry as vacant, which RefreshItemByItemIndex relies on to remove
  // it.
  s.item.Reset();
}

void LoopListView2::RecycleAll() {
  for (auto& s : shown_) Recycle(s);
  shown_.clear();
}

LoopListViewItem2* LoopListView2::GetShownItemByItemIndex(int32_t index) const {
  for (const auto& s : shown_)
    if (s.index == index) return s.item.Get();
  return nullptr;
}

// Here i counts positions among the shown items, not list indexes. With items 7 to 12 shown, 0
// gives item 7.
LoopListViewItem2* LoopListView2::GetShownItemByIndex(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(shown_.size())) return nullptr;
  return shown_[static_cast<size_t>(i)].item.Get();
}

void LoopListView2::UpdateContentSize() {
  RectTransform* c = ContainerTrans();
  if (!c) return;
  // An endless list has no total length, so its content is just as long as the view.
  float length = IsEndless() ? ViewPortSize() : std::max(TotalSize(), 0.0f);
  auto axis = IsVertList() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal;
  float now = IsVertList() ? c->rect().height : c->rect().width;
  if (now != length) c->SetSizeWithCurrentAnchors(axis, length);
}

void LoopListView2::UpdateListView() {
  // The provider runs inside the loop below and may call methods that end up here again; such a
  // nested call is ignored.
  if (!inited_ || updating_) return;
  updating_ = true;
  // Measuring new items can shift the ones after them and so change which indexes are in view.
  // With a default of 100, a view of 300 and no creation distance, round one makes items 0 to 2.
  // If each measures 50, they end at 150 and the next round adds items 3 and 4. The loop ends when
  // no length changes, and the cap stops it when lengths never settle.
  for (int round = 0; round < 4; ++round) {
    UpdateContentSize();
    const float offset = ScrollOffset(), view = ViewPortSize();
    // Indexes whose items overlap the view widened by the creation distance.
    auto indexAt = [&](float p) {
      // The default size gives a first guess, then the walk corrects it for measured items. With a
      // default of 100 and items 0 to 2 at 50, position 160 starts at index 1 and moves to 3,
      // which spans 150 to 250. The guards bound the walk.
      int32_t i = static_cast<int32_t>(std::floor(p / defaultSize_));
      for (int guard = 0; guard < 100000 && PosOf(i) > p; ++guard) --i;
      for (int guard = 0; guard < 100000 && PosOf(i + 1) <= p; ++guard) ++i;
      return i;
    };
    int32_t first = indexAt(offset - param_.mDistanceForNew0);
    // An item that starts exactly at the far edge is not in view.
    int32_t last = indexAt(offset + view + param_.mDistanceForNew0 - 0.001f);
    // The recycle distance should be at least the creation distance. The wider range lets an item
    // at the edge stay instead of being recycled and requested again while the list moves
    // slightly.
    int32_t keepFirst = indexAt(offset - param_.mDistanceForRecycle0);
    int32_t keepLast = indexAt(offset + view + param_.mDistanceForRecycle0 - 0.001f);
    if (!IsEndless()) {
      // For an empty list this leaves first at 0 and last at -1, so nothing is requested.
      first = std::max(first, 0);
      keepFirst = std::max(keepFirst, 0);
      last = std::min(last, total_ - 1);
      keepLast = std::min(keepLast, total_ - 1);
    }
    // Out of view (or out of the list): back to the pools.
    std::vector<Shown> kept;
    for (auto& s : shown_) {
      if (!s.item || s.index < keepFirst || s.index > keepLast || !InRange(s.index))
        Recycle(s);
      else
        kept.push_back(s);
    }
    shown_ = std::move(kept);
    bool changed = false;
    // Missing indexes in view.
    for (int32_t i = first; i <= last; ++i) {
      if (GetShownItemByItemIndex(i)) continue;
      LoopListViewItem2* item = Provide(i);
      // A null leaves the index without an item; as it isn't shown, it is asked for again in a
      // later update.
      if (!item) {
        if (IsEndless() && i > first) break;  // the end of an endless list in this direction
        continue;
      }
      shown_.push_back({i, item});
    }
    // New items were appended at the end. GetShownItemByIndex and the tie rule in
    // NearestToSnapPoint rely on index order.
    std::sort(shown_.begin(), shown_.end(), [](const Shown& a, const Shown& b) { return a.index < b.index; });
    for (auto& s : shown_) {
      float before = SizeOf(s.index);
      RecordSize(s.index, s.item.Get());
      if (SizeOf(s.index) != before) changed = true;
    }
    // Placed after the whole measuring loop, because one changed length moves every item after it.
    for (auto& s : shown_) Place(s.item.Get(), s.index);
    if (!changed) break;
  }
  // The last round may have changed lengths after its own content update.
  UpdateContentSize();
  updating_ = false;
}

void LoopListView2::SetListItemCount(int32_t itemCount, bool resetPos) {
  if (!inited_) return;
  total_ = itemCount;
  // Drops the lengths of removed items, so they aren't applied to new items if the list grows
  // again.
  if (total_ >= 0) sizes_.erase(sizes_.lower_bound(total_), sizes_.end());
  // Remaining inertia would otherwise carry the list away from the position set below.
  if (ScrollRect* s = scroll_.Get()) s->StopMovement();
  if (resetPos) {
    RecycleAll();
    SetScrollOffset(0);
  } else {
    // Items still shown keep their contents; call RefreshAllShownItem when the data changed too.
    // The offset is clamped to the new length: cutting 20 items of 100 to 10, with a view of 300,
    // turns 1700 into 700.
    UpdateContentSize();
    SetScrollOffset(ClampOffset(ScrollOffset()));
  }
  UpdateListView();
}

void LoopListView2::RefreshAllShownItem() {
  if (!inited_) return;
  // The indexes are copied because RecycleAll clears shown_. Recycling everything first lets the
  // provider reuse the same objects.
  std::vector<int32_t> indexes;
  for (auto& s : shown_) indexes.push_back(s.index);
  RecycleAll();
  for (int32_t i : indexes) {
    if (!InRange(i)) continue;
    if (LoopListViewItem2* item = Provide(i)) shown_.push_back({i, item});
  }
  UpdateListView();
}

void LoopListView2::RefreshItemByItemIndex(int32_t index) {
  for (auto& s : shown_) {
    if (s.index != index) continue;
    // Recycled before the provider runs, so a request for the same template can get this object
    // back. If the provider returns null, the entry stays vacant and is removed below.
    Recycle(s);
    if (LoopListViewItem2* item = Provide(index)) s.item = item;
  }
  shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [](const Shown& s) { return !s.item; }), shown_.end());
  UpdateListView();
}

void LoopListView2::MovePanelToItemIndex(int32_t itemIndex, float offset) {
  if (!inited_) return;
  if (!IsEndless()) {
    // An empty list has no valid index, and clamping to 0..-1 would be undefined.
    if (total_ == 0) return;
    itemIndex = std::clamp(itemIndex, 0, total_ - 1);
  }
  if (ScrollRect* s = scroll_.Get()) s->StopMovement();
  // The offset is the gap left between the start of the view and the item: an item at 500 with
  // offset 20 scrolls to 480, within the limits of the list.
  SetScrollOffset(ClampOffset(PosOf(itemIndex) - offset));
  UpdateListView();
}

// For a shown item the new length is recorded and the neighbours move at once; the update then
// fills or frees whatever the change brought into or out of view.
void LoopListView2::OnItemSizeChanged(int32_t itemIndex) {
  if (LoopListViewItem2* item = GetShownItemByItemIndex(itemIndex)) {
    RecordSize(itemIndex, item);
    for (auto& s : shown_) Place(s.item.Get(), s.index);
  }
  UpdateListView();
}

// The result is relative to the top-left corner of the viewport with y pointing up, so a corner 30
// to the right and 50 below gives (30, -50).
Vector3 LoopListView2::GetItemCornerPosInViewPort(LoopListViewItem2* item, ItemCornerEnum corner) const {
  ScrollRect* s = scroll_.Get();
  if (!item || !s) return {};
  Vector3 c[4];
  item->CachedRectTransform()->GetWorldCorners(c);
  int k = 0;
  switch (corner) {
    case ItemCornerEnum::LeftBottom: k = 0; break;
    case ItemCornerEnum::LeftTop: k = 1; break;
    case ItemCornerEnum::RightTop: k = 2; break;
    case ItemCornerEnum::RightBottom: k = 3; break;
  }
  RectTransform* view = s->viewRect();
  Vector3 local = view->InverseTransformPoint(c[k]);
  Rect r = view->rect();
  return {local.x - r.xMin(), local.y - r.yMax(), local.z};
}

void LoopListView2::OnDragStarted() {
  // A drag cancels a requested snap as well as an automatic one, so the list doesn't pull back
  // after release.
  snapping_ = false;
  snapRequested_ = false;
}

// Scroll offset at which the item's snap point meets the view's. With pivots of 0.5, an item of
// 100 at 400 in a view of 300 gives 400 + 50 - 150 = 300. Pivots count from the bottom left, hence
// the 1 - pivot for lists that start at the top or right. Because of the clamp, items near the
// ends may not reach the snap point.
float LoopListView2::SnapTargetOffset(int32_t index) const {
  float len = SizeOf(index), view = ViewPortSize();
  float itemPt = 0, viewPt = 0;
  switch (ArrangeType) {
    case ListItemArrangeType::TopToBottom:
      itemPt = len * (1 - ItemSnapPivot.y);
      viewPt = view * (1 - ViewPortSnapPivot.y);
      break;
    case ListItemArrangeType::BottomToTop:
      itemPt = len * ItemSnapPivot.y;
      viewPt = view * ViewPortSnapPivot.y;
      break;
    case ListItemArrangeType::LeftToRight:
      itemPt = len * ItemSnapPivot.x;
      viewPt = view * ViewPortSnapPivot.x;
      break;
    case ListItemArrangeType::RightToLeft:
      itemPt = len * (1 - ItemSnapPivot.x);
      viewPt = view * (1 - ViewPortSnapPivot.x);
      break;
  }
  return ClampOffset(PosOf(index) + itemPt - viewPt);
}

int32_t LoopListView2::NearestToSnapPoint() const {
  // The lowest integer means that nothing is shown; -1 can't serve because endless lists use
  // negative indexes.
  int32_t best = std::numeric_limits<int32_t>::min();
  float bestDist = std::numeric_limits<float>::max(), offset = ScrollOffset();
  for (const auto& s : shown_) {
    float d = std::fabs(SnapTargetOffset(s.index) - offset);
    // Strictly less, so on a tie the lower index wins, for example when several items near the
    // start clamp to offset 0.
    if (d < bestDist) {
      bestDist = d;
      best = s.index;
    }
  }
  return best;
}

void LoopListView2::SetSnapTargetItemIndex(int32_t itemIndex) {
  snapTarget_ = itemIndex;
  // Lets UpdateSnap run for this target even when ItemSnapEnable is off.
  snapRequested_ = true;
  snapping_ = true;
}

void LoopListView2::ClearSnapData() {
  snapRequested_ = false;
  snapping_ = false;
  snapTarget_ = std::numeric_limits<int32_t>::min();
}

void LoopListView2::FinishSnapImmediately() {
  if (!snapping_) return;
  SetScrollOffset(SnapTargetOffset(snapTarget_));
  UpdateListView();
  // Cleared before the callback, so the callback can start another snap without having it wiped.
  // The update above comes first so that the target item can be looked up.
  snapping_ = snapRequested_ = false;
  if (mOnSnapItemFinished.Alive()) mOnSnapItemFinished(this, GetShownItemByItemIndex(snapTarget_));
}

void LoopListView2::UpdateSnap(float dt) {
  ScrollRect* s = scroll_.Get();
  if (!s || dragging_ || (!ItemSnapEnable && !snapRequested_)) return;
  const int axis = IsVertList() ? 1 : 0;
  if (!snapping_) {
    // An automatic snap waits until the list has slowed below the threshold.
    if (!ItemSnapEnable || std::fabs(Get(s->velocity(), axis)) >= param_.mSnapVecThreshold) return;
    int32_t n = NearestToSnapPoint();
    // A list already within half a unit is left alone; otherwise it would snap and report the end
    // again on every frame.
    if (n == std::numeric_limits<int32_t>::min() || std::fabs(SnapTargetOffset(n) - ScrollOffset()) < 0.5f) return;
    snapTarget_ = n;
    snapping_ = true;
  }
  // Inertia left in the ScrollRect would work against the steps below.
  s->StopMovement();
  // Computed anew each frame, since items measured on the way can shift the target.
  float cur = ScrollOffset(), target = SnapTargetOffset(snapTarget_);
  float delta = target - cur;
  // Covers a fraction of the remaining distance, so the motion slows as it nears the target. With
  // dt 0.02 and a rate of 0.3 the fraction is 0.02 / 0.09, and 90 units left give a step of 20.
  // The lower bound prevents a division by zero and the upper one overshooting.
  float step = delta * std::min(1.0f, dt / std::max(0.01f, param_.mSmoothDumpRate * 0.3f));
  float cap = SnapMoveDefaultMaxAbsVec * dt;
  if (std::fabs(step) > cap) step = step > 0 ? cap : -cap;
  // Lands on the exact target once within half a unit; shrinking steps alone would just creep
  // towards it.
  if (std::fabs(delta) < 0.5f || std::fabs(delta - step) < 0.5f) {
    SetScrollOffset(target);
    UpdateListView();
    snapping_ = snapRequested_ = false;
    if (mOnSnapItemFinished.Alive()) mOnSnapItemFinished(this, GetShownItemByItemIndex(snapTarget_));
    return;
  }
  SetScrollOffset(cur + step);
}

void LoopListView2::LateUpdate() {
  if (!inited_) return;
  // Runs before the snap so that the target uses current lengths. A snap step made afterwards is
  // picked up by the update of the next frame.
  UpdateListView();
  UpdateSnap(Time::unscaledDeltaTime());
  int32_t n = NearestToSnapPoint();
  // Tracked whether or not snapping is enabled, and reported when the index changes; the item
  // passed is null if nothing is shown.
  if (n != nearest_) {
    nearest_ = n;
    if (mOnSnapNearestChanged.Alive()) mOnSnapNearestChanged(this, GetShownItemByItemIndex(n));
  }
}

// ---- grid ----

int32_t LoopGridView::ColumnCount() const {
  // At least 1, so the division below is valid. The other count rounds up: 10 items in 3 fixed
  // rows need (10 + 2) / 3 = 4 columns.
  int32_t fixed = std::max(1, FixedRowOrColumnCount);
  if (FixedType == GridFixedType::ColumnCountFixed) return fixed;
  return total_ <= 0 ? 0 : (total_ + fixed - 1) / fixed;
}

int32_t LoopGridView::RowCount() const {
  int32_t fixed = std::max(1, FixedRowOrColumnCount);
  if (FixedType == GridFixedType::RowCountFixed) return fixed;
  return total_ <= 0 ? 0 : (total_ + fixed - 1) / fixed;
}

void LoopGridView::InitGridView(int32_t itemTotalCount, ItemProvider onGetItemByIndex) {
  if (inited_) {
    Debug::LogError("LoopGridView.InitGridView may be called only once");
    return;
  }
  scroll_ = GetComponent<ScrollRect>();
  ScrollRect* s = scroll_.Get();
  RectTransform* content = s ? s->content.Get() : nullptr;
  if (!content) {
    Debug::LogError("LoopGridView needs a ScrollRect with a content on the same object");
    return;
  }
  provider_ = std::move(onGetItemByIndex);
  // The grid has no endless mode; a negative count becomes 0.
  total_ = std::max(0, itemTotalCount);
  bool vertical = FixedType == GridFixedType::ColumnCountFixed;
  s->vertical = vertical;
  s->horizontal = !vertical;
  bool right = ArrangeType == GridItemArrangeType::TopRightToBottomLeft || ArrangeType == GridItemArrangeType::BottomRightToTopLeft;
  bool bottom = ArrangeType == GridItemArrangeType::BottomLeftToTopRight || ArrangeType == GridItemArrangeType::BottomRightToTopLeft;
  Vector2 corner(right ? 1.0f : 0.0f, bottom ? 0.0f : 1.0f);
  // Unlike the list's content, this one is pinned to a single corner and not stretched, so
  // UpdateContentSize sets both its width and height.
  content->anchorMin = content->anchorMax = content->pivot = corner;
  content->anchoredPosition = Vector2::zero();
  content->ApplyLayout(true);
  std::vector<ItemPrefabConfData> templates = ItemPrefabDataList;
  if (templates.empty())
    for (int i = 0; i < content->childCount(); ++i) {
      GameObject* child = content->GetChild(i)->gameObject();
      if (child->GetComponent<LoopGridViewItem>()) templates.push_back({child, 0, 0});
    }
  for (auto& t : templates) {
    GameObject* prefab = t.mItemPrefab.Get();
    if (!prefab) continue;
    // An ItemSize left at zero is taken from the first template that has a rectangle; every cell
    // then uses that one size.
    if (ItemSize == Vector2::zero() && prefab->rectTransform()) ItemSize = prefab->rectTransform()->rect().size();
    pools_.AddTemplate(prefab, t.mPadding, t.mInitCreateCount, content);
  }
  inited_ = true;
  UpdateGridView();
}

LoopGridViewItem* LoopGridView::NewListViewItem(const std::string& name) {
  ScrollRect* s = scroll_.Get();
  if (!s || !s->content) return nullptr;
  LoopGridViewItem* item = pools_.Get(name, s->content.Get());
  if (!item) return nullptr;
  item->prefabName_ = name;
  item->parent_ = this;
  return item;
}

LoopGridViewItem* LoopGridView::GetShownItemByItemIndex(int32_t index) const {
  for (const auto& s : shown_)
    if (s.index == index) return s.item.Get();
  return nullptr;
}

void LoopGridView::RecycleAll() {
  for (auto& s : shown_)
    if (LoopGridViewItem* item = s.item.Get()) pools_.Recycle(item, item->prefabName_);
  shown_.clear();
}

void LoopGridView::UpdateContentSize() {
  ScrollRect* s = scroll_.Get();
  RectTransform* c = s ? s->content.Get() : nullptr;
  if (!c) return;
  Vector2 step = CellStep();
  // Each column step brings a gap with it, and the one after the last column is taken off: 3 steps
  // of 110 with a gap of 10 give 320 plus the padding.
  float w = Padding.horizontal() + ColumnCount() * step.x - (ColumnCount() > 0 ? ItemPadding.x : 0);
  float h = Padding.vertical() + RowCount() * step.y - (RowCount() > 0 ? ItemPadding.y : 0);
  if (c->sizeDelta != Vector2(w, h)) c->SetSizeDelta({w, h});
}

void LoopGridView::UpdateGridView() {
  ScrollRect* s = scroll_.Get();
  if (!inited_ || updating_ || !s || !s->content) return;
  updating_ = true;
  UpdateContentSize();
  RectTransform* content = s->content.Get();
  Vector2 view = s->viewRect()->rect().size();
  Vector2 step = CellStep();
  bool right = ArrangeType == GridItemArrangeType::TopRightToBottomLeft || ArrangeType == GridItemArrangeType::BottomRightToTopLeft;
  bool bottom = ArrangeType == GridItemArrangeType::BottomLeftToTopRight || ArrangeType == GridItemArrangeType::BottomRightToTopLeft;
  // Scroll distances from the start corner on both axes.
  float ox = right ? content->anchoredPosition.x : -content->anchoredPosition.x;
  float oy = bottom ? -content->anchoredPosition.y : content->anchoredPosition.y;
  auto range = [](float offset, float size, float pad, float stepLen, int32_t count, int32_t& lo, int32_t& hi) {
    // Without a usable step the whole line counts as in view. With a count of 0, hi is -1 and the
    // loops below do nothing.
    if (stepLen <= 0 || count <= 0) {
      lo = 0;
      hi = count - 1;
      return;
    }
    // Offset 250, padding 20, step 110 and a view of 300 give floor(230 / 110) = 2 to
    // floor(529.999 / 110) = 4. The small deduction leaves out a cell that starts exactly at the
    // far edge.
    lo = std::max(0, static_cast<int32_t>(std::floor((offset - pad) / stepLen)));
    hi = std::min(count - 1, static_cast<int32_t>(std::floor((offset + size - pad - 0.001f) / stepLen)));
  };
  int32_t c0, c1, r0, r1;
  range(ox, view.x, static_cast<float>(right ? Padding.right : Padding.left), step.x, ColumnCount(), c0, c1);
  range(oy, view.y, static_cast<float>(bottom ? Padding.bottom : Padding.top), step.y, RowCount(), r0, r1);
  const int32_t cols = ColumnCount(), rows = RowCount();
  // Fixed columns fill row by row, fixed rows column by column. Row 2, column 1 is index 9 with 4
  // columns and index 5 with 3 rows.
  auto indexOf = [&](int32_t r, int32_t c) {
    return FixedType == GridFixedType::ColumnCountFixed ? r * cols + c : c * rows + r;
  };
  std::vector<Shown> kept;
  for (auto& sh : shown_) {
    LoopGridViewItem* item = sh.item.Get();
    bool inView = item && item->row_ >= r0 && item->row_ <= r1 && item->column_ >= c0 && item->column_ <= c1 &&
                  sh.index < total_;
    if (inView)
      kept.push_back(sh);
    else if (item)
      pools_.Recycle(item, item->prefabName_);
  }
  shown_ = std::move(kept);
  for (int32_t r = r0; r <= r1; ++r) {
    for (int32_t c = c0; c <= c1; ++c) {
      int32_t index = indexOf(r, c);
      // The last row or column may be partly filled: with 10 items in 4 columns, row 2, column 2
      // would be index 10 and is skipped.
      if (index < 0 || index >= total_ || GetShownItemByItemIndex(index)) continue;
      LoopGridViewItem* item = provider_ ? provider_(this, index, r, c) : nullptr;
      if (!item) continue;
      item->itemIndex_ = index;
      item->row_ = r;
      item->column_ = c;
      RectTransform* rt = item->CachedRectTransform();
      Vector2 corner(right ? 1.0f : 0.0f, bottom ? 0.0f : 1.0f);
      // Placed once, when the cell is filled. Items that stay shown aren't moved again, so changed
      // sizes or paddings reach them through RefreshAllShownItem.
      rt->anchorMin = rt->anchorMax = rt->pivot = corner;
      float x = (right ? Padding.right : Padding.left) + c * step.x;
      float y = (bottom ? Padding.bottom : Padding.top) + r * step.y;
      rt->sizeDelta = ItemSize;
      // Positions grow away from the start corner, so x is negated for a right corner and y for a
      // top one.
      rt->anchoredPosition = {right ? -x : x, bottom ? y : -y};
      rt->ApplyLayout(true);
      shown_.push_back({index, item});
    }
  }
  std::sort(shown_.begin(), shown_.end(), [](const Shown& a, const Shown& b) { return a.index < b.index; });
  updating_ = false;
}

void LoopGridView::SetListItemCount(int32_t itemCount, bool resetPos) {
  if (!inited_) return;
  total_ = std::max(0, itemCount);
  ScrollRect* s = scroll_.Get();
  if (s) s->StopMovement();
  if (resetPos && s && s->content) {
    RecycleAll();
    s->content->SetAnchoredPosition(Vector2::zero());
  }
  UpdateGridView();
}

// Does nothing before initialization, when no items are shown and the update returns at once.
void LoopGridView::RefreshAllShownItem() {
  RecycleAll();
  UpdateGridView();
}

void LoopGridView::MovePanelToItemByIndex(int32_t itemIndex, float offsetX, float offsetY) {
  ScrollRect* s = scroll_.Get();
  if (!inited_ || !s || !s->content || total_ == 0) return;
  itemIndex = std::clamp(itemIndex, 0, total_ - 1);
  int32_t cols = ColumnCount(), rows = RowCount();
  // Reverses the index formula of UpdateGridView: index 9 with 4 columns is row 2, column 1. Both
  // counts are at least 1 here because an empty grid has already returned.
  int32_t r = FixedType == GridFixedType::ColumnCountFixed ? itemIndex / cols : itemIndex % rows;
  int32_t c = FixedType == GridFixedType::ColumnCountFixed ? itemIndex % cols : itemIndex / rows;
  Vector2 step = CellStep();
  Vector2 view = s->viewRect()->rect().size();
  Vector2 content = s->content->rect().size();
  // Padding isn't added, so the target keeps the space before the grid in view: column 5 with a
  // step of 110 and an offset of 10 scrolls to 540 if the content is long enough.
  float x = Mathf::Clamp(c * step.x - offsetX, 0.0f, std::max(0.0f, content.x - view.x));
  float y = Mathf::Clamp(r * step.y - offsetY, 0.0f, std::max(0.0f, content.y - view.y));
  bool right = ArrangeType == GridItemArrangeType::TopRightToBottomLeft || ArrangeType == GridItemArrangeType::BottomRightToTopLeft;
  bool bottom = ArrangeType == GridItemArrangeType::BottomLeftToTopRight || ArrangeType == GridItemArrangeType::BottomRightToTopLeft;
  s->StopMovement();
  s->content->SetAnchoredPosition({right ? x : -x, bottom ? -y : y});
  UpdateGridView();
}

void LoopGridView::LateUpdate() {
  // Checked every frame, so the grid follows the content whether a drag, inertia or code moved it.
  if (inited_) UpdateGridView();
}

}  // namespace engine
