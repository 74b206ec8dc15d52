/*
 * Puts the hall's listed activity buttons at the front of their row. Awake indexes the child
 * buttons by name, and Start, which needs that index, looks up each icon id's button and moves it;
 * ids without a name or a button are skipped.
 */
#include "events/root/activity_btns.h"

#include "core/world.h"
#include "engine/resources/template.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "hall/hall_data_mgr.h"

namespace Game::Hall {

void ActivityBtns::Awake() {
  iconNames = {{4, "[Button]Pass"},
               {7, "[Button]EventOperations"},
               {8, "[Button]EventSevenReward"},
               {10, "[Button]PackGift"},
               {11, "[Button]OperationsDiscount"}};
  engine::Transform* row = transform();
  for (int32_t i = 0; i < row->childCount(); ++i) {
    engine::Transform* child = row->GetChild(i);
    if (auto* button = child->gameObject()->GetComponent<engine::Button>()) buttons[child->name()] = button;
  }
}

void ActivityBtns::Start() {
  auto* hall = dynamic_cast<HallDataMgr*>(World::FindData("HallDataMgr"));
  if (!hall) return;
  const auto& icons = hall->ActivityIcons;
  // Walked from the back because each hit goes to the very front: for the icons 7, 4 the pass
  // button moves first, then the operations button passes it, so the row starts 7, 4.
  for (auto it = icons.rbegin(); it != icons.rend(); ++it) {
    auto name = iconNames.find(*it);
    if (name == iconNames.end()) continue;
    auto button = buttons.find(name->second);
    if (button == buttons.end()) continue;
    if (engine::Button* b = button->second.Get()) b->transform()->SetAsFirstSibling();
  }
}

void ActivityBtns::OnDestroy() {
  buttons.clear();
  iconNames.clear();
}

void RegisterActivityBtnsReader() {
  engine::ComponentRegistry::RegisterIfAbsent("ActivityBtns", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<ActivityBtns>(); };
  });
}

}  // namespace Game::Hall
