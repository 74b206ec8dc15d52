/*
 * Keeps a user's private and system chats in memory in step with a local store. InitData opens the
 * store and Load fills the lists; a partner's messages are read when first needed. Messages sent
 * as pending wait in sendMsgs until an answer, a pushed echo or a time-out moves them to chatMsgs.
 * Pushes run through FetchMsgs and StorePushRows, with msgKeys dropping repeats. chatSess gives
 * the sessions their order and sesDic finds them by user; both share the same objects and must
 * change together.
 */
#include "social/chat/private/chat_data_mgr.h"

#include <algorithm>
#include <exception>

#include "account/user_data_mgr.h"
#include "core/app_config.h"
#include "core/crypto/encryption_helper.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/log.h"
#include "hall/hall_world.h"
#include "net/protocol/chat.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/im_agent.pb.h"
#include "net/protocol/user.pb.h"
#include "social/chat/private/pri_msg_json.h"
#include "social/chat/store/chat_records.h"
#include "social/chat/store/sql_db.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "social/friends/teman_logic.h"
#include "social/friends/teman_window.h"
#include "social/social_context.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

namespace Chat = KorvelDomino::Chat;
namespace Dic = KorvelDomino::Dictionary;

namespace {

// The social window's message page.
constexpr int32_t kMessagePage = 4;

// Runs a step that touches the store; a store failure is logged and reported as false.
template <class F>
bool Guarded(const char* what, F&& f) {
  // Only exceptions derived from std::exception are caught, and whatever f changed in memory
  // before it threw stays changed.
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("ChatDataMgr: ") + what + " failed: " + e.what());
    return false;
  }
}

}  // namespace

// Gathers one push before its rows are written, so that each partner's session is updated once,
// with that partner's last message.
struct ChatDataMgr::PushBatch {
  std::vector<SysPtr> sys;
  // New private messages per partner, partners in the order they first came.
  std::vector<int64_t> partners;
  // A map walks its keys by id, which is why the order of arrival is kept apart in partners.
  std::map<int64_t, std::vector<MsgPtr>> priv;
};

ChatDataMgr::ChatDataMgr() = default;
ChatDataMgr::~ChatDataMgr() = default;

void ChatDataMgr::OnCreate() {
  auto life = LifeToken();
  RedDotData::chatSessionReadFlags = [this, life]() -> std::optional<std::vector<bool>> {
    // The life token is tested first, so nothing of the manager is touched once it is gone.
    // nullopt means there is no open store to answer from, unlike an empty list of flags.
    if (life.expired() || !IsOpen()) return std::nullopt;
    return SessionReadFlags();
  };
}

// The hall also runs this to empty every data manager at a new sign-in; the manager lives on
// (its red-dot hook checks its life token) and opens again with the next token request.
void ChatDataMgr::OnDestroy() { Clear(); }

ChatSessionView ChatDataMgr::View() const {
  ChatSessionView view;
  view.inGameWorld = WorldManager::IsGameWorld();
  // Messages of the partner shown on the social window's message page count as seen.
  if (auto* social = TemanWindow::Shown(); social && social->currentPage == SocialPageName::message)
    view.shownUser = selUserId;
  return view;
}

// The pointer is borrowed from sesDic and must not be kept across a deletion of the session, Clear
// or Load.
ChatSession* ChatDataMgr::SessionOf(int64_t userId) const {
  auto it = sesDic.find(userId);
  return it != sesDic.end() ? it->second.get() : nullptr;
}

void ChatDataMgr::SortSessions() {
  // The sort is stable, so sessions that Before does not rank keep their present order.
  std::stable_sort(chatSess.begin(), chatSess.end(),
                   [](const SessPtr& a, const SessPtr& b) { return ChatSession::Before(*a, *b); });
}

void ChatDataMgr::RefreshRedDot() const { RedDotManager::Instance().RefreshRedDot(RedDotType::PrivateChat); }

