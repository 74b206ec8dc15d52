#include "competition/segments/segment_data_mgr.h"

#include "competition/segments/segment_msg_mgr.h"
#include "core/log/debuger.h"

namespace Game::Hall {

void SegmentDataMgr::ResetPaging() {
  mIsResetPage = false;
  mHasNext = false;
  isSame = false;
  mPage = 1;
}

void SegmentDataMgr::SegmentListRequest(int32_t page, int32_t size) {
  if (auto* msg = World::GetExitsMsg<SegmentMsgMgr>())
    msg->SegmentListRequest(page, size);
  else
    Debuger::Error("SegmentDataMgr: no segment message manager; page {0} not asked for", page);
}

void SegmentDataMgr::TakePage(SegmentData page) {
  // A later page, or the first page again after a season turn, goes straight to the view.
  const bool intoView = mPage > 1 || mIsResetPage;
  if (mPage == 1) rankList.clear();
  for (RankData& row : page.rankList) rankList.push_back(std::move(row));
  // The tip then counts these rows; a first page on opening is taken over by the window when it
  // rebuilds.
  if (intoView) ArrayList = rankList;
  userRank = std::move(page.userRank);
  mNextBeginTime = page.nextSegmentBeginTime;
  sysTime = page.sysTime;
  mSettlementTime = page.settlementTime;
  mHasNext = page.hasNext;
  if (mHasNext) ++mPage;
  mIsSettle = sysTime - mSettlementTime >= 0 && sysTime - mNextBeginTime < 0;
}

}  // namespace Game::Hall
