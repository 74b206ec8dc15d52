/*
 * Carries one seat's hand from the deal to the moment its tiles join the line. SetCardInfo takes
 * tiles from the manager's pile and starts a flight for each; Land sets a flight down, and
 * FinishDeal closes the deal whether the sequence ran out or was cut short. After that AutoPlay
 * takes the seat's plays, checking them against a pending prediction before LayPlayed puts the
 * tile on the line. The seat shares two things with its manager: the pile, whose entries turn null
 * once taken, and m_allObj, which maps tile ids to the objects in the hands. Bind must come first,
 * since without a row SetCardInfo returns before dealing.
 */
#include "games/domino/do_card.h"

#include <algorithm>

#include "core/app_config.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "games/domino/card_item.h"
#include "games/domino/do_card_manager.h"
#include "games/domino/do_object_pol.h"
#include "games/domino/domino_manager.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/fill_card_area.h"
#include "games/domino/ui_domino.h"
#include "hall/game_data.h"

namespace Game::Domino {

using engine::Vector3;

namespace {

bool Alive(const engine::Object* o) { return o && engine::Object::IsAlive(o); }

DominoManager* Mgr() { return DominoManager::Inst; }
bool Spectator() { return Mgr() && Mgr()->isMe_Stand; }
bool AllFives() { return GameData::Inst() && GameData::Inst()->m_doRoomInfo.allFivesMode == 1; }

// In all-fives mode the line gets only the tile's wire form; otherwise it takes over this card
// object. TakeBackPrediction depends on that difference.
void ToLine(CardItem* card) {
  if (!FillCardArea::Inst) return;
  if (AllFives())
    FillCardArea::Inst->AddAllFiveObj(card->ToWire());
  else
    FillCardArea::Inst->AddObj(card, true);
}

// Hand order: tail pips descending, then head pips descending.
bool HandBefore(const KorvelDomino::Domino::Domino& a, const KorvelDomino::Domino::Domino& b) {
  // Written head-tail, 3-6 comes before 5-4 because tail 6 beats 4, and 5-4 comes before 2-4 on
  // the head. Equal tiles compare false both ways, as a sort predicate must.
  if (a.tailnum() != b.tailnum()) return a.tailnum() > b.tailnum();
  return a.headnum() > b.headnum();
}

// Compares the place on the line as well as the tile, so the right tile laid at the other end does
// not count as the same play.
bool SamePlay(const KorvelDomino::Domino::Domino& a, const KorvelDomino::Domino::Domino& b) {
  return a.id() == b.id() && a.headnum() == b.headnum() && a.tailnum() == b.tailnum() && a.side() == b.side() &&
         a.leftdominoid() == b.leftdominoid() && a.rightdominoid() == b.rightdominoid() &&
         a.desksort() == b.desksort();
}

}  // namespace

// Keeps the row's resting position, from which SetCardInfo later derives the seat 0 layouts, and
// hides the row until a deal shows it.
void DoCard::Bind(DoCardManager* owner, int32_t seat, engine::Transform* row) {
  owner_ = owner;
  seatIndex = seat;
  parent = row;
  if (!row) return;
  rowRect = row->gameObject()->rectTransform();
  myRectLocalPos = row->localPosition();
  pointTransform = row->Find("point");
  row->gameObject()->SetActive(false);
}

// With startX 56 and stepX 132, index 2 lies at 320. Seat 3 subtracts instead: with 39 and 80,
// index 2 lies at -121.
Vector3 DoCard::Slot(size_t index) const {
  const float i = static_cast<float>(index);
  return {seatIndex == 3 ? startX - stepX * i : startX + stepX * i, 0, 0};
}

void DoCard::Relay(bool animate) {
  for (size_t i = 0; i < m_cardList.size(); ++i) m_cardList[i]->SetMyPosition(Slot(i), animate);
}

CardItem* DoCard::Find(int32_t id) const {
  for (CardItem* c : m_cardList)
    if (c->id == id) return c;
  return nullptr;
}

// Only forgets the tiles. ClearListAndDicData hands their objects to the pool through m_allObj
// before it calls this.
void DoCard::Empty() {
  if (dealSequence) dealSequence.Kill();
  dealSequence = {};
  flights_.clear();
  m_cardList.clear();
  isMoveCard = false;
}

void DoCard::SetCardInfo(const KorvelDomino::Domino::PlayerAndDominoes& hand, int32_t seat, int32_t player,
                         int32_t order, int32_t hands) {
  seatIndex = seat;
  playerId = player;
  handInfo = hand;
  dealOrder = order;
  DominoManager* mgr = Mgr();
  // A spectator never counts as self, even when the ids match, so the hand at the bottom seat is
  // then dealt like an opponent's.
  isSelf = mgr && player == mgr->m_mePlayerId && !mgr->isMe_Stand;
  if (!parent) return;
  // Seat 0 has a wide row for the own hand and a small one, 150 higher, for a watched player. Both
  // start from the stored position, so repeated deals do not add up their offsets.
  if (seat == 0 && rowRect) {
    if (isSelf) {
      rowRect->SetSizeDelta({1000, 243});
      rowRect->SetLocalPosition(myRectLocalPos);
    } else {
      rowRect->SetSizeDelta({480, 88});
      rowRect->SetLocalPosition(myRectLocalPos + Vector3(0, 150, 0));
    }
  }
  parent->gameObject()->SetActive(true);
  std::vector<KorvelDomino::Domino::Domino> tiles;
  for (const auto& t : hand.dominoes()) {
    // An id counts as a twin when some seat already holds it or it came earlier in this hand.
    // m_allObj has one object per id, so a second tile would push the first out of the map.
    const bool twin = owner_->m_allObj.count(t.id()) ||
                      std::any_of(tiles.begin(), tiles.end(), [&](const auto& k) { return k.id() == t.id(); });
    if (twin) {
      Debuger::Log("DoCard: tile {0} is in the game info twice; the first is kept", t.id());
      continue;
    }
    tiles.push_back(t);
  }
  std::stable_sort(tiles.begin(), tiles.end(), HandBefore);
  Debuger::Log("{0}-{1}的手牌信息", isSelf ? "我" : "对手", player);
  startX = isSelf ? 56.0f : 39.0f;
  stepX = isSelf ? 132.0f : 80.0f;
  if (dealSequence) dealSequence.Kill();
  dealSequence = engine::Tweens::CreateSequence();
  flights_.clear();
  // In these cases the hand appears in place without flights.
  const bool instant = TablePausedOrReconnecting() || Spectator() || owner_->GameHasLine();
  auto& pile = owner_->startCardObj;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const auto& tile = tiles[i];
    Debuger::Log("手牌{0}:{1}-{2}", tile.id(), tile.headnum(), tile.tailnum());
    // Counts back from the end of the pile, one tile per hand in each round. With 4 hands, order 1
    // and i = 2 this is totalCard - 10, so no two seats reach for the same tile.
    const int32_t index = DoCardManager::totalCard - static_cast<int32_t>(i) * hands - order - 1;
    CardItem* card = nullptr;
    if (index >= 0 && index < static_cast<int32_t>(pile.size()) && Alive(pile[static_cast<size_t>(index)])) {
      card = pile[static_cast<size_t>(index)];
      // The entry is emptied because RemoveStartCards pools whatever the pile still holds, and
      // this tile now belongs to the hand.
      pile[static_cast<size_t>(index)] = nullptr;
    } else {
      Debuger::Log("DoCard: pile tile {0} does not exist; a fresh tile is dealt", index);
      card = DoObjectPol::Inst ? DoObjectPol::Inst->TakeTile(owner_->pileRect ? owner_->pileRect : parent) : nullptr;
      if (card) card->ShowCover(true, 180);
    }
    if (!card) continue;
    engine::Transform* t = card->transform();
    card->SetClickBtn(false);
    card->SetAlpha(1);
    t->SetLocalScale({dealStartScale, dealStartScale, 1});
    card->gameObject()->SetActive(true);
    Flight f;
    f.card = card;
    // Own tiles fly to their own slots; another seat's tiles all gather at its point.
    f.target = isSelf ? Slot(i) : (pointTransform ? pointTransform->localPosition() : Vector3::zero());
    card->pileIndex = index;
    owner_->m_allObj[tile.id()] = card->gameObject();
    card->SetBaseInfo(tile);
    card->ShowCover(true, 180);
    m_cardList.push_back(card);
    flights_.push_back(f);
  }
  if (mgr && mgr->curTurnPlayerId == player && isSelf) ShowCardStatus();
  // Must be set before the instant branch, because FinishDeal does nothing while it is false.
  isMoveCard = true;
  if (instant) {
    dealSequence.Kill();
    dealSequence = {};
    FinishDeal();
    return;
  }
  for (size_t i = 0; i < flights_.size(); ++i) {
    CardItem* card = flights_[i].card;
    engine::Transform* t = card->transform();
    // The target is in row coordinates, but the tile keeps its present parent until Land, so the
    // point goes through world space into that parent's space.
    const Vector3 world = parent->TransformPoint(flights_[i].target);
    const Vector3 local = t->parent() ? t->parent()->InverseTransformPoint(world) : world;
    // Seats interleave: order 2, tile 3 starts at 0.05 * 2 + 0.2 * 3 = 0.7 seconds.
    const float at = dealSeatInterval * static_cast<float>(order) + dealTileInterval * static_cast<float>(i);
    auto move = engine::TweenLocalMove(t, local, dealMoveDuration);
    const bool self = isSelf;
    move.OnStart([self] {
      if (self) PlayTableSound(kDealSound);
    });
    // Holds an index and not a pointer, with a bounds check, since flights_ is cleared when the
    // deal completes.
    move.OnComplete([this, i] {
      if (i < flights_.size()) Land(flights_[i]);
    });
    dealSequence.Insert(at, move);
    // Own tiles grow to full size on the way, while other seats' tiles fade out as they arrive.
    if (isSelf)
      dealSequence.Insert(at, engine::TweenScale(t, Vector3(1, 1, 1), dealMoveDuration));
    else if (card->canvasAlpha)
      dealSequence.Insert(at, engine::TweenFade(card->canvasAlpha, 0.0f, dealMoveDuration));
  }
  dealSequence.OnComplete([this] { FinishDeal(); });
  dealSequence.Play();
}