std::vector<bool> ChatDataMgr::SessionReadFlags() const {
  std::vector<bool> out;
  out.reserve(chatSess.size());
  for (const auto& s : chatSess) out.push_back(s->IsRead());
  return out;
}

// ---- set-up and tear-down ----

bool ChatDataMgr::InitData() {
  // Closes a store left open by an earlier call, so InitData can be run again for another user.
  Clear();
  const UserDataMgr* user = HallWorld::UserData;
  if (!user || user->id() == 0) {
    engine::Debug::LogError("ChatDataMgr: no signed-in user; the chat store stays closed");
    return false;
  }
  // Must be set before Load, which reads the rows of selfId.
  selfId = user->id();
  ctr = DbHelper::OpenDatabase("chatDb");
  if (!ctr || !ctr->IsOpen()) {
    engine::Debug::LogError("ChatDataMgr: the chat store could not be opened");
    ctr.reset();
    return false;
  }
  sendMsgs.clear();
  if (!Load()) {
    Clear();
    return false;
  }
  selUserId = -1;
  Index = chatSess.empty() ? 1 : chatSess.front()->M_sessId;
  RefreshRedDot();
  return true;
}

bool ChatDataMgr::Load() {
  return Guarded("loading the chat store", [&] {
    config = ChatConfig::Init(*ctr, selfId);
    // Runs once config exists and before messages and sessions are read from the store.
    VersionFix();
    sysMsgs = SystemMsg::Init(*ctr, selfId);
    std::stable_sort(sysMsgs.begin(), sysMsgs.end(), [](const SysPtr& a, const SysPtr& b) { return SystemMsg::Before(*a, *b); });
    // msgKeys starts again from the system messages; private ids join as each partner's list is
    // loaded.
    msgKeys.clear();
    for (const auto& s : sysMsgs) msgKeys.insert(s->M_mid);
    // Has to be emptied before any private messages load, because that load registers open
    // invitations here.
    chatBattles.clear();
    chatSess = ChatSession::Init(*ctr, selfId);
    SortSessions();
    sesDic.clear();
    // The lookup must be filled before TryInitPriChatSess below, which would otherwise take a
    // stored session for a missing one and insert it again.
    for (const auto& s : chatSess) sesDic[s->M_userId] = s;
    if (ChatSession* sys = SessionOf(kSystemUserId)) config->FixSysSes(*sys, sysMsgs);
    chatMsgs.clear();
    TryInitPriChatSess(config->M_LastRec == 0 ? kSystemUserId : config->M_LastRec, nullptr);
  });
}

void ChatDataMgr::VersionFix() {
  if (config && ctr) config->RepairVersion(*ctr);
}

// Rows and sessions were built with the raw ctr pointer, so they are released before the store is
// closed. selfId, selUserId and Index keep their values; InitData sets them again when it
// succeeds.
void ChatDataMgr::Clear() {
  chatMsgs.clear();
  sendMsgs.clear();
  chatBattles.clear();
  sysMsgs.clear();
  msgKeys.clear();
  chatSess.clear();
  sysImg.clear();
  sesDic.clear();
  config.reset();
  if (ctr) {
    ctr->Close();
    ctr.reset();
  }
}

// ---- sessions and selection ----

void ChatDataMgr::MoveToFront(const SessPtr& ses) {
  auto it = std::find(chatSess.begin(), chatSess.end(), ses);
  // Index 1 is the target, behind the entry at index 0: with [S, A, B], moving B gives [S, B, A].
  // A session already there, or not in the list, changes nothing.
  if (it == chatSess.end() || it == chatSess.begin() + 1) return;
  chatSess.erase(it);
  chatSess.insert(chatSess.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(chatSess.size())), ses);
}

