/*
 * Builds the vertices and triangles of a picture from plain settings and sprite metrics, keeping
 * no state between calls. GenerateImageMesh empties the helper and hands over to one generator per
 * image type; each works out position rectangles with matching texture coordinates and appends
 * them as quads or radial quadrants. A Vector4 for an area, border or padding holds left, bottom,
 * right, top. Borders and padding arrive in sprite pixels: the sliced and tiled generators divide
 * by pixels per unit, while GetDrawingDimensions turns padding into fractions of the sprite.
 */
#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Indices 0 and 1 are the low x and y sides, 2 and 3 the high ones, so axis and axis + 2 are the
// two ends of one axis.
float Axis(const Vector4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
void SetAxis(Vector4& v, int i, float f) { (i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w) = f; }

void GenerateSimple(VertexHelper& vh, const Rect& r, const SpriteMetrics& sp, const ImageMeshSettings& st) {
  if (!sp.present) {
    AddRectQuad(vh, r, st.color);
    return;
  }
  Vector4 d = GetDrawingDimensions(r, sp, st.preserveAspect, st.pivot);
  const Vector4& uv = sp.outerUV;
  vh.AddVert(Vector3(d.x, d.y), st.color, Vector2(uv.x, uv.y));
  vh.AddVert(Vector3(d.x, d.w), st.color, Vector2(uv.x, uv.w));
  vh.AddVert(Vector3(d.z, d.w), st.color, Vector2(uv.z, uv.w));
  vh.AddVert(Vector3(d.z, d.y), st.color, Vector2(uv.z, uv.y));
  // These indices are absolute, so the helper must be empty on entry; AddQuad offsets its own
  // instead.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void GenerateSliced(VertexHelper& vh, const Rect& r, const Rect& full, const SpriteMetrics& sp,
                    const ImageMeshSettings& st) {
  if (!sp.present || !sp.hasBorder()) {
    ImageMeshSettings simple = st;
    // A sliced image covers its whole rectangle, so an aspect setting kept from another type must
    // not shrink it here.
    simple.preserveAspect = false;
    GenerateSimple(vh, r, sp, simple);
    return;
  }
  const float ppu = st.pixelsPerUnit > 0 ? st.pixelsPerUnit : 1.0f;
  Vector4 pad = sp.padding / ppu;
  Vector4 b = GetAdjustedBorders(sp.border / ppu, r, full);
  // Cut lines measured from the rectangle's corner. Width 100 with borders 10 and 20 and no
  // padding gives 0, 10, 80, 100; the matching texture cuts follow in us, so corners keep their
  // size while the middle stretches.
  const float xs[4] = {pad.x, b.x, r.width - b.z, r.width - pad.z};
  const float ys[4] = {pad.y, b.y, r.height - b.w, r.height - pad.w};
  const float us[4] = {sp.outerUV.x, sp.innerUV.x, sp.innerUV.z, sp.outerUV.z};
  const float vs[4] = {sp.outerUV.y, sp.innerUV.y, sp.innerUV.w, sp.outerUV.w};
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!st.fillCenter && x == 1 && y == 1) continue;
      AddQuad(vh, {r.x + xs[x], r.y + ys[y]}, {r.x + xs[x + 1], r.y + ys[y + 1]}, st.color, {us[x], vs[y]},
              {us[x + 1], vs[y + 1]});
    }
  }
}

