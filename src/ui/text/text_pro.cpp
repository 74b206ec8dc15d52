/*
 * Ties the text components to their settings objects: mesh extensions, localization binder and
 * text effect. Localization follows the component's life, with binding in Awake, a refresh in
 * Start and removal in OnDestroy. Each mesh rebuild starts from the base text's glyphs and runs
 * the four extensions over them, while colour and alpha calls go to the text effect or to the
 * text's own colour, depending on the effect settings. TrelmTextProMain loads the language and
 * changes it from a dropdown.
 */
#include "ui/text/text_pro.h"

#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Trelm::UGUIPro {

namespace {
// Copies the settings of a binder; the copy binds its own widget when it wakes.
template <class T>
std::unique_ptr<T> CopyBinding(const LocalizationTextExtend& from) {
  // Only the flag and the key are taken over; everything else in the binder starts at its
  // defaults.
  auto to = std::make_unique<T>();
  to->m_UseLocalization = from.m_UseLocalization;
  to->m_Key = from.m_Key;
  return to;
}
}  // namespace

// All six objects are created here and in the copy constructor, so the other methods use them
// without a null test.
TextProBase::TextProBase()
    : m_TextSpacingExtend(std::make_unique<TextSpacingExtend>()),
      m_VertexColorExtend(std::make_unique<VertexColorExtend>()),
      m_TextShadowExtend(std::make_unique<TextShadowExtend>()),
      m_TextOutlineExtend(std::make_unique<TextOutlineExtend>()),
      m_LocalizationTextExtend(std::make_unique<LocalizationTextExtend>()),
      m_TextEffectExtend(std::make_unique<TextEffectExtend>()) {}

// The mesh extensions are cloned, not shared, so changing the spacing or shadow of one text leaves
// its copy alone.
TextProBase::TextProBase(const TextProBase& other)
    : engine::Text(other),
      core::ITextTarget(),
      winName(other.winName),
      m_TextSpacingExtend(std::make_unique<TextSpacingExtend>(*other.m_TextSpacingExtend)),
      m_VertexColorExtend(std::make_unique<VertexColorExtend>(*other.m_VertexColorExtend)),
      m_TextShadowExtend(std::make_unique<TextShadowExtend>(*other.m_TextShadowExtend)),
      m_TextOutlineExtend(std::make_unique<TextOutlineExtend>(*other.m_TextOutlineExtend)),
      m_LocalizationTextExtend(CopyBinding<LocalizationTextExtend>(*other.m_LocalizationTextExtend)),
      m_TextEffectExtend(std::make_unique<TextEffectExtend>(*other.m_TextEffectExtend)) {}

void TextProBase::Awake() {
  engine::Text::Awake();
  if (m_LocalizationTextExtend->UseLocalization()) m_LocalizationTextExtend->Init(this);
}

void TextProBase::Start() {
  engine::Text::Start();
  m_LocalizationTextExtend->RefreshText();
}

void TextProBase::OnDestroy() {
  engine::Text::OnDestroy();
  if (m_LocalizationTextExtend->UseLocalization()) m_LocalizationTextExtend->Unregister();
}

TextRect TextProBase::MeshRect() const {
  engine::RectTransform* rt = rectTransform();
  // An empty rectangle is acceptable to the gradients: CornerGradient uses 0 for an axis without
  // extent and does not divide by it.
  if (!rt) return {};
  const engine::Rect r = rt->rect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

void TextProBase::OnPopulateMesh(engine::VertexHelper& vh) {
  engine::Text::OnPopulateMesh(vh);
  if (!font()) engine::Debug::LogWarning("TextPro '" + gameObject()->name() + "' has no font: nothing to draw");
  const TextRect rect = MeshRect();
  // The order matters. Spacing needs the quad layout that the shadow and outline give up, and the
  // gradient recolours every vertex it finds, so after the shadow it would paint over the shadow's
  // colours too.
  m_TextSpacingExtend->ApplySpacing(vh);
  m_VertexColorExtend->ApplyVertexColor(vh, rect, color_);
  m_TextShadowExtend->ApplyShadow(vh, rect, color_);
  m_TextOutlineExtend->ApplyOutline(vh);
}

void TextProBase::SetOutLineColor(engine::Color32 c) {
  if (!m_TextEffectExtend->m_UseTextEffect) return;
  if (TextEffect* e = m_TextEffectExtend->m_TextEffect.Get()) e->SetOutLineColor(c.ToColor());
  else engine::Debug::LogWarning("TextPro '" + gameObject()->name() + "' uses a text effect but has none");
}

void TextProBase::SetTextAlpha(float alpha) {
  const TextEffectExtend& ex = *m_TextEffectExtend;
  // A gradient overwrites the vertex colours, so the text's own alpha would not show and the
  // effect's colours must carry it. With OneColor the vertices keep the text's colour, and the
  // code below applies.
  if (ex.m_UseTextEffect && ex.m_GradientType != GradientType::OneColor) {
    if (TextEffect* e = ex.m_TextEffect.Get()) e->SetAlpah(alpha);
    else engine::Debug::LogWarning("TextPro '" + gameObject()->name() + "' uses a text effect but has none");
    // Returns even when the effect is missing, leaving the text's own colour unchanged.
    return;
  }
  engine::Color32 c(color_);
  c.a = AlphaByte(alpha);
  SetColor(c.ToColor());
}

RichTextPro::RichTextPro() : m_LocalizationTextExtend(std::make_unique<LocalizationRichTextExtend>()) {
  SetSupportRichText(true);
}

RichTextPro::RichTextPro(const RichTextPro& other)
    : engine::Text(other),
      m_LocalizationTextExtend(CopyBinding<LocalizationRichTextExtend>(*other.m_LocalizationTextExtend)) {}

void TrelmTextProMain::Start() {
  // Loaded whether or not a dropdown is assigned; without one, no listener is added.
  LocalizationManager::Instance().LoadLanguage();
  if (engine::Dropdown* d = m_Dropdown.Get())
    d->onValueChanged.AddListener(engine::Delegate<void(int32_t)>(this, &TrelmTextProMain::SwitchLanguage));
}

void TrelmTextProMain::SwitchLanguage(int32_t index) {
  // The cases are dropdown positions, so reordering its entries means changing them here. Index 0
  // and anything above 3 keep the current language.
  switch (index) {
    case 1: LocalizationManager::Instance().SetLanguage(LanguageType::Chinese); break;
    case 2: LocalizationManager::Instance().SetLanguage(LanguageType::English); break;
    case 3: LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia); break;
    default: break;
  }
}

}  // namespace Trelm::UGUIPro
