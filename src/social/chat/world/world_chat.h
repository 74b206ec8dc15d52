#pragma once
// The world chat's wire work and its logic. Frames travel on the game connection (join as
// frame type 61, sends as 60); answers and publications come back through the hall handler
// table by command. The logic sits between the data and the windows: send checks, the local
// echo of own messages and their time-out, mute, ban text, time labels and invitations. The
// windows learn of changes only through window events. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/world.h"
#include "social/chat/world/world_chat_data.h"

namespace Game::Hall {

class WorldChatLogicCtrl;
class HallMsgMgr;
class UserDataMgr;

class WorldChatMsgMgr : public IMsgBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  WorldChatLogicCtrl* chatLogic = nullptr;

  void SendJoinWorldMsgChannel();
  void SendWorldMsg(ChatType type, const std::string& content);

  void OnJoinWorldMsgChannelResponse(const std::vector<uint8_t>& body);
  void OnRecvWorldMsgResponse(const std::vector<uint8_t>& body);
  void OnRecvWorldMsgNotify(const std::vector<uint8_t>& body);
};

class WorldChatLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr int64_t mShowChatTimeIntervalms = 600000;
  static constexpr int32_t mMsgSendOutTime = 60;

  void OnCreate() override;
  void OnDestroy() override;

  WorldChatDataMgr* mWorldChatData = nullptr;
  WorldChatMsgMgr* mWorldMsg = nullptr;
  // The account record, read again at each use: the hall world sets it after its managers.
  UserDataMgr* mUserData = nullptr;
  HallMsgMgr* mHallMsg = nullptr;
  std::vector<WorldChatMsgPtr> mSendingMsgList;
  bool isMaskMessages = false;
  int64_t mLastShowChatMsgTime = 0;
  int64_t mLastShowInvitationMsgTime = 0;
  float mLastSendMsgTime = 0;

  // The device clock in UTC milliseconds: the identity of a new own message.
  static int64_t MsgID();

  // 0 sent, 1 too frequent, 2 level too low, 3 empty. msgid is -1 for a new message.
  int32_t SendWorldChatMsg(ChatType type, const std::string& msg, int64_t msgid);
  // 0 sent, 2 refused.
  int32_t SendWorldChatInvitationMsg(const std::string& roomNo, int64_t roomid, const std::string& playerCount);
  void ModifyInvitationMsgRoomStateByRoomId(int64_t roomid, WorldChatRoomState state);
  void ModifyWorldChatMuteState(bool isMute);
  bool GetWorldChatMuteState();

  void OnJonChatChannelSuccess(const KorvelDomino::Chat::ChatJoinRsp& rsp);
  void OnWorldChatMsgNotify(const KorvelDomino::Chat::ChatMsg& m);
  void OnSendWorldChatMsgError(const KorvelDomino::Chat::ChatMsg& m);
  void OnTabooChatResponse(int32_t reasonId, int64_t addTime);
  void OnOneSecondUpdate();

  // Null when the envelope has no sender card or its content is not a record (it cannot be
  // attributed), with a log line.
  WorldChatMsgPtr JsonToWorldChatMsgData(const KorvelDomino::Chat::ChatMsg& m) const;
  WorldChatInvitationPtr JsonToWorldChatInvitationMsgData(const KorvelDomino::Chat::ChatMsg& m) const;
  void CacluChatMsgSendTimeByShowInterval(WorldChatMsgDataBase& msg, int64_t lastShowSendTime);
  template <class P>
  void GenerateSendTimeByChatRule(std::vector<P>& list) const;
  std::string CacluMsgSendTime(const WorldChatMsgDataBase& firstMsgData) const;

  int32_t timerId() const { return timerId_; }

 private:
  std::string MuteKey() const;
  int32_t timerId_ = 0;
};

}  // namespace Game::Hall
