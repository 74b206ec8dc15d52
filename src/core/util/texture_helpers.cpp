/*
 * Makes resized, compressed copies of textures; ScaleToSize works out the proportions and hands
 * the drawing to Resize.
 */
#include "core/util/texture_helpers.h"

#include <cstdint>

#include "engine/resources/texture2d.h"

namespace SF::Core {

std::shared_ptr<engine::Texture2D> Txtr2DHelp::ScaleToSize(const std::shared_ptr<engine::Texture2D>& texture,
                                                           int size) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  // The 64-bit sides keep the product with `size` from overflowing int. A 1920x1080 picture at
  // size 256 gets height 1080 * 256 / 1920 = 144.
  const std::int64_t w = texture->width(), h = texture->height();
  int width = size, height = size;
  if (w > h)
    height = static_cast<int>(h * size / w);
  else if (h > w)
    width = static_cast<int>(w * size / h);
  return Resize(texture, width, height);
}

std::shared_ptr<engine::Texture2D> Txtr2DHelp::Resize(const std::shared_ptr<engine::Texture2D>& texture, int width,
                                                      int height) {
  if (!texture) return nullptr;
  auto out = texture->Scaled(width, height, texture->format(), /*mipChain=*/false);
  // A failed scale is passed on as null instead of being compressed.
  if (!out) return nullptr;
  out->Compress(false);
  out->Apply();
  return out;
}

}  // namespace SF::Core