// Reached from the tile's own tween and from FinishDeal; the landed flag makes the second call do
// nothing.
void DoCard::Land(Flight& f) {
  if (f.landed) return;
  f.landed = true;
  CardItem* card = f.card;
  if (!Alive(card) || !parent) return;
  engine::Transform* t = card->transform();
  // Keeps the world placement while changing parent; the exact slot is set right after, so a
  // flight cut short still ends in the right place.
  t->SetParent(parent, true);
  t->SetLocalPosition(f.target);
  card->ShowCover(false, 0);
  if (isSelf) {
    t->SetLocalScale({1, 1, 1});
    card->SetAlpha(1);
  } else {
    t->SetLocalScale({0.7f, 0.7f, 1});
    card->SetAlpha(0);
  }
}

// Called by the sequence's end and by the manager's StopAllSequece. isMoveCard lets only the first
// of them complete the deal.
void DoCard::FinishDeal() {
  if (!isMoveCard) return;
  if (dealSequence) {
    engine::Sequence s = dealSequence;
    dealSequence = {};
    s.Kill();
  }
  // Tiles that have already landed are skipped, so this moves only those still under way.
  for (Flight& f : flights_) Land(f);
  DealComplete();
}

void DoCard::DealComplete() {
  // Cleared before RemoveStartCards, which returns early while any seat is still dealing. The last
  // seat to finish therefore does the cleanup.
  isMoveCard = false;
  flights_.clear();
  if (owner_) owner_->RemoveStartCards();
  if (isSelf) {
    // The own hand is turned over, while another seat's row is hidden again unless isMinPai is
    // set.
    for (CardItem* c : m_cardList) c->PlayRollOverCard();
  } else if (!AppConfig::Instance().isMinPai && parent) {
    parent->gameObject()->SetActive(false);
  }
}

