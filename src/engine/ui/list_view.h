#pragma once
// Recycled scrolling lists: a ScrollRect whose content holds only the items that are in view.
// The owner gives the item count and a provider that returns a filled item for an index; the
// provider takes items from named templates (NewListViewItem), which come out of a pool of
// recycled ones when there are any. Items that scroll out of view go back to their pool.
//
// LoopListView2 lays items out in one line (top to bottom, bottom to top, left to right or
// right to left), each as long as its own rectangle plus its padding; a negative item count
// makes the list endless in both directions (indexes below 0 included) until the provider
// returns null. It can snap an item to a point of the viewport after a drag. LoopGridView
// lays equal cells out in rows or columns.
//
// Templates are the objects listed in ItemPrefabDataList, or (when the list is empty) the
// content's children that carry an item component; they are hidden at initialisation.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

class LoopListView2;
class LoopGridView;

enum class ListItemArrangeType { TopToBottom = 0, BottomToTop = 1, LeftToRight = 2, RightToLeft = 3 };
enum class ItemCornerEnum { LeftBottom = 0, LeftTop = 1, RightTop = 2, RightBottom = 3 };

struct ItemPrefabConfData {
  Weak<GameObject> mItemPrefab;
  float mPadding = 0;         // extra space after each item of this template
  int32_t mInitCreateCount = 0;  // made up front and kept in the pool
};

class LoopListViewItem2 : public MonoBehaviour {
 public:
  int32_t ItemIndex() const { return itemIndex_; }
  int32_t ItemId() const { return itemId_; }
  const std::string& ItemPrefabName() const { return prefabName_; }
  LoopListView2* ParentListView() const { return parent_.Get(); }
  RectTransform* CachedRectTransform() const { return gameObject()->rectTransform(); }
  // Extra space after this item (added to its template's padding).
  float Padding = 0;
  // The owner sets this once it has set the item up, so that reused items skip it.
  bool IsInitHandlerCalled = false;
  void* UserObjectData = nullptr;
  int32_t UserIntData1 = 0, UserIntData2 = 0;
  std::string UserStringData1, UserStringData2;

 private:
  friend class LoopListView2;
  int32_t itemIndex_ = -1;
  int32_t itemId_ = -1;
  std::string prefabName_;
  float templatePadding_ = 0;
  Weak<LoopListView2> parent_;
};

class LoopGridViewItem : public MonoBehaviour {
 public:
  int32_t ItemIndex() const { return itemIndex_; }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  const std::string& ItemPrefabName() const { return prefabName_; }
  LoopGridView* ParentGridView() const { return parent_.Get(); }
  RectTransform* CachedRectTransform() const { return gameObject()->rectTransform(); }
  bool IsInitHandlerCalled = false;
  void* UserObjectData = nullptr;
  int32_t UserIntData1 = 0, UserIntData2 = 0;

 private:
  friend class LoopGridView;
  int32_t itemIndex_ = -1, row_ = -1, column_ = -1;
  std::string prefabName_;
  Weak<LoopGridView> parent_;
};

namespace detail {
// Templates by name and their recycled instances.
template <class TItem>
class LoopItemPools {
 public:
  struct Pool {
    std::string name;
    Weak<GameObject> prefab;
    float padding = 0;
    std::vector<Weak<TItem>> free;
  };
  void Clear() { pools_.clear(); }
  void AddTemplate(GameObject* prefab, float padding, int32_t initCount, Transform* content);
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  // An item from the pool (or a new copy of the template), active; null for an unknown name.
  TItem* Get(const std::string& name, Transform* content);
  void Recycle(TItem* item, const std::string& name);
  float PaddingOf(const std::string& name) const {
    const Pool* p = Find(name);
    return p ? p->padding : 0;
  }
  // Copies made of templates so far.
  int32_t createdCount() const { return created_; }
  std::vector<std::string> names() const;

 private:
  const Pool* Find(const std::string& name) const;
  Pool* Find(const std::string& name) { return const_cast<Pool*>(static_cast<const LoopItemPools*>(this)->Find(name)); }
  std::vector<Pool> pools_;
  int32_t created_ = 0;
};
}  // namespace detail

