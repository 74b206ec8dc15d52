// The text effect, the shader-outline component and the expanded shadow on hand-made glyph
// quads: golden vertex and index arrays for their edge cases.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "ui/text/list_pool.h"
#include "ui/text/text_effect.h"
#include "ui/text/text_mesh_support.h"
#include "ui/text/text_pro_outline.h"

namespace {

using namespace Trelm::UGUIPro;
using namespace texttest;
using engine::Color;
using engine::Color32;
using engine::UIVertex;
using engine::Vector2;

// A label with a TextEffect that is switched on and has a different colour for top, middle, bottom
// and outline, so a vertex's colour tells which setting it came from. The gradient type keeps its
// default, which the tests that don't set it expect to be the two-colour one.
class TextEffectTest : public testsupport::EngineTest {
 protected:
  TextEffectTest() {
    auto* go = engine::GameObject::CreateUI("Label");
    text = go->AddComponent<engine::Text>();  // empty: the effect sets up nothing at creation
    effect = go->AddComponent<TextEffect>();
    effect->m_UseTextEffect = true;
    effect->m_TopColor = {255, 0, 0, 255};
    effect->m_MiddleColor = {0, 255, 0, 255};
    effect->m_BottomColor = {0, 0, 255, 255};
    effect->m_OutLineColor = {9, 9, 9, 255};
  }
  engine::Text* text = nullptr;
  TextEffect* effect = nullptr;
};

// Index list for quads stored as four vertices each, in the order top left, top right, bottom
// right, bottom left. Two quads give 0 1 2, 2 3 0, 4 5 6, 6 7 4.
std::vector<int32_t> QuadIndices(int quads) {
  std::vector<int32_t> out;
  for (int i = 0; i < 4 * quads; i += 4) out.insert(out.end(), {i, i + 1, i + 2, i + 2, i + 3, i});
  return out;
}

// Vertices 0 and 1 are the top pair and take the top colour, 2 and 3 the bottom one. Positions and
// texture coordinates must come through unchanged.
TEST_F(TextEffectTest, TwoColoursPaintTheTopAndBottomPairs) {
  auto vh = Mesh({Glyph(0, 0, 8, 10)});
  effect->ModifyMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 4);
  EXPECT_EQ(vh.indices(), QuadIndices(1));
  EXPECT_RGBA(vh.vertices()[0].color, 255, 0, 0, 255);
  EXPECT_RGBA(vh.vertices()[1].color, 255, 0, 0, 255);
  EXPECT_RGBA(vh.vertices()[2].color, 0, 0, 255, 255);
  EXPECT_RGBA(vh.vertices()[3].color, 0, 0, 255, 255);
  EXPECT_XY(vh.vertices()[1], 8, 10);
  EXPECT_UV(vh.vertices()[1].uv0, 0.2f, 0.4f);
}

TEST_F(TextEffectTest, ThreeColoursSplitTheGlyphAtTheMiddleBand) {
  effect->m_GradientType = GradientType::ThreeColor;
  auto vh = Mesh({Glyph(0, 0, 8, 10)});
  effect->ModifyMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 8);
  EXPECT_EQ(vh.indices(), QuadIndices(2));
  const auto& v = vh.vertices();
  // Vertices 0 to 3 are the upper quad and 4 to 7 the lower one. The right middle is at 4.95 and
  // the left middle at 5, so the seam slants slightly; both quads use the same two points, which
  // leaves no gap between them. The middle texture row is halfway between 0.4 and 0.2.
  const float x[8] = {0, 8, 8, 0, 0, 8, 8, 0};
  const float y[8] = {10, 10, 4.95f, 5, 5, 4.95f, 0, 0};
  const Color32 top(255, 0, 0, 255), mid(0, 255, 0, 255), bottom(0, 0, 255, 255);
  const Color32 colours[8] = {top, top, mid, mid, mid, mid, bottom, bottom};
  // Upright glyph: the middle texture coordinates run down the glyph's own columns.
  const float u[8] = {0.1f, 0.2f, 0.2f, 0.1f, 0.1f, 0.2f, 0.2f, 0.1f};
  const float vv[8] = {0.4f, 0.4f, 0.3f, 0.3f, 0.3f, 0.3f, 0.2f, 0.2f};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_XY(v[i], x[i], y[i]);
    EXPECT_EQ(v[i].color, colours[i]);
    EXPECT_UV(v[i].uv0, u[i], vv[i]);
  }
}

