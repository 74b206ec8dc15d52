/*
 * Recolours the label that Awake looks up on its own object; until that lookup SetIndex has no
 * effect.
 */
#include "ui/text/text_skin.h"

#include "engine/game_object.h"

void TextSkin::Awake() {
  m_Text = gameObject()->GetComponent<engine::Text>();
  OnInit();
}

void TextSkin::SetIndex(int index) {
  if (index < 0 || index >= static_cast<int>(Texts.size())) return;
  if (engine::Text* t = m_Text.Get()) t->SetColor(Texts[static_cast<size_t>(index)]);
}