std::optional<ChatDataMgr::PlayerInfo> ChatDataMgr::GetPlayerInfo(int64_t userId) const {
  // Outside a game the friend list answers; inside one the friend room does, and its entry is
  // copied field by field into the same type. nullopt means that the source is absent or does not
  // know the user.
  if (!WorldManager::IsGameWorld()) {
    const TemanDataMgr* friends = FindTemanData();
    const PlayerInfo* entry = friends ? friends->GetFriendInfo(userId) : nullptr;
    return entry ? std::optional<PlayerInfo>(*entry) : std::nullopt;
  }
  FriendRoomDataMgr* room = FindFriendRoomData();
  const MyFriends* entry = room ? room->GetFriendInfo(userId) : nullptr;
  if (!entry) return std::nullopt;
  PlayerInfo info;
  info.set_idx(entry->idx);
  info.set_chatbubble(entry->chatBubble);
  info.set_facedynamicid(entry->faceDynamicID);
  info.set_faceurl(entry->faceUrl);
  info.set_ornamentid(entry->ornamentID);
  info.set_nickname(entry->nickName);
  return info;
}

// Returns whether the partner's messages were loaded by this call, not whether a session was
// created. Store exceptions pass to the caller, so calls are made inside a guarded step or a push
// being stored.
bool ChatDataMgr::TryInitPriChatSess(int64_t userId, const PlayerInfo* info) {
  if (!sesDic.count(userId)) {
    std::optional<PlayerInfo> found = GetPlayerInfo(userId);
    std::optional<PlayerInfo> use;
    if (info) {
      if (found) {
        // The caller's display fields win over those found locally; the rest of the found entry is
        // kept.
        found->set_chatbubble(info->chatbubble());
        found->set_facedynamicid(info->facedynamicid());
        found->set_faceurl(info->faceurl());
        found->set_ornamentid(info->ornamentid());
        found->set_nickname(info->nickname());
        use = found;
      } else {
        use = *info;
      }
    } else {
      use = found;
    }
    auto ses = std::make_shared<ChatSession>(ctr.get(), selfId);
    if (use)
      ses->SetPlayer(userId, use->ornamentid(), use->facedynamicid(), use->faceurl(), use->nickname(), use->chatbubble());
    else
      ses->SetPlayer(userId);
    // The row is inserted before the session enters sesDic and chatSess, so a failed insert leaves
    // no unsaved session in either.
    ses->Insert();
    sesDic[userId] = ses;
    // The minimum covers an empty list, where the session goes to index 0 instead of 1.
    chatSess.insert(chatSess.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(chatSess.size())), ses);
  }
  return TryInitPriChatMsg(userId);
}

bool ChatDataMgr::TryInitPriChatMsg(int64_t userId) {
  // The presence of a key in chatMsgs means loaded, even if its list is empty. The system user has
  // no private list.
  if (userId == kSystemUserId || chatMsgs.count(userId)) return false;
  auto list = PriChatMsg::Init(*ctr, selfId, userId,
                               [this](int64_t partner, const BattlePtr& b) { SetChatBattles(partner, b); });
  // From here on, a push that repeats one of these stored messages is recognised by its id.
  for (const auto& m : list) msgKeys.insert(m->M_mid);
  std::stable_sort(list.begin(), list.end(), [](const MsgPtr& a, const MsgPtr& b) { return PriChatMsg::Before(*a, *b); });
  chatMsgs[userId] = std::move(list);
  return true;
}

// Brings the player's session to index 1 with fresh display data, or creates it there. It neither
// selects the session nor loads its messages; SetSession does that.
ChatDataMgr::SessPtr ChatDataMgr::SeekSess(const PlayerInfo& info) {
  SessPtr ses;
  Guarded("seeking a session", [&] {
    auto it = sesDic.find(info.idx());
    if (it != sesDic.end()) {
      ses = it->second;
      MoveToFront(ses);
      ses->SetPlayer(info.idx(), info.ornamentid(), info.facedynamicid(), info.faceurl(), info.nickname(),
                     info.chatbubble());
      ses->Update();
      return;
    }
    ses = std::make_shared<ChatSession>(ctr.get(), selfId);
    ses->SetPlayer(info.idx(), info.ornamentid(), info.facedynamicid(), info.faceurl(), info.nickname(),
                   info.chatbubble());
    ses->Insert();
    sesDic[info.idx()] = ses;
    chatSess.insert(chatSess.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(chatSess.size())), ses);
  });
  return ses;
}

