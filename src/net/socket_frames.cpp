/*
 * Builds and parses two binary framings over plain byte vectors. Each builder sizes its output
 * once and fills it by fixed offset, and each parser checks the frame's size before touching an
 * offset, because the big-endian helpers index without a bounds check. Nothing is kept between
 * calls, and refused input gives an empty result rather than an exception.
 */
#include "net/socket_frames.h"

namespace net {
namespace {

void PutBe32(Bytes& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v >> 24);
  out[at + 1] = static_cast<std::uint8_t>(v >> 16);
  out[at + 2] = static_cast<std::uint8_t>(v >> 8);
  out[at + 3] = static_cast<std::uint8_t>(v);
}
void PutBe16(Bytes& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v >> 8);
  out[at + 1] = static_cast<std::uint8_t>(v);
}
// A top byte of 0x80 or more gives a negative value: FF FF FF FF reads as -1, which ParseGameFrame
// refuses as a header length.
std::int32_t GetBe32(const Bytes& in, std::size_t at) {
  return static_cast<std::int32_t>((std::uint32_t{in[at]} << 24) | (std::uint32_t{in[at + 1]} << 16) |
                                   (std::uint32_t{in[at + 2]} << 8) | std::uint32_t{in[at + 3]});
}
std::int16_t GetBe16(const Bytes& in, std::size_t at) {
  return static_cast<std::int16_t>((std::uint16_t{in[at]} << 8) | std::uint16_t{in[at + 1]});
}

}  // namespace

Bytes BuildGameFrame(std::int32_t msgType, std::int32_t command, const Bytes& body, std::int32_t protocolVersion,
                     std::int32_t userId) {
  const bool ping = msgType == 0;
  std::uint32_t pingDelay = 0;
  if (ping) {
    // The delay arrives little-endian and leaves big-endian: body 2C 01 00 00 is 300 and goes out
    // as 00 00 01 2C.
    for (std::size_t i = 0; i < 4 && i < body.size(); ++i) pingDelay |= std::uint32_t{body[i]} << (8 * i);
  }
  const Bytes empty;
  const Bytes& sent = ping ? empty : body;
  const std::size_t headLength = ping ? kPingHeaderLength : kGameHeaderLength;
  Bytes out(8 + headLength + sent.size());
  // The total counts the header length field, the header and the body but not itself: a 5-byte
  // body gives 10 + 5 + 4 = 19 in a frame of 23 bytes.
  PutBe32(out, 0, static_cast<std::uint32_t>(headLength + sent.size() + 4));
  PutBe32(out, 4, static_cast<std::uint32_t>(headLength));
  out[8] = static_cast<std::uint8_t>(protocolVersion);
  out[9] = static_cast<std::uint8_t>(msgType);
  PutBe16(out, 10, 0);
  PutBe32(out, 12, static_cast<std::uint32_t>(userId));
  PutBe16(out, 16, static_cast<std::uint16_t>(command));
  if (ping) PutBe32(out, 18, pingDelay);
  std::copy(sent.begin(), sent.end(), out.begin() + static_cast<std::ptrdiff_t>(8 + headLength));
  return out;
}

std::optional<GameFrame> ParseGameFrame(const Bytes& frame, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<GameFrame> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (frame.size() < kGameFrameMinSize) return fail("frame of " + std::to_string(frame.size()) + " bytes is shorter than its header");
  GameFrame f;
  f.totalLength = GetBe32(frame, 0);
  f.headLength = GetBe32(frame, 4);
  f.type = frame[9];
  f.command = GetBe16(frame, 16);
  if (f.headLength < kGameHeaderLength) return fail("header length " + std::to_string(f.headLength) + " is below 10");
  // Worked in 64 bits so that extreme 32-bit lengths cannot overflow before the check. Total 19
  // and header 10 give 5 body bytes from offset 18; a longer header moves the start, and bytes
  // past the declared end are ignored.
  const std::int64_t bodyLength = std::int64_t{f.totalLength} - f.headLength - 4;
  const std::int64_t bodyStart = 8 + std::int64_t{f.headLength};
  if (bodyLength < 0 || bodyStart + bodyLength > static_cast<std::int64_t>(frame.size()))
    return fail("declared lengths (total " + std::to_string(f.totalLength) + ", header " + std::to_string(f.headLength) +
                ") run past the " + std::to_string(frame.size()) + " bytes received");
  f.body.assign(frame.begin() + bodyStart, frame.begin() + bodyStart + bodyLength);
  return f;
}

Bytes BuildShortFrame(std::int32_t command, const Bytes& body) {
  if (body.size() > kShortFrameMaxBody) return {};
  Bytes out(body.size() + 4);
  out[0] = static_cast<std::uint8_t>(body.size());
  out[1] = static_cast<std::uint8_t>(body.size() >> 8);
  out[2] = 0;
  // Only the low byte is sent, so command 300 goes out as 44.
  out[3] = static_cast<std::uint8_t>(command);
  std::copy(body.begin(), body.end(), out.begin() + 4);
  return out;
}

std::optional<ShortFrame> ParseShortFrame(const Bytes& frame) {
  if (frame.size() < 4) return std::nullopt;
  return ShortFrame{frame[3], Bytes(frame.begin() + 4, frame.end())};
}

}  // namespace net
