/*
 * Checks how textures are resized and how display sizes are derived from them, on small textures
 * painted in memory so that the expected pixels are known. Sources are built first, passed to a
 * helper, and the result is compared by size, pixels or null.
 */
#include "core/util/texture_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/util/vant_helper.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"

using SF::Core::Txtr2DHelp;

namespace {
std::shared_ptr<engine::Texture2D> Filled(int w, int h, engine::TextureFormat format, engine::Color32 c) {
  auto t = std::make_shared<engine::Texture2D>(w, h, format, true, false);
  std::vector<engine::Color32> pixels(static_cast<size_t>(w * h), c);
  t->SetPixels32(pixels);
  t->Apply();
  return t;
}
}  // namespace

// The longer side becomes the requested size and the other follows in proportion: 3x7 at size 10
// gives 3 * 10 / 7 = 4.29, stored as 4.
TEST(Txtr2DHelp, ScaleToSizeKeepsTheAspectRatioOnTheLongerSide) {
  struct Case {
    int w, h, size, outW, outH;
  } cases[] = {{40, 20, 10, 10, 5}, {20, 40, 10, 5, 10}, {30, 30, 10, 10, 10}, {3, 7, 10, 4, 10}, {7, 3, 10, 10, 4}};
  const engine::Color32 red{200, 10, 10, 255};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    auto out = Txtr2DHelp::ScaleToSize(Filled(c.w, c.h, engine::TextureFormat::RGB24, red), c.size);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), c.outW);
    EXPECT_EQ(out->height(), c.outH);
    EXPECT_EQ(out->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(out->mipmapCount(), 1);
    EXPECT_TRUE(out->isCompressed());
    // The source has a single colour, so scaling has nothing to blend and the centre must match
    // exactly.
    EXPECT_EQ(out->GetPixel32(out->width() / 2, out->height() / 2), red);
  }
  EXPECT_EQ(Txtr2DHelp::ScaleToSize(nullptr, 10), nullptr);
}

TEST(Txtr2DHelp, ResizeSamplesTheSource) {
  // Left half black, right half white: the copy keeps that split.
  auto src = std::make_shared<engine::Texture2D>(8, 2, engine::TextureFormat::RGBA32, false, false);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x)
      src->SetPixel32(x, y, x < 4 ? engine::Color32{0, 0, 0, 255} : engine::Color32{255, 255, 255, 255});
  src->Apply();
  // Going from 8 columns to 4 puts source columns 0-1 under output 0 and 6-7 under output 3, so
  // the pixels read below lie away from the edge between black and white.
  auto out = Txtr2DHelp::Resize(src, 4, 1);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->width(), 4);
  EXPECT_EQ(out->GetPixel32(0, 0).r, 0);
  EXPECT_EQ(out->GetPixel32(3, 0).r, 255);
  EXPECT_NE(out.get(), src.get());
  EXPECT_EQ(Txtr2DHelp::Resize(src, 0, 4), nullptr);
}

TEST(VantPictures, RawImageSizeAndFlagScale) {
  struct Case {
    int w, h;
    float size;
    engine::Vector2 result;
  } cases[] = {{200, 100, 50, {50, 25}}, {100, 200, 50, {25, 50}}, {64, 64, 32, {32, 32}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    auto t = std::make_shared<engine::Texture2D>(c.w, c.h);
    // 200x100 at 50 is scaled by 50 / 200, giving 50x25.
    EXPECT_EQ(VantHelper::ScaleRawImageWithSize(t, c.size), c.result);
  }
  auto atlas = Filled(64, 64, engine::TextureFormat::RGBA32, {1, 2, 3, 255});
  auto flag = engine::Sprite::Create(atlas, engine::Rect(0, 0, 40, 23.8f), {0.5f, 0.5f});
  ASSERT_TRUE(flag);
  EXPECT_FLOAT_EQ(VantHelper::ResizeCountry(flag), 2.0f);
}
