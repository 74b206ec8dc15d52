#pragma once
// The game's front over the encryption library: the RSA encryptor for the servers' public
// key, fresh AES keys, and AES over texts and byte arrays.
#include <memory>
#include <string>

#include "core/app_enums.h"
#include "core/bytes.h"

namespace Dovka::Zenk::Framework::Encrypt {
class RsaHelper;
}

class EncryptionHelper {
 public:
  static EncryptionHelper& Instance();

  // Chooses the public key for the app configuration's version type and builds the RSA
  // encryptor. TEST and DEV use the whole test key ("EncryptionHelper.TestPublicKey");
  // RELEASE joins the key holder's head and "EncryptionHelper.ReleaseKeyTail". A key that
  // does not read leaves no usable encryptor (RsaEncrypt then throws).
  void Init();
  void Init(VersionType versionType);

  // A fresh key text: Base64 of 24 random bytes (32 characters), used as 32 raw key bytes.
  std::string GenerateAesKey() const;
  std::string AesEncrypt(const std::string& text, const std::string& key) const;
  // Throws std::runtime_error before Init or without a usable key.
  std::string RsaEncrypt(const std::string& text) const;

  // AES-CBC with PKCS #7; key and IV texts give their UTF-8 bytes. The IV is not carried
  // in the output. Failures (key or IV length, padding) throw std::runtime_error.
  core::Bytes AesEncryptBytes(const core::Bytes& data, const std::string& key, const std::string& iv) const;
  core::Bytes AesDecryptBytes(const core::Bytes& data, const std::string& key, const std::string& iv) const;

  // Whole files of the asset bundles: the first 16 bytes are a random IV, the rest the
  // AES-CBC (PKCS #7) cipher of the file under the key text's UTF-8 bytes. Failures throw
  // std::runtime_error.
  static core::Bytes AESFileByteDecrypt(const core::Bytes& bytes, const std::string& key);
  static core::Bytes AESFileByteEncrypt(const core::Bytes& bytes, const std::string& key);

  // The public key text in use after Init (a public value; empty before Init).
  const std::string& PublicKeyInUse() const { return publicKeyInUse_; }
  bool HasEncryptor() const;

  EncryptionHelper();
  ~EncryptionHelper();

 private:
  std::string releaseKeyTail_;
  std::string testPublicKey_;
  std::string publicKeyInUse_;
  std::unique_ptr<Dovka::Zenk::Framework::Encrypt::RsaHelper> rsa_;
};
