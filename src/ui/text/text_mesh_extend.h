#pragma once
// The four mesh extensions every extended text carries and runs, in this order, while it
// builds its glyph mesh: letter spacing, a four-corner colour gradient, a four-corner gradient
// drop shadow and a four-copy outline. Each is a plain settings object with a use flag, off by
// default; setting a property only stores it (the change shows at the next rebuild).
//
// Spacing and the gradient keep the text generator's quad layout (four corners per glyph:
// top-left, top-right, bottom-right, bottom-left); the shadow and the outline turn the mesh
// into a triangle stream (six vertices per glyph quad).
#include "engine/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"

namespace Trelm::UGUIPro {

// The text's own rectangle in its mesh coordinates.
struct TextRect {
  engine::Vector2 min;
  engine::Vector2 max;
  // Size (w, h) and pivot: min = -pivot * size, max = size - pivot * size.
  static TextRect FromSizePivot(engine::Vector2 size, engine::Vector2 pivot);
};

// The blend factor of one axis: t moved by the offset o.
inline float CornerFactor(float t, float o) { return t - o * (o > 0 ? t : 1 - t); }

// Blend of four corner colours at the points of a rect: tx, ty run 0..1 across it (0 when
// the rect has no extent on that axis), pushed by the offset towards the near edge. Made once
// per mesh, read for every vertex.
class CornerGradient {
 public:
  CornerGradient(const TextRect& r, const engine::Color& tl, const engine::Color& tr, const engine::Color& bl,
                 const engine::Color& br, engine::Vector2 offset)
      : min_(r.min),
        inverse_(r.max.x == r.min.x ? 0.0f : 1.0f / (r.max.x - r.min.x),
                 r.max.y == r.min.y ? 0.0f : 1.0f / (r.max.y - r.min.y)),
        tl_(tl),
        tr_(tr),
        bl_(bl),
        br_(br),
        offset_(offset) {}

  engine::Color At(engine::Vector2 p) const {
    using engine::Mathf;
    using engine::Color;
    const float tx = Mathf::Clamp01(CornerFactor(Mathf::Clamp01((p.x - min_.x) * inverse_.x), offset_.x));
    const float ty = Mathf::Clamp01(CornerFactor(Mathf::Clamp01((p.y - min_.y) * inverse_.y), offset_.y));
    return Color::LerpUnclamped(Color::LerpUnclamped(bl_, br_, tx), Color::LerpUnclamped(tl_, tr_, tx), ty);
  }

 private:
  engine::Vector2 min_, inverse_;
  engine::Color tl_, tr_, bl_, br_;
  engine::Vector2 offset_;
};

inline engine::Color CornerBlend(engine::Vector2 p, const TextRect& r, const engine::Color& tl,
                                 const engine::Color& tr, const engine::Color& bl, const engine::Color& br,
                                 engine::Vector2 offset) {
  return CornerGradient(r, tl, tr, bl, br, offset).At(p);
}
// Each component clamped to +-limit; false (nothing stored) when the value is the stored one.
bool SetClampedDistance(engine::Vector2& stored, engine::Vector2 value, float limit);

class TextSpacingExtend {
 public:
  bool m_UseTextSpacing = false;
  float m_TextSpacing = 1;

  bool UseTextSpacing() const { return m_UseTextSpacing; }
  void SetUseTextSpacing(bool v) { m_UseTextSpacing = v; }
  float _textSpacing() const { return m_TextSpacing; }
  void Set_textSpacing(float v) { m_TextSpacing = v; }

  // Glyph k moves right by k x spacing, counted over the whole text; the first glyph stays.
  void ApplySpacing(engine::VertexHelper& vh) const;
};

class VertexColorExtend {
 public:
  enum class ColorFilterType { Additive = 0, OverLap = 1 };

  bool m_UseVertexColor = false;
  ColorFilterType m_VertexColorFilter = ColorFilterType::Additive;
  engine::Color m_VertexTopLeft = engine::Color::white();
  engine::Color m_VertexTopRight = engine::Color::white();
  engine::Color m_VertexBottomLeft = engine::Color::white();
  engine::Color m_VertexBottomRight = engine::Color::white();
  engine::Vector2 m_VertexColorOffset{0, 0};

