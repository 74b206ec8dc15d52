#pragma once
// One player's name entry of a local game's set-up: the input field, its "P" marker and the
// emoji text that shows the name. A disabled entry (a seat nobody takes) is greyed out and its
// name text drawn faintly. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine

namespace Trelm::Chat {
class EmojiText;
}

namespace Game::Ludo {

class SelectPlayerItem {
 public:
  // The alpha of a disabled entry's name text (83 of 255).
  static constexpr float kDisabledAlpha = 83.0f / 255.0f;

  SelectPlayerItem(engine::InputField* input, int32_t index);

  void SetDisabled();
  // Whether the player may edit the name (the entry takes part in the game).
  bool IsEditable() const;
  // The typed name, or the default name when nothing was typed.
  std::string Name() const;

  // The names of the editable entries in order: what the local game's players are called.
  static std::vector<std::string> LocalNames(const std::vector<SelectPlayerItem>& items);

  engine::Weak<engine::InputField> m_input;
  engine::Weak<engine::Image> m_marker;
  engine::Weak<Trelm::Chat::EmojiText> m_inputText;
  engine::Color m_textColor = engine::Color::white();
  std::string m_defaultName;
};

}  // namespace Game::Ludo
