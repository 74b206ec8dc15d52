#include "engine/ui/text_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/material.h"
#include "engine/resources/texture2d.h"

namespace {

using namespace engine;

TextGenerationSettings Settings(Vector2 extents, int size = 20) {
  TextGenerationSettings s;
  s.font = Font::GetDefault();
  s.fontSize = size;
  s.generationExtents = extents;
  s.pivot = {0.5f, 0.5f};
  s.textAnchor = TextAnchor::UpperLeft;
  s.horizontalOverflow = HorizontalWrapMode::Wrap;
  s.verticalOverflow = VerticalWrapMode::Truncate;
  return s;
}

struct Quad {
  Vector3 tl, tr, br, bl;
  Color32 color;
};

std::vector<Quad> Quads(const TextGenerator& g) {
  std::vector<Quad> out;
  const auto& v = g.verts();
  for (size_t i = 0; i + 3 < v.size(); i += 4)
    out.push_back({v[i].position, v[i + 1].position, v[i + 2].position, v[i + 3].position, v[i].color});
  return out;
}

TEST(TextGenerator, OneQuadPerVisibleGlyphInReadingOrderWithCornersClockwiseFromTopLeft) {
  ASSERT_TRUE(Font::GetDefault());
  TextGenerator g;
  ASSERT_TRUE(g.Populate("ab c", Settings({300, 50})));
  ASSERT_EQ(g.vertexCount(), 12);
  auto q = Quads(g);
  for (size_t i = 0; i < q.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(q[i].tl.y, q[i].tr.y);
    EXPECT_EQ(q[i].br.y, q[i].bl.y);
    EXPECT_GT(q[i].tl.y, q[i].bl.y);
    EXPECT_EQ(q[i].tl.x, q[i].bl.x);
    EXPECT_EQ(q[i].tr.x, q[i].br.x);
    EXPECT_LT(q[i].tl.x, q[i].tr.x);
    if (i > 0) {
      EXPECT_GT(q[i].tl.x, q[i - 1].tl.x);
    }
  }
  // The blank moved the pen without a quad: the gap before "c" is wider than the one before "b".
  EXPECT_GT(q[2].bl.x - q[1].br.x, q[1].bl.x - q[0].br.x + 3);
  EXPECT_EQ(g.characterCount(), 4);
  EXPECT_EQ(g.characterCountVisible(), 3);
}

TEST(TextGenerator, RichTextMarkupMakesNoQuadsAndStylesTheGlyphs) {
  TextGenerator g;
  auto s = Settings({400, 100});
  s.color = Color(0, 0, 1, 1);
  ASSERT_TRUE(g.Populate("<b>a</b><color=#FF000080>a</color><size=40>a</size><i>a</i>a", s));
  auto q = Quads(g);
  ASSERT_EQ(q.size(), 5u);
  EXPECT_EQ(q[0].color, Color32(0, 0, 255, 255));
  EXPECT_EQ(q[1].color, Color32(255, 0, 0, 128));
  float plainHeight = q[4].tl.y - q[4].bl.y, bigHeight = q[2].tl.y - q[2].bl.y;
  EXPECT_GT(bigHeight, plainHeight * 1.6f);
  EXPECT_GT(q[0].tr.x - q[0].tl.x, q[4].tr.x - q[4].tl.x);  // the bold face is wider
  // The italic glyph comes from the oblique face: other texture coordinates than the plain one.
  EXPECT_NE(g.verts()[12].uv0, g.verts()[16].uv0);
  EXPECT_EQ(g.characterCount(), static_cast<int>(std::string("<b>a</b><color=#FF000080>a</color><size=40>a</size><i>a</i>a").size()));

  // With rich text off, the markup is plain text.
  s.richText = false;
  g.Populate("<b>a</b>", s);
  EXPECT_EQ(g.vertexCount(), 8 * 4);
}

TEST(TextGenerator, UnknownOrUnmatchedTagsStayAsText) {
  TextGenerator g;
  auto s = Settings({400, 100});
  struct Case {
    const char* text;
    int quads;
  } cases[] = {
      {"<x>", 3},            // not markup
      {"a</b>", 5},          // closes nothing
      {"<color=nope>a", 13}, // bad colour value
      {"<size=0>a", 9},      // size must be positive
      {"a<b", 3},            // no closing bracket
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    g.Populate(c.text, s);
    EXPECT_EQ(g.vertexCount(), c.quads * 4);
  }
}

TEST(TextGenerator, QuadTagMakesOnePlaceholderOfSizeAndRatio) {
  TextGenerator g;
  ASSERT_TRUE(g.Populate("a<quad Size=20 Width=1.2>b", Settings({400, 100})));
  auto q = Quads(g);
  ASSERT_EQ(q.size(), 3u);
  EXPECT_FLOAT_EQ(q[1].tr.x - q[1].tl.x, 24.0f);
  EXPECT_FLOAT_EQ(q[1].tl.y - q[1].bl.y, 20.0f);
  EXPECT_GT(q[1].tl.x, q[0].tl.x);
  EXPECT_GT(q[2].tl.x, q[1].tr.x - 1);
  for (int k = 4; k < 8; ++k) EXPECT_EQ(g.verts()[k].uv0, Vector4());
}

TEST(TextGenerator, WrapsAtBlanksAndTruncatesLinesThatDoNotFit) {
  TextGenerator g;
  auto s = Settings({70, 200});
  ASSERT_TRUE(g.Populate("aaa bbb ccc", s));
  EXPECT_EQ(g.lineCount(), 3);
  auto q = Quads(g);
  ASSERT_EQ(q.size(), 9u);
  EXPECT_GT(q[2].bl.y, q[3].tl.y - 1);  // "bbb" starts a lower line
  EXPECT_EQ(q[3].tl.x, q[0].tl.x);       // at the left edge again

  // Room for two lines only: the third is dropped.
  s.generationExtents = {70, 2.5f * Font::GetDefault()->LineHeight(20)};
  g.Populate("aaa bbb ccc", s);
  EXPECT_EQ(g.lineCount(), 2);
  EXPECT_EQ(g.vertexCount(), 6 * 4);

  // A word wider than the line breaks inside the word.
  s.generationExtents = {30, 400};
  g.Populate("aaaaaaaa", s);
  EXPECT_GT(g.lineCount(), 1);
  EXPECT_EQ(g.vertexCount(), 8 * 4);

  // Overflow keeps one line.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  g.Populate("aaa bbb ccc", s);
  EXPECT_EQ(g.lineCount(), 1);
}

TEST(TextGenerator, AlignmentPlacesTheBlockInTheRectangle) {
  TextGenerator g;
  const Vector2 ext(200, 100);
  // Rectangle with the pivot at its centre: x in [-100, 100], y in [-50, 50].
  struct Case {
    TextAnchor anchor;
    int h;  // -1 left, 0 centre, 1 right
    int v;  // 1 top, 0 middle, -1 bottom
  } cases[] = {
      {TextAnchor::UpperLeft, -1, 1},    {TextAnchor::UpperCenter, 0, 1},  {TextAnchor::UpperRight, 1, 1},
      {TextAnchor::MiddleLeft, -1, 0},   {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::MiddleRight, 1, 0},
      {TextAnchor::LowerLeft, -1, -1},   {TextAnchor::LowerCenter, 0, -1}, {TextAnchor::LowerRight, 1, -1},
  };
  const float lineH = Font::GetDefault()->LineHeight(20);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    auto s = Settings(ext);
    s.textAnchor = c.anchor;
    ASSERT_TRUE(g.Populate("Hello", s));
    Rect r = g.rectExtents();
    float cx = r.center().x;
    float expectedX = c.h < 0 ? r.xMin() + 100 : c.h == 0 ? cx : r.xMax() - 100;
    EXPECT_NEAR(expectedX, 0, 3);
    // The line box (not the ink) sits at the top, middle or bottom.
    ASSERT_EQ(g.lineCount(), 1);
    float top = g.lines()[0].topY;
    float expectedTop = c.v > 0 ? 50 : c.v == 0 ? lineH / 2 : -50 + lineH;
    EXPECT_NEAR(top, expectedTop, 1.5);
  }
}

