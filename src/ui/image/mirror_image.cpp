/*
 * Builds meshes that show a half or quarter picture together with its reflection. OnPopulateMesh
 * picks a builder by image type; each works from the pixel-adjusted rectangle and the assigned
 * sprite's metrics, and clears the helper before writing vertices. Without a border the sliced
 * builder hands over to the simple one, and the sliced and tiled builders both size their borders
 * through FitMirrorBorders. Reflection comes from running texture coordinates backwards, not from
 * flipping geometry.
 */
#include "ui/image/mirror_image.h"

#include <cmath>

#include "core/log/debuger.h"
#include "engine/ui/canvas.h"

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Each entry packs a column edge in x and a row edge in y. GenerateSlicedMirror writes all four
// before reading any, so nothing carries over between widgets.
std::array<Vector2, 4> MirrorImage::s_MirrorVerts;
std::array<Vector2, 4> MirrorImage::s_MirrorUVs;

namespace {

constexpr double kMaxVertices = 65000.0;

// Returns a reference so that FitMirrorBorders can scale in place: axis is the near side, axis + 2
// the far one.
float& At(Vector4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }

// Whole tiles needed to cover a span; none for an empty span or a tile of no size.
int64_t TileCount(float span, float tile) {
  if (!(span > 0) || !(tile > 0)) return 0;
  // A partly covered tile counts whole: a span of 250 with tiles of 100 gives 3, and the last is
  // clipped when its quad is built.
  double n = std::ceil(static_cast<double>(span) / tile);
  return std::isfinite(n) ? static_cast<int64_t>(n) : 0;
}

// A count from a target tile number: at least one tile where the span has any.
int64_t Floor(double target, float span) {
  if (!(span > 0)) return 0;
  // Raised to one so that a span with length keeps a tile: 0.4 gives 1, 7.9 gives 7, NaN gives 1.
  if (!(target >= 1) || !std::isfinite(target)) return 1;
  return static_cast<int64_t>(std::floor(target));
}

}  // namespace

void MirrorImage::SetMirrorType(MirrorType t) {
  if (m_mirrorType == t) return;
  m_mirrorType = t;
  SetVerticesDirty();
}

// Divisor from sprite pixels to canvas units: 200 pixels per unit over a reference of 100 gives 2,
// so 64 pixels take 32 units. A reference that is not positive falls back to 100.
float MirrorImage::mirrorPixelsPerUnit() const {
  const auto& s = sprite();
  const float spritePPU = s ? s->pixelsPerUnit() : 100.0f;
  engine::Canvas* c = canvas();
  float refPPU = c ? c->referencePixelsPerUnit : 100.0f;
  if (!(refPPU > 0)) refPPU = 100.0f;
  return spritePPU / refPPU;
}

engine::SpriteMetrics MirrorImage::assignedMetrics() const { return MetricsOf(sprite().get()); }

void MirrorImage::SetNativeSize() {
  const auto& s = sprite();
  engine::RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  const float ppu = mirrorPixelsPerUnit();
  float w = s->rect().width / ppu, h = s->rect().height / ppu;
  if (m_mirrorType == MirrorType::Horizontal || m_mirrorType == MirrorType::Quarter) w *= 2;
  if (m_mirrorType == MirrorType::Vertical || m_mirrorType == MirrorType::Quarter) h *= 2;
  // With the anchors together the size delta is the size itself. A 64 x 32 sprite at ratio 1
  // becomes 128 x 32 for Horizontal and 128 x 64 for Quarter.
  rt->anchorMax = rt->anchorMin;
  rt->SetSizeDelta({w, h});
  SetAllDirty();
}

