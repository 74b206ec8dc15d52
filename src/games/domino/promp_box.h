#pragma once
// A drop box of the line of play: where a dragged or selected tile may go. It keeps the play a
// tap on its zone "area" sends (the tile, the line's tile it joins, the end) and shows the
// points the play would score in "connectscore". The table window holds four of them, the
// children of "FillCardArea/ScaleArea". Main thread only.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "games/domino/card_item.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Domino {

class PrompBox : public engine::MonoBehaviour {
 public:
  engine::GameObject* mySelf = nullptr;
  int32_t tileId = 0, connectTileId = 0, deskSort = 0;
  engine::Vector3 position;
  HOrV orientation = HOrV::VERTICAL;
  engine::Button* areaButton = nullptr;
  engine::RectTransform* areaRect = nullptr;
  engine::Text* connectScore = nullptr;

  void SetBaseInfo(int32_t tile, int32_t connectTile, int32_t desk, const engine::Vector3& pos, HOrV orient);
  void ShowMySelf();
  void HideMySelf();
  void SetAllFiveBaseInfo(int32_t tile, int32_t connectTile, int32_t desk, const engine::Vector3& pos, float angle,
                          int32_t score);
  void SetScale(float x, float y, float z);
  // The tap on "area": the kept play, unless there is no place to show.
  void OnAreaClick();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind();
};

}  // namespace Game::Domino
