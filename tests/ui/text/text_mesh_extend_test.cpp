// The four mesh extensions of the extended text on hand-made glyph quads: spacing, the corner
// gradient, the gradient shadow and the four-copy outline, with their settings rules.
#include <gtest/gtest.h>

#include "ui/text/text_mesh_support.h"
#include "ui/text/text_mesh_extend.h"

namespace {

using namespace Trelm::UGUIPro;
using namespace texttest;
using engine::Color;
using engine::Color32;
using engine::Vector2;

// Spans (0, 0) to (30, 10), as the pivot is in the lower left corner. The blend factors below are
// fractions of this size.
const TextRect kRect = TextRect::FromSizePivot({30, 10}, {0, 0});

TEST(TextSpacingExtend, GlyphKMovesByKTimesTheSpacing) {
  auto vh = Mesh({Glyph(0, 0, 8, 10), Glyph(10, 0, 18, 10), Glyph(20, 0, 28, 10)});
  TextSpacingExtend spacing;
  spacing.m_UseTextSpacing = true;
  spacing.m_TextSpacing = 2;
  spacing.ApplySpacing(vh);
  ASSERT_EQ(vh.currentVertCount(), 12);
  ASSERT_EQ(vh.currentIndexCount(), 18);  // still the quad layout
  // The first glyph stays, the second moves by 1 x 2 from 10 to 12 and the third by 2 x 2 from 20
  // to 24. Both edges move alike, so the glyphs keep their width of 8.
  const float left[3] = {0, 12, 24}, right[3] = {8, 20, 32};
  for (int k = 0; k < 3; ++k) {
    EXPECT_XY(vh.vertices()[4 * k + 0], left[k], 10);
    EXPECT_XY(vh.vertices()[4 * k + 1], right[k], 10);
    EXPECT_XY(vh.vertices()[4 * k + 2], right[k], 0);
    EXPECT_XY(vh.vertices()[4 * k + 3], left[k], 0);
  }
}

TEST(TextSpacingExtend, OffOrASingleGlyphChangesNothing) {
  TextSpacingExtend spacing;
  spacing.m_TextSpacing = 5;
  auto two = Mesh({Glyph(0, 0, 8, 10), Glyph(10, 0, 18, 10)});
  spacing.ApplySpacing(two);  // flag off
  EXPECT_XY(two.vertices()[4], 10, 10);
  spacing.m_UseTextSpacing = true;
  auto one = Mesh({Glyph(0, 0, 8, 10)});  // six indices: below seven
  spacing.ApplySpacing(one);
  EXPECT_XY(one.vertices()[0], 0, 10);
  EXPECT_XY(one.vertices()[1], 8, 10);
  // An empty mesh has to pass through without any vertex being read.
  engine::VertexHelper empty;
  spacing.ApplySpacing(empty);
  EXPECT_EQ(empty.currentVertCount(), 0);
}

TEST(CornerBlend, OffsetPushesTheFactorAndAFlatRectUsesTheLeftColours) {
  // With o = 0.5 the result is 0.5 - 0.5 x 0.5 = 0.25; with o = -0.5 it is 0.5 + 0.5 x 0.5 = 0.75.
  // An offset of 0 returns the factor as it is.
  EXPECT_FLOAT_EQ(CornerFactor(0.5f, 0.5f), 0.25f);    // ox > 0: t - o*t
  EXPECT_FLOAT_EQ(CornerFactor(0.5f, -0.5f), 0.75f);   // ox < 0: t - o*(1 - t)
  EXPECT_FLOAT_EQ(CornerFactor(0.2f, 0.0f), 0.2f);
  const Color tl(1, 0, 0), tr(0, 1, 0), bl(0, 0, 1), br(1, 1, 1);
  const TextRect flat{{5, 0}, {5, 10}};  // zero width: tx = 0
  // A width of zero cannot be divided by, so the horizontal factor is taken as 0 and the left
  // colours win, while the vertical one still tells top from bottom.
  EXPECT_EQ(CornerBlend({5, 10}, flat, tl, tr, bl, br, {}), tl);
  EXPECT_EQ(CornerBlend({5, 0}, flat, tl, tr, bl, br, {}), bl);
  EXPECT_EQ(CornerBlend({30, 10}, kRect, tl, tr, bl, br, {}), tr);
  EXPECT_EQ(CornerBlend({30, 0}, kRect, tl, tr, bl, br, {}), br);
  // Outside the rect the factors clamp.
  EXPECT_EQ(CornerBlend({-10, 50}, kRect, tl, tr, bl, br, {}), tl);
}

TEST(VertexColorExtend, AdditiveClampsAndOverLapKeepsTheTextUnderATransparentGradient) {
  VertexColorExtend gradient;
  gradient.m_UseVertexColor = true;
  auto vh = Mesh({Glyph(0, 0, 8, 10)});
  // White plus red gives (2, 1, 1), and an alpha of 2 for the same reason; each channel is cut
  // back to 1.
  gradient.ApplyVertexColor(vh, kRect, Color::red());  // white corners + red: above 1, clamped
  for (const auto& v : vh.vertices()) EXPECT_RGBA(v.color, 255, 255, 255, 255);

  const Color clearWhite(1, 1, 1, 0);
  gradient.m_VertexColorFilter = VertexColorExtend::ColorFilterType::OverLap;
  gradient.m_VertexTopLeft = gradient.m_VertexTopRight = clearWhite;
  gradient.m_VertexBottomLeft = gradient.m_VertexBottomRight = clearWhite;
  // The gradient's alpha is 0, so only the text colour is left. It comes from the argument: the
  // mesh is used again and its vertices are white by now, yet the result is red with 0.5 x 255
  // rounded to 128.
  gradient.ApplyVertexColor(vh, kRect, Color(1, 0, 0, 0.5f));
  for (const auto& v : vh.vertices()) EXPECT_RGBA(v.color, 255, 0, 0, 128);

  // A top-to-bottom gradient over a glyph spanning the rect's height.
  gradient.m_VertexColorFilter = VertexColorExtend::ColorFilterType::OverLap;
  gradient.m_VertexTopLeft = gradient.m_VertexTopRight = Color::green();
  gradient.m_VertexBottomLeft = gradient.m_VertexBottomRight = Color::blue();
  // An opaque gradient hides the text colour completely, so no red remains at the top or the
  // bottom.
  gradient.ApplyVertexColor(vh, kRect, Color::red());
  EXPECT_RGBA(vh.vertices()[0].color, 0, 255, 0, 255);
  EXPECT_RGBA(vh.vertices()[2].color, 0, 0, 255, 255);

  VertexColorExtend off;
  auto untouched = Mesh({Glyph(0, 0, 8, 10)});
  off.ApplyVertexColor(untouched, kRect, Color::red());
  EXPECT_RGBA(untouched.vertices()[0].color, 10, 20, 30, 255);
}

TEST(TextShadowExtend, ShiftedGradientCopiesGoUnderTheText) {
  TextShadowExtend shadow;
  shadow.m_UseShadow = true;
  shadow.m_ShadowColorTopLeft = shadow.m_ShadowColorTopRight = Color(0, 0, 0, 1);
  shadow.m_ShadowColorBottomLeft = shadow.m_ShadowColorBottomRight = Color(0, 0, 1, 1);
  // The copy is moved before it is coloured, so its colours depend on where it lands. The top edge
  // goes from 10 to 8, a fifth of the way to blue: 0.2 x 255 = 51. The bottom edge goes from 2 to
  // 0 and is fully blue.
  shadow.m_EffectDistance = {3, -2};
  auto vh = Mesh({Glyph(0, 2, 8, 10)});
  shadow.ApplyShadow(vh, kRect, Color::red());
  ASSERT_EQ(vh.currentVertCount(), 12);  // 2n of the six stream vertices
  ASSERT_EQ(vh.currentIndexCount(), 12);
  // Stream order of a quad: TL, TR, BR, BR, BL, TL.
  EXPECT_XY(vh.vertices()[0], 3, 8);
  EXPECT_RGBA(vh.vertices()[0].color, 0, 0, 51, 255);  // moved to y 8 of 10: 0.2 of the way down
  EXPECT_XY(vh.vertices()[2], 11, 0);
  EXPECT_RGBA(vh.vertices()[2].color, 0, 0, 255, 255);
  EXPECT_XY(vh.vertices()[6], 0, 10);  // the text itself, unchanged, on top
  EXPECT_RGBA(vh.vertices()[6].color, 10, 20, 30, 255);
}

TEST(TextOutlineExtend, FourCornerCopiesThenTheText) {
  TextOutlineExtend outline;
  outline.m_UseOutline = true;
  outline.m_EffectColor = Color(1, 0, 0, 0.5f);
  outline.m_EffectDistance = {1, 2};
  auto vh = Mesh({Glyph(0, 0, 8, 10, 0.1f, 0.2f, 0.2f, 0.4f, {10, 20, 30, 200})});
  outline.ApplyOutline(vh);
  // Four copies and the text at six stream vertices each make 30. The text starts at vertex 24,
  // after the copies, so it is drawn over them.
  ASSERT_EQ(vh.currentVertCount(), 30);  // 5n
  const Vector2 offsets[4] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}};
  for (int c = 0; c < 4; ++c) {
    const auto& first = vh.vertices()[6 * c];  // the copy's top-left corner
    EXPECT_XY(first, offsets[c].x, 10 + offsets[c].y);
    // The effect's 0.5 becomes 128, and 128 x 200 / 255 gives 100 in integer arithmetic, so a
    // half-faded text also gets a fainter outline.
    EXPECT_RGBA(first.color, 255, 0, 0, 128 * 200 / 255);  // alpha scaled by the vertex alpha
  }
  EXPECT_XY(vh.vertices()[24], 0, 10);
  EXPECT_RGBA(vh.vertices()[24].color, 10, 20, 30, 200);
}

