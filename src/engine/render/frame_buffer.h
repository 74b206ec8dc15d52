#pragma once
// An RGBA image the software renderer draws into, with a stencil plane for masks. Pixel
// (0, 0) is the bottom-left one, as in screen space; PNG output puts the top row first.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  int xMax() const { return x + width; }
  int yMax() const { return y + height; }
  friend bool operator==(const RectInt&, const RectInt&) = default;
};

class FrameBuffer {
 public:
  FrameBuffer() = default;
  FrameBuffer(int width, int height) { Resize(width, height); }

  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  void Clear(Color32 color);
  // Only touches the plane when something wrote to it since the last clear.
  void ClearStencil() {
    if (!stencilUsed_) return;
    std::fill(stencil_.begin(), stencil_.end(), uint8_t{0});
    stencilUsed_ = false;
  }
  // Called by whatever writes to the stencil plane.
  void MarkStencilUsed() { stencilUsed_ = true; }

  // Outside the image: transparent black.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  // The pixels of a screen rectangle, bottom row first; the part outside the image reads
  // as transparent black.
  std::vector<Color32> ReadPixels(const RectInt& rect) const;

  // PNG bytes (top row first); empty for an empty image.
  std::vector<uint8_t> EncodeToPNG() const;
  // Writes the PNG to a file; false (logged) when it cannot be written.
  bool WritePNG(const std::string& path) const;

  Color32* data() { return pixels_.data(); }
  const Color32* data() const { return pixels_.data(); }
  uint8_t* stencil() { return stencil_.data(); }
  const std::vector<Color32>& pixels() const { return pixels_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Color32> pixels_;
  std::vector<uint8_t> stencil_;
  bool stencilUsed_ = false;
};

}  // namespace engine
