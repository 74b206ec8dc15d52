/*
 * Wraps OpenSSL's EVP interface: AES over byte arrays, random bytes, MD5 in one call or in pieces,
 * and Base64 and hex texts. Both AES directions go through RunAes, which takes a shared, read-only
 * algorithm from Cipher and a context kept per thread, so threads do not disturb each other's
 * state. Failures in AES, MD5 and random bytes throw std::runtime_error, whereas Base64Decode
 * answers malformed text with an empty optional.
 */
#include "core/crypto/primitives.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace core::crypto {

namespace {

struct CipherFree {
  void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct MdFree {
  void operator()(EVP_MD* m) const { EVP_MD_free(m); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Fetching an algorithm is costly in OpenSSL 3; each is fetched once for the process.
const EVP_CIPHER* Cipher(AesMode mode, size_t keyBytes) {
  // A function-local static is initialised once even when several threads arrive together; after
  // that the table is only read and needs no lock.
  static const auto table = [] {
    std::array<std::unique_ptr<EVP_CIPHER, CipherFree>, 6> t;
    const char* names[6] = {"AES-128-CBC", "AES-192-CBC", "AES-256-CBC",
                            "AES-128-ECB", "AES-192-ECB", "AES-256-ECB"};
    for (int i = 0; i < 6; ++i) t[i].reset(EVP_CIPHER_fetch(nullptr, names[i], nullptr));
    return t;
  }();
  int size = keyBytes == 16 ? 0 : keyBytes == 24 ? 1 : keyBytes == 32 ? 2 : -1;
  if (size < 0)
    throw std::runtime_error("AES key must be 16, 24 or 32 bytes long, not " + std::to_string(keyBytes));
  // The CBC entries come first and the ECB ones three places later: a 24-byte key in ECB gives 3 +
  // 1 = 4, AES-192-ECB.
  const EVP_CIPHER* c = table[(mode == AesMode::Ecb ? 3 : 0) + size].get();
  // A failed fetch leaves a null entry, which surfaces only when that mode and key size are asked
  // for.
  if (!c) throw std::runtime_error("AES cipher is not available");
  return c;
}

// One context per thread, reused between calls and freed when the thread ends. Callers must not
// keep the pointer across another AES call.
EVP_CIPHER_CTX* ThreadCipherCtx() {
  thread_local std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::runtime_error("cannot make a cipher context");
  return ctx.get();
}

Bytes RunAes(bool encrypt, AesMode mode, const Bytes& key, const Bytes& iv, const std::uint8_t* data,
             size_t size) {
  const EVP_CIPHER* cipher = Cipher(mode, key.size());
  // ECB takes no IV, so an empty one is accepted there and a null pointer is passed on.
  if (mode == AesMode::Cbc && iv.size() != 16)
    throw std::runtime_error("AES IV must be 16 bytes long, not " + std::to_string(iv.size()));
  // OpenSSL takes the length as an int; the margin keeps the padded size within an int as well.
  if (size > static_cast<size_t>(std::numeric_limits<int>::max() - 32))
    throw std::runtime_error("AES input too large");
  EVP_CIPHER_CTX* ctx = ThreadCipherCtx();
  // Clears whatever the previous call left, including one that threw halfway.
  EVP_CIPHER_CTX_reset(ctx);
  if (EVP_CipherInit_ex2(ctx, cipher, key.data(), mode == AesMode::Cbc ? iv.data() : nullptr,
                         encrypt ? 1 : 0, nullptr) != 1)
    throw std::runtime_error("AES set-up failed");
  // PKCS #7 adds 1 to 16 bytes. An input of 16 bytes fills this buffer exactly: 16 from the update
  // and 16 of padding from the final step.
  Bytes out(size + 16);
  int n1 = 0, n2 = 0;
  if (EVP_CipherUpdate(ctx, out.data(), &n1, data, static_cast<int>(size)) != 1)
    throw std::runtime_error("AES transform failed");
  // In decryption the padding is checked only here, so the bytes already written to out must not
  // be used if this fails.
  if (EVP_CipherFinal_ex(ctx, out.data() + n1, &n2) != 1) {
    EVP_CIPHER_CTX_reset(ctx);
    throw std::runtime_error(encrypt ? "AES final block failed"
                                     : "AES decryption failed: bad padding or input not a whole number of blocks");
  }
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

}  // namespace

Bytes AesEncrypt(AesMode mode, const Bytes& key, const Bytes& iv, const std::uint8_t* data, size_t size) {
  return RunAes(true, mode, key, iv, data, size);
}

Bytes AesDecrypt(AesMode mode, const Bytes& key, const Bytes& iv, const std::uint8_t* data, size_t size) {
  return RunAes(false, mode, key, iv, data, size);
}

Bytes RandomBytes(size_t count) {
  Bytes b(count);
  // RAND_bytes takes an int length, hence the upper limit. A count of 0 skips the call and gives
  // an empty array.
  if (count > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      (count && RAND_bytes(b.data(), static_cast<int>(count)) != 1))
    throw std::runtime_error("random bytes unavailable");
  return b;
}

namespace {
const EVP_MD* Md5Algorithm() {
  static const std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, "MD5", nullptr));
  if (!md) throw std::runtime_error("MD5 is not available");
  return md.get();
}
}  // namespace

std::array<std::uint8_t, 16> Md5(const std::uint8_t* data, size_t size) {
  // Reused by later calls on the same thread; the init step starts a new digest each time.
  thread_local std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  std::array<std::uint8_t, 16> out{};
  unsigned len = 0;
  if (!ctx || EVP_DigestInit_ex2(ctx.get(), Md5Algorithm(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data, size) != 1 || EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1 ||
      len != out.size())
    throw std::runtime_error("MD5 failed");
  return out;
}

Md5Stream::Md5Stream() : ctx_(EVP_MD_CTX_new()) {
  if (!ctx_ || EVP_DigestInit_ex2(static_cast<EVP_MD_CTX*>(ctx_), Md5Algorithm(), nullptr) != 1) {
    // The destructor does not run for an object whose constructor throws, so the context is freed
    // here. Freeing null is harmless.
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_));
    throw std::runtime_error("MD5 failed");
  }
}

Md5Stream::~Md5Stream() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_)); }

