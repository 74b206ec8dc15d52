// Picture widgets: the hollow-out guide mask, the mirror image, the circle image and the
// extended image with its helpers. Meshes are checked vertex by vertex, hits through clicks
// injected on the event system, and the drawn result by pixels of the rendered screen (the
// PNGs go to "ui_screenshots/" in the build folder).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "core/localization.h"
#include "engine/render/frame_buffer.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/selectable.h"
#include "support/log_capture.h"
#include "engine/resources/template.h"
#include "ui/framework/image_sprite_target.h"
#include "ui/framework/window_templates.h"
#include "ui/image/circle_image.h"
#include "ui/image/hollow_out_mask.h"
#include "ui/image/image_pro.h"
#include "ui/image/mirror_image.h"
#include "ui/widget_fixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using Trelm::UGUIPro::ImagePro;

// Counts the clicks delivered to its own object. Tests put one on a widget and another on what
// lies beneath or above it, and tell from the two counts which of them took the touch.
class Clicks : public engine::MonoBehaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData&) override { ++count; }
  int count = 0;
};

// A texture of w x h whose pixels come from `paint`, as a sprite at 100 pixels per unit.
template <class F>
std::shared_ptr<engine::Sprite> Painted(int w, int h, F paint, const engine::SpriteImport& import = {},
                                        engine::TextureWrapMode wrap = engine::TextureWrapMode::Clamp) {
  auto tex = std::make_shared<engine::Texture2D>(w, h);
  // Both loops run from 0, so paint receives texel indices, not coordinates in 0..1.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tex->SetPixel32(x, y, paint(x, y));
  tex->Apply();
  tex->wrapMode = wrap;
  return engine::Sprite::FromTexture(tex, import);
}

// One flat colour, for tests that depend on the picture's size, border or padding and not on what
// it shows.
std::shared_ptr<engine::Sprite> Plain(int w, int h, Color32 c = {255, 255, 255, 255},
                                      const engine::SpriteImport& import = {}) {
  return Painted(w, h, [c](int, int) { return c; }, import);
}

// Marks the graphic dirty before rebuilding, because many tests write plain public fields that
// give no notice of a change. The mesh is returned by value, so a caller can keep it while the
// widget is changed and built again.
engine::UIMesh Built(engine::Graphic* g) {
  g->SetVerticesDirty();
  g->Rebuild();
  return g->mesh();
}

// The lookup uses at(), so an index past the end throws and fails the test instead of reading
// stray memory. A negative index turns into a huge size_t and throws as well.
Vector3 Pos(const engine::UIMesh& m, int i) { return m.vertices.at(static_cast<size_t>(i)).position; }
Vector2 Uv(const engine::UIMesh& m, int i) {
  const auto& v = m.vertices.at(static_cast<size_t>(i)).uv0;
  return {v.x, v.y};
}
int Triangles(const engine::UIMesh& m) { return static_cast<int>(m.indices.size() / 3); }

// Looks for NaN and infinity in x, y and the texture coordinates, which is what a division by an
// empty rectangle or an empty tile would leave behind. z is not looked at.
bool AllFinite(const engine::UIMesh& m) {
  for (const auto& v : m.vertices)
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv0.x) ||
        !std::isfinite(v.uv0.y))
      return false;
  return true;
}

// The path is relative, so the pictures land under the directory the test runs in.
// create_directories accepts a folder that already exists, so tests can call this in turn.
void SavePng(const engine::FrameBuffer& fb, const std::string& name) {
  std::filesystem::create_directories("ui_screenshots");
  fb.WritePNG("ui_screenshots/" + name + ".png");
}

class PictureTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override { StartWidgets(); }

  template <class T>
  T* Widget(const std::string& name, Vector2 pos, Vector2 size, engine::Transform* parent = nullptr) {
    // Without a parent the object goes directly under the canvas. The position is then in screen
    // pixels, which is what lets the tests inject clicks and read pixels at coordinates worked out
    // from pos and size.
    auto* go = testsupport::PlaceUI(name, parent ? parent : canvas->transform(), pos, size);
    return go->AddComponent<T>();
  }
};

// ---- hollow-out mask ----

class HollowOutMaskTest : public PictureTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since Widget places the mask under the canvas.
    PictureTest::SetUp();
    // A mask of 400 x 200 with its pivot at its lower-left corner, at (100, 100).
    mask = Widget<SF::HollowOutMask>("Mask", {100, 100}, {400, 200});
    mask->SetColor({0, 0, 0, 0.8f});
  }
  SF::HollowOutMask* mask = nullptr;
};

// Three ways to have no hole: no target was ever set, the target is null, or the target's two
// corners both fall on the mask's origin. Each leaves the plain quad of four vertices.
TEST_F(HollowOutMaskTest, WithoutAHoleTheWholeRectangleIsDrawn) {
  auto fresh = Built(mask);
  EXPECT_EQ(fresh.vertexCount(), 4);
  EXPECT_EQ(Triangles(fresh), 2);

  mask->SetTarget(nullptr, SF::MaskType::Circle);
  EXPECT_EQ(Built(mask).vertexCount(), 4);

  // A target of no size sitting on the mask's own origin leaves no hole either.
  auto* dot = testsupport::PlaceUI("Dot", mask->transform(), {0, 0}, {0, 0});
  mask->SetTarget(dot->rectTransform(), SF::MaskType::Box);
  EXPECT_EQ(mask->holeMin(), Vector3());
  EXPECT_EQ(Built(mask).vertexCount(), 4);
}

// Hole corners are in the mask's own space. The target starts at (200, 150) and the mask at (100,
// 100), so the hole starts at (100, 50) and, being 60 x 40, ends at (160, 90).
TEST_F(HollowOutMaskTest, ABoxHoleIsFramedByEightTriangles) {
  auto* target = Box("Target", {200, 150}, {60, 40});
  mask->SetTarget(target->rectTransform(), SF::MaskType::Box);
  EXPECT_EQ(mask->holeMin(), Vector3(100, 50, 0));
  EXPECT_EQ(mask->holeMax(), Vector3(160, 90, 0));
  auto m = Built(mask);
  ASSERT_EQ(m.vertexCount(), 8);
  // Vertices 0 to 3 are the mask's corners, clockwise from the top left. Vertices 4 to 7 are the
  // hole's corners in the same order, so hole corner i + 4 faces outer corner i.
  const Vector3 expected[8] = {{0, 200, 0},  {400, 200, 0}, {400, 0, 0},  {0, 0, 0},
                               {100, 90, 0}, {160, 90, 0},  {160, 50, 0}, {100, 50, 0}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Pos(m, i), expected[i]) << "vertex " << i;
  // Two triangles for each side of the frame, in the order top, right, bottom, left. The top is
  // 4-0-1 and 4-1-5; the left side wraps round to vertices 0 and 4.
  const std::vector<int32_t> tris = {4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};
  EXPECT_EQ(m.indices, tris);
  EXPECT_EQ(m.vertices[5].color, Color32(Color(0, 0, 0, 0.8f)));
}

