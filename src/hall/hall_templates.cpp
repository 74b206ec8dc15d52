// The hall's windows by class name and the template readers of their components.
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "hall/choose_bet.h"
#include "hall/cus_ser_window.h"
#include "hall/faq_window.h"
#include "hall/game_setting_window.h"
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

// {"type": "SkeletonGraphic", "animations": [{"name": "in", "duration": 0.5}], "color": [r, g, b, a]}:
// a skeleton whose animations are given by name and length (nothing is drawn).
ComponentSetup ReadSkeletonGraphic(const ComponentSettings& s) {
  auto data = std::make_shared<engine::SkeletonData>();
  const Json& j = s.json();
  if (auto it = j.find("animations"); it != j.end() && it->is_array())
    for (const auto& a : *it) data->AddAnimation(a.at("name").get<std::string>(), a.value("duration", 0.0f));
  std::optional<engine::Color> color;
  if (auto it = j.find("color"); it != j.end() && it->is_array() && it->size() >= 3)
    color = engine::Color((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                          it->size() > 3 ? (*it)[3].get<float>() : 1.0f);
  const bool raycast = j.value("raycastTarget", false);
  return [data, color, raycast](engine::GameObject& go) {
    auto* g = go.AddComponent<engine::SkeletonGraphic>();
    if (!g) return;
    g->skeletonDataAsset = data;
    g->raycastTarget = raycast;
    if (color) g->SetColor(*color);
    g->Initialize(true);
  };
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
  RegisterOnce("SkeletonGraphic", ReadSkeletonGraphic);
  // Feedback, FAQ, customer service and settings.
  WindowRegistry::Register<FAQWindow>();
  WindowRegistry::Register<CusSerWindow>();
  WindowRegistry::Register<GameSettingWindow>();
  RegisterBindingReader<FAQWindowDataComponent>("FAQWindowDataComponent");
  RegisterBindingReader<CusSerWindowDataComponent>("CusSerWindowDataComponent");
  RegisterBindingReader<CusSerItem>("CusSerItem");
  RegisterBindingReader<GameSettingWindowDataComponent>("GameSettingWindowDataComponent");
  RegisterOnce("Animator", [](const ComponentSettings& s) -> ComponentSetup {
    const bool enabled = s.json().value("enabled", true);
    return [enabled](engine::GameObject& go) {
      if (auto* a = go.AddComponent<engine::Animator>()) a->SetEnabled(enabled);
    };
  });
}

}  // namespace Game::Hall
