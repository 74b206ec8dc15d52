#pragma once
// The Domino table's sender and receiver. It owns no socket: its requests go out on the game
// connection as Domino frames (hall frames for the two friend requests), and the connection
// hands it every received Domino frame. It passes each to the Domino listener table, decodes
// the play answer, the game events and the voice token itself, and shows a played tile at once
// before the server confirms it. A component on the object "DominoNet", kept across scene
// loads, made on first use and destroyed with the Domino world (the next use makes a new one).
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace Game::Domino {

class DominoNet : public engine::MonoBehaviour {
 public:
  static constexpr float kRevertClearDelay = 0.8f;

  // The live component, made with its kept object when there is none.
  static DominoNet* Instance();
  // The live component without making one.
  static DominoNet* Existing();
  // Destroys the object (at the end of the frame); the next Instance makes a new one.
  static void DestroyInstance();

  // Set while the app went to the background, until 0.8 s after the table shows again.
  bool m_isRevert1 = false;

  bool SendMsg(int32_t command, const std::vector<uint8_t>& body);
  void SendQuitRoom();
  // False when no request went out (a play still unconfirmed, or the link is down).
  bool SendGameOperate(int32_t dominoId, int32_t sideDominoId, int32_t deskSort);
  void CancelSystemTrust();
  void SendChatOff(bool off);
  void SendGameRoomPlayerChatAll(const std::string& msg, int32_t type, bool force);
  void SendGetAgoraToken(int64_t roomId);
  void SendAddFriendMsgRequest(int32_t from, int32_t to);
  void SendGetFriendList();

  void HandleMsg(int32_t command, const std::vector<uint8_t>& body);
  void OnPlayerChatAll(const std::vector<uint8_t>& body, bool force);
  void ShowGameEnd1();
  void ShowGameEnd2();
  void GamePause();
  void OnGameResume1();
  void ClearRevertFlag() { m_isRevert1 = false; }

  // Hooks of the former room connection; login, heartbeat and reconnect belong to the game
  // connection and the hall.
  void SendLogin() {}
  void Reconnect() {}
  void ReconnectNow() {}
  void ReconnectOne() {}
  void Reconnect_10() {}
  bool StartReconnect_10() { return true; }
  void ShowConnectSelect() {}
  void SendHeartPackage() {}
  void FinishResultPanel() {}
  void GameResume(int32_t) {}
  void OnGameResume() {}
  void OnReconnected() {}
  void OnLoginResponse(const std::vector<uint8_t>&) {}
  void OnQuickEnterRoomResponse(const std::vector<uint8_t>&) {}

 protected:
  void Update() override;

 private:
  void SendGameOperateOp(int32_t op);
  void OnVoiceJoined();
  static inline engine::Weak<DominoNet> instance_;
  bool waitForTable_ = false;
};

}  // namespace Game::Domino
