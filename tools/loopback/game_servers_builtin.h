#pragma once
// The scripted game servers the client's main job runs against, installed whole on one
// LoopbackService: over HTTPS the hot-update query (each module's packaged bundles as its patch
// set), the account paths (force update, server time, login point, ...), the guest login
// (read with the service's RSA key; its zkModel names this service's WSS port) and the
// refresh of a saved sign-in's token, event
// reports, the push token, the segment summary and the feedback conversation (no new reply);
// over WSS the hall server (pings, hall logins checked against the hall token and the
// signature, matching, private chat's token and messages). With private chat on, a chat
// server on a second LoopbackService of its own, whose address and token the hall's chat token
// answer names. The hall token, the salts and the chat key and IV come from the client's
// settings file. Safe from any thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "loopback/game_servers_account.h"
#include "loopback/game_servers_chat.h"
#include "loopback/game_servers_decoration.h"
#include "loopback/game_servers_domino.h"
#include "loopback/game_servers_championship.h"
#include "loopback/game_servers_feedback.h"
#include "loopback/game_servers_hall.h"
#include "loopback/game_servers_mail.h"
#include "loopback/game_servers_pass.h"
#include "loopback/loopback_service.h"
#include "loopback/test_rsa_key.h"

namespace core {
class Settings;
}

namespace loopback {

struct BuiltinScriptOptions {
  // The build's packaged folder (Skin bundles, AppConfig).
  std::filesystem::path packagedFolder;
  // Where the hall token and the salts are read; empty: the process's settings file.
  std::string settingsFile;
  // A chat server beside the hall; off: the hall leaves the chat token request unanswered.
  bool privateChat = false;
  // The guest account the first guest login creates.
  std::int32_t guestAccountId = 5001;
  std::int32_t guestUserId = 1001;
  std::int64_t guestGold = 12000;
  // A guest who signs in again finds a Domino hand running in a gold room (the hall login's
  // match names it), which the service plays to its end with the guest's seat under the
  // server's trust (see domino::HandScript); once the room is dismissed no match is named.
  bool returningGuestPlaysAHand = false;
  domino::HandScriptOptions hand{};
};

class BuiltinScript {
 public:
  static constexpr const char* kGuestLoginPath = "/account/login/visitorLogin";
  static constexpr const char* kBuryingPointPath = "/track/pushBuryingPoint";
  static constexpr const char* kSegmentHomePath = "/rank/season/home";
  static constexpr const char* kSavePushTokenPath = "/account/accountRelation/savePushToken";
  static constexpr const char* kTokenRefreshPath = "/account/login/accountTokenRefresh";

  BuiltinScript(LoopbackService& service, BuiltinScriptOptions options, const TestRsaKey& key = TestRsaKey::Shared());

  HallServer& hall() { return *hall_; }
  AccountServer& account() { return *account_; }
  FeedbackServer& feedback() { return *feedback_; }
  DecorationServer& decoration() { return *decoration_; }
  ChampionshipServer& championship() { return *championship_; }
  // The scripted hand; null unless the options ask for it.
  domino::HandScript* hand() { return hand_.get(); }
  // The chat server and the token its sign-ins must carry; null and empty unless the options
  // ask for private chat.
  ChatServer* chat() { return chat_.get(); }
  std::string ChatToken() const { return chatToken_; }
  // The "currentTimestamp" (ms) the guest login and the token refresh answer with from now
  // on; 0 goes back to the real clock.
  void SetSignInTime(std::int64_t ms);
  // Guest logins answered, and every protected request on the script's own paths that did
  // not read.
  size_t GuestLogins() const;
  std::vector<std::string> Problems() const;
  // Files of a module's patch set (names; module numbers as the hot update counts them).
  std::vector<std::string> PatchFiles(int module) const {
    auto it = patchFiles_.find(module);
    return it == patchFiles_.end() ? std::vector<std::string>{} : it->second;
  }

  struct State;

 private:
  std::shared_ptr<State> state_;
  std::shared_ptr<AccountServer> account_;
  std::shared_ptr<FeedbackServer> feedback_;
  std::shared_ptr<DecorationServer> decoration_;
  std::shared_ptr<ChampionshipServer> championship_;
  std::shared_ptr<MailServer> mail_;
  std::shared_ptr<PassServer> pass_;
  std::shared_ptr<HallServer> hall_;
  std::unique_ptr<LoopbackService> chatService_;
  // Destroyed before the service it listens on.
  std::unique_ptr<ChatServer> chat_;
  std::string chatToken_;
  // Stopped before the hall server it names the match on goes.
  std::unique_ptr<domino::HandScript> hand_;
  std::map<int, std::vector<std::string>> patchFiles_;
};

}  // namespace loopback
