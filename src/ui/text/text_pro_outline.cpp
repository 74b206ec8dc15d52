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

Vector2 TriangleCenter(const UIVertex* v, size_t count) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
  }
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

void TriangleAxes(const UIVertex& a, const UIVertex& b, const UIVertex& c, ExpandFrame& f) {
  const Vector2 e1 = Vector2(b.position) - Vector2(a.position);
  const Vector2 e2 = Vector2(c.position) - Vector2(b.position);
  const Vector2 uv1 = Vector2(b.uv0.x - a.uv0.x, b.uv0.y - a.uv0.y);
  const Vector2 uv2 = Vector2(c.uv0.x - b.uv0.x, c.uv0.y - b.uv0.y);
  // A zero-length edge normalises to zero, so it never counts as the horizontal one.
  if (std::fabs(e1.normalized().x) > std::fabs(e2.normalized().x)) {
    f.triX = e1, f.triY = e2, f.uvX = uv1, f.uvY = uv2;
  } else {
    f.triX = e2, f.triY = e1, f.uvX = uv2, f.uvY = uv1;
  }
  f.mX = std::min(f.triX.magnitude(), 18.0f);
  f.mY = std::min(f.triY.magnitude(), 18.0f);
  f.sX = f.triX.x > 0 ? 1.0f : -1.0f;
  f.sY = f.triY.y > 0 ? 1.0f : -1.0f;
}

void ExpandVertex(UIVertex& p, float w, const ExpandFrame& f) {
  const float dx = p.position.x > f.center.x ? w : -w;
  const float dy = p.position.y > f.center.y ? w : -w;
  p.position.x += dx;
  p.position.y += dy;
  // A degenerate edge (a zero-width placeholder) has no texture step to scale.
  Vector2 shift{0, 0};
  if (f.mX > 0) shift = shift + f.uvX * (dx * f.sX / f.mX);
  if (f.mY > 0) shift = shift + f.uvY * (dy * f.sY / f.mY);
  p.uv0.x += shift.x;
  p.uv0.y += shift.y;
  p.uv1 = Vector4(f.uvMin.x, f.uvMin.y, 0, 0);
  p.uv2 = Vector4(f.uvMax.x, f.uvMax.y, 0, 0);
}

namespace {
void UvBounds(const UIVertex* v, size_t count, ExpandFrame& f) {
  f.uvMin = f.uvMax = Vector2(v[0].uv0.x, v[0].uv0.y);
  for (size_t i = 1; i < count; ++i) {
    f.uvMin = Vector2(std::min(f.uvMin.x, v[i].uv0.x), std::min(f.uvMin.y, v[i].uv0.y));
    f.uvMax = Vector2(std::max(f.uvMax.x, v[i].uv0.x), std::max(f.uvMax.y, v[i].uv0.y));
  }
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

void TextProOutLine::Finish(UIVertex& v) const {
  v.normal = engine::Vector3(0, 0, OutlineWidth);
  v.tangent = Vector4(0, 0, OutlineColor.b, OutlineColor.a);
  v.uv3 = Vector4(OutlineColor.r, OutlineColor.g, 0, 0);
}

void TextProOutLine::ProcessTriangles(std::vector<UIVertex>& list) const {
  const size_t n = list.size();
  for (size_t i = 0; i + 3 <= n; i += 3) {
    ExpandFrame f;
    f.center = TriangleCenter(&list[i], 3);
    TriangleAxes(list[i], list[i + 1], list[i + 2], f);
    UvBounds(&list[i], 3, f);
    for (size_t k = i; k < i + 3; ++k) {
      ExpandVertex(list[k], OutlineWidth, f);
      Finish(list[k]);
    }
  }
}

void TextProOutLine::ProcessQuads(std::vector<UIVertex>& list) const {
  const size_t n = list.size();
  for (size_t i = 0; i + 6 <= n; i += 6) {
    ExpandFrame upper, lower;
    upper.center = lower.center = TriangleCenter(&list[i], 6);
    UvBounds(&list[i], 6, upper);
    lower.uvMin = upper.uvMin;
    lower.uvMax = upper.uvMax;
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
    const Vector2 c = TriangleCenter(&list[i], 3);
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
  auto list = EmojiText::ListPool::Get();
  vh.GetUIVertexStream(*list);
  const Color32 color(m_EffectColor);
  list->reserve(list->size() * 2);
  ExpandTriangles(*list, color);
  vh.SwapInTriangleStream(*list);
  EmojiText::ListPool::Release(std::move(list));
}

}  // namespace Trelm::UGUIPro
