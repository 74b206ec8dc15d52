/*
 * Keeps a user's private chat in SQL tables: sessions, private messages with their battle
 * invitations and shared pages, system messages, and a row of progress counters. Each row type
 * ties its columns to members in a static schema; the SetData methods change objects in memory,
 * and Insert, Update or Read store them. Battle and share rows point to their message through
 * M_ChatId. A session holds the read flag, where 0 means read, and the stamps that decide which
 * messages show a time label. ChatConfig::StorePush writes the rows of a push and its counters in
 * one transaction.
 */
#include "social/chat/store/chat_records.h"

#include <algorithm>

#include "net/protocol/chat.pb.h"
#include "net/protocol/user.pb.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "engine/outside_text.h"

namespace Game::Hall {

namespace {

constexpr auto I = SqlDataType::Integer;
constexpr auto T = SqlDataType::Text;
constexpr auto PK = SqlAddType::PrimaryKey;

template <class R>
std::function<std::shared_ptr<DbTable>()> Maker() {
  // The factory calls the constructor without arguments, so each row type needs one that works
  // without a database or a user id.
  return [] { return std::make_shared<R>(); };
}

// Game types as they come in ChatRriRMJson::gType and are kept in M_GType. Titles and contents
// exist for Ludo and Domino only; the other types get empty strings there.
constexpr std::int32_t kLudo = 10019;
constexpr std::int32_t kDomino = 10021;
constexpr std::int32_t kQiuQiu = 10023;

std::string Localised(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

// The first row of a battle or share table that belongs to message `msgKey`.
template <class R>
std::shared_ptr<R> RowOfMessage(SqlDbCmdCtr& ctr, std::int64_t userId, std::int64_t msgKey) {
  auto rows = DbHelper::Query<R>(ctr, userId, 1, 0, false, {DB_Field::Condition("M_ChatId", msgKey)});
  // A null result is normal: the message then simply has no batMsg or shareMsg after loading.
  return rows.empty() ? nullptr : rows.front();
}

// A message without a session always shows its time.
std::int32_t TimeLabel(ChatSession* session, std::int64_t time) { return session ? session->FixShowTM(time) : 1; }

double RealNow() {
  // Time since startup, used to measure waiting; it is not a date and must not be mixed with the
  // server time in M_timeStamp. Without a clock function it is 0.
  const auto& clock = TimeHelper::CurrentClock();
  return clock.realtimeSinceStartup ? static_cast<double>(clock.realtimeSinceStartup()) : 0.0;
}

}  // namespace

// Writes each apostrophe twice, so "it's" becomes "it''s". SingleQuotes reverses this, and the two
// must be applied equally often.
std::string DoubleQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out;
}

std::string SingleQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // Skips the second apostrophe of a pair, so four in a row become two and a single one stays. A
    // second pass would also shrink pairs that belong to the text.
    if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'') ++i;
  }
  return out;
}

// ---- ChatSession ----

const DbSchema& ChatSession::TableSchema() {
  using S = ChatSession;
  // Built on the first call and shared by later ones. Each entry joins a column name to the member
  // that holds its value, so a new stored field needs an entry here as well as the member.
  static const DbSchema schema{"ChatSession",
                               {
                                   Column("M_sessId", &S::M_sessId, I, PK),
                                   Column("M_sessType", &S::M_sessType, I),
                                   Column("M_userId", &S::M_userId, I),
                                   Column("M_name", &S::M_name, T),
                                   Column("M_headUrl", &S::M_headUrl, T),
                                   Column("M_headId", &S::M_headId, I),
                                   Column("M_framId", &S::M_framId, I),
                                   Column("M_bubbleId", &S::M_bubbleId, I),
                                   Column("M_timeStamp", &S::M_timeStamp, I),
                                   Column("M_showTmStamp", &S::M_showTmStamp, I),
                                   Column("M_isRead", &S::M_isRead, I),
                               },
                               Maker<S>()};
  return schema;
}

