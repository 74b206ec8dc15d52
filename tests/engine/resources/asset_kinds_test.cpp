// Texture coding and sampling, sprites and their UVs, audio clip headers.
#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/resources/audio_clip.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "resource_test_util.h"
#include "support/log_capture.h"

namespace {

using engine::Color32;
using engine::Texture2D;

// Four different colours in a 2 x 2 texture, so that a flip or a swapped row shows in any corner.
// One alpha of 128 shows whether transparency survives.
std::shared_ptr<Texture2D> Quad() {
  // Bottom row red, green; top row blue, white (half transparent).
  auto t = std::make_shared<Texture2D>(2, 2);
  t->SetPixel32(0, 0, {255, 0, 0, 255});
  t->SetPixel32(1, 0, {0, 255, 0, 255});
  t->SetPixel32(0, 1, {0, 0, 255, 255});
  t->SetPixel32(1, 1, {255, 255, 255, 128});
  t->Apply();
  return t;
}

TEST(Texture, PngRoundTripKeepsEveryPixelAndTheBottomRowFirst) {
  auto t = Quad();
  auto png = t->EncodeToPNG();
  ASSERT_FALSE(png.empty());
  auto back = Texture2D::Decode("q", png);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetPixels32(), t->GetPixels32());
  // In the file the top row comes first: its first pixel is the texture's (0, height-1).
  int w, h, comp;
  // Decodes the file with the image library directly, not through Texture2D. If encoding and
  // decoding both forgot to flip the rows, the round trip above would still match, but this would
  // not. The 4 asks for RGBA whatever the file holds.
  unsigned char* raw = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &comp, 4);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ((Color32{raw[0], raw[1], raw[2], raw[3]}), (Color32{0, 0, 255, 255}));
  stbi_image_free(raw);
}

TEST(Texture, JpgRoundTripIsCloseAndDropsAlpha) {
  Texture2D t(16, 16);
  // One flat colour for all 16 x 16 pixels keeps the losses of JPG small. The alpha of 10 cannot
  // be stored in the file, so 255 comes back.
  std::vector<Color32> px(256, Color32{200, 100, 50, 10});
  t.SetPixels32(px);
  // 0 and 500 lie outside the quality range and must still give a usable file, as 1 and 100 would.
  for (int quality : {0, 75, 100, 500}) {
    auto jpg = t.EncodeToJPG(quality);
    ASSERT_FALSE(jpg.empty()) << quality;
    auto back = Texture2D::Decode("j", jpg);
    ASSERT_NE(back, nullptr);
    auto c = back->GetPixel32(8, 8);
    const int tolerance = quality < 50 ? 40 : 6;  // quality is clamped to 1..100
    EXPECT_NEAR(c.r, 200, tolerance) << quality;
    EXPECT_NEAR(c.g, 100, tolerance) << quality;
    EXPECT_NEAR(c.b, 50, tolerance) << quality;
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(back->format(), engine::TextureFormat::RGB24);
  }
}

TEST(Texture, BytesThatDoNotDecodeLeaveTheTextureAsItWas) {
  testsupport::LogCapture log;
  auto png = Quad()->EncodeToPNG();
  // The third entry keeps a correct PNG signature and breaks off later, so looking at the first
  // bytes is not enough to refuse it.
  const std::vector<std::vector<uint8_t>> bad{
      {},
      {'n', 'o', 'p', 'e'},
      {png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)},
  };
  for (const auto& bytes : bad) {
    EXPECT_EQ(Texture2D::Decode("bad", bytes), nullptr);
    // A fresh texture for each input, so damage done by one failed load cannot hide behind
    // another.
    auto t = Quad();
    EXPECT_FALSE(t->LoadImage(bytes));
    // Size and pixels must both survive, so LoadImage may replace them only once decoding has
    // succeeded.
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->GetPixel32(1, 0), (Color32{0, 255, 0, 255}));
  }
  EXPECT_TRUE(log.Contains("does not decode") || log.Contains("no image data"));
}

