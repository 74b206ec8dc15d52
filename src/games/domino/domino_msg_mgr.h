#pragma once
// The Domino world's message manager: the table's room requests (quit, change room, stand up,
// sit down, announced intents, fetch of the room, task reselection) and every room answer and
// broadcast, turned into changes of the game manager, the data manager, dialogs, toasts,
// window events and world changes. Game events and the voice token go through DominoNet.
// Main thread only.
#include <cstdint>
#include <vector>

#include "core/world.h"

namespace Game::Domino {

class DominoDataMgr;

class DominoMsgMgr : public IMsgBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  DominoDataMgr* dataMgr = nullptr;
  bool quitRequested = false;
  bool bankruptCheckPending = false;
  bool playAgainOnExit = true;
  // Whether the quit now asked for was a play-again one.
  bool quitPlaysAgain = false;

  // ---- requests ----
  // `playAgain`: the player leaves to pick another table (the hall then opens the mode
  // selection); a plain exit returns to the hall alone.
  void SendQuitRoomReq(bool flag, bool playAgain = false);
  void SendChangeRoomReq(bool showToast);
  void SendStandUpReq();
  void SendStandUpSitDownReq(int32_t seatId);
  void SendIntendQuitRoomReq(bool revoked);
  void SendIntendChangeRoomReq(bool revoked);
  void SendIntendStandUpReq(bool revoked);
  void SendIntendOperateReq(bool revoked);
  void SendFetchRoomInfoReq();
  void SendReselectGameTaskReq();

  // ---- shared steps ----
  void ClearTableState();
  void ResetRoomView();
  void ExitForTaskReselect(bool findTasks);
  void ClearIntent();
  void OnBankruptHelped();
  // Leaves the table: the Domino world destroyed, back to the hall.
  void DestroyDominoWorld(bool playAgain);
  void DestroyDominoWorld() { DestroyDominoWorld(playAgainOnExit); }
  // The coin dialog of "CoinsLowerLimit" or "CoinsOverLimit"; confirm quits the room.
  void ShowCoinDialog(const char* key);

  // ---- answers and broadcasts ----
  void OnQuitRoomRsp(const std::vector<uint8_t>& body);
  void OnChangeRoomRsp(const std::vector<uint8_t>& body);
  void OnUpdateCoinRsp(const std::vector<uint8_t>& body);
  void OnStandUpRsp(const std::vector<uint8_t>& body);
  void OnStandUpQuitRsp(const std::vector<uint8_t>& body);
  void OnStandUpSitDownRsp(const std::vector<uint8_t>& body);
  void OnStandUpKickPub(const std::vector<uint8_t>& body);
  void OnRoomDataPub(const std::vector<uint8_t>& body);
  void OnRoomStatusPub(const std::vector<uint8_t>& body);
  void OnPlayerChatAllPub(const std::vector<uint8_t>& body);
  void OnSystemStandUpPub(const std::vector<uint8_t>& body);
  void OnSystemKickOutPub(const std::vector<uint8_t>& body);
  void OnRechooseRoomPub(const std::vector<uint8_t>& body);
  void OnFetchRoomInfoRsp(const std::vector<uint8_t>& body);
  void OnIntendChangeRoomRsp(const std::vector<uint8_t>& body);
  void OnIntendQuitRoomRsp(const std::vector<uint8_t>& body);
  void OnIntendStandUpRsp(const std::vector<uint8_t>& body);
  void OnSystemChangeRoomPub(const std::vector<uint8_t>& body);
  void OnAwardReachUpperLimitPub(const std::vector<uint8_t>& body);
  void OnServerNodeMaintenancePub(const std::vector<uint8_t>& body);
  void OnIntendOperateRsp(const std::vector<uint8_t>& body);
  void OnSystemKickOutAroundRoomPub(const std::vector<uint8_t>& body);
  void OnGameTaskDetailPub(const std::vector<uint8_t>& body);
  void OnCompleteGameTaskPub(const std::vector<uint8_t>& body);
  void ReceiveGameTaskRewardPub(const std::vector<uint8_t>& body);
  void OnReselectGameTaskRsp(const std::vector<uint8_t>& body);
  void OnSystemReselectGameTaskPub(const std::vector<uint8_t>& body);
  void OnPromoteGameTaskProgressPub(const std::vector<uint8_t>& body);
  void OnFriendRoomSettlementPanelPub(const std::vector<uint8_t>& body);
  void OnRoomPlayerStatusPub(const std::vector<uint8_t>& body);
  void OnChampionshipSettlementPanelPub(const std::vector<uint8_t>& body);

 private:
  // The commands this manager registered, removed again on destruction.
  std::vector<int32_t> registered_;
  void Listen(int32_t command, void (DominoMsgMgr::*handler)(const std::vector<uint8_t>&));
  void Send(int32_t command, const std::vector<uint8_t>& body);
  void OnIntentFailed(int32_t code);
};

}  // namespace Game::Domino
