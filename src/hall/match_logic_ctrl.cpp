/*
 * Decides whether a match request may go out, repeats or cancels the stored one, and carries a
 * Ludo match start over into the Ludo world. Requests go through MatchMsgMgr, which writes the
 * sent request back into MatchDataMgr, and play again and cancel read it from there. Entering Ludo
 * needs the start push to be stored already.
 */
#include "hall/match_logic_ctrl.h"

#include "core/log/debuger.h"
#include "hall/game_worlds.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "hall/match_data_mgr.h"
#include "hall/match_msg_mgr.h"
#include "net/network_manager.h"
#include "net/protocol/hall.pb.h"

namespace Game::Hall {

void MatchLogicCtrl::OnCreate() {
  mMatchData = World::GetExitsDataCtrl<MatchDataMgr>();
  mUserData = World::GetExitsDataCtrl<UserDataMgr>();
}

int32_t MatchLogicCtrl::VerfiyGoldAndStartMatching(GameID gameID, int64_t betsGold, int32_t playerNum,
                                                   int32_t gameType, int32_t gameGroup) {
  // A balance equal to the bet passes: with a bet of 500, gold 500 goes on and 499 returns
  // kNotEnoughGold. Without user data the check is skipped.
  if (mUserData && mUserData->gold() < betsGold) return kNotEnoughGold;
  auto* msg = World::GetExitsMsg<MatchMsgMgr>();
  if (!msg) return kBetOutOfRange;
  return msg->SendGameMatchRequest(gameID, betsGold, playerNum, gameType, gameGroup, 0, 1) ? kStarted
                                                                                         : kBetOutOfRange;
}

int32_t MatchLogicCtrl::VerfiyGoldAndStartMatching() {
  auto* msg = World::GetExitsMsg<MatchMsgMgr>();
  if (!mMatchData || !mMatchData->GameMatchData || !msg) {
    Debuger::Warn("Play again without a stored match request; nothing sent");
    return kNotSent;
  }
  // The send replaces the stored request, and r refers into the old one. The arguments are copied
  // out before the call, so r must not be read after it.
  const auto& r = *mMatchData->GameMatchData;
  return msg->SendGameMatchRequest(static_cast<GameID>(r.gameid()), r.gamepay(), r.playernum(), r.gametype(),
                                   r.gamegroup(), 0, 1)
             ? kStarted
             : kNotSent;
}

bool MatchLogicCtrl::CheckGold() const {
  if (!mUserData || !mMatchData || !mMatchData->GameMatchData) return false;
  return mUserData->gold() >= mMatchData->GameMatchData->gamepay();
}

void MatchLogicCtrl::CancelMatch() {
  auto* msg = World::GetExitsMsg<MatchMsgMgr>();
  if (msg && mMatchData && mMatchData->GameMatchData) msg->SendCancelMatch(*mMatchData->GameMatchData);
}

void MatchLogicCtrl::GetMatchRoomByServer(GameID gameid, int32_t uid) {
  if (mMatchData) mMatchData->CurGameID = gameid;
  if (auto* msg = World::GetExitsMsg<MatchMsgMgr>()) msg->SendMatchRoomRequest(static_cast<int32_t>(gameid), uid);
}

void MatchLogicCtrl::EnterLudoWorld() {
  if (!mMatchData || !mMatchData->StartGameData) {
    Debuger::Error("EnterLudoWorld without a match start; not entered");
    return;
  }
  // This shared pointer, captured by the action below, keeps the start message alive even if
  // MatchDataMgr drops its own.
  const auto start = mMatchData->StartGameData;
  if (!NetWorkManager::IsUsableAddress(start->host(), start->port())) {
    Debuger::Error("EnterLudoWorld: the match start's game-server address is not usable; not entered");
    return;
  }
  // The start action, address and room id are handed over before the world is created, and the
  // login goes out only once it exists.
  WorldManager::InitLogicBeforAction = [start] { HallHooks::ludoReceiveMatchStart(*start); };
  HallHooks::ludoSetHostPort(start->host(), start->port());
  HallHooks::ludoSetRoomId(mMatchData->RoomID);
  const int64_t roomId = mMatchData->RoomID;
  WorldManager::CreateWorld<Game::Ludo::LudoWorld>();
  HallHooks::ludoSendLogin(roomId);
}

}  // namespace Game::Hall
