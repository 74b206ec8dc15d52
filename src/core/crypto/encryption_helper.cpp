/*
 * Keeps the RSA encryptor for the chosen public key and offers AES in two layouts. Init must run
 * before RsaEncrypt, while the AES methods use no state of the object and work without it.
 * AesEncrypt and the file methods carry a random IV in front of the cipher; the AesEncryptBytes
 * pair leaves the IV to the caller, so both sides must supply the same one.
 */
#include "core/crypto/encryption_helper.h"

#include <stdexcept>

#include "core/crypto/aes_helper.h"
#include "core/crypto/primitives.h"
#include "core/crypto/rsa_helper.h"
#include "core/crypto/screct_helper.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "engine/log.h"

using namespace Dovka::Zenk::Framework::Encrypt;
using core::Bytes;
using core::crypto::AesMode;

// Constructor and destructor are defined here because the header only declares RsaHelper, and
// unique_ptr needs the whole type to delete it.
EncryptionHelper::EncryptionHelper() = default;
EncryptionHelper::~EncryptionHelper() = default;

EncryptionHelper& EncryptionHelper::Instance() {
  static EncryptionHelper instance;
  return instance;
}

// The hook is installed by core::WireCoreServices, which must have run for the app configuration's
// version type to be used.
void EncryptionHelper::Init() { Init(core::HelperContext::versionType()); }

void EncryptionHelper::Init(VersionType versionType) {
  auto settings = core::Settings::Shared();
  // A missing setting becomes an empty text and does not stop Init; the check of the parsed key
  // below reports a key that cannot be read.
  releaseKeyTail_ = settings->Get("EncryptionHelper.ReleaseKeyTail").value_or(std::string());
  testPublicKey_ = settings->Get("EncryptionHelper.TestPublicKey").value_or(std::string());
  if (versionType == VersionType::TEST || versionType == VersionType::DEV)
    publicKeyInUse_ = testPublicKey_;
  else
    publicKeyInUse_ = ScrectHelper::GetStrs::GetPublic() + releaseKeyTail_;
  rsa_ = std::make_unique<RsaHelper>(RsaType::Rsa, "UTF-8", std::string(), publicKeyInUse_);
  if (!rsa_->PublicKey())
    engine::Debug::LogError("EncryptionHelper: the public key of this version type does not read; "
                            "encrypted requests cannot be made");
}

// False both before Init and after an Init whose key did not read.
bool EncryptionHelper::HasEncryptor() const { return rsa_ && rsa_->PublicKey(); }

std::string EncryptionHelper::GenerateAesKey() const {
  // 24 is a multiple of 3, so the 32 characters hold no '=' padding, and their count is a valid
  // AES-256 key length.
  return core::crypto::Base64Encode(core::crypto::RandomBytes(24));
}

std::string EncryptionHelper::AesEncrypt(const std::string& text, const std::string& key) const {
  return AesHelper::AesEncrypt(text, key);
}

std::string EncryptionHelper::RsaEncrypt(const std::string& text) const {
  if (!rsa_) throw std::runtime_error("_publicKeyRsaProvider is null");
  return rsa_->Encrypt(text);
}

Bytes EncryptionHelper::AesEncryptBytes(const Bytes& data, const std::string& key, const std::string& iv) const {
  return core::crypto::AesEncrypt(AesMode::Cbc, core::ToBytes(key), core::ToBytes(iv), data);
}

Bytes EncryptionHelper::AesDecryptBytes(const Bytes& data, const std::string& key, const std::string& iv) const {
  return core::crypto::AesDecrypt(AesMode::Cbc, core::ToBytes(key), core::ToBytes(iv), data);
}

Bytes EncryptionHelper::AESFileByteDecrypt(const Bytes& bytes, const std::string& key) {
  if (bytes.size() < 16) throw std::runtime_error("encrypted file is shorter than its IV");
  Bytes iv(bytes.begin(), bytes.begin() + 16);
  return core::crypto::AesDecrypt(AesMode::Cbc, core::ToBytes(key), iv, bytes.data() + 16, bytes.size() - 16);
}

Bytes EncryptionHelper::AESFileByteEncrypt(const Bytes& bytes, const std::string& key) {
  Bytes out = core::crypto::RandomBytes(16);
  // The random bytes serve as the IV first and then as the head of the result. A 100-byte file
  // pads to 112 and comes out as 128 bytes.
  Bytes cipher = core::crypto::AesEncrypt(AesMode::Cbc, core::ToBytes(key), out, bytes);
  out.insert(out.end(), cipher.begin(), cipher.end());
  return out;
}
