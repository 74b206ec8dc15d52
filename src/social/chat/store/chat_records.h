#pragma once
// The private chat's stored records, in the one file "chatDb.db" shared by every user who signs
// in on the phone: per-user tables (child = the user's id) of sessions, private messages,
// system messages, room invitations and shares, and one ChatConfig table with a row per user.
// Texts that come from people (chat texts, nick names) are stored with every single quote
// doubled and shown with one. Times are milliseconds of the server clock unless said otherwise.
// The data manager owns the records and saves them; nothing here saves by itself except where a
// comment says so. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/chat_rri_rm_json.h"
#include "social/chat/store/db_table.h"

namespace KorvelDomino::Chat {
class PushMessages;
}
namespace KorvelDomino::User {
class PlayerSimpleInfo;
}

namespace Game::Hall {

class ChatBattle;
class ChatShare;
class ChatSession;
class PriChatMsg;
class SystemMsg;

// The kinds of private message (M_msgType).
enum PriMsgType : std::int32_t {
  Text = 1,
  Emoji = 2,
  LanKey = 3,  // the content is a localisation key
  Battle = 4,  // the content is a room invitation body (ChatRriRMJson)
  Share = 5,   // the content is a share body
};

// Doubles every single quote (the stored form of people's texts), and the way back.
std::string DoubleQuotes(const std::string& text);
std::string SingleQuotes(const std::string& text);

// Where the player is looking, as the session marks read: in a game world or the hall, and
// which chat the social window's message page shows (none when the page is not open; -1 is the
// system session).
struct ChatSessionView {
  bool inGameWorld = false;
  std::optional<std::int64_t> shownUser;
};

// A time label shows above a message when more than this has passed since the last label.
inline constexpr std::int64_t kTimeLabelGapMs = 600000;
// An open invitation expires this long after its time.
inline constexpr std::int64_t kInvitationLifeMs = 900000;

// The sender's info carried with a received private message.
struct PriMsgSender {
  std::string name;
  std::string headUrl;
  std::int32_t headId = 0;
  std::int32_t framId = 0;
  std::int32_t bubbleId = 0;
};

class ChatSession : public DbTable {
 public:
  std::int64_t M_sessId = 0;
  std::int32_t M_sessType = 0;  // 0 system, 1 player
  std::int64_t M_userId = 0;    // -1 for the system session
  std::string M_name;
  std::string M_headUrl;
  std::int32_t M_headId = 0;
  std::int32_t M_framId = 0;
  std::int32_t M_bubbleId = 0;
  std::int64_t M_timeStamp = 0;
  std::int64_t M_showTmStamp = 0;
  std::int32_t M_isRead = 0;  // 1 unread, 0 read

  ChatSession() = default;
  ChatSession(SqlDbCmdCtr* ctr, std::int64_t child) { AttachDB(ctr, child); }
  static const DbSchema& TableSchema();
  const DbSchema& Schema() const override { return TableSchema(); }

  // Every session of the user; with none, the system session is made, inserted and returned.
  static std::vector<std::shared_ptr<ChatSession>> Init(SqlDbCmdCtr& ctr, std::int64_t userId);
  void SetSys();
  void SetPlayer(std::int64_t userId, std::int32_t frame, std::int32_t headId, const std::string& headUrl,
                 const std::string& nickName, std::int32_t bubble);
  void SetPlayer(std::int64_t userId);
  void SetPlayer(const KorvelDomino::User::PlayerSimpleInfo& player);
  bool IsRead() const { return M_isRead == 0; }
  static bool IsSel(std::int64_t userId, const ChatSessionView& view) {
    return view.shownUser && *view.shownUser == userId;
  }
  // The session's state from a new message (not saved).
  ChatSession& SetData(const PriChatMsg& msg, const ChatSessionView& view);
  ChatSession& SetData(const SystemMsg& msg, const ChatSessionView& view);
  // Whether a message at `time` shows a time label (1 or 0); the session takes the time.
  std::int32_t FixShowTM(std::int64_t time);
  // Marks read and saves, when unread.
  void Read();

  // System session first, then newest first, then by key.
  static bool Before(const ChatSession& a, const ChatSession& b);
};

class ChatBattle : public DbTable {
 public:
  std::int64_t M_Id = 0;
  std::int64_t M_ChatId = 0;
  std::int32_t M_GType = 0;
  std::string M_RmKey;
  std::int64_t M_RmID = 0;
  std::int32_t M_pNum = 0;
  std::int64_t M_Pay = 0;
  std::int64_t M_minCoin = 0;
  std::int32_t M_BtnType = 0;  // 0 open, 1 accepted, 3 refused or expired, 4 own
  std::int64_t M_timeStamp = 0;

