// The reader of pictures from outside: the header's size decides before decoding, and a large
// photo is decoded scaled down through libjpeg, including when its data break mid-way.
#include "engine/resources/outside_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/texture2d.h"

namespace {

using engine::OutsidePicture;

std::vector<uint8_t> Encoded(int w, int h, bool jpeg) {
  engine::Texture2D t(w, h, engine::TextureFormat::RGBA32, false);
  std::vector<engine::Color32> px(static_cast<size_t>(w) * h, engine::Color32(30, 160, 90, 255));
  t.SetPixels32(px);
  t.Apply(false);
  return jpeg ? t.EncodeToJPG(90) : t.EncodeToPNG();
}

TEST(OutsidePictureTest, TheHeaderDecidesBeforeDecoding) {
  auto claims = Encoded(8, 8, false);
  claims[16] = 0, claims[17] = 0, claims[18] = 0x40, claims[19] = 0;  // IHDR width 16384
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"4096 wide", Encoded(4096, 1, false), ""},
      {"4096 high JPG", Encoded(1, 4096, true), ""},
      {"4097 wide", Encoded(4097, 1, false), "its header claims 4097 x 1, outside 1..4096 a side"},
      {"4097 high JPG", Encoded(2, 4097, true), "its header claims 2 x 4097, outside 1..4096 a side"},
      {"claims 16384", claims, "its header claims 16384 x 8, outside 1..4096 a side"},
      {"no picture", {'h', 'e', 'l', 'l', 'o'}, OutsidePicture::kNotAPicture},
      {"nothing", {}, OutsidePicture::kNotAPicture},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OutsidePicture::Check(c.bytes), c.reason);
    std::string reason = "unset";
    auto texture = OutsidePicture::Decode(c.bytes, &reason);
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(texture != nullptr, c.reason.empty());
  }
}

TEST(OutsidePictureTest, ALargePhotoDecodesScaledDownAndBrokenDataFailCleanly) {
  const auto photo = Encoded(8200, 40, true);
  std::string reason = "unset";
  auto texture = OutsidePicture::DecodePhoto(photo, &reason);
  ASSERT_NE(texture, nullptr) << reason;
  EXPECT_EQ(reason, "");
  EXPECT_EQ(texture->width(), 2050);  // a quarter: a half would be 4100 wide
  EXPECT_EQ(texture->height(), 10);
  const engine::Color32 c = texture->GetPixel32(1000, 5);
  EXPECT_NEAR(c.r, 30, 12);
  EXPECT_NEAR(c.g, 160, 12);
  EXPECT_NEAR(c.b, 90, 12);

  // The Huffman tables (after the frame header the size check reads) made nonsense: libjpeg's
  // error ends the decode with the reason, nothing is handed out.
  auto broken = photo;
  bool found = false;
  for (size_t i = 0; i + 8 < broken.size(); ++i)
    if (broken[i] == 0xFF && broken[i + 1] == 0xC4) {
      for (size_t k = i + 5; k < i + 21; ++k) broken[k] = 0xFF;  // code counts far past 256
      found = true;
      break;
    }
  ASSERT_TRUE(found);
  reason = "unset";
  EXPECT_EQ(OutsidePicture::DecodePhoto(broken, &reason), nullptr);
  EXPECT_NE(reason.find("does not decode"), std::string::npos) << reason;

  // Within the limits a photo is decoded as it is; a large PNG is refused.
  auto small = OutsidePicture::DecodePhoto(Encoded(300, 200, true), &reason);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width(), 300);
  EXPECT_EQ(OutsidePicture::DecodePhoto(Encoded(4100, 4, false), &reason), nullptr);
  EXPECT_NE(reason.find("only a JPG is decoded scaled down"), std::string::npos) << reason;
}

}  // namespace
