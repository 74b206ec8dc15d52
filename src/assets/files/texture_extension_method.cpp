/*
 * Each method gets its copy from Texture2D::Scaled and returns null when that does; the two that
 * change the size compress the copy before applying it.
 */
#include "assets/files/texture_extension_method.h"

#include <algorithm>
#include <cstdint>

#include "engine/resources/texture2d.h"

std::shared_ptr<engine::Texture2D> TextureExtensionMethod::ToReadable(const engine::Texture2D* texture) {
  if (!texture) return nullptr;
  return texture->Scaled(texture->width(), texture->height(), engine::TextureFormat::RGBA32, true);
}

std::shared_ptr<engine::Texture2D> TextureExtensionMethod::ScaleLongSide(const engine::Texture2D* texture, int size) {
  // The size test also keeps the divisions below from dividing by zero.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  const std::int64_t w = texture->width(), h = texture->height();
  // A side of 0 would be no texture at all: a very narrow picture keeps one pixel.
  int width = size, height = size;
  // A 400 × 300 source with size 100 gives 100 × 75; 1000 × 3 with size 128 works out as 0 and is
  // raised to 1. The products are 64-bit because h and w are.
  if (w > h)
    height = static_cast<int>(std::max<std::int64_t>(1, size * h / w));
  else
    width = static_cast<int>(std::max<std::int64_t>(1, size * w / h));
  auto out = texture->Scaled(width, height, engine::TextureFormat::RGBA32, true);
  if (!out) return nullptr;
  out->Compress(false);
  out->Apply();
  return out;
}

std::shared_ptr<engine::Texture2D> TextureExtensionMethod::Resize(const engine::Texture2D* texture, int width,
                                                                  int height) {
  if (!texture) return nullptr;
  auto out = texture->Scaled(width, height, engine::TextureFormat::RGBAHalf, false);
  if (!out) return nullptr;
  out->Compress(false);
  out->Apply();
  return out;
}
