/*
 * Keeps a colour plane and a stencil plane of equal size, both stored row by row from the bottom,
 * and turns the colours into PNG bytes or a file. Resize fixes the dimensions that the bounds
 * checks, the reads and the encoder rely on. WritePNG goes through EncodeToPNG, which flips the
 * rows.
 */
#include "engine/render/frame_buffer.h"

#include <algorithm>
#include <fstream>

#include "engine/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
// File-local copy of the writer, so it never clashes with another translation unit's.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

// Drops the old picture. Pointers taken earlier from data() or stencil() must be fetched again,
// since the vectors may reallocate.
void FrameBuffer::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // The cast comes before the multiplication, so the product is computed in size_t and not in int.
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0));
  stencil_.assign(static_cast<size_t>(width_) * height_, 0);
  stencilUsed_ = false;
}

// Stencil values written without MarkStencilUsed() survive this call, because ClearStencil trusts
// that flag.
void FrameBuffer::Clear(Color32 color) {
  std::fill(pixels_.begin(), pixels_.end(), color);
  ClearStencil();
}

Color32 FrameBuffer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void FrameBuffer::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

// The result holds exactly width * height entries even where the rectangle leaves the image, so
// callers can index it by row.
std::vector<Color32> FrameBuffer::ReadPixels(const RectInt& r) const {
  std::vector<Color32> out;
  if (r.width <= 0 || r.height <= 0) return out;
  out.reserve(static_cast<size_t>(r.width) * r.height);
  for (int y = r.y; y < r.yMax(); ++y)
    for (int x = r.x; x < r.xMax(); ++x) out.push_back(GetPixel(x, y));
  return out;
}

std::vector<uint8_t> FrameBuffer::EncodeToPNG() const {
  std::vector<uint8_t> out;
  if (width_ == 0 || height_ == 0) return out;
  std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    // With height 3, output row 0 reads image row 2 and output row 2 reads image row 0.
    const Color32* src = pixels_.data() + static_cast<size_t>(height_ - 1 - y) * width_;
    uint8_t* dst = rows.data() + static_cast<size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      dst[x * 4 + 0] = src[x].r;
      dst[x * 4 + 1] = src[x].g;
      dst[x * 4 + 2] = src[x].b;
      dst[x * 4 + 3] = src[x].a;
    }
  }
  // Appends each piece, so the result doesn't depend on how the writer splits its output.
  auto sink = [](void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    v->insert(v->end(), p, p + size);
  };
  stbi_write_png_to_func(sink, &out, width_, height_, 4, rows.data(), width_ * 4);
  return out;
}

bool FrameBuffer::WritePNG(const std::string& path) const {
  auto bytes = EncodeToPNG();
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (bytes.empty() || !f) {
    Debug::LogError("Cannot write PNG: " + path);
    return false;
  }
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    Debug::LogError("Cannot write PNG: " + path);
    return false;
  }
  return true;
}

}  // namespace engine