std::vector<std::shared_ptr<ChatSession>> ChatSession::Init(SqlDbCmdCtr& ctr, std::int64_t userId) {
  auto list = DbHelper::Query<ChatSession>(ctr, userId, 0, 0, false, {});
  // Only a user without any session gets the system session made here, and it is inserted at once
  // so that the next load finds it.
  if (list.empty()) {
    auto sys = std::make_shared<ChatSession>(&ctr, userId);
    sys->SetSys();
    sys->Insert();
    list.push_back(sys);
  }
  return list;
}

void ChatSession::SetSys() {
  M_sessType = 0;
  // -1 stands for the system in place of a player's id; SetData for a system message passes the
  // same -1 to IsSel.
  M_userId = -1;
  M_name = "System";
  M_timeStamp = 0;
  M_showTmStamp = 0;
  M_isRead = 0;
}

// Frame and head id are neighbours of the same type, so swapped arguments would still compile. The
// name is stored with doubled apostrophes, and the time stamps are left alone.
void ChatSession::SetPlayer(std::int64_t userId, std::int32_t frame, std::int32_t headId, const std::string& headUrl,
                            const std::string& nickName, std::int32_t bubble) {
  M_sessType = 1;
  M_userId = userId;
  M_framId = frame;
  M_headId = headId;
  M_headUrl = headUrl;
  M_name = DoubleQuotes(nickName);
  M_bubbleId = bubble;
  M_isRead = 0;
}

// Gives a session with blank display data; the first incoming message that carries readable sender
// data fills it in.
void ChatSession::SetPlayer(std::int64_t userId) { SetPlayer(userId, 0, 0, {}, {}, 0); }

void ChatSession::SetPlayer(const KorvelDomino::User::PlayerSimpleInfo& player) {
  SetPlayer(player.idx(), player.ornamentid(), player.facedynamicid(), player.faceurl(), player.nickname(),
            player.chatbubble());
}

ChatSession& ChatSession::SetData(const PriChatMsg& msg, const ChatSessionView& view) {
  const bool own = msg.IsMineSend();
  // Outside a game, a message of the selected partner or an own message leaves the session read,
  // and any other makes it unread. Inside a game the selection does not count: an incoming message
  // makes it unread, and an own one keeps the flag as it was.
  if (!view.inGameWorld) {
    if (IsSel(msg.GetUserId(), view))
      M_isRead = 0;
    else
      M_isRead = own ? 0 : 1;
  } else if (!own) {
    M_isRead = 1;
  }
  M_timeStamp = msg.M_timeStamp;
  if (!own) {
    // Only incoming messages carry the partner's display data; for an own message it would be the
    // user's. If it is absent or unreadable, the old name and head stay.
    if (auto sender = msg.GetData()) {
      M_name = DoubleQuotes(sender->name);
      M_headId = sender->headId;
      M_headUrl = sender->headUrl;
      M_framId = sender->framId;
      M_bubbleId = sender->bubbleId;
    }
  }
  return *this;
}

ChatSession& ChatSession::SetData(const SystemMsg& msg, const ChatSessionView& view) {
  M_isRead = IsSel(-1, view) ? 0 : 1;
  M_timeStamp = msg.M_timeStamp;
  return *this;
}

std::int32_t ChatSession::FixShowTM(std::int64_t time) {
  // The label appears when more than the gap has passed since the last labelled message. With that
  // one at 1000 and a gap G, a message at 1000 + G shows none and one at 1001 + G does.
  const std::int32_t show = time - M_showTmStamp > kTimeLabelGapMs ? 1 : 0;
  // A message older than the newest one may get a label but moves neither stamp, so messages
  // arriving late do not turn the session's time back. An equal time passes, which matters when
  // SetData has already stored this message's time.
  if (time >= M_timeStamp) {
    M_timeStamp = time;
    if (time - M_showTmStamp > kTimeLabelGapMs) M_showTmStamp = time;
  }
  return show;
}

void ChatSession::Read() {
  // Avoids a database write when nothing would change.
  if (IsRead()) return;
  M_isRead = 0;
  Update();
}

