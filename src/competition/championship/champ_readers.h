#pragma once
// The template reader of a championship component that reads no settings.
#include "engine/game_object.h"
#include "engine/resources/template.h"

namespace Game::Hall {

template <class T>
void RegisterPlainReader(const char* name) {
  engine::ComponentRegistry::RegisterIfAbsent(name, [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<T>(); };
  });
}

}  // namespace Game::Hall