TEST_F(HollowOutMaskTest, ACircleHoleIsAnOctagonThroughTheBoxCornersAndTheAxisPoints) {
  auto* target = Box("Target", {200, 150}, {60, 60});
  mask->SetTarget(target->rectTransform(), SF::MaskType::Circle);
  auto m = Built(mask);
  // Four outer corners, four box corners and four axis points. A band between 4 outer and 8 inner
  // points takes 4 + 8 = 12 triangles.
  ASSERT_EQ(m.vertexCount(), 12);
  EXPECT_EQ(Triangles(m), 12);
  const Vector3 centre(130, 80, 0);
  // Half the diagonal of the 60 x 60 target, about 42.4, so that the circle passes through the box
  // corners. The axis points thus lie about 12.4 outside the box's sides, which are 30 from the
  // centre.
  const float r = 60 * std::sqrt(2.0f) / 2;
  EXPECT_EQ(Pos(m, 8), centre + Vector3(-r, 0, 0));
  EXPECT_EQ(Pos(m, 9), centre + Vector3(0, r, 0));
  EXPECT_EQ(Pos(m, 10), centre + Vector3(r, 0, 0));
  EXPECT_EQ(Pos(m, 11), centre + Vector3(0, -r, 0));
}

TEST_F(HollowOutMaskTest, ASecondSetTargetOnAnUnchangedLayoutDirtiesNothing) {
  auto* target = Box("Target", {200, 150}, {60, 40});
  mask->SetTarget(target->rectTransform(), SF::MaskType::Box);
  // Clears the dirty flag, so that what is read after the next SetTarget was caused by that call.
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_FALSE(mask->verticesDirty());
  // The mask type changes here but the hole's corners do not, and the corners are what decides
  // whether a rebuild is asked for. The new type is stored and waits.
  mask->SetTarget(target->rectTransform(), SF::MaskType::Circle);
  EXPECT_FALSE(mask->verticesDirty());
  EXPECT_EQ(mask->mesh().vertexCount(), 8);  // still the box until something else rebuilds
  // The hole does not follow the target; SetTarget takes it again.
  target->rectTransform()->SetAnchoredPosition({300, 150});
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(mask->holeMin(), Vector3(100, 50, 0));
  mask->SetTarget(target->rectTransform(), SF::MaskType::Circle);
  // 300 less the mask's own 100 gives the new left edge of 200; the height has not changed.
  EXPECT_EQ(mask->holeMin(), Vector3(200, 50, 0));
  // Built forces the rebuild, and the Circle type set earlier now shows as 12 vertices in place of
  // 8.
  EXPECT_EQ(Built(mask).vertexCount(), 12);
}

// The hole is not clamped to the mask. A target at (600, 400) becomes (500, 300) to (550, 350) in
// mask space, past the 400 x 200 frame, and the eight triangles are still made from those corners.
TEST_F(HollowOutMaskTest, ATargetOutsideTheMaskGivesAHoleOutsideTheFrame) {
  auto* target = Box("Target", {600, 400}, {50, 50});
  mask->SetTarget(target->rectTransform(), SF::MaskType::Box);
  auto m = Built(mask);
  ASSERT_EQ(m.vertexCount(), 8);
  EXPECT_EQ(Pos(m, 7), Vector3(500, 300, 0));
  EXPECT_EQ(Pos(m, 5), Vector3(550, 350, 0));
  EXPECT_EQ(Triangles(m), 8);
}

TEST_F(HollowOutMaskTest, TouchesInsideTheTargetReachTheButtonBeneath) {
  auto* button = Box("Button", {200, 150}, {60, 40});
  auto* clicks = button->gameObject()->AddComponent<Clicks>();
  auto* under = Box("Under", {0, 0}, {960, 540});
  auto* underClicks = under->gameObject()->AddComponent<Clicks>();
  // Sibling order decides who is hit first: the full-screen object goes to the back and the mask
  // to the front, with the button between them. Without this, Under could take clicks meant for
  // the button.
  under->transform()->SetAsFirstSibling();
  mask->transform()->SetAsLastSibling();
  auto* maskClicks = mask->gameObject()->AddComponent<Clicks>();

  es->InjectClick({230, 170});  // no target yet: the mask takes every touch
  EXPECT_EQ(maskClicks->count, 1);
  EXPECT_EQ(clicks->count, 0);

  mask->SetTarget(button->rectTransform(), SF::MaskType::Circle);
  es->InjectClick({230, 170});
  EXPECT_EQ(clicks->count, 1);
  // Inside the mask, which covers 100 to 500 across and 100 to 300 up, but well away from the
  // button.
  es->InjectClick({400, 250});
  EXPECT_EQ(clicks->count, 1);
  EXPECT_EQ(maskClicks->count, 2);
  // In the circle's band outside the box the mask is drawn open but still catches touches.
  es->InjectClick({262, 170});
  // The target is 60 x 40, so the circle's radius is half its diagonal, about 36. The click is 32
  // to the right of the centre: inside the drawn hole, but 2 past the box edge at 260. Hits are
  // let through by the box, not by the circle.
  EXPECT_EQ(clicks->count, 1);
  EXPECT_EQ(maskClicks->count, 3);
  // The full-screen object would have counted a click that slipped past both the mask and the
  // button.
  EXPECT_EQ(underClicks->count, 0);

  // A destroyed target is no target: the mask catches the touch.
  engine::Object::Destroy(button->gameObject());
  // Gives the destruction time to take effect before the next click. The clicks pointer belonged
  // to the destroyed object, so from here on the test reads maskClicks alone.
  Run(0.05f);
  es->InjectClick({230, 170});
  EXPECT_EQ(maskClicks->count, 4);
}