// Sort order of the session list: the system session (type 0) before players (type 1), then the
// latest time first. The key settles equal times, which keeps the order the same from one sort to
// the next.
bool ChatSession::Before(const ChatSession& a, const ChatSession& b) {
  if (a.M_sessType != b.M_sessType) return a.M_sessType < b.M_sessType;
  if (a.M_timeStamp != b.M_timeStamp) return a.M_timeStamp > b.M_timeStamp;
  return a.M_sessId < b.M_sessId;
}

// ---- ChatBattle ----

const DbSchema& ChatBattle::TableSchema() {
  using S = ChatBattle;
  static const DbSchema schema{"ChatBattle",
                               {
                                   Column("M_Id", &S::M_Id, I, PK),
                                   Column("M_ChatId", &S::M_ChatId, I),
                                   Column("M_GType", &S::M_GType, I),
                                   Column("M_RmKey", &S::M_RmKey, T),
                                   Column("M_RmID", &S::M_RmID, I),
                                   Column("M_pNum", &S::M_pNum, I),
                                   Column("M_Pay", &S::M_Pay, I),
                                   Column("M_minCoin", &S::M_minCoin, I),
                                   Column("M_BtnType", &S::M_BtnType, I),
                                   Column("M_timeStamp", &S::M_timeStamp, I),
                               },
                               Maker<S>()};
  return schema;
}

std::shared_ptr<ChatBattle> ChatBattle::Init(SqlDbCmdCtr& ctr, std::int64_t userId, std::int64_t msgKey) {
  return RowOfMessage<ChatBattle>(ctr, userId, msgKey);
}

ChatBattle& ChatBattle::SetData(const PriChatMsg& msg, const ChatRriRMJson& body) {
  M_ChatId = msg.M_msgId;
  M_GType = body.gType;
  M_RmKey = body.rmKey;
  M_RmID = body.rmId;
  M_pNum = body.pNum;
  M_Pay = body.pay;
  M_minCoin = body.minCoin;
  // 0 is the open state, the only one TryInvalid acts on; an own invitation starts at 4 and is
  // therefore never expired by it.
  M_BtnType = msg.IsMineSend() ? 4 : 0;
  M_timeStamp = msg.M_timeStamp;
  return *this;
}

void ChatBattle::TryInvalid(const std::function<void()>& action, bool checkTime) {
  if (M_BtnType != 0) return;
  // With a lifetime L, an invitation sent at 1000 is left alone up to 999 + L and ends at 1000 +
  // L. Passing checkTime as false ends it regardless of age.
  if (checkTime && TimeHelper::GetServerTimeMs() < M_timeStamp + kInvitationLifeMs) return;
  M_BtnType = 3;
  Update();
  // Runs after the new state is stored, and only on the call that made the change; later calls
  // stop at the first line.
  if (action) action();
}

std::string ChatBattle::GetDesc() const {
  std::string game;
  switch (M_GType) {
    case kLudo: game = "LUDO"; break;
    case kDomino: game = "DOMINO"; break;
    case kQiuQiu: game = "QiuQiu"; break;
    // An unlisted type is shown by its number, so 10030 would read "10030" in the sentence.
    default: game = std::to_string(M_GType);
  }
  return core::Format(Localised("PlayWithMe"), game);
}

std::string ChatBattle::GetNumTitle() const {
  if (M_GType == kLudo) return Localised("ModeTitleKey");
  if (M_GType == kDomino) return Localised("RoomJuCountKey");
  return {};
}

std::string ChatBattle::GetPayTitle() const {
  if (M_GType == kLudo) return Localised("OtherTitleKey");
  if (M_GType == kDomino) return Localised("RoomBaseScoreKey");
  return {};
}

std::string ChatBattle::GetNumCont() const {
  // In Ludo the number picks a mode: 2 is Quick and every other value Classic. In Domino it is
  // shown as it is.
  if (M_GType == kLudo) return Localised(M_pNum == 2 ? "Quick" : "Classic");
  if (M_GType == kDomino) return std::to_string(M_pNum);
  return {};
}

std::string ChatBattle::GetPayCont() const {
  if (M_GType == kDomino) return VantHelper::OptimizeMoney(M_Pay);
  // M_Pay is a flag for Ludo, where only 1 has a text, but an amount of money for Domino.
  if (M_GType == kLudo && M_Pay == 1) return Localised("Magic");
  return {};
}

