#include "engine/render/rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

inline int Wrap(int i, int n, bool repeat) {
  if (static_cast<unsigned>(i) < static_cast<unsigned>(n)) return i;
  if (repeat) {
    i %= n;
    return i < 0 ? i + n : i;
  }
  return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

inline float Edge(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Top-left rule for a counter-clockwise triangle (y up): pixels on a left edge (going down)
// or a top edge (horizontal, going left) belong to the triangle, others to the neighbour.
inline bool OwnsEdge(float ax, float ay, float bx, float by) {
  float dy = by - ay, dx = bx - ax;
  return dy < 0 || (dy == 0 && dx < 0);
}

// The pixels a draw may touch: the target narrowed by the clip rectangle (ends exclusive).
struct PixelBounds {
  int x0, y0, x1, y1;
};
inline PixelBounds DrawBounds(int w, int h, const DrawState& st) {
  if (!st.hasClip) return {0, 0, w, h};
  return {std::max(0, st.clip.x), std::max(0, st.clip.y), std::min(w, st.clip.xMax()), std::min(h, st.clip.yMax())};
}


}  // namespace

Color TextureView::Sample(float u, float v) const {
  if (!valid()) return Color::white();
  auto texel = [&](int x, int y) -> const Color32& {
    return pixels[static_cast<size_t>(Wrap(y, height, repeat)) * width + Wrap(x, width, repeat)];
  };
  constexpr float k = 1.0f / 255.0f;
  if (!bilinear) {
    int x = static_cast<int>(std::floor(u * width)), y = static_cast<int>(std::floor(v * height));
    const Color32& c = texel(x, y);
    return {c.r * k, c.g * k, c.b * k, c.a * k};
  }
  float fx = u * width - 0.5f, fy = v * height - 0.5f;
  float x0f = std::floor(fx), y0f = std::floor(fy);
  float tx = fx - x0f, ty = fy - y0f;
  int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  const Color32 &c00 = texel(x0, y0), &c10 = texel(x0 + 1, y0), &c01 = texel(x0, y0 + 1),
                &c11 = texel(x0 + 1, y0 + 1);
  float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
  return {(c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11) * k,
          (c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11) * k,
          (c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11) * k,
          (c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11) * k};
}

namespace {

// One edge of a counter-clockwise triangle as it crosses pixel rows.
struct EdgeSpan {
  float px, py, qx, qy;  // endpoints ordered bottom to top (then left to right), for exact sharing
  float fromY, dx, dy;   // direction in the triangle's winding, and its start y
  bool owned;            // pixels exactly on the edge belong to this triangle
  bool horizontal;
};

EdgeSpan MakeEdge(const ScreenVertex& from, const ScreenVertex& to) {
  EdgeSpan e;
  e.dx = to.x - from.x;
  e.dy = to.y - from.y;
  e.fromY = from.y;
  e.owned = OwnsEdge(from.x, from.y, to.x, to.y);
  e.horizontal = e.dy == 0;
  bool forward = from.y < to.y || (from.y == to.y && from.x < to.x);
  const ScreenVertex& p = forward ? from : to;
  const ScreenVertex& q = forward ? to : from;
  e.px = p.x;
  e.py = p.y;
  e.qx = q.x;
  e.qy = q.y;
  return e;
}

// Narrows [lo, hi] (pixel columns) to the pixels of row centre cy inside the edge; false when
// none are.
inline bool ClipRow(const EdgeSpan& e, float cy, int& lo, int& hi) {
  if (e.horizontal) {
    float E = e.dx * (cy - e.fromY);
    return E > 0 || (E == 0 && e.owned);
  }
  // Where the edge crosses the row, from the ordered endpoints (both triangles of a shared
  // edge get the same value).
  float x = e.px + (cy - e.py) * (e.qx - e.px) / (e.qy - e.py);
  float c = x - 0.5f;
  if (e.dy < 0) {
    // Inside to the right of the edge.
    int first = e.owned ? static_cast<int>(std::ceil(c)) : static_cast<int>(std::floor(c)) + 1;
    lo = std::max(lo, first);
  } else {
    int last = e.owned ? static_cast<int>(std::floor(c)) : static_cast<int>(std::ceil(c)) - 1;
    hi = std::min(hi, last);
  }
  return lo <= hi;
}

// round(x / 255) for x in 0..65025.
inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// floor() for values well inside the int range, without a library call.
inline int FastFloor(float f) {
  int i = static_cast<int>(f);
  return f < static_cast<float>(i) ? i - 1 : i;
}

// Channels 0..1 of the texture at (u, v): bilinear between the four nearest texels (weights
// in 1/256 steps), or the nearest texel.
inline void SampleInto(const TextureView& t, float u, float v, float out[4]) {
  constexpr float k = 1.0f / 255.0f;
  const Color32* px = t.pixels;
  const int w = t.width, h = t.height;
  if (!t.bilinear) {
    int x = Wrap(FastFloor(u * w), w, t.repeat), y = Wrap(FastFloor(v * h), h, t.repeat);
    const Color32& c = px[static_cast<size_t>(y) * w + x];
    out[0] = c.r * k, out[1] = c.g * k, out[2] = c.b * k, out[3] = c.a * k;
    return;
  }
  const int fx = FastFloor((u * w - 0.5f) * 256.0f + 0.5f), fy = FastFloor((v * h - 0.5f) * 256.0f + 0.5f);
  const int x0 = fx >> 8, y0 = fy >> 8;
  const int tx = fx & 255, ty = fy & 255;
  const int xa = Wrap(x0, w, t.repeat), xb = Wrap(x0 + 1, w, t.repeat);
  const Color32* ra = px + static_cast<size_t>(Wrap(y0, h, t.repeat)) * w;
  const Color32* rb = px + static_cast<size_t>(Wrap(y0 + 1, h, t.repeat)) * w;
  const Color32 &c00 = ra[xa], &c10 = ra[xb], &c01 = rb[xa], &c11 = rb[xb];
  const int w00 = (256 - tx) * (256 - ty), w10 = tx * (256 - ty), w01 = (256 - tx) * ty, w11 = tx * ty;
  constexpr float kk = 1.0f / (255.0f * 65536.0f);
  out[0] = static_cast<float>(c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11) * kk;
  out[1] = static_cast<float>(c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11) * kk;
  out[2] = static_cast<float>(c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11) * kk;
  out[3] = static_cast<float>(c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11) * kk;
}

inline int ToInt255(float v) {
  int i = static_cast<int>(v + 0.5f);
  return i < 0 ? 0 : (i > 255 ? 255 : i);
}

// What one row of a triangle needs: where it starts, its attributes there and their steps.
struct RowSetup {
  Color32* row;
  uint8_t* srow;
  int lo, hi;  // the row's pixels; the attributes below are at lo
  int from;    // the first pixel written (lo unless a limit cuts the row)
  float r, g, b, a, u, v;
  float dr, dg, db, da, du, dv;
};

struct PixelState {
  TextureView tex;
  uint8_t ref, popRef;
  bool colorWrite, grey;
};

inline void Blend(Color32& d, int sr, int sg, int sb, int sa) {
  if (sa == 255) {
    d = Color32(static_cast<uint8_t>(sr), static_cast<uint8_t>(sg), static_cast<uint8_t>(sb), 255);
    return;
  }
  const int ia = 255 - sa;
  d = Color32(static_cast<uint8_t>(Div255(sr * sa + d.r * ia)), static_cast<uint8_t>(Div255(sg * sa + d.g * ia)),
              static_cast<uint8_t>(Div255(sb * sa + d.b * ia)), static_cast<uint8_t>(sa + Div255(d.a * ia)));
}

// One row, specialised so that the common cases (plain colour, no stencil) run without
// per-pixel branches on the state. Texture coordinates step in 16.16 fixed point across the
// row and texels blend with integer weights.
template <bool Textured, bool Flat, StencilMode Mode>
uint64_t DrawRow(RowSetup rs, const PixelState& ps) {
  uint64_t written = 0;
  int fr0 = ToInt255(rs.r), fg0 = ToInt255(rs.g), fb0 = ToInt255(rs.b), fa0 = ToInt255(rs.a);
  if (Flat && !Textured && ps.grey) fr0 = fg0 = fb0 = ToInt255(rs.r * 0.299f + rs.g * 0.587f + rs.b * 0.114f);
  if (Flat && fa0 == 0) return 0;
  // Locals only: pixel stores alias everything, so state read through references would be
  // loaded again for every pixel.
  const Color32* const tp = ps.tex.pixels;
  const int tw = ps.tex.width, th = ps.tex.height;
  const bool rep = ps.tex.repeat, bil = ps.tex.bilinear, grey = ps.grey, colorWrite = ps.colorWrite;
  const uint8_t ref = ps.ref, popRef = ps.popRef;
  Color32* const row = rs.row;
  uint8_t* const srow = rs.srow;
  int64_t fu = 0, fv = 0, dfu = 0, dfv = 0;
  if (Textured) {
    const double sh = bil ? -0.5 : 0.0;
    fu = static_cast<int64_t>(std::llround((rs.u * tw + sh) * 65536.0));
    fv = static_cast<int64_t>(std::llround((rs.v * th + sh) * 65536.0));
    dfu = static_cast<int64_t>(std::llround(static_cast<double>(rs.du) * tw * 65536.0));
    dfv = static_cast<int64_t>(std::llround(static_cast<double>(rs.dv) * th * 65536.0));
  }
  if (rs.from > rs.lo) {
    const int skip = rs.from - rs.lo;
    if (Textured) fu += dfu * skip, fv += dfv * skip;
    // Step by step, as drawing the skipped pixels would: float sums depend on their order.
    if (!Flat)
      for (int i = 0; i < skip; ++i) rs.r += rs.dr, rs.g += rs.dg, rs.b += rs.db, rs.a += rs.da;
  }
  for (int x = rs.from; x <= rs.hi; ++x) {
    if (x > rs.from) {
      if (Textured) fu += dfu, fv += dfv;
      if (!Flat) rs.r += rs.dr, rs.g += rs.dg, rs.b += rs.db, rs.a += rs.da;
    }
    if (Mode != StencilMode::Off) {
      const uint8_t sv = srow[x];
      if (Mode == StencilMode::Pop ? sv != popRef : sv != ref) continue;
    }
    int cr = fr0, cg = fg0, cb = fb0, ca = fa0;
    if (!Flat) cr = ToInt255(rs.r), cg = ToInt255(rs.g), cb = ToInt255(rs.b), ca = ToInt255(rs.a);
    int sr = cr, sg = cg, sb = cb, sa = ca;
    if (Textured) {
      int tr, tg, tb, ta;
      const int x0 = static_cast<int>(fu >> 16), y0 = static_cast<int>(fv >> 16);
      if (bil) {
        const int tx = static_cast<int>((fu >> 8) & 255), ty = static_cast<int>((fv >> 8) & 255);
        const int xa = Wrap(x0, tw, rep), xb = Wrap(x0 + 1, tw, rep);
        const Color32* ra = tp + static_cast<size_t>(Wrap(y0, th, rep)) * tw;
        const Color32* rb = tp + static_cast<size_t>(Wrap(y0 + 1, th, rep)) * tw;
        const Color32 c00 = ra[xa], c10 = ra[xb], c01 = rb[xa], c11 = rb[xb];
        const int w00 = (256 - tx) * (256 - ty), w10 = tx * (256 - ty), w01 = (256 - tx) * ty, w11 = tx * ty;
        tr = (c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11 + 32768) >> 16;
        tg = (c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11 + 32768) >> 16;
        tb = (c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11 + 32768) >> 16;
        ta = (c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11 + 32768) >> 16;
      } else {
        const Color32 c = tp[static_cast<size_t>(Wrap(y0, th, rep)) * tw + Wrap(x0, tw, rep)];
        tr = c.r, tg = c.g, tb = c.b, ta = c.a;
      }
      sa = Div255(ca * ta);
      if (sa == 0) continue;
      sr = Div255(cr * tr), sg = Div255(cg * tg), sb = Div255(cb * tb);
      if (grey) sr = sg = sb = (sr * 77 + sg * 150 + sb * 29 + 128) >> 8;
    } else if (!Flat) {
      if (sa == 0) continue;  // fully transparent fragments change nothing and open no mask
      if (grey) sr = sg = sb = (sr * 77 + sg * 150 + sb * 29 + 128) >> 8;
    }
    if (Mode == StencilMode::Push) srow[x] = popRef;
    if (Mode == StencilMode::Pop) srow[x] = ref;
    if (!colorWrite) continue;
    Blend(row[x], sr, sg, sb, sa);
    ++written;
  }
  return written;
}

template <bool Textured, bool Flat>
uint64_t DrawRowMode(StencilMode m, const RowSetup& rs, const PixelState& ps) {
  switch (m) {
    case StencilMode::Off: return DrawRow<Textured, Flat, StencilMode::Off>(rs, ps);
    case StencilMode::Test: return DrawRow<Textured, Flat, StencilMode::Test>(rs, ps);
    case StencilMode::Push: return DrawRow<Textured, Flat, StencilMode::Push>(rs, ps);
    case StencilMode::Pop: return DrawRow<Textured, Flat, StencilMode::Pop>(rs, ps);
  }
  return 0;
}

}  // namespace

void Rasterizer::DrawTriangle(const ScreenVertex& a0, const ScreenVertex& b0, const ScreenVertex& c0,
                              const DrawState& st) {
  const ScreenVertex* a = &a0;
  const ScreenVertex* b = &b0;
  const ScreenVertex* c = &c0;
  float area = Edge(a->x, a->y, b->x, b->y, c->x, c->y);
  if (!(std::fabs(area) > 1e-9f)) return;  // degenerate or NaN
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  const int W = target_.width(), H = target_.height();
  const auto [cx0, cy0, cx1, cy1] = DrawBounds(W, H, st);
  float minY = std::min({a->y, b->y, c->y}), maxY = std::max({a->y, b->y, c->y});
  int y0 = std::max(cy0, static_cast<int>(std::floor(minY - 0.5f)) + 1);
  int y1 = std::min(cy1, static_cast<int>(std::ceil(maxY - 0.5f)));
  // Rows are set up each from the triangle's planes, so cutting whole rows changes nothing
  // in the others; columns are cut in DrawRow, after the row's start.
  int lx0 = cx0, lx1 = cx1;
  if (st.hasLimit) {
    lx0 = std::max(lx0, st.limit.x);
    lx1 = std::min(lx1, st.limit.xMax());
    y0 = std::max(y0, st.limit.y);
    y1 = std::min(y1, st.limit.yMax());
  }
  if (cx0 >= cx1 || lx0 >= lx1 || y0 >= y1) return;

  const EdgeSpan edges[3] = {MakeEdge(*a, *b), MakeEdge(*b, *c), MakeEdge(*c, *a)};

  // Attributes as planes: value at a plus gradients along x and y. Colours on a 0..255 scale.
  const float e1x = b->x - a->x, e1y = b->y - a->y, e2x = c->x - a->x, e2y = c->y - a->y;
  const float inv = 1.0f / area;
  float A[6] = {a->color.r * 255, a->color.g * 255, a->color.b * 255, a->color.a * 255, a->u, a->v};
  const float B[6] = {b->color.r * 255, b->color.g * 255, b->color.b * 255, b->color.a * 255, b->u, b->v};
  const float C[6] = {c->color.r * 255, c->color.g * 255, c->color.b * 255, c->color.a * 255, c->u, c->v};
  float ddx[6], ddy[6];
  for (int k = 0; k < 6; ++k) {
    float db = B[k] - A[k], dc = C[k] - A[k];
    ddx[k] = (db * e2y - dc * e1y) * inv;
    ddy[k] = (dc * e1x - db * e2x) * inv;
  }
  bool textured = st.texture && st.texture->valid();
  if (textured) {
    // A triangle that only samples texels of one colour (the plain middle of a nine-slice, a
    // white texture) is drawn as that colour: the same pixels, without per-pixel sampling.
    const TextureView& t = *st.texture;
    float umin = std::min({a->u, b->u, c->u}), umax = std::max({a->u, b->u, c->u});
    float vmin = std::min({a->v, b->v, c->v}), vmax = std::max({a->v, b->v, c->v});
    int tx0 = static_cast<int>(std::floor(umin * t.width - 0.5f)), tx1 = static_cast<int>(std::floor(umax * t.width + 0.5f));
    int ty0 = static_cast<int>(std::floor(vmin * t.height - 0.5f)), ty1 = static_cast<int>(std::floor(vmax * t.height + 0.5f));
    if (!t.repeat) {
      tx0 = std::clamp(tx0, 0, t.width - 1), tx1 = std::clamp(tx1, 0, t.width - 1);
      ty0 = std::clamp(ty0, 0, t.height - 1), ty1 = std::clamp(ty1, 0, t.height - 1);
    }
    const int64_t texels = static_cast<int64_t>(tx1 - tx0 + 1) * (ty1 - ty0 + 1);
    const bool inside = tx0 >= 0 && ty0 >= 0 && tx1 < t.width && ty1 < t.height;
    if (inside && texels > 0 && texels * 4 < static_cast<int64_t>(area) && texels <= 4096) {
      const Color32 first = t.pixels[static_cast<size_t>(ty0) * t.width + tx0];
      bool uniform = true;
      for (int y = ty0; y <= ty1 && uniform; ++y)
        for (int x = tx0; x <= tx1; ++x)
          if (t.pixels[static_cast<size_t>(y) * t.width + x] != first) {
            uniform = false;
            break;
          }
      if (uniform) {
        const float m[4] = {first.r / 255.0f, first.g / 255.0f, first.b / 255.0f, first.a / 255.0f};
        for (int k = 0; k < 4; ++k) {
          A[k] *= m[k];
          ddx[k] *= m[k];
          ddy[k] *= m[k];
        }
        textured = false;
      }
    }
  }
  const bool flat = ddx[0] == 0 && ddx[1] == 0 && ddx[2] == 0 && ddx[3] == 0 && ddy[0] == 0 && ddy[1] == 0 &&
                    ddy[2] == 0 && ddy[3] == 0;
  if (st.stencil == StencilMode::Push || st.stencil == StencilMode::Pop) target_.MarkStencilUsed();
  PixelState ps;
  ps.tex = textured ? *st.texture : TextureView{};
  ps.ref = st.stencilRef;
  ps.popRef = static_cast<uint8_t>(st.stencilRef + 1);
  ps.colorWrite = st.colorWrite;
  ps.grey = st.greyscale;
  Color32* const px = target_.data();
  uint8_t* const sten = target_.stencil();
  uint64_t written = 0;
  for (int y = y0; y < y1; ++y) {
    const float cy = y + 0.5f;
    int lo = cx0, hi = cx1 - 1;
    if (!ClipRow(edges[0], cy, lo, hi) || !ClipRow(edges[1], cy, lo, hi) || !ClipRow(edges[2], cy, lo, hi)) continue;
    const int from = std::max(lo, lx0), to = std::min(hi, lx1 - 1);
    if (from > to) continue;
    const float sx = lo + 0.5f - a->x, sy = cy - a->y;
    RowSetup rs;
    rs.row = px + static_cast<size_t>(y) * W;
    rs.srow = sten + static_cast<size_t>(y) * W;
    rs.lo = lo;
    rs.hi = to;
    rs.from = from;
    float* at[6] = {&rs.r, &rs.g, &rs.b, &rs.a, &rs.u, &rs.v};
    float* step[6] = {&rs.dr, &rs.dg, &rs.db, &rs.da, &rs.du, &rs.dv};
    for (int k = 0; k < 6; ++k) {
      *at[k] = A[k] + ddx[k] * sx + ddy[k] * sy;
      *step[k] = ddx[k];
    }
    if (textured)
      written += flat ? DrawRowMode<true, true>(st.stencil, rs, ps) : DrawRowMode<true, false>(st.stencil, rs, ps);
    else
      written += flat ? DrawRowMode<false, true>(st.stencil, rs, ps) : DrawRowMode<false, false>(st.stencil, rs, ps);
  }
  written_ += written;
}

void Rasterizer::DrawMesh(std::span<const ScreenVertex> v, std::span<const int32_t> idx, const DrawState& st) {
  const auto n = static_cast<int32_t>(v.size());
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    int32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    DrawTriangle(v[static_cast<size_t>(a)], v[static_cast<size_t>(b)], v[static_cast<size_t>(c)], st);
  }
}

