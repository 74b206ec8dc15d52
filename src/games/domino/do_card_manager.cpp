/*
 * Runs the table's deal and routes later plays to the four seats. GetAllCardInfo stores the event
 * and builds a face-down pile; StartSendCard spreads it and then calls DealHands, which is called
 * directly when no animation is wanted. Each seat reports back through RemoveStartCards, and the
 * last one clears the pile and announces the start of play. DominoManager's isSendCard marks a
 * deal in progress, and pileRunning_ covers the spreading stage. ClearListAndDicData ends the
 * round by returning the objects to the pool.
 */
#include "games/domino/do_card_manager.h"

#include <algorithm>
#include <string>

#include "core/log/debuger.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "games/domino/card_item.h"
#include "games/domino/do_object_pol.h"
#include "games/domino/domino_manager.h"
#include "games/domino/fill_card_area.h"
#include "games/domino/ui_domino.h"
#include "hall/game_data.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Domino {

using engine::Vector3;

namespace {

bool Alive(const engine::Object* o) { return o && engine::Object::IsAlive(o); }
DominoManager* Mgr() { return DominoManager::Inst; }
bool Spectator() { return Mgr() && Mgr()->isMe_Stand; }

// The object's name is the pool key. Null or destroyed objects are ignored, so callers can pass
// pile entries that were already taken.
void ToPool(engine::GameObject* go) {
  if (Alive(go) && DoObjectPol::Inst) DoObjectPol::Inst->SetObj(go->name(), go);
}

}  // namespace

// Expects children "0" to "3" for the seats and "temp" for the pile. With a null root,
// GetAllCardInfo stores the event but deals nothing.
void DoCardManager::Bind(engine::Transform* root) {
  bound_ = root != nullptr;
  if (!root) return;
  for (int32_t i = 0; i < 4; ++i) m_cardList[static_cast<size_t>(i)].Bind(this, i, root->Find(std::to_string(i)));
  pileRect = root->Find("temp");
}

// Converts a point 60 pixels above the screen centre into the pile's local space and adds the
// offset. On a 1920 by 1080 screen that point is (960, 600).
Vector3 DoCardManager::PilePoint(float dx, float dy) const {
  if (!pileRect) return {dx, dy, 0};
  // Stays null for an overlay canvas, which is drawn without a camera.
  const engine::Camera* cam = nullptr;
  if (auto* canvas = pileRect->gameObject()->GetComponentInParent<engine::Canvas>();
      canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay)
    cam = canvas->worldCamera.Get();
  engine::Vector2 local;
  const engine::Vector2 centre(static_cast<float>(engine::Screen::width) / 2,
                               static_cast<float>(engine::Screen::height) / 2 + 60);
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(pileRect->gameObject()->rectTransform(), centre,
                                                                       cam, local))
    local = {0, 0};
  return {local.x + dx, local.y + dy, 0};
}

void DoCardManager::GetAllCardInfo(const KorvelDomino::Domino::GameEventPub& ev) {
  // Stored before the bound check; DealHands and GameHasLine read this copy and not the event.
  m_gameInfo = ev;
  if (!bound_) return;
  // Leftovers of an earlier pile go back first, so that they can be taken again below.
  for (CardItem* c : startCardObj) ToPool(c ? c->gameObject() : nullptr);
  startCardObj.clear();
  const Vector3 point = PilePoint(-700, 240);
  for (int32_t i = 0; i < totalCard; ++i) {
    CardItem* card = DoObjectPol::Inst ? DoObjectPol::Inst->TakeTile(pileRect) : nullptr;
    // The pile may end up short; a seat that finds no tile at its index takes a fresh one.
    if (!card) break;
    card->SetAlpha(0);
    card->Clear();
    card->ShowCover(true, 180);
    card->SetClickBtn(false);
    engine::Transform* t = card->transform();
    t->SetParent(pileRect, false);
    t->SetLocalScale({0.5f, 0.5f, 1});
    // Each tile lies one unit further along z than the one before, and StartSendCard keeps that
    // depth.
    t->SetLocalPosition({point.x, point.y, static_cast<float>(-i)});
    startCardObj.push_back(card);
  }
  // Set before dealing, because an instant deal reaches RemoveStartCards within this call, and
  // that reads the flag to decide whether to announce the start.
  if (DominoManager* mgr = Mgr()) mgr->isSendCard = true;
  if (Spectator() || GameHasLine() || TablePausedOrReconnecting())
    DealHands(ev.dealeridx());
  else
    StartSendCard();
}