bool ChatDataMgr::SetSession(const SessPtr& ses) {
  if (!ses || !IsOpen()) return false;
  // Choosing the current session again still goes on when it has unread messages, so that they get
  // marked as read.
  if (Index == ses->M_sessId && ses->IsRead()) return false;
  Guarded("selecting a session", [&] {
    ses->Read();
    Index = ses->M_sessId;
    selUserId = ses->M_userId;
    // Messages are loaded on first selection; later selections find the list in chatMsgs and read
    // nothing.
    if (ses->M_sessType == 1) TryInitPriChatSess(ses->M_userId, nullptr);
  });
  return true;
}

void ChatDataMgr::SelectSys() {
  selUserId = kSystemUserId;
  // Index falls back to 1 when there is no system session, as InitData does for an empty list.
  Index = SessionOf(kSystemUserId) ? SessionOf(kSystemUserId)->M_sessId : 1;
}

void ChatDataMgr::SetSelLast() {
  selUserId = config && config->M_LastRec != 0 ? config->M_LastRec : kSystemUserId;
  // Without a session for that user, Index keeps its old value although selUserId has changed.
  if (ChatSession* s = SessionOf(selUserId)) Index = s->M_sessId;
}

// Makes sure that the partner has a session near the front and a loaded message list, then writes
// msg into the session as its latest. info is used only when the session has to be created. msg is
// not added to chatMsgs; the caller does that afterwards.
void ChatDataMgr::UpdateSess(const MsgPtr& msg, const PlayerInfo* info) {
  if (!msg || !IsOpen()) return;
  const int64_t partner = msg->GetUserId();
  auto it = sesDic.find(partner);
  if (it != sesDic.end()) {
    MoveToFront(it->second);
    TryInitPriChatMsg(partner);
  } else {
    TryInitPriChatSess(partner, info);
    if (ChatSession* s = SessionOf(partner)) s->FixShowTM(msg->M_timeStamp);
  }
  ChatSession* s = SessionOf(partner);
  if (!s) return;
  s->SetData(*msg, View());
  s->Update();
}

ChatDataMgr::SessPtr ChatDataMgr::SelSes() const {
  auto it = sesDic.find(selUserId);
  return it != sesDic.end() ? it->second : nullptr;
}

// Null until the selected partner's messages are loaded. The pointer leads into chatMsgs, so it
// must be fetched again after that chat is deleted or the store is reloaded.
std::vector<ChatDataMgr::MsgPtr>* ChatDataMgr::SelPriMsgs() {
  auto it = chatMsgs.find(selUserId);
  return it != chatMsgs.end() ? &it->second : nullptr;
}

ChatDataMgr::BattlePtr ChatDataMgr::SelChatBattle() const {
  auto it = chatBattles.find(selUserId);
  return it != chatBattles.end() ? it->second : nullptr;
}

// ---- sending ----

void ChatDataMgr::SetPriRM(const MsgPtr& msg) {
  // At most one of the two is filled, according to the message type. For other types, and for
  // content that does not parse, both go on as null.
  std::optional<ChatRriRMJson> battle;
  std::optional<ChatShareFields> share;
  if (msg->M_msgType == PriMsgType::Battle) battle = ParseChatRriRM(msg->M_msgCont);
  if (msg->M_msgType == PriMsgType::Share) {
    if (auto body = ChatShareJson::Parse(msg->M_msgCont)) share = ChatShareFields{body->ActId, body->Url, body->ImgUrl, body->Msg};
  }
  msg->SetPriRM(battle ? &*battle : nullptr, share ? &*share : nullptr,
                [this](int64_t partner, const BattlePtr& b) { SetChatBattles(partner, b); });
}