// ---- ChatShare ----

const DbSchema& ChatShare::TableSchema() {
  using S = ChatShare;
  static const DbSchema schema{"ChatShare",
                               {
                                   Column("M_Id", &S::M_Id, I, PK),
                                   Column("M_ChatId", &S::M_ChatId, I),
                                   Column("M_ActId", &S::M_ActId, I),
                                   Column("M_Url", &S::M_Url, T),
                                   Column("M_ImgUrl", &S::M_ImgUrl, T),
                                   Column("M_Msg", &S::M_Msg, T),
                               },
                               Maker<S>()};
  return schema;
}

std::shared_ptr<ChatShare> ChatShare::Init(SqlDbCmdCtr& ctr, std::int64_t userId, std::int64_t msgKey) {
  return RowOfMessage<ChatShare>(ctr, userId, msgKey);
}

ChatShare& ChatShare::SetData(const PriChatMsg& msg, const ChatShareFields& body) {
  M_ChatId = msg.M_msgId;
  M_ActId = body.ActId;
  M_Url = body.Url;
  M_ImgUrl = body.ImgUrl;
  M_Msg = body.Msg;
  return *this;
}

// ---- PriChatMsg ----

const DbSchema& PriChatMsg::TableSchema() {
  using S = PriChatMsg;
  static const DbSchema schema{"PriChatMsg",
                               {
                                   Column("M_msgId", &S::M_msgId, I, PK),
                                   Column("M_fromId", &S::M_fromId, I),
                                   Column("M_toId", &S::M_toId, I),
                                   Column("M_msgType", &S::M_msgType, I),
                                   Column("M_msgCont", &S::M_msgCont, T),
                                   Column("M_mid", &S::M_mid, T),
                                   Column("M_timeStamp", &S::M_timeStamp, I),
                                   Column("M_TMShow", &S::M_TMShow, I),
                                   Column("M_SendSuss", &S::M_SendSuss, I),
                               },
                               Maker<S>()};
  return schema;
}

PriChatMsg& PriChatMsg::SetData(std::int64_t partner, const std::string& text, std::int32_t type) {
  // An outgoing message starts with "-1" as its mid and as not sent. M_TMShow is not decided here;
  // WriteTime does that along with the send result.
  M_mid = "-1";
  M_SendSuss = 0;
  M_msgCont = text;
  M_msgType = type;
  M_fromId = Child;
  M_toId = partner;
  M_timeStamp = TimeHelper::GetServerTimeMs();
  // Start of the wait that IsOverTime measures.
  sendTime = RealNow();
  return *this;
}

PriChatMsg& PriChatMsg::SetData(const std::string& mid, std::int64_t timestamp, std::int64_t fromId,
                                std::int64_t toId, std::int32_t type, const std::string& content,
                                const std::string& senderData, ChatSession* session) {
  M_mid = mid;
  M_timeStamp = timestamp;
  M_fromId = fromId;
  M_toId = toId;
  M_msgType = type;
  M_msgCont = content;
  M_SendSuss = 1;
  data = senderData;
  // Must follow the assignment of M_timeStamp, because the label is worked out from it.
  FixShowTM(session);
  return *this;
}

// Replaces the time of writing with the server time now and works out the label again from it.
// Only memory changes, in the message and in the session, so storing both is left to the caller.
void PriChatMsg::WriteTime(std::int32_t sent, ChatSession* session) {
  M_SendSuss = sent;
  M_timeStamp = TimeHelper::GetServerTimeMs();
  FixShowTM(session);
}

void PriChatMsg::FixShowTM(ChatSession* session) { M_TMShow = TimeLabel(session, M_timeStamp); }

