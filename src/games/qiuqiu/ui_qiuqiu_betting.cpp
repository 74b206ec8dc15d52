// The betting side of the table window: the turn controls, the pre-selections, the raise panel,
// the turn count-down, every player's action and the rolling pot counter.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/format.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "engine/anim/legacy_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "games/qiuqiu/coin_behaviour.h"
#include "games/qiuqiu/card_behaviour.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_msg_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "games/qiuqiu/ui_qiuqiu.h"
#include "games/qiuqiu/ui_qiuqiu_view.h"

namespace Game::QiuQiu {

using namespace TableView;

namespace {

// Asset paths without a file extension, handed to PlayTableSound as they stand.
constexpr const char* kCheckSound = "Assets/GameData/QiuQiu/Sounds/qiuqiu_check";
constexpr const char* kFoldSound = "Assets/GameData/QiuQiu/Sounds/qiuqiu_fold";
constexpr const char* kAllInFemaleSound = "Assets/GameData/QiuQiu/Sounds/qiuqiu_all_in_female";
constexpr const char* kAllInMaleSound = "Assets/GameData/QiuQiu/Sounds/qiuqiu_all_in_male";
constexpr const char* kClickSound = "Assets/GameData/Sounds/click";

// The action codes sent by Send and read back in ShowPlayerAction. CheckAllowed depends on their
// order: a last action below 2 means that nobody has put chips in yet.
constexpr int32_t kCheck = 1, kRaise = 2, kCall = 3, kFold = 4, kAllIn = 5;
// A pot digit rests at height 2 and rolls up to 52. NumScroll and ResetPotAndControls must put it
// back to the same resting height.
constexpr float kRestingDigitY = 2;
constexpr float kRollingDigitY = 52;
constexpr float kDigitRollSeconds = 0.25f;
constexpr float kBubbleOutSeconds = 0.5f;
constexpr float kCoverWidthWithCall = 1252;
constexpr float kCoverWidthWithoutCall = 872;
// The call label has two lines, the word and the amount, and gets a smaller font than the one-line
// check and all-in labels.
constexpr int32_t kCheckFontSize = 52, kCallFontSize = 36, kAllInFontSize = 50;

// Nobody has bet in this stage yet, or the own stage total already matches the highest: the
// buttons, the check-or-call label and every pre-selection treat the turn as a check.
bool CheckAllowed(const QiuQiuDataMgr& d) { return d.lastActionCode < 2 || d.lastMaxBets == d.selfMaxBets; }

// Text and size are set together because one label switches between texts of different sizes;
// setting the text alone would keep the previous size.
void SetLabel(const engine::Weak<Trelm::UGUIPro::TextPro>& label, const std::string& text, int32_t fontSize) {
  if (auto* t = label.Get()) {
    t->SetText(text);
    t->SetFontSize(fontSize);
  }
}

void Send(int32_t code, int64_t amount) {
  if (QiuQiuMsgMgr* msg = QiuQiuWorld::MsgMgr) msg->SendOperateActionReq(code, amount);
}

}  // namespace

// ---- the own turn ----

void UIQiuQiu::RefreshTurnActions() {
  // Shows at most one group: the pre-selection toggles while another seat acts, or the buttons on
  // the own turn. A turn answered by a pre-selection shows neither. The raise panel is closed
  // first, since its amounts belong to the turn before.
  UIQiuQiuDataComponent* c = mData.Get();
  QiuQiuDataMgr* d = Data();
  if (!c || !d) return;
  CloseRaisePanel();
  if (!IsSelfInGame() || d->selfAllIn || d->selfFolded) {
    HideActionGroups();
    return;
  }
  // Seats are counted from the player's own, which is 0.
  const bool ownTurn = d->actorSeat == 0;
  // Read before the pre-selection runs: running it clears it, and the answered turn must still
  // show no buttons.
  const bool preselected = preselection != 0;
  if (preselected && ownTurn)
    HideActionGroups();
  else
    SetActive(c->OperateBtns, true);
  if (ownTurn) {
    Debuger::Log("BeforeCode: {0}", preselection);
    if (preselected)
      RunPreselectedAction();
    else
      RefreshActionButtons();
  }
  // Both groups use the copy in preselected, as RunPreselectedAction has by now set the field to 0
  // and reading that would bring the buttons back.
  SlideInGroup(!ownTurn, c->Togs.Get());
  SlideInGroup(ownTurn && !preselected, c->Btns.Get());
  SetActive(c->Togs, !ownTurn);
  SetActive(c->Btns, ownTurn && !preselected);
}

void UIQiuQiu::HideActionGroups() {
  UIQiuQiuDataComponent* c = mData.Get();
  if (!c) return;
  SetActive(c->OperateBtns, false);
  SetActive(c->Togs, false);
  SetActive(c->Btns, false);
}

void UIQiuQiu::RefreshActionButtons() {
  UIQiuQiuDataComponent* c = mData.Get();
  QiuQiuDataMgr* d = Data();
  if (!c || !d) return;
  const int64_t chips = OwnChips();
  const int64_t toCall = ToCall();
  // With 3,000 to call and a base bet of 1,000 the lowest raise costs 5,000. The label below must
  // follow the same limit as OnRaiseClick, or the button would promise a raise and send an all-in.
  const int64_t lowestRaise = toCall + 2 * RoomBaseBet();
  if (CheckAllowed(*d)) {
    SetLabel(c->IkutCnt, Loc("QQCek"), kCheckFontSize);
    SetActive(c->IkutButton, true);
  } else {
    // A player who cannot cover the call loses this button; the raise button then reads all-in and
    // takes its place. OpenRaisePanel also looks at this visibility to choose its cover width.
    SetActive(c->IkutButton, chips >= toCall);
    SetLabel(c->IkutCnt, core::Format("{0}\n{1}", Loc("QQIkut"), Money(toCall)), kCallFontSize);
  }
  Debuger::Log("LastCode:{0} num:{1} LessAddBets:{2}", d->lastActionCode, chips, lowestRaise);
  SetText(c->NaikCnt, chips < lowestRaise ? Loc("QQAllIn") : Loc("QQNaik"));
}

void UIQiuQiu::OnFoldClick() {
  Send(kFold, 0);
  // Hiding the groups at once keeps the same turn from being answered a second time with these
  // buttons.
  HideActionGroups();
}

void UIQiuQiu::OnCallClick() {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  if (!CheckAllowed(*d)) {
    const int64_t toCall = ToCall();
    // A call that takes the last chip is sent as an all-in: 3,000 to call with 3,000 chips gives
    // code 5, with 3,001 chips code 3.
    Send(OwnChips() == toCall ? kAllIn : kCall, toCall);
  } else {
    Send(kCheck, 0);
  }
  HideActionGroups();
}

void UIQiuQiu::OnRaiseClick() {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  const int64_t chips = OwnChips();
  // The amount still to be added, with the own bets of this stage taken off. A highest bet of
  // 5,000, own bets of 2,000 and a base bet of 1,000 give 5,000 + 2,000 - 2,000 = 5,000.
  const int64_t lowestRaise = d->lastMaxBets + 2 * RoomBaseBet() - d->selfMaxBets;
  // With too few chips for the lowest raise there is nothing to choose, so everything goes in
  // without opening the panel. Exactly enough chips still opens it.
  if (chips < lowestRaise) {
    Send(kAllIn, chips);
    HideActionGroups();
    return;
  }
  OpenRaisePanel(lowestRaise, chips);
  UIQiuQiu::PlayTableSound(kClickSound);
}

// ---- the raise panel ----

void UIQiuQiu::OpenRaisePanel(int64_t lowestTotal, int64_t ownChips) {
  // lowestTotal is the amount to add now, not a stage total, because OnRaiseClick has already
  // taken off the own bets. It becomes the floor for OnRaiseSliderChanged.
  UIQiuQiuDataComponent* c = mData.Get();
  QiuQiuDataMgr* d = Data();
  if (!c || !d) return;
  if (engine::RectTransform* cover = c->AddCover.Get()) {
    // Depends on RefreshActionButtons having set the call button's visibility for this turn.
    const float width = Shown(c->IkutButton) ? kCoverWidthWithCall : kCoverWidthWithoutCall;
    cover->SetSizeDelta({width, cover->sizeDelta.y});
  }
  const size_t n = c->AddCoins.size();
  raiseLitCount = 2;
  // The lowest position equals two lit coins, for example 0.2 with ten coins. An empty coin list
  // gives 0 instead of a division by zero.
  raiseSliderMin = n > 0 ? 2.0f / static_cast<float>(n) : 0.0f;
  for (size_t i = 0; i < n; ++i) SetActive(c->AddCoins[i], i < 2);
  if (engine::Slider* slider = c->Slider.Get()) slider->SetValue(raiseSliderMin);
  SetActive(c->Allin, false);
  SetActive(c->AddBets, true);
  SetText(c->TotalNum, Money(ownChips));
  // After the slider: whatever its notification computed is replaced by the lowest raise.
  raiseMin = raiseAmount = lowestTotal;
  SetActive(c->AddBetNum, true);
  SetText(c->AddBetNum, Money(lowestTotal));
  // The loop stops at the shorter of the two lists. A preset is enabled when the chips cover it:
  // with a highest bet of 5,000, own bets of 2,000, a base bet of 1,000 and a multiple of 4 the
  // player needs 7,000.
  for (size_t i = 0; i < c->AddBtn.size() && i < QiuQiuConfig::RaiseMultiples.size(); ++i)
    if (engine::Button* b = c->AddBtn[i].Get())
      b->SetInteractable(ownChips >= d->lastMaxBets + RoomBaseBet() * QiuQiuConfig::RaiseMultiples[i] - d->selfMaxBets);
}

void UIQiuQiu::OnRaiseSliderChanged(float value) {
  UIQiuQiuDataComponent* c = mData.Get();
  if (!c) return;
  const int32_t n = static_cast<int32_t>(c->AddCoins.size());
  if (n <= 0) return;
  if (value <= raiseSliderMin) {
    // Set without a notification, so that moving the handle back does not call this method again.
    if (engine::Slider* slider = c->Slider.Get()) slider->SetValueWithoutNotify(raiseSliderMin);
    value = raiseSliderMin;
  }
  // Rounded to the nearest coin, since 2/n times n need not come out as exactly 2 in floating
  // point and cutting it off could light one coin too few.
  raiseLitCount = static_cast<int32_t>(std::nearbyint(value * static_cast<float>(n)));
  for (int32_t i = 0; i < n; ++i) SetActive(c->AddCoins[static_cast<size_t>(i)], i < raiseLitCount);
  const int64_t chips = OwnChips();
  float step = 0;
  // Two lit coins stand for the lowest raise and the other n - 2 share the chips above it. With
  // 100,000 chips, a lowest raise of 5,000, ten coins and five lit, the step is 95,000 / 8 * 3 =
  // 35,625. Two coins or fewer would make the divisor zero or negative.
  if (n > 2)
    step = std::ceil(static_cast<float>(chips - raiseMin) / static_cast<float>(n - 2) *
                     static_cast<float>(raiseLitCount - 2));
  // Integer division cuts to whole thousands: 5,000 + 35,625 = 40,625 becomes 40,000.
  int64_t amount = (raiseMin + static_cast<int64_t>(step)) / 1000 * 1000;
  // Rounding to thousands can drop below the lowest raise (to 0 under 1,000), which the server
  // refuses; the lowest raise is the floor.
  amount = std::max(amount, raiseMin);
  // The last coin means all chips, including the part that rounding would leave behind: 100,700
  // chips would otherwise give only 100,000. This also keeps the amount from exceeding the chips,
  // so exactly one of the two displays below is on.
  if (chips < amount || raiseLitCount >= n) amount = chips;
  raiseAmount = amount;
  SetActive(c->Allin, raiseAmount == chips);
  SetActive(c->AddBetNum, raiseAmount < chips);
  if (raiseAmount < chips) SetText(c->AddBetNum, Money(raiseAmount));
}

void UIQiuQiu::OnConfirmRaiseClick() {
  // The chips are read again at the moment of confirming, and an amount equal to them goes out as
  // an all-in.
  Send(raiseAmount == OwnChips() ? kAllIn : kRaise, raiseAmount);
  CloseRaisePanel();
  HideActionGroups();
}

void UIQiuQiu::OnPresetRaiseClick(int32_t index) {
  QiuQiuDataMgr* d = Data();
  if (!d || index < 0 || index >= static_cast<int32_t>(QiuQiuConfig::RaiseMultiples.size())) return;
  // The same formula as the one that enables the preset buttons in OpenRaisePanel; both must
  // change together, or an enabled button could send an amount the chips do not cover.
  const int64_t amount =
      d->lastMaxBets + RoomBaseBet() * QiuQiuConfig::RaiseMultiples[static_cast<size_t>(index)] - d->selfMaxBets;
  Send(amount == OwnChips() ? kAllIn : kRaise, amount);
  CloseRaisePanel();
  HideActionGroups();
}

void UIQiuQiu::CloseRaisePanel() {
  if (UIQiuQiuDataComponent* c = mData.Get()) SetActive(c->AddBets, false);
}

// ---- pre-selections ----

void UIQiuQiu::SetPreselection(bool isOn, int32_t mode) {
  // Mode 1 checks or folds, modes 2 and 3 check, call or go all-in, and 0 means no choice. When
  // the player switches toggles, the result is the new mode whichever of the two notifications
  // comes first.
  if (isOn)
    preselection = mode;
  else if (preselection == mode)
    // A toggle turned off by its group after another turned on must not clear the new choice.
    preselection = 0;
}

void UIQiuQiu::ClearPreselection() {
  if (UIQiuQiuDataComponent* c = mData.Get())
    for (engine::Toggle* t : {c->FollowTog.Get(), c->CekTog.Get(), c->IkutTog.Get()})
      if (t) t->SetIsOnWithoutNotify(false);
  preselection = 0;
}

void UIQiuQiu::RunPreselectedAction() {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  const bool check = CheckAllowed(*d);
  if (preselection == 1) {
    // Mode 1 never puts chips in: it folds as soon as there is something to call.
    Send(check ? kCheck : kFold, 0);
  } else if (preselection == 2 || preselection == 3) {
    if (check) {
      Send(kCheck, 0);
    } else {
      const int64_t chips = OwnChips();
      const int64_t toCall = ToCall();
      Debuger::Log("LastMaxBets:{0}   SelfMaxBets:{1}  num:{2}", d->lastMaxBets, d->selfMaxBets, chips);
      // With 3,000 to call, 5,000 chips send a call of 3,000, while 3,000 or 2,000 chips send an
      // all-in of whatever is left.
      if (toCall < chips)
        Send(kCall, toCall);
      else
        Send(kAllIn, chips);
    }
  }
  // A choice answers one turn only, so the next turn shows the buttons unless the player chooses
  // again.
  ClearPreselection();
}

void UIQiuQiu::RefreshCallToggle() {
  UIQiuQiuDataComponent* c = mData.Get();
  QiuQiuDataMgr* d = Data();
  if (!c || !d || !IsSelfInGame() || d->selfAllIn || d->selfFolded) return;
  auto* label = c->CekTogCnt.Get();
  // The label's own text serves as the record of what the player agreed to, so it must be read
  // before SetLabel replaces it.
  const std::string before = label ? label->text() : std::string();
  const int64_t chips = OwnChips();
  const int64_t toCall = ToCall();
  if (CheckAllowed(*d))
    SetLabel(c->CekTogCnt, Loc("QQCek"), kCheckFontSize);
  else if (chips < toCall)
    SetLabel(c->CekTogCnt, Loc("QQAllIn"), kAllInFontSize);
  else
    SetLabel(c->CekTogCnt, core::Format("{0}\n{1}", Loc("QQIkut"), Money(toCall)), kCallFontSize);
  const std::string after = label ? label->text() : std::string();
  // A check-or-call choice never carries over to a higher amount; call-any stays.
  if (after != before && preselection == 2) {
    preselection = 0;
    if (engine::Toggle* t = c->CekTog.Get()) t->SetIsOnWithoutNotify(false);
  }
}

// ---- every player's action ----

void UIQiuQiu::ShowPlayerAction(int32_t userId, int32_t code, int64_t amount, bool playBubble) {
  // Maps the user to a local seat and sets that seat's bubble, sound and marks. An unknown user or
  // a missing seat is ignored.
  QiuQiuDataMgr* d = Data();
  QiuQiuPlayer* player = d ? d->GetPlayer(userId) : nullptr;
  if (!player) return;
  const int32_t seatIndex = player->localSeat;
  BaseComp* seat = Seat(seatIndex);
  if (!seat) return;
  Debuger::Log("localId:{0}操作结果通知:{1}   addTotalBets:{2}", seatIndex, code, amount);
  // A fold, or a code of 0, gets no bubble and takes away one still showing from an earlier
  // action. With playBubble off the marks below are set all the same.
  if (code > 0 && code != kFold && playBubble)
    OperateAniPlay(seatIndex, QiuQiuConfig::BubbleShowAnim);
  else
    SetActive(seat->operateTip, false);
  const bool self = userId == QiuQiuWorld::SelfUserId();
  switch (code) {
    case kCheck:
      UIQiuQiu::PlayTableSound(kCheckSound);
      SetObjText(seat->tipCnt, Loc("QQCek"));
      break;
    case kRaise:
      SetObjText(seat->tipCnt, core::Format("{0}:{1}", Loc("QQNaik"), Money(amount)));
      break;
    case kCall:
      SetObjText(seat->tipCnt, core::Format("{0}:{1}", Loc("QQIkut"), Money(amount)));
      break;
    case kFold:
      UIQiuQiu::PlayTableSound(kFoldSound);
      if (CardBehaviour* cards = CardBehaviour::Existing()) cards->CoverSeatCards(seatIndex, false);
      // The own seat gets only the mask; other seats get this marker as well.
      SetActive(seat->bailk, !self);
      SetActive(seat->bailkMask, true);
      if (self) {
        if (UIQiuQiuDataComponent* c = mData.Get()) SetActive(c->SwitchIcon, false);
        // The player may fold while the raise panel is open, and it must not offer a raise after
        // that.
        CloseRaisePanel();
      }
      break;
    case kAllIn:
      // Without the bubble an all-in is silent and leaves the tip text alone, but the seat still
      // gets its all-in mark.
      if (playBubble) {
        UIQiuQiu::PlayTableSound(player->gender == 2 ? kAllInFemaleSound : kAllInMaleSound);
        SetObjText(seat->tipCnt, Money(amount));
      }
      SetActive(seat->allIn, true);
      break;
    default:
      break;
  }
  // Any action can change what the player has to call, so the toggle's label and a mode 2 choice
  // are checked after each one.
  RefreshCallToggle();
}

void UIQiuQiu::OperateAniPlay(int32_t localSeat, const std::string& clip) {
  BaseComp* seat = Seat(localSeat);
  if (!seat || !seat->operateTip || !engine::Object::IsAlive(seat->operateTip)) return;
  engine::GameObject* tip = seat->operateTip;
  // A pending hide of an earlier bubble must not take the new one away.
  engine::Tweens::Kill(tip->transform());
  // Only the show clip activates the tip. The hide clip leaves an inactive one inactive, so
  // HideAllActionTips can run over every seat.
  if (clip == QiuQiuConfig::BubbleShowAnim) tip->SetActive(true);
  if (auto* anim = tip->GetComponent<engine::Animation>()) {
    anim->Stop();
    anim->Play(clip);
  }
  if (clip == QiuQiuConfig::BubbleHideAnim) {
    engine::Transform* t = tip->transform();
    // The target is the tip's present position, so nothing moves: the tween is a half-second delay
    // before hiding. Being tied to the tip's transform, it is cancelled by the Kill above when a
    // new bubble arrives.
    engine::TweenLocalMove(t, t->localPosition(), kBubbleOutSeconds).OnComplete([tip] { SetActive(tip, false); });
  }
}

void UIQiuQiu::HideAllActionTips() {
  for (int32_t i = 0; i < kSeatCount; ++i) OperateAniPlay(i, QiuQiuConfig::BubbleHideAnim);
}

void UIQiuQiu::OperateActionCallback(const pb::OperateActionNotify& notify) {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!d || !c) return;
  // Stopped before the player is looked up, so the clock ends even when the user or seat is
  // unknown.
  StopTurnCountdown();
  QiuQiuPlayer* player = d->GetPlayer(notify.userid());
  BaseComp* seat = player ? Seat(player->localSeat) : nullptr;
  if (seat) SetObjText(seat->goldNum, Money(notify.operatebets()));
  ShowPlayerAction(notify.userid(), notify.actioncode(), notify.addtotalbets(), true);
  // The list is emptied each time and then holds just this action's flight.
  coinFlights.clear();
  if (!seat || !seat->root) return;
  engine::Transform* layer = c->CoinsMove.Get();
  // The coins start at the seat but are placed inside the coin layer, so the seat's world position
  // is converted to that layer's coordinates.
  const engine::Vector3 from = layer ? layer->InverseTransformPoint(seat->root->position()) : seat->root->localPosition();
  coinFlights.push_back({from, {notify.betsinfo().begin(), notify.betsinfo().end()}});
  // Copied out because the callback may run after the notification has been destroyed.
  const int64_t total = notify.totalbets();
  CoinBehaviour::Instance()->HandleCoinsToDesk(coinFlights, layer, [total] {
    // The window is looked up when the callback runs instead of being captured, so a window closed
    // in the meantime is skipped.
    if (UIQiuQiu* w = UIQiuQiu::Inst) w->NumScroll(total);
  });
}