void DoCard::StopAllSequece() {
  if (dealSequence && dealSequence.IsPlaying()) dealSequence.Kill();
}

void DoCard::AutoPlay(const KorvelDomino::Domino::Domino& tile) {
  DominoManager* mgr = Mgr();
  // A play can arrive in the middle of the deal. Finishing all seats first puts the tile into
  // m_cardList, where LayPlayed looks for it.
  if (mgr && mgr->isSendCard && owner_) {
    owner_->StopAllSequece();
    mgr->isSendCard = false;
  }
  if (mgr && mgr->localTempDomino) {
    // Copied because the reset below destroys the stored value, and both the comparison and the
    // take-back still need it.
    const KorvelDomino::Domino::Domino predicted = *mgr->localTempDomino;
    // Cleared either way: a prediction left pending would hold back every later play.
    mgr->localTempDomino.reset();
    // On a match the tile already lies on the line, and laying it again would double it.
    if (SamePlay(predicted, tile)) {
      Debuger::Log("打出手牌验证成功：{0}", tile.id());
      return;
    }
    Debuger::Log("打出手牌验证失败：{0}", tile.id());
    // The server played another tile or end (it plays for the player when the turn runs out):
    // the predicted tile goes back to the hand and the echo's play is laid as it names it.
    if (!TakeBackPrediction(predicted.id())) {
      // Without the predicted tile the hand cannot be restored here, so the room state is
      // requested and this play is not laid.
      if (auto* msg = World::GetExitsMsg<DominoMsgMgr>()) msg->SendFetchRoomInfoReq();
      return;
    }
  }
  // A play the line cannot take asks for the room as the server has it (the line's refusal).
  LayPlayed(tile);
}