void GenerateTiled(VertexHelper& vh, const Rect& r, const Rect& full, const SpriteMetrics& sp,
                   const ImageMeshSettings& st) {
  const float ppu = st.pixelsPerUnit > 0 ? st.pixelsPerUnit : 1.0f;
  Vector4 outer = sp.present ? sp.outerUV : Vector4(0, 0, 1, 1);
  Vector4 inner = sp.present ? sp.innerUV : Vector4(0, 0, 1, 1);
  Vector4 border = sp.present ? sp.border : Vector4();
  Vector2 spriteSize = sp.present ? sp.size : Vector2(100, 100);
  // One tile is the sprite without its borders: 64 pixels with borders of 8 and 8 at 2 pixels per
  // unit give 24 units.
  float tileW = (spriteSize.x - border.x - border.z) / ppu;
  float tileH = (spriteSize.y - border.y - border.w) / ppu;
  Vector4 b = GetAdjustedBorders(border / ppu, r, full);
  float xMin = b.x, xMax = r.width - b.z, yMin = b.y, yMax = r.height - b.w;
  // Borders that use up the whole sprite leave no tile size, so a single tile spans the inner
  // area.
  if (tileW <= 0) tileW = xMax - xMin;
  if (tileH <= 0) tileH = yMax - yMin;
  const Color32 c = st.color;
  const Vector2 o(r.x, r.y);
  const bool hasBorder = border.sqrMagnitude() > 0;

  // Texture wrapping repeats the whole texture, so it can't repeat just the inside of a border or
  // one sprite of a packed texture. Those cases, and textures that don't repeat, need a quad per
  // tile.
  if (sp.present && (hasBorder || sp.packed || !sp.textureRepeats)) {
    // Tiles as separate quads, the last row and column cut to the inner area.
    int64_t nW = 0, nH = 0;
    if (tileW > 0 && tileH > 0 && xMax > xMin && yMax > yMin) {
      nW = static_cast<int64_t>(std::ceil((xMax - xMin) / tileW));
      nH = static_cast<int64_t>(std::ceil((yMax - yMin) / tileH));
      // Four vertices per quad. Borders add two rows and two columns to the grid; without the
      // centre only the frame remains, so 10 by 5 tiles make (10 + 5 + 2) * 2 = 34 quads, or 136
      // vertices.
      double estimate = st.fillCenter ? (hasBorder ? (nW + 2.0) * (nH + 2.0) * 4 : nW * 4.0 * nH)
                                      : (hasBorder ? (nW + nH + 2.0) * 2 * 4 : 0);
      if (estimate > 65000.0) {
        // Fewer, larger tiles keep the mesh within the vertex limit.
        double ratio = hasBorder ? (nW + 2.0) / (nH + 2.0) : static_cast<double>(nW) / nH;
        double tW = std::sqrt(16250.0 / ratio), tH = ratio * tW;
        if (hasBorder) {
          tW -= 2;
          tH -= 2;
        }
        nW = std::max<int64_t>(1, static_cast<int64_t>(std::floor(tW)));
        nH = std::max<int64_t>(1, static_cast<int64_t>(std::floor(tH)));
        // The new tile size divides the inner area evenly, so apart from rounding the loops below
        // cut no tile.
        tileW = (xMax - xMin) / nW;
        tileH = (yMax - yMin) / nH;
      }
    }
    if (st.fillCenter) {
      for (int64_t j = 0; j < nH; ++j) {
        float y1 = yMin + j * tileH, y2 = std::min(yMin + (j + 1) * tileH, yMax);
        float vEnd = inner.w;
        // A cut tile shows only its share of the texture instead of squeezing it: 10 units left
        // for a tile of 30 end a third of the way from inner.y to inner.w.
        if (yMin + (j + 1) * tileH > yMax) vEnd = inner.y + (inner.w - inner.y) * (y2 - y1) / tileH;
        for (int64_t i = 0; i < nW; ++i) {
          float x1 = xMin + i * tileW, x2 = std::min(xMin + (i + 1) * tileW, xMax);
          float uEnd = inner.z;
          if (xMin + (i + 1) * tileW > xMax) uEnd = inner.x + (inner.z - inner.x) * (x2 - x1) / tileW;
          AddQuad(vh, o + Vector2(x1, y1), o + Vector2(x2, y2), c, {inner.x, inner.y}, {uEnd, vEnd});
        }
      }
    }
    if (hasBorder) {
      // The edges repeat along their length with the same steps and cuts as the centre, which
      // keeps them aligned with its tiles. Across their width they span the full border once.
      for (int64_t j = 0; j < nH; ++j) {
        float y1 = yMin + j * tileH, y2 = std::min(yMin + (j + 1) * tileH, yMax);
        float vEnd = y2 - y1 < tileH ? inner.y + (inner.w - inner.y) * (y2 - y1) / tileH : inner.w;
        AddQuad(vh, o + Vector2(0, y1), o + Vector2(xMin, y2), c, {outer.x, inner.y}, {inner.x, vEnd});
        AddQuad(vh, o + Vector2(xMax, y1), o + Vector2(r.width, y2), c, {inner.z, inner.y}, {outer.z, vEnd});
      }
      for (int64_t i = 0; i < nW; ++i) {
        float x1 = xMin + i * tileW, x2 = std::min(xMin + (i + 1) * tileW, xMax);
        float uEnd = x2 - x1 < tileW ? inner.x + (inner.z - inner.x) * (x2 - x1) / tileW : inner.z;
        AddQuad(vh, o + Vector2(x1, 0), o + Vector2(x2, yMin), c, {inner.x, outer.y}, {uEnd, inner.y});
        AddQuad(vh, o + Vector2(x1, yMax), o + Vector2(x2, r.height), c, {inner.x, inner.w}, {uEnd, outer.w});
      }
      // Corners are drawn once and don't depend on the tile counts, so they appear even when the
      // borders leave no inner area.
      AddQuad(vh, o, o + Vector2(xMin, yMin), c, {outer.x, outer.y}, {inner.x, inner.y});
      AddQuad(vh, o + Vector2(xMax, 0), o + Vector2(r.width, yMin), c, {inner.z, outer.y}, {outer.z, inner.y});
      AddQuad(vh, o + Vector2(0, yMax), o + Vector2(xMin, r.height), c, {outer.x, inner.w}, {inner.x, outer.w});
      AddQuad(vh, o + Vector2(xMax, yMax), o + Vector2(r.width, r.height), c, {inner.z, inner.w},
              {outer.z, outer.w});
    }
  } else if (st.fillCenter) {
    // A repeating texture: one quad whose texture coordinates run over several tiles.
    float sx = tileW > 0 ? (xMax - xMin) / tileW : 1.0f, sy = tileH > 0 ? (yMax - yMin) / tileH : 1.0f;
    // With coordinates 0 to 1, an area 100 wide and tiles of 25 run u from 0 to 4.
    AddQuad(vh, o + Vector2(xMin, yMin), o + Vector2(xMax, yMax), c, {inner.x * sx, inner.y * sy},
            {inner.z * sx, inner.w * sy});
  }
}