void DoCardManager::StartSendCard() {
  const Vector3 point = PilePoint(-800, 240);
  if (pileSequence) pileSequence.Kill();
  pileSequence = engine::Tweens::CreateSequence();
  for (size_t i = 0; i < startCardObj.size(); ++i) {
    CardItem* card = startCardObj[i];
    // Two tiles share a column and the odd one sits 6 higher. Tile 5 is in column 2, so its x is
    // point.x + 400 + 112.
    const Vector3 to(point.x + 400 + static_cast<float>(i / 2) * 56, point.y - 200 + (i % 2 == 1 ? 6.0f : 0.0f),
                     card->transform()->localPosition().z);
    const float at = static_cast<float>(i) * 0.01f;
    pileSequence.Insert(at, engine::TweenLocalMove(card->transform(), to, 0.15f));
    if (card->canvasAlpha) pileSequence.Insert(at, engine::TweenFade(card->canvasAlpha, 1.0f, 0.15f));
  }
  pileRunning_ = true;
  const int32_t dealer = m_gameInfo.dealeridx();
  pileSequence.OnComplete([this, dealer] {
    // StopAllSequece or ClearListAndDicData may have ended this stage already; the check prevents
    // a second deal.
    if (!pileRunning_) return;
    pileRunning_ = false;
    DealHands(dealer);
  });
  pileSequence.Play();
}

// The seat table holds pointers into m_gameInfo, so that event must not be replaced while this
// runs.
void DoCardManager::DealHands(int32_t dealerId) {
  pileRunning_ = false;
  DominoManager* mgr = Mgr();
  // Hands by seat; a hand whose player has no seat is not dealt.
  std::array<const KorvelDomino::Domino::PlayerAndDominoes*, 4> bySeat{};
  for (const auto& hand : m_gameInfo.playerdominoes()) {
    const int32_t seat = mgr ? mgr->SeatOf(hand.playerid()) : -1;
    if (seat < 0 || seat > 3) {
      Debuger::Log("DoCardManager: hand of player {0}, who is not seated, not dealt", hand.playerid());
      continue;
    }
    if (bySeat[static_cast<size_t>(seat)]) {
      Debuger::Log("DoCardManager: a second hand for seat {0} ignored", seat);
      continue;
    }
    bySeat[static_cast<size_t>(seat)] = &hand;
  }
  // An unseated dealer must not stop the deal, so seat 0 stands in.
  int32_t dealerSeat = mgr ? mgr->SeatOf(dealerId) : -1;
  if (dealerSeat < 0 || dealerSeat > 3) {
    Debuger::Log("DoCardManager: dealer {0} is not seated; the deal starts at seat 0", dealerId);
    dealerSeat = 0;
  }
  const int32_t hands = static_cast<int32_t>(std::count_if(bySeat.begin(), bySeat.end(), [](auto* h) { return h; }));
  // Every seat to deal is marked first, so an early finish cannot end the whole deal.
  for (size_t s = 0; s < 4; ++s) m_cardList[s].isMoveCard = bySeat[s] != nullptr;
  int32_t order = 0;
  for (int32_t k = 0; k < 4; ++k) {
    // From dealer seat 2 the order is 2, 3, 0, 1. Seats without a hand are passed over and use up
    // no order number, which keeps the pile indexes free of gaps.
    const size_t seat = static_cast<size_t>((dealerSeat + k) % 4);
    if (!bySeat[seat]) continue;
    m_cardList[seat].m_cardList.clear();
    m_cardList[seat].SetCardInfo(*bySeat[seat], static_cast<int32_t>(seat), bySeat[seat]->playerid(), order++, hands);
  }
  // With no hands, no seat would ever report completion, so the pile is cleared here.
  if (hands == 0) RemoveStartCards();
}

// Tiles on the desk in the stored event count even if the line has not been filled yet.
bool DoCardManager::GameHasLine() const {
  return m_gameInfo.deskdominoes_size() > 0 || (FillCardArea::Inst && !FillCardArea::Inst->m_myCardList.empty());
}

bool DoCardManager::Dealing() const {
  return pileRunning_ || std::any_of(m_cardList.begin(), m_cardList.end(), [](const DoCard& c) { return c.isMoveCard; });
}

void DoCardManager::RemoveStartCards() {
  // Each finishing seat calls this; all but the last return here.
  if (Dealing()) return;
  DominoManager* mgr = Mgr();
  // Read before it is cleared, so a later call without a new deal does not announce the start
  // again.
  const bool wasDealing = mgr && mgr->isSendCard;
  if (mgr) mgr->isSendCard = false;
  if (!Spectator()) m_cardList[0].SetCardItemClickEnable(true);
  // Dealt tiles left null entries behind, so only undealt ones go to the pool.
  for (CardItem* c : startCardObj)
    if (c) ToPool(c->gameObject());
  startCardObj.clear();
  if (wasDealing || !mgr) UIEventControl::Dispatch(UIEventEnum::DominoStartPlay);
}

void DoCardManager::StopAllSequece() {
  // A deal cut short is finished, not dropped: its tiles land and its completion runs.
  if (pileRunning_) {
    // Cleared before the hands are dealt. DealHands may start new flights, which the loop below
    // then lands at once.
    pileRunning_ = false;
    if (pileSequence) pileSequence.Kill();
    DealHands(m_gameInfo.dealeridx());
  }
  for (DoCard& seat : m_cardList) seat.FinishDeal();
}

