#include "support/drawn_text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/render/rasterizer.h"
#include "engine/transform.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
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

::testing::AssertionResult ShowsText(const engine::Texture2D& picture, engine::RectInt region, std::string_view text,
                                     int fontSize, Ink ink, engine::FontStyle style) {
  auto font = engine::Font::GetDefault();
  if (!font) return ::testing::AssertionFailure() << "no stock font";
  engine::TextGenerationSettings settings;
  settings.font = font;
  settings.fontSize = fontSize;
  settings.fontStyle = style;
  settings.richText = false;
  settings.textAnchor = engine::TextAnchor::LowerLeft;
  settings.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
  settings.generationExtents = {4096, 1024};
  settings.pivot = {0, 0};
  engine::TextGenerator generator;
  generator.Populate(text, settings);
  const auto& verts = generator.verts();
  if (verts.size() < 4) return ::testing::AssertionFailure() << "\"" << text << "\" lays out no glyph";

  // The glyphs' coverage alone, on whole pixels as the renderer snaps a label, with a margin.
  float lx = 1e9f, ly = 1e9f, hx = -1e9f, hy = -1e9f;
  for (const auto& v : verts) {
    lx = std::min(lx, v.position.x);
    ly = std::min(ly, v.position.y);
    hx = std::max(hx, v.position.x);
    hy = std::max(hy, v.position.y);
  }
  constexpr int kMargin = 2;
  const float ox = kMargin - std::floor(lx), oy = kMargin - std::floor(ly);
  const int w = static_cast<int>(std::ceil(hx + ox)) + kMargin, h = static_cast<int>(std::ceil(hy + oy)) + kMargin;
  engine::FrameBuffer cover(w, h);
  cover.Clear({0, 0, 0, 255});
  engine::DrawGlyphCoverage(cover, verts, *font, {ox, oy});
  constexpr int kSolid = 230, kClear = 13;
  std::vector<std::pair<int, int>> solid, clear;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int c = cover.GetPixel(x, y).r;
      if (c >= kSolid) solid.emplace_back(x, y);
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          near = nx >= 0 && ny >= 0 && nx < w && ny < h && cover.GetPixel(nx, ny).r > kClear;
        }
      if (!near) clear.emplace_back(x, y);
    }
  if (solid.empty()) return ::testing::AssertionFailure() << "\"" << text << "\" covers no pixel whole";

  // Every place of the text's box inside the region; the best one decides.
  const int pw = picture.width();
  std::vector<uint8_t> inked(static_cast<size_t>(pw) * static_cast<size_t>(picture.height()));
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < pw; ++x) inked[static_cast<size_t>(y) * pw + x] = ink(picture.GetPixel32(x, y)) ? 1 : 0;
  auto inkAt = [&](int x, int y) { return inked[static_cast<size_t>(y) * pw + x] != 0; };
  const int x0 = std::max(0, region.x), y0 = std::max(0, region.y);
  const int x1 = std::min(picture.width(), region.x + region.width) - w;
  const int y1 = std::min(picture.height(), region.y + region.height) - h;
  int bestMissing = -1, bestStray = 0, bestX = 0, bestY = 0;
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      int missing = 0;
      for (const auto& [x, y] : solid)
        if (!inkAt(px + x, py + y) && ++missing > static_cast<int>(solid.size()) / 4) break;
      if (bestMissing >= 0 && missing > bestMissing) continue;
      int stray = 0;
      for (const auto& [x, y] : clear) stray += inkAt(px + x, py + y) ? 1 : 0;
      if (bestMissing < 0 || missing + stray < bestMissing + bestStray) {
        bestMissing = missing;
        bestStray = stray;
        bestX = px;
        bestY = py;
      }
    }
  if (bestMissing < 0)
    return ::testing::AssertionFailure() << "the region " << region.width << " x " << region.height
                                         << " is smaller than \"" << text << "\" (" << w << " x " << h << ")";
  const int solidN = static_cast<int>(solid.size());
  // A picture's text sits on fractions of a pixel the whole-pixel search does not: a few solid
  // pixels of the copy fall on the glyphs' edges there.
  if (bestMissing <= solidN / 20 && bestStray <= solidN / 50) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the picture does not show \"" << text << "\" at size " << fontSize
                                       << " in the region at " << region.x << "," << region.y << ": at its best place ("
                                       << bestX << "," << bestY << ") " << bestMissing << " of " << solidN
                                       << " pixels the glyphs cover whole have no ink and " << bestStray
                                       << " pixels off the glyphs have ink";
}

}  // namespace testsupport