// One quarter of a radial fill. The quadrant is pivot + s*a + t*b (s, t in 0..1) in the
// drawing area's normalised coordinates; the hand sweeps from a towards b by fill * 90 degrees.
void AddRadialQuadrant(VertexHelper& vh, const Vector4& d, const Vector4& uv, Vector2 pivot, Vector2 a, Vector2 b,
                       float fill, Color32 c) {
  // Callers pass the raw remainder for each quadrant, so zero or less means the hand has not
  // reached this one, and more than 1 means it has passed.
  if (fill <= 0.0f) return;
  fill = std::min(fill, 1.0f);
  Vector2 st[4];
  st[0] = {0, 0};
  st[1] = {1, 0};
  if (fill >= 1.0f) {
    st[2] = {1, 1};
    st[3] = {0, 1};
  } else {
    float angle = fill * Mathf::PI * 0.5f;
    // Up to 45 degrees the hand meets the far edge s = 1 at height tan(angle), and the doubled
    // last point makes the second triangle empty. Beyond that the shape includes the corner and
    // ends on t = 1. A fill of 1/3 is 30 degrees and stops at (1, 0.577); 2/3 is 60 degrees and
    // stops at (0.577, 1). Angles are taken in normalised space, so half a fill meets the corner
    // whatever the rectangle's proportions.
    if (angle <= Mathf::PI * 0.25f) {
      st[2] = {1, std::tan(angle)};
      st[3] = st[2];
    } else {
      st[2] = {1, 1};
      st[3] = {std::tan(Mathf::PI * 0.5f - angle), 1};
    }
  }
  int start = vh.currentVertCount();
  for (const Vector2& p : st) {
    // Position and texture coordinate come from the same point, so the picture stays in place
    // while the hand uncovers it.
    Vector2 q = pivot + a * p.x + b * p.y;
    Vector3 pos(d.x + (d.z - d.x) * q.x, d.y + (d.w - d.y) * q.y, 0);
    Vector2 t(uv.x + (uv.z - uv.x) * q.x, uv.y + (uv.w - uv.y) * q.y);
    vh.AddVert(pos, c, t);
  }
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

Vector2 Rot90Clockwise(Vector2 v) { return {v.y, -v.x}; }

void GenerateFilled(VertexHelper& vh, const Rect& r, const SpriteMetrics& sp, const ImageMeshSettings& st) {
  float amount = Mathf::Clamp01(st.fillAmount);
  if (amount < 0.001f) return;
  Vector4 d = sp.present ? GetDrawingDimensions(r, sp, st.preserveAspect, st.pivot)
                         : Vector4(r.xMin(), r.yMin(), r.xMax(), r.yMax());
  Vector4 uv = sp.present ? sp.outerUV : Vector4(0, 0, 1, 1);
  const Color32 c = st.color;
  switch (st.fillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      int axis = st.fillMethod == FillMethod::Horizontal ? 0 : 1;
      float p0 = Axis(d, axis), p1 = Axis(d, axis + 2), u0 = Axis(uv, axis), u1 = Axis(uv, axis + 2);
      // Origin 1 keeps the high end and moves the low side; other values do the reverse. Positions
      // and coordinates are cut by the same fraction, so the picture is revealed, not squeezed: 0
      // to 200 at 0.25 leaves 150 to 200 with u from 0.75, or 0 to 50 with u up to 0.25.
      if (st.fillOrigin == 1) {
        SetAxis(d, axis, p1 - (p1 - p0) * amount);
        SetAxis(uv, axis, u1 - (u1 - u0) * amount);
      } else {
        SetAxis(d, axis + 2, p0 + (p1 - p0) * amount);
        SetAxis(uv, axis + 2, u0 + (u1 - u0) * amount);
      }
      AddQuad(vh, {d.x, d.y}, {d.z, d.w}, c, {uv.x, uv.y}, {uv.z, uv.w});
      return;
    }
    case FillMethod::Radial90: {
      // Pivot at the origin corner; the quadrant runs from the edge that a clockwise hand
      // leaves (a) to the one it reaches (b).
      static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const Vector2 firstDir[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
      // The origin indexes the tables and its setter does not limit it, so it is clamped here.
      int o = std::clamp(st.fillOrigin, 0, 3);
      Vector2 a = firstDir[o], b = Rot90Clockwise(a);
      if (!st.fillClockwise) std::swap(a, b);
      AddRadialQuadrant(vh, d, uv, corners[o], a, b, amount, c);
      return;
    }
    case FillMethod::Radial180: {
      // Pivot at the middle of the origin edge; two quadrants, swept one after the other.
      static const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const Vector2 along[4] = {{-0.5f, 0}, {0, 0.5f}, {0.5f, 0}, {0, -0.5f}};  // clockwise start
      static const Vector2 inward[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
      int o = std::clamp(st.fillOrigin, 0, 3);
      Vector2 p = pivots[o], first = along[o], in = inward[o];
      Vector2 last = first * -1.0f;
      if (!st.fillClockwise) std::swap(first, last);
      // Each quadrant stands for half the amount: 0.75 passes 1.5, drawn as full, and then 0.5.
      AddRadialQuadrant(vh, d, uv, p, first, in, amount * 2.0f, c);
      AddRadialQuadrant(vh, d, uv, p, in, last, amount * 2.0f - 1.0f, c);
      return;
    }
    case FillMethod::Radial360: {
      // Pivot at the centre; the hand starts towards the origin edge.
      static const Vector2 startDir[4] = {{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}};
      int o = std::clamp(st.fillOrigin, 0, 3);
      Vector2 dir = startDir[o];
      // Each quadrant covers a quarter of the amount: 0.6 passes 2.4, 1.4, 0.4 and -0.6, so two
      // are full, the third is partial and the last adds nothing.
      for (int k = 0; k < 4; ++k) {
        Vector2 next = st.fillClockwise ? Rot90Clockwise(dir) : Vector2(-dir.y, dir.x);
        // Quadrant vectors scaled to reach the rectangle's edges from the centre.
        AddRadialQuadrant(vh, d, uv, {0.5f, 0.5f}, dir, next, amount * 4.0f - static_cast<float>(k), c);
        dir = next;
      }
      return;
    }
  }
}

}  // namespace

void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax) {
  // Indices start at the current count so that quads can be appended to a mesh already begun.
  int n = vh.currentVertCount();
  vh.AddVert(Vector3(posMin.x, posMin.y), color, Vector2(uvMin.x, uvMin.y));
  vh.AddVert(Vector3(posMin.x, posMax.y), color, Vector2(uvMin.x, uvMax.y));
  vh.AddVert(Vector3(posMax.x, posMax.y), color, Vector2(uvMax.x, uvMax.y));
  vh.AddVert(Vector3(posMax.x, posMin.y), color, Vector2(uvMax.x, uvMin.y));
  vh.AddTriangle(n, n + 1, n + 2);
  vh.AddTriangle(n + 2, n + 3, n);
}

