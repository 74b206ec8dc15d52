/*
 * Turns orders given by view seat into calls on that seat's Dice component, and remembers which
 * seat took the turn last. InitDiceCtrls has to run first; before it, and again after Release, no
 * seat has a die. Most calls look the die up with At, which logs a missing one; GetDice is used
 * where a missing die is no error. m_curSeat decides whether a player who leaves or wins passes
 * the turn on.
 */
#include "games/ludo/dice_manager.h"

#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "games/ludo/dice.h"
#include "games/ludo/ld_game_manager.h"

namespace Game::Ludo {

void DiceManager::InitDiceCtrls(engine::Transform* tableRoot) {
  m_diceCtrls.clear();
  m_curSeat = -1;
  engine::Transform* game = tableRoot ? tableRoot->Find("Game") : nullptr;
  for (size_t i = 0; i < m_headPaths.size(); ++i) {
    engine::Transform* t = game ? game->Find(m_headPaths[i] + "/Dice") : nullptr;
    Dice* d = t ? t->gameObject()->GetComponent<Dice>() : nullptr;
    if (!d) Debuger::Error("DiceManager: the table has no die at Game/{0}/Dice", m_headPaths[i]);
    else d->m_seat = static_cast<int32_t>(i);
    // A missing die is stored too, so that the index stays the seat number; skipping it would move
    // the later seats down by one.
    m_diceCtrls.emplace_back(d);
  }
}

Dice* DiceManager::GetDice(int32_t seat) const {
  if (seat < 0 || seat >= static_cast<int32_t>(m_diceCtrls.size())) return nullptr;
  return m_diceCtrls[seat].Get();
}

Dice* DiceManager::At(int32_t seat, const char* what) const {
  Dice* d = GetDice(seat);
  if (!d) Debuger::Error("DiceManager::{0}: no die at seat {1}", what, seat);
  return d;
}

void DiceManager::SetDiceInfo(int32_t seat, int32_t colour, int32_t playerId, bool local) {
  if (Dice* d = At(seat, "SetDiceInfo")) d->SetDiceInfo(colour, playerId, local);
}

void DiceManager::SetDiceSkin(int32_t seat, int32_t skinId) {
  if (Dice* d = At(seat, "SetDiceSkin")) d->SetDiceAsset(skinId);
}

void DiceManager::SetDiceStatus(int32_t seat) {
  // The old holder's dice go before the new one's appear; a repeated call for the same seat hides
  // nothing first.
  if (m_curSeat != -1 && m_curSeat != seat)
    if (Dice* d = GetDice(m_curSeat)) d->HideAllDices();
  Dice* d = At(seat, "SetDiceStatus");
  if (!d) return;
  d->ActiveDice();
  m_curSeat = seat;
}

void DiceManager::DisactiveDice(int32_t seat) {
  // m_curSeat stays as it is, so the seat still counts as current if its player leaves or wins
  // afterwards.
  if (Dice* d = GetDice(seat)) d->DisActiveDice();
}

void DiceManager::HideAllDices(int32_t seat) {
  if (Dice* d = At(seat, "HideAllDices")) d->HideAllDices();
}

void DiceManager::ShowDiceNums(const std::vector<int32_t>& nums, int32_t seat) {
  // Only whether nums is empty matters here; the values themselves are not handed to the die.
  if (nums.empty() || seat == -1) return;
  if (Dice* d = At(seat, "ShowDiceNums")) d->ShowDiceNum();
}

void DiceManager::RevertGoldCount(int32_t seat, int32_t count) {
  if (Dice* d = At(seat, "RevertGold")) d->RevertGold(count);
}

void DiceManager::AddGoldDice(int32_t seat) {
  if (Dice* d = At(seat, "AddGoldDice")) d->AddGold();
}

void DiceManager::ShowGold(int32_t seat) {
  if (Dice* d = At(seat, "ShowGold")) d->ShowGold();
}

void DiceManager::SetDefault(int32_t seat) {
  const LDGameManager* gm = LDGameManager::Inst;
  if (!gm || gm->roomType != 1 || gm->isFriendRoomGaming) return;
  Dice* d = At(seat, "SetDefault");
  if (!d) return;
  if (seat == 0) {
    d->ShowDiceNum();
    d->HideAllDices();
  } else {
    d->HideDiceObj();
  }
  d->HideGold();
}

void DiceManager::OnLocalPlayerLeft(int32_t seat) {
  // Read before NextPlayerEvent, whose listeners may move m_curSeat; the second event still has to
  // tell whether the leaver held the turn.
  const bool wasCurrent = seat == m_curSeat;
  const LDGameManager* gm = LDGameManager::Inst;
  if (wasCurrent && gm && gm->m_playerSitted.size() > 2) EventManager::Instance().NextPlayerEvent.Invoke();
  EventManager::Instance().LudoAreaPlayerLeft.Invoke(seat, wasCurrent);
}

void DiceManager::OnLocalPlayerWin(int32_t seat) {
  if (seat == m_curSeat) EventManager::Instance().NextPlayerEvent.Invoke();
}

bool DiceManager::ShowsThrowOf(int32_t playerId) const {
  for (const auto& w : m_diceCtrls)
    if (const Dice* d = w.Get(); d && d->m_playerId == playerId) return true;
  return false;
}

void DiceManager::Release() {
  m_diceCtrls.clear();
  m_headPaths.clear();
  m_curSeat = -1;
}

}  // namespace Game::Ludo
