#pragma once
// What the connection layer reads from services that live above it (the account record, the
// build settings, the HTTP client, the localisation). Each owner installs its function when it
// starts; until then the defaults answer. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/util/helper_context.h"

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
};

}  // namespace net
