/*
 * Answers the hall login and the hall requests from scripted state, through one frame handler on
 * the game connection. An accepted login ties the socket to a user id and an access token, and
 * later requests on that socket are answered from those ties. A hall request is matched first
 * against the scripted answers, then the built-in cases, then handed to the added scripts; frames
 * of other types go to the other-frame script and then to the added ones. All of this lives in
 * State under one mutex, which is released before those scripts run. An account has to be added
 * before the login that names it.
 */
#include "loopback/game_servers_hall.h"

#include <map>

#include "core/crypto/primitives.h"
#include "loopback/game_frame_wire.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/im_agent.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "net/protocol/user.pb.h"
#include "net/socket_frames.h"

namespace loopback {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;

struct HallServer::State {
  mutable std::mutex mu;
  HallServerOptions options;
  std::map<std::int32_t, HallAccount> accounts;  // by account id
  // Written together with tokenOf at an accepted login, so a socket is found in both maps or in
  // neither.
  std::map<const WsPeer*, std::int32_t> userOf;  // the logged-in user of each socket
  std::map<const WsPeer*, std::string> tokenOf;  // and the access token of its account
  HallServer::BalanceSource balances;
  std::vector<HallLoginRecord> logins;
  GameServerConnection::FrameScript other;
  std::vector<GameServerConnection::FrameScript> extra;
  std::map<std::int32_t, std::string> scripted;  // answers by hall command
};

namespace {

void FillPlayer(KorvelDomino::User::PlayerShowInfo& p, std::int32_t idx, const std::string& name, std::int64_t pretty) {
  p.set_idx(idx);
  p.set_nickname(name);
  p.set_prettyid(pretty);
  // Calling the mutable accessor marks the empty message as present, so it is written out although
  // nothing is set in it.
  p.mutable_weargoods();
}

}  // namespace

// For idx 7, token "abc", time "100" and salt "s" the hashed text is "7+abc+100+s". The login
// compares the result exactly, so the right digest in lower case is refused.
std::string HallServer::ExpectedSign(std::int32_t idx, const std::string& accessToken, const std::string& time,
                                     const std::string& salt) {
  const std::string text = std::to_string(idx) + "+" + accessToken + "+" + time + "+" + salt;
  const auto d = core::crypto::Md5(text);
  return core::crypto::HexText(d.data(), d.size(), true);
}

HallServer::HallServer(LoopbackService& service, HallServerOptions options)
    : state_(std::make_shared<State>()), connection_(service) {
  state_->options = std::move(options);
  // The handler below sends the login answer itself, so the connection's own answer is turned off
  // before the handler is set.
  connection_.SetAnswerLogin(false);
  // The handler is stored in the connection; a weak pointer lets it find out that the state has
  // gone instead of keeping it alive.
  std::weak_ptr<State> weak = state_;
  connection_.OnFrame([weak](const ReceivedGameFrame& got, WsPeer& peer) {
    auto st = weak.lock();
    if (!st) return;
    const net::GameFrame& f = got.frame;
    const auto type = static_cast<SocketMsgType>(f.type);
    if (type == SocketMsgType::login && f.command == D::Login) {
      HallLoginRecord rec;
      H::LoginResponse rsp;
      rsp.set_command(D::Login);
      // The answer starts out as a refusal and just the last branch below turns it into a success.
      // The client therefore gets the same code for every refusal, while the record's problem text
      // tells a test which check failed.
      rsp.set_result(D::Failed);
      rsp.set_code(D::LoginFaildPw);
      std::int32_t userId = 0;
      auto req = Decode<H::LoginRequest>(f);
      std::lock_guard lock(st->mu);
      if (!req) {
        rec.problem = "the login does not decode";
      } else {
        rec.idx = req->idx();
        rec.token = req->token();
        rec.time = req->time();
        rec.sign = req->sign();
        rec.sysInfo = req->sysinfo();
        auto acc = st->accounts.find(req->idx());
        // The first failing check is the one recorded. The account must be found before the
        // signature is checked, since its access token is part of the signed text.
        if (req->token() != st->options.hallToken) {
          rec.problem = "the token is not the hall token";
        } else if (acc == st->accounts.end()) {
          rec.problem = "unknown account " + std::to_string(req->idx());
        } else if (req->sign() != ExpectedSign(req->idx(), acc->second.accessToken, req->time(),
                                               st->options.hallSignSalt)) {
          rec.problem = "the signature does not match";
        } else {
          const HallAccount& a = acc->second;
          rec.accepted = true;
          userId = a.userId;
          rsp.set_result(D::Success);
          // Removes the refusal code set above, so a success carries none.
          rsp.clear_code();
          auto* info = rsp.mutable_info();
          FillPlayer(*info->mutable_playershowinfo(), a.userId, a.nickName, a.prettyId);
          info->set_gold(a.gold);
          info->set_diamond(a.diamond);
          info->mutable_playershowinfo()->set_level(a.level);
          rsp.mutable_restrict()->set_qiuqiuminlvl(5);
          if (st->options.runningMatchRoomId != 0) {
            rsp.mutable_matchinfo()->set_roomid(st->options.runningMatchRoomId);
            rsp.mutable_matchinfo()->set_gameid(st->options.runningMatchGameId);
          }
          st->userOf[&peer] = a.userId;
          st->tokenOf[&peer] = a.accessToken;
        }
      }
      // Accepted and refused logins are both recorded, and before the answer goes out, so a test
      // that has seen the answer finds the record.
      st->logins.push_back(rec);
      // A refused login is answered with user id 0.
      peer.SendBinary(Wire(SocketMsgType::login, D::Login, rsp, userId));
      return;
    }
    // The scripts are copied under the lock and run without it. They may then call this server's
    // methods, which take the same non-recursive mutex, and a script added meanwhile joins in from
    // the next frame.
    if (type != SocketMsgType::hallMsg) {
      GameServerConnection::FrameScript other;
      std::vector<GameServerConnection::FrameScript> extra;
      {
        std::lock_guard lock(st->mu);
        other = st->other;
        extra = st->extra;
      }
      if (other) other(got, peer);
      for (const auto& script : extra) script(got, peer);
      return;
    }
    // A unique_lock rather than a lock_guard, because the default case has to release it before
    // running scripts.
    std::unique_lock lock(st->mu);
    auto user = st->userOf.find(&peer);
    // A socket that has not logged in is served as user 0 rather than turned away.
    const std::int32_t self = user != st->userOf.end() ? user->second : 0;
    const HallServerOptions& o = st->options;
    // Comes before the switch, so a scripted body also overrides the built-in answers, and the
    // added scripts do not see the frame.
    if (auto scripted = st->scripted.find(f.command); scripted != st->scripted.end()) {
      const net::Bytes answer = net::BuildGameFrame(static_cast<std::int32_t>(SocketMsgType::hallMsg), f.command,
                                                    std::vector<std::uint8_t>(scripted->second.begin(), scripted->second.end()),
                                                    0, self);
      peer.SendBinary(std::string(answer.begin(), answer.end()));
      return;
    }
    switch (f.command) {
      // One request yields up to three messages, in this order: the acceptance, the players found
      // and the match start.
      case D::MatchGame: {
        auto req = Decode<H::MatchGameRequest>(f);
        if (!req) return;
        H::MatchGameResponse rsp;
        rsp.set_command(D::MatchGame);
        rsp.set_result(D::Success);
        rsp.set_idx(self);
        peer.SendBinary(Wire(SocketMsgType::hallMsg, D::MatchGame, rsp, self));
        H::MatchGameInfoResponse info;
        info.set_command(D::MatchGameInfo);
        info.set_idx(self);
        FillPlayer(*info.add_player(), self, "You", 0);
        // With playernum 4 and matchOpponents -1 there are 3 others, with ids 900001 to 900003.
        // With matchOpponents 2 the list holds the player and 2 others.
        const std::int32_t others = o.matchOpponents < 0 ? req->playernum() - 1 : o.matchOpponents;
        for (std::int32_t i = 0; i < others; ++i)
          FillPlayer(*info.add_player(), 900001 + i, "Player" + std::to_string(i + 1), 700001 + i);
        peer.SendBinary(Wire(SocketMsgType::hallMsg, D::MatchGameInfo, info, self));
        // The start is sent for a full table only: in the case of 2 others for 4 seats, 2 is less
        // than 3 and the exchange ends here.
        if (!o.startMatches || others < req->playernum() - 1) return;
        H::MatchGameStartResponse start;
        start.set_command(D::MatchGameStart);
        start.set_idx(self);
        // Room and ticket are derived from the user id, so a test can predict them: user 7 gets
        // room 880007 and "ticket-7".
        start.set_roomid(880000 + self);
        start.set_token("ticket-" + std::to_string(self));
        start.set_gameid(req->gameid());
        start.set_host(o.matchHost);
        start.set_port(o.matchPort);
        peer.SendBinary(Wire(SocketMsgType::hallMsg, D::MatchGameStart, start, self));
        return;
      }
      case D::MatchCancel: {
        H::MatchGameCancelResponse rsp;
        rsp.set_command(D::MatchCancel);
        rsp.set_result(D::Success);
        rsp.set_idx(self);
        peer.SendBinary(Wire(SocketMsgType::hallMsg, D::MatchCancel, rsp, self));
        return;
      }
      case D::MatchGetGameServer: {
        auto req = Decode<H::GetGameServerReq>(f);
        if (!req) return;
        H::GetGameServerRsp rsp;
        rsp.set_command(D::MatchGetGameServer);
        rsp.set_code(static_cast<D::ErrorCode>(o.gradeCode));
        rsp.set_serverid(1);
        // Filled in whatever the code is, so a non-zero code still arrives with a grade.
        rsp.set_grade(o.assignedGrade != 0 ? o.assignedGrade : req->grade());
        peer.SendBinary(Wire(SocketMsgType::hallMsg, D::MatchGetGameServer, rsp, self));
        return;
      }
      case D::FlushCurrency: {
        const auto token = st->tokenOf.find(&peer);
        // The refresh needs both a balance source and a login on this socket; lacking either, it
        // stays unanswered.
        if (!st->balances || token == st->tokenOf.end()) return;
        // The source is called with the mutex held, so it must not call back into this server.
        const auto b = st->balances(token->second);
        if (!b) return;
        H::FlushCurrencyResponse rsp;
        rsp.set_command(D::FlushCurrency);
        rsp.set_gold(b->gold);
        rsp.set_diamond(b->diamond);
        rsp.set_blueshell(b->blueShell);
        rsp.set_purpleshell(b->purpleShell);
        // The rest of the record as the server keeps it; the worn goods are always present.
        for (const auto& [id, a] : st->accounts)
          if (a.accessToken == token->second) rsp.set_level(a.level);
        rsp.mutable_weargoods();
        peer.SendBinary(Wire(SocketMsgType::hallMsg, D::FlushCurrency, rsp, self));
        return;
      }
      case D::ImToken: {
        // A server without a chat server configured offers no private chat: it stays silent.
        if (o.imServerUrl.empty() && o.imTokenResult == 1) return;
        // Any result other than 1 is answered even without an address, which lets a test script a
        // refusal.
        KorvelDomino::IMAgent::IMTokenRsp rsp;
        rsp.set_command(D::ImToken);
        rsp.set_result(static_cast<D::OperateResult>(o.imTokenResult));
        rsp.set_serverurl(o.imServerUrl);
        rsp.set_appid(1);
        rsp.set_token(o.imToken);
        peer.SendBinary(Wire(SocketMsgType::hallMsg, D::ImToken, rsp, self));
        return;
      }
      case D::ImSendMsg: {
        auto req = Decode<KorvelDomino::IMAgent::IMSendMsgReq>(f);
        // With answers switched off the message ends here and is not passed to the added scripts.
        if (!req || !o.answerImSends) return;
        KorvelDomino::IMAgent::IMSendMsgRsp rsp;
        rsp.set_command(D::ImSendMsg);
        rsp.set_result(static_cast<D::OperateResult>(o.imSendResult));
        rsp.set_code(static_cast<D::ErrorCode>(o.imSendCode));
        rsp.set_msgbody(req->msgbody());
        peer.SendBinary(Wire(SocketMsgType::hallMsg, D::ImSendMsg, rsp, self));
        return;
      }
      default: {
        // Hall commands without a case land here, among them the friend-room configuration, create
        // and join. After the unlock below, o, user and st's members must not be touched, since
        // another thread may change them.
        std::vector<GameServerConnection::FrameScript> extra = st->extra;
        lock.unlock();
        for (const auto& script : extra) script(got, peer);
        return;
      }
    }
  });
}

// An account with the same id is replaced. Sockets already logged in keep the user id and token
// copied at their login.
void HallServer::AddAccount(HallAccount account) {
  std::lock_guard lock(state_->mu);
  state_->accounts[account.accountId] = std::move(account);
}

// Holds a single script: a second call replaces the first, whereas AddFrameScript adds to a list
// run in the order of adding.
void HallServer::OnOtherFrame(GameServerConnection::FrameScript script) {
  std::lock_guard lock(state_->mu);
  state_->other = std::move(script);
}

void HallServer::OnCurrencyRefresh(BalanceSource source) {
  std::lock_guard lock(state_->mu);
  state_->balances = std::move(source);
}

void HallServer::AddFrameScript(GameServerConnection::FrameScript script) {
  std::lock_guard lock(state_->mu);
  state_->extra.push_back(std::move(script));
}

// An empty string and no value differ: the first makes the server answer with an empty body, the
// second withdraws the scripted answer.
void HallServer::ScriptAnswer(std::int32_t command, std::optional<std::string> body) {
  std::lock_guard lock(state_->mu);
  if (body)
    state_->scripted[command] = std::move(*body);
  else
    state_->scripted.erase(command);
}

// Applies from the next frame on; sockets that have logged in are not checked again against a new
// token or salt.
void HallServer::SetOptions(HallServerOptions options) {
  std::lock_guard lock(state_->mu);
  state_->options = std::move(options);
}

HallServerOptions HallServer::Options() const {
  std::lock_guard lock(state_->mu);
  return state_->options;
}

std::vector<HallLoginRecord> HallServer::Logins() const {
  std::lock_guard lock(state_->mu);
  return state_->logins;
}

}  // namespace loopback
