/*
 * Feeds rectangles, sprite metrics and settings to GenerateImageMesh and reads the resulting
 * vertices back, with no canvas or game object involved. Each quad is four vertices: the first is
 * the bottom-left corner, the third the top-right, the fourth the bottom-right, and the index
 * arithmetic in the tests rests on that order. A VertexHelper is often reused, since generating
 * replaces what it held. Where the exact layout of the triangles does not matter, the covered area
 * is compared instead. The last tests exercise VertexHelper by itself: streams, bad indices and
 * the extra vertex channels.
 */
#include "engine/ui/image_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

// A 64 x 64 sprite with 16-pixel borders on every side, over the whole texture.
SpriteMetrics BorderedSprite() {
  SpriteMetrics s;
  s.present = true;
  s.size = {64, 64};
  s.outerUV = {0, 0, 1, 1};
  // Follows from the size and border: 16 / 64 = 0.25 and 48 / 64 = 0.75. Change one of the three
  // and the others must follow.
  s.innerUV = {0.25f, 0.25f, 0.75f, 0.75f};
  s.border = {16, 16, 16, 16};
  return s;
}

// Sums half the cross product of each triangle's sides. The absolute value makes the winding
// irrelevant, and overlapping triangles count twice, so they show up as too much area.
float MeshArea(const VertexHelper& vh) {
  std::vector<UIVertex> tri;
  // The stream repeats shared vertices, giving three in a row per triangle; an empty mesh gives an
  // empty stream and area 0.
  vh.GetUIVertexStream(tri);
  float area = 0;
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    Vector3 a = tri[i].position, b = tri[i + 1].position, c = tri[i + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

TEST(ImageMesh, SlicedGivesNineQuadsWithTheBorderTextureCoordinates) {
  VertexHelper vh;
  Rect r(-100, -50, 200, 100);
  ImageMeshSettings st;
  st.type = ImageType::Sliced;
  GenerateImageMesh(vh, r, r, BorderedSprite(), st);
  ASSERT_EQ(vh.currentVertCount(), 36);
  ASSERT_EQ(vh.currentIndexCount(), 54);
  const float xs[4] = {-100, -84, 84, 100}, ys[4] = {-50, -34, 34, 50};
  const float uv[4] = {0, 0.25f, 0.75f, 1};
  int q = 0;
  for (int x = 0; x < 3; ++x) {
    // Quads come column by column, each from the bottom up, so quad q is column q / 3, row q % 3.
    for (int y = 0; y < 3; ++y, ++q) {
      SCOPED_TRACE(testing::Message() << "column " << x << " row " << y);
      UIVertex bl, tr;
      vh.PopulateUIVertex(bl, q * 4);
      vh.PopulateUIVertex(tr, q * 4 + 2);
      EXPECT_EQ(bl.position, Vector3(xs[x], ys[y]));
      EXPECT_EQ(tr.position, Vector3(xs[x + 1], ys[y + 1]));
      EXPECT_EQ(bl.uv0, Vector4(uv[x], uv[y], 0, 0));
      EXPECT_EQ(tr.uv0, Vector4(uv[x + 1], uv[y + 1], 0, 0));
    }
  }
  // Without the centre: eight quads.
  st.fillCenter = false;
  GenerateImageMesh(vh, r, r, BorderedSprite(), st);
  EXPECT_EQ(vh.currentVertCount(), 32);
}

TEST(ImageMesh, SlicedBordersShrinkToFitAndFollowPixelsPerUnit) {
  VertexHelper vh;
  ImageMeshSettings st;
  st.type = ImageType::Sliced;
  // 20 units wide cannot hold two 16-unit borders: both become 10.
  Rect narrow(0, 0, 20, 100);
  GenerateImageMesh(vh, narrow, narrow, BorderedSprite(), st);
  UIVertex v;
  // Column 0 takes three quads, or 12 vertices, so this is the first quad of column 1. That column
  // has shrunk to no width, running from 10 to 10, but its quad is still there; were it skipped,
  // this corner would be at 20.
  vh.PopulateUIVertex(v, 12 + 3);  // column 1 (x from border to width - border), its max-x corner
  EXPECT_FLOAT_EQ(v.position.x, 10);
  // Two sprite pixels per unit halve the borders.
  st.pixelsPerUnit = 2;
  Rect r(0, 0, 200, 100);
  GenerateImageMesh(vh, r, r, BorderedSprite(), st);
  // Top-right corner of the first quad, the bottom-left border piece: 16 / 2 = 8 on both axes.
  vh.PopulateUIVertex(v, 2);
  EXPECT_EQ(v.position, Vector3(8, 8));
  // No border: a simple quad.
  auto plain = BorderedSprite();
  // The type is still Sliced; the missing border alone makes it fall back to one quad.
  plain.border = {};
  GenerateImageMesh(vh, r, r, plain, st);
  EXPECT_EQ(vh.currentVertCount(), 4);
}

TEST(ImageMesh, SimpleQuadAndPreservedAspect) {
  VertexHelper vh;
  ImageMeshSettings st;
  Rect r(0, 0, 200, 100);
  SpriteMetrics sp;
  sp.present = true;
  sp.size = {50, 50};
  // The sprite is the upper right quarter of its texture, so its far corner has the coordinates
  // (1, 1).
  sp.outerUV = {0.5f, 0.5f, 1, 1};
  GenerateImageMesh(vh, r, r, sp, st);
  ASSERT_EQ(vh.currentVertCount(), 4);
  UIVertex v;
  vh.PopulateUIVertex(v, 2);
  EXPECT_EQ(v.position, Vector3(200, 100));
  EXPECT_EQ(v.uv0, Vector4(1, 1, 0, 0));
  // A square sprite in 200 x 100 is drawn 100 x 100. The 100 spare units are split by the pivot,
  // half on each side, so x runs from 50 to 150.
  st.preserveAspect = true;
  st.pivot = {0.5f, 0.5f};
  GenerateImageMesh(vh, r, r, sp, st);
  vh.PopulateUIVertex(v, 0);
  EXPECT_EQ(v.position, Vector3(50, 0));
  vh.PopulateUIVertex(v, 2);
  EXPECT_EQ(v.position, Vector3(150, 100));
  // No sprite: the rectangle with texture coordinates 0..1 in the graphic's colour.
  st.color = Color32(1, 2, 3, 4);
  GenerateImageMesh(vh, r, r, SpriteMetrics{}, st);
  vh.PopulateUIVertex(v, 2);
  EXPECT_EQ(v.uv0, Vector4(1, 1, 0, 0));
  EXPECT_EQ(v.color, Color32(1, 2, 3, 4));
}

TEST(ImageMesh, FilledAreasFollowTheAmount) {
  Rect r(0, 0, 100, 60);
  SpriteMetrics sp;
  sp.present = true;
  sp.size = {100, 60};
  // The expected area is the amount times the full 100 * 60 = 6000, such as 0.75 * 6000 = 4500. A
  // radial fill sweeps an angle, which need not grow evenly with the area, so work out the area of
  // a new radial row by hand.
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
  } cases[] = {
      {FillMethod::Horizontal, 0, true, 0.5f, 3000},  {FillMethod::Horizontal, 1, true, 0.25f, 1500},
      {FillMethod::Vertical, 0, true, 0.5f, 3000},    {FillMethod::Radial90, 0, true, 1.0f, 6000},
      {FillMethod::Radial90, 2, false, 0.5f, 3000},   {FillMethod::Radial180, 0, true, 0.5f, 3000},
      {FillMethod::Radial180, 3, false, 0.75f, 4500}, {FillMethod::Radial360, 0, true, 0.25f, 1500},
      {FillMethod::Radial360, 1, false, 0.5f, 3000},  {FillMethod::Radial360, 2, true, 1.0f, 6000},
      {FillMethod::Radial360, 0, true, 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                                    << c.amount);
    VertexHelper vh;
    ImageMeshSettings st;
    st.type = ImageType::Filled;
    st.fillMethod = c.method;
    st.fillOrigin = c.origin;
    st.fillClockwise = c.clockwise;
    st.fillAmount = c.amount;
    GenerateImageMesh(vh, r, r, sp, st);
    EXPECT_NEAR(MeshArea(vh), c.area, 1.0f);
  }
  // Horizontal from the left: the texture is cut with the quad.
  VertexHelper vh;
  ImageMeshSettings st;
  st.type = ImageType::Filled;
  st.fillMethod = FillMethod::Horizontal;
  // The origin is left at its default, the left side. Half of 100 is 50, and the texture stops at
  // 0.5 with it, so the picture is cut and not squeezed.
  st.fillAmount = 0.5f;
  GenerateImageMesh(vh, r, r, sp, st);
  UIVertex v;
  vh.PopulateUIVertex(v, 2);
  EXPECT_EQ(v.position, Vector3(50, 60));
  EXPECT_EQ(v.uv0, Vector4(0.5f, 1, 0, 0));
}

TEST(ImageMesh, RadialFillOfAQuarterCoversTheQuadrantClockwiseFromTheOrigin) {
  // Radial360 from the bottom, clockwise, a quarter: the bottom-left quadrant.
  Rect r(0, 0, 100, 100);
  VertexHelper vh;
  ImageMeshSettings st;
  st.type = ImageType::Filled;
  st.fillMethod = FillMethod::Radial360;
  // Origin and direction are the defaults of the settings. The small margin in the checks allows
  // for rounding at the middle lines x = 50 and y = 50.
  st.fillAmount = 0.25f;
  GenerateImageMesh(vh, r, r, SpriteMetrics{}, st);
  for (const auto& v : vh.vertices()) {
    EXPECT_LE(v.position.x, 50.001f);
    EXPECT_LE(v.position.y, 50.001f);
  }
}

TEST(ImageMesh, TiledRepeatsTheSpriteOrUsesOneQuadForRepeatingTextures) {
  Rect r(0, 0, 100, 50);
  SpriteMetrics sp;
  sp.present = true;
  sp.size = {40, 40};
  ImageMeshSettings st;
  st.type = ImageType::Tiled;
  VertexHelper vh;
  GenerateImageMesh(vh, r, r, sp, st);
  ASSERT_EQ(vh.currentVertCount(), 4);  // repeating texture: one quad, coordinates 2.5 x 1.25
  UIVertex v;
  vh.PopulateUIVertex(v, 2);
  EXPECT_EQ(v.uv0, Vector4(2.5f, 1.25f, 0, 0));
  // A clamped texture: 3 x 2 tiles, the last column and row cut.
  sp.textureRepeats = false;
  GenerateImageMesh(vh, r, r, sp, st);
  ASSERT_EQ(vh.currentVertCount(), 6 * 4);
  vh.PopulateUIVertex(v, 5 * 4 + 2);  // last tile, its top-right corner
  EXPECT_EQ(v.position, Vector3(100, 50));
  EXPECT_NEAR(v.uv0.x, 0.5f, 1e-5);
  EXPECT_NEAR(v.uv0.y, 0.25f, 1e-5);
  EXPECT_NEAR(MeshArea(vh), 5000, 0.1);
  // With borders: tiles, four edge strips per tile row and column, four corners.
  auto bordered = BorderedSprite();
  GenerateImageMesh(vh, Rect(0, 0, 96, 96), Rect(0, 0, 96, 96), bordered, st);
  // Inner 64 x 64 with 32-unit tiles: 4 tiles, 2 * 2 + 2 * 2 strips, 4 corners.
  EXPECT_EQ(vh.currentVertCount(), (4 + 8 + 4) * 4);
  EXPECT_NEAR(MeshArea(vh), 96 * 96, 0.5);
}

TEST(VertexHelper, TriangleStreamRoundTripAndBadIndicesDropped) {
  VertexHelper vh;
  // Each vertex has its own index as x, so the positions in the stream tell which vertex was
  // written.
  for (int i = 0; i < 4; ++i) vh.AddVert(Vector3(static_cast<float>(i), 0), Color32(255, 255, 255, 255), Vector2());
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
  vh.AddTriangle(0, 1, 9);  // names a missing vertex
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 6u);
  EXPECT_EQ(stream[3].position.x, 2);
  EXPECT_EQ(stream[5].position.x, 0);
  UIMesh mesh;
  vh.FillMesh(mesh);
  // The triangle with the missing vertex is left out here as it was from the stream: two
  // triangles, six indices.
  EXPECT_EQ(mesh.indices.size(), 6u);
  vh.Clear();
  stream.push_back(stream[0]);  // a trailing partial triangle is ignored
  vh.AddUIVertexTriangleStream(stream);
  // Shared corners are not merged on the way back: the four original vertices have become six.
  EXPECT_EQ(vh.currentVertCount(), 6);
  EXPECT_EQ(vh.currentIndexCount(), 6);
  UIVertex v;
  // 6 is one past the last vertex. An index out of range is answered with false, below zero as
  // well.
  EXPECT_FALSE(vh.PopulateUIVertex(v, 6));
  EXPECT_FALSE(vh.SetUIVertex(v, -1));
}

