#pragma once
// The matching logic: gold checks before a match request, playing again, cancelling, the
// room-grade query, and entering a started Ludo match. Main thread only.
#include <cstdint>

#include "core/world.h"
#include "core/world_manager.h"

namespace Game::Hall {

class MatchDataMgr;
class UserDataMgr;

class MatchLogicCtrl : public ILogicBehaviour {
 public:
  // Results of VerfiyGoldAndStartMatching.
  static constexpr int32_t kStarted = 0;
  static constexpr int32_t kNotEnoughGold = 1;
  static constexpr int32_t kBetOutOfRange = 2;
  // Play again had no stored request (or no way to send it): nothing went out.
  static constexpr int32_t kNotSent = 3;

  void OnCreate() override;
  void OnDestroy() override {}

  int32_t VerfiyGoldAndStartMatching(GameID gameID, int64_t betsGold, int32_t playerNum, int32_t gameType,
                                     int32_t gameGroup);
  // Plays again with the stored request; kStarted only when it was sent.
  int32_t VerfiyGoldAndStartMatching();
  bool CheckGold() const;
  void CancelMatch();
  void GetMatchRoomByServer(GameID gameid, int32_t uid);
  void EnterLudoWorld();

  MatchDataMgr* mMatchData = nullptr;
  UserDataMgr* mUserData = nullptr;
};

}  // namespace Game::Hall
