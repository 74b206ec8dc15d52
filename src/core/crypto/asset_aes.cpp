/*
 * Deciphers a Base64 text in ECB mode, turning every standard exception into a log entry.
 */
#include "core/crypto/asset_aes.h"

#include <stdexcept>

#include "core/crypto/primitives.h"
#include "engine/log.h"

namespace Trelm::AssetFramework {

std::string AES::Decrypt(const std::string& str, const std::string& key) {
  try {
    auto raw = core::crypto::Base64Decode(str);
    if (!raw) throw std::runtime_error("The input is not a valid Base-64 string");
    return core::ToText(core::crypto::AesDecrypt(core::crypto::AesMode::Ecb, core::ToBytes(key), {}, *raw));
  } catch (const std::exception& e) {
    // An empty result can also come from a validly encrypted empty text; only the log tells them
    // apart.
    engine::Debug::LogError(e.what());
    return std::string();
  }
}

}  // namespace Trelm::AssetFramework
