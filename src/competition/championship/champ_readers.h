#pragma once
// The template reader of a championship component that reads no settings, and the decoding of
// the championship bodies of the game connection.
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "core/log/debuger.h"
#include "core/util/utils.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"

namespace Game::Hall {

template <class T>
void RegisterPlainReader(const char* name) {
  engine::ComponentRegistry::RegisterIfAbsent(name, [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<T>(); };
  });
}

// The body's message, or none (logged) when it does not decode.
template <class M>
std::optional<M> DecodeChampBody(const std::vector<uint8_t>& body, const char* what) {
  try {
    return Utils::Deserialize<M>(body);
  } catch (const std::exception& e) {
    Debuger::Error("{0}: the body does not decode ({1}); dropped", what, e.what());
    return std::nullopt;
  }
}

}  // namespace Game::Hall
