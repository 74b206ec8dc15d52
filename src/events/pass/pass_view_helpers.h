#pragma once
// Small view steps the season pass's windows and rows share: an element that may be missing
// from a skin is simply left alone.
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace Game::Hall::PassView {

inline void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
inline void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
inline void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

}  // namespace Game::Hall::PassView
