/*
 * Turns the server's played tiles into positions, angles and draw order on the board. Both AddObj
 * overloads build a LineTile and pass it to Place, which checks it, advances the arm's counters,
 * has ChangeCardRotation work out the spot and lets Lay move the object there. The two end rows of
 * connectData carry the state from one tile to the next: each new tile is positioned from the row
 * of its end and then overwrites it. PromptFor repeats the same geometry without changing
 * anything, so the two must be edited together. Because counters, turns and ends all depend on
 * play order, TakeBack removes a tile by laying the remaining ones again from an empty line.
 */
#include "games/domino/fill_card_area.h"

#include <algorithm>
#include <cmath>

#include "core/log/debuger.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "games/domino/card_item.h"
#include "games/domino/do_object_pol.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/promp_box.h"
#include "games/domino/ui_domino.h"
#include "net/protocol/domino.pb.h"

namespace Game::Domino {

namespace {
// These codes serve both as deskSort (which end a tile was played at) and as side (which way its
// head points). The comparison of side with deskSort in ChangeCardRotation relies on the two
// sharing values.
constexpr int32_t kLeftEnd = 3;
constexpr int32_t kRightEnd = 4;
// Centre distances: two tiles end to end, and a crosswise double beside its neighbour.
constexpr int32_t kEndToEnd = 224;
// Half a tile's length plus half its width: 112 + 56 = 168.
constexpr int32_t kBesideDouble = 168;
constexpr float kHalfWidth = 56;

// While the table is paused or reconnecting, a requested animation is dropped and the final state
// is set directly.
bool Instant(bool animate) { return !animate || TablePausedOrReconnecting(); }

void ScalePromptBoxes(float s) {
  if (UIDomino* ui = UIDomino::Inst)
    for (PrompBox* box : ui->promptBoxes)
      if (box) box->SetScale(s, s, 1);
}
}  // namespace

// The container must already stand at its home position here, since ClearData later moves it back
// to the coordinates recorded now.
void FillCardArea::Bind(engine::Transform* container) {
  parent = container;
  if (parent) {
    scaleAreaStartX = parent->localPosition().x;
    scaleAreaStartY = parent->localPosition().y;
  }
}

// Resets counters, turns, ends and the container, but leaves m_myCardList and m_allObj filled.
// Place decides whether a tile is the first by m_myCardList being empty, so a fresh line needs
// CleanList as well. The constructor calls this too, before any container is bound, hence the null
// check on parent.
void FillCardArea::ClearData() {
  parameterLeftX = parameterRightX = parameterLeftY = parameterRightY = 1;
  firstLeftX = firstRightX = needTurnLeftX = needTurnRightX = false;
  leftTurnCount = rightTurnCount = needTurnCountLeftX = needTurnCountRightX = 0;
  leftCountY = rightCountY = 0;
  countX = countY = 0;
  currentScale = currentScaleX = currentScaleY = 1;
  connectData = {};
  maxLineX = minLineX = maxLineY = minLineY = 0;
  leftCardItemList.clear();
  rightCardItemList.clear();
  m_alreadyOutCardList.clear();
  parentY = 0;
  parentScale = 1;
  if (parent) {
    // A board tween still running would otherwise go on moving or scaling the container after the
    // reset.
    engine::Tweens::Kill(parent);
    parent->SetLocalPosition({scaleAreaStartX, scaleAreaStartY, 0});
    parent->SetLocalScale({1, 1, 1});
  }
  ScalePromptBoxes(1);
}

// Forgets the objects without returning them to the pool; when they should go back, ClearTableCard
// has to run first, because it works from m_allObj.
void FillCardArea::CleanList() {
  m_myCardList.clear();
  m_allObj.clear();
  m_alreadyOutCardList.clear();
}

// Only the objects go back, each under its own name as pool key; the tile records stay until
// CleanList. Destroyed objects are skipped.
void FillCardArea::ClearTableCard() {
  for (engine::GameObject* go : m_allObj)
    if (go && engine::Object::IsAlive(go) && DoObjectPol::Inst) DoObjectPol::Inst->SetObj(go->name(), go);
  m_allObj.clear();
}

std::pair<bool, CardItem*> FillCardArea::TakeBack(int32_t id) {
  const auto it = std::find_if(m_myCardList.begin(), m_myCardList.end(), [id](const LineTile& t) { return t.id == id; });
  if (it == m_myCardList.end()) return {false, nullptr};
  CardItem* taken = it->item;
  // Copies are taken because CleanList empties the list these tiles live in. They keep the side
  // settled when they were first laid, so the replay turns them the same way.
  std::vector<LineTile> keep;
  for (const LineTile& t : m_myCardList)
    if (t.id != id) keep.push_back(t);
  if (taken) {
    // The taken object leaves the line's bookkeeping here and passes to the caller, so a later
    // ClearTableCard won't pool it.
    engine::Tweens::Kill(taken->transform());
    std::erase(m_allObj, taken->gameObject());
  }
  // The arms' counters, turns and ends follow from the tiles in play order: laying the rest
  // again is the one way back that leaves them as if the taken tile had never come.
  std::vector<engine::GameObject*> others = m_allObj;
  // Both calls are needed before the replay: ClearData resets the arms, and CleanList makes the
  // first kept tile count as the opening tile again.
  ClearData();
  CleanList();
  for (LineTile t : keep) {
    CardItem* card = t.item;
    t.item = nullptr;
    Place(t, card, false);
  }
  // Objects of tiles no longer placed (none unless a tile refused) still belong to the line.
  for (engine::GameObject* go : others)
    if (std::find(m_allObj.begin(), m_allObj.end(), go) == m_allObj.end()) m_allObj.push_back(go);
  return {true, taken};
}

void FillCardArea::SetVisible(bool visible) {
  if (parent) parent->gameObject()->SetActive(visible);
}

void FillCardArea::GameResume() {
  Debuger::Log("后台进入  校验所有骨牌位置");
  for (int32_t id : m_alreadyOutCardList)
    if (const LineTile* t = GetCardItemByID(id); t && t->item) t->item->RestTargetPos();
}

// Bundles references to one arm's members, so writing through the returned Arm changes the line
// itself and the same code can serve left and right.
FillCardArea::Arm FillCardArea::ArmOf(bool left) {
  if (left) return {leftCountY, firstLeftX, needTurnLeftX, leftTurnCount, needTurnCountLeftX, parameterLeftX};
  return {rightCountY, firstRightX, needTurnRightX, rightTurnCount, needTurnCountRightX, parameterRightX};
}

void FillCardArea::RefreshBoardScale(bool animate) {
  currentScaleX = 11 / (countX + 3);
  currentScaleY = 5 / (countY + 3);
  // The board keeps one scale however long the line grows; arms turn before they leave it.
  currentScale = kBoardScale;
  parentScale = currentScale;
  if (currentScale < 1) ScalePromptBoxes(2);
  if (!parent) return;
  const engine::Vector3 scale(currentScale, currentScale, 1);
  // The instant path kills a running scale tween first, or that tween would overwrite the scale
  // just set.
  if (Instant(animate)) {
    engine::Tweens::Kill(parent);
    parent->SetLocalScale(scale);
  } else if (!(parent->localScale() == scale)) {
    engine::TweenScale(parent, scale, kBoardDuration);
  }
}

// Widens the extent of tile centres and shifts the container vertically once the line passes 410
// above or below its start. The extent only grows until ClearData, so after the first shift each
// further tile recentres again. For example, with maxLineY 0 and minLineY -528, parentY becomes
// -0.45 * (0 - 528) / 2 = 118.8, which raises the board.
void FillCardArea::UpdateLineBounds(float x, float y, bool animate) {
  maxLineX = std::max(maxLineX, x);
  minLineX = std::min(minLineX, x);
  maxLineY = std::max(maxLineY, y);
  minLineY = std::min(minLineY, y);
  Debuger::Log("MaxY:{0}，MinY:{1},OffsetMax:{2}", maxLineY, minLineY, 410);
  if (!(maxLineY > kOffsetMax || minLineY < -kOffsetMax)) return;
  parentY = -currentScale * (maxLineY + minLineY) / 2;
  if (!parent) return;
  const engine::Vector3 home(0, parentY, 0);
  if (Instant(animate))
    parent->SetLocalPosition(home);
  else
    engine::TweenLocalMove(parent, home, kBoardDuration);
}

// Common exit for a tile that can't be laid: its object is pooled and the room info is requested
// again, since the line no longer agrees with what was played.
void FillCardArea::Refuse(const char* why, int32_t id, CardItem* card) {
  Debuger::Error("FillCardArea: tile {0} not laid: {1}", id, why);
  // The object never joined the line, so it goes straight back to the pool.
  if (card && engine::Object::IsAlive(card) && DoObjectPol::Inst)
    DoObjectPol::Inst->SetObj(card->gameObject()->name(), card->gameObject());
  if (auto* msg = World::GetExitsMsg<DominoMsgMgr>()) msg->SendFetchRoomInfoReq();
}

// Without a container or pool the card stays null, yet the tile is still placed, so the ends and
// counters keep following the game.
void FillCardArea::AddObj(const KorvelDomino::Domino::Domino& wire, bool animate) {
  CardItem* card = nullptr;
  if (parent && DoObjectPol::Inst) {
    card = DoObjectPol::Inst->TakeTile(parent);
    if (card) card->SetBaseInfo(wire);
  }
  LineTile tile;
  tile.id = wire.id();
  tile.headNum = wire.headnum();
  tile.tailNum = wire.tailnum();
  tile.deskSort = wire.desksort();
  tile.side = wire.side();
  // The order right, left, top, bottom is the one ConnectId documents; Place only asks whether an
  // id occurs in it.
  tile.ConnectId = {wire.rightdominoid(), wire.leftdominoid(), wire.topdominoid(), wire.bottomdominoid()};
  Place(tile, card, animate);
}

void FillCardArea::AddObj(CardItem* card, bool animate) {
  if (!card) return;
  LineTile tile;
  tile.id = card->id;
  tile.headNum = card->headNum;
  tile.tailNum = card->tailNum;
  tile.deskSort = card->deskSort;
  tile.side = card->side;
  tile.ConnectId = {card->rightDominoId, card->leftDominoId, card->topDomainoId, card->bottomDominoId};
  Place(tile, card, animate);
}

// Moves the object to the place already worked out in the tile. SaveTargetData runs on the
// animated path as well, so RestTargetPos has a final place to restore even if the tween is
// interrupted.
void FillCardArea::Lay(const LineTile& tile, bool animate, float moveSeconds, bool first) {
  if (!first && Instant(animate)) Debuger::Log("m_gamePause:{0}", tile.id);
  CardItem* card = tile.item;
  if (!card) return;
  engine::Transform* t = card->transform();
  const engine::Vector3 pos(tile.x, tile.y, 0), euler(0, 0, tile.rotation);
  const bool left = tile.deskSort == kLeftEnd && !first;
  // Left-arm tiles are drawn over what came before; the rest beneath, so the joints overlap
  // the same way however the line snakes.
  auto order = [t, left] {
    // This runs when the move ends, by which time the object may have been destroyed.
    if (!engine::Object::IsAlive(t)) return;
    left ? t->SetAsLastSibling() : t->SetAsFirstSibling();
  };
  if (Instant(animate)) {
    t->SetLocalPosition(pos);
    t->SetLocalEulerAngles(euler);
    card->SaveTargetData(pos, euler);
    if (!first) order();
    return;
  }
  engine::Tweens::Pause(t);
  auto move = engine::TweenLocalMove(t, pos, moveSeconds);
  // The draw order changes only on arrival, so a tile keeps its old order while it travels.
  if (!first) move.SetEase(engine::Ease::OutSine).OnComplete(order);
  engine::TweenLocalRotate(t, euler, rotateDuration);
  card->SaveTargetData(pos, euler);
}

// Takes the tile by value because it fills in side, sideType, position and angle before storing
// it. Card may be null. The opening tile seeds both ends and returns early; later tiles go through
// the checks, then the arm's turn logic.
void FillCardArea::Place(LineTile tile, CardItem* card, bool animate) {
  // Ids must be positive because 0 in ConnectId stands for no neighbour; a placed tile with id 0
  // would match those empty slots.
  if (tile.id <= 0 || tile.headNum < 0 || tile.headNum > 6 || tile.tailNum < 0 || tile.tailNum > 6) {
    Refuse("bad tile", tile.id, card);
    return;
  }
  if (GetCardItemByID(tile.id)) {
    Refuse("already on the line", tile.id, card);
    return;
  }
  const bool dbl = tile.IsDouble();
  tile.sideType = dbl ? 0 : 1;
  // Length is counted in tile widths of 112: a crosswise double takes one unit of the run, any
  // other tile two.
  tile.cardCount = dbl ? 1 : 2;
  // ChangeCardRotation has no animate parameter and reads this when it updates the bounds.
  animating_ = animate;
  // The object joins the line only once the tile is known to fit.
  auto attach = [&] {
    tile.item = card;
    if (!card) return;
    engine::Transform* t = card->transform();
    if (parent) t->SetParent(parent, true);
    t->SetLocalScale({1, 1, 1});
    engine::Tweens::Kill(t);
    m_allObj.push_back(card->gameObject());
    card->SetAlpha(1);
    card->SetClickBtn(false);
    card->SetSelectHide();
    card->SetCardStatus(false);
    card->ShowCover(false, 0);
    card->side = tile.side;
  };

  if (m_myCardList.empty()) {
    // A non-double laid upright would show its head at both ends; lay it head-left instead.
    if (!dbl && tile.side != kLeftEnd && tile.side != kRightEnd) {
      Debuger::Log("FillCardArea: first tile {0} came with side {1}; laid head-left", tile.id, tile.side);
      tile.side = kLeftEnd;
    }
    // Side 1 has angle 0, so an opening double stands upright, crosswise to the line.
    if (dbl) tile.side = 1;
    attach();
    RefreshBoardScale(animate);
    UpdateLineBounds(0, 0, animate);
    tile.x = tile.y = 0;
    tile.rotation = sideType[static_cast<size_t>(tile.side)];
    (tile.deskSort == kLeftEnd ? leftCardItemList : rightCardItemList).push_back(tile.id);
    // Both ends start with the head, which is right for a double. Otherwise the end the tail
    // points to is corrected: 6-2 laid head-left (side 3) opens 6 on the left and 2 on the right.
    int32_t leftOpen = tile.headNum, rightOpen = tile.headNum;
    if (tile.side == kLeftEnd) rightOpen = tile.tailNum;
    if (tile.side == kRightEnd) leftOpen = tile.tailNum;
    connectData[0] = {leftOpen, tile.id, tile.side, 0, 0, tile.sideType};
    connectData[1] = {rightOpen, tile.id, tile.side, 0, 0, tile.sideType};
    // Each arm starts with half the opening tile's extent, as arms are measured from its centre: 1
    // unit for an ordinary tile, 0.5 for a double.
    if (dbl) {
      countY = 2, countX = 1, leftCountY = rightCountY = 0.5f;
    } else {
      countY = 1, countX = 2, leftCountY = rightCountY = 1;
    }
    m_myCardList.push_back(tile);
    Lay(tile, animate, kFirstMoveDuration, true);
    return;
  }

  if (tile.deskSort != kLeftEnd && tile.deskSort != kRightEnd) {
    Refuse("no such end on a two-arm line", tile.id, card);
    return;
  }
  const bool left = tile.deskSort == kLeftEnd;
  // Everything is checked before the arm advances, so a refused tile leaves the line as it was.
  const LineTile* neighbour = nullptr;
  // The neighbour only influences the spacing; the position itself comes from the connectData row
  // of the chosen end. The pointer goes into m_myCardList, so it must not be used after the
  // push_back below.
  for (const LineTile& placed : m_myCardList) {
    if (std::find(tile.ConnectId.begin(), tile.ConnectId.end(), placed.id) != tile.ConnectId.end()) {
      neighbour = &placed;
      break;
    }
  }
  if (!neighbour) {
    Refuse("no neighbour on the line", tile.id, card);
    return;
  }
  if (dbl) {
    tile.side = 1;
  } else if (tile.side != kLeftEnd && tile.side != kRightEnd) {
    // Turn it by the half that matches the open end: that half faces inward.
    const int32_t open = connectData[left ? 0 : 1][0];
    // Example: the left end shows 5 and 5-3 arrives. Its head matches, so it gets side 4, head to
    // the right and against the line, leaving 3 open. With 3-5 the tail matches and side 3 leaves
    // the head, 3, open.
    const int32_t outward = tile.deskSort;
    const int32_t inward = left ? kRightEnd : kLeftEnd;
    if (tile.headNum == open) {
      tile.side = inward;
    } else if (tile.tailNum == open) {
      tile.side = outward;
    } else {
      Refuse("it matches neither end", tile.id, card);
      return;
    }
    Debuger::Log("FillCardArea: tile {0} came without a turn; laid as side {1}", tile.id, tile.side);
  }
  // Two ordinary tiles meet end to end at 224; once a double is involved, one half-length gives
  // way to a half-width, which makes 168.
  const int32_t linkSpacing = (neighbour->sideType == 1 && !dbl) ? kEndToEnd : kBesideDouble;
  attach();

  const int32_t units = tile.cardCount;
  Arm arm = ArmOf(left);
  countX += static_cast<float>(units);
  arm.countY += static_cast<float>(units);
  RefreshBoardScale(animate);
  // A row after the first turn is counted from that turn. It turns when 11 / (units + 3) falls to
  // 0.45 or less: 21 units give 0.458 and go on, 22 give 0.44 and turn. While a turn is in
  // progress neither branch applies, so it can't start a second one.
  if (arm.first && !arm.needTurn) {
    arm.needTurnCount += units;
    if (CheckNeedTurnDirection(static_cast<float>(arm.needTurnCount), CardDirection::None, 0)) {
      arm.needTurnCount = 0;
      arm.turnCount = 0;
      arm.needTurn = true;
      arm.dir = -arm.dir;
    }
  } else if (!arm.first && arm.countY >= 11) {
    // First turn of the arm, at 11 units from the centre. From an ordinary opening tile the arm
    // counts 1, 3, 5, 7, 9, 11 with ordinary tiles, so the fifth arm tile reaches the limit and is
    // itself laid as the first tile of the turn.
    arm.first = true;
    arm.needTurn = true;
    arm.dir = -arm.dir;
  }
  (left ? leftCardItemList : rightCardItemList).push_back(tile.id);
  // Must follow the turn decision above, because it reads the flipped direction and the turn step,
  // and must precede Lay, which uses the x, y and rotation it fills in.
  ChangeCardRotation(tile, left, linkSpacing);
  m_myCardList.push_back(tile);
  m_alreadyOutCardList.push_back(tile.id);
  Lay(tile, animate, kMoveDuration, false);
}

// Works out centre and angle from the end's row, steps the U-turn along and then makes this tile
// the new end. A turn takes three tiles: one upright leaving the row, one across in the next row,
// and one that carries on the new direction.
void FillCardArea::ChangeCardRotation(LineTile& tile, bool left, int32_t linkSpacing) {
  Arm arm = ArmOf(left);
  auto& row = connectData[left ? 0 : 1];
  const float px = static_cast<float>(row[3]), py = static_cast<float>(row[4]);
  const bool endIsDouble = row[5] == 0;
  const bool dbl = tile.IsDouble();
  const int32_t dir = arm.dir;
  const float base = sideType[static_cast<size_t>(tile.side)];
  // On a returning row (dir -1) the tile is turned by 180 degrees, so the half that faced the line
  // still does.
  float rotation = dir == 1 ? base : base + 180;
  // The x direction the arm starts out in; it is also the y direction of its U-turns
  // (the left arm turns down, the right arm up).
  const float outward = left ? -1.0f : 1.0f;
  float x = px, y = py;
  if (!arm.needTurn) {
    x = px + static_cast<float>(linkSpacing) * outward * static_cast<float>(dir);
  } else if (arm.turnCount == 0) {
    // Adding 90 degrees stands an ordinary tile upright along the turn; a double is upright
    // already.
    rotation = dbl ? base : base + 90;
    // From an upright double the next tile continues straight up or down: two half-lengths make
    // 224, and 229 leaves a gap of 5.
    if (endIsDouble) {
      y = py + outward * 229;
    } else {
      // The direction is already flipped, so the minus sign moves the tile 56 the old way, onto
      // the outer half of the end tile. The height is 56 + 112 plus a gap of 8.
      x = px - outward * static_cast<float>(dir) * kHalfWidth;
      y = py + outward * 176;
    }
    arm.turnCount = 1;
  } else if (arm.turnCount == 1) {
    const float k = endIsDouble ? 5 : 8;
    x = px + outward * static_cast<float>(dir) * kHalfWidth;
    // 168 is the upright tile's half-length plus the half-width of the one now lying across; k is
    // the gap.
    y = py + outward * (168 + k);
    if (dbl) rotation = base + 90;
    arm.turnCount = 2;
    // Even a double lies lengthwise in this step, so two units are added whatever the tile.
    arm.needTurnCount += 2;
  } else {
    // The previous tile lies across even if it is a double, so linkSpacing, which would assume a
    // crosswise double, isn't used here.
    x = px + static_cast<float>(dir) * outward * static_cast<float>(dbl ? kBesideDouble : kEndToEnd);
    arm.needTurnCount += tile.cardCount;
    arm.needTurn = false;
    arm.turnCount = 0;
  }
  tile.x = x;
  tile.y = y;
  tile.rotation = rotation;
  // A tile whose head points outward exposes its head.
  const int32_t open = (!dbl && tile.side != tile.deskSort) ? tile.tailNum : tile.headNum;
  // All offsets are whole numbers, so storing x and y as integers loses nothing.
  row = {open, tile.id, tile.side, static_cast<int32_t>(x), static_cast<int32_t>(y), tile.sideType};
  UpdateLineBounds(x, y, animating_);
}

int32_t FillCardArea::GetLastPoint(int32_t selector) const {
  // Both ends are seeded by the first tile, so each end reads its own row.
  if (m_myCardList.empty()) return -1;
  return connectData[selector != 0 ? 0 : 1][0];
}

// With None, length is a row's units. Left and Right ignore length and test armLength instead,
// where 0 means the arm's present count.
bool FillCardArea::CheckNeedTurnDirection(float length, CardDirection direction, float armLength) const {
  switch (direction) {
    case CardDirection::None:
      return 11 / (length + 3) <= kBoardScale;
    case CardDirection::Left:
      return (armLength == 0 ? leftCountY : armLength) >= 11;
    case CardDirection::Right:
      return (armLength == 0 ? rightCountY : armLength) >= 11;
    default:
      return false;
  }
}

// Counts tiles, not halves, so a double adds one.
int32_t FillCardArea::GetNumByCardPoint(int32_t pip) const {
  return static_cast<int32_t>(std::count_if(m_myCardList.begin(), m_myCardList.end(),
                                            [pip](const LineTile& t) { return t.headNum == pip || t.tailNum == pip; }));
}

// The order matters: asking for 2, 5 doesn't find a tile stored as 5-2. The pointer is valid only
// until the line changes.
const LineTile* FillCardArea::GetCardItem(int32_t head, int32_t tail) const {
  for (const LineTile& t : m_myCardList)
    if (t.headNum == head && t.tailNum == tail) return &t;
  return nullptr;
}

const LineTile* FillCardArea::GetCardItemByID(int32_t id) const {
  for (const LineTile& t : m_myCardList)
    if (t.id == id) return &t;
  return nullptr;
}

// Previews a play on local copies of the arm's state, following the rules of Place and
// ChangeCardRotation. The result keeps fits false unless a half matches the open end.
PromptPlace FillCardArea::PromptFor(bool left, int32_t head, int32_t tail) const {
  PromptPlace p;
  if (m_myCardList.empty()) return p;
  const auto& row = connectData[left ? 0 : 1];
  if (head != row[0] && tail != row[0]) return p;
  const bool dbl = head == tail;
  const int32_t units = dbl ? 1 : 2;
  const int32_t tileSideType = dbl ? 0 : 1;
  int32_t dir = left ? parameterLeftX : parameterRightX;
  const bool turning = left ? needTurnLeftX : needTurnRightX;
  const bool turnedBefore = left ? firstLeftX : firstRightX;
  const int32_t runLength = left ? needTurnCountLeftX : needTurnCountRightX;
  int32_t step = left ? leftTurnCount : rightTurnCount;
  bool uTurn = turning;
  if (!turning) {
    // The candidate's own units are included, as in Place, because the tile that reaches the limit
    // is the one that turns. An arm at 9 units would turn with an ordinary tile (11) but not with
    // a double (10).
    const bool starts = turnedBefore
                            ? CheckNeedTurnDirection(static_cast<float>(runLength + units), CardDirection::None, 0)
                            : CheckNeedTurnDirection(countX + static_cast<float>(units),
                                                     left ? CardDirection::Left : CardDirection::Right,
                                                     (left ? leftCountY : rightCountY) + static_cast<float>(units));
    if (starts) {
      dir = -dir;
      uTurn = true;
      step = 0;
    }
  }
  // The left arm's offsets, mirrored for the right arm.
  const float m = left ? 1.0f : -1.0f;
  const float x = static_cast<float>(row[3]), y = static_cast<float>(row[4]);
  const bool endIsDouble = row[5] == 0;
  const float d = static_cast<float>(dir);
  if (!uTurn) {
    const float s = row[5] == tileSideType ? 224.0f : 168.0f;
    p.x = x - m * d * s, p.y = y, p.orientation = tileSideType;
  } else if (step == 0) {
    if (endIsDouble)
      p.x = x, p.y = y - m * 229;
    else
      p.x = x + m * d * kHalfWidth, p.y = y - m * 176;
    // Only upright or across is reported here, not which way the head points.
    p.orientation = 0;
  } else if (step == 1) {
    const float k = endIsDouble ? 5 : 8;
    p.x = x - m * d * kHalfWidth, p.y = y - m * (168 + k), p.orientation = 1;
  } else {
    p.x = x - m * d * (dbl ? 168.0f : 224.0f), p.y = y, p.orientation = tileSideType;
  }
  p.fits = true;
  p.deskSort = left ? kLeftEnd : kRightEnd;
  // The tile now at this end, which a play here would name as its neighbour.
  p.connectId = row[1];
  return p;
}

}  // namespace Game::Domino
