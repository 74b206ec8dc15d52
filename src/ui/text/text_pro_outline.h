#pragma once
// Outline and shadow by enlarging each glyph triangle instead of drawing offset copies.
//
// TextProOutLine serves the text effect's shader outline: every glyph vertex moves outward by
// the outline width and its texture coordinate by the matching amount; spare channels carry
// what the "TextPro/Text" shader needs to draw the glyph and its ring inside the larger quad:
// uv1/uv2 the glyph's own texture rectangle, normal.z the width, uv3.xy and tangent.zw the
// outline colour (r, g and b, a). It is no mesh modifier of its own: the text effect calls it.
//
// NolineShadow is a mesh modifier: an enlarged copy of every glyph triangle, shifted by the
// effect distance in the shadow colour, under the glyph.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace Trelm::UGUIPro {

class TextProOutLine : public engine::MonoBehaviour {
 public:
  engine::Color OutlineColor = engine::Color::white();
  engine::Weak<engine::Graphic> graphic;
  float OutlineWidth = 0;

  void SetOutLineColor(const engine::Color& c);
  void SetOutLineWidth(float w);
  void SetUseThree(bool v) { m_UseThree = v; }
  void SwitchShaderOutLine(bool v) { m_ShaderOutLine = v; }
  bool useThree() const { return m_UseThree; }
  bool shaderOutLine() const { return m_ShaderOutLine; }
  float awakeWidth() const { return m_AwakeWidth; }
  // Marks the graphic's vertices dirty (logged when no graphic is set).
  void SetDirty();
  void DeclareReferences(engine::References& refs) override {
    engine::MonoBehaviour::DeclareReferences(refs);
    refs(graphic);
  }

  // Nothing while the shader switch is off.
  void ModifyMesh(engine::VertexHelper& vh);

  // The list every outline component reuses for its rebuilds.
  static std::vector<engine::UIVertex>& s_VertexList();

  // Three stream vertices at a time; an incomplete tail stays as it is.
  void ProcessTriangles(std::vector<engine::UIVertex>& list) const;
  // Six at a time (a three-colour glyph is two quads), one centre and texture rectangle over
  // all six; an incomplete tail stays as it is.
  void ProcessQuads(std::vector<engine::UIVertex>& list) const;

 protected:
  void Awake() override { m_AwakeWidth = OutlineWidth; }

 private:
  void Finish(engine::UIVertex& v) const;

  bool m_UseThree = false;
  bool m_ShaderOutLine = false;
  float m_AwakeWidth = 0;
};

class NolineShadow : public engine::BaseMeshEffect {
 public:
  static constexpr float kMaxEffectDistance = 600;

  engine::Color m_EffectColor{0, 0, 0, 0.5f};
  engine::Vector2 m_EffectDistance{1, -1};
  bool m_UseGraphicAlpha = true;
  float OutlineWidth = 0;

  engine::Color effectColor() const { return m_EffectColor; }
  void SeteffectColor(const engine::Color& c);
  bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
  void SetuseGraphicAlpha(bool v);
  engine::Vector2 effectDistance() const { return m_EffectDistance; }
  // Each component clamped to +-600; a value equal to the stored one changes nothing.
  void SeteffectDistance(engine::Vector2 v);

  void ModifyMesh(engine::VertexHelper& vh) override;
  // Appends the unchanged triangles and turns the originals into the enlarged shadow.
  void ExpandTriangles(std::vector<engine::UIVertex>& list, engine::Color32 color) const;

 private:
  // Asks the graphic for a rebuild; logged when the shadow sits on no graphic.
  void MarkDirty() const;
};

}  // namespace Trelm::UGUIPro