TEST(Texture, WrapModesAndBilinearSampling) {
  auto t = Quad();
  t->wrapMode = engine::TextureWrapMode::Repeat;
  EXPECT_EQ(t->GetPixel32(2, 0), t->GetPixel32(0, 0));
  // Negative coordinates wrap to the far side: -1 in a width of 2 is 1. A plain remainder in C++
  // would give -1, which is no texel.
  EXPECT_EQ(t->GetPixel32(-1, -1), t->GetPixel32(1, 1));
  t->wrapMode = engine::TextureWrapMode::Clamp;
  // Each axis is clamped on its own: x 5 becomes 1 and y -3 becomes 0.
  EXPECT_EQ(t->GetPixel32(5, -3), t->GetPixel32(1, 0));
  // Texel centres give the texel; the middle of the bottom row is half red, half green.
  EXPECT_EQ(Color32(t->GetPixelBilinear(0.25f, 0.25f)), (Color32{255, 0, 0, 255}));
  // Across two texels, u 0.5 falls at 0.5 x 2 - 0.5 = 0.5, halfway between the centres of texels 0
  // and 1. v 0.25 is the centre of the bottom row, so the top row adds nothing.
  auto mid = t->GetPixelBilinear(0.5f, 0.25f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-5);
  EXPECT_NEAR(mid.g, 0.5f, 1e-5);
}

TEST(Texture, ScaledCopiesHaveTheAskedSizeAndSampledColours) {
  struct Case {
    int w, h, toW, toH;
  };
  // Two sizes shrink to a quarter, wide and tall, so swapped axes would show; the third grows by a
  // factor that is not whole.
  for (const auto& cs : std::vector<Case>{{400, 200, 100, 50}, {200, 400, 50, 100}, {3, 3, 7, 7}}) {
    Texture2D src(cs.w, cs.h);
    std::vector<Color32> px(static_cast<size_t>(cs.w) * cs.h, Color32{10, 20, 30, 255});
    src.SetPixels32(px);
    auto out = src.Scaled(cs.toW, cs.toH, engine::TextureFormat::RGBAHalf);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), cs.toW);
    EXPECT_EQ(out->height(), cs.toH);
    EXPECT_EQ(out->format(), engine::TextureFormat::RGBAHalf);
    EXPECT_EQ(out->GetPixel32(cs.toW - 1, 0), (Color32{10, 20, 30, 255}));
  }
  // A horizontal ramp from black to white keeps its ends and its middle.
  Texture2D ramp(4, 1);
  for (int x = 0; x < 4; ++x) ramp.SetPixel32(x, 0, {static_cast<uint8_t>(x * 85), 0, 0, 255});
  // The reds are 0, 85, 170 and 255. Each new pixel samples midway between two old ones, giving
  // 42.5 and 212.5, and the tolerance of 1 allows rounding either way.
  auto half = ramp.Scaled(2, 1);
  EXPECT_NEAR(half->GetPixel32(0, 0).r, 42, 1);
  EXPECT_NEAR(half->GetPixel32(1, 0).r, 212, 1);
  // A side of zero gives null and not an empty texture.
  EXPECT_EQ(ramp.Scaled(0, 5), nullptr);
}

