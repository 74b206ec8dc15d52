/*
 * Builds the branch of the Ludo table that holds four dice, so tests can run the real Dice
 * component without the whole table window. The skeleton data is parsed once and shared by the
 * four spins, and each head gets its own objects under it. The caller owns the result through the
 * root it passes in.
 */
#include "games/ludo/dice_table.h"

#include <string>

#include "chat/quick/spine_ctrl.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "games/ludo/dice.h"

namespace ludonettest {

bool BuildDiceHeads(engine::Transform* tableRoot) {
  // Loaded before any object is created, so a failure leaves the root untouched.
  auto text = engine::Resources::Load<engine::TextAsset>("Spine/dice");
  if (!text) return false;
  const auto data = engine::SkeletonData::FromJson(text->text());
  auto* game = engine::GameObject::CreateUI("Game", tableRoot);
  auto* heads = engine::GameObject::CreateUI("Heads", game->transform());
  for (int i = 0; i < 4; ++i) {
    auto* head = engine::GameObject::CreateUI(std::to_string(i), heads->transform());
    // Gives x = -300, -100, 100 and 300, so the buttons, 120 wide, do not overlap.
    head->transform()->AsRect()->SetAnchoredPosition({-300.0f + 200.0f * i, 0});
    engine::GameObject::CreateUI("golden", head->transform())->SetActive(false);
    auto* d = engine::GameObject::CreateUI("Dice", head->transform());
    auto* btns = engine::GameObject::CreateUI("Btns", d->transform());
    // Takes no raycasts, so a click is left to the button on "Bg".
    engine::GameObject::CreateUI("Image", btns->transform())->AddComponent<engine::Image>()->raycastTarget = false;
    auto* bg = engine::GameObject::CreateUI("Bg", btns->transform());
    bg->transform()->AsRect()->SetSizeDelta({120, 120});
    bg->AddComponent<engine::Image>();
    bg->AddComponent<engine::Button>();
    engine::GameObject::CreateUI("Bg1", bg->transform());
    engine::GameObject::CreateUI("Arrow", btns->transform());
    auto* spinRoot = engine::GameObject::CreateUI("Dice", btns->transform());
    auto* sk = engine::GameObject::CreateUI("Dice", spinRoot->transform());
    auto* g = sk->AddComponent<engine::SkeletonGraphic>();
    g->skeletonDataAsset = data;
    g->raycastTarget = false;
    g->Initialize(true);
    sk->AddComponent<Trelm::Chat::SpineCtrl>()->isHide = false;
    // Added last, when the objects under the die are in place.
    d->AddComponent<Game::Ludo::Dice>();
  }
  return true;
}

}  // namespace ludonettest
