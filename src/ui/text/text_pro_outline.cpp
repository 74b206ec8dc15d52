#include "ui/text/text_pro_outline.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "ui/text/list_pool.h"
#include "ui/text/text_mesh_extend.h"

namespace Trelm::UGUIPro {

using engine::Color32;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector4;

namespace {

// What enlarging one triangle needs: its centre, the texture steps per mesh unit along the
// edge nearer horizontal (stepX) and the other one (stepY), and the texture rectangle.
struct ExpandFrame {
  Vector2 center;
  Vector2 stepX, stepY;
  Vector2 uvMin, uvMax;
};

// Over `count` vertices from `v`: the centre of the bounding box of their positions and the
// rectangle of their texture coordinates.
void GroupBounds(const UIVertex* v, size_t count, ExpandFrame& f) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  float u0 = v[0].uv0.x, u1 = u0, w0 = v[0].uv0.y, w1 = w0;
  for (size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
    u0 = std::min(u0, v[i].uv0.x);
    u1 = std::max(u1, v[i].uv0.x);
    w0 = std::min(w0, v[i].uv0.y);
    w1 = std::max(w1, v[i].uv0.y);
  }
  f.center = {(x0 + x1) / 2, (y0 + y1) / 2};
  f.uvMin = {u0, w0};
  f.uvMax = {u1, w1};
}

// The texture step of one unit along an edge whose squared length is `sqrLength`: the edge's
// texture change over its whole length, signed by the edge's direction on its axis. (Capping
// the length, at 18 units say, makes the step too large on every larger glyph: its texture
// rectangle then grows faster than its quad and the glyph is drawn smaller than without the
// outline, 43 px wide becoming 38 at font size 80.) A zero-length edge (a degenerate triangle
// such as a zero-width placeholder) gives no step instead of a NaN.
inline Vector2 UnitStep(float sqrLength, Vector2 uv, float axisComponent) {
  const float m = std::sqrt(sqrLength);
  if (!(m > 0)) return {0, 0};
  return uv * ((axisComponent > 0 ? 1.0f : -1.0f) / m);
}

// The edge of (a, b, c) closer to horizontal becomes the x axis, the other the y axis.
inline void TriangleAxes(const UIVertex& a, const UIVertex& b, const UIVertex& c, ExpandFrame& f) {
  const Vector2 e1 = Vector2(b.position) - Vector2(a.position);
  const Vector2 e2 = Vector2(c.position) - Vector2(b.position);
  const Vector2 uv1 = Vector2(b.uv0.x - a.uv0.x, b.uv0.y - a.uv0.y);
  const Vector2 uv2 = Vector2(c.uv0.x - b.uv0.x, c.uv0.y - b.uv0.y);
  // |x| of the unit edges compared through squares (no roots): x1^2 / l1 > x2^2 / l2. An edge
  // too short to normalise (below 1e-5) has a zero unit vector, so it never counts as the
  // horizontal one.
  const float l1 = e1.sqrMagnitude(), l2 = e2.sqrMagnitude();
  const bool ok1 = l1 > 1e-10f, ok2 = l2 > 1e-10f;
  const float x1 = ok1 ? e1.x * e1.x : 0.0f, x2 = ok2 ? e2.x * e2.x : 0.0f;
  if (x1 * (ok2 ? l2 : 1.0f) > x2 * (ok1 ? l1 : 1.0f)) {
    f.stepX = UnitStep(l1, uv1, e1.x);
    f.stepY = UnitStep(l2, uv2, e2.y);
  } else {
    f.stepX = UnitStep(l2, uv2, e2.x);
    f.stepY = UnitStep(l1, uv1, e1.y);
  }
}

// Moves p away from the centre by w on both axes and its texture coordinate along.
inline void ExpandVertex(UIVertex& p, float w, const ExpandFrame& f) {
  const float dx = p.position.x > f.center.x ? w : -w;
  const float dy = p.position.y > f.center.y ? w : -w;
  p.position.x += dx;
  p.position.y += dy;
  p.uv0.x += f.stepX.x * dx + f.stepY.x * dy;
  p.uv0.y += f.stepX.y * dx + f.stepY.y * dy;
  p.uv1 = Vector4(f.uvMin.x, f.uvMin.y, 0, 0);
  p.uv2 = Vector4(f.uvMax.x, f.uvMax.y, 0, 0);
}

}  // namespace

// ---- TextProOutLine ----

std::vector<UIVertex>& TextProOutLine::s_VertexList() {
  static std::vector<UIVertex> list;
  return list;
}

