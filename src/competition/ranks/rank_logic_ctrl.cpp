/*
 * Answers the rank window's requests and takes in the server's replies. A season call checks the
 * locks, announces rows already cached, then sends the request; RankMsgMgr brings the parsed reply
 * to OnGetRankListSuccess, which caches it and announces the list unless a comparison finds it
 * unchanged. The season check sets the cached Global model's times against the clock, and its
 * flags stay set until RestSeasonState, so a change is not found twice. The seen marks live in the
 * player preferences.
 */
#include "competition/ranks/rank_logic_ctrl.h"

#include <any>

#include "account/user_data_mgr.h"
#include "competition/ranks/rank_data_mgr.h"
#include "competition/ranks/rank_msg_mgr.h"
#include "core/log/debuger.h"
#include "core/util/missing_service.h"
#include "core/util/time_helper.h"
#include "engine/player_prefs.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/reddot/red_dot_keys.h"

namespace Game::Hall {

namespace {

constexpr const char* kSegmentFreshToast = "SegmentFresh";

// These members decide whether a reply of equal length redraws the list; a difference in another
// row member doesn't count.
bool SameRow(const RankData& a, const RankData& b) {
  return a.ranking == b.ranking && a.amount == b.amount && a.faceDynamicID == b.faceDynamicID &&
         a.accountId == b.accountId && a.name == b.name && a.starSize == b.starSize && a.headImg == b.headImg;
}

// Last-season rows have keys of their own, so they don't overwrite the current season's. Types
// other than Global and Friend come back unchanged.
RankType LastSeasonKey(RankType type) {
  if (type == RankType::Global) return RankType::LastGlobal;
  if (type == RankType::Friend) return RankType::LastFriend;
  return type;
}

}  // namespace

void RankLogicCtrl::OnCreate() {
  mData = World::GetExitsDataCtrl<RankDataMgr>();
  mMsg = World::GetExitsMsg<RankMsgMgr>();
  mHall = World::GetExitsDataCtrl<HallDataMgr>();
  // The hall's summary says the player has no experience rank: its reward table counts as seen.
  HallHooks::markExpRankRewardRead = [this, life = LifeToken()] {
    if (!life.expired()) WriteRewardReadState(RankType::Exp);
  };
}

void RankLogicCtrl::OnDestroy() {
  // The hook holds this object's address, so it is replaced before the object goes away.
  HallHooks::markExpRankRewardRead = core::MissingAction<>("RankLogicCtrl::WriteRewardReadState");
}

// Without user data the level counts as 0. Reaching the unlock level is enough: if 10 is needed, 9
// is locked and 10 is not.
bool RankLogicCtrl::BelowUnlockLevel() const {
  const int32_t level = HallWorld::UserData ? HallWorld::UserData->level() : 0;
  const int32_t unlock = mHall ? mHall->RankUnLockLevel() : HallDataMgr::kDefaultRankUnLockLevel;
  return level < unlock;
}

// ---- lists ----

int32_t RankLogicCtrl::GetNowSeasonList(RankType type) {
  if (type == RankType::Global && BelowUnlockLevel()) return 1;
  // Cached rows are announced at once, so the window can draw before the reply comes; the request
  // goes out all the same.
  if (mData && mData->GetRankCount(type) > 0) UIEventControl::Dispatch(UIEventEnum::RefershRankList, type);
  if (type == RankType::Exp) {
    UIEventControl::Dispatch(UIEventEnum::RefershRankList, type);
    if (mMsg) mMsg->SendGetExpListRequest();
  } else if (mMsg) {
    mMsg->SendGetRankListRequest(type, 1, false, false);
  }
  return 0;
}

int32_t RankLogicCtrl::GetLastSeasonList(RankType type) {
  if (type == RankType::Global && BelowUnlockLevel()) return 1;
  if (!mData || !mData->HasLastReason(type)) return 2;
  // The rows are counted under the last-season key, but event and request carry the plain type:
  // for Global the count comes from LastGlobal, while the window hears Global.
  if (mData->GetRankCount(LastSeasonKey(type)) > 0) UIEventControl::Dispatch(UIEventEnum::RefershRankList, type);
  if (mMsg) mMsg->SendGetRankListRequest(type, 1, true, false);
  return 0;
}

void RankLogicCtrl::OnGetRankListSuccess(RankDataHttpModel model, bool isLastSeasonRank) {
  if (!mData) return;
  const RankType announced = model.type;
  // A reload after a season change drops the old data first. The flag works once and is used up by
  // the next list reply.
  if (mIsNewStageGetList) {
    mData->ClearSeasonData(model.type);
    mIsNewStageGetList = false;
  }
  if (isLastSeasonRank) model.type = LastSeasonKey(model.type);
  bool checked = false;
  bool changed = true;
  static const std::vector<RankData> kNoRows;
  const auto rows = mData->Rows().find(model.type);
  // This refers into the data manager's map, so the comparison must end before CacheRankData
  // replaces the rows.
  const std::vector<RankData>& cached = rows == mData->Rows().end() ? kNoRows : rows->second;
  // Only lists of the same non-zero length are compared. For 50 rows against 49, or an empty
  // reply, checked stays false and the list event goes out.
  if (!model.rankList.empty() && model.rankList.size() == cached.size()) {
    checked = true;
    const RankDataHttpModel* old = mData->GetRankDataModel(model.type);
    // A missing old model counts as a change, which also skips the block below that reads through
    // old.
    changed = old == nullptr;
    for (size_t i = 0; !changed && i < cached.size(); ++i) changed = !SameRow(cached[i], model.rankList[i]);
    if (!changed) {
      const RankData oldSelf = old->userRank.value_or(RankData{});
      const RankData newSelf = model.userRank.value_or(RankData{});
      changed = oldSelf.name != newSelf.name || oldSelf.headImg != newSelf.headImg;
    }
  }
  // Stored even when the rows are equal, as the model's times may be new; for the same reason the
  // time event goes out on each reply.
  mData->CacheRankData(std::move(model));
  if (!checked || changed) UIEventControl::Dispatch(UIEventEnum::RefershRankList, announced);
  UIEventControl::Dispatch(UIEventEnum::RefershRankTime);
}

void RankLogicCtrl::OnGetRankRewardListSuccess(RankType type, std::vector<RankReward> list) {
  if (!mData) return;
  if (type == RankType::Global) {
    mData->CacheRankExpRewardData(type, std::move(list));
    UIEventControl::Dispatch(UIEventEnum::RankGlobalRewardList);
  } else if (type == RankType::Exp) {
    mData->CacheRankExpRewardData(type, std::move(list));
    UIEventControl::Dispatch(UIEventEnum::RankExpRewardList);
  }
}

// ---- seasons ----

bool RankLogicCtrl::CaculationNewSeasonIsStart(RankType rankType, bool aotuRefresh, RankSeasonType seasonType) {
  if (rankType != RankType::Global || !mData) return false;
  const RankDataHttpModel* model = mData->GetRankDataModel(RankType::Global);
  if (!model) return false;
  const bool lastSeason = seasonType == RankSeasonType::LastSeason;
  // Settlement means that the settlement time is reached and the next segment is still ahead; a
  // settlement time of 0 counts as not set. Once the flag is up, later calls pass on to the
  // new-season test.
  if (!mIsAlreadEnterSettlementStage && model->settlementTime != 0 && TimeHelper::GetLeftTime(model->settlementTime) < 1 &&
      TimeHelper::GetLeftTime(model->nextSegmentBeginTime) > 0) {
    mIsAlreadEnterSettlementStage = true;
    if (aotuRefresh) {
      mIsNewStageGetList = true;
      if (mMsg) mMsg->SendGetRankListRequest(RankType::Global, 1, lastSeason, true);
    }
    return true;
  }
  if (mIsAlreadEnterNewSeason) return false;
  if (model->nextSegmentBeginTime == 0 || TimeHelper::GetLeftTime(model->nextSegmentBeginTime) >= 0) return false;
  mIsAlreadEnterNewSeason = true;
  if (!aotuRefresh) return false;
  // Set before the request, so that its reply clears the old season's rows in
  // OnGetRankListSuccess.
  mIsNewStageGetList = true;
  if (mMsg) mMsg->SendGetRankListRequest(RankType::Global, 1, lastSeason, true);
  Trelm::UIFramwork::ToastManager::ShowToast(kSegmentFreshToast, true);
  return true;
}

void RankLogicCtrl::RestSeasonState() {
  mIsAlreadEnterSettlementStage = false;
  mIsAlreadEnterNewSeason = false;
}

int32_t RankLogicCtrl::JumpSelfRankingTrans(RankType curRankType, RankSeasonType curSeasonType) {
  // This check comes before the level lock, so a season change returns 1 even to a player below
  // the level.
  if (CaculationNewSeasonIsStart(curRankType, true, curSeasonType)) return 1;
  if (curRankType == RankType::Global && curSeasonType == RankSeasonType::NowSeason && BelowUnlockLevel()) return 2;
  return 0;
}

int32_t RankLogicCtrl::GetAlredScrollToIndex(const std::vector<RankData>& rows, RankType type) {
  if (!mData) return 1;
  // Not a pure read: an empty own row is stored when the model has none. The match is by ranking:
  // for rows 1, 2, 3 and own ranking 3, i is 2 and the result 3.
  const int32_t own = mData->GetSelfRankDataByType(type).ranking;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].ranking == own) return static_cast<int32_t>(i) + 1;
  return 1;
}