// What both recycled views share: the owner's three drag callbacks (start, each step, end).
class LoopViewBase : public MonoBehaviour, public IBeginDragHandler, public IEndDragHandler, public IDragHandler {
 public:
  Delegate<void()> mOnBeginDragAction;
  Delegate<void()> mOnDragingAction;
  Delegate<void()> mOnEndDragAction;
  bool IsDraging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  virtual void OnDragStarted() {}
  // The scroll rect moved the content for this drag step.
  virtual void OnDragStep() {}
  bool dragging_ = false;
};

// Optional settings of InitListView.
struct LoopListViewInitParam {
  float mDistanceForRecycle0 = 300;  // items this far out of view go back to their pool
  float mDistanceForNew0 = 200;      // items this close to the view are made
  float mSmoothDumpRate = 0.3f;
  float mSnapFinishThreshold = 0.1f;
  float mSnapVecThreshold = 145;
  float mItemDefaultWithPaddingSize = 20;
};

class LoopListView2 : public LoopViewBase {
 public:
  using ItemProvider = std::function<LoopListViewItem2*(LoopListView2*, int32_t)>;
  using ItemAction = Delegate<void(LoopListView2*, LoopListViewItem2*)>;

  std::vector<ItemPrefabConfData> ItemPrefabDataList;
  ListItemArrangeType ArrangeType = ListItemArrangeType::TopToBottom;
  bool ItemSnapEnable = false;
  // The viewport point (0..1, y up) and the item point that snapping brings together.
  Vector2 ViewPortSnapPivot{0.5f, 0.5f};
  Vector2 ItemSnapPivot{0.5f, 0.5f};
  // Snap speed limit, in units per second.
  float SnapMoveDefaultMaxAbsVec = 3400;

  ItemAction mOnSnapItemFinished;
  ItemAction mOnSnapNearestChanged;

  // Sets the list up: the item count (negative: endless) and the provider.
  void InitListView(int32_t itemTotalCount, ItemProvider onGetItemByIndex, const LoopListViewInitParam* param = nullptr);
  bool ListViewInited() const { return inited_; }
  int32_t ItemTotalCount() const { return total_; }
  bool IsEndless() const { return total_ < 0; }
  bool IsVertList() const {
    return ArrangeType == ListItemArrangeType::TopToBottom || ArrangeType == ListItemArrangeType::BottomToTop;
  }
  // Changes the count; with resetPos the list goes back to its start, else it stays where it is.
  void SetListItemCount(int32_t itemCount, bool resetPos = true);
  // Asks the provider again for every shown index.
  void RefreshAllShownItem();
  void RefreshItemByItemIndex(int32_t itemIndex);
  // Scrolls so that the item starts `offset` from the viewport's start edge.
  void MovePanelToItemIndex(int32_t itemIndex, float offset = 0);
  // An item of the named template (recycled or new), for the provider to fill and return.
  LoopListViewItem2* NewListViewItem(const std::string& itemPrefabName);
  LoopListViewItem2* GetShownItemByItemIndex(int32_t itemIndex) const;
  // The i-th shown item, in index order.
  LoopListViewItem2* GetShownItemByIndex(int32_t index) const;
  int32_t ShownItemCount() const { return static_cast<int32_t>(shown_.size()); }
  // The item at that index changed its size: the items after it move.
  void OnItemSizeChanged(int32_t itemIndex);
  // The item's corner in the viewport, measured from the viewport's top-left corner.
  Vector3 GetItemCornerPosInViewPort(LoopListViewItem2* item, ItemCornerEnum corner = ItemCornerEnum::LeftBottom) const;
  float ViewPortSize() const;
  float ViewPortWidth() const;
  float ViewPortHeight() const;
  ScrollRect* scrollRect() const { return scroll_.Get(); }
  RectTransform* ContainerTrans() const;
  // Copies made of the templates so far (what recycling saves).
  int32_t CreatedItemCount() const { return pools_.createdCount(); }

  // Snapping: to a given item (moving there), or the nearest one after drags.
  void SetSnapTargetItemIndex(int32_t itemIndex);
  void ClearSnapData();
  void FinishSnapImmediately();
  int32_t CurSnapNearestItemIndex() const { return nearest_; }

  // Lays the shown items out for the current scroll position (also run every frame).
  void UpdateListView();

