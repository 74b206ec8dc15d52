#pragma once
// The matching state of the hall world: the game of the current room-grade query or started
// match, the last match request (cancel and playing again reuse it), the last progress push
// with the other players found, and the match-start push. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/world.h"
#include "core/world_manager.h"

namespace KorvelDomino::Hall {
class MatchGameRequest;
class MatchGameInfoResponse;
class MatchGameStartResponse;
}  // namespace KorvelDomino::Hall
namespace KorvelDomino::User {
class PlayerShowInfo;
}

namespace Game::Hall {

class MatchDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override;

  GameID CurGameID = GameID::DOMINO;
  // Server time (ms) when the last match request was sent.
  int64_t StartTime = 0;
  int64_t RoomID = 0;
  int32_t PlayerNum = 0;
  std::shared_ptr<const KorvelDomino::Hall::MatchGameRequest> GameMatchData;
  std::shared_ptr<const KorvelDomino::Hall::MatchGameInfoResponse> MatchData;
  // The players of the last progress push other than the signed-in player, in push order.
  std::vector<std::shared_ptr<const KorvelDomino::User::PlayerShowInfo>> OntherUserInfoList;
  std::shared_ptr<const KorvelDomino::Hall::MatchGameStartResponse> StartGameData;

  void SetGameMatchData(const KorvelDomino::Hall::MatchGameRequest& request);
  // The game as the last game (bet, players, type and group for Ludo), then InitQuickStart.
  void RecordLastLudoInfo(int32_t gameId, int32_t playerNum, int64_t betsGold, int32_t gameGroup, int32_t gameType);
  // The game as the last game and the last Domino or QiuQiu game, then InitQuickStart.
  void RecordLastQiuQiuOrDominoInfo(int32_t gameId);
};

}  // namespace Game::Hall