TEST_F(TextEffectTest, AGlyphStoredTurnedTakesItsMiddleAcrossTheTexture) {
  effect->m_GradientType = GradientType::ThreeColor;
  auto q = Glyph(0, 0, 8, 10);
  // Turned in the atlas: u runs down the glyph, v across it.
  q[0].uv0 = {0.1f, 0.2f, 0, 0}, q[1].uv0 = {0.1f, 0.4f, 0, 0};
  q[2].uv0 = {0.3f, 0.4f, 0, 0}, q[3].uv0 = {0.3f, 0.2f, 0, 0};
  engine::VertexHelper vh;
  vh.AddUIVertexQuad(q);
  effect->ModifyMesh(vh);
  // Each middle is the mean of the corners above and below it. On the right, (0.1, 0.4) and (0.3,
  // 0.4) give (0.2, 0.4); on the left, (0.1, 0.2) and (0.3, 0.2) give (0.2, 0.2).
  EXPECT_UV(vh.vertices()[2].uv0, 0.2f, 0.4f);  // right middle
  EXPECT_UV(vh.vertices()[3].uv0, 0.2f, 0.2f);  // left middle
}

TEST_F(TextEffectTest, VertexOutlineDrawsFourCopiesFirst) {
  effect->m_EnableOutLine = true;
  effect->m_OutLineWidth = 2;
  auto vh = Mesh({Glyph(0, 0, 8, 10)});
  effect->ModifyMesh(vh);
  // Four copies and the glyph, at four vertices each, make 20. Triangles are drawn in index order,
  // so the glyph has to come last, from vertex 16, or the copies would cover it.
  ASSERT_EQ(vh.currentVertCount(), 20);
  EXPECT_EQ(vh.indices(), QuadIndices(5));
  const Vector2 offsets[4] = {{-2, 2}, {2, 2}, {-2, -2}, {2, -2}};
  const float gx[4] = {0, 8, 8, 0}, gy[4] = {10, 10, 0, 0};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) {
      const auto& v = vh.vertices()[4 * c + k];
      EXPECT_XY(v, gx[k] + offsets[c].x, gy[k] + offsets[c].y);
      EXPECT_RGBA(v.color, 9, 9, 9, 255);
    }
  EXPECT_XY(vh.vertices()[16], 0, 10);
  EXPECT_RGBA(vh.vertices()[16].color, 255, 0, 0, 255);
  EXPECT_RGBA(vh.vertices()[19].color, 0, 0, 255, 255);
}

TEST_F(TextEffectTest, ThreeColoursWithOutlineMakeFortyVertices) {
  effect->m_GradientType = GradientType::ThreeColor;
  effect->m_EnableOutLine = true;
  effect->m_OutLineWidth = 1;
  auto vh = Mesh({Glyph(0, 0, 8, 10)});
  effect->ModifyMesh(vh);
  // The three-colour split makes 8 vertices per glyph, and the four copies plus the glyph make 5 x
  // 8 = 40. That is ten quads of six indices, so 60.
  ASSERT_EQ(vh.currentVertCount(), 40);
  EXPECT_EQ(vh.currentIndexCount(), 60);
  // A copy's middle vertices all sit at the band height, right, left, left, right.
  const float x[4] = {8, 0, 0, 8};
  // The first copy is shifted by (-1, 1), which puts its middle vertices at 5 + 1 = 6. Unlike the
  // glyph itself, the copy has no 4.95 on its right side.
  for (int k = 0; k < 4; ++k) EXPECT_XY(vh.vertices()[2 + k], x[k] - 1, 5 + 1);
  // The glyph starts at vertex 4 x 8 = 32, and its right middle is the third of its vertices.
  EXPECT_XY(vh.vertices()[34], 8, 4.95f);  // the glyph's own right middle
}

