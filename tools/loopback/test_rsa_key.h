#pragma once
// An RSA-2048 key pair made at run time for the scripted servers of protected HTTP requests:
// the client encrypts with the public half (given as the Base64 DER SubjectPublicKeyInfo the
// client's key settings hold), the loopback peer decrypts with OpenSSL directly. Also the
// peer's side of the request cipher: IV followed by AES-CBC (PKCS #7), in Base64.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace loopback {

class TestRsaKey {
 public:
  // One per process (key generation is the slow part).
  static const TestRsaKey& Shared();
  // A fresh pair.
  TestRsaKey();

  const std::string& publicKeyBase64() const { return publicKeyBase64_; }
  // RSA PKCS #1 v1.5 decryption of a Base64 cipher text; none when it does not decrypt.
  std::optional<std::string> Decrypt(std::string_view base64Cipher) const;

  // Writes a settings file holding this key as the client's test/development public key
  // ("EncryptionHelper.TestPublicKey"), with the other values of `baseSettingsFile` kept.
  void WriteSettings(const std::string& baseSettingsFile, const std::string& outFile) const;

 private:
  std::shared_ptr<evp_pkey_st> key_;
  std::string publicKeyBase64_;
};

// Base64 of IV ‖ AES-CBC (PKCS #7) under the key text's bytes, decrypted; none on any failure.
std::optional<std::string> AesOpen(std::string_view base64, std::string_view keyText);
// The reverse, with a random IV (for scripted answers and comparisons).
std::string AesSeal(std::string_view plain, std::string_view keyText);

}  // namespace loopback