// ---- seen marks ----

bool RankLogicCtrl::GlobalMarksSkipped() const { return mHall && mHall->SegmentRankData && BelowUnlockLevel(); }

// Global and NewStart keys carry the season id, so a list counts as unread again when that id
// changes; the Exp key depends on the user alone.
std::optional<std::string> RankLogicCtrl::ListMarkKey(RankType type) const {
  auto uid = RedDotKeys::UserId();
  if (!uid) return std::nullopt;
  if (type == RankType::Exp) return RedDotKeys::ExpRankList(*uid);
  if (type != RankType::Global && type != RankType::NewStart) return std::nullopt;
  if (!mHall || !mHall->SegmentRankData) {
    Debuger::Log("rank mark of type {0}: no segment summary yet, so no season id; nothing written or read",
                 static_cast<int32_t>(type));
    return std::nullopt;
  }
  const SegmentRankHallData& seg = *mHall->SegmentRankData;
  // Through the red dots' own key builders, which separate the user id from the season id.
  if (type == RankType::Global) return RedDotKeys::GlobalRankList(*uid, static_cast<int32_t>(seg.globalId));
  return RedDotKeys::NewStartRankList(*uid, static_cast<int32_t>(seg.newStarId));
}

std::optional<std::string> RankLogicCtrl::RewardMarkKey(RankType type) const {
  auto uid = RedDotKeys::UserId();
  if (!uid) return std::nullopt;
  if (type == RankType::Exp) return RedDotKeys::IsOpeningExpRankReward(*uid);
  if (type == RankType::Global) return RedDotKeys::IsOpeningGlobalRankReward(*uid);
  return std::nullopt;
}

