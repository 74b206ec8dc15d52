/*
 * Holds the state of the current match and writes the player's last-game record. Storing a request
 * also stamps the start time and the seat count, which the matching window reads for its layout
 * and its cancel report. Both recorders save first and dispatch InitQuickStart after, so a
 * listener that reads the record finds the new one.
 */
#include "hall/match_data_mgr.h"

#include "core/util/time_helper.h"
#include "hall/hall_world.h"
#include "hall/record_last_game_info.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

namespace {
int32_t UserId() { return HallWorld::UserData ? HallWorld::UserData->id() : 0; }
}  // namespace

void MatchDataMgr::OnDestroy() {
  GameMatchData.reset();
  MatchData.reset();
  OntherUserInfoList.clear();
  StartGameData.reset();
  RoomID = 0;
  PlayerNum = 0;
}

// The request is copied, so the caller's message may go out of scope while cancel and play again
// keep using this one.
void MatchDataMgr::SetGameMatchData(const KorvelDomino::Hall::MatchGameRequest& request) {
  StartTime = TimeHelper::GetServerTimeMs();
  GameMatchData = std::make_shared<KorvelDomino::Hall::MatchGameRequest>(request);
  PlayerNum = request.playernum();
}

void MatchDataMgr::RecordLastLudoInfo(int32_t gameId, int32_t playerNum, int64_t betsGold, int32_t gameGroup,
                                      int32_t gameType) {
  RecordLastGameInfo r;
  r.gameId = gameId;
  r.playerNum = playerNum;
  r.betsGold = betsGold;
  r.gameGroup = gameGroup;
  r.gameType = gameType;
  r.Save(RecordLastGameInfo::kLastGameKey, UserId());
  UIEventControl::Dispatch(UIEventEnum::InitQuickStart);
}

void MatchDataMgr::RecordLastQiuQiuOrDominoInfo(int32_t gameId) {
  RecordLastGameInfo r;
  r.gameId = gameId;
  r.Save(RecordLastGameInfo::kLastGameKey, UserId());
  r.Save(RecordLastGameInfo::kLastTaskGameKey, UserId());
  UIEventControl::Dispatch(UIEventEnum::InitQuickStart);
}

}  // namespace Game::Hall
