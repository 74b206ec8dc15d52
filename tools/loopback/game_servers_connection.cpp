/*
 * Parses each binary message as a game frame, records it with its connection number, sends the
 * built-in ping or login answer, and then runs the caller's script. The service's handlers reach
 * State through a weak reference, so they do nothing after the GameServerConnection is gone. A
 * mutex guards the records and the script, while the two answer switches are atomics.
 */
#include "loopback/game_servers_connection.h"

#include <atomic>
#include <map>
#include <mutex>

#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/socket_msg_type.h"

namespace loopback {

// answer is set before the handlers are installed and not changed afterwards, which is why it is
// read without the lock. The atomics are read outside it too.
struct GameServerConnection::State {
  LoginAnswer answer;
  std::atomic<bool> answerPings{true};
  std::atomic<bool> answerLogin{true};
  mutable std::mutex mu;
  FrameScript script;
  std::vector<ReceivedGameFrame> frames;
  std::map<const WsPeer*, int> connectionOf;
  int connections = 0;
};

namespace {

std::string Wire(std::int32_t type, std::int32_t command, const std::vector<std::uint8_t>& body, std::int32_t userId) {
  const net::Bytes f = net::BuildGameFrame(type, command, body, 0, userId);
  return std::string(f.begin(), f.end());
}

}  // namespace

// Only the fields set here are filled in; the user id travels in the nested show info as idx, and
// also in the frame header that the message handler builds.
std::vector<std::uint8_t> GameServerConnection::LoginAnswerBody(const LoginAnswer& answer) {
  KorvelDomino::Hall::LoginResponse rsp;
  rsp.set_command(KorvelDomino::Dictionary::Login);
  rsp.set_result(KorvelDomino::Dictionary::Success);
  rsp.mutable_info()->mutable_playershowinfo()->set_idx(answer.userId);
  rsp.mutable_restrict()->set_qiuqiuminlvl(answer.qiuqiuMinLvl);
  const std::string s = rsp.SerializeAsString();
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

GameServerConnection::GameServerConnection(LoopbackService& service, LoginAnswer answer)
    : state_(std::make_shared<State>()) {
  state_->answer = answer;
  std::weak_ptr<State> weak = state_;
  service.OnWsConnect([weak](WsPeer& peer) {
    auto st = weak.lock();
    if (!st) return;
    std::lock_guard lock(st->mu);
    st->connectionOf[&peer] = ++st->connections;
  });
  service.OnWsMessage([weak](const WsMessage& m, WsPeer& peer) {
    auto st = weak.lock();
    if (!st || m.text) return;
    auto parsed = net::ParseGameFrame(net::Bytes(m.data.begin(), m.data.end()));
    // Text messages and bytes that do not parse leave no trace: they are not recorded, answered or
    // passed to the script.
    if (!parsed) return;
    ReceivedGameFrame got;
    got.frame = std::move(*parsed);
    // The script is copied under the lock but called after it is released. It can therefore call
    // Frames, Count or OnFrame itself, which would otherwise deadlock on the non-recursive mutex.
    FrameScript script;
    {
      std::lock_guard lock(st->mu);
      auto it = st->connectionOf.find(&peer);
      got.connection = it != st->connectionOf.end() ? it->second : 0;
      st->frames.push_back(got);
      script = st->script;
    }
    const auto type = static_cast<SocketMsgType>(got.frame.type);
    // The frame is already recorded at this point, so switching the answers off silences the
    // server without hiding what it received.
    if (type == SocketMsgType::Ping && st->answerPings) {
      peer.SendBinary(Wire(static_cast<std::int32_t>(SocketMsgType::Pong), 0, {}, st->answer.userId));
    } else if (type == SocketMsgType::login && got.frame.command == KorvelDomino::Dictionary::Login && st->answerLogin) {
      peer.SendBinary(Wire(static_cast<std::int32_t>(SocketMsgType::login), KorvelDomino::Dictionary::Login,
                           LoginAnswerBody(st->answer), st->answer.userId));
    }
    if (script) script(got, peer);
  });
}

void GameServerConnection::SetAnswerPings(bool on) { state_->answerPings = on; }
void GameServerConnection::SetAnswerLogin(bool on) { state_->answerLogin = on; }

// Replaces the previous script; an empty function removes it. A frame being handled at that moment
// may still run the old one.
void GameServerConnection::OnFrame(FrameScript script) {
  std::lock_guard lock(state_->mu);
  state_->script = std::move(script);
}

std::vector<ReceivedGameFrame> GameServerConnection::Frames() const {
  std::lock_guard lock(state_->mu);
  return state_->frames;
}

size_t GameServerConnection::Count(std::int32_t type) const {
  std::lock_guard lock(state_->mu);
  size_t n = 0;
  for (const auto& f : state_->frames) n += f.frame.type == type ? 1 : 0;
  return n;
}

int GameServerConnection::Connections() const {
  std::lock_guard lock(state_->mu);
  return state_->connections;
}

}  // namespace loopback
