/*
 * Places and turns a drop box, and sends its stored play when its area is tapped. The two setters
 * store the play with its position; the zero vector stands for no place, which hides the box and
 * makes a tap do nothing. The child parts are looked up at wake and again wherever they may not be
 * known yet.
 */
#include "games/domino/promp_box.h"

#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/domino_net.h"

namespace Game::Domino {

void PrompBox::Awake() { Bind(); }

void PrompBox::Bind() {
  mySelf = gameObject();
  if (engine::Transform* area = transform()->Find("area")) {
    areaButton = area->gameObject()->GetComponent<engine::Button>();
    areaRect = area->gameObject()->rectTransform();
  }
  if (engine::Transform* score = transform()->Find("connectscore"))
    connectScore = score->gameObject()->GetComponent<engine::Text>();
}

void PrompBox::OnEnable() {
  if (!areaButton) Bind();
  if (areaButton) {
    // Old listeners go first, so that a box enabled many times still sends one play per tap.
    areaButton->onClick.RemoveAllListeners();
    areaButton->onClick.AddListener(engine::UIEvent<>::Handler::Owned(this, [this] { OnAreaClick(); }));
  }
}

void PrompBox::OnDisable() {
  if (areaButton && engine::Object::IsAlive(areaButton)) areaButton->onClick.RemoveAllListeners();
}

void PrompBox::OnAreaClick() {
  if (position == engine::Vector3::zero()) return;
  if (DominoNet* net = DominoNet::Existing()) net->SendGameOperate(tileId, connectTileId, deskSort);
}

void PrompBox::SetBaseInfo(int32_t tile, int32_t connectTile, int32_t desk, const engine::Vector3& pos, HOrV orient) {
  tileId = tile;
  connectTileId = connectTile;
  deskSort = desk;
  position = pos;
  orientation = orient;
  ShowMySelf();
}

void PrompBox::ShowMySelf() {
  if (position == engine::Vector3::zero()) {
    gameObject()->SetActive(false);
    return;
  }
  transform()->SetLocalPosition(position);
  transform()->SetLocalEulerAngles({0, 0, orientation == HOrV::HORIZONTAL ? 90.0f : 0.0f});
  gameObject()->SetActive(true);
}

void PrompBox::HideMySelf() {
  gameObject()->SetActive(false);
  transform()->SetLocalPosition(engine::Vector3::zero());
  transform()->SetLocalEulerAngles(engine::Vector3::zero());
  if (connectScore) connectScore->transform()->SetLocalEulerAngles({0, 0, -90});
}

void PrompBox::SetAllFiveBaseInfo(int32_t tile, int32_t connectTile, int32_t desk, const engine::Vector3& pos,
                                  float angle, int32_t score) {
  // Without a place the box hides before anything is stored, so the earlier play and position
  // stay.
  if (pos == engine::Vector3::zero()) {
    gameObject()->SetActive(false);
    return;
  }
  tileId = tile;
  connectTileId = connectTile;
  deskSort = desk;
  position = pos;
  transform()->SetLocalPosition(pos);
  transform()->SetLocalEulerAngles({0, 0, angle});
  gameObject()->SetActive(true);
  if (connectScore) {
    // Only a non-zero multiple of five gets the plus sign: 15 shows "+15", 12 shows "12" and 0
    // shows "0".
    connectScore->SetText((score != 0 && score % 5 == 0 ? "+" : "") + std::to_string(score));
    // The label turns with its parent box, so the box's angle is taken out again: at 90 the label
    // gets -180 and the sum stays -90.
    connectScore->transform()->SetLocalEulerAngles({0, 0, -angle - 90});
  }
}

void PrompBox::SetScale(float x, float y, float z) {
  // Binding here finds areaRect even when Awake has not run.
  Bind();
  if (areaRect) areaRect->SetLocalScale({x, y, z});
}

}  // namespace Game::Domino