 protected:
  void LateUpdate() override;
  void OnDragStarted() override;
  void OnDragStep() override { UpdateListView(); }

 private:
  struct Shown {
    int32_t index;
    Weak<LoopListViewItem2> item;
  };
  float ScrollOffset() const;
  void SetScrollOffset(float offset);
  float SizeOf(int32_t index) const;
  float PosOf(int32_t index) const;
  float TotalSize() const;
  float ClampOffset(float offset) const;
  float ItemLength(LoopListViewItem2* item) const;
  void Place(LoopListViewItem2* item, int32_t index);
  void RecordSize(int32_t index, LoopListViewItem2* item);
  void RecycleAll();
  void Recycle(Shown& s);
  LoopListViewItem2* Provide(int32_t index);
  void UpdateContentSize();
  void UpdateSnap(float dt);
  float SnapTargetOffset(int32_t index) const;
  int32_t NearestToSnapPoint() const;
  bool InRange(int32_t index) const { return total_ < 0 || (index >= 0 && index < total_); }

  ItemProvider provider_;
  Weak<ScrollRect> scroll_;
  detail::LoopItemPools<LoopListViewItem2> pools_;
  LoopListViewInitParam param_;
  std::vector<Shown> shown_;
  std::map<int32_t, float> sizes_;  // measured lengths (with padding) that differ from the default
  float defaultSize_ = 100;
  int32_t total_ = 0;
  int32_t nextItemId_ = 0;
  bool inited_ = false;
  bool updating_ = false;
  // Snapping state.
  int32_t snapTarget_ = std::numeric_limits<int32_t>::min();
  bool snapping_ = false;
  bool snapRequested_ = false;
  int32_t nearest_ = std::numeric_limits<int32_t>::min();
};

class LoopGridView : public LoopViewBase {
 public:
  enum class GridFixedType { ColumnCountFixed = 0, RowCountFixed = 1 };
  enum class GridItemArrangeType { TopLeftToBottomRight = 0, BottomLeftToTopRight = 1, TopRightToBottomLeft = 2, BottomRightToTopLeft = 3 };
  using ItemProvider = std::function<LoopGridViewItem*(LoopGridView*, int32_t itemIndex, int32_t row, int32_t column)>;

  std::vector<ItemPrefabConfData> ItemPrefabDataList;
  GridFixedType FixedType = GridFixedType::ColumnCountFixed;
  int32_t FixedRowOrColumnCount = 1;
  GridItemArrangeType ArrangeType = GridItemArrangeType::TopLeftToBottomRight;
  // The cell (0: the first template's size) and the gaps between cells.
  Vector2 ItemSize;
  Vector2 ItemPadding;
  RectOffset Padding;

  void InitGridView(int32_t itemTotalCount, ItemProvider onGetItemByIndex);
  bool GridViewInited() const { return inited_; }
  int32_t ItemTotalCount() const { return total_; }
  void SetListItemCount(int32_t itemCount, bool resetPos = true);
  void RefreshAllShownItem();
  void MovePanelToItemByIndex(int32_t itemIndex, float offsetX = 0, float offsetY = 0);
  LoopGridViewItem* NewListViewItem(const std::string& itemPrefabName);
  LoopGridViewItem* GetShownItemByItemIndex(int32_t itemIndex) const;
  int32_t ShownItemCount() const { return static_cast<int32_t>(shown_.size()); }
  int32_t RowCount() const;
  int32_t ColumnCount() const;
  ScrollRect* scrollRect() const { return scroll_.Get(); }
  int32_t CreatedItemCount() const { return pools_.createdCount(); }

  void UpdateGridView();

 protected:
  void LateUpdate() override;
  void OnDragStep() override { UpdateGridView(); }

 private:
  struct Shown {
    int32_t index;
    Weak<LoopGridViewItem> item;
  };
  void RecycleAll();
  void UpdateContentSize();
  Vector2 CellStep() const { return ItemSize + ItemPadding; }

  ItemProvider provider_;
  Weak<ScrollRect> scroll_;
  detail::LoopItemPools<LoopGridViewItem> pools_;
  std::vector<Shown> shown_;
  int32_t total_ = 0;
  bool inited_ = false;
  bool updating_ = false;
};

}  // namespace engine
