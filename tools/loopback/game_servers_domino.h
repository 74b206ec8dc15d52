#pragma once
// The Domino game server on the game connection: the builders of its frames (tiles, rooms,
// game events, room status) that the table tests and the scripted hand share, and a scripted
// hand. The hand script answers the player's entry into its room (EnterRoomReq 13 for that
// room) with the room, then plays one hand on a timeline of its own: the start countdown, the
// deal, the player's seat put under the server's trust, the four seats' plays (the player's
// tiles played by the trust), the result with its settlement, the game's end and the room's
// dismissal. Safe from any thread; the timeline runs on a thread of its own that the script
// stops when destroyed.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "loopback/game_servers_hall.h"
#include "loopback/loopback_service.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"

namespace loopback::domino {

namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;

// The game id of Domino in match information.
inline constexpr std::int32_t kDominoGameId = 10021;

using Hands = std::vector<std::pair<std::int32_t, std::vector<D::Domino>>>;

D::Domino Tile(std::int32_t id, std::int32_t head, std::int32_t tail);
// The tile as laid on the line: its desk position, the side it was laid on, and its
// neighbours' ids on the left and the right (0: none).
D::Domino At(D::Domino d, std::int32_t desk, std::int32_t side, std::int32_t left, std::int32_t right);
// A game-info event: `hands` by player, `line` already played.
D::GameEventPub Info(std::int64_t roomId, std::int32_t dealer, const Hands& hands, const std::vector<D::Domino>& line = {});
// A tile played by the player (by hand or by the server for it).
D::GameEventPub Play(std::int64_t roomId, std::int32_t player, const D::Domino& tile);
// The player's turn starts.
D::GameEventPub Turn(std::int64_t roomId, std::int32_t player);
// The server plays for the player (trust on).
D::GameEventPub Trust(std::int64_t roomId, std::int32_t player);

// A player at a seat: "P" + id, money 10000 + id.
D::PlayerShowInfo Player(std::int32_t id, std::int32_t seatId, std::int32_t sex = 1);
// A seat of a room: server seat id, fixed position, the player there (0: none).
struct SeatSpec {
  std::int32_t seatId;
  std::int32_t sort;
  std::int32_t player;
};
// A Domino room with these seats; `self` is the player the room is sent to (a standing viewer
// when not seated), with `selfMoney`.
D::RoomInfo Room(std::int64_t roomId, const std::vector<SeatSpec>& seats, std::int32_t self, D::GameStatus status,
                 Dic::RoomType type, std::int64_t epochEndTime, std::int64_t selfMoney = 50000);
D::EnterRoomRsp EnterAnswer(const D::RoomInfo& room, std::int64_t ts, const std::string& ban = "",
                            std::vector<std::int32_t> emojis = {1, 2});
D::RoomStatusPub RoomStatus(D::RoomStatusPubType type, std::int64_t start = 0);

// A Domino frame (SocketMsgType dominoMsg) with the message as its body, addressed to `userId`.
std::string Frame(std::int32_t command, const google::protobuf::MessageLite& body, std::int32_t userId);
// A game event as a frame: the event's command and game filled in.
std::string EventFrame(D::GameEventPub ev, std::int32_t userId);

struct HandScriptOptions {
  std::int64_t roomId = 880001;
  // The player the hand is played for, and the three scripted seats.
  std::int32_t player = 1001;
  std::vector<std::int32_t> others = {2002, 2003, 2004};
  // Between two steps of the hand (turns, plays); the deal and the settlement take longer.
  std::chrono::milliseconds step{700};
  // From the deal to the first turn: the deal's animation.
  std::chrono::milliseconds deal{3000};
  // From the result to the game's end: the settlement's show.
  std::chrono::milliseconds settlement{3500};
};

// One scripted hand in one room. The hall server must name the room as the player's running
// match (HallServerOptions) for the client to ask for it; the script clears that once the room
// is dismissed, so a later login finds no match.
class HandScript {
 public:
  HandScript(LoopbackService& service, HallServer& hall, HandScriptOptions options = {});
  ~HandScript();
  HandScript(const HandScript&) = delete;
  HandScript& operator=(const HandScript&) = delete;

  // The seats' hands, the dealer and the plays in order, as the script deals and plays them.
  static Hands DealtHands(const HandScriptOptions& options);
  static std::vector<std::pair<std::int32_t, D::Domino>> Plays(const HandScriptOptions& options);
  static D::GameSettlementResult Settlement(const HandScriptOptions& options);

  // Entries answered, and whether the hand ran to the room's dismissal.
  size_t Entries() const;
  bool Finished() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace loopback::domino
