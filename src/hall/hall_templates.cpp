// The hall's windows by class name and the template readers of their components.
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "hall/choose_bet.h"
#include "hall/hall_window.h"
#include "hall/hall_world.h"
#include "hall/matching_window.h"
#include "hall/mode_select_window.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace {

using engine::ComponentSettings;
using engine::ComponentSetup;
using Json = nlohmann::json;

void RegisterOnce(const std::string& type, engine::ComponentReader reader) {
  if (!engine::ComponentRegistry::IsRegistered(type)) engine::ComponentRegistry::Register(type, std::move(reader));
}

}  // namespace

void RegisterHallWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  WindowRegistry::Register<HallWindow>();
  WindowRegistry::Register<MatchingWindow>();
  WindowRegistry::Register<ModeSelectWindow>();
  WindowRegistry::Register<MoreGameWindow>();
  RegisterBindingReader<HallWindowDataComponent>("HallWindowDataComponent");
  RegisterBindingReader<MatchingWindowDataComponent>("MatchingWindowDataComponent");
  RegisterBindingReader<MatchUserItem>("MatchUserItem");
  RegisterBindingReader<ModeSelectWindowDataComponent>("ModeSelectWindowDataComponent");
  RegisterBindingReader<ModeItem>("ModeItem");
  RegisterBindingReader<MoreGameWindowDataComponent>("MoreGameWindowDataComponent");
  RegisterBindingReader<ChooseBet>("ChooseBet");
  RegisterOnce("Animator", [](const ComponentSettings& s) -> ComponentSetup {
    const bool enabled = s.json().value("enabled", true);
    return [enabled](engine::GameObject& go) {
      if (auto* a = go.AddComponent<engine::Animator>()) a->SetEnabled(enabled);
    };
  });
}

}  // namespace Game::Hall
