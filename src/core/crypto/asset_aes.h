#pragma once
// The asset framework's AES decipher for Base64 texts (the stored server addresses).
#include <string>

namespace Trelm::AssetFramework {

class AES {
 public:
  // AES-ECB with PKCS #7 under the key text's UTF-8 bytes, of the Base64-decoded text,
  // read as UTF-8. Never fails its caller: any failure goes to the engine's error log
  // and gives an empty text.
  static std::string Decrypt(const std::string& str, const std::string& key);
};

}  // namespace Trelm::AssetFramework
