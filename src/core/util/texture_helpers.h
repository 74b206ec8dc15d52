#pragma once
// Texture resizing for pictures the game scales before showing or uploading them.
#include <memory>

namespace engine {
class Texture2D;
}

namespace SF::Core {

struct Txtr2DHelp {
  // A copy whose longer side is `size`, the other side keeping the aspect ratio (integer
  // division); a square gives size x size. Null for a missing or empty texture.
  static std::shared_ptr<engine::Texture2D> ScaleToSize(const std::shared_ptr<engine::Texture2D>& texture, int size);
  // A new texture of that size drawn from the source (bilinear, as a blit into a render
  // target), in the source's pixel format without mipmaps, compressed and applied.
  static std::shared_ptr<engine::Texture2D> Resize(const std::shared_ptr<engine::Texture2D>& texture, int width,
                                                   int height);
};

}  // namespace SF::Core