TEST(VertexHelper, ExtraChannelsSurviveAddPopulateSetAndTheStreams) {
  VertexHelper vh;
  // Every channel gets values of its own, so a swapped or dropped channel cannot pass unnoticed.
  const Vector4 uv0(0.1f, 0.2f, 0, 0), uv1(1, 2, 3, 4), uv2(5, 6, 7, 8), uv3(9, 10, 11, 12);
  const Vector3 normal(0, 1, 0);
  const Vector4 tangent(0, 0, 1, 1);
  vh.AddVert(Vector3(1, 2, 3), Color32(10, 20, 30, 40), uv0, uv1, uv2, uv3, normal, tangent);
  UIVertex v;
  ASSERT_TRUE(vh.PopulateUIVertex(v, 0));
  EXPECT_EQ(v.position, Vector3(1, 2, 3));
  EXPECT_EQ(v.color, Color32(10, 20, 30, 40));
  EXPECT_EQ(v.uv0, uv0);
  EXPECT_EQ(v.uv1, uv1);
  EXPECT_EQ(v.uv2, uv2);
  EXPECT_EQ(v.uv3, uv3);
  EXPECT_EQ(v.normal, normal);
  EXPECT_EQ(v.tangent, tangent);
  // A modifier's edit of one channel reaches the mesh and leaves the others.
  v.uv2 = Vector4(-1, -2, -3, -4);
  // PopulateUIVertex filled a copy, so the edit counts only once it is written back.
  ASSERT_TRUE(vh.SetUIVertex(v, 0));
  vh.AddVert(Vector3(2, 0, 0), Color32(255, 255, 255, 255), Vector2());
  vh.AddVert(Vector3(0, 2, 0), Color32(255, 255, 255, 255), Vector2());
  vh.AddTriangle(0, 1, 2);
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 3u);
  EXPECT_EQ(stream[0].uv1, uv1);
  EXPECT_EQ(stream[0].uv2, Vector4(-1, -2, -3, -4));
  EXPECT_EQ(stream[0].tangent, tangent);
  EXPECT_EQ(stream[1].normal, Vector3(0, 0, -1));  // the short form faces the camera
  // Takes the stream through a second helper, so the channels must survive both directions and not
  // just the first.
  VertexHelper back;
  back.AddUIVertexTriangleStream(stream);
  UIMesh mesh;
  back.FillMesh(mesh);
  ASSERT_EQ(mesh.vertexCount(), 3);
  EXPECT_EQ(mesh.vertices[0].uv3, uv3);
  EXPECT_EQ(mesh.vertices[0].normal, normal);
  EXPECT_EQ(mesh.indices, (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