TEST(TextMeshExtend, DistancesClampAndTinyChangesAreIgnored) {
  TextOutlineExtend outline;
  outline.SetEffectDistance({-900, 3});
  EXPECT_EQ(outline.EffectDistance(), Vector2(-600, 3));
  TextShadowExtend shadow;
  shadow.SeteffectDistance({700, -700});
  EXPECT_EQ(shadow.effectDistance(), Vector2(600, -600));
  Vector2 stored{1, 1};
  // The return value tells whether the distance really changed, which lets a caller skip a rebuild
  // for a difference of a millionth.
  EXPECT_FALSE(SetClampedDistance(stored, {1.000001f, 1}, 600));
  EXPECT_TRUE(SetClampedDistance(stored, {2, 1}, 600));
  EXPECT_EQ(stored, Vector2(2, 1));
}

TEST(TextMeshExtend, AlphaBytesTakeTheIntegerPartWithinRange) {
  EXPECT_EQ(AlphaByte(1), 255);
  // The fraction is dropped, so 0.5 gives 127, whereas the conversion of a whole colour in the
  // outline test above rounds to 128.
  EXPECT_EQ(AlphaByte(0.5f), 127);
  EXPECT_EQ(AlphaByte(0), 0);
  EXPECT_EQ(AlphaByte(2), 255);
  EXPECT_EQ(AlphaByte(-1), 0);
  // NaN fails every ordered comparison and can slip through a plain clamp, and converting it to an
  // integer is undefined in C++, so it needs a defined result of 0.
  EXPECT_EQ(AlphaByte(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
