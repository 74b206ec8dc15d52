#pragma once
// The Ludo room's sender and receiver. It owns no socket: requests go out on the game
// connection as Ludo frames (type 11) and the connection hands it every other Ludo frame while
// the Ludo world is current. Messages that drive board animations wait in a queue and are
// replayed one at a time: the owner of the animation a message started (dice, pieces, game
// manager, table window) calls NextMsg when it has finished. Everything else is handled when
// it arrives. A component on the kept object "LudoNet", made on first use and destroyed with
// the Ludo world. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace KorvelDomino::Ludo {
class ChessMoveItem;
class GameChessCanMoveListResponse;
class GameOperateRequest;
class GameResultResponse;
class PlayerInfo;
class QuickEnterRoomResponse;
}  // namespace KorvelDomino::Ludo

namespace KorvelDomino::Hall {
class MatchInfo;
}

namespace Game::Ludo {

// One received message waiting for its turn.
struct GameMsg {
  GameMsg(int32_t command, std::vector<uint8_t> body) : command(command), body(std::move(body)) {}
  int32_t command;
  std::vector<uint8_t> body;
};

class LudoNet : public engine::MonoBehaviour {
 public:
  // Waiting messages at which a step that never finished is given up.
  static constexpr size_t kQueueGiveUp = 11;

  // The live component, made with its kept object when there is none.
  static LudoNet* Inst();
  // The live component without making one.
  static LudoNet* Existing();
  // Destroys the object; the next Inst makes a new one.
  static void DestroyInstance();

  std::deque<GameMsg> m_gameMsgs;
  // The commands that always wait in the queue.
  const std::vector<int32_t> otherMsgs{42, 43, 44, 45, 46, 50};
  int64_t m_msgStartCount = 0;
  int64_t m_msgDoneCount = 0;
  // Restore mode: from a new login until a room state was applied; queued messages are dropped.
  bool m_isRevert = false;
  bool m_colorSelected = false;
  std::optional<std::vector<uint8_t>> m_pendingEnterRoom;
  std::function<void()> m_refreshSucc;
  std::shared_ptr<KorvelDomino::Ludo::GameChessCanMoveListResponse> m_gameChessMoveData;
  // Read and cleared by the game manager at a new turn; nothing sets it.
  bool isBack = false;

  // ---- requests ----
  bool SendMsg(int32_t command, const std::vector<uint8_t>& body);
  void SendLogin(int64_t roomId);
  void SendQuitRoom();
  KorvelDomino::Ludo::GameOperateRequest GetBasicOperateStruct() const;
  void SendGameOperate(const KorvelDomino::Ludo::GameOperateRequest& req);
  void SendThrow(bool rethrow, std::function<void()> onDone);
  void SendChooseChess(int32_t chessId, const KorvelDomino::Ludo::ChessMoveItem& item, int32_t diceValue, bool firstSlot);
  void SendCancelSystemTrust();
  void SendChatOff(bool off);
  void SendGameRoomPlayerChatAll(const std::string& text, int32_t type, bool forced);
  void SendFlushGameInfo();
  void SendGetAgoraToken();
  void SendFlushCurrency();
  void SendAgoraOperate(int64_t roomId, int32_t operate);

  // ---- receiving and the queue ----
  // Every Ludo frame but the game detail, in the Ludo world.
  void MsgHandleConter(int32_t command, const std::vector<uint8_t>& body);
  void HandleMsg(int32_t command, const std::vector<uint8_t>& body);
  void EnqueueGameMsg(GameMsg msg);
  void HandleGameMsg();
  // The running step has finished: take the next message.
  void NextMsg();
  // The running step has finished; the next message waits for the next call.
  void CurHandleMsg();
  void ResetMsgList();
  void Clear() { m_colorSelected = false; }
  // A step is open while fewer steps finished than were taken.
  bool StepOpen() const { return m_msgDoneCount < m_msgStartCount; }

  void SetLoginPlayer(const KorvelDomino::Ludo::PlayerInfo& info, const std::string& banData, int32_t watchId);
  void ShowGameEnd1();
  void ShowGameEnd2();
  void LeaveLudoRoom();
  void OnReconnectLogin(const KorvelDomino::Hall::MatchInfo* match);
  void OnNetworkLost();
  void HandleGameResult(const KorvelDomino::Ludo::GameResultResponse& result);

  // The hall's disconnect reason for a Ludo removal reason; other values pass unchanged.
  static int32_t HallDisconnectReason(int32_t ludoReason);
  // The file a finished game's result body is kept in.
  static std::string ResultFilePath();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoginResponse(const std::vector<uint8_t>& body);
  void OnQuickEnterRoomResponse(const std::vector<uint8_t>& body);
  void OnQuitRoomResponse(const std::vector<uint8_t>& body);
  void OnEpochPub(const std::vector<uint8_t>& body);
  void OnGameOperateResponse(const std::vector<uint8_t>& body);
  void OnGameStatus(const std::vector<uint8_t>& body);
  void OnGamePlayerColorSelect(const std::vector<uint8_t>& body);
  // queued: the message came from the queue and finishes its step.
  void OnGameMapPropWeatherChange(const std::vector<uint8_t>& body, bool queued);
  void RestoreTable(const KorvelDomino::Ludo::QuickEnterRoomResponse& rsp);
  void OnReconnectLoginRef(const KorvelDomino::Hall::MatchInfo& match);
  void OnGridEvent(const std::vector<uint8_t>& body);
  void OnGameBuffUse(const std::vector<uint8_t>& body);
  void OnGameChessCanMoveList(const std::vector<uint8_t>& body);
  void OnGameMapChessMove(const std::vector<uint8_t>& body);
  void OnGameResult(const std::vector<uint8_t>& body);
  void OnGamePlayerStatus(const std::vector<uint8_t>& body);
  void OnGamePlayerComplete(const std::vector<uint8_t>& body);
  void LudoGameEndForce();
  void OnFreindRoonResult(const std::vector<uint8_t>& body);
  void OnGamePlayerEnter(const std::vector<uint8_t>& body);
  void OnPlayerChatAll(const std::vector<uint8_t>& body, bool force);
  void OnUpdatePlayerCoin(const std::vector<uint8_t>& body);
  void OnGetAgoraToken(const std::vector<uint8_t>& body);
  void OnOutGame(const std::vector<uint8_t>& body);
  template <class M>
  bool ReadSucceeded(M& rsp, const std::vector<uint8_t>& body, int32_t command);
  // Finishes the running step of a queued handler.
  void StepDone() { NextMsg(); }

  static inline engine::Weak<LudoNet> instance_;
};

}  // namespace Game::Ludo
