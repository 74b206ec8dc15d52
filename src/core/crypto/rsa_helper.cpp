#include "core/crypto/rsa_helper.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <stdexcept>
#include <vector>

#include "core/crypto/primitives.h"

namespace Dovka::Zenk::Framework::Encrypt {

using core::Bytes;

namespace {

struct BnFree {
  void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
struct BldFree {
  void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamFree {
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using BnPtr = std::unique_ptr<BIGNUM, BnFree>;

RsaHelper::KeyObject MakeKey(const std::vector<std::pair<const char*, const Bytes*>>& parts, bool withPrivate) {
  std::unique_ptr<OSSL_PARAM_BLD, BldFree> bld(OSSL_PARAM_BLD_new());
  if (!bld) return nullptr;
  std::vector<BnPtr> nums;
  for (const auto& [name, bytes] : parts) {
    BnPtr bn(BN_bin2bn(bytes->data(), static_cast<int>(bytes->size()), nullptr));
    if (!bn || OSSL_PARAM_BLD_push_BN(bld.get(), name, bn.get()) != 1) return nullptr;
    nums.push_back(std::move(bn));
  }
  std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(bld.get()));
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1) return nullptr;
  EVP_PKEY* key = nullptr;
  if (EVP_PKEY_fromdata(ctx.get(), &key, withPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
    return nullptr;
  RsaHelper::KeyObject result(key, EVP_PKEY_free);
  // Values that merely parse (zero modulus, mismatched primes) are not a key.
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> check(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
  if (!check || (withPrivate ? EVP_PKEY_check(check.get()) : EVP_PKEY_public_check(check.get())) != 1)
    return nullptr;
  return result;
}

uint16_t ReadUInt16(RsaHelper::Reader& r) {  // little-endian, as the byte pairs are compared
  uint8_t lo = r.ReadByte();
  uint8_t hi = r.ReadByte();
  return static_cast<uint16_t>(lo | (hi << 8));
}

// 30 81 xx or 30 82 xx xx; anything else is not the sequence we expect.
bool SkipSequenceHeader(RsaHelper::Reader& r) {
  uint16_t two = ReadUInt16(r);
  if (two == 0x8130) {
    r.ReadByte();
  } else if (two == 0x8230) {
    r.ReadByte();
    r.ReadByte();
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::uint8_t RsaHelper::Reader::ReadByte() {
  if (pos >= bytes.size()) throw std::out_of_range("key bytes end early");
  return bytes[pos++];
}
std::uint8_t RsaHelper::Reader::PeekByte() const {
  if (pos >= bytes.size()) throw std::out_of_range("key bytes end early");
  return bytes[pos];
}
Bytes RsaHelper::Reader::ReadBytes(size_t n) {
  if (n > bytes.size() - pos) throw std::out_of_range("key bytes end early");
  Bytes out(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.begin() + static_cast<std::ptrdiff_t>(pos + n));
  pos += n;
  return out;
}

RsaHelper::RsaHelper(RsaType rsaType, std::string encoding, const std::string& privateKey,
                     const std::string& publicKey)
    : _hashAlgorithmName(rsaType == RsaType::Rsa ? "SHA1" : "SHA256"), _encoding(std::move(encoding)) {
  if (!privateKey.empty()) _privateKeyRsaProvider = CreateRsaProviderFromPrivateKey(privateKey);
  if (!publicKey.empty()) _publicKeyRsaProvider = CreateRsaProviderFromPublicKey(publicKey);
}

std::string RsaHelper::Encrypt(const std::string& text) const {
  if (!_publicKeyRsaProvider) throw std::runtime_error("_publicKeyRsaProvider is null");
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(
      EVP_PKEY_CTX_new_from_pkey(nullptr, _publicKeyRsaProvider.get(), nullptr));
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
    throw std::runtime_error("RSA encryption set-up failed");
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  size_t outLen = 0;
  if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLen, in, text.size()) != 1)
    throw std::runtime_error("RSA encryption failed");
  Bytes out(outLen);
  if (EVP_PKEY_encrypt(ctx.get(), out.data(), &outLen, in, text.size()) != 1)
    throw std::runtime_error("RSA encryption failed (text too long for the key?)");
  out.resize(outLen);
  return core::crypto::Base64Encode(out);
}

int RsaHelper::GetIntegerSize(Reader& r) {
  if (r.ReadByte() != 0x02) return 0;
  int count;
  uint8_t bt = r.ReadByte();
  if (bt == 0x81) {
    count = r.ReadByte();
  } else if (bt == 0x82) {
    uint8_t hi = r.ReadByte();
    uint8_t lo = r.ReadByte();
    count = (hi << 8) | lo;
  } else {
    count = bt;
  }
  while (count > 0 && r.PeekByte() == 0x00) {
    r.ReadByte();
    --count;
  }
  return count;
}

bool RsaHelper::CompareBytearrays(const Bytes& a, const Bytes& b) { return a == b; }

RsaHelper::KeyObject RsaHelper::CreateRsaProviderFromPrivateKey(const std::string& privateKey) {
  auto der = core::crypto::Base64Decode(privateKey);
  if (!der) throw std::runtime_error("private key is not Base64");
  Reader r{*der};
  try {
    uint16_t two = ReadUInt16(r);
    if (two == 0x8130) {
      r.ReadByte();
    } else if (two == 0x8230) {
      r.ReadByte();
      r.ReadByte();
    } else {
      throw std::runtime_error("Unexpected value read binr.ReadUInt16()");
    }
    if (ReadUInt16(r) != 0x0102) throw std::runtime_error("Unexpected version");
    if (r.ReadByte() != 0x00) throw std::runtime_error("Unexpected value read binr.ReadByte()");
    Bytes parts[8];
    for (auto& p : parts) p = r.ReadBytes(static_cast<size_t>(GetIntegerSize(r)));
    auto key = MakeKey({{OSSL_PKEY_PARAM_RSA_N, &parts[0]},
                        {OSSL_PKEY_PARAM_RSA_E, &parts[1]},
                        {OSSL_PKEY_PARAM_RSA_D, &parts[2]},
                        {OSSL_PKEY_PARAM_RSA_FACTOR1, &parts[3]},
                        {OSSL_PKEY_PARAM_RSA_FACTOR2, &parts[4]},
                        {OSSL_PKEY_PARAM_RSA_EXPONENT1, &parts[5]},
                        {OSSL_PKEY_PARAM_RSA_EXPONENT2, &parts[6]},
                        {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, &parts[7]}},
                       true);
    if (!key) throw std::runtime_error("private key values are not a usable RSA key");
    return key;
  } catch (const std::out_of_range&) {
    throw std::runtime_error("private key bytes end early");
  }
}

RsaHelper::KeyObject RsaHelper::CreateRsaProviderFromPublicKey(const std::string& publicKeyString) {
  static const Bytes seqOid = {0x30, 0x0D, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};
  auto der = core::crypto::Base64Decode(publicKeyString);
  if (!der) return nullptr;
  Reader r{*der};
  try {
    if (!SkipSequenceHeader(r)) return nullptr;
    if (!CompareBytearrays(r.ReadBytes(15), seqOid)) return nullptr;
    uint16_t two = ReadUInt16(r);
    if (two == 0x8103) {
      r.ReadByte();
    } else if (two == 0x8203) {
      r.ReadByte();
      r.ReadByte();
    } else {
      return nullptr;
    }
    if (r.ReadByte() != 0x00) return nullptr;
    if (!SkipSequenceHeader(r)) return nullptr;
    two = ReadUInt16(r);
    size_t modSize;
    if (two == 0x8102) {
      modSize = r.ReadByte();
    } else if (two == 0x8202) {
      uint8_t hi = r.ReadByte();
      uint8_t lo = r.ReadByte();
      modSize = static_cast<size_t>((hi << 8) | lo);
    } else {
      return nullptr;
    }
    if (modSize > 0 && r.PeekByte() == 0x00) {
      r.ReadByte();
      --modSize;
    }
    Bytes modulus = r.ReadBytes(modSize);
    if (r.ReadByte() != 0x02) return nullptr;
    Bytes exponent = r.ReadBytes(r.ReadByte());
    if (modulus.empty() || exponent.empty()) return nullptr;
    return MakeKey({{OSSL_PKEY_PARAM_RSA_N, &modulus}, {OSSL_PKEY_PARAM_RSA_E, &exponent}}, false);
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

}  // namespace Dovka::Zenk::Framework::Encrypt