PriChatMsg& PriChatMsg::SetPriRM(const ChatRriRMJson* battleBody, const ChatShareFields* shareBody,
                                 const BattleSink& setChatBattles) {
  // The row takes M_ChatId from M_msgId at this moment, so the message must already have its key,
  // or the row could not be found again on loading. An existing row is updated rather than joined
  // by a second one. A type without its matching body changes nothing.
  if (M_msgType == PriMsgType::Share && shareBody) {
    if (shareMsg) {
      shareMsg->SetData(*this, *shareBody).Update();
    } else {
      shareMsg = std::make_shared<ChatShare>(SqlDbCtr, Child);
      shareMsg->SetData(*this, *shareBody).Insert();
    }
  } else if (M_msgType == PriMsgType::Battle && battleBody) {
    if (batMsg) {
      batMsg->SetData(*this, *battleBody).Update();
    } else {
      batMsg = std::make_shared<ChatBattle>(SqlDbCtr, Child);
      batMsg->SetData(*this, *battleBody).Insert();
    }
    // Hands over the same shared object the message holds, so a state changed through one is seen
    // through the other.
    if (setChatBattles) setChatBattles(GetUserId(), batMsg);
  }
  return *this;
}

std::vector<std::shared_ptr<PriChatMsg>> PriChatMsg::Init(SqlDbCmdCtr& ctr, std::int64_t userId,
                                                          std::int64_t partner, const BattleSink& setChatBattles) {
  // The partner is the sender of received messages and the receiver of own ones, so both columns
  // are tested.
  auto list = DbHelper::Query<PriChatMsg>(
      ctr, userId, 0, 0, true, {DB_Field::Condition("M_fromId", partner), DB_Field::Condition("M_toId", partner)});
  for (auto& m : list) {
    if (m->M_msgType == PriMsgType::Share) {
      m->shareMsg = ChatShare::Init(ctr, userId, m->M_msgId);
    } else if (m->M_msgType == PriMsgType::Battle) {
      m->batMsg = ChatBattle::Init(ctr, userId, m->M_msgId);
      // Passes on loaded invitations just as SetPriRM does for new ones.
      if (m->batMsg && setChatBattles) setChatBattles(partner, m->batMsg);
    }
  }
  return list;
}

void PriChatMsg::DeletePartner(SqlDbCmdCtr& ctr, std::int64_t userId, std::int64_t partner) {
  const std::string msgs = DbHelper::GetTableName<PriChatMsg>(userId);
  // Without a message table there is nothing to match the other rows against.
  if (!ctr.HasTable(msgs) && !ctr.TableExists(msgs)) return;
  SqlDbCmdCtr::Transaction tx(ctr);
  // The partner's battle and share rows go with the messages, whether loaded or not.
  for (const DbSchema* rm : {&ChatBattle::TableSchema(), &ChatShare::TableSchema()}) {
    const std::string table = DbHelper::GetTableName(rm->className, userId);
    // A user who never had an invitation or a share may lack that table, and the DELETE would fail
    // on it.
    if (!ctr.HasTable(table) && !ctr.TableExists(table)) continue;
    // Runs before the messages are deleted, since the subquery finds the rows through them. The
    // column names are plain text here and must follow any renaming in the schemas.
    ctr.RunQuery("DELETE FROM " + table + " WHERE M_ChatId IN (SELECT M_msgId FROM " + msgs +
                     " WHERE M_fromId = ? or M_toId = ?)",
                 {partner, partner});
  }
  ctr.DeleteRows(msgs, true, {DB_Field::Condition("M_fromId", partner), DB_Field::Condition("M_toId", partner)});
  tx.Commit();
}

// Compares against the startup clock, so a correction of the server time cannot make a pending
// message time out early or late.
bool PriChatMsg::IsOverTime() const { return RealNow() - sendTime > PendingTimeoutSeconds; }

std::optional<PriMsgSender> PriChatMsg::GetData() const {
  // The sender data is not a column: a message loaded from the database has none until SetData
  // supplies it.
  if (data.empty()) return std::nullopt;
  const nlohmann::json j = engine::ParseOutsideJson(data, "the sender of a private message");
  if (!j.is_object()) {
    Debuger::Error("The sender of private message {0} does not read", M_mid);
    return std::nullopt;
  }
  PriMsgSender s;
  auto text = [&](const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
  };
  text("name", s.name);
  text("headUrl", s.headUrl);
  // A number that is missing or does not fit gives 0, and a missing or non-text string stays
  // empty, so one bad field does not cost the others.
  s.headId = core::ReadNumber<std::int32_t>(j, "headId").value_or(0);
  s.framId = core::ReadNumber<std::int32_t>(j, "framId").value_or(0);
  s.bubbleId = core::ReadNumber<std::int32_t>(j, "bubbleId").value_or(0);
  return s;
}

