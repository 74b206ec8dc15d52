/*
 * Caches the rank answers by list type in two maps: the last model received, and the rows on their
 * own. CacheRankData replaces both for its type, while the two Clear functions cut only the rows,
 * so the model's flags and own copy of the list stay. Lookups do not add missing types, except
 * GetSelfRankDataByType.
 */
#include "competition/ranks/rank_data_mgr.h"

#include "core/log/debuger.h"
#include "hall/hall_window_hooks.h"

namespace Game::Hall {

void RankDataMgr::OnCreate() {
  Fill();
  // The hall empties the caches before it shows a season reward. The hook stays while this
  // manager lives (its destruction step also runs at a new sign-in) and does nothing after.
  HallWindowHooks::resetRankData = [this, life = LifeToken()] {
    if (!life.expired()) OnDestroy();
  };
}

void RankDataMgr::OnDestroy() { Fill(); }

// Every cache key gets an empty entry again, so lookups for those types still find one after a
// reset. Pointers and references handed out earlier are invalid afterwards.
void RankDataMgr::Fill() {
  mRankHttpModelDic.clear();
  mRankDataDic.clear();
  for (RankType key : kRankCacheKeys) {
    mRankHttpModelDic[key] = RankDataHttpModel{};
    mRankDataDic[key] = {};
  }
  RankGlobalRewardList.reset();
  RankExpRewardList.reset();
}

RankDataHttpModel* RankDataMgr::GetRankDataModel(RankType type) {
  auto it = mRankHttpModelDic.find(type);
  return it == mRankHttpModelDic.end() ? nullptr : &it->second;
}

const RankDataHttpModel* RankDataMgr::GetRankDataModel(RankType type) const {
  auto it = mRankHttpModelDic.find(type);
  return it == mRankHttpModelDic.end() ? nullptr : &it->second;
}

int32_t RankDataMgr::GetRankCount(RankType type) const {
  auto it = mRankDataDic.find(type);
  return it == mRankDataDic.end() ? 0 : static_cast<int32_t>(it->second.size());
}

std::vector<RankData> RankDataMgr::GetRankDataList(RankType type) const {
  auto it = mRankDataDic.find(type);
  return it == mRankDataDic.end() ? std::vector<RankData>{} : it->second;
}

// Creates what is missing, so the result can always be written to; a new row has accountId 0. The
// reference holds only until the type is cached again or the caches are refilled.
RankData& RankDataMgr::GetSelfRankDataByType(RankType type) {
  RankDataHttpModel& model = mRankHttpModelDic[type];
  if (!model.userRank) model.userRank = RankData{};
  return *model.userRank;
}

const RankData* RankDataMgr::GetRankData(RankType type, int32_t ranking) const {
  auto it = mRankDataDic.find(type);
  if (it == mRankDataDic.end()) return nullptr;
  for (const RankData& row : it->second)
    if (row.ranking == ranking) return &row;
  return nullptr;
}

bool RankDataMgr::HasLastReason(RankType type) const {
  const RankDataHttpModel* m = GetRankDataModel(type);
  return m && m->preSeason;
}

bool RankDataMgr::HasNextPage(RankType type) const {
  const RankDataHttpModel* m = GetRankDataModel(type);
  return m && m->hasNext;
}

void RankDataMgr::CacheRankData(RankDataHttpModel model) {
  if (model.type == RankType::None) {
    Debuger::Error("rankData type is  none, plase check !");
    return;
  }
  const RankType type = model.type;
  // The rows are copied before the move below empties the model.
  mRankDataDic[type] = model.rankList;
  mRankHttpModelDic[type] = std::move(model);
}

void RankDataMgr::CacheRankExpRewardData(RankType type, std::vector<RankReward> list) {
  // Lists for types other than Global and Exp are dropped.
  if (type == RankType::Global) RankGlobalRewardList = std::move(list);
  else if (type == RankType::Exp) RankExpRewardList = std::move(list);
}

void RankDataMgr::ClearSeasonData(RankType type) {
  auto it = mRankDataDic.find(type);
  if (it != mRankDataDic.end()) it->second.clear();
}

// Drops the rows before the first break in the ranking. With rankings 1, 2, 3, 50, 51 the check
// fails at index 3, since 50 is not 3 + 1, and 50 and 51 remain. Later breaks are not looked for,
// and rows without a break stay as they are.
void RankDataMgr::ClearSlicleData(RankType type) {
  auto it = mRankDataDic.find(type);
  if (it == mRankDataDic.end()) return;
  std::vector<RankData>& rows = it->second;
  for (size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].ranking != rows[i - 1].ranking + 1) {
      rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

}  // namespace Game::Hall