  ChatBattle() = default;
  ChatBattle(SqlDbCmdCtr* ctr, std::int64_t child) { AttachDB(ctr, child); }
  static const DbSchema& TableSchema();
  const DbSchema& Schema() const override { return TableSchema(); }

  static std::shared_ptr<ChatBattle> Init(SqlDbCmdCtr& ctr, std::int64_t userId, std::int64_t msgKey);
  ChatBattle& SetData(const PriChatMsg& msg, const ChatRriRMJson& body);
  // An open invitation past its life (or any open one without the time check) becomes 3, is
  // saved, and the action runs.
  void TryInvalid(const std::function<void()>& action, bool checkTime);
  std::int32_t Mode() const { return M_GType; }
  std::int32_t BtnType() const { return M_BtnType; }
  // The invitation card's texts, localised.
  std::string GetDesc() const;
  std::string GetNumTitle() const;
  std::string GetPayTitle() const;
  std::string GetNumCont() const;
  std::string GetPayCont() const;
};

// The fields of a share body.
struct ChatShareFields {
  std::int32_t ActId = 0;
  std::string Url;
  std::string ImgUrl;
  std::string Msg;
};

class ChatShare : public DbTable {
 public:
  std::int64_t M_Id = 0;
  std::int64_t M_ChatId = 0;
  std::int32_t M_ActId = 0;
  std::string M_Url;
  std::string M_ImgUrl;
  std::string M_Msg;

  ChatShare() = default;
  ChatShare(SqlDbCmdCtr* ctr, std::int64_t child) { AttachDB(ctr, child); }
  static const DbSchema& TableSchema();
  const DbSchema& Schema() const override { return TableSchema(); }

  static std::shared_ptr<ChatShare> Init(SqlDbCmdCtr& ctr, std::int64_t userId, std::int64_t msgKey);
  ChatShare& SetData(const PriChatMsg& msg, const ChatShareFields& body);
};

class PriChatMsg : public DbTable {
 public:
  // How long an own message may wait for the server's answer before it counts as failed
  // (seconds of real time). A later answer still settles it by its key.
  static inline double PendingTimeoutSeconds = 15.0;

  std::int64_t M_msgId = 0;
  std::int64_t M_fromId = 0;
  std::int64_t M_toId = 0;
  std::int32_t M_msgType = 0;
  std::string M_msgCont;
  std::string M_mid;
  std::int64_t M_timeStamp = 0;
  std::int32_t M_TMShow = 0;
  std::int32_t M_SendSuss = 0;

  // In memory only.
  std::string data;       // the sender's info body of a received message
  double sendTime = 0;    // real-time seconds when sent
  std::shared_ptr<ChatBattle> batMsg;
  std::shared_ptr<ChatShare> shareMsg;

  PriChatMsg() = default;
  PriChatMsg(SqlDbCmdCtr* ctr, std::int64_t child) { AttachDB(ctr, child); }
  static const DbSchema& TableSchema();
  const DbSchema& Schema() const override { return TableSchema(); }

  // The signed-in user is the table's child.
  bool IsMineSend() const { return M_fromId == Child; }
  std::int64_t GetUserId() const { return IsMineSend() ? M_toId : M_fromId; }
  bool showTm() const { return M_TMShow == 1; }
  bool sendSuss() const { return M_SendSuss == 1; }

  // An outgoing message to `partner`, pending ("-1"), stamped with the server time and the
  // real time now.
  PriChatMsg& SetData(std::int64_t partner, const std::string& text, std::int32_t type);
  // A received message (already checked and parsed by the caller); `session` is the partner's
  // session, or none.
  PriChatMsg& SetData(const std::string& mid, std::int64_t timestamp, std::int64_t fromId, std::int64_t toId,
                      std::int32_t type, const std::string& content, const std::string& senderData,
                      ChatSession* session);
  // The server's answer: sent (1) or not (0), the server time now, the time label.
  void WriteTime(std::int32_t sent, ChatSession* session);
  void FixShowTM(ChatSession* session);
  // Stores the battle or share row of a type 4 or 5 message (updated when it has one, else
  // inserted) and hands a battle to `setChatBattles` with the partner.
  using BattleSink = std::function<void(std::int64_t partner, const std::shared_ptr<ChatBattle>& battle)>;
  PriChatMsg& SetPriRM(const ChatRriRMJson* battleBody, const ChatShareFields* shareBody,
                       const BattleSink& setChatBattles);
  // Every message of the partner (sent or received), with its battle and share rows; found
  // battles go to `setChatBattles`.
  static std::vector<std::shared_ptr<PriChatMsg>> Init(SqlDbCmdCtr& ctr, std::int64_t userId, std::int64_t partner,
                                                       const BattleSink& setChatBattles);
  // Deletes every message row of the partner (sent or received, loaded or not) with their
  // battle and share rows, in one transaction.
  static void DeletePartner(SqlDbCmdCtr& ctr, std::int64_t userId, std::int64_t partner);
  // Pending longer than PendingTimeoutSeconds.
  bool IsOverTime() const;
  // The sender's info read from `data`; none when there is none or it does not read (logged).
  std::optional<PriMsgSender> GetData() const;
  // The text shown: a localisation key's text for type 3, else the content with quotes back to single.
  std::string ShowMsg() const;