TEST(TextGenerator, PreferredSizesFollowAdvancesAndLineHeights) {
  TextGenerator g;
  auto font = Font::GetDefault();
  auto s = Settings({1000, 1000});
  float w = g.GetPreferredWidth("Hello", s);
  EXPECT_NEAR(w, font->AdvanceSum("Hello", 20), 2.0f);
  EXPECT_NEAR(g.GetPreferredWidth("Hello\nHi", s), w, 0.01f);
  s.lineSpacing = 1.5f;
  EXPECT_NEAR(g.GetPreferredHeight("a\nb", s), font->LineHeight(20) * 2.5f, 0.01f);
  // Height follows the wrapping at the rectangle's width.
  s.lineSpacing = 1.0f;
  s.generationExtents = {w + 1, 10};
  EXPECT_NEAR(g.GetPreferredHeight("Hello Hello", s), font->LineHeight(20) * 2, 0.01f);
  EXPECT_EQ(g.GetPreferredHeight("", s), 0.0f);
  // A scale factor makes bigger glyphs, but preferred sizes stay in unscaled units.
  s.scaleFactor = 2.0f;
  s.generationExtents = {1000, 1000};
  EXPECT_NEAR(g.GetPreferredWidth("Hello", s), w, 2.0f);
}

TEST(TextGenerator, BestFitPicksTheLargestSizeThatFits) {
  TextGenerator g;
  auto s = Settings({120, 40});
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 6;
  s.resizeTextMaxSize = 60;
  ASSERT_TRUE(g.Populate("Hello", s));
  int32_t used = g.fontSizeUsedForBestFit();
  EXPECT_GT(used, 6);
  EXPECT_LT(used, 60);
  EXPECT_EQ(g.vertexCount(), 20);
  auto probe = s;
  probe.resizeTextForBestFit = false;
  probe.fontSize = used;
  EXPECT_LE(g.GetPreferredWidth("Hello", probe), 120.0f);
  probe.fontSize = used + 1;
  float w = g.GetPreferredWidth("Hello", probe), h = g.GetPreferredHeight("Hello", probe);
  EXPECT_TRUE(w > 120.0f || h > 40.0f);
}

