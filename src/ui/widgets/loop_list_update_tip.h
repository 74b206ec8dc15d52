#pragma once
// The pull-to-load tip of the segment (rank tier) list: when the player pulls the list past
// its last row and lets go, the next page of the ranking is asked for, or, once the season
// has rolled over, paging starts again from page 1. The row after the last data row is the
// tip row (LoopUpdateItem); the list's owner builds it from the template "Update" and tells
// the tip when a page has arrived (OnLoadMoreFinished).
//
// The segment feature lives above the UI: it implements SegmentListSource and installs a
// finder that answers the current world's managers. Without one the tip stays inert.
#include <cstdint>
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/list_view.h"
#include "ui/framework/child_path.h"

namespace Trelm::UGUIPro {
class TextPro;
}

enum class LoadingStatus : int32_t { None = 0, WaitRelease = 1, WaitLoad = 2, Loaded = 3 };

// What the tip reads and writes of the segment data manager, and the page request of the
// segment message manager.
class SegmentListSource {
 public:
  virtual ~SegmentListSource() = default;
  // The page to request next (1 after a reset) and the rows per page.
  virtual int32_t Page() const = 0;
  virtual void SetPage(int32_t page) = 0;
  virtual int32_t PageSize() const = 0;
  // Loaded data rows; the tip row's index.
  virtual int32_t RowCount() const = 0;
  virtual bool hasNext() const = 0;
  virtual void SetHasNext(bool value) = 0;
  virtual bool isResetPage() const = 0;
  virtual void SetIsResetPage(bool value) = 0;
  virtual bool isSettle() const = 0;
  // Server times in ms.
  virtual int64_t nextBeginTime() const = 0;
  virtual int64_t settlementTime() const = 0;
  virtual void SegmentListRequest(int32_t page, int32_t size) = 0;
  // Expires with the managers (the world they belong to).
  virtual std::weak_ptr<const void> LifeToken() const = 0;
};

class LoopUpdateItem : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::GameObject> Root;
  engine::Weak<Trelm::UGUIPro::TextPro> Text;
  engine::Weak<engine::GameObject> Arrow;
  engine::Weak<engine::GameObject> Loading;
  // From a template: the four parts' child paths, looked up when the item wakes (or at once
  // by ResolvePaths on an item that woke before its paths were given).
  Trelm::UIFramwork::ChildPath rootPath, textPath, arrowPath, loadingPath;
  void ResolvePaths();

  void SetChange(LoadingStatus status, engine::LoopListViewItem2* item, float height, bool show);
  void DeclareReferences(engine::References& refs) override;

 protected:
  void Awake() override { ResolvePaths(); }
};

class LoopListUpdateTip : public engine::MonoBehaviour {
 public:
  // The current world's segment managers (null when there are none).
  static inline std::function<SegmentListSource*()> segmentFinder;

  engine::Weak<engine::LoopListView2> LoopList;
  float mLoadingTipItemHeight = 100;
  LoadingStatus mLoadingTipStatus = LoadingStatus::None;
  engine::Weak<SegmentListSource> mSegmentDataMgr;
  engine::Weak<SegmentListSource> mSegmentMsgMgr;

  void UpdateLoadingTip(engine::LoopListViewItem2* item, bool show);
  void OnLoadMoreFinished();
  void DeclareReferences(engine::References& refs) override {
    engine::MonoBehaviour::DeclareReferences(refs);
    refs(LoopList, mSegmentDataMgr, mSegmentMsgMgr);
  }

  void OnListBeginDrag() {}
  void OnListDragging();
  void OnListEndDrag();
  // Whether the season rolled over (paging then restarts at page 1).
  void isResetPage();

 protected:
  void Awake() override;
  void OnEnable() override { mLoadingTipStatus = LoadingStatus::None; }

 private:
  struct DragContext {
    engine::LoopListView2* list = nullptr;
    SegmentListSource* data = nullptr;
    int32_t rows = 0;
    engine::LoopListViewItem2* tip = nullptr;  // null: the tip has nothing to do
  };
  SegmentListSource* data();
  // The list, the data and the shown tip row while a pull can change the tip.
  DragContext Pulling();
};
