#pragma once
// What the rank window asks of the rank data: the season lists with their level lock, the
// answers' handling (cache, change check, events), the detection of a settlement period or a new
// season on the server clock (which reloads the Global list once per tab selection), and the
// "seen" marks that the hall's red dots read. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "competition/ranks/rank_data.h"
#include "core/world.h"

namespace Game::Hall {

class HallDataMgr;
class RankDataMgr;
class RankMsgMgr;

class RankLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  // 0 loading, 1 locked by level, 2 (last season only) no last season.
  int32_t GetNowSeasonList(RankType type);
  int32_t GetLastSeasonList(RankType type);

  void OnGetRankListSuccess(RankDataHttpModel model, bool isLastSeasonRank);
  void OnGetRankRewardListSuccess(RankType type, std::vector<RankReward> list);

  bool CaculationNewSeasonIsStart(RankType rankType, bool aotuRefresh, RankSeasonType seasonType);
  void RestSeasonState();
  // 0 may jump, 1 a season change was found (and a reload started), 2 below the Global level.
  int32_t JumpSelfRankingTrans(RankType curRankType, RankSeasonType curSeasonType);
  // The list-view index of the player's row (1 past the loading item), 1 when it is not there.
  int32_t GetAlredScrollToIndex(const std::vector<RankData>& rows, RankType type);

  void WriteRedRotReadState(RankType type);
  bool GetRankIsReadRedDot(RankType type);
  void WriteRewardReadState(RankType type);
  bool GetRewardRedDotIsRead(RankType type);

  // The preference key of a list mark; none for a type without one, or when the season id it
  // needs is not known yet.
  std::optional<std::string> ListMarkKey(RankType type) const;
  std::optional<std::string> RewardMarkKey(RankType type) const;

  bool mIsAlreadEnterSettlementStage = false;
  bool mIsAlreadEnterNewSeason = false;
  bool mIsNewStageGetList = false;

  // The player's level is below the Global rank's unlock level.
  bool BelowUnlockLevel() const;

 private:
  bool GlobalMarksSkipped() const;
  RankDataMgr* mData = nullptr;
  RankMsgMgr* mMsg = nullptr;
  HallDataMgr* mHall = nullptr;
};

// Keeps the layer's class table in the static library.
void LinkRanks();
// The rank windows and their template readers, the hall's hand-over of the rank window.
void InstallRanks();

}  // namespace Game::Hall
