#pragma once
// A throwaway chat key and IV for one test: the settings file in use is copied with the two
// values added and used instead, and put back at the end. The test deciphers and checks with
// OpenSSL and zlib directly, not with the client's helpers.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <zlib.h>

#include "core/settings/settings.h"
#include "loopback/temp_dir.h"

namespace chattest {

inline constexpr const char* kKey = "k3y0ftest4chat77";
inline constexpr const char* kIv = "iv0ftest4chat881";

class ScopedChatKeys {
 public:
  ScopedChatKeys() {
    previous_ = core::Settings::Shared()->Path();
    nlohmann::json j = nlohmann::json::object();
    {
      std::ifstream in(previous_);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      auto parsed = nlohmann::json::parse(text, nullptr, false);
      if (parsed.is_object()) j = parsed;
    }
    j["AppConfig"]["PChatPublicKey"] = kKey;
    j["AppConfig"]["PChatPublicIV"] = kIv;
    const std::string file = (dir_.path() / "chat_settings.json").string();
    std::ofstream(file) << j.dump(2);
    core::Settings::UseFile(file);
  }
  ~ScopedChatKeys() { core::Settings::UseFile(previous_); }
  ScopedChatKeys(const ScopedChatKeys&) = delete;
  ScopedChatKeys& operator=(const ScopedChatKeys&) = delete;

 private:
  testsupport::TempDir dir_;
  std::string previous_;
};

inline std::string Evp(bool encrypt, const std::string& in) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  std::string out(in.size() + 32, '\0');
  int n1 = 0, n2 = 0;
  bool ok = EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey),
                              reinterpret_cast<const unsigned char*>(kIv), encrypt ? 1 : 0) == 1 &&
            EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n1,
                             reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) == 1 &&
            EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return {};
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}
inline std::string Encipher(const std::string& plain) { return Evp(true, plain); }
inline std::string Decipher(const std::string& cipher) { return Evp(false, cipher); }

inline std::uint32_t ZCrc(const std::uint8_t* data, size_t n) {
  return static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(n)));
}

}  // namespace chattest