  static bool Before(const PriChatMsg& a, const PriChatMsg& b) { return a.M_msgId < b.M_msgId; }
};

class SystemMsg : public DbTable {
 public:
  std::int64_t M_msgId = 0;
  std::string M_mid;
  std::string M_msgCont;
  std::string M_EngImgUrl;
  std::string M_IndImgUrl;
  std::string M_Url;
  std::int32_t M_HasImg = 0;
  std::int64_t M_timeStamp = 0;
  std::int64_t M_ExpTime = 0;  // seconds
  std::int32_t M_TMShow = 0;

  SystemMsg() = default;
  SystemMsg(SqlDbCmdCtr* ctr, std::int64_t child) { AttachDB(ctr, child); }
  static const DbSchema& TableSchema();
  const DbSchema& Schema() const override { return TableSchema(); }

  // The user's system messages; the expired ones are left out and deleted together.
  static std::vector<std::shared_ptr<SystemMsg>> Init(SqlDbCmdCtr& ctr, std::int64_t userId);
  // A received system message (parsed by the caller); displayContent gets its quotes doubled.
  SystemMsg& SetData(const std::string& mid, std::int64_t timestamp, const std::string& webUrl, bool isImage,
                     const std::string& englishImageUrl, const std::string& indonesiaImageUrl,
                     const std::string& displayContent, std::int64_t expireAt, ChatSession* systemSession);
  void FixShowTM(ChatSession* systemSession);
  bool showTm() const { return M_TMShow == 1; }
  bool hasImg() const { return M_HasImg == 1; }
  std::string ImgUrl(int languageId) const { return languageId == 2 ? M_IndImgUrl : M_EngImgUrl; }
  std::string ImgUrl() const;
  // The content in the current language (else the first entry's), quotes back to single.
  std::string GetText() const;

  static bool Before(const SystemMsg& a, const SystemMsg& b) { return a.M_msgId < b.M_msgId; }
};

class ChatConfig : public DbTable {
 public:
  static constexpr std::int64_t kCurrentVersion = 2;

  std::int64_t M_Id = 0;
  std::int64_t M_TChild = 0;
  std::int64_t M_Version = kCurrentVersion;  // a TEXT column
  std::int64_t M_Pts = 0;
  std::int64_t M_SysPts = 0;
  std::int64_t M_LastRec = 0;
  std::int64_t M_SysLast = 0;

  ChatConfig() = default;
  explicit ChatConfig(SqlDbCmdCtr* ctr) { AttachDB(ctr, -1); }
  static const DbSchema& TableSchema();
  const DbSchema& Schema() const override { return TableSchema(); }

  // Repairs the table's columns and loads the user's row, making it when there is none.
  static std::shared_ptr<ChatConfig> Init(SqlDbCmdCtr& ctr, std::int64_t userId);
  // Brings a row written by an older client up to date: the user's tables get the columns they
  // lack, the version becomes current and the row is saved. Nothing for a current row.
  void RepairVersion(SqlDbCmdCtr& ctr);
  // Raises the sync points to the push's (not saved).
  void SetData(const KorvelDomino::Chat::PushMessages& push);
  void SetSysLast(const SystemMsg* last, const ChatSession& systemSession);
  void FixSysSes(ChatSession& systemSession, const std::vector<std::shared_ptr<SystemMsg>>& sysMsgs) const;

  // Stores a push in one transaction: `storeRows` writes its rows, then the sync points are
  // raised from the push and saved. On failure it is logged, nothing is written, the sync points
  // in memory stay as they were, and false comes back (the push must not be acknowledged).
  bool StorePush(const KorvelDomino::Chat::PushMessages& push, const std::function<void()>& storeRows);
};

}  // namespace Game::Hall