// Refused in all-fives, where ToLine hands over wire data and not the card; AutoPlay then asks for
// the room state.
bool DoCard::TakeBackPrediction(int32_t id) {
  FillCardArea* line = FillCardArea::Inst;
  if (!line || AllFives()) return false;
  const auto [found, card] = line->TakeBack(id);
  if (!found) return false;
  // The play is off the line even if its object is gone. That counts as success, and the hand gets
  // nothing back.
  if (!card || !Alive(card)) return true;
  // Carries only the id and the pips, so the side, neighbours and desk order of the withdrawn play
  // are dropped from the card.
  KorvelDomino::Domino::Domino bare;
  bare.set_id(card->id);
  bare.set_headnum(card->headNum);
  bare.set_tailnum(card->tailNum);
  card->SetBaseInfo(bare);
  engine::Transform* t = card->transform();
  if (parent) t->SetParent(parent, true);
  t->SetLocalEulerAngles(Vector3::zero());
  t->SetLocalScale({1, 1, 1});
  card->SetClickBtn(true);
  card->ShowCover(false, 0);
  // Goes to the end of the row and not to its sorted place; the loop below gives every tile its
  // slot.
  m_cardList.push_back(card);
  // Registered again so that ClearListAndDicData can return the object to the pool.
  if (owner_) owner_->m_allObj[card->id] = card->gameObject();
  for (size_t i = 0; i < m_cardList.size(); ++i) {
    m_cardList[i]->SetCardStatus(true);
    m_cardList[i]->SetMyPosition(Slot(i), true);
  }
  return true;
}

// The own tile moves to the line as the same object. For any other seat the held object goes back
// to the pool and a fresh one, showing the played pips, is laid from the seat's point.
void DoCard::LayPlayed(const KorvelDomino::Domino::Domino& tile) {
  Debuger::Log("打出手牌{0}:{1}-{2}", tile.id(), tile.headnum(), tile.tailnum());
  PlayTableSound(kPlaySound);
  CardItem* own = isSelf ? Find(tile.id()) : nullptr;
  if (own) {
    UIDomino* ui = UIDomino::Inst;
    if (ui) ui->HideAllPromptBoxes();
    // Runs while the tile is still in the list, so its own click state is reset too before it
    // leaves.
    OnClickOtherCard(tile.id());
    if (ui) ui->selectedCardId = -1;
    // Removed before the loop, so the tiles behind it close the gap.
    m_cardList.erase(std::find(m_cardList.begin(), m_cardList.end(), own));
    for (size_t i = 0; i < m_cardList.size(); ++i) {
      m_cardList[i]->SetCardStatus(true);
      m_cardList[i]->SetMyPosition(Slot(i), true);
    }
    own->transform()->SetLocalScale({1, 1, 1});
    own->SetBaseInfo(tile);
    if (owner_) owner_->m_allObj.erase(tile.id());
    ToLine(own);
    return;
  }
  if (CardItem* held = Find(tile.id())) {
    if (DoObjectPol::Inst) DoObjectPol::Inst->SetObj(held->gameObject()->name(), held->gameObject());
    m_cardList.erase(std::find(m_cardList.begin(), m_cardList.end(), held));
  } else {
    Debuger::Log("不包含 {0}", tile.id());
  }
  // The object is no longer the hand's; an entry left here would have ClearListAndDicData pool it
  // as well.
  if (owner_) owner_->m_allObj.erase(tile.id());
  Relay(false);
  CardItem* card = DoObjectPol::Inst && parent ? DoObjectPol::Inst->TakeTile(parent) : nullptr;
  if (card) {
    card->transform()->SetLocalPosition(pointTransform ? pointTransform->localPosition() : Vector3::zero());
    card->transform()->SetLocalScale({1, 1, 1});
    card->SetBaseInfo(tile);
    card->SetCardStatus(false);
    card->ShowCover(false, 0);
    ToLine(card);
  } else if (FillCardArea::Inst) {
    // With no card to be had, the line receives the tile data instead.
    FillCardArea::Inst->AddObj(tile, true);
  }
  // The own branch returns before this: the counter already counts own tiles as seen, so playing
  // one changes nothing.
  if (!Spectator())
    if (UIDomino* ui = UIDomino::Inst) ui->ChangeBoardPoint(tile.headnum(), tile.tailnum());
}

