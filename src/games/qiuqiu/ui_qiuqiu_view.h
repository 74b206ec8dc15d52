#pragma once
// View helpers the table window's betting and game-display code share beside the window's own
// (UIQiuQiu::SetActive, SetObjText, TextOf, PlayTableSound): whether a part shows, the text of a
// bound label, the localised texts and the short money form. Main thread only.
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace Game::QiuQiu::TableView {

inline bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
template <class T>
bool Shown(const engine::Weak<T>& part) {
  T* p = part.Get();
  if constexpr (std::is_same_v<T, engine::GameObject>)
    return p && p->activeSelf();
  else
    return p && p->gameObject()->activeSelf();
}

template <class T>
void SetText(const engine::Weak<T>& label, const std::string& value) {
  if (T* t = label.Get()) t->SetText(value);
}
inline std::string TextValue(engine::GameObject* go) {
  engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text() : std::string();
}

inline std::string Loc(const char* key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }
inline std::string Money(int64_t amount) { return VantHelper::OptimizeMoney(amount); }

}  // namespace Game::QiuQiu::TableView