std::string PriChatMsg::ShowMsg() const {
  // For this type the content is a localisation key and not text, so it is looked up unchanged.
  if (M_msgType == PriMsgType::LanKey) return Localised(M_msgCont);
  return SingleQuotes(M_msgCont);
}

// ---- SystemMsg ----

const DbSchema& SystemMsg::TableSchema() {
  using S = SystemMsg;
  static const DbSchema schema{"SystemMsg",
                               {
                                   Column("M_msgId", &S::M_msgId, I, PK),
                                   Column("M_mid", &S::M_mid, T),
                                   Column("M_msgCont", &S::M_msgCont, T),
                                   Column("M_EngImgUrl", &S::M_EngImgUrl, T),
                                   Column("M_IndImgUrl", &S::M_IndImgUrl, T),
                                   Column("M_Url", &S::M_Url, T),
                                   Column("M_HasImg", &S::M_HasImg, I),
                                   Column("M_timeStamp", &S::M_timeStamp, I),
                                   Column("M_ExpTime", &S::M_ExpTime, I),
                                   Column("M_TMShow", &S::M_TMShow, I),
                               },
                               Maker<S>()};
  return schema;
}

std::vector<std::shared_ptr<SystemMsg>> SystemMsg::Init(SqlDbCmdCtr& ctr, std::int64_t userId) {
  auto list = DbHelper::Query<SystemMsg>(ctr, userId, 0, 0, false, {});
  const std::int64_t nowSeconds = TimeHelper::GetServerTimeMs() / 1000;
  std::vector<std::shared_ptr<SystemMsg>> expired;
  // Goes from the end to the front, so that erasing an entry does not shift those still to be
  // looked at.
  for (size_t i = list.size(); i-- > 0;) {
    // Expiry is in whole seconds. At 5999 ms the time counts as 5, so a message expiring at 5 is
    // kept, and it goes once the clock reaches 6000 ms.
    if (list[i]->M_ExpTime < nowSeconds) {
      expired.push_back(list[i]);
      list.erase(list.begin() + static_cast<long>(i));
    }
  }
  DbHelper::DeleteList(expired);
  return list;
}

SystemMsg& SystemMsg::SetData(const std::string& mid, std::int64_t timestamp, const std::string& webUrl, bool isImage,
                              const std::string& englishImageUrl, const std::string& indonesiaImageUrl,
                              const std::string& displayContent, std::int64_t expireAt, ChatSession* systemSession) {
  M_mid = mid;
  M_timeStamp = timestamp;
  M_Url = webUrl;
  M_HasImg = isImage ? 1 : 0;
  M_EngImgUrl = englishImageUrl;
  M_IndImgUrl = indonesiaImageUrl;
  // The JSON list of texts still parses after this, because an apostrophe has no special meaning
  // in JSON. GetText undoes the doubling after picking the text.
  M_msgCont = DoubleQuotes(displayContent);
  M_ExpTime = expireAt;
  FixShowTM(systemSession);
  return *this;
}

std::string SystemMsg::ImgUrl() const {
  return ImgUrl(static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()));
}

std::string SystemMsg::GetText() const { return SingleQuotes(LanStr::ShowCont(LanStr::GetList(M_msgCont))); }

void SystemMsg::FixShowTM(ChatSession* systemSession) { M_TMShow = TimeLabel(systemSession, M_timeStamp); }

// ---- ChatConfig ----