// ---- the pot counter ----

void UIQiuQiu::NumScroll(int64_t total) {
  // Index 0 is the ones digit. BetsNum holds the digits on display and BetsText the ones rolling
  // in; only digits that differ from the new total move.
  UIQiuQiuDataComponent* c = mData.Get();
  if (!c) return;
  const size_t slots = std::min(c->BetsNum.size(), c->BetsText.size());
  // A roll cut short by the next one ends where it was going, or its digit would stay raised
  // under the new one.
  for (size_t j = 0; j < slots; ++j) {
    auto* shown = c->BetsNum[j].Get();
    if (!shown) continue;
    // Killed before the text and height are corrected, or the old roll would go on moving the
    // digit.
    engine::Tweens::Kill(shown->transform());
    auto* incoming = c->BetsText[j].Get();
    if (incoming && incoming->gameObject()->activeSelf()) {
      shown->SetText(incoming->text());
      incoming->gameObject()->SetActive(false);
    }
    const engine::Vector3 p = shown->transform()->localPosition();
    shown->transform()->SetLocalPosition({p.x, kRestingDigitY, p.z});
  }
  // A total wider than the counter shows the counter's highest value rather than rolling digits
  // that never settle.
  int64_t capacity = 1;
  // Ends at 10 to the power of slots: five digits give 100,000, so a total of 123,456 is shown as
  // 99,999. The loop stops before the product can overflow, and from 19 digits on the test below
  // is skipped because any 64-bit total fits.
  for (size_t j = 0; j < slots && capacity <= INT64_MAX / 10; ++j) capacity *= 10;
  if (slots < 19 && total >= capacity) {
    Debuger::Log("NumScroll: {0} is wider than the {1} digits of the pot; shown as {2}", total, slots, capacity - 1);
    total = capacity - 1;
  }
  std::vector<std::pair<size_t, int32_t>> moving;
  int64_t rest = total;
  // Going from 1,200 to 1,250 only puts the tens digit 5 into the list. The loop ends with the
  // total's highest digit and leaves the places above it as they are, which are zero as long as
  // the pot has only grown since ResetPotAndControls.
  for (size_t j = 0; j < slots && rest != 0; ++j) {
    const int32_t digit = static_cast<int32_t>(rest % 10);
    rest /= 10;
    auto* shown = c->BetsNum[j].Get();
    if (!shown || shown->text() == std::to_string(digit)) continue;
    moving.emplace_back(j, digit);
  }
  for (const auto& [j, digit] : moving) {
    auto* shown = c->BetsNum[j].Get();
    auto* incoming = c->BetsText[j].Get();
    if (incoming) {
      incoming->gameObject()->SetActive(true);
      incoming->SetText(std::to_string(digit));
    }
    // Weak references, because a digit can be destroyed while its roll is still running.
    engine::Weak<Trelm::UGUIPro::TextPro> shownRef(shown), incomingRef(incoming);
    const int32_t value = digit;
    engine::TweenLocalMoveY(shown->transform(), kRollingDigitY, kDigitRollSeconds).OnComplete([=] {
      if (auto* s = shownRef.Get()) {
        // The digit takes the new value and drops back to its resting height in the same step as
        // the incoming one is hidden.
        s->SetText(std::to_string(value));
        const engine::Vector3 p = s->transform()->localPosition();
        s->transform()->SetLocalPosition({p.x, kRestingDigitY, p.z});
      }
      if (auto* in = incomingRef.Get()) in->gameObject()->SetActive(false);
    });
  }
}

