#pragma once
// The extended text: every window label is a TextPro. It is the engine's text with a fixed set
// of mesh extensions that run, in this order, inside its own mesh build: letter spacing, the
// four-corner colour gradient, the gradient shadow copy and the four-copy outline. After that
// the engine runs the object's mesh modifiers in component order (the text effect, the
// expanded shadow). The text also carries its localisation binding and the settings mirror of
// its text effect, through which colour and alpha changes reach the effect.
#include <memory>
#include <string>

#include "core/localization_binders.h"
#include "core/ui_targets.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/text/text_effect.h"
#include "ui/text/text_mesh_extend.h"
#include "ui/text/text_pro_outline.h"

namespace Trelm::UGUIPro {

// The text's mirror of its text effect's settings; only the use flag, the gradient type and
// the effect itself are read at run time.
class TextEffectExtend {
 public:
  bool m_UseTextEffect = false;
  float m_LerpValue = 0;
  bool m_OpenShaderOutLine = true;
  engine::Weak<TextProOutLine> m_OutlineEx;
  bool m_EnableOutLine = false;
  float m_OutLineWidth = 1;
  GradientType m_GradientType = GradientType::OneColor;
  engine::Color32 m_TopColor{255, 255, 255, 255};
  engine::Color32 m_MiddleColor{255, 255, 255, 255};
  engine::Color32 m_BottomColor{255, 255, 255, 255};
  engine::Color32 m_OutLineColor{255, 235, 4, 255};
  engine::Weak<engine::Camera> m_Camera;
  float m_Alpha = 1;
  float m_ColorOffset = 0.5f;
  engine::Weak<TextEffect> m_TextEffect;

  bool UseTextEffect() const { return m_UseTextEffect; }
  void SetUseTextEffect(bool v) { m_UseTextEffect = v; }
  bool UseOutLine() const { return m_EnableOutLine; }
};

class TextProBase : public engine::Text, public core::ITextTarget {
 public:
  TextProBase();
  TextProBase(const TextProBase& other);

  std::string winName;

  TextSpacingExtend& textSpacingExtend() { return *m_TextSpacingExtend; }
  VertexColorExtend& vertexColorExtend() { return *m_VertexColorExtend; }
  TextShadowExtend& TextShadowHandler() { return *m_TextShadowExtend; }
  TextOutlineExtend& TextOutlineHandler() { return *m_TextOutlineExtend; }
  LocalizationTextExtend& localizationTextExtend() { return *m_LocalizationTextExtend; }
  TextEffectExtend& textEffectExtend() { return *m_TextEffectExtend; }

  void SetText(const std::string& value) override { engine::Text::SetText(value); }
  std::weak_ptr<const void> LifeToken() const override { return engine::Object::LifeToken(); }

  // Forwarded to the text effect while the effect extension is on.
  void SetOutLineColor(engine::Color32 c);
  // The gradient colours carry the alpha while a gradient effect is on; otherwise the text
  // colour's alpha byte becomes the integer part of alpha x 255.
  void SetTextAlpha(float alpha);
  void OnWindowShow(const std::string& windowName) { (void)windowName; }

  // The text's rect in its mesh coordinates.
  TextRect MeshRect() const;

  // The effect settings' outline, effect and camera: a copied label drives its own effect.
  void DeclareReferences(engine::References& refs) override {
    engine::Text::DeclareReferences(refs);
    refs(m_TextEffectExtend->m_OutlineEx, m_TextEffectExtend->m_TextEffect, m_TextEffectExtend->m_Camera);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  // Made in this order, before the base text; never null.
  std::unique_ptr<TextSpacingExtend> m_TextSpacingExtend;
  std::unique_ptr<VertexColorExtend> m_VertexColorExtend;
  std::unique_ptr<TextShadowExtend> m_TextShadowExtend;
  std::unique_ptr<TextOutlineExtend> m_TextOutlineExtend;
  std::unique_ptr<LocalizationTextExtend> m_LocalizationTextExtend;
  std::unique_ptr<TextEffectExtend> m_TextEffectExtend;
};

// The type windows, list items and widgets declare.
class TextPro : public TextProBase {
 public:
  TextPro() = default;
  TextPro(const TextPro&) = default;
};

// A rich-text label with its own localisation binding and no mesh extensions.
class RichTextPro : public engine::Text {
 public:
  RichTextPro();
  RichTextPro(const RichTextPro& other);
  LocalizationRichTextExtend& localizationTextExtend() { return *m_LocalizationTextExtend; }

 private:
  std::unique_ptr<LocalizationRichTextExtend> m_LocalizationTextExtend;
};

// A demonstration component: a drop-down that switches the language.
class TrelmTextProMain : public engine::MonoBehaviour {
 public:
  std::shared_ptr<engine::Sprite> m_Sprite;
  engine::Weak<engine::Image> m_Image;
  engine::Weak<engine::Dropdown> m_Dropdown;
  engine::Weak<TextPro> m_TextPro;

  // 1 Chinese, 2 English, 3 Indonesia; any other index changes nothing.
  void SwitchLanguage(int32_t index);

 protected:
  void Start() override;
};

}  // namespace Trelm::UGUIPro
