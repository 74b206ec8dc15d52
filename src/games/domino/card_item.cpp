/*
 * Draws and moves one domino tile and turns taps and drags on it into play requests. Bind finds
 * the child parts once, and the setters that may run before Awake call it themselves. SetBaseInfo
 * fills the identity, and SaveTargetData stores the place on the line and redraws the shadow for
 * it. Before a play onto a line that has tiles, ShowScorePrompBox leaves its result in deskSort,
 * ConnectId and boxCount, and SendFoundEnd reads those, so the two must run in that order. Mask,
 * cover, button state and isMoving decide which input is accepted.
 */
#include "games/domino/card_item.h"

#include <algorithm>
#include <cmath>

#include "assets/assets_manager.h"
#include "core/app_config.h"
#include "core/log/debuger.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "games/domino/do_card_manager.h"
#include "games/domino/domino_manager.h"
#include "games/domino/domino_net.h"
#include "games/domino/fill_card_area.h"
#include "games/domino/promp_box.h"
#include "games/domino/ui_domino.h"
#include "hall/game_data.h"
#include "net/network_manager.h"
#include "net/protocol/domino.pb.h"
#include "ui/framework/ui_hooks.h"

namespace Game::Domino {

namespace {
// The deal's turn of a tile: one state of its own, the length of the table's other tile turns.
std::shared_ptr<const engine::AnimatorController> FlipController() {
  // Built on the first call and then shared by all tiles. The state name has to stay the one
  // PlayRollOverCard plays.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "DominoCardRollOver";
    c->AddState("rollover", std::make_shared<engine::AnimationClip>("rollover", 0.3f));
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}
}  // namespace

using engine::Tweens;
using engine::Vector3;

namespace {

bool Alive(const engine::Object* o) { return o && engine::Object::IsAlive(o); }

void SetActive(engine::GameObject* go, bool on) {
  if (Alive(go) && go->activeSelf() != on) go->SetActive(on);
}

engine::GameObject* Child(engine::Transform* root, const char* name) {
  engine::Transform* t = root ? root->Find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

bool AllFives() { return GameData::Inst() && GameData::Inst()->m_doRoomInfo.allFivesMode == 1; }

// A missing line object counts as an empty line, so a tap or drop is then treated as the opening
// play.
bool LineEmpty() { return !FillCardArea::Inst || FillCardArea::Inst->m_myCardList.empty(); }

// False means no request went out, which the drop code uses to return the tile to the hand.
bool Send(int32_t tile, int32_t connect, int32_t deskSort) {
  DominoNet* net = DominoNet::Existing();
  return net && net->SendGameOperate(tile, connect, deskSort);
}

}  // namespace

bool TablePausedOrReconnecting() {
  NetWorkManager* net = NetWorkManager::Existing();
  return net && (net->m_gamePause || net->m_reconnect);
}

void PlayTableSound(const char* path) {
  // With no hook installed the table is simply silent.
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(path, 5, 1.0f);
}

void CardItem::Awake() { Bind(); }

void CardItem::Bind() {
  if (bound_) return;
  // Set before the lookups, so a part the template lacks is not searched for again; it stays null
  // and the users of that part test for it.
  bound_ = true;
  myself = gameObject();
  engine::Transform* root = transform();
  auto image = [&](const char* name) -> engine::Image* {
    engine::GameObject* go = Child(root, name);
    return go ? go->GetComponent<engine::Image>() : nullptr;
  };
  top = image("top");
  bottom = image("bottom");
  bg = image("bg");
  if (bg) bgButton = bg->gameObject()->GetComponent<engine::Button>();
  mask = Child(root, "Mask");
  select = Child(root, "select");
  cover = Child(root, "cover");
  // The mark lies on the cover; a template without a cover may hold it on the tile itself.
  icon = cover ? Child(cover->transform(), "icon") : nullptr;
  if (!icon) icon = Child(root, "icon");
  rollover = Child(root, "rollover");
  if (rollover) rolloverAnimator = rollover->GetComponent<engine::Animator>();
  // The template's animator is bare: without its flip the deal's "rollover" state is not found
  // and the face shows at once.
  if (rolloverAnimator && !rolloverAnimator->runtimeAnimatorController())
    rolloverAnimator->SetRuntimeAnimatorController(FlipController());
  // The pip positions of the untouched template. SetShadow offsets from these and not from the
  // current positions, so repeated calls do not add up.
  if (top) topStartPos = top->transform()->localPosition();
  if (bottom) bottomStartPos = bottom->transform()->localPosition();
  canvasAlpha = gameObject()->GetComponent<engine::CanvasGroup>();
  if (!canvasAlpha) canvasAlpha = gameObject()->AddComponent<engine::CanvasGroup>();
}

void CardItem::OnEnable() {
  Bind();
  if (bgButton) {
    // OnEnable can run many times for one tile; clearing first leaves one listener, so a tap is
    // handled once.
    bgButton->onClick.RemoveAllListeners();
    bgButton->onClick.AddListener(engine::UIEvent<>::Handler::Owned(this, [this] { OnTileClick(); }));
  }
}

void CardItem::OnDisable() {
  if (Alive(bgButton)) bgButton->onClick.RemoveAllListeners();
}

// Decided by the object's name, so renaming a result tile would make SetBaseInfo start drawing a
// shadow on it.
bool CardItem::IsResultTile() const { return gameObject() && gameObject()->name() == kResultTileName; }

// Takes over the wire tile and resets the drag flags. hasClicked, boxCount and pileIndex keep
// their values here; Clear is what resets them.
void CardItem::SetBaseInfo(const KorvelDomino::Domino::Domino& t) {
  Bind();
  id = t.id();
  headNum = t.headnum();
  tailNum = t.tailnum();
  leftDominoId = t.leftdominoid();
  rightDominoId = t.rightdominoid();
  topDomainoId = t.topdominoid();
  bottomDominoId = t.bottomdominoid();
  side = t.side();
  deskSort = t.desksort();
  // A double such as 4-4 becomes VERTICAL with cardCount 1, while 4-2 becomes HORIZONTAL with
  // cardCount 2.
  const bool dbl = IsDouble();
  doubleOrsingle = dbl ? DoubleOrSingle::DOUBLE : DoubleOrSingle::SINGLE;
  sideType = dbl ? HOrV::VERTICAL : HOrV::HORIZONTAL;
  cardCount = dbl ? 1 : 2;
  isDrag = isDragOut = isShowBox = isMoving = false;
  ConnectId = {rightDominoId, leftDominoId, topDomainoId, bottomDominoId};
  // Needs deskSort from above. The shadow follows the targetEuler held at this moment, and
  // SaveTargetData draws it again once the place is known.
  if (!IsResultTile()) SetShadow();
  LoadPips();
}

// Writes back the neighbour ids as SetBaseInfo read them. End tiles that a prompt puts into
// ConnectId do not reach the wire tile.
KorvelDomino::Domino::Domino CardItem::ToWire() const {
  KorvelDomino::Domino::Domino t;
  t.set_id(id);
  t.set_headnum(headNum);
  t.set_tailnum(tailNum);
  t.set_leftdominoid(leftDominoId);
  t.set_rightdominoid(rightDominoId);
  t.set_topdominoid(topDomainoId);
  t.set_bottomdominoid(bottomDominoId);
  t.set_side(side);
  t.set_desksort(deskSort);
  return t;
}

void CardItem::LoadPips() {
  auto load = [](engine::Image* img, int32_t pip) {
    if (!img) return;
    // A blank half has no sprite and is hidden: a 0-5 tile turns top off and loads dianshu_5 into
    // bottom.
    if (pip <= 0 || pip > 6) {
      SetActive(img->gameObject(), false);
      return;
    }
    if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(kAtlas, "dianshu_" + std::to_string(pip)))
      img->SetSprite(sprite);
  };
  load(top, headNum);
  load(bottom, tailNum);
  // Pips show with the face; a covered or flipping tile keeps them hidden.
  if (!CoverShown() && !rolling) {
    if (top) SetActive(top->gameObject(), headNum > 0);
    if (bottom) SetActive(bottom->gameObject(), tailNum > 0);
  }
}

void CardItem::SetShadow() {
  // Back to the template positions first, so a tile without a background still ends with its pips
  // at home.
  if (top) top->transform()->SetLocalPosition(topStartPos);
  if (bottom) bottom->transform()->SetLocalPosition(bottomStartPos);
  if (!bg) return;
  const char* sprite = kUprightSprite;
  float bgAngle = 0;
  float dx = 0, dy = 0;
  if (deskSort != 0) {
    // The shadow falls the same way on screen whichever way the tile lies.
    const int q = ((static_cast<int>(std::lround(targetEuler.z)) + 360) / 90 % 4 + 4) % 4;
    // bgAngle is local to the tile. With the tile turned by targetEuler the sums agree: 0 + 180
    // and 180 + 0 both give 180, and 90 - 90 and 270 + 90 both give a zero turn. The offsets are
    // local too, which is why they differ from case to case.
    switch (q) {
      case 0: bgAngle = 180, dx = 0, dy = 15; break;
      case 1: sprite = kAcrossSprite, bgAngle = -90, dx = 10, dy = 8; break;
      case 2: bgAngle = 0, dx = 0, dy = 2; break;
      default: sprite = kAcrossSprite, bgAngle = 90, dx = -10, dy = 8; break;
    }
  }
  if (auto s = AssetsManager::Instance().LoadAtlasSprite(kAtlas, sprite)) bg->SetSprite(s);
  bg->transform()->SetLocalEulerAngles({0, 0, bgAngle});
  if (top) top->transform()->SetLocalPosition(topStartPos + Vector3(dx, dy, 0));
  if (bottom) bottom->transform()->SetLocalPosition(bottomStartPos + Vector3(dx, dy, 0));
  // Sizes the background to its current sprite, so it has to come after SetSprite.
  bg->SetNativeSize();
}

// Stores the place and redraws the shadow for it but does not move the tile; RestTargetPos later
// compares against this position.
void CardItem::SaveTargetData(const Vector3& pos, const Vector3& euler) {
  targetPos = pos;
  targetEuler = euler;
  SetShadow();
}

void CardItem::SetAlpha(float a) {
  Bind();
  if (canvasAlpha) canvasAlpha->alpha = a;
}

void CardItem::SetMyPosition(const Vector3& pos, bool animate) {
  if (AppConfig::Instance().isMinPai) {
    // In this mode an unanimated placement is drawn at 0.4 alpha and an animated one at full
    // alpha.
    SetAlpha(animate ? 1.0f : 0.4f);
    if (engine::Transform* row = transform()->parent()) SetActive(row->gameObject(), true);
  } else {
    SetAlpha(1);
  }
  if (!animate || TablePausedOrReconnecting()) {
    isMoving = false;
    transform()->SetLocalPosition(pos);
    return;
  }
  const Vector3 cur = transform()->localPosition();
  // Only x and y are compared, so a difference in z alone starts no move.
  if (cur.x == pos.x && cur.y == pos.y) {
    // Already there: a move still running toward an older slot would carry it away.
    Tweens::Kill(transform());
    isMoving = false;
    return;
  }
  // Blocks new drags until the half-second move completes. The older tween is killed first, so two
  // moves never pull the tile toward different slots.
  isMoving = true;
  Tweens::Kill(transform());
  engine::TweenLocalMove(transform(), pos, 0.5f).OnComplete([this] {
    isMoving = false;
    isDragOut = false;
  });
}

void CardItem::SetCardStatus(bool maskOn) { SetActive(mask, maskOn); }

void CardItem::SetClickBtn(bool on) {
  Bind();
  if (bgButton) bgButton->SetEnabled(on);
}

void CardItem::SetSelectHide() { SetActive(select, false); }

// A template without a mask, cover or button reads as unmasked, uncovered and not clickable.
bool CardItem::MaskOn() const { return mask && mask->activeSelf(); }
bool CardItem::CoverShown() const { return cover && cover->activeSelf(); }
bool CardItem::ClickEnabled() const { return bgButton && bgButton->enabled(); }

void CardItem::ShowFace() {
  if (bg) SetActive(bg->gameObject(), true);
  if (top) SetActive(top->gameObject(), headNum > 0);
  if (bottom) SetActive(bottom->gameObject(), tailNum > 0);
}

// Cover and face exclude each other: showing one hides the other. The angle is set in world space,
// so the back keeps it whatever the rotation of the tile itself.
void CardItem::ShowCover(bool show, float angle) {
  Bind();
  SetActive(cover, show);
  SetActive(icon, show);
  if (show) {
    if (cover) cover->transform()->SetEulerAngles({0, 0, angle});
    if (bg) SetActive(bg->gameObject(), false);
    if (top) SetActive(top->gameObject(), false);
    if (bottom) SetActive(bottom->gameObject(), false);
  } else {
    ShowFace();
  }
}

void CardItem::ShowCard() {
  SetAlpha(1);
  SetActive(gameObject(), true);
}

// Reveals a dealt tile. The flip runs only for a seated player, with the link up, before any tile
// is on the line; in the other cases the face shows at once.
void CardItem::PlayRollOverCard() {
  // The cover goes off on both paths, because OnBeginDrag refuses a tile while CoverShown is true.
  SetActive(cover, false);
  SetActive(icon, false);
  DominoManager* mgr = DominoManager::Inst;
  const bool spectator = mgr && mgr->isMe_Stand;
  const bool lineDown = !LineEmpty() || (DoCardManager::Inst && DoCardManager::Inst->GameHasLine());
  if (!TablePausedOrReconnecting() && !spectator && !lineDown && rollover) {
    if (bg) SetActive(bg->gameObject(), false);
    if (top) SetActive(top->gameObject(), false);
    if (bottom) SetActive(bottom->gameObject(), false);
    SetActive(rollover, true);
    if (rolloverAnimator) rolloverAnimator->Play("rollover", 0, 0);
    // Tells Update to wait for the clip, and LoadPips to keep the halves hidden until then.
    rolling = true;
    return;
  }
  ShowFace();
  SetActive(rollover, false);
  rolling = false;
}

void CardItem::Update() {
  if (!rolling) return;
  // Without a flip clip there is nothing to wait for.
  const bool playing = rolloverAnimator && rolloverAnimator->runtimeAnimatorController();
  // The face returns at 95% of the clip, about 0.285 s into the 0.3 s flip, so the swap does not
  // depend on seeing the exact end.
  if (playing && rolloverAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime < 0.95f) return;
  ShowFace();
  SetActive(rollover, false);
  rolling = false;
}

// Makes the tile ready for reuse. Tweens are stopped first, or a running move would carry the tile
// on after the reset. Identity, deskSort and the saved target stay as they are until SetBaseInfo
// and SaveTargetData write them.
void CardItem::Clear() {
  Bind();
  Tweens::Kill(transform());
  if (canvasAlpha) Tweens::Kill(canvasAlpha);
  if (bg) {
    if (auto s = AssetsManager::Instance().LoadAtlasSprite(kAtlas, kUprightSprite)) bg->SetSprite(s);
    bg->SetNativeSize();
    bg->transform()->SetLocalEulerAngles({0, 0, 0});
  }
  transform()->SetLocalEulerAngles({0, 0, 0});
  // The tile starts masked, and OnTileClick ignores it until SetCardStatus(false), even though its
  // button is enabled below.
  SetCardStatus(true);
  SetSelectHide();
  boxCount = 0;
  hasClicked = false;
  isDrag = isDragOut = isShowBox = isMoving = false;
  rolling = false;
  pileIndex = -1;
  SetActive(rollover, false);
  SetClickBtn(true);
  transform()->SetLocalScale({1, 1, 1});
}

// Snaps a drifted tile to its saved place. The log text says that tile {0} was out of position and
// has been corrected, followed by its head and tail pips.
void CardItem::RestTargetPos() {
  if (transform()->localPosition() == targetPos) return;
  Debuger::Error("{0} 号骨牌位置有偏差已进行矫正 骨牌头部点数：{1} 骨牌尾部数：{2}", id, headNum, tailNum);
  transform()->SetLocalPosition(targetPos);
}

// Asks the line about the left end, then the right, and fills the prompt boxes without gaps: if
// only the right end fits, it takes box 0. deskSort is left at the last end that fitted, so it
// names the end to play only while boxCount is 1. boxCount rises even when there is no box to
// show.
void CardItem::ShowScorePrompBox() {
  boxCount = 0;
  FillCardArea* line = FillCardArea::Inst;
  if (!line || line->m_myCardList.empty()) return;
  UIDomino* ui = UIDomino::Inst;
  for (const bool left : {true, false}) {
    const PromptPlace p = line->PromptFor(left, headNum, tailNum);
    if (!p.fits) continue;
    deskSort = p.deskSort;
    if (ui && boxCount < static_cast<int32_t>(ui->promptBoxes.size()))
      if (PrompBox* box = ui->promptBoxes[static_cast<size_t>(boxCount)])
        box->SetBaseInfo(id, p.connectId, p.deskSort, Vector3(p.x, p.y, 0), static_cast<HOrV>(p.orientation));
    ConnectId[left ? 1 : 0] = p.connectId;
    ++boxCount;
  }
}

bool CardItem::SendFoundEnd() {
  if (deskSort == 0) deskSort = 3;
  if (boxCount == 0) return false;
  // One end: the prompt computation left its desk sort and its tile in ConnectId.
  return Send(id, deskSort == 3 ? ConnectId[1] : ConnectId[0], deskSort);
}

// On a line with tiles the first tap selects and lifts the tile, and a second tap sends it if at
// most one end was found. With two ends the second tap sends nothing, since the tap does not say
// which end is meant.
void CardItem::OnTileClick() {
  if (MaskOn()) return;
  // The opening play has no end to choose, so one tap sends it, with connect id 0 and the left
  // desk sort as default.
  if (LineEmpty()) {
    if (deskSort == 0) deskSort = 3;
    Send(id, 0, deskSort);
    return;
  }
  UIDomino* ui = UIDomino::Inst;
  // -1 means no tile is selected. The former tile's prompts must go before this one raises its
  // own.
  if (ui && ui->selectedCardId != -1 && ui->selectedCardId != id) {
    ui->HideAllPromptBoxes();
    if (DoCardManager* hands = DoCardManager::Inst) hands->OnClickOtherCard(id);
    PlayTableSound(kSelectedSound);
  }
  if (ui) ui->selectedCardId = id;
  if (hasClicked) {
    if (boxCount <= 1) SendFoundEnd();
    return;
  }
  PlayTableSound(kSelectedSound);
  if (!AllFives()) ShowScorePrompBox();
  const Vector3 p = transform()->localPosition();
  // The height is set to 20, not raised by 20, so lifting a tile twice leaves it at the same
  // height.
  transform()->SetLocalPosition({p.x, 20, 0});
  SetActive(select, true);
  hasClicked = true;
}

void CardItem::GiveBack() {
  if (DoCardManager* hands = DoCardManager::Inst) hands->DragChangeOrder(this);
}

void CardItem::OnBeginDrag(engine::PointerEventData&) {
  // The mask is not tested here: a masked tile can be dragged within the hand, while OnDrag and
  // OnEndDrag keep it from being played.
  if (!ClickEnabled() || isMoving || CoverShown()) return;
  dragParent = transform()->parent();
  // The start position is the reference for each distance test later in the drag, so it is taken
  // before the tile moves.
  dragStartWorldPos = transform()->position();
  dragStartLocalPos = transform()->localPosition();
  transform()->SetAsLastSibling();
  isDrag = true;
}

void CardItem::OnDrag(engine::PointerEventData& e) {
  if (!isDrag) return;
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  engine::Vector2 p = e.position;
  // std::clamp needs its upper bound to be no less than the lower. On a screen 1280 wide x stays
  // within 56 to 1224; at width 100 the bound 44 is raised to 56.
  p.x = std::clamp(p.x, 56.0f, std::max(56.0f, w - 56));
  p.y = std::clamp(p.y, 112.0f, std::max(112.0f, h - 112));
  // Looked up once and kept: the table window's rect if there is one, else the nearest canvas
  // above the tile.
  if (!tableRect) {
    if (UIDomino* ui = UIDomino::Inst; ui && ui->WindowObject) tableRect = ui->WindowObject.Get()->rectTransform();
    if (!tableRect)
      if (auto* canvas = GetComponentInParent<engine::Canvas>()) tableRect = canvas->gameObject()->rectTransform();
  }
  if (tableRect && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(tableRect, p, e.pressEventCamera(),
                                                                                    dragWorldPoint))
    transform()->SetPosition(dragWorldPoint);
  const Vector3 local = transform()->localPosition();
  // Past 56 units sideways or 112 up or down the tile has left its slot. The flag stays set, so
  // the hand is told once and not on each drag event.
  if (!isDragOut && (std::fabs(local.x - dragStartLocalPos.x) > 56 || std::fabs(local.y - dragStartLocalPos.y) > 112)) {
    isDragOut = true;
    if (DoCardManager* hands = DoCardManager::Inst) hands->DragOutMyCard(this);
  }
  // isShowBox makes the prompts react only when the tile crosses the height, so the ends are not
  // computed again on each event; dropping back below hides them.
  if (local.y - dragStartLocalPos.y > kDragPlayHeight && !MaskOn()) {
    if (!isShowBox) {
      isShowBox = true;
      ShowScorePrompBox();
    }
  } else if (isShowBox) {
    if (UIDomino* ui = UIDomino::Inst) ui->HideAllPromptBoxes();
    isShowBox = false;
  }
}

void CardItem::OnEndDrag(engine::PointerEventData&) {
  if (!isDrag) return;
  isDrag = false;
  DoCardManager* hands = DoCardManager::Inst;
  // Checked again at the drop, because the turn, the mask or the button may have changed while the
  // tile was held.
  if (!ClickEnabled() || isMoving || CoverShown()) return GiveBack();
  if (!(hands && hands->isMyturn) || MaskOn()) return GiveBack();
  if (transform()->localPosition().y - dragStartLocalPos.y < kDragPlayHeight) return GiveBack();
  // A drop that sends nothing (no end fits, a play still unconfirmed, the link down) puts the
  // tile back in its slot instead of leaving it above the hand.
  if (LineEmpty()) {
    if (deskSort == 0) deskSort = 3;
    if (!Send(id, 0, deskSort)) GiveBack();
    return;
  }
  // OnDrag needs more than 112 units, but a drop at exactly 112 counts as a play, so the ends may
  // not have been computed yet.
  if (!isShowBox) ShowScorePrompBox();
  if (boxCount <= 1) {
    if (!SendFoundEnd()) GiveBack();
    return;
  }
  UIDomino* ui = UIDomino::Inst;
  PrompBox* box0 = ui ? ui->promptBoxes[0] : nullptr;
  PrompBox* box1 = ui ? ui->promptBoxes[1] : nullptr;
  if (!box0 || !box1) return GiveBack();
  const Vector3 here = transform()->position();
  const float d0 = Vector3::Distance(here, box0->transform()->position());
  const float d1 = Vector3::Distance(here, box1->transform()->position());
  // Not null here: LineEmpty was false above, and it is true when there is no line.
  FillCardArea* line = FillCardArea::Inst;
  // Both ends fit, so box 0 is the left end and box 1 the right, matching the rows of connectData.
  // The nearer box wins, and a tie goes to the left.
  const int row = d1 < d0 ? 1 : 0;
  const int32_t open = line->connectData[static_cast<size_t>(row)][0];
  // The chosen end's open pip must be on the tile: 2-5 passes at an end open at 5 and goes back at
  // one open at 3.
  if (headNum != open && tailNum != open) return GiveBack();
  if (!Send(id, line->connectData[static_cast<size_t>(row)][1], row == 0 ? 3 : 4)) GiveBack();
}

}  // namespace Game::Domino
