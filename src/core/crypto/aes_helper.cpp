/*
 * Packs a text into one self-contained Base64 string, IV first and cipher after it, and unpacks it
 * again.
 */
#include "core/crypto/aes_helper.h"

#include <stdexcept>

#include "core/crypto/primitives.h"

namespace Dovka::Zenk::Framework::Encrypt {

using core::Bytes;
using namespace core::crypto;

std::string AesHelper::AesEncrypt(const std::string& text, const std::string& key) {
  return AesEncryptText(text, key);
}

std::string AesHelper::AesEncryptText(const std::string& text, const std::string& key) {
  Bytes iv = RandomBytes(16);
  Bytes cipher = core::crypto::AesEncrypt(AesMode::Cbc, core::ToBytes(key), iv,
                                          reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // The cipher is appended to the IV, so one buffer holds both. A 5-byte text pads to 16 bytes,
  // makes 32 with the IV, and comes out as 44 Base64 characters.
  iv.insert(iv.end(), cipher.begin(), cipher.end());
  return Base64Encode(iv);
}

std::string AesHelper::AesDecryptText(const std::string& text, const std::string& key) {
  return AesDecrypt(text, key);
}

std::string AesHelper::AesDecrypt(const std::string& text, const std::string& key) {
  auto raw = Base64Decode(text);
  if (!raw) throw std::runtime_error("AES cipher text is not Base64");
  // Guards the iterator arithmetic below. Exactly 16 bytes pass, but the empty cipher then fails
  // in decryption.
  if (raw->size() < 16) throw std::runtime_error("AES cipher text is shorter than its IV");
  Bytes iv(raw->begin(), raw->begin() + 16);
  Bytes plain =
      core::crypto::AesDecrypt(AesMode::Cbc, core::ToBytes(key), iv, raw->data() + 16, raw->size() - 16);
  return core::ToText(plain);
}

}  // namespace Dovka::Zenk::Framework::Encrypt