void MirrorImage::OnPopulateMesh(engine::VertexHelper& vh) {
  if (!activeSprite()) {
    engine::Image::OnPopulateMesh(vh);
    return;
  }
  // Nothing can show in a rectangle of no area: said once until it has one again.
  const Rect r = GetPixelAdjustedRect();
  if (r.width > 0 && r.height > 0) {
    warnedEmpty_ = false;
  } else if (!warnedEmpty_) {
    warnedEmpty_ = true;
    Debuger::Warn("MirrorImage {0}: the rectangle is {1} x {2}; nothing to draw", gameObject()->name(), r.width,
                  r.height);
  }
  switch (type()) {
    case Type::Simple: GenerateSimpleMirror(vh, preserveAspect()); break;
    case Type::Sliced: GenerateSlicedMirror(vh); break;
    case Type::Tiled: GenerateTiledMirror(vh); break;
    case Type::Filled: vh.Clear(); break;
  }
}

// Turns padding into shares of the sprite size, then applies them to the rectangle: width 100 with
// 10 left and 20 right gives 0.1 and 0.8, so a 200 wide rectangle is drawn from 20 to 160.
Vector4 MirrorImage::GetMirrorDrawingRect(bool preserveAspect) const {
  const engine::SpriteMetrics m = assignedMetrics();
  const Vector4 pad = m.padding;
  const Vector2 size = m.size;
  Rect r = GetPixelAdjustedRect();
  const float w = std::round(size.x), h = std::round(size.y);
  // Without a sprite size the padding has nothing to be a share of.
  const Vector4 v = w > 0 && h > 0 ? Vector4(pad.x / w, pad.y / h, (w - pad.z) / w, (h - pad.w) / h) : Vector4(0, 0, 1, 1);
  // Shrinks one axis and shares the freed length out by the pivot: a 2:1 sprite in 100 x 100 gets
  // height 50, and pivot 0.5 moves its bottom up by 25. The zero checks protect both ratio
  // divisions.
  if (preserveAspect && size.sqrMagnitude() > 0 && r.height != 0 && size.y != 0) {
    const float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform() ? rectTransform()->pivot : Vector2(0.5f, 0.5f);
    if (spriteRatio > rectRatio) {
      const float old = r.height;
      r.height = r.width * (1.0f / spriteRatio);
      r.y += (old - r.height) * pivot.y;
    } else {
      const float old = r.width;
      r.width = r.height * spriteRatio;
      r.x += (old - r.width) * pivot.x;
    }
  }
  return {r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w};
}

void MirrorImage::GenerateSimpleMirror(engine::VertexHelper& vh, bool preserveAspect) const {
  const Vector4 d = GetMirrorDrawingRect(preserveAspect);
  const Vector4 uv = assignedMetrics().outerUV;
  const float x0 = d.x, y0 = d.y, x1 = d.z, y1 = d.w;
  const float mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.5f;
  float R = x1, T = y1;
  if (m_mirrorType == MirrorType::Horizontal) R = mx;
  if (m_mirrorType == MirrorType::Vertical) T = my;
  if (m_mirrorType == MirrorType::Quarter) R = mx, T = my;
  const engine::Color32 c(color());
  vh.Clear();
  auto add = [&](float x, float y, float u, float v) { vh.AddVert(Vector3(x, y, 0), c, Vector2(u, v)); };
  add(x0, y0, uv.x, uv.y);
  add(x0, T, uv.x, uv.w);
  add(R, T, uv.z, uv.w);
  add(R, y0, uv.z, uv.y);
  // Indices follow the order of the add calls and all triangles wind the same way; moving an add
  // means renumbering them.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
  if (m_mirrorType == MirrorType::Vertical) {
    add(x0, y1, uv.x, uv.y);
    add(x1, y1, uv.z, uv.y);
    vh.AddTriangle(1, 4, 5);
    vh.AddTriangle(5, 2, 1);
    return;
  }
  // The right half, up to the drawn part's top.
  add(x1, y0, uv.x, uv.y);
  add(x1, T, uv.x, uv.w);
  vh.AddTriangle(3, 2, 5);
  vh.AddTriangle(5, 4, 3);
  if (m_mirrorType != MirrorType::Quarter) return;
  add(x1, y1, uv.x, uv.y);
  add(mx, y1, uv.z, uv.y);
  add(x0, y1, uv.x, uv.y);
  vh.AddTriangle(6, 5, 2);
  vh.AddTriangle(2, 7, 6);
  vh.AddTriangle(7, 2, 1);
  vh.AddTriangle(1, 8, 7);
}

