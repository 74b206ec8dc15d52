#pragma once
// The QiuQiu world's message manager: registers the table's listeners in QiuQiuNetEventCtrl
// for the life of the world, decodes each body and hands it to the logic manager, and builds
// and sends every QiuQiu request (frame type qiuqiuMsg). The join answers 1002 and 1003 arrive
// through the hall, which registers them before this world exists. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/world.h"
#include "games/qiuqiu/qiuqiu_records.h"

namespace KorvelDomino::Hall {
class MatchInfo;
}

namespace Game::QiuQiu {

class QiuQiuLogicMgr;

class QiuQiuMsgMgr : public IMsgBehaviour {
 public:
  // The commands this manager listens to, in registration order.
  static const std::vector<pb::QQMsgId>& ListenedCommands();

  void OnCreate() override;
  void OnDestroy() override;

  // ---- received bodies ----
  void OnJoinRoomResponse(const std::vector<uint8_t>& body);
  void OnJoinRoomSelfNotify(const std::vector<uint8_t>& body);
  void OnJoinRoomNotify(const std::vector<uint8_t>& body);
  void OnGameStartNotify(const std::vector<uint8_t>& body);
  void OnGamePrepareNotify(const std::vector<uint8_t>& body);
  void OnOperateTipNotify(const std::vector<uint8_t>& body);
  void OnOperateActionResponse(const std::vector<uint8_t>& body);
  void OnOperateActionNotify(const std::vector<uint8_t>& body);
  void OnSendLastCardNotify(const std::vector<uint8_t>& body);
  void OnOperateCompareTipNotify(const std::vector<uint8_t>& body);
  void OnOperateCompareResponse(const std::vector<uint8_t>& body);
  void OnOperateCompareNotify(const std::vector<uint8_t>& body);
  void OnCardResultNotify(const std::vector<uint8_t>& body);
  void OnOperateExitResponse(const std::vector<uint8_t>& body);
  void OnExitRoomNotify(const std::vector<uint8_t>& body);
  void OnCancelCountDownNotify(const std::vector<uint8_t>& body);
  void OnSitDownResponse(const std::vector<uint8_t>& body);
  void OnChangeCarryBetsResponse(const std::vector<uint8_t>& body);
  void OnOutGameNotify(const std::vector<uint8_t>& body);
  void OnChatEmojiResponse(const std::vector<uint8_t>& body);
  void OnChatEmojiNotify(const std::vector<uint8_t>& body);
  void OnRefreshCoinsResponse(const std::vector<uint8_t>& body);
  void OnGameEndClearCardNotify(const std::vector<uint8_t>& body);
  void OnRefreshPlayersBetsNotify(const std::vector<uint8_t>& body);
  void OnCancelBeforeExitResponse(const std::vector<uint8_t>& body);
  void OnSeverCloseNotify(const std::vector<uint8_t>& body);

  // ---- requests ----
  // The connection came back and the hall login named the running match (room id 0: none).
  void OnConnectedSuccess(const KorvelDomino::Hall::MatchInfo& match);
  void SendOperateActionReq(int32_t actionCode, int64_t amount);
  void SendOperateCompareReq(const std::vector<int32_t>& cardFlags);
  void SendExitReq(int32_t exitCode, bool isBefore);
  void SendSitDownReq(int64_t roomId, int32_t seat);
  void SendChangeCarryBetsReq(int64_t roomId, int64_t carryBets, bool autoAddBets);
  // Refused silently under a chat ban, and with the "ChatSendBusy" toast by the flood guard.
  void SendChatEmojiReq(int32_t type, const std::string& key);
  void SendRefreshCoinsReq();
  void SendCancelBeforeExitReq(int32_t cancelCode);
  void SendQiuQiuMsg(pb::QQMsgId command, const std::vector<uint8_t>& body);

  // ---- reports ----
  void ReportClickEvent(int32_t eventId, const std::string& text = "");
  // "gid" the QiuQiu game id, "jid" the hand index, and "open" the text when it is not empty.
  std::map<std::string, std::string> GetBaseReportDic(const std::string& text = "") const;

 private:
  QiuQiuLogicMgr* Logic() const;
  int64_t RoomId() const;
};

}  // namespace Game::QiuQiu