TEST_F(TextEffectTest, OneColourKeepsTheIncomingColours) {
  effect->m_GradientType = GradientType::OneColor;
  auto vh = Mesh({Glyph(0, 0, 8, 10)});
  effect->ModifyMesh(vh);
  // These are the colours the mesh came in with; the three gradient colours of the fixture must
  // not appear.
  for (const auto& v : vh.vertices()) EXPECT_RGBA(v.color, 10, 20, 30, 255);
}

TEST_F(TextEffectTest, OffOrDisabledLeavesTheMeshAndAShortTailStaysAsItCame) {
  auto vh = Mesh({Glyph(0, 0, 8, 10)});
  effect->m_UseTextEffect = false;
  effect->ModifyMesh(vh);
  EXPECT_RGBA(vh.vertices()[0].color, 10, 20, 30, 255);
  effect->m_UseTextEffect = true;
  effect->SetEnabled(false);
  // Called directly, so that the disabled state has to be respected here too and not only in
  // ModifyMesh.
  effect->BuildEffectVertices(vh);
  EXPECT_RGBA(vh.vertices()[0].color, 10, 20, 30, 255);
  effect->SetEnabled(true);

  // Five vertices: one glyph and a stray one, which is kept but not drawn.
  vh.AddVert(UIVertex{});
  effect->ModifyMesh(vh);
  // Vertices are taken in groups of four. Five give one group, which is coloured and indexed, and
  // a remainder that keeps its white colour and gets no index.
  ASSERT_EQ(vh.currentVertCount(), 5);
  EXPECT_EQ(vh.indices(), QuadIndices(1));
  EXPECT_RGBA(vh.vertices()[4].color, 255, 255, 255, 255);
}

TEST_F(TextEffectTest, AlphaGoesIntoAllFourColoursAndAsksARebuildOnlyWithAnOutline) {
  // Rebuilds the label first, so that a dirty flag seen later can only come from the calls under
  // test.
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_FALSE(text->verticesDirty());
  effect->SetAlpah(1);
  for (auto c : {effect->m_TopColor, effect->m_MiddleColor, effect->m_BottomColor, effect->m_OutLineColor})
    EXPECT_EQ(c.a, 255);
  effect->SetAlpah(0.5f);
  // The byte is the integer part: 0.5 x 255 = 127.5 gives 127, and below 0.25 x 255 = 63.75 gives
  // 63.
  for (auto c : {effect->m_TopColor, effect->m_MiddleColor, effect->m_BottomColor, effect->m_OutLineColor})
    EXPECT_EQ(c.a, 127);
  EXPECT_FLOAT_EQ(effect->m_Alpha, 0.5f);
  EXPECT_FALSE(text->verticesDirty());  // no outline component: shows at the next rebuild

  effect->SetShaderOutLine(true);
  // Clears whatever creating the outline component marked, so that the next dirty flag belongs to
  // SetAlpah alone.
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_FALSE(text->verticesDirty());
  effect->SetAlpah(0.25f);
  EXPECT_TRUE(text->verticesDirty());
  EXPECT_EQ(effect->m_TopColor.a, 63);
}

