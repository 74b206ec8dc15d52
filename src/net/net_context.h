#pragma once
// What the connection layer reads from services that live above it (the account record, the
// build settings, the HTTP client, the localisation). Each owner installs its function when it
// starts; until then the defaults answer. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/util/helper_context.h"
#include "net/net_config.h"

namespace net {

// AppConfig's pre-release switch with the header it adds to requests.
struct PreRelease {
  bool on = false;
  std::string headerKey;
  std::string headerValue;
};

struct NetContext {
  // UserDataMgr id: the user id written into every game frame. 0 before sign-in.
  static inline std::function<std::int32_t()> userId = [] { return 0; };
  // AppConfig probufVersion; its low byte is the frame's protocol version.
  static inline std::function<std::int32_t()> protocolVersion = [] { return 0; };
  // The HTTP client's user-agent text, sent on the game connection's handshake too.
  static inline std::function<std::string()> userAgent = [] {
    return "KorvelDomino " + core::HelperContext::appVersion() + " Linux";
  };
  static inline std::function<PreRelease()> preRelease = [] { return PreRelease{}; };
  // GameDefine's framing switch: game frames, and the receive queue drained. Start-up sets it
  // and nothing clears it.
  static inline std::function<bool()> newFraming = [] { return true; };
  // The localisation's current language id; empty while none is set.
  static inline std::function<std::optional<int>()> languageId = [] { return std::optional<int>(); };

  // ---- the account record (UserDataMgr) ----
  // The login service's account id (accountID), sent in the hall login after a reconnect.
  static inline std::function<std::int32_t()> accountId = [] { return 0; };
  // The access token. Never logged.
  static inline std::function<std::string()> token = [] { return std::string(); };
  // The alternate game-server addresses of the login answer, tried in turn by reconnects.
  static inline std::function<std::vector<AlternateAddress>()> alternateAddresses = [] {
    return std::vector<AlternateAddress>();
  };

  // ---- the hall message manager ----
  // Sends the hall login (account id, access token, whether it follows a reconnect). Until the
  // hall installs it, nothing is sent.
  static inline std::function<void(std::int32_t id, const std::string& token, bool isReconnect)> hallLogin;
  // Leaves the hall for the login world (the kick dialog's confirm in the hall world).
  static inline std::function<void()> backToLogin;

  // ---- the game tables ----
  // Every Domino frame the game connection hands on (in the Domino world, and the room entry
  // and room detail commands anywhere). Empty: the frame goes to DominoNetEventCtrl alone.
  static inline std::function<void(std::int32_t command, const std::vector<std::uint8_t>& body)> dominoHandleMsg;
  // The Ludo room connection's ordered handling of every Ludo frame but the game detail, in
  // the Ludo world. Empty: such frames are dropped with a log line.
  static inline std::function<void(std::int32_t command, const std::vector<std::uint8_t>& body)> ludoMsgHandleConter;

  // ---- the device bridge ----
  // The parameters the app was opened with ("roomId:..."), raised on every short resume.
  static inline std::function<std::string()> startUpParams = [] { return std::string(); };
};

}  // namespace net
