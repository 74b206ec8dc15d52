#pragma once
// Texture copies for avatars, screenshots and photos: a readable copy, a copy scaled by its
// longer side, and a resized copy. Each is drawn and read back as a bilinear blit would do,
// into a new texture; the source is left as it is. Null for a null or empty source.
#include <memory>

namespace engine {
class Texture2D;
}

class TextureExtensionMethod {
 public:
  // Same size, 32-bit colour, applied, not compressed.
  static std::shared_ptr<engine::Texture2D> ToReadable(const engine::Texture2D* texture);
  // The longer side becomes `size`, the other size × other ÷ longer (integer arithmetic, at
  // least 1); a square counts as taller. Compressed at normal quality and applied.
  static std::shared_ptr<engine::Texture2D> ScaleLongSide(const engine::Texture2D* texture, int size);
  // width × height as half-float RGBA without mipmaps, compressed and applied.
  static std::shared_ptr<engine::Texture2D> Resize(const engine::Texture2D* texture, int width, int height);
};