// With add, the stored message waits in sendMsgs for its outcome. Without it, the message is
// marked as sent before it is inserted and is not tracked. chatMsgs is not touched in either case,
// and null means that the store was closed or the step failed.
ChatDataMgr::MsgPtr ChatDataMgr::TrySendMsg(int64_t partner, const std::string& content, int32_t type, bool add) {
  if (!IsOpen()) return nullptr;
  MsgPtr msg;
  const bool ok = Guarded("storing an own message", [&] {
    auto m = std::make_shared<PriChatMsg>(ctr.get(), selfId);
    m->SetData(partner, content, type);
    if (!add) m->WriteTime(1, SessionOf(partner));
    m->Insert();
    SetPriRM(m);
    msg = m;
  });
  if (!ok) return nullptr;
  if (add) sendMsgs[msg->M_msgId] = msg;
  return msg;
}

// The body is deciphered first and parsed second. If either fails, SendSucess returns without
// settling anything, and a pending message then stays so until its echo or time-out.
std::optional<PriMsgJson> ChatDataMgr::ReadSendBack(const KorvelDomino::IMAgent::IMSendMsgRsp& rsp) const {
  const std::string& cipher = rsp.msgbody();
  core::Bytes plain;
  try {
    plain = EncryptionHelper::Instance().AesDecryptBytes(core::Bytes(cipher.begin(), cipher.end()),
                                                         AppConfig::PChatPublicKey(), AppConfig::PChatPublicIV());
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("ChatDataMgr: the body of a send answer does not decipher: ") + e.what());
    return std::nullopt;
  }
  auto body = PriMsgJson::Parse(std::string(plain.begin(), plain.end()));
  if (!body) engine::Debug::LogError("ChatDataMgr: the body of a send answer does not read");
  return body;
}

// Matching is by M_msgId, and a replaced copy keeps its place in the list. Looking up the partner
// creates an empty list if there is none, which TryInitPriChatMsg would later take for loaded, so
// settling loads the real list first.
void ChatDataMgr::AppendOnce(int64_t partner, const MsgPtr& msg) {
  // A pending message is a row already: a load of the partner's messages meanwhile read a copy
  // of it, which the message itself replaces.
  auto& list = chatMsgs[partner];
  for (auto& m : list) {
    if (m->M_msgId != msg->M_msgId) continue;
    m = msg;
    return;
  }
  list.push_back(msg);
}

void ChatDataMgr::SendSucess(const KorvelDomino::IMAgent::IMSendMsgRsp& rsp) {
  if (!IsOpen()) return;
  // The answer names its message by key: only that one is settled, the others stay pending.
  auto body = ReadSendBack(rsp);
  if (!body) return;
  // This code removes the whole chat with the partner, including other messages still pending to
  // them.
  if (rsp.code() == Dic::ImFriendshipAbnormal) {
    if (sesDic.count(body->toId)) DeletePriChat(body->toId);
    return;
  }
  // ImContentAbnormal counts as sent, but the text in the answer then replaces the local text.
  const bool sent = rsp.result() == Dic::Success || rsp.code() == Dic::ImContentAbnormal;
  Guarded("settling a sent message", [&] {
    auto it = sendMsgs.find(body->msgId);
    if (it != sendMsgs.end()) {
      MsgPtr msg = it->second;
      // msg holds its own reference, so the message outlives its entry. Erasing first also keeps a
      // time-out from settling it a second time.
      sendMsgs.erase(it);
      if (rsp.code() == Dic::ImContentAbnormal) msg->M_msgCont = body->msgCont;
      UpdataSendMsg(msg, sent);
      return;
    }
    // A late answer: the message already failed by its time-out; it is sent after all.
    if (!sent) return;
    auto list = chatMsgs.find(body->toId);
    if (list == chatMsgs.end()) return;
    for (const auto& m : list->second) {
      // Only an own message still marked as unsent qualifies. If the echo came before the answer,
      // sendSuss is already true and nothing is written again.
      if (m->M_msgId != body->msgId || !m->IsMineSend() || m->sendSuss()) continue;
      if (rsp.code() == Dic::ImContentAbnormal) m->M_msgCont = body->msgCont;
      m->WriteTime(1, SessionOf(m->GetUserId()));
      m->Update();
      return;
    }
  });
}

