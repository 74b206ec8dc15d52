#pragma once
// The segment data of the hall world: the ranking loaded so far with its paging state (the
// load-more tip of the segment list reads and writes it through SegmentListSource), the
// player's own entry, the season clock of the last page and the finished seasons. Lives with
// the hall world, so a reopened window shows the previous list until a first page arrives.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "competition/segments/segment_data.h"
#include "core/world.h"
#include "ui/widgets/loop_list_update_tip.h"

namespace Game::Hall {

class SegmentDataMgr : public IDataBehaviour, public SegmentListSource {
 public:
  static constexpr int32_t kPageSize = 30;

  void OnCreate() override {}
  void OnDestroy() override {}

  // Opening the segment window: no reset pending, page 1, no next page, nothing compared.
  void ResetPaging();

  // ---- SegmentListSource ----
  int32_t Page() const override { return mPage; }
  void SetPage(int32_t page) override { mPage = page; }
  int32_t PageSize() const override { return kPageSize; }
  int32_t RowCount() const override { return static_cast<int32_t>(ArrayList.size()); }
  bool hasNext() const override { return mHasNext; }
  void SetHasNext(bool value) override { mHasNext = value; }
  bool isResetPage() const override { return mIsResetPage; }
  void SetIsResetPage(bool value) override { mIsResetPage = value; }
  bool isSettle() const override { return mIsSettle; }
  int64_t nextBeginTime() const override { return mNextBeginTime; }
  int64_t settlementTime() const override { return mSettlementTime; }
  // Sends the page request through the world's segment message manager.
  void SegmentListRequest(int32_t page, int32_t size) override;
  std::weak_ptr<const void> LifeToken() const override { return IDataBehaviour::LifeToken(); }

  // Takes a ranking page in (the logic controller's step; Page 1 replaces the rows).
  void TakePage(SegmentData page);

  std::vector<RankData> rankList;
  std::optional<RankData> userRank;
  int64_t sysTime = 0;
  // The rows the ranking view shows.
  std::vector<RankData> ArrayList;
  // None until the history has arrived.
  std::optional<std::vector<SegmentHistroy>> segments;
  // The last first page equalled the rows already held.
  bool isSame = false;

  void SetIsSettle(bool value) { mIsSettle = value; }

 private:
  int32_t mPage = 1;
  bool mHasNext = false;
  bool mIsResetPage = false;
  bool mIsSettle = false;
  int64_t mNextBeginTime = 0;
  int64_t mSettlementTime = 0;
};

}  // namespace Game::Hall
