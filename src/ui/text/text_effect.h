#pragma once
// The text effect: a mesh modifier beside a text that repaints every glyph with a vertical
// two- or three-colour gradient and draws an outline, either as four offset copies of each
// glyph in the outline colour (vertex outline) or through TextProOutLine, which enlarges the
// glyphs and hands colour and width to the "TextPro/Text" shader (shader outline).
//
// Input is the text generator's layout: four corners per glyph (top-left, top-right,
// bottom-right, bottom-left). A glyph becomes 4 vertices (one or two colours) or 8 (three
// colours: an upper quad down to the middle band and a lower quad below it), preceded by its
// four outline copies when the vertex outline is on, so the glyph is drawn over them.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/text/text_pro_outline.h"
#include "ui/ui_shaders.h"

namespace Trelm::UGUIPro {

enum class GradientType { OneColor = 0, TwoColor = 1, ThreeColor = 2 };

class TextEffect : public engine::BaseMeshEffect {
 public:
  static constexpr const char* OutLineShaderName = UIFramwork::UIShaders::kTextPro;

  bool m_InitedParams = false;
  bool m_UseTextEffect = false;
  float m_LerpValue = 0;
  bool m_OpenShaderOutLine = false;
  engine::Weak<TextProOutLine> m_OutlineEx;
  bool m_EnableOutLine = false;
  float m_OutLineWidth = 1;
  GradientType m_GradientType = GradientType::TwoColor;
  engine::Color32 m_TopColor{255, 255, 255, 255};
  engine::Color32 m_MiddleColor{255, 255, 255, 255};
  engine::Color32 m_BottomColor{255, 255, 255, 255};
  engine::Color32 m_OutLineColor{0, 0, 0, 255};
  engine::Weak<engine::Camera> m_Camera;
  float m_Alpha = 1;
  float m_ColorOffset = 0.5f;
  std::vector<engine::UIVertex> iVertices;
  engine::Vector3 m_OutLineDis[4]{};

  // Setters that only store; Refresh shows them.
  void SetTopColor(const engine::Color& c) { m_TopColor = engine::Color32(c); }
  void SetMiddleColor(const engine::Color& c) { m_MiddleColor = engine::Color32(c); }
  void SetBottomColor(const engine::Color& c) { m_BottomColor = engine::Color32(c); }
  void SetGradientType(GradientType t) { m_GradientType = t; }
  void SetColorOffset(float v) { m_ColorOffset = v; }
  void SetLerpValue(float v) { m_LerpValue = v; }
  void SetUserEffect(bool v) { m_UseTextEffect = v; }
  bool UseTextEffect() const { return m_UseTextEffect; }
  void SetUseTextEffect(bool v) { m_UseTextEffect = v; }
  void SetEnableOutline(bool v) {
    if (m_EnableOutLine != v) m_EnableOutLine = v;
  }
  void SetCamera(engine::Camera* c) {
    if (m_Camera.Get() != c) m_Camera = c;
  }
  GradientType GetGradientType() const { return m_GradientType; }
  engine::Color GetTopColor() const { return m_TopColor.ToColor(); }

  // Rebuilding operations.
  void SetOutLineColor(const engine::Color& c);
  void SetOutLineWidth(float w);
  // The integer part of a x 255 becomes the alpha of the four colours.
  void SetAlpah(float a);
  void Refresh();
  void SetShaderOutLine(bool on);
  void UpdateOutLineInfos();
  void SetupOutLineMaterial();
  void InitShaderChannels();

  // The text behind the graphic; null (logged) when there is none.
  engine::Text* TextGraphic();

  void ModifyMesh(engine::VertexHelper& vh) override;
  void BuildEffectVertices(engine::VertexHelper& vh);
  void DeclareReferences(engine::References& refs) override {
    engine::BaseMeshEffect::DeclareReferences(refs);
    refs(m_OutlineEx, m_Camera, m_Text);
  }
  static engine::UIVertex GeneralUIVertex(const engine::UIVertex& p);

 protected:
  void Awake() override;

 private:
  engine::Weak<engine::Text> m_Text;
};

}  // namespace Trelm::UGUIPro