void ChatDataMgr::UpdataSendMsg(const MsgPtr& msg, bool sent) {
  msg->WriteTime(sent ? 1 : 0, SessionOf(msg->GetUserId()));
  msg->Update();
  // UpdateSess comes before AppendOnce because it may load the partner's list, which already holds
  // a copy of this row; AppendOnce then swaps that copy for msg.
  UpdateSess(msg, nullptr);
  AppendOnce(msg->GetUserId(), msg);
}

// Takes the partner's messages out of the pending map before a chat is deleted. Left there, one
// running over time would reach UpdateSess and create the deleted session anew.
void ChatDataMgr::DelSendMsgs(int64_t partner) {
  for (auto it = sendMsgs.begin(); it != sendMsgs.end();) {
    if (it->second->M_toId == partner) {
      AppendOnce(partner, it->second);
      it = sendMsgs.erase(it);
    } else {
      ++it;
    }
  }
}

void ChatDataMgr::FailOverTimeSends() {
  if (!IsOpen()) return;
  // Late messages are collected first, since erasing from sendMsgs inside the loop over it would
  // invalidate the iterator. Each is then guarded separately, so one store failure does not hold
  // up the rest.
  std::vector<MsgPtr> late;
  for (const auto& [key, msg] : sendMsgs)
    if (msg->IsOverTime()) late.push_back(msg);
  for (const auto& msg : late) {
    sendMsgs.erase(msg->M_msgId);
    Guarded("failing a message over time", [&] { UpdataSendMsg(msg, false); });
  }
}

// ---- receiving ----

bool ChatDataMgr::SettleEcho(const PriMsgJson& body, const Chat::Message& m) {
  // The server sends the user's own message back as a push: it is the local row, now with the
  // server's id and time, and sent.
  MsgPtr local;
  // The echo may arrive before the answer, when the message is still pending, or after the answer
  // or time-out, when it is found in the loaded list.
  auto pending = sendMsgs.find(body.msgId);
  if (pending != sendMsgs.end() && pending->second->M_toId == body.toId) {
    local = pending->second;
    sendMsgs.erase(pending);
  } else if (auto list = chatMsgs.find(body.toId); list != chatMsgs.end()) {
    for (const auto& x : list->second)
      if (x->M_msgId == body.msgId && x->IsMineSend()) local = x;
  }
  // With no local row to settle, CollectPrivate goes on to store the echo as a new message.
  if (!local) return false;
  local->M_mid = m.mid();
  local->M_timeStamp = m.timestamp();
  local->M_SendSuss = 1;
  local->Update();
  AppendOnce(body.toId, local);
  // The row had no server id in msgKeys until now; adding it makes a repeated echo stop at the
  // first check.
  msgKeys.insert(m.mid());
  return true;
}

void ChatDataMgr::CollectPrivate(PushBatch& batch, const Chat::Message& m) {
  auto body = PriMsgJson::Parse(m.msg_content().content_body());
  if (!body) {
    engine::Debug::LogError("ChatDataMgr: a pushed private message " + m.mid() + " does not read; skipped");
    return;
  }
  // Types outside Text..Share are skipped before a session is created for them.
  if (body->msgType < PriMsgType::Text || body->msgType > PriMsgType::Share) {
    engine::Debug::LogWarning("ChatDataMgr: a pushed private message of type " + std::to_string(body->msgType) +
                              " is skipped");
    return;
  }
  // Bodies are written by the sender: only one addressed to the user, or the user's own echo,
  // is taken.
  if (body->toId != selfId && body->fromId != selfId) {
    engine::Debug::LogWarning("ChatDataMgr: a pushed private message " + m.mid() +
                              " is neither to nor from the user; dropped");
    return;
  }
  const int64_t partner = body->GetUserId(selfId);
  TryInitPriChatSess(partner, nullptr);
  // This second look is needed because the call above may just have loaded the partner's stored
  // messages and their ids, which the check in StorePushRows could not know yet.
  if (msgKeys.count(m.mid())) return;
  if (body->fromId == selfId && SettleEcho(*body, m)) return;
  auto msg = std::make_shared<PriChatMsg>(ctr.get(), selfId);
  msg->SetData(m.mid(), m.timestamp(), body->fromId, body->toId, body->msgType, body->msgCont, body->data,
               SessionOf(partner));
  if (!batch.priv.count(partner)) batch.partners.push_back(partner);
  batch.priv[partner].push_back(msg);
  // Added at once, so a second copy within the same push is dropped too.
  msgKeys.insert(m.mid());
  // The last message taken from a push decides; SetSelLast and Load start from this user.
  config->M_LastRec = partner;
}

