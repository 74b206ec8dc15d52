/*
 * Teaches the template loader to build the Ludo board's components from their type names. Each
 * registered reader takes a component's settings and returns a setup function, which later adds
 * the component to a game object. Only FollowPath takes values from its settings; the others are
 * added with their defaults.
 */
#include "games/ludo/ludo_templates.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "device/effects/effect_templates.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "games/ludo/combo_ctrl.h"
#include "games/ludo/dice.h"
#include "games/ludo/follow_path.h"
#include "games/ludo/magic_effect_manager.h"
#include "games/ludo/piece.h"
#include "games/ludo/piece_manager.h"

namespace Game::Ludo {

namespace {

template <class T>
void RegisterPlain(const char* type) {
  engine::ComponentRegistry::RegisterIfAbsent(type, [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<T>(); };
  });
}

// Gives nothing for a missing key or a value that is not a JSON number, such as "0.5" in quotes,
// so the caller can keep the component's default.
std::optional<float> Number(const nlohmann::json& j, const char* key) {
  if (auto it = j.find(key); it != j.end() && it->is_number()) return it->get<float>();
  return std::nullopt;
}

}  // namespace

void RegisterLudoTemplateReaders() {
  // The bubble's timed hider and the combo's animation relay.
  device::RegisterEffectTemplateReaders();
  RegisterPlain<Piece>("Piece");
  RegisterPlain<PieceManager>("PieceManager");
  RegisterPlain<ComboCtrl>("ComboCtrl");
  RegisterPlain<Dice>("Dice");
  RegisterPlain<MagicEffectManager>("MagicEffectManager");
  // {"type": "FollowPath", "repeatType": 0, "delayTime": 0, "JudgeDistance": 0.001}
  engine::ComponentRegistry::RegisterIfAbsent(
      "FollowPath", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
        const nlohmann::json& j = s.json();
        // Read before the setup is returned and captured by value, so the setup does not depend on
        // the settings object still existing.
        const auto repeat = Number(j, "repeatType"), delay = Number(j, "delayTime"), judge = Number(j, "JudgeDistance");
        return [=](engine::GameObject& go) {
          auto* f = go.AddComponent<FollowPath>();
          if (!f) return;
          // The range check comes before the cast, so 3 or -1 keeps the default; a fraction such
          // as 1.5 passes and is cut to 1.
          if (repeat && *repeat >= 0 && *repeat <= 2) f->repeatType = static_cast<FollowPath::RepeatType>(*repeat);
          if (delay) f->delayTime = *delay;
          // Zero or a negative distance is ignored and the default stays.
          if (judge && *judge > 0) f->JudgeDistance = *judge;
        };
      });
}

}  // namespace Game::Ludo