const DbSchema& ChatConfig::TableSchema() {
  using S = ChatConfig;
  static const DbSchema schema{"ChatConfig",
                               {
                                   Column("M_Id", &S::M_Id, I, PK),
                                   Column("M_TChild", &S::M_TChild, I),
                                   Column("M_Version", &S::M_Version, T),
                                   Column("M_Pts", &S::M_Pts, I),
                                   Column("M_SysPts", &S::M_SysPts, I),
                                   Column("M_LastRec", &S::M_LastRec, I),
                                   Column("M_SysLast", &S::M_SysLast, I),
                               },
                               Maker<S>()};
  return schema;
}

std::shared_ptr<ChatConfig> ChatConfig::Init(SqlDbCmdCtr& ctr, std::int64_t userId) {
  // This table is kept under the id -1 and shared by all users, each with a row of their own found
  // by M_TChild. Missing columns are added before the query, which relies on them.
  DbHelper::AddMissingColumns<ChatConfig>(ctr, -1);
  auto rows = DbHelper::Query<ChatConfig>(ctr, -1, 1, 0, false, {DB_Field::Condition("M_TChild", userId)});
  if (!rows.empty()) return rows.front();
  auto row = std::make_shared<ChatConfig>(&ctr);
  row->M_TChild = userId;
  row->Insert();
  return row;
}

void ChatConfig::RepairVersion(SqlDbCmdCtr& ctr) {
  // Makes the call cheap to repeat: a row above version 1 has been through this before.
  if (M_Version > 1) return;
  SqlDbCmdCtr::Transaction tx(ctr);
  DbHelper::AddMissingColumns<ChatSession>(ctr, M_TChild);
  DbHelper::AddMissingColumns<SystemMsg>(ctr, M_TChild);
  DbHelper::AddMissingColumns<PriChatMsg>(ctr, M_TChild);
  DbHelper::AddMissingColumns<ChatBattle>(ctr, M_TChild);
  DbHelper::AddMissingColumns<ChatShare>(ctr, M_TChild);
  const std::int64_t was = M_Version;
  // The new version is stored in the same transaction as the columns, so it is not recorded
  // without them.
  M_Version = kCurrentVersion;
  try {
    Update();
    tx.Commit();
  } catch (...) {
    // Puts the old version back, so a later call passes the check at the top and tries again
    // instead of taking the tables as repaired.
    M_Version = was;
    throw;
  }
}

void ChatConfig::SetData(const KorvelDomino::Chat::PushMessages& push) {
  // The counters only grow: with 50 stored, a late push carrying 48 leaves 50.
  M_Pts = std::max(M_Pts, static_cast<std::int64_t>(push.pts()));
  M_SysPts = std::max(M_SysPts, static_cast<std::int64_t>(push.syspts()));
}

void ChatConfig::SetSysLast(const SystemMsg* last, const ChatSession& systemSession) {
  // An empty list resets the mark. Otherwise it moves to the last message only while the session
  // is read, so messages not yet seen stay above it.
  if (!last) {
    M_SysLast = 0;
  } else if (systemSession.IsRead()) {
    M_SysLast = last->M_msgId;
  }
}

void ChatConfig::FixSysSes(ChatSession& systemSession, const std::vector<std::shared_ptr<SystemMsg>>& sysMsgs) const {
  if (systemSession.IsRead()) return;
  // With the mark at 7, messages 5 and 7 let the session become read, while a message 8 keeps it
  // unread. An empty list also makes it read, for instance when the unread messages have expired.
  for (auto& m : sysMsgs)
    if (m->M_msgId > M_SysLast) return;
  systemSession.Read();
}

bool ChatConfig::StorePush(const KorvelDomino::Chat::PushMessages& push, const std::function<void()>& storeRows) {
  // Kept because SetData changes the members before it is known whether the transaction holds.
  const std::int64_t pts = M_Pts, sysPts = M_SysPts;
  const bool ok = SqlDbCtr->RunInTransaction("Storing a chat push", [&] {
    // Rows first, then the counters that say they have been received; in one transaction, a
    // failure leaves neither behind.
    if (storeRows) storeRows();
    SetData(push);
    Update();
  });
  if (!ok) {
    // Without this, the next Update would store counters that cover a push whose rows were not
    // kept.
    M_Pts = pts;
    M_SysPts = sysPts;
  }
  return ok;
}

}  // namespace Game::Hall
