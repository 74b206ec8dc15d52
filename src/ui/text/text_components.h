#pragma once
// Small components that templates put next to a text to switch its colours: by index into
// colour lists (OutlineSkin), by a parent toggle (FontColorChange), between a normal and a
// highlighted colour (FontColorSwap); a wrapper that breaks a string into lines of fixed
// length (LabelTools); and two classes with no behaviour of their own.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/child_path.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"
#include "ui/text/text_skin.h"

// Text colours and outline colours by index. With two text colours per outline colour, the
// pair becomes the text's vertex gradient (top, bottom).
class OutlineSkin : public TextSkin {
 public:
  engine::Weak<Trelm::UGUIPro::TextPro> m_TextPro;
  std::vector<engine::Color> Outlines;

  void SetIndex(int index) override;
  void DeclareReferences(engine::References& refs) override {
    TextSkin::DeclareReferences(refs);
    refs(m_TextPro);
  }

 protected:
  void OnInit() override;
  void OnRefresh() override;
};

class FontColorChange : public engine::MonoBehaviour {
 public:
  engine::Color m_normalColor = engine::Color::white();
  engine::Color m_changedColor = engine::Color::white();
  engine::Color m_norOutColor = engine::Color::black();
  engine::Color m_changedOutColor = engine::Color::black();
  engine::Color m_norShadowColor = engine::Color::black();
  engine::Color m_changeShadowColor = engine::Color::black();
  bool m_changeOutline = false;
  bool m_changeShadow = false;

  // The changed or the normal colours go to the text and, when switched on, its outline and
  // shadow effects.
  void ChangeColor(bool changed);
  engine::Toggle* toggle() const { return m_Toggle.Get(); }
  void DeclareReferences(engine::References& refs) override {
    engine::MonoBehaviour::DeclareReferences(refs);
    refs(m_Text, m_Outline, m_Shadow, m_Toggle);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Weak<engine::Text> m_Text;
  engine::Weak<engine::Outline> m_Outline;
  engine::Weak<engine::Shadow> m_Shadow;
  engine::Weak<engine::Toggle> m_Toggle;
};

class FontColorSwap : public engine::MonoBehaviour {
 public:
  engine::Color m_normalColor = engine::Color::white();
  engine::Color m_highColor = engine::Color::white();

  void SwapColor(bool high);
  void ApplyColor(bool high) { SwapColor(high); }
  void DeclareReferences(engine::References& refs) override {
    engine::MonoBehaviour::DeclareReferences(refs);
    refs(m_Text);
  }

 protected:
  void Awake() override;

 private:
  engine::Weak<engine::Text> m_Text;
};

// Breaks a string into lines of turnCount UTF-16 units. A surrogate pair is never split: a
// break that would fall inside one moves before it.
class LabelTools : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::Text> m_text;
  int32_t turnCount = 0;
  // From a template: the label's child path ("" for this object's text), looked up when the
  // component wakes.
  Trelm::UIFramwork::ChildPath m_textPath;
  // Looks the label up (when it wakes, or at once for a component that woke before its path
  // was given).
  void ResolvePaths();

  void SetLabelEnter(const std::string& s);
  void DeclareReferences(engine::References& refs) override {
    engine::MonoBehaviour::DeclareReferences(refs);
    refs(m_text);
  }

 protected:
  void Awake() override { ResolvePaths(); }
  void OnDisable() override;

 private:
  std::string m_Buffer;
  int32_t m_Count = 0;
};

class BtnTxtOutlineChange : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::Text> m_Text;
  engine::Weak<engine::Button> m_Button;
  void DeclareReferences(engine::References& refs) override {
    engine::MonoBehaviour::DeclareReferences(refs);
    refs(m_Text, m_Button);
  }

 protected:
  void Awake() override;
};

class TextRuleBase : public Trelm::UIFramwork::WindowBase {};
