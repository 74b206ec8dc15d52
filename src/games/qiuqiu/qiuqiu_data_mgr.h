#pragma once
// Everything the QiuQiu table keeps between messages: the room, the seat table keyed by server
// seat (1 to 7), the local player's tiles and arrangements, the bets of the betting round, the
// showdown's pools, and the messages held back while an animation runs. The logic manager
// writes it; the table window, the tiles and the chips read it through QiuQiuWorld::DataMgr.
// Fields are plain members. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/world.h"
#include "games/qiuqiu/qiuqiu_records.h"

namespace Game::QiuQiu {

class QiuQiuDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}

  std::optional<QiuQiuRoomInfo> roomInfo;
  pb::RoomState roomState = pb::NoneState;
  std::map<int32_t, QiuQiuPlayer> seatPlayers;
  int32_t bankerSeat = 0;
  std::vector<pb::CardInfo> handCards;
  int64_t totalBets = 0;
  // -1 for none, from the first reset on.
  int32_t actorSeat = 0;
  std::vector<int32_t> seatScratch;
  std::vector<QiuQiuPool> betPools;
  std::vector<QiuQiuPoolWinners> poolWinners;
  std::optional<std::vector<pb::GetExpPlayers>> expPlayers;
  bool selfAllIn = false;
  bool selfFolded = false;
  // The round's last action other than a fold.
  int32_t lastActionCode = 0;
  int64_t lastMaxBets = 0;
  int64_t selfMaxBets = 0;
  int64_t totalCoins = 0;
  bool autoAddBets = false;
  // The local player's server seat; 0 before the first seat, kept while watching.
  int32_t mySeat = 0;
  std::optional<ReconnectSnapshot> reconnectSnapshot;
  int64_t timeStamp = 0;
  int32_t cardType = 1;
  bool tweenRunning = false;
  int32_t pendingExitOp = 0;
  int64_t pendingCarryBets = 0;
  bool pendingAutoAdd = false;
  bool switchDone = true;
  std::optional<pb::CardResultNotify> deferredCardResult;
  std::vector<int32_t> exitedSeats;
  int32_t totalTime = 0;
  std::optional<std::vector<pb::GameStartAction>> startActs;
  bool dealing = false;
  bool requestPending = false;
  std::vector<HandCombination> combinations;
  int32_t beforeExitCode = 0;
  bool showingResult = false;
  std::optional<pb::OperateExitResponse> deferredExitResponse;
  std::optional<pb::ExitRoomNotify> deferredExitNotify;
  std::vector<int32_t> compareUserIds;
  std::optional<std::vector<int32_t>> deferredLastCardSeats;
  int64_t juIndex = 0;
  bool isWin = false;
  int64_t rpCount = 0;
  bool showCardRunning = false;

  // -1 when nobody seated has the id.
  int32_t GetLocalSeat(int32_t userId) const;
  QiuQiuPlayer* GetPlayer(int32_t userId);
  QiuQiuPlayer* GetPlayerBySeat(int32_t localSeat);
  bool HasPlayer(int32_t userId) const;
  bool HasLocalSeat(int32_t localSeat) const;
  bool IsSelfSeated() const;
  // Refills seatScratch with every record's local seat, in server-seat order, and returns it.
  std::vector<int32_t>& GetAllLocalSeats();
};

}  // namespace Game::QiuQiu
