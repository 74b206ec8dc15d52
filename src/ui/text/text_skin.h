#pragma once
// A colour skin of a label: a list of text colours picked by index. Subclasses add their own
// colour lists (OutlineSkin) through the hooks.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/text.h"

class TextSkin : public engine::MonoBehaviour {
 public:
  std::vector<engine::Color> Texts;

  // The text colour becomes Texts[index]; nothing when the index is outside the list.
  virtual void SetIndex(int index);
  engine::Text* text() const { return m_Text.Get(); }

 protected:
  // Finds the text of this object, then runs OnInit.
  void Awake() override;
  virtual void OnInit() {}
  virtual void OnRefresh() {}
  virtual void OnReload() {}

  engine::Weak<engine::Text> m_Text;
};
