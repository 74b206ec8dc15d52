#pragma once
// The two binary framings of the socket base, built and read byte for byte.
//
// Game frame (big-endian): total length (4, the bytes after this field), header length (4,
// 10, or 14 for Ping), protocol version (1), message type (1), reserved (2, zero), user id
// (4), command (2), for Ping only the last ping delay (4); then the protocol-buffers body.
// Short frame: body length (2, little-endian), reserved (1), command low byte (1), body.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace net {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kGameHeaderLength = 10;
constexpr std::int32_t kPingHeaderLength = 14;
// Length field, header up to the command.
constexpr std::size_t kGameFrameMinSize = 18;
constexpr std::size_t kShortFrameMaxBody = 0xFFFF;

// For Ping (type 0) `body` carries the last ping delay as 8 little-endian bytes (of which the
// low 4 are used, missing bytes reading as zero) and no body is sent.
Bytes BuildGameFrame(std::int32_t msgType, std::int32_t command, const Bytes& body, std::int32_t protocolVersion,
                     std::int32_t userId);

struct GameFrame {
  std::int32_t totalLength = 0;
  std::int32_t headLength = 0;
  std::int32_t type = 0;
  std::int32_t command = 0;
  Bytes body;
};

// Empty, with the reason in `error`, when the declared lengths do not fit the bytes: shorter
// than 18 bytes, a header length below 10, or a body that would run past the end.
std::optional<GameFrame> ParseGameFrame(const Bytes& frame, std::string* error = nullptr);

// Empty when the body is longer than the 16-bit length field can say (65,535 bytes): such a
// frame would announce a wrong length and desynchronise the peer.
Bytes BuildShortFrame(std::int32_t command, const Bytes& body);

struct ShortFrame {
  std::int32_t command = 0;
  Bytes body;  // from offset 4 to the end
};

// Empty when the frame is shorter than its 4-byte header.
std::optional<ShortFrame> ParseShortFrame(const Bytes& frame);

}  // namespace net