// Scales the borders by what pixel adjustment did to the rectangle, then again if they do not fit.
// On a mirrored axis the near border counts twice and the far one not at all: Horizontal with left
// 30 in width 40 needs 60, so both sides shrink by 40 / 60 and left becomes 20.
Vector4 MirrorImage::FitMirrorBorders(Vector4 border, const Rect& adjusted) const {
  const Rect full = rectTransform() ? rectTransform()->rect() : Rect();
  for (int axis = 0; axis < 2; ++axis) {
    const float fullSize = axis == 0 ? full.width : full.height;
    const float adjSize = axis == 0 ? adjusted.width : adjusted.height;
    if (fullSize != 0) {
      const float s = adjSize / fullSize;
      At(border, axis) *= s;
      At(border, axis + 2) *= s;
    }
    float combined = At(border, axis) + At(border, axis + 2);
    if (m_mirrorType == MirrorType::Quarter) combined = 2 * At(border, axis);
    else if (m_mirrorType == MirrorType::Horizontal && axis == 0) combined = 2 * border.x;
    else if (m_mirrorType == MirrorType::Vertical && axis == 1) combined = 2 * border.y;
    if (combined != 0 && adjSize < combined) {
      const float s = adjSize / combined;
      At(border, axis) *= s;
      At(border, axis + 2) *= s;
    }
  }
  return border;
}

void MirrorImage::GenerateSlicedMirror(engine::VertexHelper& vh) const {
  const engine::SpriteMetrics m = assignedMetrics();
  if (!m.hasBorder()) {
    GenerateSimpleMirror(vh, false);
    return;
  }
  const Vector4 o = m.outerUV, in = m.innerUV;
  const float ppu = mirrorPixelsPerUnit();
  const Rect r = GetPixelAdjustedRect();
  const Vector4 b = FitMirrorBorders(m.border / ppu, r);
  const Vector4 p = m.padding / ppu;
  auto& verts = s_MirrorVerts;
  auto& uvs = s_MirrorUVs;
  verts[0] = {p.x, p.y};
  verts[3] = {r.width - p.z, r.height - p.w};
  verts[1] = {b.x, b.y};
  verts[2] = {r.width - b.z, r.height - b.w};
  uvs[0] = {o.x, o.y};
  uvs[1] = {in.x, in.y};
  uvs[2] = {in.z, in.w};
  uvs[3] = {o.z, o.w};
  // The far bands are the near ones drawn backwards, so they take the near bands' size.
  verts[2] = {r.width - (verts[1].x - verts[0].x), r.height - (verts[1].y - verts[0].y)};
  // On a mirrored axis the last two coordinates are the first two in reverse. Outer u 0 and inner
  // u 0.25 give 0, 0.25, 0.25, 0: the middle column stretches one texture column and the far band
  // runs backwards.
  switch (m_mirrorType) {
    case MirrorType::Horizontal:
      uvs[2] = {in.x, in.w};
      uvs[3] = {o.x, o.w};
      break;
    case MirrorType::Vertical:
      uvs[2] = {in.z, in.y};
      uvs[3] = {o.z, o.y};
      break;
    case MirrorType::Quarter:
      uvs[2] = {in.x, in.y};
      uvs[3] = {o.x, o.y};
      break;
  }
  for (auto& v : verts) v = v + Vector2(r.x, r.y);
  vh.Clear();
  const engine::Color32 c(color());
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter() && x == 1 && y == 1) continue;
      engine::AddQuad(vh, {verts[x].x, verts[y].y}, {verts[x + 1].x, verts[y + 1].y}, c, {uvs[x].x, uvs[y].y},
                      {uvs[x + 1].x, uvs[y + 1].y});
    }
}

