#include "games/domino/fill_card_area.h"

#include <algorithm>
#include <cmath>

#include "core/log/debuger.h"
#include "core/world.h"
#include "games/domino/domino_msg_mgr.h"
#include "net/protocol/domino.pb.h"

namespace Game::Domino {

namespace {
constexpr int32_t kLeftEnd = 3;
constexpr int32_t kRightEnd = 4;
// Centre distances: two tiles end to end, and a crosswise double beside its neighbour.
constexpr int32_t kEndToEnd = 224;
constexpr int32_t kBesideDouble = 168;
constexpr float kHalfWidth = 56;
}  // namespace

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
}

void FillCardArea::CleanList() {
  m_myCardList.clear();
  m_alreadyOutCardList.clear();
}

FillCardArea::Arm FillCardArea::ArmOf(bool left) {
  if (left) return {leftCountY, firstLeftX, needTurnLeftX, leftTurnCount, needTurnCountLeftX, parameterLeftX};
  return {rightCountY, firstRightX, needTurnRightX, rightTurnCount, needTurnCountRightX, parameterRightX};
}

void FillCardArea::RefreshBoardScale() {
  currentScaleX = 11 / (countX + 3);
  currentScaleY = 5 / (countY + 3);
  // The board keeps one scale however long the line grows; arms turn before they leave it.
  currentScale = kBoardScale;
  parentScale = currentScale;
}

void FillCardArea::UpdateLineBounds(float x, float y) {
  maxLineX = std::max(maxLineX, x);
  minLineX = std::min(minLineX, x);
  maxLineY = std::max(maxLineY, y);
  minLineY = std::min(minLineY, y);
  Debuger::Log("MaxY:{0}，MinY:{1},OffsetMax:{2}", maxLineY, minLineY, 410);
  if (maxLineY > kOffsetMax || minLineY < -kOffsetMax) parentY = -currentScale * (maxLineY + minLineY) / 2;
}

void FillCardArea::Refuse(const char* why, int32_t id) {
  Debuger::Error("FillCardArea: tile {0} not laid: {1}", id, why);
  if (auto* msg = World::GetExitsMsg<DominoMsgMgr>()) msg->SendFetchRoomInfoReq();
}

void FillCardArea::AddObj(const KorvelDomino::Domino::Domino& wire, bool animate) {
  (void)animate;  // every placement is final at once; a move only shows the way there
  LineTile tile;
  tile.id = wire.id();
  tile.headNum = wire.headnum();
  tile.tailNum = wire.tailnum();
  tile.deskSort = wire.desksort();
  tile.side = wire.side();
  tile.ConnectId = {wire.rightdominoid(), wire.leftdominoid(), wire.topdominoid(), wire.bottomdominoid()};
  if (tile.id <= 0 || tile.headNum < 0 || tile.headNum > 6 || tile.tailNum < 0 || tile.tailNum > 6) {
    Refuse("bad tile", tile.id);
    return;
  }
  if (GetCardItemByID(tile.id)) {
    Refuse("already on the line", tile.id);
    return;
  }
  const bool dbl = tile.IsDouble();
  tile.sideType = dbl ? 0 : 1;
  tile.cardCount = dbl ? 1 : 2;

  if (m_myCardList.empty()) {
    // A non-double laid upright would show its head at both ends; lay it head-left instead.
    if (!dbl && tile.side != kLeftEnd && tile.side != kRightEnd) {
      Debuger::Log("FillCardArea: first tile {0} came with side {1}; laid head-left", tile.id, tile.side);
      tile.side = kLeftEnd;
    }
    if (dbl) tile.side = 1;
    RefreshBoardScale();
    UpdateLineBounds(0, 0);
    tile.x = tile.y = 0;
    tile.rotation = sideType[static_cast<size_t>(tile.side)];
    (tile.deskSort == kLeftEnd ? leftCardItemList : rightCardItemList).push_back(tile.id);
    int32_t leftOpen = tile.headNum, rightOpen = tile.headNum;
    if (tile.side == kLeftEnd) rightOpen = tile.tailNum;
    if (tile.side == kRightEnd) leftOpen = tile.tailNum;
    connectData[0] = {leftOpen, tile.id, tile.side, 0, 0, tile.sideType};
    connectData[1] = {rightOpen, tile.id, tile.side, 0, 0, tile.sideType};
    if (dbl) {
      countY = 2, countX = 1, leftCountY = rightCountY = 0.5f;
    } else {
      countY = 1, countX = 2, leftCountY = rightCountY = 1;
    }
    m_myCardList.push_back(tile);
    return;
  }

  if (tile.deskSort != kLeftEnd && tile.deskSort != kRightEnd) {
    Refuse("no such end on a two-arm line", tile.id);
    return;
  }
  const bool left = tile.deskSort == kLeftEnd;
  // Everything is checked before the arm advances, so a refused tile leaves the line as it was.
  const LineTile* neighbour = nullptr;
  for (const LineTile& placed : m_myCardList) {
    if (std::find(tile.ConnectId.begin(), tile.ConnectId.end(), placed.id) != tile.ConnectId.end()) {
      neighbour = &placed;
      break;
    }
  }
  if (!neighbour) {
    Refuse("no neighbour on the line", tile.id);
    return;
  }
  if (dbl) {
    tile.side = 1;
  } else if (tile.side != kLeftEnd && tile.side != kRightEnd) {
    // Turn it by the half that matches the open end: that half faces inward.
    const int32_t open = connectData[left ? 0 : 1][0];
    const int32_t outward = tile.deskSort;
    const int32_t inward = left ? kRightEnd : kLeftEnd;
    if (tile.headNum == open) {
      tile.side = inward;
    } else if (tile.tailNum == open) {
      tile.side = outward;
    } else {
      Refuse("it matches neither end", tile.id);
      return;
    }
    Debuger::Log("FillCardArea: tile {0} came without a turn; laid as side {1}", tile.id, tile.side);
  }
  const int32_t linkSpacing = (neighbour->sideType == 1 && !dbl) ? kEndToEnd : kBesideDouble;

  const int32_t units = tile.cardCount;
  Arm arm = ArmOf(left);
  countX += static_cast<float>(units);
  arm.countY += static_cast<float>(units);
  RefreshBoardScale();
  if (arm.first && !arm.needTurn) {
    arm.needTurnCount += units;
    if (CheckNeedTurnDirection(static_cast<float>(arm.needTurnCount), CardDirection::None, 0)) {
      arm.needTurnCount = 0;
      arm.turnCount = 0;
      arm.needTurn = true;
      arm.dir = -arm.dir;
    }
  } else if (!arm.first && arm.countY >= 11) {
    arm.first = true;
    arm.needTurn = true;
    arm.dir = -arm.dir;
  }
  (left ? leftCardItemList : rightCardItemList).push_back(tile.id);
  ChangeCardRotation(tile, left, linkSpacing);
  m_myCardList.push_back(tile);
  m_alreadyOutCardList.push_back(tile.id);
}