void UIQiuQiu::ResetPotAndControls() {
  UIQiuQiuDataComponent* c = mData.Get();
  if (!c) return;
  for (const auto& digit : c->BetsNum)
    if (auto* t = digit.Get()) {
      // Killed first, or a roll still running would write its digit over the zero when it ends.
      engine::Tweens::Kill(t->transform());
      t->SetText("0");
      const engine::Vector3 p = t->transform()->localPosition();
      t->transform()->SetLocalPosition({p.x, kRestingDigitY, p.z});
    }
  for (const auto& incoming : c->BetsText) SetActive(incoming, false);
  HideActionGroups();
  CloseRaisePanel();
  SetActive(c->SwitchIcon, false);
  ClearPreselection();
}

// ---- the turn count-down ----

void UIQiuQiu::StopTurnCountdown() {
  TimerManager::CancelTween(turnCountdownTween);
  turnCountdownTween = {};
  // Uses the remembered seat, because actorSeat may already name the next player. A value of -1
  // means no clock is running, so a second call changes nothing.
  if (turnCountdownSeat >= 0)
    if (BaseComp* seat = Seat(turnCountdownSeat)) SetActive(seat->countDown, false);
  turnCountdownSeat = -1;
}

void UIQiuQiu::StartTurnCountdown(int64_t countDown) {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  // The controls are refreshed before the time is looked at, so they are right even when too
  // little time is left for a clock.
  RefreshTurnActions();
  StopTurnCountdown();
  StopStartCountdown();
  // Must follow StopTurnCountdown, which resets this field to -1.
  turnCountdownSeat = d->actorSeat;
  const int32_t seconds = RemainSeconds(countDown, kTurnCap);
  Debuger::Log("时间:{0}", seconds);
  BaseComp* seat = Seat(turnCountdownSeat);
  if (seconds < 1 || !seat) return;
  engine::GameObject* ring = seat->countDown;
  engine::GameObject* label = seat->countDownTime;
  const float total = static_cast<float>(seconds);
  // The value runs from total to 0 in total seconds, so v is the time left. At 7.2 of 15 seconds
  // the label reads 8 and the ring is filled to 0.48.
  turnCountdownTween = TimerManager::TweenValue(Root(), total, 0, total, [this, ring, label, total](float v) {
    const std::string text = std::to_string(static_cast<int32_t>(std::ceil(v)));
    if (UIQiuQiu::TextOf(label)) {
      // The pop plays when the whole number changes, about once a second, and not on every step of
      // the tween.
      if (v > 0 && TextValue(label) != text) PopCountdownText(label->transform());
      SetObjText(label, text);
    }
    // The ring can be destroyed during the count-down, so it is checked at each step; it goes off
    // when the value reaches 0.
    if (ring && engine::Object::IsAlive(ring)) {
      if (auto* image = ring->GetComponent<engine::Image>()) image->SetFillAmount(v / total);
      ring->SetActive(v > 0);
    }
  });
}

}  // namespace Game::QiuQiu