TEST(TextGenerator, GlyphTextureCoordinatesPointAtInkInTheAtlas) {
  TextGenerator g;
  ASSERT_TRUE(g.Populate("W", Settings({100, 100}, 32)));
  ASSERT_EQ(g.vertexCount(), 4);
  const auto& v = g.verts();
  auto atlas = Font::GetDefault()->atlas();
  int u0 = static_cast<int>(v[0].uv0.x * atlas.width), u1 = static_cast<int>(v[1].uv0.x * atlas.width);
  int v0 = static_cast<int>(v[3].uv0.y * atlas.height), v1 = static_cast<int>(v[0].uv0.y * atlas.height);
  int ink = 0;
  for (int y = v0; y < v1; ++y)
    for (int x = u0; x < u1; ++x) ink += atlas.pixels[y * atlas.width + x].a > 128;
  EXPECT_GT(ink, (u1 - u0) * (v1 - v0) / 5);
  EXPECT_EQ(atlas.pixels[0].a, 0);  // the placeholder texel
}

TEST(Font, AtlasGrowsAndRedrawsEveryGlyphWhenFull) {
  auto font = Font::CreateDynamicFontFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(font);
  int rebuilt = 0;
  auto onRebuilt = Delegate<void(Font*)>([&](Font*) { ++rebuilt; });
  font->textureRebuilt.Add(onRebuilt);
  font->RequestCharacter(U'Q', 40, FontStyle::Normal);
  CharacterInfo before;
  ASSERT_TRUE(font->GetCharacterInfo(U'Q', before, 40));
  auto first = font->atlas();
  const auto texture = font->texture();
  ASSERT_EQ(font->material()->mainTexture(), texture);
  for (int size = 30; size < 90 && rebuilt == 0; ++size) font->RequestCharactersInTexture("ABCDEFGHIJ", size);
  ASSERT_GT(rebuilt, 0);
  // The material's texture is the same object, grown with the atlas and holding its texels.
  const auto now = font->atlas();
  EXPECT_EQ(font->material()->mainTexture(), texture);
  EXPECT_EQ(texture->width(), now.width);
  EXPECT_EQ(texture->height(), now.height);
  ASSERT_EQ(texture->GetPixels32().size(), static_cast<size_t>(now.width) * now.height);
  EXPECT_TRUE(std::equal(now.pixels, now.pixels + texture->GetPixels32().size(), texture->GetPixels32().begin()));
  CharacterInfo after;
  ASSERT_TRUE(font->GetCharacterInfo(U'Q', after, 40));
  auto grown = font->atlas();
  EXPECT_GT(grown.width * grown.height, first.width * first.height);
  EXPECT_EQ(after.advance, before.advance);
  // The glyph's new place holds its ink.
  int x0 = static_cast<int>(after.uvBottomLeft.x * grown.width), x1 = static_cast<int>(after.uvTopRight.x * grown.width);
  int y0 = static_cast<int>(after.uvBottomLeft.y * grown.height), y1 = static_cast<int>(after.uvTopRight.y * grown.height);
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ink += grown.pixels[y * grown.width + x].a > 128;
  EXPECT_GT(ink, 50);
  EXPECT_FALSE(font->GetCharacterInfo(U'Z', after, 41));  // never requested
  EXPECT_FALSE(Font::CreateDynamicFontFromFile("/nonexistent/font.ttf"));
}

// Chinese texts (the hot-fix window's step lines) are drawn from the CJK fallback face, not as
// the regular face's placeholder box, which would look the same for every character.
TEST(Font, CharactersTheFaceLacksComeFromTheFallbackFace) {
  auto font = Font::CreateDynamicFontFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->HasCharacter(U'\u4E2D'));
  EXPECT_FALSE(font->HasCharacter(U'\uE000'));  // private use: in neither face
  auto inkOf = [&](char32_t ch, CharacterInfo& info) {
    font->RequestCharacter(ch, 32, FontStyle::Normal);
    EXPECT_TRUE(font->GetCharacterInfo(ch, info, 32));
    auto atlas = font->atlas();
    std::vector<uint8_t> ink;
    int x0 = static_cast<int>(info.uvBottomLeft.x * atlas.width), x1 = static_cast<int>(info.uvTopRight.x * atlas.width);
    int y0 = static_cast<int>(info.uvBottomLeft.y * atlas.height), y1 = static_cast<int>(info.uvTopRight.y * atlas.height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink.push_back(atlas.pixels[y * atlas.width + x].a);
    return ink;
  };
  CharacterInfo zhong, jie;
  const auto a = inkOf(U'\u4E2D', zhong), b = inkOf(U'\u89E3', jie);
  EXPECT_NEAR(zhong.advance, 32, 3);  // full width
  EXPECT_GT(zhong.glyphHeight(), 20);
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
}

}  // namespace
