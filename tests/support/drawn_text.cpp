#include "support/drawn_text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/render/rasterizer.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/ui_renderer.h"

namespace testsupport {

namespace {

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, x1 and y1 past the end
  bool Contains(int x, int y, int slack) const {
    return x >= x0 - slack && x < x1 + slack && y >= y0 - slack && y < y1 + slack;
  }
  Box Union(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

engine::Camera* CameraOf(const engine::Component* c) {
  engine::Canvas* canvas = engine::Canvas::CanvasOf(c->gameObject());
  return canvas ? canvas->eventCamera() : nullptr;
}

// The screen box of points given in the label's local space.
Box ScreenBox(const engine::Transform* t, engine::Camera* cam, const engine::Vector3* local, int n) {
  float lx = 1e9f, ly = 1e9f, hx = -1e9f, hy = -1e9f;
  for (int i = 0; i < n; ++i) {
    const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, t->TransformPoint(local[i]));
    lx = std::min(lx, p.x);
    ly = std::min(ly, p.y);
    hx = std::max(hx, p.x);
    hy = std::max(hy, p.y);
  }
  return {static_cast<int>(std::floor(lx)), static_cast<int>(std::floor(ly)), static_cast<int>(std::ceil(hx)),
          static_cast<int>(std::ceil(hy))};
}

Box Clip(Box b) {
  b.x0 = std::clamp(b.x0, 0, engine::Screen::width);
  b.x1 = std::clamp(b.x1, 0, engine::Screen::width);
  b.y0 = std::clamp(b.y0, 0, engine::Screen::height);
  b.y1 = std::clamp(b.y1, 0, engine::Screen::height);
  return b;
}

}  // namespace

bool Ink::operator()(const engine::Color32& c) const {
  const int lum = (c.r * 3 + c.g * 6 + c.b) / 10;
  return dark ? lum < threshold : lum > threshold;
}

engine::RectInt ScreenRectOf(const engine::Component* c) {
  engine::Vector3 corners[4];
  c->gameObject()->rectTransform()->GetWorldCorners(corners);
  engine::Camera* cam = CameraOf(c);
  engine::Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
  for (const auto& w : corners) {
    const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, w);
    lo = engine::Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = engine::Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  const int x = static_cast<int>(lo.x + 0.5f), y = static_cast<int>(lo.y + 0.5f);
  return {x, y, static_cast<int>(hi.x + 0.5f) - x, static_cast<int>(hi.y + 0.5f) - y};
}

int CountInk(const std::vector<engine::Color32>& pixels, Ink ink) {
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), ink));
}