void AddRectQuad(VertexHelper& vh, const Rect& r, Color32 color, const Vector4& uv) {
  AddQuad(vh, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, color, {uv.x, uv.y}, {uv.z, uv.w});
}

Vector4 GetDrawingDimensions(const Rect& rect, const SpriteMetrics& sp, bool preserveAspect, Vector2 pivot) {
  Rect r = rect;
  if (!sp.present) return {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
  float w = std::round(sp.size.x), h = std::round(sp.size.y);
  // Padding as fractions of the sprite: 10 left and 20 right of 100 give 0.1 and 0.8. They are
  // applied last, to the fitted rectangle, so the margins scale with it.
  Vector4 v(w > 0 ? sp.padding.x / w : 0, h > 0 ? sp.padding.y / h : 0, w > 0 ? (w - sp.padding.z) / w : 1,
            h > 0 ? (h - sp.padding.w) / h : 1);
  if (preserveAspect && sp.size.sqrMagnitude() > 0 && r.height != 0) {
    float spriteRatio = sp.size.x / sp.size.y;
    float rectRatio = r.width / r.height;
    // The side with room to spare shrinks, and the pivot decides where the slack goes. A 200 by
    // 100 sprite in a 100 by 100 rectangle gets height 50, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
      float old = r.height;
      r.height = r.width * (1.0f / spriteRatio);
      r.y += (old - r.height) * pivot.y;
    } else {
      float old = r.width;
      r.width = r.height * spriteRatio;
      r.x += (old - r.width) * pivot.x;
    }
  }
  return {r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w};
}

