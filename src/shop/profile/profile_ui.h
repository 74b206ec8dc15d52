#pragma once
// Small pieces the profile windows share: showing a bound part, setting a label, the gender's
// sprite and text key, and the business-card decorations' folders.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace Game::Hall::ProfileUi {

inline constexpr const char* kThemeRoot = "Assets/GameData/GameHall/SkinSystem/Theme/";
inline constexpr const char* kPendantRoot = "Assets/GameData/GameHall/SkinSystem/Pendant/";
inline constexpr const char* kStickerLeftRoot = "Assets/GameData/GameHall/SkinSystem/StickerLeft/";
inline constexpr const char* kStickerRightRoot = "Assets/GameData/GameHall/SkinSystem/StickerRight/";

// Shows or hides the object of a bound part (an object or a component); nothing when unbound.
template <class T>
void SetShown(const engine::Weak<T>& w, bool on) {
  if (T* c = w.Get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      c->SetActive(on);
    } else {
      c->gameObject()->SetActive(on);
    }
  }
}

inline void SetTextOf(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// The sprite name (and text key) of a gender value; values outside the four are None.
inline const char* GenderName(int32_t g) {
  switch (g) {
    case 1: return "Male";
    case 2: return "Female";
    case 3: return "Unknow";
    default: return "None";
  }
}

// The decoration at root + id + "/" + id + tail.
inline std::string DecorationPath(const char* root, int32_t id, const char* tail = "") {
  return std::string(root) + std::to_string(id) + "/" + std::to_string(id) + tail;
}

}  // namespace Game::Hall::ProfileUi