::testing::AssertionResult DrawsText(const engine::Text* label, std::string_view expected, Ink ink, int slackPx) {
  if (!engine::Object::IsAlive(label)) return ::testing::AssertionFailure() << "the label is gone";
  const std::string name = label->gameObject()->name();
  engine::RectTransform* rt = label->rectTransform();
  if (!rt) return ::testing::AssertionFailure() << "label '" << name << "' has no rectangle";

  // What is on screen. Rendered first: the layout below may add glyphs to the font's atlas.
  engine::FrameBuffer screen;
  engine::UIRenderer::RenderScreen(screen);

  // The expected text drawn alone, white on black, as the label's mesh would draw it: the
  // generator's quads (canvas pixels around the pivot) brought into the label's space with
  // the mesh's pixel snapping, onto the screen, sampling the font's atlas. Red is coverage.
  engine::TextGenerator generator;
  generator.Populate(expected, label->GetGenerationSettings(rt->rect().size()));
  const auto& verts = generator.verts();
  const float unitsPerPixel = 1.0f / label->pixelsPerUnit();
  engine::Vector2 snap;
  if (!verts.empty()) {
    const engine::Vector2 first = engine::Vector2(verts[0].position) * unitsPerPixel;
    snap = label->PixelAdjustPoint(first) - first;
  }
  engine::Camera* cam = CameraOf(label);
  const engine::TextureView atlas = label->mainTextureView();
  engine::FrameBuffer cover(screen.width(), screen.height());
  cover.Clear({0, 0, 0, 255});
  engine::Rasterizer raster(cover);
  engine::DrawState state;
  state.texture = &atlas;
  std::vector<Box> glyphs;
  for (size_t q = 0; q + 3 < verts.size(); q += 4) {
    engine::ScreenVertex sv[4];
    engine::Vector3 local[4];
    for (int i = 0; i < 4; ++i) {
      const engine::UIVertex& v = verts[q + static_cast<size_t>(i)];
      local[i] = v.position * unitsPerPixel + engine::Vector3(snap.x, snap.y, 0);
      const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, rt->TransformPoint(local[i]));
      sv[i] = {p.x, p.y, engine::Color::white(), v.uv0.x, v.uv0.y};
    }
    raster.DrawTriangle(sv[0], sv[1], sv[2], state);
    raster.DrawTriangle(sv[2], sv[3], sv[0], state);
    glyphs.push_back(ScreenBox(rt, cam, local, 4));
  }

  // The label's rectangle (less the pixel its rounded edges may gain) and the glyphs'
  // surroundings, not more: what lies around a label (a panel, a button's edge) may well
  // pass for ink.
  const engine::RectInt r = ScreenRectOf(label);
  Box region{r.x + 1, r.y + 1, r.xMax() - 1, r.yMax() - 1};
  for (const auto& g : glyphs) region = region.Union({g.x0 - slackPx, g.y0 - slackPx, g.x1 + slackPx, g.y1 + slackPx});
  region = Clip(region);

  // Where a glyph covers a pixel (nearly) whole there must be ink; where no glyph comes
  // within the slack there must be none. Edge pixels in between go either way.
  constexpr int kSolid = 230, kClear = 13;
  auto coverage = [&](int x, int y) { return static_cast<int>(cover.GetPixel(x, y).r); };
  auto nearGlyph = [&](int x, int y) {
    for (int dy = -slackPx; dy <= slackPx; ++dy)
      for (int dx = -slackPx; dx <= slackPx; ++dx)
        if (coverage(x + dx, y + dy) > kClear) return true;
    return false;
  };
  int inkTotal = 0, stray = 0, solid = 0, missing = 0;
  Box inkBox{region.x1, region.y1, region.x0, region.y0};
  for (int y = region.y0; y < region.y1; ++y) {
    for (int x = region.x0; x < region.x1; ++x) {
      const bool inked = ink(screen.GetPixel(x, y));
      if (coverage(x, y) >= kSolid) {
        ++solid;
        missing += inked ? 0 : 1;
      }
      if (!inked) continue;
      ++inkTotal;
      inkBox = inkBox.Union({x, y, x + 1, y + 1});
      if (!nearGlyph(x, y)) ++stray;
    }
  }
  // A pixel or two of a neighbour's edge, or of a rounding the copy does not share, is let
  // through; a letter of its own is not.
  if (missing <= solid / 100 && stray <= inkTotal / 200) return ::testing::AssertionSuccess();

  std::ostringstream why;
  why << "label '" << name << "' does not show \"" << expected << "\" (it holds \"" << label->text() << "\"): "
      << missing << " of " << solid << " pixels the expected glyphs cover have no ink, " << stray << " of "
      << inkTotal << " ink pixels lie off them";
  if (inkTotal > 0) why << "; ink spans x " << inkBox.x0 << ".." << inkBox.x1 << ", y " << inkBox.y0 << ".." << inkBox.y1;
  if (!glyphs.empty()) {
    Box want = glyphs.front();
    for (const auto& g : glyphs) want = want.Union(g);
    why << "; the glyphs span x " << want.x0 << ".." << want.x1 << ", y " << want.y0 << ".." << want.y1;
  }
  return ::testing::AssertionFailure() << why.str();
}

}  // namespace testsupport