// Settles tile sizes and counts first, then emits centre, edges and corners. The cap may stretch
// tileW and tileH, and centre and edges read the same values, so they stay aligned.
void MirrorImage::GenerateTiledMirror(engine::VertexHelper& vh) const {
  const engine::SpriteMetrics m = assignedMetrics();
  const Vector4 o = m.present ? m.outerUV : Vector4();
  const Vector4 in = m.present ? m.innerUV : Vector4();
  const Vector4 border = m.present ? m.border : Vector4();
  const Vector2 spriteSize = m.present ? m.size : Vector2(100, 100);
  const float ppu = mirrorPixelsPerUnit();
  const Rect r = GetPixelAdjustedRect();
  float tileW = (spriteSize.x - border.x - border.z) / ppu;
  float tileH = (spriteSize.y - border.y - border.w) / ppu;
  const Vector4 b = FitMirrorBorders(border / ppu, r);
  const float xMin = b.x, xMax = r.width - b.z, yMin = b.y, yMax = r.height - b.w;
  const float spanW = xMax - xMin, spanH = yMax - yMin;
  vh.Clear();
  if (!(tileW > 0)) tileW = spanW;
  if (!(tileH > 0)) tileH = spanH;
  const bool hasBorder = m.hasBorder();
  const engine::Color32 c(color());
  const Vector2 off(r.x, r.y);
  auto quad = [&](Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1) {
    engine::AddQuad(vh, p0 + off, p1 + off, c, uv0, uv1);
  };

  // A borderless, unpacked sprite on a repeating texture needs just one quad: a span of 250 over
  // tiles of 100 turns inner coordinates 0 to 1 into 0 to 2.5. Otherwise each tile gets its own
  // quad.
  const bool meshTiling = m.present && (hasBorder || m.packed || !m.textureRepeats);
  if (!meshTiling) {
    if (fillCenter() && spanW > 0 && spanH > 0 && tileW > 0 && tileH > 0) {
      const float sx = spanW / tileW, sy = spanH / tileH;
      quad({xMin, yMin}, {xMax, yMax}, {in.x * sx, in.y * sy}, {in.z * sx, in.w * sy});
    }
    return;
  }

  int64_t nW = 0, nH = 0;
  if (fillCenter()) {
    nW = TileCount(spanW, tileW);
    nH = TileCount(spanH, tileH);
    const int64_t extra = hasBorder ? 2 : 0;
    const double estimate = static_cast<double>(nW + extra) * static_cast<double>(nH + extra) * 4;
    // Past the cap both factors are above zero, so the ratio cannot divide by zero. The targets tW
    // and tH multiply to 16250 quads of four vertices; the border's extra rows and columns come
    // off before rounding down.
    if (estimate > kMaxVertices) {
      const double ratio = static_cast<double>(nW + extra) / static_cast<double>(nH + extra);
      const float tW = std::sqrt(static_cast<float>(16250.0 / ratio));
      const float tH = static_cast<float>(ratio) * tW;
      nW = Floor(static_cast<double>(tW) - static_cast<double>(extra), spanW);
      nH = Floor(static_cast<double>(tH) - static_cast<double>(extra), spanH);
      // At extreme aspect ratios one tile per axis alone can pass the cap: take tiles off
      // the longer axis until it fits.
      if (static_cast<double>(nW + extra) * static_cast<double>(nH + extra) * 4 > kMaxVertices) {
        // A reference, so the count itself changes. One row with borders leaves 16250 / 3 - 2 =
        // 5414 columns, and 5416 x 3 x 4 is 64992 vertices.
        int64_t& longer = nW > nH ? nW : nH;
        const int64_t shorter = nW > nH ? nH : nW;
        longer = std::max<int64_t>(1, static_cast<int64_t>(kMaxVertices / 4) / (shorter + extra) - extra);
      }
      if (nW > 0) tileW = spanW / static_cast<float>(nW);
      if (nH > 0) tileH = spanH / static_cast<float>(nH);
    }
  } else if (hasBorder) {
    nW = TileCount(spanW, tileW);
    nH = TileCount(spanH, tileH);
    // Two quads per column, two per row and four corners, at four vertices each.
    const double estimate = static_cast<double>(nW + nH + 2) * 2 * 4;
    if (estimate > kMaxVertices) {
      // Tiles along both edges share the cap; a count of zero keeps its axis empty.
      const double share = 16246.0 / 2.0;
      double tW, tH;
      if (nH == 0) {
        tW = share - 1, tH = 0;
      } else {
        const double ratio = static_cast<double>(nW) / static_cast<double>(nH);
        // tW and tH add up to 8123; doubled, plus four corners, that is 16250 quads.
        tW = 16246.0 / (2.0 * (1.0 + ratio));
        tH = tW * ratio;
      }
      nW = nW > 0 ? Floor(tW, spanW) : 0;
      nH = nH > 0 ? Floor(tH, spanH) : 0;
      if (nW > 0) tileW = spanW / static_cast<float>(nW);
      if (nH > 0) tileH = spanH / static_cast<float>(nH);
    }
  }

  const bool mirrorColumns = m_mirrorType == MirrorType::Horizontal;
  const bool mirrorRows = m_mirrorType == MirrorType::Vertical;
  const bool quarter = m_mirrorType == MirrorType::Quarter;
  // Where a tile ends and how much of its texture it shows when the inner edge clips it.
  auto span = [](float start, float tile, float limit, float lo, float hi, bool mirrored, float& end, float& uvEnd) {
    end = start + tile;
    float share = 1;
    if (end > limit) {
      // A tile of 100 starting at 200 with the limit at 225 shows a quarter: 0 to 0.25 plain, 1
      // down to 0.75 mirrored. The caller must start mirrored tiles at hi.
      share = (limit - start) / (end - start);
      end = limit;
    }
    uvEnd = mirrored ? hi - (hi - lo) * share : lo + (hi - lo) * share;
  };

  if (fillCenter()) {
    for (int64_t j = 0; j < nH; ++j) {
      const float y1 = yMin + static_cast<float>(j) * tileH;
      for (int64_t i = 0; i < nW; ++i) {
        const float x1 = xMin + static_cast<float>(i) * tileW;
        // Flipping every second tile makes neighbours meet on the same texture edge.
        const bool oddCol = i % 2 == 1, oddRow = j % 2 == 1;
        bool mu = false, mv = false;
        if (mirrorColumns) mu = oddCol;
        if (mirrorRows) mv = oddRow;
        if (quarter) {
          mu = oddCol;
          mv = oddRow;
        }
        float x2, y2, uEnd, vEnd;
        span(x1, tileW, xMax, in.x, in.z, mu, x2, uEnd);
        span(y1, tileH, yMax, in.y, in.w, mv, y2, vEnd);
        quad({x1, y1}, {x2, y2}, {mu ? in.z : in.x, mv ? in.w : in.y}, {uEnd, vEnd});
      }
    }
  }
  // Only centre tiles flip; the edge strips pass false for mirrored. Corners stand outside both
  // loops, so they are drawn even when an axis has no tiles.
  if (hasBorder) {
    for (int64_t j = 0; j < nH; ++j) {
      const float y1 = yMin + static_cast<float>(j) * tileH;
      float y2, vEnd;
      span(y1, tileH, yMax, in.y, in.w, false, y2, vEnd);
      quad({0, y1}, {xMin, y2}, {o.x, in.y}, {in.x, vEnd});
      quad({xMax, y1}, {r.width, y2}, {in.z, in.y}, {o.z, vEnd});
    }
    for (int64_t i = 0; i < nW; ++i) {
      const float x1 = xMin + static_cast<float>(i) * tileW;
      float x2, uEnd;
      span(x1, tileW, xMax, in.x, in.z, false, x2, uEnd);
      quad({x1, 0}, {x2, yMin}, {in.x, o.y}, {uEnd, in.y});
      quad({x1, yMax}, {x2, r.height}, {in.x, in.w}, {uEnd, o.w});
    }
    quad({0, 0}, {xMin, yMin}, {o.x, o.y}, {in.x, in.y});
    quad({xMax, 0}, {r.width, yMin}, {in.z, o.y}, {o.z, in.y});
    quad({0, yMax}, {xMin, r.height}, {o.x, in.w}, {in.x, o.w});
    quad({xMax, yMax}, {r.width, r.height}, {in.z, in.w}, {o.z, o.w});
  }
}
