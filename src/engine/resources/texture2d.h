#pragma once
// A texture with its pixels in memory: decoded from PNG or JPG (stb), encoded back to PNG or
// JPG, read and written per pixel. Pixels are kept as RGBA 8-bit, the bottom row first (texture
// space has its origin at the bottom-left); the format records what the texture was made as.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/math.h"

namespace engine {

// RGBA4444 and ETC2_RGB are tags only: pixels are kept as RGBA 8-bit whatever the format.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGBA4444 = 13, RGBAHalf = 17, ETC2_RGB = 45 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture2D : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Texture2D;
  static constexpr int kMaxSide = 16384;

  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
            bool linear = false);
  AssetKind kind() const override { return kKind; }

  // A texture from PNG or JPG bytes; null (with a log line) when they do not decode.
  static std::shared_ptr<Texture2D> Decode(std::string name, std::span<const uint8_t> bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool linear() const { return linear_; }
  int mipmapCount() const { return mipmapCount_; }
  bool isReadable() const { return readable_; }
  bool isCompressed() const { return compressed_; }
  // Rises with every Apply, so a renderer can tell the pixels changed.
  uint64_t updateCount() const { return updateCount_; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  // Coordinates outside the texture follow the wrap mode.
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  // u, v in 0..1 with texel centres at (i + 0.5) / size.
  Color GetPixelBilinear(float u, float v) const;
  void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32(c)); }
  void SetPixel32(int x, int y, Color32 c);
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // Needs width * height values; false otherwise.
  bool SetPixels32(std::span<const Color32> pixels);
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  void Compress(bool highQuality) { (void)highQuality; compressed_ = true; }
  // New size and format; the pixels become transparent black.
  bool Reinitialize(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  // The sides a PNG or JPG says it has, read from its header without decoding it; false when
  // the bytes are no such image.
  static bool ReadImageSize(std::span<const uint8_t> bytes, int& width, int& height);
  // Replaces size and pixels with a decoded PNG or JPG; false (texture unchanged) when the bytes
  // do not decode, logged unless `quiet` (the caller then says what failed). Pictures from
  // outside the client go through engine::OutsidePicture, which checks their size first.
  bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable = false, bool quiet = false);
  // Empty when the texture has no pixels.
  std::vector<uint8_t> EncodeToPNG() const;
  // Quality 1..100 (clamped); alpha is dropped.
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

  // A copy scaled to width x height with bilinear sampling, as drawing it into a render target
  // of that size does.
  std::shared_ptr<Texture2D> Scaled(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                    bool mipChain = false) const;

 private:
  void OnDestroy() override;
  static int MipCount(int w, int h, bool mipChain);
  int WrapX(int x) const;
  int WrapY(int y) const;

  int width_ = 0, height_ = 0;
  TextureFormat format_;
  bool linear_;
  int mipmapCount_ = 1;
  bool readable_ = true;
  bool compressed_ = false;
  uint64_t updateCount_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace engine
