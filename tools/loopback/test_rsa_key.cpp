/*
 * Holds one RSA key pair per process, with Base64 coding, RSA decryption under PKCS#1 v1.5
 * padding, and AES-CBC where the IV travels in front of the ciphertext. WriteSettings publishes
 * the public key, so a program that reads it can encrypt what Decrypt opens. AesOpen reads what
 * AesSeal wrote under the same key text. Input that cannot be decoded makes Decrypt and AesOpen
 * return nullopt, while AesSeal throws on a key of the wrong length.
 */
#include "loopback/test_rsa_key.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace loopback {

namespace {

std::string B64(const unsigned char* p, size_t n) {
  // Four characters per started group of three bytes, plus the NUL that EVP_EncodeBlock writes: 16
  // bytes give 24 characters, so 25 are reserved and the resize cuts the NUL off.
  std::string out(4 * ((n + 2) / 3) + 1, '\0');
  const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), p, static_cast<int>(n));
  out.resize(static_cast<size_t>(len));
  return out;
}

std::optional<std::vector<unsigned char>> UnB64(std::string_view s) {
  if (s.empty() || s.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> out(s.size() / 4 * 3 + 1);
  const int len = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
  if (len < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes, so each trailing '=' takes one off: "QQ=="
  // decodes to 3 bytes and is cut to 1.
  size_t n = static_cast<size_t>(len);
  if (s.size() >= 1 && s[s.size() - 1] == '=') --n;
  if (s.size() >= 2 && s[s.size() - 2] == '=') --n;
  out.resize(n);
  return out;
}

// The key text's bytes are the AES key itself, so their number picks the variant; any other length
// gives null.
const EVP_CIPHER* CipherFor(size_t keyBytes) {
  switch (keyBytes) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: return nullptr;
  }
}

}  // namespace

const TestRsaKey& TestRsaKey::Shared() {
  static const TestRsaKey key;
  return key;
}

TestRsaKey::TestRsaKey() {
  EVP_PKEY* k = EVP_RSA_gen(2048);
  if (!k) throw std::runtime_error("test RSA key: generation failed");
  // Owned from here on, so the throw below still frees the key.
  key_.reset(k, EVP_PKEY_free);
  unsigned char* der = nullptr;
  // Given a null pointer, i2d_PUBKEY allocates the buffer itself, so it has to be released with
  // OPENSSL_free.
  const int len = i2d_PUBKEY(k, &der);
  if (len <= 0) throw std::runtime_error("test RSA key: public key encoding failed");
  publicKeyBase64_ = B64(der, static_cast<size_t>(len));
  OPENSSL_free(der);
}

std::optional<std::string> TestRsaKey::Decrypt(std::string_view base64Cipher) const {
  auto cipher = UnB64(base64Cipher);
  if (!cipher) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key_.get(), nullptr),
                                                                 EVP_PKEY_CTX_free);
  if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
    return std::nullopt;
  size_t outLen = 0;
  // Without an output buffer this reports only an upper bound, 256 bytes for a 2048-bit key; the
  // second call sets the true length, hence the resize.
  if (EVP_PKEY_decrypt(ctx.get(), nullptr, &outLen, cipher->data(), cipher->size()) <= 0) return std::nullopt;
  std::string out(outLen, '\0');
  if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outLen, cipher->data(),
                       cipher->size()) <= 0)
    return std::nullopt;
  out.resize(outLen);
  return out;
}

void TestRsaKey::WriteSettings(const std::string& baseSettingsFile, const std::string& outFile) const {
  nlohmann::json j = nlohmann::json::object();
  // Parses without exceptions: malformed text gives a discarded value, which is no object and is
  // replaced by an empty one below. Other settings in a readable base file are kept.
  if (std::ifstream in(baseSettingsFile); in) j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) j = nlohmann::json::object();
  j["EncryptionHelper"]["TestPublicKey"] = publicKeyBase64_;
  std::ofstream(outFile) << j.dump(2);
}

std::optional<std::string> AesOpen(std::string_view base64, std::string_view keyText) {
  const EVP_CIPHER* cipher = CipherFor(keyText.size());
  auto bytes = UnB64(base64);
  // At least the IV and one block of ciphertext, since CBC padding fills a block even for empty
  // text.
  if (!cipher || !bytes || bytes->size() < 32 || bytes->size() % 16 != 0) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  const auto* key = reinterpret_cast<const unsigned char*>(keyText.data());
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, key, bytes->data()) != 1) return std::nullopt;
  std::string out(bytes->size(), '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_DecryptUpdate(ctx.get(), o, &n1, bytes->data() + 16, static_cast<int>(bytes->size() - 16)) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), o + n1, &n2) != 1)
    return std::nullopt;
  // The final call strips the padding: 48 bytes of input hold the IV and 32 of ciphertext, which
  // leave 16 to 31 of text.
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

std::string AesSeal(std::string_view plain, std::string_view keyText) {
  const EVP_CIPHER* cipher = CipherFor(keyText.size());
  if (!cipher) throw std::runtime_error("AesSeal: key length");
  // Room for the IV, the text and up to one block of padding: 20 bytes of text become 16 + 32 =
  // 48, within the 52 reserved.
  std::vector<unsigned char> out(16 + plain.size() + 16);
  RAND_bytes(out.data(), 16);
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(keyText.data()), out.data());
  int n1 = 0, n2 = 0;
  EVP_EncryptUpdate(ctx.get(), out.data() + 16, &n1, reinterpret_cast<const unsigned char*>(plain.data()),
                    static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(ctx.get(), out.data() + 16 + n1, &n2);
  return B64(out.data(), static_cast<size_t>(16 + n1 + n2));
}

}  // namespace loopback
