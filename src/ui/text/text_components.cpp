/*
 * Recolours texts and their effects, and breaks strings into lines. Components find their targets
 * on their own object, a parent or a child and hold them weakly, so a target that has gone is
 * skipped. Colours change only when a call or a toggle event asks for it.
 */
#include "ui/text/text_components.h"

#include "core/util/utf16.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

using Trelm::UGUIPro::TextPro;

// ---- OutlineSkin ----

void OutlineSkin::OnInit() {
  TextSkin::OnInit();
  m_TextPro = gameObject()->GetComponent<TextPro>();
}

void OutlineSkin::OnRefresh() {
  TextSkin::OnRefresh();
  // Looked up again so that a TextPro added or replaced since OnInit is picked up.
  m_TextPro = gameObject()->GetComponent<TextPro>();
}

void OutlineSkin::SetIndex(int i) {
  TextSkin::SetIndex(i);
  // An index without an outline colour leaves gradient and outline as they were. This also keeps
  // an empty Outlines from reaching the division below.
  if (i < 0 || i >= static_cast<int>(Outlines.size())) return;
  TextPro* text = m_TextPro.Get();
  if (!text) {
    engine::Debug::LogWarning("OutlineSkin on '" + gameObject()->name() + "' has no TextPro for its outline");
    return;
  }
  const auto k = static_cast<size_t>(i);
  // Integer division, so the gradient needs at least two text colours per outline: 6 texts for 3
  // outlines give 2, while 5 give 1 and no gradient. Index 2 then uses Texts[4] and Texts[5],
  // which the test guarantees exist.
  if (Texts.size() / Outlines.size() > 1) {
    auto& gradient = text->vertexColorExtend();
    gradient.SetVertexTopLeft(Texts[2 * k]);
    gradient.SetVertexTopRight(Texts[2 * k]);
    gradient.SetVertexBottomLeft(Texts[2 * k + 1]);
    gradient.SetVertexBottomRight(Texts[2 * k + 1]);
  }
  text->SetOutLineColor(engine::Color32(Outlines[k]));
}

// ---- FontColorChange ----

void FontColorChange::Awake() {
  engine::Transform* parent = transform()->parent();
  m_Toggle = parent ? parent->gameObject()->GetComponent<engine::Toggle>() : nullptr;
}

void FontColorChange::OnEnable() {
  if (engine::Toggle* t = m_Toggle.Get()) {
    t->onValueChanged.AddListener(engine::Delegate<void(bool)>(this, &FontColorChange::ChangeColor));
    // The listener hears only later changes, so the present state is applied by hand.
    ChangeColor(t->isOn());
  }
}

void FontColorChange::OnDisable() {
  if (engine::Toggle* t = m_Toggle.Get())
    t->onValueChanged.RemoveListener(engine::Delegate<void(bool)>(this, &FontColorChange::ChangeColor));
}

void FontColorChange::ChangeColor(bool changed) {
  // The effects are looked up only together with the text, so m_changeOutline and m_changeShadow
  // must be set before the first call that finds one.
  if (!m_Text) {
    m_Text = gameObject()->GetComponent<engine::Text>();
    if (m_changeOutline) m_Outline = gameObject()->GetComponent<engine::Outline>();
    if (m_changeShadow) {
      // An outline is a kind of shadow: take the shadow that is only a shadow.
      for (engine::Shadow* s : gameObject()->GetComponents<engine::Shadow>())
        if (!dynamic_cast<engine::Outline*>(s)) {
          m_Shadow = s;
          break;
        }
    }
  }
  if (engine::Text* t = m_Text.Get()) t->SetColor(changed ? m_changedColor : m_normalColor);
  if (engine::Outline* o = m_Outline.Get()) o->SetEffectColor(changed ? m_changedOutColor : m_norOutColor);
  if (engine::Shadow* s = m_Shadow.Get()) s->SetEffectColor(changed ? m_changeShadowColor : m_norShadowColor);
}

// ---- FontColorSwap ----

void FontColorSwap::Awake() { m_Text = gameObject()->GetComponent<engine::Text>(); }

void FontColorSwap::SwapColor(bool high) {
  // Covers a call that comes before Awake, or a text added later.
  if (!m_Text) m_Text = gameObject()->GetComponent<engine::Text>();
  if (engine::Text* t = m_Text.Get()) t->SetColor(high ? m_highColor : m_normalColor);
}

// ---- LabelTools ----

void LabelTools::SetLabelEnter(const std::string& s) {
  const std::u16string units = core::Utf8ToUtf16(s);
  std::u16string buffer = core::Utf8ToUtf16(m_Buffer);
  // With turnCount 3, "abcde" becomes "abc" and "de". For "ab", a surrogate pair and "c", the pair
  // would reach the count at 2 + 1, so it moves to the second line, where "c" still fits.
  for (size_t i = 0; i < units.size(); ++i) {
    const bool pair = core::IsHighSurrogate(units[i]) && i + 1 < units.size() && core::IsLowSurrogate(units[i + 1]);
    // The break goes before the unit that reaches the count, or before a pair whose second
    // half would reach it (unless the line is still empty: a pair wider than a whole line
    // stands alone on it).
    if (m_Count >= turnCount || (pair && m_Count > 0 && m_Count + 1 >= turnCount)) {
      m_Count = 0;
      buffer.push_back(u'\n');
    }
    buffer.push_back(units[i]);
    ++m_Count;
    if (pair) {
      buffer.push_back(units[++i]);
      ++m_Count;
    }
  }
  m_Buffer = core::Utf16ToUtf8(buffer);
  if (engine::Text* t = m_text.Get()) t->SetText(m_Buffer);
  // Reset so that the next string starts on an empty line and does not continue this one.
  m_Count = 0;
  m_Buffer.clear();
}

void LabelTools::ResolvePaths() {
  m_textPath.Resolve(m_text, *this, "LabelTools", "m_text");
  // A missing label is reported only if a path was given; without one it stays silent.
  if (!m_text && m_textPath.set())
    engine::Debug::LogWarning("LabelTools on '" + gameObject()->name() + "' finds no text at '" + m_textPath.path() + "'");
}

void LabelTools::OnDisable() {
  m_Count = 0;
  m_Buffer.clear();
}

// ---- BtnTxtOutlineChange ----

void BtnTxtOutlineChange::Awake() {
  // The text may sit on a child, but the button must be on this object.
  m_Text = gameObject()->GetComponentInChildren<engine::Text>();
  m_Button = gameObject()->GetComponent<engine::Button>();
}
