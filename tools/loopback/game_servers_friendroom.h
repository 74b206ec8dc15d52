#pragma once
// The friend-room side of the game connection as a script beside the hall server (which stands
// in as the Domino server too): it answers the configuration (21300), create (21301) and join
// (21302) hall messages, the friend-room room entry (20000 with room type 1) with the entry
// answer (21303) of the room it keeps, and the in-room requests (21304 to 21314) with their
// answers; tests send any broadcast through Broadcast. Safe from any thread; the script runs
// on the service's thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "loopback/game_servers_hall.h"
#include "loopback/loopback_service.h"
#include "net/protocol/friend_room.pb.h"

namespace loopback {

struct FriendRoomServerOptions {
  // The user id of the player on the connection (the owner of a room the player opens).
  std::int32_t selfIdx = 0;
  // The configuration answer (21300): its code and lists.
  std::int32_t configCode = 0;
  std::vector<KorvelDomino::FriendRoom::FriendRoomGradeEntity> grades;
  std::vector<KorvelDomino::FriendRoom::FriendRoomEpochThresholdEntity> thresholds;
  // The create answer (21301): its code and the room it opens.
  std::int32_t createCode = 0;
  std::int64_t roomId = 880001;
  std::string roomNo = "415263";
  // The join answer (21302): its code; the game of the room joined.
  std::int32_t joinCode = 0;
  std::int32_t joinGameId = 10021;
  // The entry answer (21303) to a friend-room room entry: its code, the owner (0: the player
  // who entered), the player's readiness and the server time stamp.
  std::int32_t enterCode = 0;
  std::int32_t ownerIdx = 0;
  bool prepared = false;
  std::int64_t ts = 1767000000000;
  // Off: the room entry is recorded and not answered (a test sends the answer itself).
  bool answerEntry = true;
  // Codes of the in-room answers (kick 21306, ready 21312, start 21314, update 21308,
  // feedback 21310, states 21304, invite 21305).
  std::int32_t inRoomCode = 0;
  // The cooldown end of an invitation answer.
  std::int64_t coolingEndTime = 1767000060000;
};

class FriendRoomServer {
 public:
  FriendRoomServer(LoopbackService& service, HallServer& hall, FriendRoomServerOptions options = {});

  void SetOptions(FriendRoomServerOptions options);
  FriendRoomServerOptions Options() const;
  // The room the last create or join opened (none before).
  std::optional<KorvelDomino::FriendRoom::FriendRoomInfo> Room() const;
  // A scripted player joins by the number they were given: admitted only with the number of
  // the room the script opened (none before a create or join).
  bool FriendJoins(std::int32_t idx, const std::string& number);
  // The scripted players admitted, in order.
  std::vector<std::int32_t> Joined() const;
  // The friend-room frames the client sent (21300 to 21320 and the room entries), in order.
  std::vector<ReceivedGameFrame> Requests() const;
  // A game message (type 50) to the client.
  template <class M>
  void Broadcast(std::int32_t command, const M& message) {
    BroadcastBody(command, message.SerializeAsString());
  }
  void BroadcastBody(std::int32_t command, const std::string& body);

  struct State;

 private:
  LoopbackService& service_;
  std::shared_ptr<State> state_;
};

}  // namespace loopback