void ChatDataMgr::CollectSystem(PushBatch& batch, const Chat::Message& m) {
  auto body = SysMsgJson::Parse(m.msg_content().content_body());
  if (!body) {
    engine::Debug::LogError("ChatDataMgr: a pushed system message " + m.mid() + " does not read; skipped");
    return;
  }
  // Expiry is judged by server time. An expired message leaves no row and no id, so it is judged
  // again if it is pushed again.
  if (body->CheckExp(TimeHelper::GetServerTimeMs())) return;
  auto msg = std::make_shared<SystemMsg>(ctr.get(), selfId);
  msg->SetData(m.mid(), m.timestamp(), body->webUrl, body->isImage, body->englishImageUrl, body->indonesiaImageUrl,
               body->displayContent, body->GetExpTime(), SessionOf(kSystemUserId));
  batch.sys.push_back(msg);
  msgKeys.insert(m.mid());
  config->M_LastRec = kSystemUserId;
}

void ChatDataMgr::StorePushRows(const Chat::PushMessages& push) {
  PushBatch batch;
  for (const Chat::Message& m : push.msgs()) {
    if (msgKeys.count(m.mid())) continue;
    if (m.msgtype() == 1)
      CollectPrivate(batch, m);
    else if (m.msgtype() == 0)
      CollectSystem(batch, m);
    else
      engine::Debug::LogWarning("ChatDataMgr: a pushed message of kind " + std::to_string(m.msgtype()) + " is skipped");
  }
  if (!batch.sys.empty()) {
    // All the rows are stored, but only the last message of the batch is shown on the system
    // session and recorded in config.
    DbHelper::InsertList(batch.sys);
    sysMsgs.insert(sysMsgs.end(), batch.sys.begin(), batch.sys.end());
    if (ChatSession* sys = SessionOf(kSystemUserId)) {
      sys->SetData(*batch.sys.back(), View());
      sys->Update();
      config->SetSysLast(batch.sys.back().get(), *sys);
    }
  }
  // Tells whether this push brought something for the selected partner.
  hasSel = false;
  for (int64_t partner : batch.partners) {
    auto& list = batch.priv[partner];
    if (partner == selUserId) hasSel = true;
    // Must precede the insert below: if this call had to load the partner's list after the new
    // rows were stored, they would appear in it twice.
    UpdateSess(list.back(), nullptr);
    auto& loaded = chatMsgs[partner];
    loaded.insert(loaded.end(), list.begin(), list.end());
    DbHelper::InsertList(list);
    for (const auto& msg : list) SetPriRM(msg);
  }
}

bool ChatDataMgr::FetchMsgs(const Chat::PushMessages& push) {
  if (!IsOpen()) return false;
  // Rows and sync points go in together; the state in memory changed on the way, so after a
  // failure it is read again from the file, which holds none of the push.
  if (config->StorePush(push, [&] { StorePushRows(push); })) {
    // Updating moved each partner to index 1 in turn, so a push with A1, B1, A2 leaves B ahead of
    // A. Sorting restores the order given by Before.
    SortSessions();
    return true;
  }
  const int64_t sel = selUserId, index = Index;
  // Load also rebuilds msgKeys from stored rows, so the ids of the failed push are forgotten and
  // its messages are not taken for repeats when they come again. The result is false even if this
  // reload succeeds.
  if (!Load()) {
    engine::Debug::LogError("ChatDataMgr: the chat store could not be read again; private chat is closed");
    Clear();
    return false;
  }
  selUserId = sel;
  Index = index;
  return false;
}