TEST(Sprite, RectPivotBorderAndUvs) {
  testsupport::LogCapture log;
  auto tex = std::make_shared<Texture2D>(100, 50);
  auto s = engine::Sprite::Create(tex, {10, 20, 40, 20}, {0.5f, 0.25f}, 100, 0, engine::SpriteMeshType::FullRect,
                                  {4, 2, 6, 8});
  ASSERT_NE(s, nullptr);
  // The pivot is given as a fraction but kept in pixels from the rect's corner: 0.5 x 40 = 20 and
  // 0.25 x 20 = 5.
  EXPECT_EQ(s->pivot(), (engine::Vector2{20, 5}));
  // The rect's edges over the texture size: 10/100, 20/50, 50/100 and 40/50.
  EXPECT_EQ(s->outerUV(), (engine::Vector4{0.1f, 0.4f, 0.5f, 0.8f}));
  // The border moves each edge inwards, in the order left, bottom, right, top: 14/100, 22/50,
  // 44/100 and 32/50.
  EXPECT_EQ(s->innerUV(), (engine::Vector4{0.14f, 0.44f, 0.44f, 0.64f}));
  auto uv = s->uv();
  // Corner 0 is the lower left and corner 2 the upper right, opposite each other.
  EXPECT_EQ(uv[0], (engine::Vector2{0.1f, 0.4f}));
  EXPECT_EQ(uv[2], (engine::Vector2{0.5f, 0.8f}));
  EXPECT_FALSE(s->packed());

  // The rect would end at x 110 in a texture 100 wide. It is refused, not cut to fit.
  EXPECT_EQ(engine::Sprite::Create(tex, {90, 0, 20, 10}, {0.5f, 0.5f}), nullptr);
  EXPECT_EQ(engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}), nullptr);
  auto whole = engine::Sprite::FromTexture(tex);
  EXPECT_EQ(whole->rect(), (engine::Rect{0, 0, 100, 50}));
  EXPECT_EQ(whole->pixelsPerUnit(), 100.0f);
  EXPECT_EQ(whole->normalizedPivot(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(engine::SpriteImport::Parse("[1]", "x"), std::nullopt);
  // Zero pixels per unit refuses the whole sidecar; it does not fall back to the default of 100.
  EXPECT_EQ(engine::SpriteImport::Parse(R"({"pixelsPerUnit":0})", "x"), std::nullopt);
}

// The sidecar's padding reaches the sprite, whole or packed; a negative margin is refused.
TEST(Sprite, PaddingComesFromTheSidecar) {
  testsupport::LogCapture log;
  auto tex = std::make_shared<Texture2D>(100, 50);
  auto imp = engine::SpriteImport::Parse(R"({"padding":[1,2,3,4]})", "x");
  ASSERT_TRUE(imp.has_value());
  EXPECT_EQ(engine::Sprite::FromTexture(tex, *imp)->padding(), (engine::Vector4{1, 2, 3, 4}));
  EXPECT_EQ(engine::Sprite::CreatePacked("p", tex, {0, 0, 10, 10}, *imp)->padding(), (engine::Vector4{1, 2, 3, 4}));
  // Without import settings the padding is zero, so the values above can only have come from the
  // sidecar.
  EXPECT_EQ(engine::Sprite::FromTexture(tex)->padding(), engine::Vector4());
  EXPECT_EQ(engine::SpriteImport::Parse(R"({"padding":[1,-2,3,4]})", "x"), std::nullopt);
}

// MPEG audio frames: a header and zero padding up to the frame length.
std::string Mp3Frames(const unsigned char (&header)[4], size_t frameLength, int frames) {
  std::string out;
  for (int i = 0; i < frames; ++i) {
    // The frame starts as zeros of its full length and the header then overwrites the first four
    // bytes, so the next header lies exactly where a reader expects it.
    std::string f(frameLength, '\0');
    for (int k = 0; k < 4; ++k) f[static_cast<size_t>(k)] = static_cast<char>(header[k]);
    out += f;
  }
  return out;
}

std::string OggPage(uint64_t granule, const std::string& packet) {
  // Lays out one Ogg page: the mark, a version byte, a flag byte, the granule position, twelve
  // zero bytes, the segment table and the packet.
  std::string p = "OggS";
  p += '\0';
  p += '\x02';
  // Lowest byte first: 96000 is 0x17700, so the page holds 00 77 01 and five zeros.
  for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xFF);
  p.append(12, '\0');  // serial, sequence, checksum
  p += static_cast<char>(packet.empty() ? 0 : 1);
  // The packet gets a single length byte, so it must stay under 255 bytes, as 255 would mean that
  // it continues. The 30 bytes from VorbisId fit.
  if (!packet.empty()) p += static_cast<char>(packet.size());
  return p + packet;
}

std::string VorbisId(int channels, uint32_t rate) {
  std::string id = "\x01vorbis";
  id.append(4, '\0');
  id += static_cast<char>(channels);
  for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xFF);
  // Three bitrates of four bytes each and the block size byte, all zero; the final 1 is the
  // framing bit that ends the header.
  id.append(13, '\0');
  id += '\x01';
  return id;
}