TEST_F(TextEffectTest, ShaderSwitchAddsNoCopiesAndTheOutlineEnlargesTheGlyph) {
  // The vertex outline is switched on as well, to show that the shader outline takes its place:
  // with both active there would be 20 or more vertices.
  effect->m_EnableOutLine = true;
  effect->m_OutLineWidth = 2;
  effect->m_OutLineColor = Color32(Color(0.2f, 0.4f, 0.6f, 0.8f));
  effect->SetShaderOutLine(true);
  TextProOutLine* outline = effect->m_OutlineEx.Get();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->graphic.Get(), text);
  EXPECT_TRUE(outline->shaderOutLine());
  EXPECT_FALSE(outline->useThree());
  auto vh = Mesh({Glyph(0, 0, 8, 10)});
  effect->ModifyMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 6);  // one quad as a triangle stream, no copies
  // The top left corner (0, 10) moves outwards by the width of 2. The width travels in normal.z
  // and the red part of the outline colour in uv3.x, where the outline puts them for the shader.
  EXPECT_XY(vh.vertices()[0], -2, 12);
  EXPECT_NEAR(vh.vertices()[0].normal.z, 2, 1e-6f);
  EXPECT_NEAR(vh.vertices()[0].uv3.x, 0.2f, 1e-2f);
  EXPECT_RGBA(vh.vertices()[0].color, 255, 0, 0, 255);  // the gradient stays on the glyph
}

// The setters must still store their values when there is no graphic to mark for a rebuild, and
// SetShaderOutLine must still create its component.
TEST_F(TextEffectTest, NoGraphicIsLoggedAndNothingBreaks) {
  testsupport::LogCapture log;
  auto* bare = engine::GameObject::CreateUI("Bare")->AddComponent<TextEffect>();
  EXPECT_EQ(bare->TextGraphic(), nullptr);
  EXPECT_TRUE(log.Contains("No Find base Graphic!!"));
  bare->m_UseTextEffect = true;
  bare->SetOutLineColor(Color::red());
  bare->SetOutLineWidth(3);
  bare->SetAlpah(0.5f);
  bare->Refresh();
  bare->SetShaderOutLine(true);
  // Red comes from SetOutLineColor; the alpha comes from the later SetAlpah, where 0.5 x 255 loses
  // its fraction and becomes 127.
  EXPECT_EQ(bare->m_OutLineColor, Color32(255, 0, 0, 127));
  EXPECT_FLOAT_EQ(bare->m_OutLineWidth, 3);
  ASSERT_NE(bare->m_OutlineEx.Get(), nullptr);
  EXPECT_GT(log.Count("has no graphic"), 0u);
}

// ---- the shader outline ----

class TextProOutLineTest : public testsupport::EngineTest {
 protected:
  // The tests hand their meshes straight to this component, so the object gets no graphic.
  TextProOutLine* outline = engine::GameObject::CreateUI("Outline")->AddComponent<TextProOutLine>();
};

TEST_F(TextProOutLineTest, OffLeavesTheMeshUntouched) {
  auto vh = Mesh({Glyph(0, 0, 10, 20)});
  // A width alone has no effect: ModifyMesh does nothing until the shader outline is switched on.
  outline->OutlineWidth = 2;
  outline->ModifyMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 4);
  EXPECT_XY(vh.vertices()[0], 0, 20);
}

