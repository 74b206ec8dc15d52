/*
 * Holds the chat and invitation lists in memory and turns their records into the JSON text sent as
 * message content, and back. Both kinds share a base: the writers call BaseToJson and add their
 * own keys, while the readers go through ReadRecord, which reads the base and then the fields of
 * the kind. New entries go to the end of a list, and Trim then cuts the oldest from the front.
 */
#include "social/chat/world/world_chat_data.h"

#include <nlohmann/json.hpp>

#include "account/user_data_mgr.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "engine/outside_text.h"
#include "hall/hall_world.h"

namespace Game::Hall {

namespace {

using nlohmann::json;

// No card is written as null. BaseFromJson does not read the card back; a received record gets it
// from the message envelope.
json CardJson(const std::optional<KorvelDomino::User::PlayerSimpleInfo>& card) {
  if (!card) return nullptr;
  return json{{"Idx", card->idx()},
              {"nickName", card->nickname()},
              {"faceUrl", card->faceurl()},
              {"ornamentID", card->ornamentid()},
              {"faceDynamicID", card->facedynamicid()},
              {"chatBubble", card->chatbubble()}};
}

void BaseToJson(const WorldChatMsgDataBase& m, json& j) {
  j["id"] = m.id;
  j["time"] = m.time;
  j["sendTime"] = m.sendTime ? json(*m.sendTime) : json(nullptr);
  j["msgType"] = static_cast<int32_t>(m.msgType);
  j["playerInfo"] = CardJson(m.playerInfo);
  j["content"] = m.content;
  j["timeOutTick"] = m.timeOutTick;
}

// A string member that may also be null (a missing reference).
void ReadText(const json& j, const char* key, std::string& out) {
  // A missing or null member leaves out as it was. A member of another type makes get throw, which
  // ReadRecord turns into a failed read.
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  out = it->get<std::string>();
}

template <class E>
void ReadEnum(const json& j, const char* key, E& out) {
  int32_t v = static_cast<int32_t>(out);
  core::ReadField(j, key, v);
  out = static_cast<E>(v);
}

void BaseFromJson(const json& j, WorldChatMsgDataBase& m) {
  core::ReadField(j, "id", m.id);
  core::ReadField(j, "time", m.time);
  // A missing key keeps the label as it is, while an explicit null clears it.
  if (auto it = j.find("sendTime"); it != j.end()) {
    if (it->is_null()) m.sendTime.reset();
    else m.sendTime = it->get<std::string>();
  }
  int32_t type = static_cast<int32_t>(m.msgType);
  core::ReadField(j, "msgType", type);
  // A number outside ChatType is ignored and the record keeps the kind it had.
  if (KorvelDomino::Chat::ChatType_IsValid(type)) m.msgType = static_cast<ChatType>(type);
  ReadText(j, "content", m.content);
  core::ReadField(j, "timeOutTick", m.timeOutTick);
}

// Returns false for text that is not a JSON object, such as an array, and for a member of the
// wrong type. In the second case out may already be partly filled, so callers must discard it on
// false.
template <class R, class F>
bool ReadRecord(std::string_view text, R& out, F fields) {
  const json j = engine::ParseOutsideJson(text, "world chat content");
  if (!j.is_object()) return false;
  try {
    BaseFromJson(j, out);
    fields(j, out);
  } catch (const json::exception& e) {
    Debuger::Warn("world chat content: {0}", e.what());
    return false;
  }
  return true;
}

template <class L>
void Trim(L& list, const char* line) {
  if (list.size() <= static_cast<size_t>(WorldChatDataMgr::MAX_MSG_COUNT)) return;
  // Removes just the surplus from the front: with two entries over the limit, the two oldest go
  // and the newest MAX_MSG_COUNT stay.
  list.erase(list.begin(), list.begin() + static_cast<ptrdiff_t>(list.size() - WorldChatDataMgr::MAX_MSG_COUNT));
  Debuger::Log("{0}{1}", line, list.size());
}

}  // namespace

std::string WorldChatMsgToJson(const WorldChatMsgData& m) {
  json j;
  BaseToJson(m, j);
  // The msgId travels inside the content, and it is how the publication or error answer is matched
  // to the pending line.
  j["msgId"] = m.msgId;
  j["state"] = static_cast<int32_t>(m.state);
  j["isReSend"] = m.isReSend;
  return j.dump();
}

std::string WorldChatInvitationToJson(const WorldChatInvitationMsgData& m) {
  json j;
  BaseToJson(m, j);
  // An invitation carries no text: its reference is missing, not empty.
  if (m.content.empty()) j["content"] = nullptr;
  j["gameid"] = m.gameid;
  j["roomNo"] = m.roomNo;
  j["roomid"] = m.roomid;
  j["playerCount"] = m.playerCount;
  j["roomState"] = static_cast<int32_t>(m.roomState);
  return j.dump();
}

bool WorldChatMsgFromJson(std::string_view text, WorldChatMsgData& out) {
  return ReadRecord(text, out, [](const json& j, WorldChatMsgData& m) {
    core::ReadField(j, "msgId", m.msgId);
    ReadEnum(j, "state", m.state);
    core::ReadField(j, "isReSend", m.isReSend);
  });
}

bool WorldChatInvitationFromJson(std::string_view text, WorldChatInvitationMsgData& out) {
  return ReadRecord(text, out, [](const json& j, WorldChatInvitationMsgData& m) {
    core::ReadField(j, "gameid", m.gameid);
    ReadText(j, "roomNo", m.roomNo);
    core::ReadField(j, "roomid", m.roomid);
    ReadText(j, "playerCount", m.playerCount);
    ReadEnum(j, "roomState", m.roomState);
  });
}

// The same level test as in SendWorldChatMsg but without a toast; with no account the level counts
// as 0.
bool WorldChatDataMgr::IsAllowSendMsg() const {
  const int32_t level = HallWorld::UserData ? HallWorld::UserData->level() : 0;
  return level >= ChatLevelLimit;
}

// Replaces both lists whole, so lines from before a new join are gone unless the answer brings
// them again. The two limits set here drive the checks in SendWorldChatMsg.
void WorldChatDataMgr::CaCheFirstEnterMsg(const KorvelDomino::Chat::ChatJoinRsp& rsp, std::vector<WorldChatMsgPtr> chats,
                                          std::vector<WorldChatInvitationPtr> invitations) {
  LatestNewsType = KorvelDomino::Chat::Txt;
  ChatMsgList = std::move(chats);
  InvitationMsgList = std::move(invitations);
  ChatLevelLimit = rsp.levellimit();
  MsgIntervalLimit = rsp.intervallimit();
}

void WorldChatDataMgr::CaCheWorldChatMsg(const WorldChatMsgPtr& msg) {
  if (!msg) return;
  std::lock_guard lock(chatLock_);
  IsHaveNewMsg = true;
  msg->isReSend = false;
  LatestNewsType = KorvelDomino::Chat::Txt;
  Debuger::Log("Msg Count:{0}    LatestNewsType:{1}", ChatMsgList.size(), KorvelDomino::Chat::ChatType_Name(LatestNewsType));
  // msgId is the sender's own clock reading and visible to everyone: a line is the same line
  // only when the sender matches too, or one player could rewrite another's lines.
  for (auto& stored : ChatMsgList) {
    // Replacing in place keeps the line's position when the publication of an own message arrives.
    // With a stored line of msgId 5000 from sender 42, the same pair replaces it, while msgId 5000
    // from sender 43 is added as a new line.
    if (stored->msgId == msg->msgId && stored->id == msg->id) {
      stored = msg;
      return;
    }
  }
  ChatMsgList.push_back(msg);
  Trim(ChatMsgList, "remove ing Msg Count:");
}

void WorldChatDataMgr::CacheIntivationNewMsg(const WorldChatInvitationPtr& msg) {
  if (!msg) return;
  std::lock_guard lock(invitationLock_);
  IsHaveNewMsg = true;
  LatestNewsType = KorvelDomino::Chat::FriendRoom;
  InvitationMsgList.push_back(msg);
  Debuger::Log("InvitationMsgList Count:{0} {1}", InvitationMsgList.size(), KorvelDomino::Chat::ChatType_Name(LatestNewsType));
  Trim(InvitationMsgList, "removeing InvitationMsgList Count:");
}

// The newest message is the last one, as new lines are added at the end; null when the list is
// empty.
WorldChatMsgPtr WorldChatDataMgr::GetFristNewMsg() const { return ChatMsgList.empty() ? nullptr : ChatMsgList.back(); }

// Searches from the oldest line and returns the shared record itself, so a state set on it shows
// in the list. Null when the line has been trimmed away or was never stored.
WorldChatMsgPtr WorldChatDataMgr::GetWorldChatMsgByMsgid(int64_t msgid) const {
  for (const auto& m : ChatMsgList)
    if (m->msgId == msgid) return m;
  return nullptr;
}

}  // namespace Game::Hall
