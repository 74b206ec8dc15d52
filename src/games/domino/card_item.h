#pragma once
// One domino tile on the Domino table: the same object lies face down in the pile, flies to a
// hand, sits in the hand and finally lies on the line of play. It draws the two pip halves,
// the cover, the grey-out mask, the selection mark and the shadowed background, and turns taps
// and drags of the local player's tiles into play requests. Before a play it predicts where
// the tile would land at each end it fits (with the line's own rules) and raises the table's
// prompt boxes there. Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/event_system.h"

namespace KorvelDomino::Domino {
class Domino;
}
namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace Game::Domino {

enum class DoubleOrSingle : int32_t { DOUBLE = 0, SINGLE = 1 };
enum class HOrV : int32_t { VERTICAL = 0, HORIZONTAL = 1 };

class CardItem : public engine::MonoBehaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  static constexpr const char* kTileName = "DominoItem1(Clone)";
  static constexpr const char* kResultTileName = "DominoItemResult(Clone)";
  static constexpr const char* kPipTileName = "DominoItem5(Clone)";
  static constexpr const char* kAtlas = "Assets/GameData/Common/Texture/Battle/_BattleCommon";
  static constexpr const char* kUprightSprite = "img_domino_white";
  static constexpr const char* kAcrossSprite = "img_domino_card_heng";
  static constexpr const char* kSelectedSound = "Assets/GameData/Domino/Sounds/card_selected";
  // A drag counts as a play only this far above where it began (local units).
  static constexpr float kDragPlayHeight = 112;

  // ---- identity, from the wire tile ----
  int32_t id = 0;
  int32_t headNum = 0, tailNum = 0;
  int32_t leftDominoId = 0, rightDominoId = 0, topDomainoId = 0, bottomDominoId = 0;
  int32_t side = 0;
  int32_t deskSort = 0;  // 3 left end, 4 right end, 0 not on the line
  DoubleOrSingle doubleOrsingle = DoubleOrSingle::SINGLE;
  HOrV sideType = HOrV::HORIZONTAL;
  int32_t cardCount = 2;
  // Right, left, top, bottom.
  std::array<int32_t, 4> ConnectId{};

  // ---- interaction ----
  bool hasClicked = false;
  int32_t boxCount = 0;
  bool isDrag = false, isDragOut = false, isShowBox = false, isMoving = false;
  engine::Vector3 dragStartLocalPos, dragStartWorldPos;
  engine::Transform* dragParent = nullptr;
  engine::Vector3 dragWorldPoint;
  engine::RectTransform* tableRect = nullptr;

  // ---- place on the line ----
  engine::Vector3 targetPos, targetEuler;

  // ---- parts ----
  engine::Image* top = nullptr;
  engine::Image* bottom = nullptr;
  engine::Image* bg = nullptr;
  engine::Button* bgButton = nullptr;
  engine::GameObject* mask = nullptr;
  engine::GameObject* select = nullptr;
  engine::GameObject* cover = nullptr;
  engine::GameObject* icon = nullptr;
  engine::GameObject* rollover = nullptr;
  engine::Animator* rolloverAnimator = nullptr;
  engine::Vector3 topStartPos, bottomStartPos;
  engine::CanvasGroup* canvasAlpha = nullptr;
  engine::GameObject* myself = nullptr;
  bool rolling = false;
  // Which tile of the face-down pile it was dealt from (-1: not from the pile).
  int32_t pileIndex = -1;

  void SetBaseInfo(const KorvelDomino::Domino::Domino& tile);
  // The tile as the wire has it (identity and place).
  KorvelDomino::Domino::Domino ToWire() const;
  bool IsDouble() const { return headNum == tailNum; }
  bool IsResultTile() const;

  void SaveTargetData(const engine::Vector3& pos, const engine::Vector3& euler);
  void SetMyPosition(const engine::Vector3& pos, bool animate);
  void SetCardStatus(bool maskOn);
  void SetClickBtn(bool on);
  void SetSelectHide();
  void ShowCover(bool show, float angle);
  void ShowCard();
  void PlayRollOverCard();
  void Clear();
  void RestTargetPos();
  void ShowScorePrompBox();
  void SetAlpha(float a);

  bool MaskOn() const;
  bool CoverShown() const;
  bool ClickEnabled() const;

  void OnTileClick();
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Bind();
  void SetShadow();
  void LoadPips();
  void ShowFace();
  // Sends the play for the end the last prompt computation found (none: nothing is sent).
  // False when no request went out.
  bool SendFoundEnd();
  void GiveBack();
  bool bound_ = false;
};

// True while the app has just come back from the background or the game link reconnects:
// the table then places everything at once.
bool TablePausedOrReconnecting();
// The table's sounds go through the UI sound hook.
void PlayTableSound(const char* path);

}  // namespace Game::Domino
