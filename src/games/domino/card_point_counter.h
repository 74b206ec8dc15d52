#pragma once
// The board point counter of a seated Domino player: seven pip buttons, one per pip value 0-6,
// each showing how many tiles carrying that pip the player has not seen yet (7 minus the line's
// tiles and the own hand's tiles carrying it; a double counts once). Another seat's play counts
// its pips down with a rolling number; holding a button opens a row with the seven tiles of that
// pip, the seen ones greyed out, and letting go closes it.
//
// Template "Assets/GameData/Domino/Prefabs/Window/CardPoint": the counter on the root, children
// "dice0".."dice6" (a ButtonPro with the pip item: "select", "pip", "mask/num",
// "mask/num/num_next") and "card_detail" (the image "arrow" and the tiles "item0".."item6" with
// "top", "bottom" and "mask"). The line and the hand are read through FillCardArea::Inst and
// DoCardManager::Inst (null reads as empty). Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "ui/input/button_pro.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}  // namespace Trelm::UGUIPro

namespace Game::Domino {

// One pip button: its highlight and the rolling count.
class PointCounter_DiceItem : public engine::MonoBehaviour {
 public:
  static constexpr float kRollSeconds = 1.0f;
  // Where the shown count travels to while the next one rolls in from above.
  static constexpr float kRollEndY = -50.0f;

  engine::Weak<engine::GameObject> selectBg;
  engine::Weak<Trelm::UGUIPro::TextPro> curNum;
  engine::Weak<Trelm::UGUIPro::TextPro> nextNum;
  const engine::Vector3 numHome{26, 0, 0};

  void Awake() override { Bind(); }
  // Finds the parts once; safe to call before the item has woken.
  void Bind();

  void ShowSelectBg(bool on);
  // The count shown now (0 when the text is not a count).
  int32_t ShownCount() const;
  // Shows `count` at once, dropping a roll that runs.
  void SetCount(int32_t count);
  // One fewer, rolled in. A roll still running is finished first, so no step is lost.
  void CountDown();
  // Rolls nextNum's text in when it differs from the shown one.
  void MoveText();
  bool Rolling() const { return roll_.IsActive() && roll_.IsPlaying(); }

 private:
  void EndRoll();

  bool bound_ = false;
  engine::Tween roll_;
};

// One tile of the detail row.
class PointCounter_CardItem : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::Image> topImg;
  engine::Weak<engine::Image> botImg;
  engine::Weak<engine::GameObject> seenMask;

  void Awake() override { Bind(); }
  void Bind();
  // Shows the pair; a 0 half is blank. Greyed out when the line or the own hand holds it.
  void SetCardPoint(int32_t head, int32_t tail);

  int32_t head() const { return head_; }
  int32_t tail() const { return tail_; }

 private:
  bool bound_ = false;
  int32_t head_ = -1, tail_ = -1;
};

class CardPointCounter : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kPips = 7;
  static constexpr const char* kTemplatePath = "Assets/GameData/Domino/Prefabs/Window/CardPoint";
  static constexpr const char* kPipAtlas = "Assets/GameData/Common/Texture/Battle/_BattleCommon";
  static constexpr const char* kPipSprite = "dianshu_";

  std::array<engine::Weak<Trelm::UGUIPro::ButtonPro>, kPips> pipButtons;
  std::array<engine::Weak<PointCounter_DiceItem>, kPips> pipItems;
  std::array<engine::Weak<PointCounter_CardItem>, kPips> detailItems;
  engine::Weak<engine::GameObject> detailPanel;
  engine::Weak<engine::Image> detailArrow;
  int32_t selectedPip = -1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Recomputes every count from the line and the own hand.
  void UpdateBoardPoint();
  // Another seat played this tile.
  void ChangeBoardPoint(int32_t head, int32_t tail);
  void ShowDetail(int32_t pip);
  void HideDetail();

  // Tiles carrying the pip on the line and in the own hand.
  static int32_t SeenCount(int32_t pip);
  // The line or the own hand holds this pair, in either order.
  static bool Seen(int32_t head, int32_t tail);
  // The pip picture of a half (null for 0 or a value outside 1-6).
  static void SetPipSprite(engine::Image* image, int32_t pip);

 private:
  void Bind();
  void CountDown(int32_t pip);
  void ShowAllSelectBg(bool on);

  bool bound_ = false;
  // Kept so that they can be taken off the buttons again.
  std::array<Trelm::UGUIPro::ButtonAction, kPips> clickActions_;
};

}  // namespace Game::Domino