TEST(AudioClip, LengthAndChannelsComeFromTheHeaders) {
  const unsigned char mpeg1[4] = {0xFF, 0xFB, 0x90, 0x00};  // layer III, 128 kbit/s, 44.1 kHz, stereo
  const unsigned char mpeg2[4] = {0xFF, 0xF3, 0x80, 0xC0};  // layer III, 64 kbit/s, 22.05 kHz, mono
  // The length is passed because the text contains zero bytes and would otherwise stop at the
  // first. The tag's last size byte is 10, matching the ten bytes added after it, so the audio
  // starts at byte 20.
  const std::string id3 = std::string("ID3\x03\x00\x00\x00\x00\x00\x0A", 10) + std::string(10, '\0');
  struct Case {
    const char* what;
    std::string bytes;
    engine::AudioType type;
    int channels, frequency;
    double seconds;
  };
  // An MPEG-1 frame holds 1152 samples and takes 144 x 128000 / 44100 = 417 whole bytes; an MPEG-2
  // frame holds 576 and takes 72 x 64000 / 22050 = 208. In the cut case the fifth frame has only
  // 100 bytes and does not count. The Ogg length is the last granule over the rate: 96000 / 48000
  // = 2 seconds.
  const std::vector<Case> cases{
      {"wav mono 8-bit", restest::Wav(1, 8000, 8, 2000), engine::AudioType::WAV, 1, 8000, 0.25},
      {"wav stereo 16-bit", restest::Wav(2, 44100, 16, 44100), engine::AudioType::WAV, 2, 44100, 1.0},
      {"mp3 mpeg-1", Mp3Frames(mpeg1, 417, 100), engine::AudioType::MPEG, 2, 44100, 100 * 1152 / 44100.0},
      {"mp3 after an id3 tag", id3 + Mp3Frames(mpeg1, 417, 10), engine::AudioType::MPEG, 2, 44100, 10 * 1152 / 44100.0},
      {"mp3 mpeg-2", Mp3Frames(mpeg2, 208, 50), engine::AudioType::MPEG, 1, 22050, 50 * 576 / 22050.0},
      {"mp3 last frame cut", Mp3Frames(mpeg1, 417, 5).substr(0, 417 * 4 + 100), engine::AudioType::MPEG, 2, 44100,
       4 * 1152 / 44100.0},
      {"ogg vorbis", OggPage(0, VorbisId(2, 48000)) + OggPage(96000, ""), engine::AudioType::OGGVORBIS, 2, 48000, 2.0},
  };
  for (const auto& cs : cases) {
    auto clip = engine::AudioClip::Decode(cs.what, {reinterpret_cast<const uint8_t*>(cs.bytes.data()), cs.bytes.size()});
    ASSERT_NE(clip, nullptr) << cs.what;
    EXPECT_EQ(clip->type(), cs.type) << cs.what;
    EXPECT_EQ(clip->channels(), cs.channels) << cs.what;
    EXPECT_EQ(clip->frequency(), cs.frequency) << cs.what;
    // One MPEG-1 frame lasts about 0.026 seconds, so a single frame too many or too few goes well
    // past this tolerance.
    EXPECT_NEAR(clip->length(), cs.seconds, 1e-4) << cs.what;
  }
}

TEST(AudioClip, BytesOfNoKnownAudioFileAreRefused) {
  testsupport::LogCapture log;
  const std::string wav = restest::Wav(1, 8000, 8, 10);
  // The last three start like real audio: a WAV cut inside its header, a WAV with a data chunk but
  // no format chunk, and an Ogg mark followed by zeros.
  for (const std::string& bytes : {std::string(), std::string(300, '\x55'), wav.substr(0, 20),
                                   std::string("RIFF\0\0\0\0WAVEdata\0\0\0\0", 20), std::string("OggS") + std::string(60, '\0')}) {
    EXPECT_EQ(engine::AudioClip::Decode("bad", {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}), nullptr);
  }
  EXPECT_TRUE(log.Contains("not a readable audio file"));
  // These bytes are a proper WAV, but naming a type means they must be of that type; the clip is
  // not quietly loaded as what it really is.
  EXPECT_EQ(engine::AudioClip::Decode("wav as mp3", {reinterpret_cast<const uint8_t*>(wav.data()), wav.size()},
                                      engine::AudioType::MPEG),
            nullptr);
  auto made = engine::AudioClip::Create("made", 22050, 2, 44100);
  ASSERT_NE(made, nullptr);
  // Length counts samples per channel, 22050 / 44100 = 0.5, so the second channel does not halve
  // it.
  EXPECT_FLOAT_EQ(made->length(), 0.5f);
  EXPECT_EQ(engine::AudioClip::Create("bad", 10, 0, 44100), nullptr);
}

}  // namespace
