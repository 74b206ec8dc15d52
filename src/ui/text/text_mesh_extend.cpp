/*
 * Applies letter spacing, corner gradients, shadow and outline to a mesh, each pass returning at
 * once when its use flag is off. Spacing and gradient edit the vertices in place, while shadow and
 * outline read out a triangle stream, extend it and put it back. Spacing relies on four vertices
 * per glyph and so has to run before those two.
 */
#include "ui/text/text_mesh_extend.h"

#include <algorithm>

namespace Trelm::UGUIPro {

using engine::Color;
using engine::Color32;
using engine::Mathf;
using engine::UIVertex;
using engine::Vector2;

// Size (100, 40) with pivot (0.5, 0.5) gives min (-50, -20) and max (50, 20).
TextRect TextRect::FromSizePivot(Vector2 size, Vector2 pivot) {
  return {{-pivot.x * size.x, -pivot.y * size.y}, {size.x - pivot.x * size.x, size.y - pivot.y * size.y}};
}

bool SetClampedDistance(Vector2& stored, Vector2 v, float limit) {
  v.x = Mathf::Clamp(v.x, -limit, limit);
  v.y = Mathf::Clamp(v.y, -limit, limit);
  // Compared after clamping, so asking for 900 when the limit 600 is already stored counts as no
  // change.
  if ((stored - v).sqrMagnitude() < 9.99999944e-11f) return false;
  stored = v;
  return true;
}

void TextSpacingExtend::ApplySpacing(engine::VertexHelper& vh) const {
  if (!m_UseTextSpacing || vh.currentVertCount() == 0 || vh.currentIndexCount() < 7) return;
  // Read as a triangle stream (six per glyph quad, corners 0, 1, 2, 2, 3, 0): stream places
  // 0, 1, 2 and 4 of glyph k are its quad vertices 4k, 4k+1, 4k+2 and 4k+3. Corners are
  // written only from places that read an unmoved vertex, so this runs in place.
  auto& verts = vh.mutableVertices();
  const auto& idx = vh.indices();
  const auto n = static_cast<int32_t>(verts.size());
  // Starts at 6 because glyph 0 does not move. For i = 16, k is 2 and corner is 4, so vertex 11
  // moves by twice the spacing.
  for (size_t i = 6; i < idx.size(); ++i) {
    const size_t k = i / 6, corner = i % 6;
    // These places repeat corners 2 and 0, which would otherwise be shifted twice.
    if (corner == 3 || corner == 5) continue;
    const size_t target = 4 * k + (corner == 4 ? 3 : corner);
    const int32_t source = idx[i];
    if (source < 0 || source >= n || target >= verts.size()) continue;
    const float shift = m_TextSpacing * static_cast<float>(k);
    if (static_cast<size_t>(source) == target) {
      verts[target].position.x += shift;
    } else {
      UIVertex v = verts[static_cast<size_t>(source)];
      v.position.x += shift;
      verts[target] = v;
    }
  }
}

void VertexColorExtend::ApplyVertexColor(engine::VertexHelper& vh, const TextRect& rect, const Color& text) const {
  if (!m_UseVertexColor) return;
  const CornerGradient gradient(rect, m_VertexTopLeft, m_VertexTopRight, m_VertexBottomLeft, m_VertexBottomRight,
                                m_VertexColorOffset);
  for (UIVertex& v : vh.mutableVertices()) {
    const Color g = gradient.At(Vector2(v.position));
    Color c;
    if (m_VertexColorFilter == ColorFilterType::Additive) {
      c = text + g;
    } else {
      // The gradient's alpha is its weight: 0 keeps the text colour, 1 replaces it. Taking the
      // larger alpha keeps a faint gradient from making the text transparent.
      c = Color::Lerp(text, g, g.a);
      c.a = std::max(g.a, text.a);
    }
    v.color = Color32(c);
  }
}

void TextShadowExtend::ApplyShadow(engine::VertexHelper& vh, const TextRect& rect, const Color&) const {
  if (!m_UseShadow) return;
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  const size_t n = stream.size();
  stream.reserve(2 * n);
  const CornerGradient gradient(rect, m_ShadowColorTopLeft, m_ShadowColorTopRight, m_ShadowColorBottomLeft,
                                m_ShadowColorBottomRight, m_VertexColorOffset);
  for (size_t i = 0; i < n; ++i) {
    // The unchanged vertex is appended before the original is altered. With n = 6, places 0 to 5
    // become the shadow and 6 to 11 the text, which is drawn later and so on top.
    stream.push_back(stream[i]);
    UIVertex& v = stream[i];
    v.position.x += m_EffectDistance.x;
    v.position.y += m_EffectDistance.y;
    v.color = Color32(gradient.At(Vector2(v.position)));
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

void TextOutlineExtend::ApplyOutline(engine::VertexHelper& vh) const {
  if (!m_UseOutline) return;
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  // With the shadow on, the stream already contains it, so the shadow is outlined too.
  engine::AddFourCornerCopies(stream, Color32(m_EffectColor), m_EffectDistance.x, m_EffectDistance.y, true);
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

}  // namespace Trelm::UGUIPro

namespace Trelm::UGUIPro {
uint8_t AlphaByte(float alpha) {
  // Clamped before narrowing: 1.2 gives 306, which would wrap to 50 as a byte but becomes 255
  // here.
  return static_cast<uint8_t>(engine::Mathf::Clamp(engine::Mathf::TruncateToInt(alpha * 255.0), 0, 255));
}
}  // namespace Trelm::UGUIPro
