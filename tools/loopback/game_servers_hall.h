#pragma once
// The hall server as a script on the game connection of a LoopbackService: it answers pings,
// the hall login (checking the hall token and the request signature against the account
// token it issued), and matching: the match request (83) with a success, the players found
// (85) and the match start (86), the cancel (84) and the room-grade query (97); private chat's
// token request (220), private messages (221) and, with a balance source, the currency refresh
// (30). Accounts are
// added by whoever issues their access tokens (the guest login of the built-in script, or a
// test). Safe from any thread; the script runs on the service's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "loopback/game_servers_connection.h"
#include "loopback/loopback_service.h"

namespace loopback {

struct HallAccount {
  std::int32_t accountId = 0;
  std::string accessToken;
  std::int32_t userId = 0;
  std::int64_t prettyId = 0;
  std::string nickName;
  std::int64_t gold = 0;
  std::int64_t diamond = 0;
  std::int32_t level = 1;
};

struct HallServerOptions {
  // What every hall login must carry as its token.
  std::string hallToken;
  // The salt of the hall request signature.
  std::string hallSignSalt;
  // Players the server finds for a match besides the player (-1: as many as the table needs).
  std::int32_t matchOpponents = -1;
  // After the players found, the match start, naming this game server.
  bool startMatches = true;
  std::string matchHost = "127.0.0.1";
  std::int32_t matchPort = 443;
  // The grade the room-grade query answers; 0: the grade asked for.
  std::int32_t assignedGrade = 0;
  // The code of the room-grade answer.
  std::int32_t gradeCode = 0;
  // A match the player is in, named by every accepted login (room id 0: none).
  std::int64_t runningMatchRoomId = 0;
  std::int32_t runningMatchGameId = 0;
  // The chat token answer (220): its result (1 success), the chat server's address (host,
  // port and path, no scheme) and the chat sign-in token. A successful answer without an
  // address is not sent: the request stays unanswered, as on a server without private chat.
  std::int32_t imTokenResult = 1;
  std::string imServerUrl;
  std::string imToken = "im-token";
  // The answer to a private message (221), sent at once with the message body as it came:
  // its result and code. Off: sends are recorded and not answered.
  bool answerImSends = true;
  std::int32_t imSendResult = 1;
  std::int32_t imSendCode = 0;
};

// What the currency refresh (30) answers with for a player.
struct HallBalances {
  std::int64_t gold = 0;
  std::int64_t diamond = 0;
  std::int64_t blueShell = 0;
  std::int64_t purpleShell = 0;
};

// A hall login as the server read it.
struct HallLoginRecord {
  std::int32_t idx = 0;
  std::string token;
  std::string time;
  std::string sign;
  std::string sysInfo;
  bool accepted = false;
  std::string problem;
};

class HallServer {
 public:
  HallServer(LoopbackService& service, HallServerOptions options);

  void AddAccount(HallAccount account);
  void SetOptions(HallServerOptions options);
  HallServerOptions Options() const;
  std::vector<HallLoginRecord> Logins() const;
  // Runs for every frame that is neither a login nor a hall message (a game's frames), after
  // it is recorded.
  void OnOtherFrame(GameServerConnection::FrameScript script);
  // The balances the currency refresh (30) answers with, by the player's access token (the
  // service that keeps them, such as the decoration service); nothing set or no balances: the
  // refresh stays unanswered.
  using BalanceSource = std::function<std::optional<HallBalances>(const std::string& accessToken)>;
  void OnCurrencyRefresh(BalanceSource source);
  // Adds a script run for every hall frame this server does not answer and every other frame
  // (after the OnOtherFrame script); features scripted beside the hall server use it.
  void AddFrameScript(GameServerConnection::FrameScript script);
  // The body the server answers every hall request of `command` with, at once and as given
  // (bytes that may not decode); none: that command is answered as before, or not at all.
  void ScriptAnswer(std::int32_t command, std::optional<std::string> body);
  // Every frame received, as the connection script records them.
  std::vector<ReceivedGameFrame> Frames() const { return connection_.Frames(); }
  size_t Count(std::int32_t type) const { return connection_.Count(type); }

  // The signature the client must send: upper-case MD5 of idx "+" token "+" time "+" salt.
  static std::string ExpectedSign(std::int32_t idx, const std::string& accessToken, const std::string& time,
                                  const std::string& salt);

  struct State;

 private:
  std::shared_ptr<State> state_;
  GameServerConnection connection_;
};

}  // namespace loopback