Vector4 GetAdjustedBorders(Vector4 border, const Rect& rect, const Rect& fullRect) {
  for (int axis = 0; axis < 2; ++axis) {
    float size = axis == 0 ? rect.width : rect.height;
    float fullSize = axis == 0 ? fullRect.width : fullRect.height;
    // Borders follow the change that pixel snapping made to the rectangle; a full size of zero has
    // no ratio, so they stay as they are.
    if (fullSize != 0) {
      float k = size / fullSize;
      SetAxis(border, axis, Axis(border, axis) * k);
      SetAxis(border, axis + 2, Axis(border, axis + 2) * k);
    }
    float combined = Axis(border, axis) + Axis(border, axis + 2);
    // Borders that don't fit shrink in proportion so they meet without overlapping: 30 and 10 on a
    // size of 20 become 15 and 5.
    if (combined != 0 && size < combined) {
      float k = size / combined;
      SetAxis(border, axis, Axis(border, axis) * k);
      SetAxis(border, axis + 2, Axis(border, axis + 2) * k);
    }
  }
  return border;
}

void GenerateImageMesh(VertexHelper& vh, const Rect& rect, const Rect& fullRect, const SpriteMetrics& sprite,
                       const ImageMeshSettings& settings) {
  vh.Clear();
  switch (settings.type) {
    case ImageType::Simple:
      GenerateSimple(vh, rect, sprite, settings);
      break;
    case ImageType::Sliced:
      GenerateSliced(vh, rect, fullRect, sprite, settings);
      break;
    case ImageType::Tiled:
      GenerateTiled(vh, rect, fullRect, sprite, settings);
      break;
    case ImageType::Filled:
      GenerateFilled(vh, rect, sprite, settings);
      break;
  }
}

}  // namespace engine
