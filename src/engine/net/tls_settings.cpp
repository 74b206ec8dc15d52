#include "engine/net/tls_settings.h"

#include <mutex>

namespace engine {

namespace {
std::mutex& Mu() {
  static std::mutex mu;
  return mu;
}
std::string& Bundle() {
  static std::string path;
  return path;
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
