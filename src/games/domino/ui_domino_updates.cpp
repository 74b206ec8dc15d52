// The table operations the room's managers call during a game: seats, turns, passes and their
// payments, the settlement, currencies, ready states, chat bubbles and the resume after a
// pause. Seats are view seats 0-3; anything else is skipped with a line.
#include <memory>
#include <string>

#include "assets/config/config_conter.h"
#include "chat/quick/chat_skins.h"
#include "core/format.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/vant_helper.h"
#include "device/effects/timed_effects.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "games/domino/domino_manager.h"
#include "games/domino/ui_domino.h"

#include <algorithm>
#include "net/network_manager.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "social/friendroom/friend_room_logic.h"
#include "ui/framework/ui_manager.h"
#include "ui/input/d_button.h"
#include "ui/text/text_pro.h"

#include "games/domino/domino_head.h"
#include "games/domino/promp_box.h"
#include "games/domino/do_card_manager.h"
#include "games/domino/card_point_counter.h"
#include "games/domino/ui_domino_menu.h"

namespace Game::Domino {

namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;
using Trelm::UIFramwork::UIManager;

namespace {

// Coins start flying at once; the loss, the gain and the experience are passed this same delay, so
// payer and receiver stay in step.
constexpr float kRewardDelay = 1.3f;
constexpr float kPassMarkSeconds = 1.5f;
constexpr float kBubbleSeconds = 3.0f;
constexpr int kBubbleLineWidth = 20;

// Without a manager the user counts as not standing, so callers need no null test of their own.
bool Standing() { return DominoManager::Inst && DominoManager::Inst->isMe_Stand; }

// Settlements and penalties are counted in points in friend rooms and championships.
bool PointsTable() {
  return FriendRoomGameExtensions::IsFriendRoomGame() || ChampionshipGameExtensions::IsChampionshipGame();
}

// The seat of a user id, -1 (with a line) when the user does not sit in the room.
int32_t SeatOfPlayer(int32_t idx, const char* what) {
  // Callers need to test only for a negative seat: a missing manager, an unknown user and a seat
  // outside 0-3 all end as -1. A seat of 5, for example, is logged and returned as -1.
  const int32_t seat = DominoManager::Inst ? DominoManager::Inst->SeatOf(idx) : -1;
  if (seat < 0 || seat > 3)
    engine::Debug::LogWarning(std::string("UIDomino: ") + what + " for user " + std::to_string(idx) +
                              " who has no seat here skipped");
  return seat >= 0 && seat <= 3 ? seat : -1;
}

// Gives a pointer into the manager's own room record, so a balance or status written through it
// changes that record itself. Null when there is no manager, no room information or no such user.
// Use it at once and do not keep it, since a change to the player list can invalidate it.
D::PlayerShowInfo* RoomPlayer(int32_t idx) {
  DominoManager* m = DominoManager::Inst;
  if (!m || !m->gameRoomInfo) return nullptr;
  for (auto& p : *m->gameRoomInfo->mutable_player()->mutable_player())
    if (p.fplayerinfo().idx() == idx) return &p;
  return nullptr;
}

}  // namespace

// ---- seats and heads ----

void UIDomino::SetSeatPlayer(int32_t localSeat, const DominoPlayerInfo* player) {
  // Fills or empties one seat. A player without showInfo is handled like no player at all, and the
  // head object is switched on in both cases, so an empty seat still shows its head.
  if (!SeatInRange(localSeat, "a player")) return;
  DominoHead* head = Head(localSeat);
  if (head) head->gameObject()->SetActive(true);
  if (player && player->showInfo) {
    if (head) head->SetBasicInfo(player->showInfo, false);
    if (engine::GameObject* bubble = bubbleObjects[localSeat].Get())
      if (auto* ctrl = bubble->GetComponent<Trelm::Chat::BubbleCtrl>()) ctrl->LoadBubble(player->showInfo->weargoods().chatbubble());
    // Seat 0 is not always the user's own: the bottom bar shows only if the player put there is
    // m_mePlayerId, and it is hidden when someone else takes that view seat.
    if (localSeat == 0)
      if (engine::Transform* bar = bottomBar.Get())
        bar->gameObject()->SetActive(DominoManager::Inst && player->Idx() == DominoManager::Inst->m_mePlayerId);
    return;
  }
  if (head) head->SetBasicInfo(nullptr, false);
  // An empty seat 0 also takes down the point counter and the bottom bar; the other seats have
  // neither.
  if (localSeat == 0) {
    if (pointCounterObject) pointCounterObject->SetActive(false);
    if (engine::Transform* bar = bottomBar.Get()) bar->gameObject()->SetActive(false);
  }
}

// Emptying goes through SetSeatPlayer, so the heads stay active without a player, and the counter
// and bottom bar go with seat 0.
void UIDomino::ClearAllSeats() {
  for (int32_t i = 0; i < 4; ++i) SetSeatPlayer(i, nullptr);
  if (roomMenuObject) roomMenuObject->SetActive(false);
}

// Unlike ClearAllSeats, this calls Clear on the heads and leaves the bottom bar and the room menu
// alone.
void UIDomino::ClearAllHeads() {
  for (auto& h : heads)
    if (DominoHead* head = h.Get()) head->Clear();
  if (pointCounterObject) pointCounterObject->SetActive(false);
  if (settleEffect) settleEffect->SetActive(false);
}

void UIDomino::RefreshAllHeadStates() {
  for (auto& h : heads)
    if (DominoHead* head = h.Get()) head->RoomStateChange();
}

void UIDomino::UpdateAllHeadCards(bool) {
  for (auto& h : heads)
    if (DominoHead* head = h.Get()) head->UpdateCards();
}

void UIDomino::AddSeatCardNum(int32_t localSeat) {
  if (!SeatInRange(localSeat, "a tile count")) return;
  if (DominoHead* head = Head(localSeat)) head->AddCardNum();
}

void UIDomino::SetDealer(int32_t idx) {
  // A user without a seat yields -1, which equals no loop index, so the dealer mark is then taken
  // off the four heads instead of staying with the previous dealer.
  const int32_t seat = DominoManager::Inst ? DominoManager::Inst->SeatOf(idx) : -1;
  for (int32_t i = 0; i < 4; ++i)
    if (DominoHead* head = Head(i)) head->SetDealar(i == seat);
}

void UIDomino::UpdateHeadsMoney(const D::GameEventPub& ev) {
  for (const auto& entry : ev.playerdominoes()) {
    const int32_t seat = SeatOfPlayer(entry.playerid(), "a balance");
    // One user without a seat is skipped alone; the remaining entries of the event are still
    // applied.
    if (seat < 0) continue;
    if (DominoHead* head = Head(seat)) {
      head->ChangeMoney(entry.money());
      head->ChangeJifen(entry.integral());
    }
  }
}

void UIDomino::SetOtherVoice(int32_t localSeat, bool show) {
  if (!SeatInRange(localSeat, "a voice mark")) return;
  if (DominoHead* head = Head(localSeat)) head->SetOtherVoice(show);
}

void UIDomino::SetSeatChatOff(int32_t localSeat, bool off) {
  if (!SeatInRange(localSeat, "a chat switch")) return;
  if (DominoHead* head = Head(localSeat)) head->ChangeChatOff(off);
}

void UIDomino::ShowSeatChat(int32_t localSeat, const std::string& text) {
  if (!SeatInRange(localSeat, "a chat line")) return;
  if (DominoHead* head = Head(localSeat)) head->ShowChat(text);
}

void UIDomino::ShowChatBubble(const std::string& key, int32_t localSeat) {
  if (!SeatInRange(localSeat, "a chat bubble")) return;
  // The key is looked up in the chat word table and the phrase found there is wrapped; the key
  // itself is not what gets shown.
  std::string text = VantHelper::AutoNewLine(ConfigConter::GetChatWordText(key), kBubbleLineWidth);
  // Short phrases are padded by what is seen: characters, not the bytes of their UTF-8.
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  // UTF-8 continuation bytes have the form 10xxxxxx and were left out of the count, so "é" counts
  // as one character though it takes two bytes. "Hi" has 2 characters and becomes "  Hi "; a
  // phrase of 4 stays as it is.
  if (characters < 4) text = "  " + text + " ";
  Trelm::UGUIPro::TextPro* label = bubbleTexts[localSeat].Get();
  engine::GameObject* bubble = bubbleObjects[localSeat].Get();
  if (!label || !bubble) return;
  // A phrase from the table is shown as written: no markup of its own.
  label->SetSupportRichText(false);
  label->SetText(text);
  bubble->SetActive(true);
  // Setting the timer again for a new phrase gives that phrase the full 3 s, even when the seat's
  // last bubble is still up.
  if (auto* timer = bubbleTimers[localSeat].Get()) {
    timer->SetHideTimer(kBubbleSeconds);
    timer->ShowAni("qipao", "qipao_out");
  }
  if (auto* ctrl = bubble->GetComponent<Trelm::Chat::BubbleCtrl>()) ctrl->ChangeBubbleSize(true);
}

// ---- turns and auto-play ----

void UIDomino::StartSeatCountdown(int32_t localSeat, int64_t endTime) {
  if (!SeatInRange(localSeat, "a countdown")) return;
  // The user's own seat gets no countdown from here, and a standing user sees none at the other
  // seats either.
  if (localSeat == 0 || Standing()) return;
  if (DominoHead* head = Head(localSeat)) head->StartCount(endTime, false);
}

void UIDomino::CancelAllCountdowns() {
  for (auto& h : heads)
    if (DominoHead* head = h.Get()) head->CancelCount();
}

void UIDomino::StopAllCountdownSounds() {
  for (auto& h : heads)
    if (DominoHead* head = h.Get()) head->StopCutDownSound();
}

void UIDomino::SetSelfTrust(bool on) {
  // The mask over the table and the mark on head 0 are switched together, so the two cannot
  // disagree about auto-play.
  if (trustMask) trustMask->gameObject()->SetActive(on);
  if (DominoHead* head0 = Head(0)) head0->ChangeSystemTrust(on);
}

void UIDomino::ShowSeatTrust(int32_t localSeat) {
  if (!SeatInRange(localSeat, "a trust mark")) return;
  if (DominoHead* head = Head(localSeat)) head->ShowSystemTrust(true);
}

void UIDomino::HideSeatTrust(int32_t localSeat) {
  if (!SeatInRange(localSeat, "a trust mark")) return;
  if (DominoHead* head = Head(localSeat)) head->ShowSystemTrust(false);
}

void UIDomino::ChangeBoardPoint(int32_t head, int32_t tail) {
  // Championship tables leave the point counter untouched, whatever the ends of the line are.
  if (ChampionshipGameExtensions::IsChampionshipGame()) return;
  if (CardPointCounter* c = pointCounter.Get()) c->ChangeBoardPoint(head, tail);
}

void UIDomino::ClearAllPointDice() {
  for (auto& h : heads)
    if (DominoHead* head = h.Get()) head->ClearPiontDice();
}

void UIDomino::HideAllPromptBoxes() {
  // The boxes are visited as plain pointers, which do not turn null when their object is
  // destroyed; the IsAlive test must therefore come before the call.
  for (PrompBox* box : promptBoxes)
    if (box && engine::Object::IsAlive(box)) box->HideMySelf();
}

// ---- payments and settlement ----

void UIDomino::FlyCoins(int32_t from, int32_t to, int64_t amount, float scale) {
  // The amount only decides whether coins fly at all; how the flight looks depends on the scale. A
  // payment of zero sends no coins.
  if (amount == 0) return;
  if (!SeatInRange(from, "a coin flight") || !SeatInRange(to, "a coin flight")) return;
  DominoHead* source = Head(from);
  DominoHead* target = Head(to);
  if (source && target) source->PlayCoinFly(target, scale);
}

// Shows one pass: the payer gets the pass mark and a point record, coins fly to the target seat,
// and then both heads get their delayed changes. Both seats must be in range before anything is
// touched, so a bad seat never leaves a payment half shown.
void UIDomino::ShowPassPenalty(int32_t payerSeat, int32_t targetSeat, int64_t amount, int32_t exp, bool firstLimit) {
  if (!SeatInRange(payerSeat, "a pass") || !SeatInRange(targetSeat, "a pass")) return;
  // A mark still up from the last pass closes at once; the head shows it again below and it
  // hides 1.5 s from now.
  if (engine::GameObject* mark = passMarkObjects[payerSeat].Get(); mark && mark->activeSelf()) mark->SetActive(false);
  if (auto* timer = passMarks[payerSeat].Get()) timer->SetHideTimer(kPassMarkSeconds);
  if (DominoHead* head = Head(payerSeat)) {
    head->ShowLewat();
    head->AddPointRecord();
  }
  FlyCoins(payerSeat, targetSeat, amount, 1);
  // These calls are made for an amount of zero too; only the coin flight drops out then.
  if (DominoHead* head = Head(payerSeat)) head->LoseMoney(amount, kRewardDelay, false);
  if (DominoHead* head = Head(targetSeat)) {
    head->WinMoney(amount, false, kRewardDelay);
    head->WinExp(exp, kRewardDelay, firstLimit);
  }
  // The toast speaks to the user, so it needs both conditions: seat 0 is the payer and the user is
  // not standing. A standing user may be looking at someone else in seat 0.
  if (payerSeat == 0 && !Standing()) UIManager::Instance().MakeSpecifyToast("d_nocard");
}

// Opens the hands, pays every listed loser's amount to the winner, clears the line, plays the
// effect for the multiple and closes the other windows. With an unknown winner the losses are
// still shown, but no coins fly.
void UIDomino::ShowSettlement(const D::GameSettlementResult& result, bool firstLimit) {
  if (DoCardManager* hands = DoCardManager::Inst) hands->ShowAllDoCard(true);
  const int32_t winner = SeatOfPlayer(result.winneridx(), "a settlement winner");
  const bool points = PointsTable();
  int64_t sum = 0;
  for (const auto& pay : result.payinfos()) {
    const int64_t amount = points ? pay.payintegral() : pay.paymoney();
    const int32_t payer = SeatOfPlayer(pay.payeridx(), "a settlement payment");
    // The amount is added before the payer's seat is tested, so the winner's total stays complete
    // when a payer has left. With payments of 300, 200 and 100 and no seat for the second payer,
    // two losses are shown and the winner still gets 600.
    sum += amount;
    if (payer < 0) continue;
    if (winner >= 0) FlyCoins(payer, winner, amount, 1);
    if (DominoHead* head = Head(payer)) head->LoseMoney(amount, kRewardDelay, true);
  }
  if (DominoHead* head = Head(winner)) {
    head->WinMoney(sum, true, kRewardDelay);
    head->WinExp(result.winnerawardexp(), kRewardDelay, firstLimit);
  }
  if (FillCardArea* line = FillCardArea::Inst) line->ClearTableCard();
  PlaySettleEffect(result.multiple());
  // A hide still pending from an earlier settlement must go first; otherwise it would fire in the
  // middle of this effect and cut it short.
  settleHideCall.Kill();
  if (settleEffect)
    settleHideCall = TimerManager::DelayCall(settleEffect.Get(), kSettleEffectSeconds, [this] { HideSettleEffect(); });
  // The round is over, so no head may go on counting down a turn.
  CancelAllCountdowns();
  // Everything but the table window itself is closed, so that nothing covers the settlement.
  UIManager::Instance().CloseAllWindowExcept({"UIDomino"});
}

void UIDomino::PlaySettleEffect(int32_t multiple) {
  // The multiple is counted from 1 and the names from 0: multiple 1 takes entry 0, and the largest
  // valid multiple equals the number of names.
  if (multiple < 1 || multiple > static_cast<int32_t>(settleAnimationNames.size())) {
    engine::Debug::LogWarning("UIDomino: no settlement animation for multiple " + std::to_string(multiple));
    return;
  }
  engine::GameObject* effect = settleEffect.Get();
  if (!effect) return;
  // Switching the object off and on again restarts whatever starts with its activation, even if
  // the effect of the last settlement is still visible.
  effect->SetActive(false);
  effect->SetActive(true);
  if (engine::SkeletonGraphic* anim = settleAnimation.Get())
    if (engine::AnimationState* state = anim->animationState()) {
      // Old tracks are dropped before the new animation starts once, without looping, on track 0.
      state->ClearTracks();
      state->SetAnimation(0, settleAnimationNames[multiple - 1], false);
    }
}

void UIDomino::HideSettleEffect() {
  if (settleEffect) settleEffect->SetActive(false);
}

// ---- currencies and readiness ----

void UIDomino::OnFlushCurrency(const KorvelDomino::Config::FlushCurrencyPub& pub) {
  // The balances go into the room record first and then to the head, so code that reads the record
  // later finds the same values the head was given. A user outside the room changes neither.
  D::PlayerShowInfo* p = RoomPlayer(pub.idx());
  if (!p) {
    engine::Debug::LogWarning("UIDomino: balances of user " + std::to_string(pub.idx()) + " not in the room skipped");
    return;
  }
  p->set_money(pub.gold());
  p->set_diamond(pub.diamond());
  p->set_exp(pub.exp());
  p->set_purpleshell(pub.pshell());
  p->set_integral(pub.integral());
  p->set_rpcount(pub.rp());
  const int32_t seat = SeatOfPlayer(pub.idx(), "balances");
  if (DominoHead* head = Head(seat)) head->FlushCurrencyInfo(pub);
}

void UIDomino::OnUpdateCurrency(const KorvelDomino::Config::UpdateCurrencyPub& pub) {
  D::PlayerShowInfo* p = RoomPlayer(pub.idx());
  if (!p) {
    engine::Debug::LogWarning("UIDomino: a balance of user " + std::to_string(pub.idx()) + " not in the room skipped");
    return;
  }
  // The count is the new balance, not a difference: money of 500 and a count of 300 leaves 300.
  switch (pub.type()) {
    case 0: p->set_money(pub.count()); break;
    case 1: p->set_diamond(pub.count()); break;
    case 2: p->set_integral(pub.count()); break;
    default: break;
  }
  const int32_t seat = SeatOfPlayer(pub.idx(), "a balance");
  if (DominoHead* head = Head(seat)) {
    if (pub.type() == 0)
      head->ChangeMoney(pub.count());
    else if (pub.type() == 1)
      head->ChangeDiamond(pub.count());
    else
      head->ChangeJifen(pub.count());
  }
}

void UIDomino::UpdateReadyStates(const std::vector<int32_t>& idxes, int32_t type) {
  for (int32_t id : idxes) {
    D::PlayerShowInfo* p = RoomPlayer(id);
    if (!p) {
      engine::Debug::LogWarning("UIDomino: the ready state of user " + std::to_string(id) + " not in the room skipped");
      continue;
    }
    // Every type other than PubPlayerPrepare is taken as not ready.
    const auto status = type == D::PubPlayerPrepare ? D::PlayerPrepare : D::PlayerNoPrepare;
    p->set_subsiststatus(status);
    // The state goes to every head together with the user id, so this loop needs no seat lookup.
    for (auto& h : heads)
      if (DominoHead* head = h.Get()) head->PlayerStateChange(id, status);
  }
}

void UIDomino::OnFriendRoomPlayerState(const KorvelDomino::FriendRoom::FriendRoomPlayerProgressPub& pub) {
  for (int32_t id : pub.idxes()) {
    if (!RoomPlayer(id)) {
      engine::Debug::LogWarning("UIDomino: the progress of user " + std::to_string(id) + " not in the room skipped");
      continue;
    }
    for (auto& h : heads)
      if (DominoHead* head = h.Get()) head->ChangeFriendRoomPlayerState(id, pub.type());
  }
  // The start button is refreshed once, after the loop, and also when every listed user was
  // skipped. Its state comes from the manager's own test of the whole room, not from the users in
  // this message.
  auto* logic = Game::Hall::FindFriendRoomLogic();
  if (DominoManager::Inst && logic) logic->FriendroomStartBtn(DominoManager::Inst->IsAllPlayerPrepare());
}

// Brings the table to rest after a pause: the line resumes, and running animations of hands and
// heads are stopped.
void UIDomino::ResumeTableAnimations() {
  if (FillCardArea* line = FillCardArea::Inst) line->GameResume();
  if (DoCardManager* hands = DoCardManager::Inst) hands->StopAllSequece();
  for (auto& h : heads)
    if (DominoHead* head = h.Get()) head->StopAllAnimation();
  // Outside a running game the pause and reconnect flags are cleared here. While the status is
  // Gaming they are left as they are.
  if (DominoManager::Inst && DominoManager::Inst->m_gameStatus != D::Gaming)
    if (NetWorkManager* net = NetWorkManager::Existing()) {
      net->m_gamePause = false;
      net->m_reconnect = false;
    }
}

}  // namespace Game::Domino
