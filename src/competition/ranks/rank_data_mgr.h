#pragma once
// The rank cache of the hall world: the last list answer of each list type and its rows, and
// the two reward tables. Its destruction step (also run at a new sign-in, and by the hall before
// it shows a season reward) puts both caches back to their six empty entries. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "competition/ranks/rank_data.h"
#include "core/world.h"

namespace Game::Hall {

class RankDataMgr : public IDataBehaviour {
 public:
  static constexpr int32_t MaxRankingNumber = 99999;
  static constexpr int32_t PageSize = 1000;

  void OnCreate() override;
  void OnDestroy() override;

  // The cached model; null for a type without an entry.
  RankDataHttpModel* GetRankDataModel(RankType type);
  const RankDataHttpModel* GetRankDataModel(RankType type) const;
  int32_t GetRankCount(RankType type) const;
  // A copy of the cached rows; empty for a type without an entry.
  std::vector<RankData> GetRankDataList(RankType type) const;
  // The model's own row; an empty one is stored first when the model has none. A type without
  // a model gets a model of its own, so the result is always there.
  RankData& GetSelfRankDataByType(RankType type);
  // The cached row with that ranking; null when none.
  const RankData* GetRankData(RankType type, int32_t ranking) const;
  bool HasLastReason(RankType type) const;
  bool HasNextPage(RankType type) const;

  // A model of type None is refused (logged); otherwise it and its rows replace the cached ones.
  void CacheRankData(RankDataHttpModel model);
  void CacheRankExpRewardData(RankType type, std::vector<RankReward> list);
  void ClearSeasonData(RankType type);
  // Drops the rows before the first break of consecutive rankings, looking from the second row.
  void ClearSlicleData(RankType type);

  const std::vector<RankData> EmptyRankDataList;
  std::optional<std::vector<RankReward>> RankGlobalRewardList;
  std::optional<std::vector<RankReward>> RankExpRewardList;

  const std::map<RankType, RankDataHttpModel>& Models() const { return mRankHttpModelDic; }
  const std::map<RankType, std::vector<RankData>>& Rows() const { return mRankDataDic; }

 private:
  void Fill();
  std::map<RankType, RankDataHttpModel> mRankHttpModelDic;
  std::map<RankType, std::vector<RankData>> mRankDataDic;
};

// The six cache keys, in their order.
inline constexpr RankType kRankCacheKeys[] = {RankType::Global, RankType::NewStart,   RankType::Friend,
                                              RankType::Exp,    RankType::LastGlobal, RankType::LastFriend};

}  // namespace Game::Hall
