#pragma once
// Which certificate authorities the client trusts, for web requests and WebSockets alike.
// Peer and host-name verification are always on; only the trust store can be changed.
#include <string>

namespace engine {

class TlsSettings {
 public:
  // A PEM file of trusted authorities that replaces the system store; empty restores the
  // system store. Any thread; takes effect for connections started afterwards.
  static void SetCaBundle(std::string pemPath);
  static std::string CaBundle();
};

}  // namespace engine