TEST_F(TextProOutLineTest, AQuadOfTenByTwentyGrowsByTheWidthWithMatchingTextureSteps) {
  outline->SwitchShaderOutLine(true);
  outline->OutlineWidth = 2;
  outline->OutlineColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
  auto vh = Mesh({Glyph(0, 0, 10, 20, 0.1f, 0.2f, 0.2f, 0.4f)});
  outline->ModifyMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 6);
  EXPECT_EQ(vh.indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  // Stream: TL, TR, BR | BR, BL, TL. Texture per unit: 0.1 over the 10-unit edge, 0.2 over
  // the whole 20-unit edge (no cap on the length: a cap would shrink every glyph taller than it).
  const float x[6] = {-2, 12, 12, 12, -2, -2}, y[6] = {22, 22, -2, -2, -2, 22};
  // Both steps are 0.02, so u runs from 0.08 to 0.22 and v from 0.18 to 0.42. The texture grows at
  // the same rate as the quad, which keeps the letter at its old size inside the larger area.
  const float du = 0.1f * 2 / 10, dv = 0.2f * 2 / 20;
  const float u[6] = {0.1f - du, 0.2f + du, 0.2f + du, 0.2f + du, 0.1f - du, 0.1f - du};
  const float v[6] = {0.4f + dv, 0.4f + dv, 0.2f - dv, 0.2f - dv, 0.2f - dv, 0.4f + dv};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const UIVertex& p = vh.vertices()[i];
    EXPECT_XY(p, x[i], y[i]);
    EXPECT_UV(p.uv0, u[i], v[i]);
    EXPECT_UV(p.uv1, 0.1f, 0.2f);  // the glyph's own rectangle
    EXPECT_UV(p.uv2, 0.2f, 0.4f);
    // The outline settings are packed into spare vertex channels: width in normal.z, red and green
    // in uv3.x and uv3.y, blue and alpha in tangent.z and tangent.w. The vertex colour stays free
    // for the text.
    EXPECT_EQ(p.normal, engine::Vector3(0, 0, 2));
    EXPECT_EQ(p.tangent, engine::Vector4(0, 0, 0.3f, 0.4f));
    EXPECT_EQ(p.uv3, engine::Vector4(0.1f, 0.2f, 0, 0));
    EXPECT_RGBA(p.color, 10, 20, 30, 255);
  }
}

TEST_F(TextProOutLineTest, AnIncompleteTailStaysUnchanged) {
  outline->OutlineWidth = 1;
  auto vh = Mesh({Glyph(0, 0, 10, 20)});
  std::vector<UIVertex> list;
  vh.GetUIVertexStream(list);
  list.resize(5);  // one triangle and two stray vertices
  const UIVertex stray = list[4];
  // The processing methods don't look at the switch, so they can be called here without turning
  // the shader outline on.
  outline->ProcessTriangles(list);
  EXPECT_XY(list[0], -1, 21);
  EXPECT_XY(list[2], 11, -1);
  EXPECT_XY(list[3], 10, 0);  // the second triangle's first two vertices stay
  EXPECT_EQ(list[4].position, stray.position);
  EXPECT_EQ(list[4].uv1, stray.uv1);

  // ProcessQuads works in steps of six vertices: of nine, the last three are left over and must
  // keep their normals.
  std::vector<UIVertex> nine(9, stray);
  outline->ProcessQuads(nine);
  for (int i = 6; i < 9; ++i) EXPECT_EQ(nine[i].normal, stray.normal);
}

// Stretching the texture divides by the edge length. For a quad from x 5 to x 5 with empty texture
// coordinates that would be 0 / 0, and the NaN would spread into the vertices, so such an edge
// must add no shift.
TEST_F(TextProOutLineTest, ADegenerateTriangleShiftsNoTextureAndMakesNoNaN) {
  outline->SwitchShaderOutLine(true);
  outline->OutlineWidth = 2;
  // A zero-width placeholder quad: every edge along x has no length.
  auto vh = Mesh({Glyph(5, 0, 5, 10, 0, 0, 0, 0)});
  outline->ModifyMesh(vh);
  for (const UIVertex& p : vh.vertices()) {
    EXPECT_FALSE(std::isnan(p.uv0.x) || std::isnan(p.uv0.y) || std::isinf(p.uv0.x) || std::isinf(p.uv0.y));
    EXPECT_FALSE(std::isnan(p.position.x) || std::isnan(p.position.y));
  }
  // A fully collapsed triangle too.
  std::vector<UIVertex> point(3);
  // All three corners lie on one point here, so no edge has a length in either direction.
  outline->ProcessTriangles(point);
  for (const UIVertex& p : point) EXPECT_FALSE(std::isnan(p.uv0.x) || std::isnan(p.uv0.y));
}

