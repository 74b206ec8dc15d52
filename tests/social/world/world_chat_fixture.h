/*
 * Plays the server's side of the world chat for the tests: builders make the protobuf messages,
 * the fixture pushes them to the signed-in client as frames, and its readers fetch the client's
 * sends, its stored lines and the current toast for checking. A test usually joins first, which
 * sets the level and interval limits, then sends through the chat controller and waits until the
 * frame has arrived. After that it either publishes the echo of that send or answers it with a
 * code. The tables of toasts and texts are filled before the base set-up runs, and the world chat
 * is installed after it.
 */
#pragma once
// The signed-in hall with the world chat's managers, talking to the loopback hall server:
// the client's frames are read back from the server, its answers and publications pushed as
// real protobuf frames (types 60 and 61, commands 250 to 252).
#include <nlohmann/json.hpp>

#include "hall/hall_fixture.h"
#include "net/protocol/chat.pb.h"
#include "social/chat/world/world_chat.h"
#include "social/chat/world/world_chat_install.h"
#include "social/install_social.h"
#include "ui/framework/toast.h"

namespace worldchattest {

namespace C = KorvelDomino::Chat;
using Game::Hall::WorldChatDataMgr;
using Game::Hall::WorldChatLogicCtrl;
using Game::Hall::WorldChatMsgMgr;
using Game::Hall::WorldChatSendState;

// A frame is found by its type and command together: joins use 61 with 251, sends and their
// answers 60 with 250, publications 60 with 252.
constexpr std::int32_t kChatMsg = 60;
constexpr std::int32_t kChatJoin = 61;
constexpr std::int32_t kWorldChat = 250;
constexpr std::int32_t kWorldChatJoin = 251;
constexpr std::int32_t kWorldChatPub = 252;
// Must differ from kUserId, since the sender decides whether a publication can confirm an own
// line.
constexpr std::int32_t kOther = 2002;

inline KorvelDomino::User::PlayerSimpleInfo Card(std::int32_t id, const std::string& name = "Other") {
  KorvelDomino::User::PlayerSimpleInfo c;
  c.set_idx(id);
  c.set_nickname(name);
  return c;
}

// A chat line as the server publishes it: content JSON written by its sender.
inline C::ChatMsg Line(std::int32_t sender, std::int64_t msgId, const std::string& text, std::int64_t timeMs,
                       C::ChatType type = C::Txt) {
  C::ChatMsg m;
  m.set_type(type);
  // The sender stands both in this JSON and on the card, while the time used for labels is the
  // protobuf field. `sendTime` goes out null; the client fills it on the stored line.
  m.set_content(nlohmann::json{{"msgId", msgId}, {"state", 1}, {"isReSend", false}, {"id", sender}, {"time", 0},
                               {"sendTime", nullptr}, {"msgType", static_cast<int>(type)}, {"playerInfo", nullptr},
                               {"content", text}, {"timeOutTick", 0}}
                    .dump());
  *m.mutable_playerinfo() = Card(sender);
  m.set_time(timeMs);
  return m;
}

inline C::ChatMsg Invitation(std::int32_t sender, const std::string& roomNo, std::int64_t roomId, std::int64_t timeMs) {
  C::ChatMsg m;
  m.set_type(C::FriendRoom);
  // The id in the JSON is 0, so the client can learn the inviter only from the card.
  m.set_content(nlohmann::json{{"gameid", 10019}, {"roomNo", roomNo}, {"roomid", roomId}, {"playerCount", "1/4"},
                               {"roomState", 0}, {"id", 0}, {"msgType", 0}, {"content", nullptr}}
                    .dump());
  *m.mutable_playerinfo() = Card(sender);
  m.set_time(timeMs);
  return m;
}

class WorldChatTest : public halltest::SignedInHallTest {
 protected:
  void SetUp() override {
    // The short texts let tests compare whole toasts: with 7 for {0} the first reads "Wait 7 s".
    moreToasts = R"({"key": "WorldChatSendFrequently", "value": "Wait {0} s", "toastEnum": 0, "showErrorCode": false},
      {"key": "LevelNotEnough", "value": "Level {0} needed", "toastEnum": 0, "showErrorCode": false},
      {"key": "ContentNoEmpty", "value": "Say something", "toastEnum": 0, "showErrorCode": false})";
    // Codes 10401 and 10404 have no row here; the tests expect no toast for them.
    moreSocketErrors = R"({"Key": 10400, "value": "Chat is closed", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10402, "value": "Level too low", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10403, "value": "Unknown emoji", "toastEnum": 0, "showErrorCode": false})";
    // "reason " ends in a blank because the reason's number follows it, as in "reason 3". The
    // weekday names lead the labels of older lines, as in "Tue 23:30:00".
    moreTexts = R"({"Key": "NOChattingTips", "value": "Banned: {0} until {1}"},
      {"Key": "TabooChatReson", "value": "reason "}, {"Key": "Monday", "value": "Mon"},
      {"Key": "Tuesday", "value": "Tue"}, {"Key": "Wednesday", "value": "Wed"}, {"Key": "Thursday", "value": "Thu"},
      {"Key": "Friday", "value": "Fri"}, {"Key": "Saturday", "value": "Sat"}, {"Key": "Sunday", "value": "Sun"},
      {"Key": "NoWorldMsg", "value": "No messages yet"}, {"Key": "World", "value": "World"},
      {"Key": "Invitation", "value": "Invitation"}, {"Key": "EnterYouMessage", "value": "Say hello"},
      {"Key": "AlreadyShieldWorldChat", "value": "Muted"})";
    Game::Hall::InstallSocial();
    SignedInHallTest::SetUp();
    // A fatal assertion only leaves the function it is in, so a failed base set-up has to be
    // noticed here before going on.
    if (HasFatalFailure()) return;
    Game::Hall::InstallWorldChat();
  }

  // Looked up on each call, so these give the new managers once a hall world is made again; a
  // pointer kept from the old world is then stale.
  WorldChatLogicCtrl* chat() const { return World::GetExitsLogicCtrl<WorldChatLogicCtrl>(); }
  WorldChatDataMgr* data() const { return World::GetExitsDataCtrl<WorldChatDataMgr>(); }

  void Join(const C::ChatJoinRsp& rsp) { Push(kChatJoin, kWorldChatJoin, rsp); }
  // Tests use Join(1, 0) to lift both limits for the level 7 user.
  void Join(std::int32_t level, std::int32_t interval, const std::vector<C::ChatMsg>& chats = {},
            const std::vector<C::ChatMsg>& invitations = {}) {
    C::ChatJoinRsp rsp;
    rsp.set_levellimit(level);
    rsp.set_intervallimit(interval);
    for (const auto& m : chats) *rsp.add_lastchatmsg() = m;
    for (const auto& m : invitations) *rsp.add_lastfriendroommsg() = m;
    Join(rsp);
  }
  void Publish(const C::ChatMsg& m) {
    C::ChatSendPub pub;
    *pub.mutable_msg() = m;
    Push(kChatMsg, kWorldChatPub, pub);
  }
  void Answer(std::int32_t code, const C::ChatMsg& m, std::int32_t reason = 0, std::int64_t banMs = 0) {
    C::ChatSendRsp rsp;
    // Cast unchecked, so a test can also send a code that the enum does not know.
    rsp.set_errorcode(static_cast<KorvelDomino::Dictionary::ErrorCode>(code));
    *rsp.mutable_msg() = m;
    rsp.set_banreasonid(reason);
    rsp.set_banexpiretime(banMs);
    Push(kChatMsg, kWorldChat, rsp);
  }
  // The client's sends as the server received them.
  std::vector<C::ChatSendReq> Sends() const { return Sent<C::ChatSendReq>(kChatMsg, kWorldChat); }
  // Waits for `n` sends in all since the start, invitations included, not for `n` new ones.
  bool SendArrived(size_t n) {
    return Until([&] { return Sends().size() >= n; });
  }
  // The server's own copy of the last send, published back with the user's card.
  C::ChatMsg Echo(std::int64_t timeMs) const {
    // Needs at least one arrived send, since back() on an empty list is undefined; wait with
    // SendArrived() first. The content is kept as sent, so the msgId still matches the waiting
    // line.
    C::ChatMsg m = Sends().back().msg();
    *m.mutable_playerinfo() = Card(kUserId, "Tester");
    m.set_time(timeMs);
    return m;
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& m : data()->ChatMsgList) out.push_back(m->content);
    return out;
  }
};

}  // namespace worldchattest