namespace {

// Coverage of the glyph at (u, v): the texture's alpha inside the rectangle, 0 outside.
inline float GlyphAlpha(const TextureView* t, float u, float v, float u0, float v0, float u1, float v1, bool clipped) {
  if (clipped && (u < u0 || u > u1 || v < v0 || v > v1)) return 0.0f;
  if (!t) return 1.0f;
  float px[4];
  SampleInto(*t, u, v, px);
  return px[3];
}

}  // namespace

void Rasterizer::DrawOutlinedTriangle(const ScreenVertex* v[3], const OutlineChannels* ch[3], const DrawState& st) {
  const ScreenVertex &a = *v[0], &b = *v[1], &c = *v[2];
  const float area = Edge(a.x, a.y, b.x, b.y, c.x, c.y);
  if (!(std::fabs(area) > 1e-9f)) return;
  const int W = target_.width(), H = target_.height();
  const auto [cx0, cy0, cx1, cy1] = DrawBounds(W, H, st);
  int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int x1 = std::min(cx1 - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int y1 = std::min(cy1 - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  // Every pixel is worked out on its own, so a limit only narrows the box.
  if (st.hasLimit) {
    x0 = std::max(x0, st.limit.x);
    x1 = std::min(x1, st.limit.xMax() - 1);
    y0 = std::max(y0, st.limit.y);
    y1 = std::min(y1, st.limit.yMax() - 1);
  }
  if (x0 > x1 || y0 > y1) return;
  const TextureView* tex = st.texture && st.texture->valid() ? st.texture : nullptr;
  // Texture units per screen pixel along u and v, for the ring radius.
  const float inv = 1.0f / area;
  const float dudx = ((b.u - a.u) * (c.y - a.y) - (c.u - a.u) * (b.y - a.y)) * inv;
  const float dudy = ((c.u - a.u) * (b.x - a.x) - (b.u - a.u) * (c.x - a.x)) * inv;
  const float dvdx = ((b.v - a.v) * (c.y - a.y) - (c.v - a.v) * (b.y - a.y)) * inv;
  const float dvdy = ((c.v - a.v) * (b.x - a.x) - (b.v - a.v) * (c.x - a.x)) * inv;
  const float uPerPx = std::sqrt(dudx * dudx + dudy * dudy), vPerPx = std::sqrt(dvdx * dvdx + dvdy * dvdy);
  constexpr int kDirections = 16;
  static const auto kRing = [] {
    std::array<std::pair<float, float>, kDirections> r{};
    for (int k = 0; k < kDirections; ++k)
      r[k] = {std::cos(k * 6.2831853f / kDirections), std::sin(k * 6.2831853f / kDirections)};
    return r;
  }();
  Color32* const px = target_.data();
  const uint8_t* const sten = target_.stencil();
  for (int y = y0; y <= y1; ++y) {
    const float py = y + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float pxc = x + 0.5f;
      float w0 = Edge(b.x, b.y, c.x, c.y, pxc, py) * inv;
      float w1 = Edge(c.x, c.y, a.x, a.y, pxc, py) * inv;
      float w2 = 1.0f - w0 - w1;
      // Inside, edges included (enlarged glyph quads overlap their neighbours anyway).
      if (w0 < -1e-6f || w1 < -1e-6f || w2 < -1e-6f) continue;
      const size_t at = static_cast<size_t>(y) * W + x;
      if (st.stencil == StencilMode::Test && sten[at] != st.stencilRef) continue;
      auto mix = [&](float p, float q, float r) { return p * w0 + q * w1 + r * w2; };
      const float u = mix(a.u, b.u, c.u), v = mix(a.v, b.v, c.v);
      const float u0 = mix(ch[0]->rectMinU, ch[1]->rectMinU, ch[2]->rectMinU);
      const float v0 = mix(ch[0]->rectMinV, ch[1]->rectMinV, ch[2]->rectMinV);
      const float u1 = mix(ch[0]->rectMaxU, ch[1]->rectMaxU, ch[2]->rectMaxU);
      const float v1 = mix(ch[0]->rectMaxV, ch[1]->rectMaxV, ch[2]->rectMaxV);
      const bool clipped = u1 > u0 && v1 > v0;
      const float width = mix(ch[0]->width, ch[1]->width, ch[2]->width);
      const Color vc(mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
                     mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a));
      const float ga = GlyphAlpha(tex, u, v, u0, v0, u1, v1, clipped) * vc.a;
      float ring = 0;
      if (width > 0 && ga < vc.a) {
        const float ru = width * uPerPx, rv = width * vPerPx;
        for (float f : {1.0f, 0.5f})
          for (const auto& [cs, sn] : kRing) {
            ring = std::max(ring, GlyphAlpha(tex, u + ru * f * cs, v + rv * f * sn, u0, v0, u1, v1, clipped));
            if (ring >= 1.0f) break;
          }
      }
      const Color oc(mix(ch[0]->outline.r, ch[1]->outline.r, ch[2]->outline.r),
                     mix(ch[0]->outline.g, ch[1]->outline.g, ch[2]->outline.g),
                     mix(ch[0]->outline.b, ch[1]->outline.b, ch[2]->outline.b),
                     mix(ch[0]->outline.a, ch[1]->outline.a, ch[2]->outline.a));
      const float oa = ring * oc.a * (1.0f - ga);
      const float outA = ga + oa;
      if (outA <= 0.0f) continue;
      float r = (vc.r * ga + oc.r * oa) / outA, g = (vc.g * ga + oc.g * oa) / outA, bl = (vc.b * ga + oc.b * oa) / outA;
      if (st.greyscale) r = g = bl = r * 0.299f + g * 0.587f + bl * 0.114f;
      const int sa = ToInt255(outA * 255);
      if (sa == 0 || !st.colorWrite) continue;
      Blend(px[at], ToInt255(r * 255), ToInt255(g * 255), ToInt255(bl * 255), sa);
      ++written_;
    }
  }
}

void Rasterizer::DrawOutlinedMesh(std::span<const ScreenVertex> v, std::span<const OutlineChannels> ch,
                                  std::span<const int32_t> idx, const DrawState& st) {
  const auto n = static_cast<int32_t>(std::min(v.size(), ch.size()));
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const int32_t k[3] = {idx[i], idx[i + 1], idx[i + 2]};
    if (k[0] < 0 || k[1] < 0 || k[2] < 0 || k[0] >= n || k[1] >= n || k[2] >= n) continue;
    const ScreenVertex* tv[3] = {&v[static_cast<size_t>(k[0])], &v[static_cast<size_t>(k[1])], &v[static_cast<size_t>(k[2])]};
    const OutlineChannels* tc[3] = {&ch[static_cast<size_t>(k[0])], &ch[static_cast<size_t>(k[1])], &ch[static_cast<size_t>(k[2])]};
    DrawOutlinedTriangle(tv, tc, st);
  }
}

}  // namespace engine
