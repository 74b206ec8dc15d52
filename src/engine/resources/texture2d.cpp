/*
 * Converts between PNG or JPG bytes, which run top row first, and a pixel buffer that runs bottom
 * row first, flipping the rows on the way in and out. The buffer holds width_ * height_ values,
 * and whatever changes the size must change the buffer with it. Pixel writes do not raise
 * updateCount_, so Apply has to follow them before a renderer can notice; LoadImage and
 * Reinitialize raise it themselves. A destroyed texture, or one made with an invalid size, is 0x0
 * without pixels, which the sampling and encoding methods check for first.
 */
#include "engine/resources/texture2d.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/log.h"

namespace engine {

namespace {
bool ValidSize(int w, int h) { return w > 0 && h > 0 && w <= Texture2D::kMaxSide && h <= Texture2D::kMaxSide; }

// Write callback for stb, which may deliver the encoded file in several pieces; context is the
// output vector.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

// Rows from top to bottom, as image files store them.
std::vector<uint8_t> TopDownBytes(const std::vector<Color32>& px, int w, int h, int comp) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * comp);
  for (int y = 0; y < h; ++y) {
    // Output row y comes from stored row h - 1 - y: with h = 3, output row 0 reads row 2. The
    // size_t casts keep the products out of int arithmetic.
    const Color32* row = px.data() + static_cast<size_t>(h - 1 - y) * w;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * w * comp;
    for (int x = 0; x < w; ++x) {
      dst[x * comp + 0] = row[x].r;
      dst[x * comp + 1] = row[x].g;
      dst[x * comp + 2] = row[x].b;
      if (comp == 4) dst[x * comp + 3] = row[x].a;
    }
  }
  return out;
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Asset(""), format_(format), linear_(linear) {
  if (!ValidSize(width, height)) {
    Debug::LogError("Texture2D: invalid size " + std::to_string(width) + "x" + std::to_string(height));
    // A constructor has no result to return, so a bad size leaves an empty 0x0 texture behind the
    // log line.
    width = height = 0;
  }
  width_ = width;
  height_ = height;
  mipmapCount_ = MipCount(width, height, mipChain);
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
}

int Texture2D::MipCount(int w, int h, bool mipChain) {
  if (!mipChain) return 1;
  int n = 1;
  // Adds one level per halving of the longer side: 256x64 gives 9, from 256 down to 1. A 1x1
  // texture has 1.
  for (int s = std::max(w, h); s > 1; s >>= 1) ++n;
  return n;
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::string name, std::span<const uint8_t> bytes) {
  // The 1x1 size is a placeholder that LoadImage replaces. The name is set first so that its log
  // lines can show it.
  auto tex = std::make_shared<Texture2D>(1, 1);
  tex->SetName(name);
  if (!tex->LoadImage(bytes)) return nullptr;
  return tex;
}

bool Texture2D::ReadImageSize(std::span<const uint8_t> bytes, int& width, int& height) {
  int comp = 0;
  // stb takes the length as an int, so a larger span has to be refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &comp) != 0;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable, bool quiet) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    if (!quiet) Debug::LogError("Texture2D '" + name() + "': no image data");
    return false;
  }
  int w = 0, h = 0, comp = 0;
  // The header is checked before decoding, so an image with a side over kMaxSide is refused before
  // memory for its pixels is allocated.
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp) || !ValidSize(w, h)) {
    if (!quiet)
      Debug::LogError("Texture2D '" + name() + "': image does not decode (" +
                      std::string(stbi_failure_reason() ? stbi_failure_reason() : "unknown format") + ")");
    return false;
  }
  // The final 4 makes stb expand every image to RGBA, while comp still reports the channels in the
  // file.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
  if (!data) {
    if (!quiet)
      Debug::LogError("Texture2D '" + name() + "': image does not decode (" +
                      std::string(stbi_failure_reason() ? stbi_failure_reason() : "corrupt data") + ")");
    return false;
  }
  // Members change only from here on, after decoding has succeeded, which is what keeps the
  // texture intact on failure.
  width_ = w;
  height_ = h;
  // Files without alpha, grey (1) or RGB (3), are tagged RGB24; grey with alpha (2) and RGBA (4)
  // become RGBA32. EncodeToPNG later picks its channel count from this tag.
  format_ = comp == 3 || comp == 1 ? TextureFormat::RGB24 : TextureFormat::RGBA32;
  mipmapCount_ = MipCount(w, h, mipmapCount_ > 1);
  pixels_.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = data + static_cast<size_t>(h - 1 - y) * w * 4;
    Color32* dst = pixels_.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) dst[x] = {src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]};
  }
  stbi_image_free(data);
  readable_ = !markNonReadable;
  ++updateCount_;
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<uint8_t> out;
  if (width_ == 0 || height_ == 0) return out;
  const int comp = format_ == TextureFormat::RGB24 ? 3 : 4;
  auto raw = TopDownBytes(pixels_, width_, height_, comp);
  // Bytes may already have been appended when the writer fails, so they are cleared and the caller
  // sees an empty result, not a truncated file.
  if (!stbi_write_png_to_func(AppendBytes, &out, width_, height_, comp, raw.data(), width_ * comp)) out.clear();
  return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::vector<uint8_t> out;
  if (width_ == 0 || height_ == 0) return out;
  auto raw = TopDownBytes(pixels_, width_, height_, 3);
  if (!stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, 3, raw.data(), std::clamp(quality, 1, 100)))
    out.clear();
  return out;
}

