/*
 * Ties one input field to the marker and name text found around it. The constructor looks the
 * parts up once and keeps weak handles, so each later method checks its handle again and carries
 * on without a part that is absent. The field's interactable flag is the one record of whether an
 * entry plays: SetDisabled clears it, IsEditable reads it and LocalNames filters by it.
 */
#include "games/ludo/select_player_item.h"

#include "chat/quick/emoji_input_field.h"
#include "chat/quick/emoji_text.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace Game::Ludo {

// The index counts from 0, so index 0 gets the default name "Player1".
SelectPlayerItem::SelectPlayerItem(engine::InputField* input, int32_t index)
    : m_input(input), m_defaultName("Player" + std::to_string(index + 1)) {
  // An entry without a field stays usable: IsEditable gives false and LocalNames therefore leaves
  // it out.
  if (!input) {
    Debuger::Error("SelectPlayerItem {0}: no input field", index);
    return;
  }
  if (engine::Transform* parent = input->transform()->parent())
    if (engine::Transform* marker = parent->Find("P1")) m_marker = marker->gameObject()->GetComponent<engine::Image>();
  if (engine::Transform* text = input->transform()->Find("TextScroview/Viewport/Text"))
    m_inputText = text->gameObject()->GetComponent<Trelm::Chat::EmojiText>();
  // The view the emoji field made from its template, whatever the copy is called.
  if (!m_inputText.Get())
    if (auto* emoji = input->gameObject()->GetComponent<Trelm::Chat::EM_EmojiInputFiled>()) m_inputText = emoji->emojiText();
  // Taken before anything recolours the text, because SetDisabled reuses this red, green and blue
  // and replaces only the alpha.
  if (auto* t = m_inputText.Get()) m_textColor = t->color();
  if (!m_marker.Get()) Debuger::Warn("SelectPlayerItem {0}: no marker \"P1\"", index);
  if (!m_inputText.Get()) Debuger::Warn("SelectPlayerItem {0}: no name text", index);
}

void SelectPlayerItem::SetDisabled() {
  if (auto* i = m_input.Get()) i->SetInteractable(false);
  if (auto* m = m_marker.Get()) m->SetColor(engine::Color::gray());
  // The alpha is a fraction: 83 on the 0-1 scale would draw the text opaque.
  if (auto* t = m_inputText.Get()) t->SetColor(engine::Color(m_textColor.r, m_textColor.g, m_textColor.b, kDisabledAlpha));
}

bool SelectPlayerItem::IsEditable() const {
  const auto* i = m_input.Get();
  return i && i->interactable();
}

std::string SelectPlayerItem::Name() const {
  const auto* i = m_input.Get();
  if (!i || i->text().empty()) return m_defaultName;
  return i->text();
}

std::vector<std::string> SelectPlayerItem::LocalNames(const std::vector<SelectPlayerItem>& items) {
  std::vector<std::string> names;
  for (const SelectPlayerItem& item : items)
    if (item.IsEditable()) names.push_back(item.Name());
  return names;
}

}  // namespace Game::Ludo
