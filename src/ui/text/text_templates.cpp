/*
 * Turns template JSON into component setups in two phases. A reader parses its settings up front
 * and returns a closure holding the parsed values; running that closure on an object adds the
 * component and copies the values in. A value the template leaves out travels as an empty
 * optional, so the component's own default survives. The setups of the text, the effect and the
 * outline each end in LinkTextParts, which joins the parts present so far. That linking has to
 * follow the copying of settings, because the copy overwrites the text's references to the other
 * two.
 */
#include "ui/text/text_templates.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources/template.h"
#include "ui/framework/template_values.h"
#include "ui/text/text_components.h"
#include "ui/text/text_effect.h"
#include "ui/text/text_pro.h"
#include "ui/text/text_pro_outline.h"

namespace Trelm::UGUIPro {

namespace {

using engine::Color;
using engine::ComponentSettings;
using engine::ComponentSetup;
using engine::GameObject;
using engine::Vector2;
using UIFramwork::Read;
using UIFramwork::ReadColor;
using UIFramwork::TemplateJson;
using UIFramwork::TextSettings;

// A missing key, or a value that is not an object, yields a shared empty object, so reads on the
// result simply find nothing and callers need no check. The empty object is static because a
// reference to it is returned; in the other case the reference points into j and is valid only as
// long as j is.
const TemplateJson& Section(const TemplateJson& j, const char* key) {
  static const TemplateJson empty = TemplateJson::object();
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? *it : empty;
}

// Expects an array [x, y]. An absent or null value is unset, but an array shorter than two makes
// at() throw instead of falling back to the default.
std::optional<Vector2> ReadVector2(const TemplateJson& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  return Vector2(it->at(0).get<float>(), it->at(1).get<float>());
}

// Reads an array of [r, g, b] or [r, g, b, a] entries, where a missing alpha counts as opaque: [1,
// 0.5, 0] becomes (1, 0.5, 0, 1). An absent key gives an empty list, not an unset value.
std::vector<Color> ReadColors(const TemplateJson& j, const char* key) {
  std::vector<Color> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const auto& c : *it)
    out.emplace_back(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                     c.size() > 3 ? c.at(3).get<float>() : 1.0f);
  return out;
}

// An enumeration given by number or by name; anything else is logged and read as unset.
template <class E, size_t N>
std::optional<E> ReadEnum(const TemplateJson& j, const char* key, const char* const (&names)[N]) {
  // Absent and null return here so that they stay silent; only a value that is present and
  // unusable reaches the warning below.
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (it->is_number_integer()) {
    const auto v = it->get<int64_t>();
    // The valid numbers are the positions in names. With the three gradient names, 2 is accepted,
    // while 3 and -1 drop through to the warning, as does a number written with a fraction such as
    // 1.0.
    if (v >= 0 && v < static_cast<int64_t>(N)) return static_cast<E>(v);
  } else if (it->is_string()) {
    for (size_t i = 0; i < N; ++i)
      if (it->get<std::string>() == names[i]) return static_cast<E>(i);
  }
  engine::Debug::LogWarning(std::string("template value ") + key + " = " + it->dump() + " is out of range: default kept");
  return std::nullopt;
}

// A width or distance that must not be negative; a negative one is logged and read as unset.
std::optional<float> ReadWidth(const TemplateJson& j, const char* key) {
  auto w = Read<float>(j, key);
  // Written as a negated comparison so that NaN, which compares false with everything, is rejected
  // together with negative widths. Zero is kept.
  if (w && !(*w >= 0)) {
    engine::Debug::LogWarning(std::string("template value ") + key + " = " + std::to_string(*w) +
                              " is out of range: default kept");
    return std::nullopt;
  }
  return w;
}

// ReadEnum casts the position of a matching name straight to the enumeration, so the order in
// these lists must follow the enumerators' values. A new enumerator needs its name at the same
// position.
constexpr const char* kGradientNames[] = {"OneColor", "TwoColor", "ThreeColor"};
constexpr const char* kFilterNames[] = {"Additive", "OverLap"};

// Writes only when the template gave a value; an unset optional leaves the field as it was.
template <class T>
void Set(T& field, const std::optional<T>& v) {
  if (v) field = *v;
}
// Template colours are read as float colours while the effect settings store byte colours, so
// these fields need the conversion that Set does not make.
void SetColor32(engine::Color32& field, const std::optional<Color>& v) {
  if (v) field = engine::Color32(*v);
}

// The text, its effect and the effect's outline component find each other on one object,
// whichever of them the template lists first.
void LinkTextParts(GameObject& go) {
  auto* text = go.GetComponent<TextProBase>();
  auto* effect = go.GetComponent<TextEffect>();
  auto* outline = go.GetComponent<TextProOutLine>();
  // Each pair is joined only when both sides exist already. For a template listing outline,
  // effect, text, the first call finds no partner, the second joins effect and outline, and the
  // third gives the text its references to both.
  if (text && effect) text->textEffectExtend().m_TextEffect = effect;
  if (text && outline) text->textEffectExtend().m_OutlineEx = outline;
  if (effect && outline) effect->m_OutlineEx = outline;
  // Fills the graphic only while it is unset, so a link made earlier is kept. An outline added
  // before its text finds no graphic yet and gets it from the call that follows the text's setup.
  if (outline && !outline->graphic) outline->graphic = go.GetComponent<engine::Graphic>();
}

// One set of optionals serves two targets: the TextEffect component, read from the top level of
// its settings, and the mirror inside a TextPro, read from the m_TextEffectExtend section.
struct EffectSettings {
  std::optional<bool> use, openShader, enableOutline;
  std::optional<float> lerp, width, alpha, offset;
  std::optional<GradientType> gradient;
  std::optional<Color> top, middle, bottom, outline;
  explicit EffectSettings(const TemplateJson& j)
      : use(Read<bool>(j, "m_UseTextEffect")),
        openShader(Read<bool>(j, "m_OpenShaderOutLine")),
        enableOutline(Read<bool>(j, "m_EnableOutLine")),
        lerp(Read<float>(j, "m_LerpValue")),
        width(ReadWidth(j, "m_OutLineWidth")),
        alpha(Read<float>(j, "m_Alpha")),
        offset(Read<float>(j, "m_ColorOffset")),
        gradient(ReadEnum<GradientType>(j, "m_GradientType", kGradientNames)),
        top(ReadColor(j, "m_TopColor")),
        middle(ReadColor(j, "m_MiddleColor")),
        bottom(ReadColor(j, "m_BottomColor")),
        outline(ReadColor(j, "m_OutLineColor")) {}
  // A template because the two targets are separate types that share field names; renaming a field
  // in one of them breaks this function for that type.
  template <class T>
  void Apply(T& e) const {
    Set(e.m_UseTextEffect, use);
    Set(e.m_OpenShaderOutLine, openShader);
    Set(e.m_EnableOutLine, enableOutline);
    Set(e.m_LerpValue, lerp);
    Set(e.m_OutLineWidth, width);
    Set(e.m_Alpha, alpha);
    Set(e.m_ColorOffset, offset);
    Set(e.m_GradientType, gradient);
    SetColor32(e.m_TopColor, top);
    SetColor32(e.m_MiddleColor, middle);
    SetColor32(e.m_BottomColor, bottom);
    SetColor32(e.m_OutLineColor, outline);
  }
};

// The settings of the six extensions of a TextPro, read once at load over their defaults.
struct ExtensionSettings {
  // Unlike the optional settings, this one is always assigned, and it is empty when the template
  // has no winName.
  std::string winName;
  TextSpacingExtend spacing;
  VertexColorExtend gradient;
  TextShadowExtend shadow;
  TextOutlineExtend outline;
  // The localisation extension is not held as a whole object like the others. Only these two
  // values are kept, so Apply changes two fields and leaves the rest as the text constructed it.
  std::optional<bool> useLocalization;
  std::optional<std::string> key;
  TextEffectExtend effect;

