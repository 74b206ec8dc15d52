// The three texture copies: sizes, formats and flags, and that the pixels come across.
#include "assets/files/texture_extension_method.h"

#include <gtest/gtest.h>

#include "engine/resources/texture2d.h"
#include "support/solid_picture.h"

namespace {

using engine::Color32;
using engine::TextureFormat;

// The longer side becomes the requested size and the other is scaled by whole-number division,
// with a minimum of one pixel. For 400x200 at size 100 the height is 100 * 200 / 400 = 50.
TEST(TextureExtensionMethod, ScaleLongSideKeepsTheAspectInWholePixels) {
  struct Row {
    int w, h, size, wantW, wantH;
  };
  const Row rows[] = {
      {400, 200, 100, 100, 50},
      {200, 400, 100, 50, 100},
      {300, 300, 100, 100, 100},  // a square counts as taller: its height is the size
      {301, 300, 100, 100, 99},   // 100 * 300 / 301 rounds down
      {1000, 3, 100, 100, 1},     // would be 0: one pixel is kept
  };
  for (const auto& r : rows) {
    // A single colour makes the centre pixel comparable whatever the scaling blends together. The
    // call takes a plain pointer, so src stays the owner.
    auto src = testsupport::SolidTexture(r.w, r.h, Color32(30, 160, 90, 255));
    auto out = TextureExtensionMethod::ScaleLongSide(src.get(), r.size);
    ASSERT_NE(out, nullptr) << r.w << "x" << r.h;
    EXPECT_EQ(out->width(), r.wantW) << r.w << "x" << r.h;
    EXPECT_EQ(out->height(), r.wantH) << r.w << "x" << r.h;
    EXPECT_EQ(out->format(), TextureFormat::RGBA32);
    EXPECT_TRUE(out->isCompressed());
    EXPECT_GT(out->updateCount(), 0u);
    EXPECT_EQ(out->GetPixel32(out->width() / 2, out->height() / 2), Color32(30, 160, 90, 255));
  }
  EXPECT_EQ(TextureExtensionMethod::ScaleLongSide(nullptr, 100), nullptr);
}

// Both copies are taken from the same compressed source: ToReadable has to give back an
// uncompressed one of equal size, Resize a compressed one in another format.
TEST(TextureExtensionMethod, ReadableAndResizedCopies) {
  // Left half red, right half blue: a copy that lost its layout shows.
  auto src = std::make_shared<engine::Texture2D>(8, 4, TextureFormat::RGB24, true);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) src->SetPixel32(x, y, x < 4 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255));
  // The pixels are applied before compression, so both copies start from the finished picture.
  src->Apply();
  src->Compress(true);

  auto readable = TextureExtensionMethod::ToReadable(src.get());
  ASSERT_NE(readable, nullptr);
  EXPECT_EQ(readable->width(), 8);
  EXPECT_EQ(readable->height(), 4);
  EXPECT_EQ(readable->format(), TextureFormat::RGBA32);
  EXPECT_FALSE(readable->isCompressed());
  EXPECT_TRUE(readable->isReadable());
  // Compares the whole pixel array, so a copy that is shifted or mirrored left to right fails.
  EXPECT_EQ(readable->GetPixels32(), src->GetPixels32());

  auto resized = TextureExtensionMethod::Resize(src.get(), 4, 2);
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(resized->width(), 4);
  EXPECT_EQ(resized->height(), 2);
  EXPECT_EQ(resized->format(), TextureFormat::RGBAHalf);
  EXPECT_EQ(resized->mipmapCount(), 1);
  EXPECT_TRUE(resized->isCompressed());
  // Halving 8x4 to 4x2 maps column 0 to source columns 0 and 1, and column 3 to columns 6 and 7.
  // Both lie clear of the colour border at column 4, so the colours stay pure.
  EXPECT_EQ(resized->GetPixel32(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(resized->GetPixel32(3, 1), Color32(0, 0, 255, 255));
  // A size without pixels gives no texture rather than an empty one.
  EXPECT_EQ(TextureExtensionMethod::Resize(src.get(), 0, 2), nullptr);
  EXPECT_EQ(TextureExtensionMethod::ToReadable(nullptr), nullptr);
}

}  // namespace