// ---- invitations ----

void ChatDataMgr::SetChatBattles(int64_t partner, const BattlePtr& battle) {
  // Only invitations with M_BtnType 0 are tracked, at most one per partner.
  if (!battle || battle->M_BtnType != 0) return;
  auto it = chatBattles.find(partner);
  // A different invitation already held is invalidated and replaced. Registering the same object
  // again must not invalidate it, hence the comparison.
  if (it != chatBattles.end() && it->second != battle) {
    it->second->TryInvalid(nullptr, false);
    chatBattles.erase(it);
  }
  chatBattles[partner] = battle;
}

void ChatDataMgr::DelOverTimeChatBattle() {
  auto it = chatBattles.find(selUserId);
  if (it == chatBattles.end()) return;
  bool expired = false;
  // TryInvalid reports an expiry through the callback. Without that report the invitation stays in
  // the map, and the view is not refreshed.
  Guarded("expiring an invitation", [&] { it->second->TryInvalid([&] { expired = true; }, true); });
  if (!expired) return;
  chatBattles.erase(it);
  EventManager::Instance().ChatRefresh.Invoke(true);
}

void ChatDataMgr::ChatBattleResult(bool accepted) {
  auto it = chatBattles.find(AcceptUserId);
  if (it == chatBattles.end() || it->second->M_BtnType != 0) return;
  Guarded("saving an invitation's outcome", [&] {
    // 1 records an accepted invitation and 3 one that was not; either value takes it out of the
    // open state 0.
    it->second->M_BtnType = accepted ? 1 : 3;
    it->second->Update();
  });
  chatBattles.erase(it);
  // The chat view is refreshed only when the answered invitation belongs to the selected partner.
  if (AcceptUserId == selUserId) EventManager::Instance().ChatRefresh.Invoke(true);
}

// ---- deleting ----

void ChatDataMgr::DeletePriChat(int64_t partner) {
  if (!IsOpen()) return;
  DelSendMsgs(partner);
  // Every row of the partner goes, loaded or not, with its invitation and share rows.
  if (!Guarded("deleting a chat", [&] { PriChatMsg::DeletePartner(*ctr, selfId, partner); })) return;
  // Memory follows only after the stored rows are gone, so a failed delete keeps the loaded
  // messages. Their ids stay in msgKeys, so a repeated push does not bring them back before the
  // next load.
  chatMsgs.erase(partner);
  chatBattles.erase(partner);
  Guarded("deleting a session", [&] {
    // The system chat becomes the selection even if another partner was selected, as long as the
    // deleted one was the last to be received from.
    if (selUserId == partner || config->M_LastRec == partner) {
      SelectSys();
      config->M_LastRec = -1;
      config->Update();
    }
    auto it = sesDic.find(partner);
    if (it != sesDic.end()) {
      // This copy keeps the session alive after both containers let go of it, until its row is
      // deleted.
      SessPtr ses = it->second;
      chatSess.erase(std::remove(chatSess.begin(), chatSess.end(), ses), chatSess.end());
      sesDic.erase(it);
      ses->Delete();
    }
  });
  RefreshRedDot();
}

void ChatDataMgr::DeleteSysAll() {
  if (!IsOpen() || sysMsgs.empty()) return;
  Guarded("deleting the system messages", [&] {
    // The rows, the system session and config are committed together. The session itself stays in
    // the list, reset by SetSys.
    SqlDbCmdCtr::Transaction tx(*ctr);
    DbHelper::DeleteList(sysMsgs);
    if (ChatSession* sys = SessionOf(kSystemUserId)) {
      sys->SetSys();
      sys->Update();
    }
    config->M_SysLast = 0;
    config->Update();
    tx.Commit();
    // Emptied only after the commit, so an exception before it leaves the messages in memory.
    sysMsgs.clear();
  });
}

}  // namespace Game::Hall
