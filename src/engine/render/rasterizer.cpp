#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

inline int Wrap(int i, int n, bool repeat) {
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

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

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
  int W = target_.width(), H = target_.height();
  int x0 = 0, y0 = 0, x1 = W, y1 = H;
  if (st.hasClip) {
    x0 = std::max(x0, st.clip.x);
    y0 = std::max(y0, st.clip.y);
    x1 = std::min(x1, st.clip.xMax());
    y1 = std::min(y1, st.clip.yMax());
  }
  float minX = std::min({a->x, b->x, c->x}), maxX = std::max({a->x, b->x, c->x});
  float minY = std::min({a->y, b->y, c->y}), maxY = std::max({a->y, b->y, c->y});
  // Pixel centres at i + 0.5 inside [min, max].
  x0 = std::max(x0, static_cast<int>(std::floor(minX - 0.5f)) + 1);
  y0 = std::max(y0, static_cast<int>(std::floor(minY - 0.5f)) + 1);
  x1 = std::min(x1, static_cast<int>(std::ceil(maxX - 0.5f)));
  y1 = std::min(y1, static_cast<int>(std::ceil(maxY - 0.5f)));
  if (x0 >= x1 || y0 >= y1) return;

  const bool own0 = OwnsEdge(b->x, b->y, c->x, c->y);  // edge opposite a
  const bool own1 = OwnsEdge(c->x, c->y, a->x, a->y);
  const bool own2 = OwnsEdge(a->x, a->y, b->x, b->y);
  const float inv = 1.0f / area;
  // Edge function steps per pixel along x.
  const float e0dx = -(c->y - b->y);
  const float e1dx = -(a->y - c->y);
  const float e2dx = -(b->y - a->y);

  const bool textured = st.texture && st.texture->valid();
  const bool flatColor = a->color == b->color && b->color == c->color;
  Color32* px = target_.data();
  uint8_t* sten = target_.stencil();
  const uint8_t ref = st.stencilRef;

  for (int y = y0; y < y1; ++y) {
    float py = y + 0.5f, pxc = x0 + 0.5f;
    float w0 = Edge(b->x, b->y, c->x, c->y, pxc, py);
    float w1 = Edge(c->x, c->y, a->x, a->y, pxc, py);
    float w2 = Edge(a->x, a->y, b->x, b->y, pxc, py);
    Color32* row = px + static_cast<size_t>(y) * W;
    uint8_t* srow = sten + static_cast<size_t>(y) * W;
    for (int x = x0; x < x1; ++x, w0 += e0dx, w1 += e1dx, w2 += e2dx) {
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
      uint8_t& s = srow[x];
      if (st.stencil == StencilMode::Test || st.stencil == StencilMode::Push) {
        if (s != ref) continue;
      } else if (st.stencil == StencilMode::Pop) {
        if (s != static_cast<uint8_t>(ref + 1)) continue;
      }
      float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
      Color col = flatColor ? a->color
                            : Color(a->color.r * l0 + b->color.r * l1 + c->color.r * l2,
                                    a->color.g * l0 + b->color.g * l1 + c->color.g * l2,
                                    a->color.b * l0 + b->color.b * l1 + c->color.b * l2,
                                    a->color.a * l0 + b->color.a * l1 + c->color.a * l2);
      if (textured) {
        float u = a->u * l0 + b->u * l1 + c->u * l2, v = a->v * l0 + b->v * l1 + c->v * l2;
        col = col * st.texture->Sample(u, v);
      }
      if (col.a < 0.001f) continue;  // fully transparent fragments change nothing and open no mask
      if (st.stencil == StencilMode::Push) s = static_cast<uint8_t>(ref + 1);
      if (st.stencil == StencilMode::Pop) s = ref;
      if (!st.colorWrite) continue;
      if (st.greyscale) {
        float l = col.r * 0.299f + col.g * 0.587f + col.b * 0.114f;
        col.r = col.g = col.b = l;
      }
      Color32& d = row[x];
      float sa = std::clamp(col.a, 0.0f, 1.0f), ia = 1.0f - sa;
      constexpr float k = 1.0f / 255.0f;
      d.r = ToByte(col.r * sa + d.r * k * ia);
      d.g = ToByte(col.g * sa + d.g * k * ia);
      d.b = ToByte(col.b * sa + d.b * k * ia);
      d.a = ToByte(sa + d.a * k * ia);
      ++written_;
    }
  }
}

void Rasterizer::DrawMesh(std::span<const ScreenVertex> v, std::span<const int32_t> idx, const DrawState& st) {
  const auto n = static_cast<int32_t>(v.size());
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    int32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    DrawTriangle(v[static_cast<size_t>(a)], v[static_cast<size_t>(b)], v[static_cast<size_t>(c)], st);
  }
}

}  // namespace engine