void TextProOutLine::SetOutLineColor(const engine::Color& c) {
  OutlineColor = c;
  SetDirty();
}

void TextProOutLine::SetOutLineWidth(float w) {
  OutlineWidth = w;
  SetDirty();
}

void TextProOutLine::SetDirty() {
  if (engine::Graphic* g = graphic.Get()) g->SetVerticesDirty();
  else engine::Debug::LogWarning("TextProOutLine on '" + gameObject()->name() + "' has no graphic to outline");
}

inline void TextProOutLine::Finish(UIVertex& v) const {
  v.normal = engine::Vector3(0, 0, OutlineWidth);
  v.tangent = Vector4(0, 0, OutlineColor.b, OutlineColor.a);
  v.uv3 = Vector4(OutlineColor.r, OutlineColor.g, 0, 0);
}

void TextProOutLine::ProcessTriangles(std::vector<UIVertex>& list) const {
  const size_t n = list.size();
  for (size_t i = 0; i + 3 <= n; i += 3) {
    ExpandFrame f;
    GroupBounds(&list[i], 3, f);
    TriangleAxes(list[i], list[i + 1], list[i + 2], f);
    for (size_t k = i; k < i + 3; ++k) {
      ExpandVertex(list[k], OutlineWidth, f);
      Finish(list[k]);
    }
  }
}

void TextProOutLine::ProcessQuads(std::vector<UIVertex>& list) const {
  const size_t n = list.size();
  for (size_t i = 0; i + 6 <= n; i += 6) {
    ExpandFrame upper;
    GroupBounds(&list[i], 6, upper);
    ExpandFrame lower = upper;
    TriangleAxes(list[i], list[i + 1], list[i + 2], upper);
    TriangleAxes(list[i + 3], list[i + 4], list[i + 5], lower);
    for (size_t k = i; k < i + 6; ++k) {
      ExpandVertex(list[k], OutlineWidth, k < i + 3 ? upper : lower);
      Finish(list[k]);
    }
  }
}

void TextProOutLine::ModifyMesh(engine::VertexHelper& vh) {
  if (!m_ShaderOutLine) return;
  auto& list = s_VertexList();
  vh.GetUIVertexStream(list);
  if (m_UseThree) ProcessQuads(list);
  else ProcessTriangles(list);
  vh.SwapInTriangleStream(list);
}

// ---- NolineShadow ----

void NolineShadow::MarkDirty() const {
  if (graphic()) SetGraphicDirty();
  else engine::Debug::LogWarning("NolineShadow on '" + gameObject()->name() + "' has no graphic to shade");
}

void NolineShadow::SeteffectColor(const engine::Color& c) {
  m_EffectColor = c;
  MarkDirty();
}

void NolineShadow::SetuseGraphicAlpha(bool v) {
  m_UseGraphicAlpha = v;
  MarkDirty();
}

void NolineShadow::SeteffectDistance(Vector2 v) {
  if (SetClampedDistance(m_EffectDistance, v, kMaxEffectDistance)) MarkDirty();
}

void NolineShadow::ExpandTriangles(std::vector<UIVertex>& list, Color32 color) const {
  const size_t n = list.size();
  for (size_t i = 0; i + 3 <= n; i += 3) {
    for (size_t k = i; k < i + 3; ++k) list.push_back(list[k]);
    ExpandFrame bounds;
    GroupBounds(&list[i], 3, bounds);
    const Vector2 c = bounds.center;
    const float w = OutlineWidth;
    for (size_t k = i; k < i + 3; ++k) {
      UIVertex& v = list[k];
      const uint8_t a = m_UseGraphicAlpha ? static_cast<uint8_t>(v.color.a * color.a / 255) : color.a;
      v.position.x += (v.position.x > c.x ? w : -w) + m_EffectDistance.x;
      v.position.y += (v.position.y > c.y ? w : -w) + m_EffectDistance.y;
      v.color = Color32(color.r, color.g, color.b, a);
      v.uv3 = Vector4(m_EffectColor.r, m_EffectColor.g, 0, 0);
      v.tangent = Vector4(0, 0, m_EffectColor.b, m_EffectColor.a);
    }
  }
}

void NolineShadow::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActive()) return;
  auto list = EmojiText::ListPool<engine::UIVertex>::Get();
  vh.GetUIVertexStream(*list);
  const Color32 color(m_EffectColor);
  list->reserve(list->size() * 2);
  ExpandTriangles(*list, color);
  vh.SwapInTriangleStream(*list);
  EmojiText::ListPool<engine::UIVertex>::Release(std::move(list));
}

}  // namespace Trelm::UGUIPro