  explicit ExtensionSettings(const TemplateJson& j) : winName(Read<std::string>(j, "winName").value_or("")) {
    const TemplateJson& sp = Section(j, "m_TextSpacingExtend");
    Set(spacing.m_UseTextSpacing, Read<bool>(sp, "m_UseTextSpacing"));
    Set(spacing.m_TextSpacing, Read<float>(sp, "m_TextSpacing"));
    const TemplateJson& g = Section(j, "m_VertexColorExtend");
    Set(gradient.m_UseVertexColor, Read<bool>(g, "m_UseVertexColor"));
    Set(gradient.m_VertexColorFilter,
        ReadEnum<VertexColorExtend::ColorFilterType>(g, "m_VertexColorFilter", kFilterNames));
    Set(gradient.m_VertexTopLeft, ReadColor(g, "m_VertexTopLeft"));
    Set(gradient.m_VertexTopRight, ReadColor(g, "m_VertexTopRight"));
    Set(gradient.m_VertexBottomLeft, ReadColor(g, "m_VertexBottomLeft"));
    Set(gradient.m_VertexBottomRight, ReadColor(g, "m_VertexBottomRight"));
    Set(gradient.m_VertexColorOffset, ReadVector2(g, "m_VertexColorOffset"));
    const TemplateJson& sh = Section(j, "m_TextShadowExtend");
    Set(shadow.m_UseShadow, Read<bool>(sh, "m_UseShadow"));
    Set(shadow.m_ShadowColorTopLeft, ReadColor(sh, "m_ShadowColorTopLeft"));
    Set(shadow.m_ShadowColorTopRight, ReadColor(sh, "m_ShadowColorTopRight"));
    Set(shadow.m_ShadowColorBottomLeft, ReadColor(sh, "m_ShadowColorBottomLeft"));
    Set(shadow.m_ShadowColorBottomRight, ReadColor(sh, "m_ShadowColorBottomRight"));
    Set(shadow.m_VertexColorOffset, ReadVector2(sh, "m_VertexColorOffset"));
    // The distance goes through the extension's setter, not a direct field write, so template
    // values meet the same handling as values set at run time.
    if (auto d = ReadVector2(sh, "m_EffectDistance")) shadow.SeteffectDistance(*d);
    const TemplateJson& ol = Section(j, "m_TextOutlineExtend");
    Set(outline.m_UseOutline, Read<bool>(ol, "m_UseOutline"));
    Set(outline.m_EffectColor, ReadColor(ol, "m_EffectColor"));
    if (auto d = ReadVector2(ol, "m_EffectDistance")) outline.SetEffectDistance(*d);
    const TemplateJson& loc = Section(j, "m_LocalizationTextExtend");
    useLocalization = Read<bool>(loc, "m_UseLocalization");
    key = Read<std::string>(loc, "m_Key");
    // The effect member already has its defaults when this runs, so the temporary overwrites just
    // the fields the template names.
    EffectSettings(Section(j, "m_TextEffectExtend")).Apply(effect);
  }