  bool UseVertexColor() const { return m_UseVertexColor; }
  void SetUseVertexColor(bool v) { m_UseVertexColor = v; }
  ColorFilterType VertexColorFilter() const { return m_VertexColorFilter; }
  void SetVertexColorFilter(ColorFilterType v) { m_VertexColorFilter = v; }
  engine::Color VertexTopLeft() const { return m_VertexTopLeft; }
  void SetVertexTopLeft(const engine::Color& c) { m_VertexTopLeft = c; }
  engine::Color VertexTopRight() const { return m_VertexTopRight; }
  void SetVertexTopRight(const engine::Color& c) { m_VertexTopRight = c; }
  engine::Color VertexBottomLeft() const { return m_VertexBottomLeft; }
  void SetVertexBottomLeft(const engine::Color& c) { m_VertexBottomLeft = c; }
  engine::Color VertexBottomRight() const { return m_VertexBottomRight; }
  void SetVertexBottomRight(const engine::Color& c) { m_VertexBottomRight = c; }
  engine::Vector2 VertexColorOffset() const { return m_VertexColorOffset; }
  void SetVertexColorOffset(engine::Vector2 v) { m_VertexColorOffset = v; }

  // Every vertex takes the text colour combined with the gradient at its position (rich-text
  // colours are overridden).
  void ApplyVertexColor(engine::VertexHelper& vh, const TextRect& rect, const engine::Color& textColor) const;
};

class TextShadowExtend {
 public:
  static constexpr float kMaxEffectDistance = 600;

  bool m_UseShadow = false;
  engine::Color m_ShadowColorTopLeft = engine::Color::white();
  engine::Color m_ShadowColorTopRight = engine::Color::white();
  engine::Color m_ShadowColorBottomLeft = engine::Color::white();
  engine::Color m_ShadowColorBottomRight = engine::Color::white();
  engine::Vector2 m_EffectDistance{1, -1};
  engine::Vector2 m_VertexColorOffset{0, 0};

  bool UseShadow() const { return m_UseShadow; }
  void SetUseShadow(bool v) { m_UseShadow = v; }
  engine::Color VertexTopLeft() const { return m_ShadowColorTopLeft; }
  void SetVertexTopLeft(const engine::Color& c) { m_ShadowColorTopLeft = c; }
  engine::Color VertexTopRight() const { return m_ShadowColorTopRight; }
  void SetVertexTopRight(const engine::Color& c) { m_ShadowColorTopRight = c; }
  engine::Color VertexBottomLeft() const { return m_ShadowColorBottomLeft; }
  void SetVertexBottomLeft(const engine::Color& c) { m_ShadowColorBottomLeft = c; }
  engine::Color VertexBottomRight() const { return m_ShadowColorBottomRight; }
  void SetVertexBottomRight(const engine::Color& c) { m_ShadowColorBottomRight = c; }
  engine::Vector2 effectDistance() const { return m_EffectDistance; }
  void SeteffectDistance(engine::Vector2 v) { SetClampedDistance(m_EffectDistance, v, kMaxEffectDistance); }

  // A shifted copy of every stream vertex in the shadow gradient, under the unchanged text.
  void ApplyShadow(engine::VertexHelper& vh, const TextRect& rect, const engine::Color& textColor) const;
};

class TextOutlineExtend {
 public:
  static constexpr float kMaxEffectDistance = 600;

  bool m_UseOutline = false;
  engine::Color m_EffectColor{0, 0, 0, 0.5f};
  engine::Vector2 m_EffectDistance{1, -1};

  bool UseOutline() const { return m_UseOutline; }
  void SetUseOutline(bool v) { m_UseOutline = v; }
  engine::Color EffectColor() const { return m_EffectColor; }
  void SetEffectColor(const engine::Color& c) { m_EffectColor = c; }
  engine::Vector2 EffectDistance() const { return m_EffectDistance; }
  void SetEffectDistance(engine::Vector2 v) { SetClampedDistance(m_EffectDistance, v, kMaxEffectDistance); }

  // Four copies at the corners of the distance, in the outline colour, under the text.
  void ApplyOutline(engine::VertexHelper& vh) const;
};

// Appends unchanged copies of list[start, end) and moves the originals by (x, y) in colour c,
// whose alpha is scaled by each vertex's own alpha.
inline void AddOffsetCopies(std::vector<engine::UIVertex>& list, engine::Color32 c, size_t start, size_t end,
                            float x, float y) {
  engine::AddShadowCopies(list, c, start, end, x, y, true);
}

}  // namespace Trelm::UGUIPro

namespace Trelm::UGUIPro {
// An alpha written straight into a colour byte: the integer part of alpha x 255, kept within
// 0..255 (NaN counts as 0).
uint8_t AlphaByte(float alpha);
}  // namespace Trelm::UGUIPro