void FillCardArea::ChangeCardRotation(LineTile& tile, bool left, int32_t linkSpacing) {
  Arm arm = ArmOf(left);
  auto& row = connectData[left ? 0 : 1];
  const float px = static_cast<float>(row[3]), py = static_cast<float>(row[4]);
  const bool endIsDouble = row[5] == 0;
  const bool dbl = tile.IsDouble();
  const int32_t dir = arm.dir;
  const float base = sideType[static_cast<size_t>(tile.side)];
  float rotation = dir == 1 ? base : base + 180;
  // The x direction the arm starts out in; it is also the y direction of its U-turns
  // (the left arm turns down, the right arm up).
  const float outward = left ? -1.0f : 1.0f;
  float x = px, y = py;
  if (!arm.needTurn) {
    x = px + static_cast<float>(linkSpacing) * outward * static_cast<float>(dir);
  } else if (arm.turnCount == 0) {
    rotation = dbl ? base : base + 90;
    if (endIsDouble) {
      y = py + outward * 229;
    } else {
      x = px - outward * static_cast<float>(dir) * kHalfWidth;
      y = py + outward * 176;
    }
    arm.turnCount = 1;
  } else if (arm.turnCount == 1) {
    const float k = endIsDouble ? 5 : 8;
    x = px + outward * static_cast<float>(dir) * kHalfWidth;
    y = py + outward * (168 + k);
    if (dbl) rotation = base + 90;
    arm.turnCount = 2;
    arm.needTurnCount += 2;
  } else {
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
  row = {open, tile.id, tile.side, static_cast<int32_t>(x), static_cast<int32_t>(y), tile.sideType};
  UpdateLineBounds(x, y);
  Debuger::Log("m_gamePause:{0}", tile.id);
}

int32_t FillCardArea::GetLastPoint(int32_t selector) const {
  // Both ends are seeded by the first tile, so each end reads its own row.
  if (m_myCardList.empty()) return -1;
  return connectData[selector != 0 ? 0 : 1][0];
}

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

int32_t FillCardArea::GetNumByCardPoint(int32_t pip) const {
  return static_cast<int32_t>(std::count_if(m_myCardList.begin(), m_myCardList.end(),
                                            [pip](const LineTile& t) { return t.headNum == pip || t.tailNum == pip; }));
}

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

}  // namespace Game::Domino