int Texture2D::WrapX(int x) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(x, 0, width_ - 1);
  // The remainder of a negative number is negative or zero in C++, so it is shifted back into
  // range: with width 4, x = -1 gives 3 and x = 5 gives 1. The width must not be 0, which
  // GetPixel32 makes sure of by testing for pixels first.
  x %= width_;
  return x < 0 ? x + width_ : x;
}

int Texture2D::WrapY(int y) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(y, 0, height_ - 1);
  y %= height_;
  return y < 0 ? y + height_ : y;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (pixels_.empty()) return {};
  return pixels_[static_cast<size_t>(WrapY(y)) * width_ + WrapX(x)];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  // Unlike reads, writes outside the texture do not wrap or clamp; they are dropped.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (pixels_.empty()) return {};
  // The half texel moves from texel centres to indexes. With width 4, u = 0.5 gives fx = 1.5, an
  // even blend of texels 1 and 2. At u = 0, fx is -0.5, so x0 is -1 and the wrap mode decides
  // whether the last or the first texel joins in.
  const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  // floor is needed because a plain cast rounds towards zero and would turn -0.5 into 0, not -1.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  auto lerp = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  Color bottom = lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color top = lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return lerp(bottom, top, ty);
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != pixels_.size()) {
    Debug::LogError("Texture2D '" + name() + "': SetPixels32 needs " + std::to_string(pixels_.size()) + " pixels");
    return false;
  }
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  return true;
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  ++updateCount_;
  if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
  // Refused without a log line and before any member changes, so the old contents remain.
  if (!ValidSize(width, height)) return false;
  width_ = width;
  height_ = height;
  format_ = format;
  mipmapCount_ = MipCount(width, height, mipChain);
  pixels_.assign(static_cast<size_t>(width) * height, Color32{});
  ++updateCount_;
  return true;
}

std::shared_ptr<Texture2D> Texture2D::Scaled(int width, int height, TextureFormat format, bool mipChain) const {
  if (!ValidSize(width, height) || pixels_.empty()) return nullptr;
  auto out = std::make_shared<Texture2D>(width, height, format, mipChain, linear_);
  out->SetName(name());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Sampling clamps at the edges as a blit does.
      const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
      // Clamping here, whatever wrapMode says, keeps an edge from blending with the opposite side.
      // Going from width 2 to 4, x = 0 gives -0.25, which becomes 0; x = 1 gives 0.25, a quarter
      // of the way from texel 0 to texel 1.
      const float fx = std::clamp(u * width_ - 0.5f, 0.0f, static_cast<float>(width_ - 1));
      const float fy = std::clamp(v * height_ - 0.5f, 0.0f, static_cast<float>(height_ - 1));
      const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
      const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
      const float tx = fx - x0, ty = fy - y0;
      auto at = [&](int px, int py) { return pixels_[static_cast<size_t>(py) * width_ + px].ToColor(); };
      auto lerp = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
      };
      out->SetPixel(x, y, lerp(lerp(at(x0, y0), at(x1, y0), tx), lerp(at(x0, y1), at(x1, y1), tx), ty));
    }
  out->Apply();
  return out;
}

void Texture2D::OnDestroy() {
  // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
  std::vector<Color32>().swap(pixels_);
  width_ = height_ = 0;
}

}  // namespace engine
