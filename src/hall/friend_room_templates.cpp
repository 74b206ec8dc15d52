// The friend-room settlement, share and room-creation windows by class name and the template
// readers of their components.
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/ui/selectable.h"
#include "hall/create_room_window.h"
#include "hall/game_settle_window.h"
#include "hall/hall_world.h"
#include "hall/settle_share_window.h"
#include "ui/framework/template_values.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

void RegisterFriendRoomWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  WindowRegistry::Register<GameSettleWindow>();
  WindowRegistry::Register<SettleShareWindow>();
  WindowRegistry::Register<CreateRoomWindow>();
  RegisterBindingReader<GameSettleWindowDataComponent>("GameSettleWindowDataComponent");
  RegisterBindingReader<SettleShareWindowDataComponent>("SettleShareWindowDataComponent");
  RegisterBindingReader<CreateRoomWindowDataComponent>("CreateRoomWindowDataComponent");
  engine::ComponentRegistry::RegisterIfAbsent("ResultRankItem", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<ResultRankItem>(); };
  });
  // {"type": "ToggleGroup", "allowSwitchOff": false}
  engine::ComponentRegistry::RegisterIfAbsent("ToggleGroup", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    const auto allowOff = Trelm::UIFramwork::Read<bool>(s.json(), "allowSwitchOff");
    return [allowOff](engine::GameObject& go) {
      auto* g = go.AddComponent<engine::ToggleGroup>();
      if (g && allowOff) g->SetAllowSwitchOff(*allowOff);
    };
  });
}

}  // namespace Game::Hall
