// The friend-room settlement, share and room-creation windows by class name and the template
// readers of their components.
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/ui/selectable.h"
#include "hall/create_room_window.h"
#include "hall/game_settle_window.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "hall/settle_share_window.h"
#include "ui/framework/template_values.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

// Has to run before one of these windows is opened by name or a template with these components is
// read, since both depend on the entries made here.
void RegisterFriendRoomWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  WindowRegistry::Register<GameSettleWindow>();
  WindowRegistry::Register<SettleShareWindow>();
  WindowRegistry::Register<CreateRoomWindow>();
  // The hall window opens the friend-room window by name with its page flag and game.
  HallWindowLinks::SetHandOver(HallWindowNames::CreateRoom,
                               [](Trelm::UIFramwork::WindowBase* w, const std::any& arg) {
                                 // A window of another class is left alone.
                                 auto* window = dynamic_cast<CreateRoomWindow*>(w);
                                 if (!window) return;
                                 // The pointer form of any_cast gives null for an empty or
                                 // differently typed argument instead of throwing, so the window
                                 // then opens with the defaults of CreateRoomOpen.
                                 const auto* open = std::any_cast<CreateRoomOpen>(&arg);
                                 const CreateRoomOpen o = open ? *open : CreateRoomOpen{};
                                 // Mode 1 passes true; every other mode passes false.
                                 window->SelectInitialToggles(o.mode == 1, o.preselect);
                               });
  RegisterBindingReader<GameSettleWindowDataComponent>("GameSettleWindowDataComponent");
  RegisterBindingReader<SettleShareWindowDataComponent>("SettleShareWindowDataComponent");
  RegisterBindingReader<CreateRoomWindowDataComponent>("CreateRoomWindowDataComponent");
  // An entry already registered under this name stays in force. The outer function gets the
  // template's settings, and the function it returns adds the component to a game object.
  engine::ComponentRegistry::RegisterIfAbsent("ResultRankItem", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<ResultRankItem>(); };
  });
  // {"type": "ToggleGroup", "allowSwitchOff": false}
  engine::ComponentRegistry::RegisterIfAbsent("ToggleGroup", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    // Read once and captured by value, so the returned setup does not depend on the settings
    // object. Without the key the group keeps its own default.
    const auto allowOff = Trelm::UIFramwork::Read<bool>(s.json(), "allowSwitchOff");
    return [allowOff](engine::GameObject& go) {
      auto* g = go.AddComponent<engine::ToggleGroup>();
      if (g && allowOff) g->SetAllowSwitchOff(*allowOff);
    };
  });
}

}  // namespace Game::Hall