void DoCardManager::AutoPlay(const KorvelDomino::Domino::GameEventPub& ev) {
  DominoManager* mgr = Mgr();
  int32_t seat = mgr ? mgr->SeatOf(ev.idx()) : -1;
  // The local player's own play goes to seat 0 whatever SeatOf returned.
  if (mgr && ev.idx() == mgr->m_mePlayerId && !mgr->isMe_Stand) seat = 0;
  if (seat < 0 || seat > 3) {
    Debuger::Log("DoCardManager: play of player {0}, who is not seated; laid from the pool", ev.idx());
    // No hand to take the tile from, so the line gets the bare tile data.
    if (FillCardArea::Inst) FillCardArea::Inst->AddObj(ev.autoplaydomino(), true);
    return;
  }
  m_cardList[static_cast<size_t>(seat)].AutoPlay(ev.autoplaydomino());
}

// On any other player's turn, and for a spectator, the whole bottom hand is masked.
void DoCardManager::ShowCardStatus(int32_t playerId) {
  DominoManager* mgr = Mgr();
  if (mgr && playerId == mgr->m_mePlayerId && !mgr->isMe_Stand) {
    isMyturn = true;
    const bool allFives = GameData::Inst() && GameData::Inst()->m_doRoomInfo.allFivesMode == 1;
    allFives ? m_cardList[0].ShowAllFiveCardStatus() : m_cardList[0].ShowCardStatus();
  } else {
    isMyturn = false;
    m_cardList[0].ShowAllMaskOn(true);
  }
}

void DoCardManager::DragOutMyCard(CardItem* card) { m_cardList[0].DragOutMyCard(card); }
void DoCardManager::DragChangeOrder(CardItem* card) { m_cardList[0].DragChangeOrder(card); }
void DoCardManager::OnClickOtherCard(int32_t tileId) { m_cardList[0].OnClickOtherCard(tileId); }

// Hands of players without a seat are skipped.
void DoCardManager::UpdateAllHandCardPoint(const KorvelDomino::Domino::GameEventPub& ev) {
  DominoManager* mgr = Mgr();
  for (const auto& hand : ev.playerdominoes()) {
    const int32_t seat = mgr ? mgr->SeatOf(hand.playerid()) : -1;
    if (seat >= 0 && seat < 4) m_cardList[static_cast<size_t>(seat)].UpdateCardPoint(hand);
  }
}

// Hiding covers every row, while showing skips seats without tiles and leaves the shown tiles
// unclickable.
void DoCardManager::ShowAllDoCard(bool show) {
  for (DoCard& seat : m_cardList) {
    if (!show) {
      if (seat.parent) seat.parent->gameObject()->SetActive(false);
      continue;
    }
    if (seat.m_cardList.empty()) continue;
    seat.ShowAllCardVisible(true);
    seat.SetCardItemClickEnable(false);
  }
}

void DoCardManager::HidePlayerCard(int32_t seat) {
  if (seat < 0 || seat > 3) return;
  DoCard& s = m_cardList[static_cast<size_t>(seat)];
  if (s.parent) s.parent->gameObject()->SetActive(false);
}

int32_t DoCardManager::GetCardNumBySitId(int32_t seat) const {
  if (seat < 0 || seat > 3) return 0;
  return static_cast<int32_t>(m_cardList[static_cast<size_t>(seat)].m_cardList.size());
}

// Matches in the given order only: a tile with head 2 and tail 4 is not found as 4, 2.
CardItem* DoCardManager::GetMyCard(int32_t head, int32_t tail) const {
  for (CardItem* c : m_cardList[0].m_cardList)
    if (c->headNum == head && c->tailNum == tail) return c;
  return nullptr;
}

std::optional<std::pair<int32_t, int32_t>> DoCardManager::GetMyCardByID(int32_t id) const {
  for (CardItem* c : m_cardList[0].m_cardList)
    if (c->id == id) return std::make_pair(c->headNum, c->tailNum);
  return std::nullopt;
}

// Counts tiles, not halves, so a double counts once.
int32_t DoCardManager::GetNumByCardPoint(int32_t pip) const {
  return static_cast<int32_t>(std::count_if(m_cardList[0].m_cardList.begin(), m_cardList[0].m_cardList.end(),
                                            [pip](CardItem* c) { return c->headNum == pip || c->tailNum == pip; }));
}

void DoCardManager::ClearListAndDicData(bool release) {
  if (UIDomino* ui = UIDomino::Inst) ui->selectedCardId = -1;
  pileRunning_ = false;
  if (pileSequence) pileSequence.Kill();
  pileSequence = {};
  // Pools the tiles in the hands. Pile entries taken by a hand are null, so the loop over the pile
  // does not return them a second time.
  for (auto& [id, go] : m_allObj) ToPool(go);
  m_allObj.clear();
  for (CardItem* c : startCardObj)
    if (c) ToPool(c->gameObject());
  startCardObj.clear();
  if (FillCardArea* line = FillCardArea::Inst) {
    line->ClearTableCard();
    line->CleanList();
  }
  // Comes after the pooling, since it only drops the seats' pointers and stops their deals.
  for (DoCard& seat : m_cardList) seat.Empty();
  isMyturn = false;
  // Comes last, when the hands and the pile have already handed their objects back.
  if (release && DoObjectPol::Inst) DoObjectPol::Inst->ReleasePool();
}

}  // namespace Game::Domino