void Md5Stream::Update(const std::uint8_t* data, size_t size) {
  if (EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), data, size) != 1) throw std::runtime_error("MD5 failed");
}

// Ends the digest: the context is not set up again, so no Update or second Final may follow.
std::array<std::uint8_t, 16> Md5Stream::Final() {
  std::array<std::uint8_t, 16> out{};
  unsigned len = 0;
  if (EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(ctx_), out.data(), &len) != 1 || len != out.size())
    throw std::runtime_error("MD5 failed");
  return out;
}

std::string Base64Encode(const std::uint8_t* data, size_t size) {
  std::string out;
  // The extra byte takes the terminating zero that EVP_EncodeBlock writes. For 16 bytes that is 24
  // + 1, and the final resize drops it.
  out.resize(4 * ((size + 2) / 3) + 1);
  // EVP_EncodeBlock takes an int length; work in chunks that keep whole triples.
  constexpr size_t chunk = 3u << 20;
  size_t written = 0;
  for (size_t off = 0; off < size; off += chunk) {
    size_t n = std::min(chunk, size - off);
    written += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()) + written,
                                                   data + off, static_cast<int>(n)));
  }
  out.resize(written);
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    clean.push_back(c);
  }
  // An empty or all-blank text passes this test and decodes to an empty array, not to a failure.
  if (clean.size() % 4 != 0) return std::nullopt;
  size_t pad = 0;
  for (size_t i = 0; i < clean.size(); ++i) {
    char c = clean[i];
    bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (c == '=') {
      if (i + 2 < clean.size()) return std::nullopt;  // padding only in the last two places
      // Once a '=' has been seen, a later letter is refused, so "QQ=Q" fails while "QQ==" passes.
      ++pad;
    } else if (!alpha || pad) {
      return std::nullopt;
    }
  }
  Bytes out(clean.size() / 4 * 3);
  size_t written = 0;
  // A multiple of 4, so no group of four characters is split between two calls.
  constexpr size_t chunk = 4u << 20;
  for (size_t off = 0; off < clean.size(); off += chunk) {
    size_t n = std::min(chunk, clean.size() - off);
    int r = EVP_DecodeBlock(out.data() + written, reinterpret_cast<const unsigned char*>(clean.data()) + off,
                            static_cast<int>(n));
    if (r < 0) return std::nullopt;
    written += static_cast<size_t>(r);
  }
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3, and taking off the 2 pads leaves
  // the single real byte.
  out.resize(written - pad);
  return out;
}

std::string HexText(const std::uint8_t* data, size_t size, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    // High half first: the byte 0xAF becomes "af", or "AF" with upper set.
    s[2 * i] = digits[data[i] >> 4];
    s[2 * i + 1] = digits[data[i] & 15];
  }
  return s;
}

}  // namespace core::crypto
