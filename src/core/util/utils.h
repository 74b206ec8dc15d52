#pragma once
// Protocol-buffers messages to bytes and back for the socket layer and the message
// handlers, and the file helpers of local game records and lists.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bytes.h"

class Utils {
 public:
  // The standard protocol-buffers encoding of a generated message.
  template <class T>
  static core::Bytes Serialize(const T& message) {
    std::string s;
    if (!message.SerializeToString(&s))
      throw std::runtime_error("cannot encode a " + message.GetTypeName() + " message");
    return core::Bytes(s.begin(), s.end());
  }
  // Throws std::runtime_error when the bytes are not a message of that type.
  template <class T>
  static T Deserialize(const core::Bytes& bytes) {
    T message;
    if (bytes.size() > static_cast<size_t>(INT32_MAX) ||
        !message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
      throw std::runtime_error("bytes are not a " + message.GetTypeName() + " message");
    return message;
  }

  // Files. Only a missing file reads as none; other failures throw (std::filesystem or
  // std::runtime_error).
  static std::optional<core::Bytes> ReadBytesFile(const std::string& directory, const std::string& name);
  static std::optional<std::string> ReadTextFile(const std::string& path);
  static bool FileExists(const std::string& path);
  static void EnsureDirectory(const std::string& directory);
  // The "*.txt" files of the directory, sorted; none (after creating it) when it is missing.
  static std::optional<std::vector<std::string>> ListTextFiles(const std::string& directory);
  // Creates the directory when missing and writes the file whole, replacing an existing
  // one; the old file stays intact until the new one is complete.
  static void WriteBytesFile(const std::string& directory, const std::string& name, const core::Bytes& bytes);
  static void WriteTextFile(const std::string& directory, const std::string& name, const std::string& text);
  // Writes `path` whole through a temporary file beside it (its folder must exist) and renames
  // it over the target, so the old file stays intact until the new one is complete. Throws
  // std::runtime_error or std::filesystem::filesystem_error on failure.
  static void ReplaceFile(const std::string& path, const void* data, size_t size);

  // What Decompress gives at most unless told otherwise: bytes from the network must not
  // be able to exhaust memory.
  static constexpr size_t kMaxDecompressedBytes = size_t{64} << 20;
  // A gzip stream (one or more members) decompressed whole; throws std::runtime_error when
  // it does not decode, or (with an error log line) when the output would pass maxOutput.
  static core::Bytes Decompress(const core::Bytes& bytes, size_t maxOutput = kMaxDecompressedBytes);
  // The reverse: one gzip member.
  static core::Bytes Compress(const core::Bytes& bytes);

  // Replaces each escape \uXXXX or \UXXXX (hexadecimal, any case) by that UTF-16 unit; pairs
  // of escapes make one character. For decoded string values, not for JSON text.
  static std::string ParseJsonData(const std::string& text);
};
