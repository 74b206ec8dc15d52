#pragma once
// The QiuQiu world's logic controller: applies every decoded QiuQiu message to the data
// manager, runs the hand evaluation when tiles arrive, and tells the table window what
// changed through window events (UIEventControl). It draws nothing. Messages that would disturb
// a running animation are held in the data manager until the view releases them. Notifies of
// another room are dropped. Main thread only.
//
// Window event arguments (std::any): QQJoinRoom a QiuQiuPlayer; QQGameStart a vector of
// BetsInfo; QQSendLastCards a vector of int local seats; QQCountDown, QQJoinRoomCountDown an
// int64_t; QQOperateAction the OperateActionNotify; QQCompareSure, QQSelfStandUp,
// QQTotalCoinsErr, QQResponseErr, QQCancelBeforeExit an int32_t; QQShowCard the
// CardResultNotify; QQCancelCountDown a bool; QQExitResonseErr the OperateExitResponse;
// QQChatEmoji the ChatEmojiNotify; the others none.
#include <cstdint>
#include <vector>

#include "core/world.h"
#include "games/qiuqiu/qiuqiu_records.h"

namespace Game::QiuQiu {

class QiuQiuDataMgr;

class QiuQiuLogicMgr : public ILogicBehaviour {
 public:
  // The window's name; the table window registers itself under it.
  static constexpr const char* kTableWindow = "UIQiuQiu";

  void OnCreate() override;
  void OnDestroy() override;

  // ---- messages ----
  void OnJoinRoomSelf(const pb::JoinRoomSelfNotify& m);
  void OnJoinRoomResponse(const pb::JoinRoomResponse& m);
  void OnPlayersJoin(const pb::JoinRoomNotify& m);
  void OnGamePrepare(const pb::GamePrepareNotify& m);
  void OnCancelCountDown(const pb::CancelCountDownNotify& m);
  void OnHandStart(const pb::GameStartNotify& m);
  void OnOperateTip(const pb::OperateTipNotify& m);
  void OnOperateAction(const pb::OperateActionNotify& m);
  void OnOperateActionResponse(const pb::OperateActionResponse& m);
  void OnSendLastCard(const pb::SendLastCardNotify& m);
  void OnCompareTip(const pb::OperateCompareTipNotify& m);
  void OnCompareConfirmed(const pb::OperateCompareNotify& m);
  void OnCardResult(const pb::CardResultNotify& m);
  void OnHandEnd(const pb::GameEndClearCardNotify& m);
  void OnRefreshPlayersBets(const pb::RefreshPlayersBetsNotify& m);
  void OnRefreshCoins(const pb::RefreshCoinsResponse& m);
  void OnSitDownResponse(const pb::SitDownResponse& m);
  void OnChangeCarryBetsResponse(const pb::ChangeCarryBetsResponse& m);
  void OnCancelBeforeExitResponse(const pb::CancelBeforeExitResponse& m);
  // Also called by the table window to replay a held answer.
  void OnExitResponse(const pb::OperateExitResponse& m);
  // Also called by the table window to replay a held departure.
  void OnPlayersExit(const pb::ExitRoomNotify& m);
  void OnServerClose(const pb::SeverCloseNotify& m);
  void OnOutGame(const pb::OutGameNotify& m);
  void OnRoomEmoji(const pb::ChatEmojiNotify& m);
  void OnChatEmojiResponse(const pb::ChatEmojiResponse& m);

  // The showdown display has ended: clears tweenRunning and showingResult, then replays the
  // held exit answer and the held departures, in that order.
  void ReleaseHeldExits();

  // ---- seats ----
  // The view seat (0 to 6, the local player at 0) of a server seat; -1 with the log line
  // "座位计算失败" for a seat that cannot be mapped (outside 1 to 7, or an own seat outside 0 to 7).
  int32_t ToLocalSeat(int32_t serverSeat) const;
  // The new seat record, or null for a player without a usable seat.
  QiuQiuPlayer* AddPlayer(const pb::RoomPlayerInfo& info);
  void RebuildPlayers(const google::protobuf::RepeatedPtrField<pb::RoomPlayerInfo>& players);
  void RemovePlayerByUserId(int32_t userId);
  void RestoreHand(const pb::ReconnectRoomData& rec);
  void ResetHandState();

 private:
  // Whether a notify belongs to the joined room (logged when not).
  bool IsCurrentRoom(int64_t roomId, const char* what) const;
  // The local seats of seated players among the ids, in order; ids without a seat are skipped
  // with a log line.
  std::vector<int32_t> LocalSeatsOf(const google::protobuf::RepeatedField<int32_t>& userIds, const char* what) const;

  QiuQiuDataMgr* data_ = nullptr;
};

}  // namespace Game::QiuQiu
