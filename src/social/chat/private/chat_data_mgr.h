#pragma once
// The hall world's data manager of private chat: the signed-in user's sessions (the system
// session first, then one per partner, newest first), the loaded messages per partner, the own
// messages waiting for the server's answer, the open room invitation of each partner, the
// system messages, the server message ids already stored, the message page's selection and
// the user's settings row, kept in step with the chat store. The message manager feeds it
// sends, answers and pushes; the message page and the chat windows read it. Open from InitData
// (the token request) to Clear. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/world.h"

namespace KorvelDomino::Chat {
class Message;
class PushMessages;
}
namespace KorvelDomino::IMAgent {
class IMSendMsgRsp;
}
namespace KorvelDomino::User {
class PlayerSimpleInfo;
}

namespace Game::Hall {

class SqlDbCmdCtr;
class PriChatMsg;
class SystemMsg;
class ChatBattle;
class ChatSession;
class ChatConfig;
struct ChatSessionView;
struct PriMsgJson;

class ChatDataMgr : public IDataBehaviour {
 public:
  using MsgPtr = std::shared_ptr<PriChatMsg>;
  using SysPtr = std::shared_ptr<SystemMsg>;
  using BattlePtr = std::shared_ptr<ChatBattle>;
  using SessPtr = std::shared_ptr<ChatSession>;
  using PlayerInfo = KorvelDomino::User::PlayerSimpleInfo;

  static constexpr int64_t TIME_CNT = 600000;
  static constexpr int32_t Version = 2;
  static constexpr int64_t kSystemUserId = -1;

  ChatDataMgr();
  ~ChatDataMgr() override;

  void OnCreate() override;
  void OnDestroy() override;

  // ---- set-up and tear-down ----
  // Opens the store for the signed-in user and rebuilds everything from it. False (logged,
  // the manager left closed) when the store cannot be opened.
  bool InitData();
  void VersionFix();
  void Clear();
  bool IsOpen() const { return ctr != nullptr; }

  // ---- sessions and selection ----
  bool TryInitPriChatSess(int64_t userId, const PlayerInfo* info);
  bool TryInitPriChatMsg(int64_t userId);
  std::optional<PlayerInfo> GetPlayerInfo(int64_t userId) const;
  SessPtr SeekSess(const PlayerInfo& info);
  bool SetSession(const SessPtr& ses);
  void SelectSys();
  void SetSelLast();
  void UpdateSess(const MsgPtr& msg, const PlayerInfo* info);
  SessPtr SelSes() const;
  std::vector<MsgPtr>* SelPriMsgs();
  BattlePtr SelChatBattle() const;
  // The read state of every session, in list order (the private-chat red dot reads it).
  std::vector<bool> SessionReadFlags() const;

  // ---- sending ----
  MsgPtr TrySendMsg(int64_t partner, const std::string& content, int32_t type, bool add);
  void SendSucess(const KorvelDomino::IMAgent::IMSendMsgRsp& rsp);
  // The body of an answer, deciphered and read; none (logged) when it does not open.
  std::optional<PriMsgJson> ReadSendBack(const KorvelDomino::IMAgent::IMSendMsgRsp& rsp) const;
  void UpdataSendMsg(const MsgPtr& msg, bool sent);
  void DelSendMsgs(int64_t partner);
  // Pending messages older than the send time-out become failed (the chat view's check).
  void FailOverTimeSends();

  // ---- receiving ----
  // Stores the messages of a push, with the sync points raised to the push's, in one
  // transaction. False when the store fails: nothing of it is in the file, and the state in
  // memory is read again from the file.
  bool FetchMsgs(const KorvelDomino::Chat::PushMessages& push);

  // ---- invitations ----
  void SetChatBattles(int64_t partner, const BattlePtr& battle);
  void DelOverTimeChatBattle();
  void ChatBattleResult(bool accepted);

  // ---- deleting ----
  void DeletePriChat(int64_t partner);
  void DeleteSysAll();

  // ---- state ----
  std::map<int64_t, std::vector<MsgPtr>> chatMsgs;
  std::map<int64_t, MsgPtr> sendMsgs;
  std::vector<SysPtr> sysMsgs;
  std::set<std::string> msgKeys;
  std::map<int64_t, BattlePtr> chatBattles;
  int64_t AcceptUserId = -1;
  std::vector<SessPtr> chatSess;
  std::set<int64_t> sysImg;
  std::map<int64_t, SessPtr> sesDic;
  int64_t selUserId = -1;
  int64_t Index = 1;
  std::shared_ptr<ChatConfig> config;
  std::unique_ptr<SqlDbCmdCtr> ctr;
  bool hasSel = false;
  // The signed-in user's id the store was opened for.
  int64_t selfId = 0;

 private:
  struct PushBatch;
  void SortSessions();
  void RefreshRedDot() const;
  // Where the player looks now (the sessions' read marks follow it).
  ChatSessionView View() const;
  ChatSession* SessionOf(int64_t userId) const;
  void MoveToFront(const SessPtr& ses);
  void AppendOnce(int64_t partner, const MsgPtr& msg);
  void SetPriRM(const MsgPtr& msg);
  // Loads everything but the pending sends again from the store.
  bool Load();
  void StorePushRows(const KorvelDomino::Chat::PushMessages& push);
  void CollectPrivate(PushBatch& batch, const KorvelDomino::Chat::Message& m);
  void CollectSystem(PushBatch& batch, const KorvelDomino::Chat::Message& m);
  bool SettleEcho(const PriMsgJson& body, const KorvelDomino::Chat::Message& m);
};

}  // namespace Game::Hall
