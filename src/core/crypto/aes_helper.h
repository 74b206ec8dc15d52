#pragma once
// AES over texts with the IV carried in front of the cipher text (Base64 of IV + cipher).
#include <string>

namespace Dovka::Zenk::Framework::Encrypt {

class AesHelper {
 public:
  // The key text's UTF-8 bytes are the raw key (16, 24 or 32 of them). CBC, PKCS #7, a
  // fresh random IV for every call. Result: Base64 text.
  static std::string AesEncrypt(const std::string& text, const std::string& key);
  static std::string AesEncryptText(const std::string& text, const std::string& key);

  // The reverse. Bad Base64, input shorter than one IV, a wrong key length or bad padding
  // throw std::runtime_error.
  static std::string AesDecryptText(const std::string& text, const std::string& key);
  static std::string AesDecrypt(const std::string& text, const std::string& key);
};

}  // namespace Dovka::Zenk::Framework::Encrypt