void DoCard::ShowCardStatus() {
  Debuger::Error("Docard show sitid:{0}", seatIndex);
  // Masks everything first, then lifts the mask from playable tiles. On an empty line every tile
  // is playable.
  ShowAllMaskOn(true);
  FillCardArea* line = FillCardArea::Inst;
  const bool empty = !line || line->m_myCardList.empty();
  for (CardItem* c : m_cardList) {
    bool playable = empty;
    if (!empty)
      for (int row = 0; row < 2; ++row) {
        // Each row's first value is the pip open at that end. With ends 5 and 2, tile 2-6 is
        // unmasked and 3-4 stays masked.
        const int32_t open = line->connectData[static_cast<size_t>(row)][0];
        playable = playable || c->headNum == open || c->tailNum == open;
      }
    if (playable) c->SetCardStatus(false);
  }
}

void DoCard::ShowAllMaskOn(bool on) {
  for (CardItem* c : m_cardList) c->SetCardStatus(on);
}

void DoCard::SetCardItemClickEnable(bool on) {
  for (CardItem* c : m_cardList) c->SetClickBtn(on);
}

void DoCard::ShowAllCardVisible(bool visible) {
  if (parent) parent->gameObject()->SetActive(visible);
  for (CardItem* c : m_cardList) c->ShowCard();
}

// Clears the click state of all tiles but drops only the others back to y 0, so the clicked one
// keeps its height.
void DoCard::OnClickOtherCard(int32_t tileId) {
  for (CardItem* c : m_cardList) {
    c->hasClicked = false;
    c->boxCount = 0;
    const Vector3 p = c->transform()->localPosition();
    if (c->id != tileId) c->transform()->SetLocalPosition({p.x, 0, p.z});
    c->SetSelectHide();
  }
}

// The dragged card stays in the list while the tiles behind it move up one slot. Dragging index 1
// of 5 sends tiles 2, 3 and 4 to slots 1, 2 and 3.
void DoCard::DragOutMyCard(CardItem* card) {
  auto it = std::find(m_cardList.begin(), m_cardList.end(), card);
  if (it == m_cardList.end()) return;
  for (size_t i = static_cast<size_t>(it - m_cardList.begin()) + 1; i < m_cardList.size(); ++i)
    m_cardList[i]->SetMyPosition(Slot(i - 1), true);
}

// The card is taken out first so that it is not compared with itself, then inserted before the
// first tile further right, or at the end if there is none.
void DoCard::DragChangeOrder(CardItem* card) {
  if (auto it = std::find(m_cardList.begin(), m_cardList.end(), card); it != m_cardList.end()) m_cardList.erase(it);
  const float x = card->transform()->localPosition().x;
  auto at = std::find_if(m_cardList.begin(), m_cardList.end(),
                         [x](CardItem* c) { return c->transform()->localPosition().x > x; });
  m_cardList.insert(at, card);
  Relay(true);
}

// The slot follows the tile's place in the message, while m_cardList keeps its own order. Tiles
// this seat does not hold are skipped.
void DoCard::UpdateCardPoint(const KorvelDomino::Domino::PlayerAndDominoes& hand) {
  for (int i = 0; i < hand.dominoes_size(); ++i) {
    const auto& tile = hand.dominoes(i);
    Debuger::Log("结算更新点数：{0}|{1}|{2}", tile.id(), tile.headnum(), tile.tailnum());
    CardItem* c = Find(tile.id());
    if (!c) continue;
    c->SetBaseInfo(tile);
    c->SetMyPosition(Slot(static_cast<size_t>(i)), false);
  }
}

}  // namespace Game::Domino
