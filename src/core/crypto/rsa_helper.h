#pragma once
// RSA public-key encryption (PKCS #1 v1.5) from a Base64 DER SubjectPublicKeyInfo, and the
// reader of a PKCS #1 RSAPrivateKey. The DER readers accept exactly the shapes the
// servers' keys have (long-form lengths), nothing looser.
#include <cstdint>
#include <memory>
#include <string>

#include "core/bytes.h"

struct evp_pkey_st;

namespace Dovka::Zenk::Framework::Encrypt {

enum class RsaType { Rsa = 0, Rsa2 = 1 };

class RsaHelper {
 public:
  using KeyObject = std::shared_ptr<evp_pkey_st>;

  // Reads each key only when its text is not empty. A private key of the wrong shape
  // throws std::runtime_error; a public key that does not read leaves no key object.
  RsaHelper(RsaType rsaType, std::string encoding, const std::string& privateKey, const std::string& publicKey);

  // Base64 of the RSA encryption (PKCS #1 v1.5) of the text's UTF-8 bytes. Throws
  // std::runtime_error "_publicKeyRsaProvider is null" without a public key object, and
  // std::runtime_error when the text is too long for the key.
  std::string Encrypt(const std::string& text) const;

  static KeyObject CreateRsaProviderFromPrivateKey(const std::string& privateKey);
  // No key object (null) when the text is not Base64 or the DER bytes differ in any way
  // from the expected shape.
  static KeyObject CreateRsaProviderFromPublicKey(const std::string& publicKeyString);

  // A forward-only reader over DER bytes; reading past the end throws std::out_of_range.
  struct Reader {
    const core::Bytes& bytes;
    size_t pos = 0;
    std::uint8_t ReadByte();
    std::uint8_t PeekByte() const;
    core::Bytes ReadBytes(size_t n);
  };
  // Length of the INTEGER whose header starts at the reader: 0 when the tag is not 02;
  // leading zero bytes of the content are skipped and not counted.
  static int GetIntegerSize(Reader& reader);
  static bool CompareBytearrays(const core::Bytes& a, const core::Bytes& b);

  const KeyObject& PublicKey() const { return _publicKeyRsaProvider; }
  const KeyObject& PrivateKey() const { return _privateKeyRsaProvider; }
  const std::string& HashAlgorithmName() const { return _hashAlgorithmName; }

 private:
  KeyObject _privateKeyRsaProvider;
  KeyObject _publicKeyRsaProvider;
  std::string _hashAlgorithmName;
  std::string _encoding;
};

}  // namespace Dovka::Zenk::Framework::Encrypt
