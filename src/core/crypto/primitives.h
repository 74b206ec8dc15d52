#pragma once
// The cryptographic primitives the helpers build on, over OpenSSL 3 (EVP interfaces only).
// Failures throw std::runtime_error with a short reason; no key material goes into a message.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace core::crypto {

enum class AesMode { Cbc, Ecb };

// AES with PKCS #7 padding; the key length (16, 24 or 32 bytes) picks AES-128/192/256.
// The IV (16 bytes) is used by CBC only.
Bytes AesEncrypt(AesMode mode, const Bytes& key, const Bytes& iv, const std::uint8_t* data, size_t size);
Bytes AesDecrypt(AesMode mode, const Bytes& key, const Bytes& iv, const std::uint8_t* data, size_t size);
inline Bytes AesEncrypt(AesMode mode, const Bytes& key, const Bytes& iv, const Bytes& data) {
  return AesEncrypt(mode, key, iv, data.data(), data.size());
}
inline Bytes AesDecrypt(AesMode mode, const Bytes& key, const Bytes& iv, const Bytes& data) {
  return AesDecrypt(mode, key, iv, data.data(), data.size());
}

// Cryptographically strong random bytes.
Bytes RandomBytes(size_t count);

std::array<std::uint8_t, 16> Md5(const std::uint8_t* data, size_t size);
inline std::array<std::uint8_t, 16> Md5(std::string_view s) {
  return Md5(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// MD5 over data that arrives in pieces (a file read in blocks).
class Md5Stream {
 public:
  Md5Stream();
  ~Md5Stream();
  Md5Stream(const Md5Stream&) = delete;
  Md5Stream& operator=(const Md5Stream&) = delete;
  void Update(const std::uint8_t* data, size_t size);
  // The digest; the stream is then spent.
  std::array<std::uint8_t, 16> Final();

 private:
  void* ctx_;
};

// Standard Base64 with padding, no line breaks.
std::string Base64Encode(const std::uint8_t* data, size_t size);
inline std::string Base64Encode(const Bytes& b) { return Base64Encode(b.data(), b.size()); }
// Strict decode: white space is skipped, anything else outside the alphabet, a length that
// is not a multiple of four or padding before the end gives nullopt.
std::optional<Bytes> Base64Decode(std::string_view text);

// Lower- or upper-case hexadecimal digits of the bytes.
std::string HexText(const std::uint8_t* data, size_t size, bool upper);

}  // namespace core::crypto
