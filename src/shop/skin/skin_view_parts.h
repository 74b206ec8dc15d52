#pragma once
// Small helpers the skin views share: showing and hiding bound parts that may be missing from a
// template, and item ids as asset path parts.
#include <cstdint>
#include <string>

#include "engine/game_object.h"

namespace Game::Hall::SkinView {

inline std::string Id(int32_t id) { return std::to_string(id); }
inline void Show(const engine::Weak<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* o = obj.Get()) o->SetActive(on);
}
inline bool Showing(const engine::Weak<engine::GameObject>& obj) {
  engine::GameObject* o = obj.Get();
  return o && o->activeSelf();
}
// The same for a bound component's object.
template <class C>
void ShowC(const engine::Weak<C>& c, bool on) {
  if (C* p = c.Get()) p->gameObject()->SetActive(on);
}

}  // namespace Game::Hall::SkinView