TEST_F(TextProOutLineTest, ThreeColourGlyphsShareOneRectanglePerQuad) {
  outline->SwitchShaderOutLine(true);
  outline->SetUseThree(true);
  outline->OutlineWidth = 1;
  // The upper half of a three-colour glyph: (0, 5)..(8, 10).
  auto vh = Mesh({Glyph(0, 5, 8, 10, 0.1f, 0.3f, 0.2f, 0.4f)});
  outline->ModifyMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 6);
  // All six vertices must carry the same lowest and highest texture corner, those of this half
  // glyph, whichever of the two triangles they belong to.
  for (const UIVertex& p : vh.vertices()) {
    EXPECT_UV(p.uv1, 0.1f, 0.3f);
    EXPECT_UV(p.uv2, 0.2f, 0.4f);
  }
  EXPECT_XY(vh.vertices()[0], -1, 11);
  EXPECT_XY(vh.vertices()[2], 9, 4);
}

// ---- the expanded shadow ----

class NolineShadowTest : public testsupport::EngineTest {
 protected:
  // The image is the graphic that the shadow marks for a rebuild when a setter changes something.
  NolineShadowTest() {
    auto* go = engine::GameObject::CreateUI("Shadowed");
    image = go->AddComponent<engine::Image>();
    shadow = go->AddComponent<NolineShadow>();
  }
  engine::Image* image = nullptr;
  NolineShadow* shadow = nullptr;
};

TEST_F(NolineShadowTest, EnlargedShadowCopiesThenTheUnchangedGlyph) {
  shadow->m_EffectColor = Color(0.5f, 0.25f, 0, 128 / 255.0f);
  shadow->m_EffectDistance = {3, -4};
  shadow->OutlineWidth = 1;
  auto vh = Mesh({Glyph(0, 0, 8, 10, 0.1f, 0.2f, 0.2f, 0.4f, {10, 20, 30, 128})});
  // Read before the call because earlier rebuilds may have left lists in the pool. If it was
  // empty, ModifyMesh has to leave at least the one list it used; otherwise the count must not
  // drop.
  const size_t pooled = EmojiText::ListPool<UIVertex>::pooledCount();
  shadow->ModifyMesh(vh);
  EXPECT_GE(EmojiText::ListPool<UIVertex>::pooledCount(), std::max<size_t>(pooled, 1));  // the list went back
  ASSERT_EQ(vh.currentVertCount(), 12);
  const UIVertex& tl = vh.vertices()[0];
  // The corner (0, 10) first grows by the width of 1 to (-1, 11) and then moves by the distance to
  // (2, 7).
  EXPECT_XY(tl, -1 + 3, 11 - 4);
  EXPECT_RGBA(tl.color, 128, 64, 0, 64);  // 128 x 128 / 255
  EXPECT_UV(tl.uv0, 0.1f, 0.4f);  // the glyph stretched over the larger triangle
  // The shadow's colour uses the same channels as the shader outline: red in uv3.x, alpha in
  // tangent.w.
  EXPECT_NEAR(tl.uv3.x, 0.5f, 1e-6f);
  EXPECT_NEAR(tl.tangent.w, 128 / 255.0f, 1e-6f);
  // Six shadow vertices come first, so the glyph is drawn on top of them with its own position and
  // colour.
  EXPECT_XY(vh.vertices()[6], 0, 10);  // then the glyph itself
  EXPECT_RGBA(vh.vertices()[6].color, 10, 20, 30, 128);

  shadow->m_UseGraphicAlpha = false;
  // A new mesh is needed, as the first one already contains a shadow. Without the graphic's alpha
  // the shadow keeps its own 128 instead of 64.
  auto again = Mesh({Glyph(0, 0, 8, 10, 0.1f, 0.2f, 0.2f, 0.4f, {10, 20, 30, 128})});
  shadow->ModifyMesh(again);
  EXPECT_EQ(again.vertices()[0].color.a, 128);
}

