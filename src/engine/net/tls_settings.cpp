#include "engine/net/tls_settings.h"

#include <mutex>

namespace engine {

namespace {
// Never destroyed: handshakes on the network thread read them until it stops at exit.
std::mutex& Mu() {
  static auto* mu = new std::mutex;
  return *mu;
}
std::string& Bundle() {
  static auto* path = new std::string;
  return *path;
}
}  // namespace

void TlsSettings::SetCaBundle(std::string pemPath) {
  std::lock_guard lock(Mu());
  Bundle() = std::move(pemPath);
}

std::string TlsSettings::CaBundle() {
  std::lock_guard lock(Mu());
  return Bundle();
}

}  // namespace engine
