#pragma once
// The matching requests on the hall connection: the match queue (83 to 86) and the room-grade
// query (97), whose answers it handles from the hall command table while it exists. Main
// thread only.
#include <cstdint>
#include <vector>

#include "core/world.h"
#include "core/world_manager.h"

namespace KorvelDomino::Hall {
class MatchGameRequest;
}

namespace Game::Hall {

class MatchDataMgr;

class MatchMsgMgr : public IMsgBehaviour {
 public:
  // How long a room-grade query locks out the next one, in seconds.
  static constexpr float kJoinLockSeconds = 1.0f;

  void OnCreate() override;
  void OnDestroy() override;

  // The match request (gamePay travels as a 32-bit value: a bet outside that range is refused
  // with a log line and nothing is sent). True when it was handed to the connection.
  bool SendGameMatchRequest(GameID gameId, int64_t gamePay, int32_t playerNum, int32_t type, int32_t group,
                            int32_t isPrivate, int32_t canReplay);
  void SendCancelMatch(const KorvelDomino::Hall::MatchGameRequest& stored);
  // The room-grade query; dropped while one sent less than a second ago is pending.
  void SendMatchRoomRequest(int32_t gameid, int32_t uid);

  bool joinRequesting() const { return mJoinRequesting; }

  // Answers (body bytes), public for the tests' sake.
  void OnMatchGame(const std::vector<uint8_t>& body);
  void OnMatchCancel(const std::vector<uint8_t>& body);
  void OnMatchGameInfo(const std::vector<uint8_t>& body);
  void OnMatchGameStart(const std::vector<uint8_t>& body);
  void OnGetGameServer(const std::vector<uint8_t>& body);

 private:
  MatchDataMgr* Data() const;
  bool mJoinRequesting = false;
  int32_t mJoinTimer = -1;
};

}  // namespace Game::Hall