TEST_F(NolineShadowTest, DistanceClampsAndMarksTheGraphic) {
  engine::Canvas::ForceUpdateCanvases();
  shadow->SeteffectDistance({700, -700});
  // Each axis is limited to 600 in both directions and keeps its sign.
  EXPECT_EQ(shadow->effectDistance(), Vector2(600, -600));
  EXPECT_TRUE(image->verticesDirty());
  // Clears the dirty flag of the first change, so the next check sees only what the second call
  // does.
  engine::Canvas::ForceUpdateCanvases();
  shadow->SeteffectDistance({600, -600});
  EXPECT_FALSE(image->verticesDirty());  // the same value: no rebuild
}

TEST(ListPool, ReleasedListsComeBackClearedWithTheirRoom) {
  using ListPool = EmojiText::ListPool<UIVertex>;
  // Drain what earlier rebuilds left, so the pool starts empty.
  std::vector<std::unique_ptr<ListPool::List>> held;
  while (ListPool::pooledCount() > 0) held.push_back(ListPool::Get());
  // With the pool drained, Get has to make a new list rather than fail or return null.
  auto fresh = ListPool::Get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->empty());
  fresh->resize(40);
  // Address and capacity are noted before the release. The same address afterwards proves that the
  // list was reused, and the same capacity that it was emptied without giving up its memory.
  const ListPool::List* address = fresh.get();
  const size_t room = fresh->capacity();
  ListPool::Release(std::move(fresh));
  ListPool::Release(nullptr);  // ignored
  // One entry, not two: a null list must not be stored, or a later Get would hand it out.
  EXPECT_EQ(ListPool::pooledCount(), 1u);
  auto again = ListPool::Get();
  EXPECT_EQ(again.get(), address);
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(again->capacity(), room);
  EXPECT_EQ(ListPool::pooledCount(), 0u);
  auto other = ListPool::Get();  // the pool is empty again: a new list
  // The first list is still held in "again", so the allocator cannot give its address to the new
  // one and the comparison is reliable.
  EXPECT_NE(other.get(), address);
  // Lists of another element type have a pool of their own: giving one back leaves the
  // vertex lists' pool as it was.
  auto ints = EmojiText::ListPool<int>::Get();
  ints->assign(3, 7);
  const size_t intsPooled = EmojiText::ListPool<int>::pooledCount();
  EmojiText::ListPool<int>::Release(std::move(ints));
  EXPECT_EQ(ListPool::pooledCount(), 0u);
  EXPECT_EQ(EmojiText::ListPool<int>::pooledCount(), intsPooled + 1);
  EXPECT_TRUE(EmojiText::ListPool<int>::Get()->empty());
  ListPool::Release(std::move(again));
  ListPool::Release(std::move(other));
  // Gives back the lists drained at the start, because the pool is shared with the other tests of
  // this process.
  for (auto& l : held) ListPool::Release(std::move(l));
}

TEST_F(NolineShadowTest, AnIncompleteTailIsNotCopied) {
  std::vector<UIVertex> list(4);
  list[3].position = {7, 7, 0};
  shadow->ExpandTriangles(list, Color32(0, 0, 0, 255));
  // Four vertices are one triangle and one left over, so the list grows by three to 7. The
  // leftover is still at index 3, so the added vertices come after it.
  ASSERT_EQ(list.size(), 7u);  // one triangle copied
  EXPECT_EQ(list[3].position, engine::Vector3(7, 7, 0));
}

TEST_F(NolineShadowTest, WithoutAGraphicTheSettersLog) {
  testsupport::LogCapture log;
  auto* alone = engine::GameObject::CreateUI("Alone")->AddComponent<NolineShadow>();
  alone->SeteffectColor(Color::red());
  EXPECT_TRUE(log.Contains("has no graphic"));
  auto vh = Mesh({Glyph(0, 0, 8, 10)});
  alone->ModifyMesh(vh);
  // The mesh work needs no graphic: the quad becomes six stream vertices, doubled by the shadow to
  // 12.
  EXPECT_EQ(vh.currentVertCount(), 12);
}

}  // namespace