TEST_F(HollowOutMaskTest, TheHoleShowsTheButtonAndTheFrameTheMask) {
  auto* bg = Box("Window", {0, 0}, {960, 540});
  bg->SetColor({1, 1, 1, 1});
  auto* button = Box("Button", {200, 150}, {60, 40});
  button->SetColor({0, 0.8f, 0, 1});
  bg->transform()->SetAsFirstSibling();
  mask->transform()->SetAsLastSibling();
  // Opaque, in place of the fixture's alpha of 0.8, so that frame pixels come out as pure black
  // with none of the white window mixed in.
  mask->SetColor({0, 0, 0, 1});
  mask->SetTarget(button->rectTransform(), SF::MaskType::Box);
  auto fb = Render();
  SavePng(fb, "hollow_out_mask");
  // Screen y runs up from the bottom in these coordinates; the frame buffer's rows too.
  EXPECT_EQ(fb.GetPixel(230, 170), (Color32{0, 204, 0, 255}));
  // The two black samples sit near opposite corners of the frame, and the white one lies outside
  // the mask, where the window shows unchanged. The green in the hole is 0.8 x 255 = 204.
  EXPECT_EQ(fb.GetPixel(120, 120), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(fb.GetPixel(480, 280), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(fb.GetPixel(50, 50), (Color32{255, 255, 255, 255}));
}

// ---- mirror image ----

class MirrorImageTest : public PictureTest {
 protected:
  // The object keeps its lower-left pivot, so mesh positions in these tests run from (0, 0) to the
  // given size unless a test moves the pivot.
  MirrorImage* Mirror(Vector2 size, MirrorImage::MirrorType t, engine::ImageType type = engine::ImageType::Simple) {
    auto* m = Widget<MirrorImage>("Mirror", {100, 100}, size);
    m->SetMirrorType(t);
    m->SetType(type);
    return m;
  }
};

TEST_F(MirrorImageTest, WithoutASpriteThePlainQuadIsDrawn) {
  auto* m = Mirror({200, 100}, MirrorImage::MirrorType::Quarter);
  auto mesh = Built(m);
  ASSERT_EQ(mesh.vertexCount(), 4);
  EXPECT_EQ(Pos(mesh, 0), Vector3(0, 0, 0));
  EXPECT_EQ(Pos(mesh, 2), Vector3(200, 100, 0));
}

// Mirroring adds a seam in the middle of each mirrored axis. One axis gives 3 x 2 = 6 vertices and
// two give 3 x 3 = 9, with the seam's vertices shared by both halves. Across a width of 200 the
// texture coordinate goes from 0 to 1 at x = 100 and back to 0 at x = 200.
TEST_F(MirrorImageTest, SimpleMeshesMirrorAtTheFarTextureEdge) {
  struct Case {
    MirrorImage::MirrorType type;
    int vertices;
    std::vector<std::pair<Vector3, Vector2>> some;  // vertex position and texture coordinate
  };
  const Case cases[] = {
      {MirrorImage::MirrorType::Horizontal, 6, {{{100, 100, 0}, {1, 1}}, {{200, 0, 0}, {0, 0}}, {{200, 100, 0}, {0, 1}}}},
      {MirrorImage::MirrorType::Vertical, 6, {{{200, 50, 0}, {1, 1}}, {{0, 100, 0}, {0, 0}}, {{200, 100, 0}, {1, 0}}}},
      {MirrorImage::MirrorType::Quarter, 9, {{{100, 50, 0}, {1, 1}}, {{200, 100, 0}, {0, 0}}, {{100, 100, 0}, {1, 0}}}},
  };
  auto sprite = Plain(32, 32);
  for (const auto& c : cases) {
    auto* m = Mirror({200, 100}, c.type);
    m->SetSprite(sprite);
    auto mesh = Built(m);
    ASSERT_EQ(mesh.vertexCount(), c.vertices) << static_cast<int>(c.type);
    for (const auto& [pos, uv] : c.some) {
      bool found = false;
      // Searches for one vertex that has both the position and the coordinate, so the table does
      // not depend on the order in which vertices are emitted.
      for (int i = 0; i < mesh.vertexCount(); ++i) found |= Pos(mesh, i) == pos && Uv(mesh, i) == uv;
      EXPECT_TRUE(found) << static_cast<int>(c.type) << " " << pos << " " << uv;
    }
    // Removed at once, so that the next case starts without this widget.
    engine::Object::DestroyImmediate(m->gameObject());
  }
}

TEST_F(MirrorImageTest, NativeSizeDoublesTheMirroredAxes) {
  auto* m = Mirror({10, 10}, MirrorImage::MirrorType::Quarter);
  m->SetSprite(Plain(64, 32));
  m->SetPixelsPerUnitMultiplier(4);  // not part of the mirror image's pixels per unit
  m->SetNativeSize();
  // A quarter mirror shows the 64 x 32 picture twice along both axes, giving 128 x 64. The
  // vertical mirror further down doubles the height alone, giving 64 x 64.
  EXPECT_EQ(m->rectTransform()->sizeDelta, Vector2(128, 64));
  m->SetMirrorType(MirrorImage::MirrorType::Vertical);
  m->SetNativeSize();
  EXPECT_EQ(m->rectTransform()->sizeDelta, Vector2(64, 64));
}

TEST_F(MirrorImageTest, SettingTheSameMirrorTypeDirtiesNothing) {
  auto* m = Mirror({200, 100}, MirrorImage::MirrorType::Vertical);
  m->SetSprite(Plain(8, 8));
  // Brings the widget to a clean state; without it the flag would still be up from SetSprite and
  // the next check would prove nothing.
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_FALSE(m->verticesDirty());
  m->SetMirrorType(MirrorImage::MirrorType::Vertical);
  EXPECT_FALSE(m->verticesDirty());
  m->SetMirrorType(MirrorImage::MirrorType::Horizontal);
  // The counter-check: a real change of type does raise the flag, so the false above is not just a
  // flag that never moves.
  EXPECT_TRUE(m->verticesDirty());
}

TEST_F(MirrorImageTest, SlicedWithoutABorderIsTheSimpleMirrorWithoutAspect) {
  auto sprite = Plain(40, 20);
  auto* sliced = Mirror({200, 200}, MirrorImage::MirrorType::Horizontal, engine::ImageType::Sliced);
  sliced->SetSprite(sprite);
  // A 40 x 20 picture would be fitted to half the height of this square if the setting counted.
  // Positions equal to those of the simple image, which does not ask for it, show that it is
  // ignored here.
  sliced->SetPreserveAspect(true);
  auto* simple = Mirror({200, 200}, MirrorImage::MirrorType::Horizontal);
  simple->SetSprite(sprite);
  auto a = Built(sliced), b = Built(simple);
  ASSERT_EQ(a.vertexCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Pos(a, i), Pos(b, i));
}

TEST_F(MirrorImageTest, SlicedFarBandsTakeTheNearBandsSize) {
  engine::SpriteImport imp;
  imp.border = {6, 4, 2, 10};  // left, bottom, right, top
  auto* m = Mirror({200, 100}, MirrorImage::MirrorType::Horizontal, engine::ImageType::Sliced);
  m->SetSprite(Plain(32, 32, {255, 255, 255, 255}, imp));
  auto mesh = Built(m);
  // Nine patches with four vertices each; patches do not share vertices.
  ASSERT_EQ(mesh.vertexCount(), 36);
  // Sets fold the repeated edge positions together, leaving just the lines where bands begin and
  // end.
  std::set<float> xs, ys;
  for (const auto& v : mesh.vertices) xs.insert(v.position.x), ys.insert(v.position.y);
  // The right band starts at 200 - 6 = 194, so it has the left border's 6 and not the sprite's own
  // right border of 2. In the same way the top band is 4 high, not 10.
  EXPECT_EQ(xs, (std::set<float>{0, 6, 194, 200}));
  EXPECT_EQ(ys, (std::set<float>{0, 4, 96, 100}));  // the top band as high as the bottom one
  // The right band runs the left band's texture backwards.
  const auto o = m->sprite()->outerUV(), in = m->sprite()->innerUV();
  bool mirrored = false;
  for (int i = 0; i < mesh.vertexCount(); ++i) mirrored |= Pos(mesh, i).x == 200 && Uv(mesh, i).x == o.x;
  EXPECT_TRUE(mirrored);
  // Guards the check above: if the inner and outer coordinates were equal, finding the outer one
  // at the right edge would not show a reversed band.
  EXPECT_NE(in.x, o.x);
}

TEST_F(MirrorImageTest, TiledMirrorsEverySecondTileFromTheSecond) {
  auto* m = Mirror({100, 20}, MirrorImage::MirrorType::Horizontal, engine::ImageType::Tiled);
  m->SetSprite(Plain(20, 20));  // clamped texture: tiles are meshed
  auto mesh = Built(m);
  // 100 / 20 gives five tiles, each with its own four vertices, since neighbours need different
  // texture coordinates along the edge they share.
  ASSERT_EQ(mesh.vertexCount(), 5 * 4);
  for (int tile = 0; tile < 5; ++tile) {
    // Of a tile's four vertices the first is its lower-left corner and the third, v + 2, its
    // upper-right one. Odd tiles run from 1 to 0, the others from 0 to 1.
    const int v = tile * 4;
    EXPECT_EQ(Pos(mesh, v).x, tile * 20.0f);
    EXPECT_EQ(Uv(mesh, v).x, tile % 2 == 1 ? 1.0f : 0.0f) << "tile " << tile;
    EXPECT_EQ(Uv(mesh, v + 2).x, tile % 2 == 1 ? 0.0f : 1.0f) << "tile " << tile;
  }
  // A clipped last tile shows the matching share of its texture.
  m->rectTransform()->SetSizeDelta({50, 20});
  mesh = Built(m);
  // 50 / 20 is two and a half, so there are three tiles and the last is cut in half. Its vertices
  // are 8 to 11 and its index 2 is even, so it is not mirrored and its right edge stops at 0.5.
  ASSERT_EQ(mesh.vertexCount(), 3 * 4);
  EXPECT_EQ(Pos(mesh, 10).x, 50.0f);
  EXPECT_FLOAT_EQ(Uv(mesh, 10).x, 0.5f);
}

TEST_F(MirrorImageTest, TiledStaysUnderTheVertexCap) {
  auto* m = Mirror({4000, 3000}, MirrorImage::MirrorType::Quarter, engine::ImageType::Tiled);
  engine::SpriteImport imp;
  imp.border = {1, 1, 1, 1};
  imp.pixelsPerUnit = 1000;  // 20 pixels a tile at 1000 per unit: 0.018 units
  m->SetSprite(Plain(20, 20, {255, 255, 255, 255}, imp));
  auto mesh = Built(m);
  // The lower bound matters as much as the cap: it shows that the mesh uses most of its allowance,
  // and that tiles are not dropped wholesale once the limit is reached.
  EXPECT_GT(mesh.vertexCount(), 60000);
  EXPECT_LE(mesh.vertexCount(), 65000);
  EXPECT_TRUE(AllFinite(mesh));
  // A very long thin strip keeps at least one tile a side and the cap too.
  m->rectTransform()->SetSizeDelta({60000, 1});
  mesh = Built(m);
  EXPECT_GT(mesh.vertexCount(), 0);
  EXPECT_LE(mesh.vertexCount(), 65000);
  EXPECT_TRUE(AllFinite(mesh));
}

TEST_F(MirrorImageTest, TiledWithAnEmptyInnerSpanHasNoCentreTiles) {
  engine::SpriteImport imp;
  // Left and right borders of 10 use up the whole 20-pixel width, and bottom and top the whole
  // height, so the picture has no inner part to repeat.
  imp.border = {10, 10, 10, 10};
  struct Case {
    Vector2 size;
    bool fillCenter;
    int vertices;
  };
  // The four corners only; a strip of no height keeps its bands along the width.
  for (const Case& c : {Case{{10, 10}, true, 16}, Case{{10, 10}, false, 16}, Case{{0, 0}, true, 16},
                        Case{{30, 0}, false, 24}, Case{{30, 0}, true, 24}}) {
    // The expected counts are quads of four vertices. Four corners make 16; at a width of 30 the
    // 30 - 20 = 10 between the corners adds one band at the bottom and one at the top, making 24.
    // Switching fillCenter changes neither number.
    auto* m = Mirror(c.size, MirrorImage::MirrorType::Horizontal, engine::ImageType::Tiled);
    m->SetFillCenter(c.fillCenter);
    m->SetSprite(Plain(20, 20, {255, 255, 255, 255}, imp));
    auto mesh = Built(m);
    EXPECT_EQ(mesh.vertexCount(), c.vertices) << c.size;
    EXPECT_TRUE(AllFinite(mesh)) << c.size;
    engine::Object::DestroyImmediate(m->gameObject());
  }
  // Neither does a repeating texture without a border over a rectangle of no size, which is
  // said once.
  testsupport::LogCapture log;
  auto* m = Mirror({0, 0}, MirrorImage::MirrorType::Horizontal, engine::ImageType::Tiled);
  // The Repeat wrap mode matters: the clamped sprites used earlier have their tiles meshed one by
  // one, whereas this case is about a texture that can repeat by itself.
  m->SetSprite(Painted(20, 20, [](int, int) { return Color32{1, 2, 3, 255}; }, {}, engine::TextureWrapMode::Repeat));
  EXPECT_EQ(Built(m).vertexCount(), 0);
  Built(m);
  // Built ran twice and the message came once. The capture starts after the loop above, so the
  // count belongs to this image alone.
  EXPECT_EQ(log.Count("nothing to draw"), 1u);
}

TEST_F(MirrorImageTest, PaddingAndPreservedAspectShapeTheDrawingArea) {
  engine::SpriteImport imp;
  imp.padding = {8, 0, 0, 4};  // of a 32 x 16 picture
  auto* m = Mirror({200, 200}, MirrorImage::MirrorType::Vertical);
  m->SetSprite(Plain(32, 16, {255, 255, 255, 255}, imp));
  auto mesh = Built(m);
  EXPECT_EQ(Pos(mesh, 0), Vector3(50, 0, 0));    // 8 / 32 of the width
  EXPECT_EQ(Pos(mesh, 5), Vector3(200, 150, 0));  // top less 4 / 16 of the height
  m->SetPreserveAspect(true);
  mesh = Built(m);
  // 2:1 in a square: 100 high, kept at the pivot's edge (the bottom), then the padding.
  EXPECT_EQ(Pos(mesh, 0), Vector3(50, 0, 0));
  // The fitted area is 200 wide and 100 high. The top padding takes 4 / 16 of that height, so the
  // last vertex drops from 150 to 75.
  EXPECT_EQ(Pos(mesh, 5), Vector3(200, 75, 0));
  // Another pivot shifts the fitted area by the pivot's share.
  m->rectTransform()->SetPivot({0.5f, 1.0f});
  mesh = Built(m);
  // With the pivot at the top middle the rectangle spans -100 to 100 across and -200 to 0 up. The
  // fitted area keeps to the top, from -100 to 0, and the left padding of 50 moves its edge from
  // -100 to -50.
  EXPECT_EQ(Pos(mesh, 0), Vector3(-50, -100, 0));
}

TEST_F(MirrorImageTest, AHorizontalMirrorDrawsTheLeftHalfBackwardsOnTheRight) {
  // A ramp from red on the left to blue on the right.
  auto sprite = Painted(32, 8, [](int x, int) {
    // 32 columns in steps of 8 take red from 255 down to 7 and blue from 0 up to 248, so neither
    // byte wraps.
    return Color32{static_cast<uint8_t>(255 - x * 8), 0, static_cast<uint8_t>(x * 8), 255};
  });
  // No mirror type is set here, so the test also pins the default as horizontal.
  auto* m = Widget<MirrorImage>("Mirror", {100, 100}, {256, 64});
  m->SetSprite(sprite);
  auto fb = Render();
  SavePng(fb, "mirror_image");
  for (int dx : {2, 40, 90, 126}) {
    // Screen columns 0 to 255 pair up as dx and 255 - dx. Neighbouring texels differ by 8, so a
    // tolerance of 10 accepts samples that land one texel apart.
    const Color32 left = fb.GetPixel(100 + dx, 130), right = fb.GetPixel(100 + 255 - dx, 130);
    EXPECT_NEAR(left.r, right.r, 10) << dx;
    EXPECT_NEAR(left.b, right.b, 10) << dx;
  }
  EXPECT_GT(fb.GetPixel(102, 130).r, 200);  // red at the outer edges, blue in the middle
  // Column 127 of 256 is the last one before the seam, where the left half has reached the blue
  // end of the ramp.
  EXPECT_GT(fb.GetPixel(227, 130).b, 200);
}

// ---- circle image ----

class CircleImageTest : public PictureTest {
 protected:
  // Moves the pivot to the centre, because the circle is drawn around the pivot, then shifts the
  // object by half its size so that it still covers pos to pos + size. The sprite is needed for
  // shape-based hits: without one the whole rectangle takes touches.
  CircleImage* Circle(Vector2 pos = {100, 100}, Vector2 size = {100, 100}) {
    auto* c = Widget<CircleImage>("Circle", pos, size);
    c->rectTransform()->SetPivot({0.5f, 0.5f});
    c->rectTransform()->SetAnchoredPosition(pos + size * 0.5f);
    c->SetSprite(Plain(16, 16));
    return c;
  }
};

TEST_F(CircleImageTest, DiscsSectorsAndRings) {
  testsupport::LogCapture log;
  struct Case {
    float percent;
    bool fill;
    int vertices, triangles, outer, inner;
  };
  // The circle has 20 segments. A full disc has 20 rim points and a centre, with 20 triangles. At
  // one half there are 10 rim points but 9 gaps between them, since the sector is not closed: 11
  // vertices and 9 triangles. A ring has no centre but two rims, and two triangles a gap: 40 and
  // 40, or 20 and 18. NaN and -2 count as 0, and 1.5 as 1.
  const Case cases[] = {
      {1.0f, true, 21, 20, 20, 0},
      {0.5f, true, 11, 9, 10, 0},
      {1.0f, false, 40, 40, 20, 20},
      {0.5f, false, 20, 18, 10, 10},
      {std::numeric_limits<float>::quiet_NaN(), true, 1, 0, 0, 0},
      {1.5f, true, 21, 20, 20, 0},
      {-2.0f, false, 0, 0, 0, 0},
  };
  auto* c = Circle();
  for (const auto& k : cases) {
    // These are plain fields with no setter, so the new values reach the mesh through the rebuild
    // that Built forces.
    c->fillPercent = k.percent;
    c->fill = k.fill;
    auto mesh = Built(c);
    EXPECT_EQ(mesh.vertexCount(), k.vertices) << k.percent << " " << k.fill;
    EXPECT_EQ(Triangles(mesh), k.triangles) << k.percent << " " << k.fill;
    EXPECT_EQ(static_cast<int>(c->outterVertices.size()), k.outer);
    EXPECT_EQ(static_cast<int>(c->innerVertices.size()), k.inner);
  }
  EXPECT_EQ(log.Count("is outside 0..1"), 1u);  // NaN, 1.5 and -2 in a row: one spell
  // The sector's rim runs from angle 0 to nine steps.
  c->fillPercent = 0.5f;
  c->fill = true;
  auto mesh = Built(c);
  EXPECT_EQ(Pos(mesh, 1), Vector3(50, 0, 0));
  // Vertex 0 is the centre, so vertex 10 is the tenth rim point. It lies nine steps of 18 degrees
  // from the start, at 162 degrees and not at 180.
  const float a = 9 * 6.2831855f / 20;
  EXPECT_NEAR(Pos(mesh, 10).x, 50 * std::cos(a), 1e-4);
  EXPECT_NEAR(Pos(mesh, 10).y, 50 * std::sin(a), 1e-4);
}

TEST_F(CircleImageTest, ThePivotSetsTheRadiusAndTheThicknessIsClampedNextFrame) {
  auto* c = Circle();
  c->rectTransform()->SetPivot({0.2f, 0.5f});
  // The radius is the pivot's share of the width: 0.2 x 100 = 20.
  EXPECT_EQ(Pos(Built(c), 1), Vector3(20, 0, 0));
  c->thickness = 80;
  EXPECT_EQ(c->thickness, 80);
  Run(1.0f / 64);
  // The limit is half the width of 100, whatever the pivot; the radius of 20 does not enter into
  // it.
  EXPECT_EQ(c->thickness, 50);
}

TEST_F(CircleImageTest, TooFewSegmentsOrNoWidthDrawNothingWithOneWarning) {
  testsupport::LogCapture log;
  auto* c = Circle();
  auto* under = Box("Under", {0, 0}, {960, 540});
  under->transform()->SetAsFirstSibling();
  auto* underClicks = under->gameObject()->AddComponent<Clicks>();
  // Two segments cannot enclose an area, so the shape counts as invalid and the mesh stays empty.
  c->segements = 2;
  EXPECT_EQ(Built(c).vertexCount(), 0);
  Built(c);
  EXPECT_EQ(log.Count("no circle"), 1);
  es->InjectClick({150, 150});
  EXPECT_EQ(underClicks->count, 1);  // nothing to hit with a sprite
  c->SetSprite(nullptr);
  es->InjectClick({150, 150});
  EXPECT_EQ(underClicks->count, 1);  // without one the whole rectangle takes it
  c->segements = 20;
  // The segment count is good again, but the width becomes zero before the next build. No valid
  // circle is built between the two faults, which is why the second one adds no warning.
  c->rectTransform()->SetSizeDelta({0, 100});
  EXPECT_EQ(Built(c).vertexCount(), 0);
  EXPECT_EQ(log.Count("no circle"), 1);  // the same spell of bad shape
}

TEST_F(CircleImageTest, TouchesLandOnlyOnTheDrawnShape) {
  auto* under = Box("Under", {0, 0}, {960, 540});
  under->transform()->SetAsFirstSibling();
  auto* below = under->gameObject()->AddComponent<Clicks>();
  auto* c = Circle();
  auto* hits = c->gameObject()->AddComponent<Clicks>();
  c->fill = false;
  c->thickness = 10;
  // Builds the shape from the fields set above before the first click tests it.
  engine::Canvas::ForceUpdateCanvases();
  es->InjectClick({150, 150});  // the ring's hole
  EXPECT_EQ(below->count, 1);
  EXPECT_EQ(hits->count, 0);
  // 45 from the centre, between the inner rim at 40 and the outer one at 50. The corner click that
  // follows is about 68 away and so outside the circle.
  es->InjectClick({195, 150});  // on the band
  EXPECT_EQ(hits->count, 1);
  es->InjectClick({102, 102});  // the rectangle's corner, outside the circle
  EXPECT_EQ(below->count, 2);

  // A half disc: the hit area is the rim polygon closed by its chord, not the drawn fan.
  c->fill = true;
  c->fillPercent = 0.5f;
  // Both fields were written directly, so the test has to ask for the rebuild itself before it
  // clicks.
  c->SetVerticesDirty();
  engine::Canvas::ForceUpdateCanvases();
  es->InjectClick({150, 190});
  EXPECT_EQ(hits->count, 2);
  // The rim ends at 162 degrees, so the chord runs from (50, 0) to about (-47.6, 15.5) and crosses
  // the centre line nearly 8 above the centre. A click 1 above the centre is below that line and
  // falls through, although the drawn fan covers the spot.
  es->InjectClick({150, 151});  // the centre lies below the chord
  EXPECT_EQ(below->count, 3);
  es->InjectClick({150, 120});  // the undrawn lower half
  EXPECT_EQ(below->count, 4);

  // Without a sprite the whole rectangle takes touches.
  c->SetSprite(nullptr);
  es->InjectClick({102, 102});
  EXPECT_EQ(hits->count, 3);
}

TEST_F(CircleImageTest, ADiscAndARingOnScreen) {
  auto* disc = Circle({100, 100}, {100, 100});
  disc->SetColor({1, 0, 0, 1});
  auto* ring = Circle({300, 100}, {100, 100});
  ring->SetColor({0, 0, 1, 1});
  ring->fill = false;
  ring->thickness = 12;
  auto fb = Render();
  SavePng(fb, "circle_image");
  // The background is read from a spot far from both shapes, so the comparisons do not depend on
  // the clear colour.
  const Color32 empty = fb.GetPixel(600, 400);
  // Two corners of each bounding rectangle, a few pixels inside it. An uncut quad would colour
  // them.
  for (Vector2 corner : {Vector2(102, 102), Vector2(197, 197), Vector2(302, 197), Vector2(397, 102)})
    EXPECT_EQ(fb.GetPixel(static_cast<int>(corner.x), static_cast<int>(corner.y)), empty) << corner;
  EXPECT_EQ(fb.GetPixel(150, 150), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(fb.GetPixel(350, 150), empty);                      // the ring's hole
  // 44 from the centre at 350, within a band that runs from 38 to 50. The last check takes the
  // same distance straight down.
  EXPECT_EQ(fb.GetPixel(394, 150), (Color32{0, 0, 255, 255}));  // its band
  EXPECT_EQ(fb.GetPixel(350, 106), (Color32{0, 0, 255, 255}));
}

// ---- extended image and helpers ----

class CountingImage : public ImagePro {
 public:
  int reassigned = 0;

 protected:
  // Replaces the hook without calling the base version, so this class counts reassignments and
  // does nothing else with them.
  void SpriteReassign() override { ++reassigned; }
};

using ImageProTest = PictureTest;

TEST_F(ImageProTest, WithTheMaskOffItIsTheEngineImage) {
  engine::SpriteImport imp;
  imp.border = {4, 4, 4, 4};
  auto sprite = Plain(16, 16, {255, 255, 255, 255}, imp);
  for (auto type : {engine::ImageType::Simple, engine::ImageType::Sliced, engine::ImageType::Tiled}) {
    auto* pro = Widget<ImagePro>("Pro", {0, 0}, {90, 50});
    auto* plain = Widget<engine::Image>("Plain", {0, 0}, {90, 50});
    // The cast gives both entries the type engine::Image*, which the braced list needs for its
    // element type. Both widgets are then set up through the same base-class calls.
    for (engine::Image* i : {static_cast<engine::Image*>(pro), plain}) {
      i->SetSprite(sprite);
      i->SetType(type);
    }
    auto a = Built(pro), b = Built(plain);
    ASSERT_EQ(a.vertexCount(), b.vertexCount());
    for (int v = 0; v < a.vertexCount(); ++v) {
      EXPECT_EQ(Pos(a, v), Pos(b, v));
      EXPECT_EQ(Uv(a, v), Uv(b, v));
    }
    // Equal vertices alone would not show that they are joined into the same triangles.
    EXPECT_EQ(a.indices, b.indices);
  }
  // It is its own image target, for the asset framework and the localisation binding.
  auto* pro = Widget<ImagePro>("Target", {0, 0}, {10, 10});
  // Compared as core::IImageTarget*, because a base part of an object may lie at another address
  // than the object itself.
  EXPECT_EQ(Trelm::UIFramwork::ImageSpriteTarget::For(pro), static_cast<core::IImageTarget*>(pro));
}

TEST_F(ImageProTest, SettingTheSameSpriteStillReassigns) {
  auto* img = Widget<CountingImage>("Pro", {0, 0}, {50, 50});
  auto sprite = Plain(8, 8);
  img->SetSprite(sprite);
  img->SetSprite(sprite);
  // Two calls with one sprite count twice: the hook is not skipped when the value is unchanged.
  EXPECT_EQ(img->reassigned, 2);
  EXPECT_EQ(img->sprite(), sprite);
}

TEST_F(ImageProTest, TheCircleMaskCutsThePictureAndItsTouches) {
  auto* under = Box("Under", {0, 0}, {960, 540});
  auto* below = under->gameObject()->AddComponent<Clicks>();
  auto* img = Widget<ImagePro>("Pro", {100, 100}, {100, 100});
  auto* hits = img->gameObject()->AddComponent<Clicks>();
  img->rectTransform()->SetPivot({0.5f, 0.5f});
  img->rectTransform()->SetAnchoredPosition({150, 150});
  img->SetSprite(Plain(16, 16));
  // Held by reference; the settings live inside the image, and a copy would leave the picture as
  // it was.
  auto& mask = img->MaskExtend();
  mask.m_IsUseMaskImage = true;
  mask.m_Fill = false;
  mask.m_TrisCont = 10;
  img->SetVerticesDirty();
  engine::Canvas::ForceUpdateCanvases();
  // Same count as the CircleImage ring: 20 outer and 20 inner points. The thickness of 10 puts the
  // band between 40 and 50 from the centre, which the two clicks below rely on.
  EXPECT_EQ(img->mesh().vertexCount(), 40);
  es->InjectClick({150, 150});
  EXPECT_EQ(below->count, 1);
  es->InjectClick({195, 150});
  EXPECT_EQ(hits->count, 1);

  // A new fill share waits for the next rebuild.
  mask.m_Fill = true;
  img->SetVerticesDirty();
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_EQ(img->mesh().vertexCount(), 21);
  // Stores the share without marking the mesh dirty, so the update that follows keeps the full
  // disc's 21 vertices. SetColor then dirties the image for its own reasons, and that rebuild
  // picks up the half: 10 rim points and the centre.
  img->ModifyFillPercent(0.5f);
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(img->mesh().vertexCount(), 21);
  img->SetColor({1, 0, 0, 1});
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(img->mesh().vertexCount(), 11);

  // The ring thickness is held to half the width every frame.
  mask.m_TrisCont = 400;
  Run(1.0f / 64);
  // Half the width of 100. The value is corrected in the settings themselves, not just where the
  // mesh is built.
  EXPECT_EQ(mask.m_TrisCont, 50);
}

TEST_F(ImageProTest, TheLocalisationBindingSwapsTheSpriteWithTheLanguage) {
  auto english = Plain(8, 8), indonesian = Plain(12, 6);
  auto* img = Widget<ImagePro>("Pro", {0, 0}, {50, 50});
  auto& loc = img->LocalizationImageExtend();
  loc.m_IsUseLocalization = true;
  // The sprite list is indexed by the language's enumerator value.
  loc.m_LocalSprites[static_cast<size_t>(LanguageType::English)] = english;
  loc.m_LocalSprites[static_cast<size_t>(LanguageType::Indonesia)] = indonesian;
  auto& lm = Trelm::UGUIPro::LocalizationManager::Instance();
  // Chosen before the first frame, so that the refresh in Start already finds English.
  lm.SetLanguage(LanguageType::English);
  Run(1.0f / 64);  // Start refreshes the picture
  EXPECT_EQ(img->sprite(), english);
  lm.SetLanguage(LanguageType::Indonesia);
  // No frame runs between the switch and this check, so the sprite has to change within
  // SetLanguage itself.
  EXPECT_EQ(img->sprite(), indonesian);
  lm.SetLanguage(LanguageType::English);
  EXPECT_EQ(img->sprite(), english);
}

TEST_F(ImageProTest, ColourSwapFindsAReplacedImage) {
  auto* first = Box("Swap", {0, 0}, {20, 20});
  auto* go = first->gameObject();
  auto* swap = go->AddComponent<ImgColorSwap>();
  swap->m_normalColor = {0, 1, 0, 1};
  swap->m_highColor = {1, 0, 0, 1};
  swap->SwapColor(true);
  EXPECT_EQ(first->color(), Color(1, 0, 0, 1));
  // The image that the first swap coloured is gone, and a new one sits on the same object. The
  // second swap has to find it there and not hold on to the old pointer.
  engine::Object::DestroyImmediate(first);
  auto* second = go->AddComponent<engine::Image>();
  swap->SwapColor(false);
  EXPECT_EQ(second->color(), Color(0, 1, 0, 1));
}

TEST_F(ImageProTest, GreyScriptGreysTheSubtreeAndBack) {
  auto* root = Box("Root", {100, 100}, {200, 100});
  root->SetColor({1, 0, 0, 1});
  auto* child = Box("Child", {120, 0}, {60, 60}, root->transform());
  child->SetColor({0, 0.5f, 1, 1});
  auto* grey = root->gameObject()->AddComponent<UIGreyScript>();
  grey->ApplyGray();
  ASSERT_NE(root->material(), nullptr);
  EXPECT_TRUE(root->material()->IsGrey());
  EXPECT_TRUE(child->material()->IsGrey());
  // With a material of its own, a graphic can be greyed without touching others that would share
  // it.
  EXPECT_NE(root->material(), child->material());  // one material each
  auto fb = Render();
  SavePng(fb, "grey_script");
  // The child starts at (220, 100) on screen and is 60 x 60, so (250, 130) is its middle, while
  // (150, 150) shows the root alone.
  for (Vector2 p : {Vector2(150, 150), Vector2(250, 130)}) {
    const Color32 c = fb.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(c.r, c.g) << p;
    EXPECT_EQ(c.g, c.b) << p;
    // Black has equal channels too; this makes sure that something grey was drawn.
    EXPECT_GT(c.r, 0) << p;
  }
  // Writing the field does nothing by itself; ApplyGray is what carries it to the materials.
  grey->isGray = false;
  grey->ApplyGray();
  EXPECT_FALSE(root->material()->IsGrey());
  fb = Render();
  EXPECT_EQ(fb.GetPixel(150, 150), (Color32{255, 0, 0, 255}));
}

TEST_F(ImageProTest, FadeReachesZeroAfterSixTenthsOfASecond) {
  auto* img = Box("Fade", {0, 0}, {20, 20});
  auto* fade = img->gameObject()->AddComponent<ImgFade>();
  fade->SetFadeStatus(false);
  // Longer than a whole fade, so the unchanged alpha shows that none was started.
  Run(0.7f);
  EXPECT_EQ(img->color().a, 1.0f);
  fade->SetFadeStatus(true);
  Run(0.3f);
  EXPECT_GT(img->color().a, 0.0f);
  EXPECT_LT(img->color().a, 1.0f);
  // 0.3 + 0.32 = 0.62 seconds, slightly past the 0.6 the fade takes, which leaves room for the
  // frame step.
  Run(0.32f);
  EXPECT_EQ(img->color().a, 0.0f);
  // Turning the status off leaves alpha where it is. An image faded to zero stays invisible until
  // something else sets its colour.
  fade->SetFadeStatus(false);  // does not bring it back
  Run(0.2f);
  EXPECT_EQ(img->color().a, 0.0f);
}

}  // namespace

namespace {

// The readers as templates use them: settings in, a configured component out.
template <class T>
T* FromTemplate(engine::GameObject* go, const std::string& type, const nlohmann::json& settings) {
  Trelm::UIFramwork::RegisterWindowTemplateReaders();
  // Resolves nothing: the settings in these tests name no assets, so each lookup can answer null.
  const engine::AssetResolver none = [](const std::string&, engine::AssetKind) { return nullptr; };
  const std::string name = "TestTemplate";
  auto reader = engine::ComponentRegistry::Find(type);
  // An unregistered type gives null. Some callers below use the result directly, so a missing
  // registration would show there as a null dereference.
  if (!reader) return nullptr;
  // Works in two steps: the reader turns the settings into a function, which is then applied to
  // the object and adds the configured component.
  reader(engine::ComponentSettings(type, settings, none, name))(*go);
  return go->GetComponent<T>();
}

TEST_F(PictureTest, TemplatesReadTheWidgetsAndTheirEnumerationsByNumberOrName) {
  testsupport::LogCapture log;
  // Makes a new object on each call, so that a component read for one case is not found again by
  // GetComponent in the next.
  auto go = [&](const char* n) { return testsupport::PlaceUI(n, canvas->transform(), {0, 0}, {50, 50}); };
  auto* m = FromTemplate<MirrorImage>(go("M1"), "MirrorImage", {{"mirrorType", "Quarter"}, {"imageType", "Sliced"}});
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->mirrorType(), MirrorImage::MirrorType::Quarter);
  EXPECT_EQ(m->type(), engine::ImageType::Sliced);
  // An enumeration may come as a number or as a name; here 1 stands for Vertical. A value outside
  // the enumeration, 7 below, falls back to Horizontal with a logged message, and an unknown name
  // falls back in the same way.
  EXPECT_EQ(FromTemplate<MirrorImage>(go("M2"), "MirrorImage", {{"mirrorType", 1}})->mirrorType(),
            MirrorImage::MirrorType::Vertical);
  EXPECT_EQ(FromTemplate<MirrorImage>(go("M3"), "MirrorImage", {{"mirrorType", 7}})->mirrorType(),
            MirrorImage::MirrorType::Horizontal);
  EXPECT_TRUE(log.Contains("unknown mirrorType 7; read as Horizontal"));
  EXPECT_EQ(FromTemplate<SF::HollowOutMask>(go("H1"), "HollowOutMask", {{"maskType", "Circle"}})->maskType(),
            SF::MaskType::Circle);
  EXPECT_EQ(FromTemplate<SF::HollowOutMask>(go("H2"), "HollowOutMask", {{"maskType", "Star"}})->maskType(),
            SF::MaskType::Box);
  EXPECT_TRUE(log.Contains("unknown maskType \"Star\"; read as Box"));
  auto* pro = FromTemplate<ImagePro>(go("P"), "ImagePro",
                                     {{"m_IsUseMaskImage", true}, {"m_Fill", false}, {"m_Segements", 12}, {"color", {1, 0, 0}}});
  ASSERT_NE(pro, nullptr);
  EXPECT_TRUE(pro->MaskExtend().m_IsUseMaskImage);
  EXPECT_FALSE(pro->MaskExtend().m_Fill);
  EXPECT_EQ(pro->MaskExtend().m_Segements, 12);
  // The template gives three colour components; the missing alpha is read as 1.
  EXPECT_EQ(pro->color(), Color(1, 0, 0, 1));
  auto* circle = FromTemplate<CircleImage>(go("C"), "CircleImage", {{"fillPercent", 0.25}, {"segements", 8}});
  EXPECT_EQ(circle->segements, 8);
  EXPECT_FLOAT_EQ(circle->fillPercent, 0.25f);
  EXPECT_FALSE(FromTemplate<UIGreyScript>(go("G"), "UIGreyScript", {{"isGray", false}})->isGray);
  EXPECT_EQ(FromTemplate<ImgColorSwap>(go("S"), "ImgColorSwap", {{"m_highColor", {0, 0, 1, 1}}})->m_highColor,
            Color(0, 0, 1, 1));
  // Has no settings to give, so an empty object has to be enough for the reader to add the
  // component.
  EXPECT_NE(FromTemplate<ImgFade>(go("F"), "ImgFade", nlohmann::json::object()), nullptr);
}

}  // namespace
