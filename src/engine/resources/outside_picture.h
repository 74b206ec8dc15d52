#pragma once
// The one reader of pictures that come from outside the client: server answers, the picture
// cache's copies of them, the Android side, the device's gallery and web pages. A picture is
// judged by the size its header claims before a single pixel is decoded, so a small file that
// claims a huge size never costs the memory it asks for.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Texture2D;

struct OutsidePicture {
  static constexpr int kMaxSide = 4096;
  static constexpr int64_t kMaxPixels = 16ll * 1024 * 1024;
  // The reason given for bytes that are no picture at all.
  static constexpr const char* kNotAPicture = "the bytes are no PNG or JPG picture";

  // Empty when the bytes are a PNG or JPG whose header size is within the limits (the sides
  // are then set); otherwise the reason in words.
  static std::string Check(std::span<const uint8_t> bytes, int* width = nullptr, int* height = nullptr);

  // The decoded picture, or null with `*reason` set (nothing logged: the caller says once
  // what was refused and where it came from). Safe on any thread.
  static std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes, std::string* reason);
  // As Decode, for callers that log the refusal as one line "<what>: picture refused: <reason>".
  static std::shared_ptr<Texture2D> DecodeOrLog(std::string_view what, std::span<const uint8_t> bytes);
  // A photo the player picked: one within the limits decodes as Decode does; a larger JPG is
  // decoded at 1/2, 1/4 or 1/8 of its size, the first that fits the limits, so its full size
  // never reaches memory. Larger PNGs, and JPGs past eight times the limits, are refused.
  static std::shared_ptr<Texture2D> DecodePhoto(std::span<const uint8_t> bytes, std::string* reason);
};

}  // namespace engine