void RankLogicCtrl::WriteRedRotReadState(RankType type) {
  if (type == RankType::Global && GlobalMarksSkipped()) return;
  auto key = ListMarkKey(type);
  if (!key) return;
  engine::PlayerPrefs::SetInt(*key, 1);
  engine::PlayerPrefs::Save();
}

bool RankLogicCtrl::GetRankIsReadRedDot(RankType type) {
  // Same condition as in WriteRedRotReadState, which writes no mark then, so a locked Global list
  // reads as unread.
  if (type == RankType::Global && GlobalMarksSkipped()) return false;
  auto key = ListMarkKey(type);
  return key && engine::PlayerPrefs::GetInt(*key, 0) == 1;
}

void RankLogicCtrl::WriteRewardReadState(RankType type) {
  auto key = RewardMarkKey(type);
  if (!key) return;
  engine::PlayerPrefs::SetInt(*key, 1);
  engine::PlayerPrefs::Save();
}

bool RankLogicCtrl::GetRewardRedDotIsRead(RankType type) {
  auto key = RewardMarkKey(type);
  return key && engine::PlayerPrefs::GetInt(*key, 0) == 1;
}

// ---- joining the hall world ----

void LinkRanks() {}

}  // namespace Game::Hall

// The order follows the lookups in OnCreate: RankMsgMgr asks for RankDataMgr, and RankLogicCtrl
// asks for both.
KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::RankDataMgr, Game::Hall::RankMsgMgr, Game::Hall::RankLogicCtrl);
