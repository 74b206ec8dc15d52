/*
 * Keeps at most one usable click on a plate, with the button's interactable flag telling a live
 * click from one that is going away.
 */
#include "events/common/click_target.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace Game::Hall::clicktarget {

engine::Button* Set(engine::Image* plate, std::function<void()> action) {
  if (!plate) return nullptr;
  auto* click = plate->gameObject()->GetComponent<engine::Button>();
  // A button that is not interactable counts as one Remove has already queued for destruction.
  // Reusing it would lose the new click when that destruction happens, so it goes at once and a
  // fresh one is added.
  if (click && !click->interactable()) {
    engine::Object::DestroyImmediate(click);
    click = nullptr;
  }
  if (!click) click = plate->gameObject()->AddComponent<engine::Button>();
  click->transition = engine::Selectable::Transition::None;
  click->onClick.RemoveAllListeners();
  if (action) click->onClick.AddListener(std::move(action));
  return click;
}

void Remove(engine::Image* plate) {
  if (!plate) return;
  if (auto* click = plate->gameObject()->GetComponent<engine::Button>(); click && click->interactable()) {
    click->SetInteractable(false);
    engine::Object::Destroy(click);
  }
}

bool Live(const engine::Image* plate) {
  auto* click = plate ? plate->gameObject()->GetComponent<engine::Button>() : nullptr;
  return click && click->interactable();
}

}  // namespace Game::Hall::clicktarget