  void Apply(TextProBase& t) const {
    t.winName = winName;
    // These assignments copy into the extension objects the text already owns; the text's pointers
    // to them do not change.
    t.textSpacingExtend() = spacing;
    t.vertexColorExtend() = gradient;
    t.TextShadowHandler() = shadow;
    t.TextOutlineHandler() = outline;
    Set(t.localizationTextExtend().m_UseLocalization, useLocalization);
    Set(t.localizationTextExtend().m_Key, key);
    // Replaces the whole mirror, including its weak references to effect, outline and camera,
    // which are empty in the parsed settings. LinkTextParts must therefore run after this, or its
    // links would be lost.
    t.textEffectExtend() = effect;
  }
};

void RegisterReaders() {
  engine::ComponentRegistry::RegisterIfAbsent("TextPro", [](const ComponentSettings& s) -> ComponentSetup {
    TextSettings text(s);
    // Shared and const: copies of the setup refer to the same parsed settings, and no run of it
    // can alter what the next object receives.
    auto extensions = std::make_shared<const ExtensionSettings>(s.json());
    return [text, extensions](GameObject& go) {
      auto* t = go.AddComponent<TextPro>();
      if (!t) return;
      text.Apply(*t);
      extensions->Apply(*t);
      LinkTextParts(go);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("RichTextPro", [](const ComponentSettings& s) -> ComponentSetup {
    TextSettings text(s);
    const TemplateJson& loc = Section(s.json(), "m_LocalizationTextExtend");
    const auto use = Read<bool>(loc, "m_UseLocalization");
    const auto key = Read<std::string>(loc, "m_Key");
    // Captures text, use and key by value. The section reference loc is not used inside, so the
    // setup keeps nothing that points into the settings JSON.
    return [=](GameObject& go) {
      auto* t = go.AddComponent<RichTextPro>();
      if (!t) return;
      text.Apply(*t);
      Set(t->localizationTextExtend().m_UseLocalization, use);
      Set(t->localizationTextExtend().m_Key, key);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("TextEffect", [](const ComponentSettings& s) -> ComponentSetup {
    EffectSettings effect(s.json());
    return [effect](GameObject& go) {
      auto* e = go.AddComponent<TextEffect>();
      if (!e) return;
      effect.Apply(*e);
      LinkTextParts(go);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("TextProOutLine", [](const ComponentSettings& s) -> ComponentSetup {
    const auto color = ReadColor(s.json(), "OutlineColor");
    const auto width = ReadWidth(s.json(), "OutlineWidth");
    return [=](GameObject& go) {
      auto* o = go.AddComponent<TextProOutLine>();
      if (!o) return;
      // The fields are written directly because SetOutLineColor and SetOutLineWidth also ask the
      // graphic for a rebuild and log a warning when none is set, and here the graphic is linked
      // only afterwards.
      Set(o->OutlineColor, color);
      Set(o->OutlineWidth, width);
      LinkTextParts(go);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("NolineShadow", [](const ComponentSettings& s) -> ComponentSetup {
    const auto color = ReadColor(s.json(), "m_EffectColor");
    const auto distance = ReadVector2(s.json(), "m_EffectDistance");
    const auto useAlpha = Read<bool>(s.json(), "m_UseGraphicAlpha");
    const auto width = ReadWidth(s.json(), "OutlineWidth");
    return [=](GameObject& go) {
      auto* n = go.AddComponent<NolineShadow>();
      if (!n) return;
      Set(n->m_EffectColor, color);
      // Limits each component to 600 either way, so (750, -2) is stored as (600, -2). The helper
      // is called directly because SeteffectDistance would also mark the graphic dirty.
      if (distance) SetClampedDistance(n->m_EffectDistance, *distance, NolineShadow::kMaxEffectDistance);
      Set(n->m_UseGraphicAlpha, useAlpha);
      Set(n->OutlineWidth, width);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("OutlineSkin", [](const ComponentSettings& s) -> ComponentSetup {
    const auto texts = ReadColors(s.json(), "Texts");
    const auto outlines = ReadColors(s.json(), "Outlines");
    return [=](GameObject& go) {
      if (auto* k = go.AddComponent<OutlineSkin>()) {
        // Assigned even when the template has no list; Texts is then empty and TextSkin::SetIndex
        // ignores every index.
        k->Texts = texts;
        k->Outlines = outlines;
      }
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("FontColorChange", [](const ComponentSettings& s) -> ComponentSetup {
    const TemplateJson& j = s.json();
    // Each colour is optional on its own, so a template can override one state and leave the
    // others at their defaults.
    const auto normal = ReadColor(j, "m_normalColor"), changed = ReadColor(j, "m_changedColor");
    const auto norOut = ReadColor(j, "m_norOutColor"), changedOut = ReadColor(j, "m_changedOutColor");
    const auto norShadow = ReadColor(j, "m_norShadowColor"), changeShadow = ReadColor(j, "m_changeShadowColor");
    const auto outline = Read<bool>(j, "m_changeOutline"), shadow = Read<bool>(j, "m_changeShadow");
    return [=](GameObject& go) {
      auto* f = go.AddComponent<FontColorChange>();
      if (!f) return;
      Set(f->m_normalColor, normal);
      Set(f->m_changedColor, changed);
      Set(f->m_norOutColor, norOut);
      Set(f->m_changedOutColor, changedOut);
      Set(f->m_norShadowColor, norShadow);
      Set(f->m_changeShadowColor, changeShadow);
      Set(f->m_changeOutline, outline);
      Set(f->m_changeShadow, shadow);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("FontColorSwap", [](const ComponentSettings& s) -> ComponentSetup {
    const auto normal = ReadColor(s.json(), "m_normalColor"), high = ReadColor(s.json(), "m_highColor");
    return [=](GameObject& go) {
      if (auto* f = go.AddComponent<FontColorSwap>()) {
        Set(f->m_normalColor, normal);
        Set(f->m_highColor, high);
      }
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("LabelTools", [](const ComponentSettings& s) -> ComponentSetup {
    const auto turn = Read<int32_t>(s.json(), "turnCount");
    // The label: a child path, or the text of this object.
    const auto path = Read<std::string>(s.json(), "m_text").value_or("");
    return [=](GameObject& go) {
      auto* l = go.AddComponent<LabelTools>();
      if (!l) return;
      Set(l->turnCount, turn);
      l->m_textPath = Trelm::UIFramwork::ChildPath(path);
      // Added to a live object it woke already, before the path was known.
      if (go.activeInHierarchy()) l->ResolvePaths();
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("BtnTxtOutlineChange", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<BtnTxtOutlineChange>(); };
  });
}

}  // namespace

void RegisterTextTemplateReaders() {
  static std::once_flag once;
  // Concurrent first callers wait until the registration has finished. If it throws, the flag
  // stays unset and the next call tries again.
  std::call_once(once, RegisterReaders);
}

}  // namespace Trelm::UGUIPro
