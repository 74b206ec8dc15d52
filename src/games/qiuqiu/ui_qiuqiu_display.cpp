// The course of a game on the table window: the count-downs, the start with the banker mark and
// the antes, the deal, the own hand's value, the compare phase, the result with its pools and
// payouts, the purple shells, the clearing of the table and the rebuilding after a reconnect.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/format.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "engine/anim/legacy_animation.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "games/qiuqiu/card_behaviour.h"
#include "games/qiuqiu/coin_behaviour.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_msg_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "games/qiuqiu/rollover_behaviour.h"
#include "games/qiuqiu/table_random.h"
#include "games/qiuqiu/ui_qiuqiu.h"
#include "games/qiuqiu/ui_qiuqiu_view.h"
#include "ui/framework/toast.h"

namespace Game::QiuQiu {

using namespace TableView;
using engine::Vector3;

namespace {

constexpr const char* kStartTickSound = "Assets/GameData/QiuQiu/Sounds/start_countdown";
constexpr const char* kStartSound = "Assets/GameData/QiuQiu/Sounds/qiuqiu_start";
constexpr const char* kGoodCardSound = "Assets/GameData/QiuQiu/Sounds/qiuqiu_goodcard";
constexpr const char* kWinSound = "Assets/GameData/QiuQiu/Sounds/qiuqiu_win";
constexpr const char* kCardTypePrefix = "cardtype_";
constexpr int32_t kDeckSize = 28;
constexpr float kBankerMoveSeconds = 0.6f;
constexpr float kDealerStepSeconds = 0.6f;
constexpr float kRingTurnSeconds = 1.5f;
constexpr float kPopSeconds = 0.15f;
constexpr float kRiseSeconds = 1;
constexpr float kScoreRiseY = 30;
constexpr float kExpRiseY = 110;
const Vector3 kRiseStart(0, -120, 0);

// Rounding up keeps the last second visible: 2.3 shows as "3", 0.4 still as "1", and "0" appears
// only once the value has reached zero.
std::string Ceil(float v) { return std::to_string(static_cast<int32_t>(std::ceil(v))); }

// The number of a count-down tick: shown, and popped when it changes while time is left.
void ShowTick(UIQiuQiu& w, engine::GameObject* label, float v) {
  const std::string text = Ceil(v);
  if (!UIQiuQiu::TextOf(label)) return;
  // The old text must be read before the new one is written. The tween calls this many times a
  // second, and the comparison limits the pop to the moments when the whole number changes.
  const bool changed = TextValue(label) != text;
  UIQiuQiu::SetObjText(label, text);
  if (v > 0 && changed) w.PopCountdownText(label->transform());
}

// A gain ("+" and an amount) rises from below the seat or the shell count, then hides; the
// tween belongs to the object, so it dies with it.
void RiseGain(engine::GameObject* obj, std::function<void()> done) {
  engine::Transform* t = obj->transform();
  // A gain still rising on the same object is stopped first, as two tweens would pull at one
  // position. The text then starts at -120 and ends at 30, a rise of 150 units in one second.
  engine::Tweens::Kill(t);
  t->SetLocalPosition(kRiseStart);
  obj->SetActive(true);
  engine::TweenLocalMoveY(t, kScoreRiseY, kRiseSeconds).OnComplete([done, obj] {
    if (done) done();
    UIQiuQiu::SetActive(obj, false);
  });
}

// Yields null once the dealer's graphic is gone, so callers test the result before they set an
// animation.
engine::AnimationState* DealerState(const engine::Weak<engine::SkeletonGraphic>& person) {
  engine::SkeletonGraphic* g = person.Get();
  return g ? g->animationState() : nullptr;
}

void StopAnimation(engine::GameObject* go) {
  if (go && engine::Object::IsAlive(go))
    if (auto* anim = go->GetComponent<engine::Animation>()) anim->Stop();
}

}  // namespace

// ---- count-downs ----

void UIQiuQiu::OnJoinCountdown(int64_t countDown) {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  // The old count is cancelled before the handle is overwritten; otherwise it would keep writing
  // to the labels with no handle left to stop it. This also hides the seats' marks when less than
  // a second remains and no new count starts.
  StopJoinCountdown();
  const int32_t seconds = RemainSeconds(countDown, d->totalTime);
  Debuger::Log("JoinRoom时间:{0}", seconds);
  if (seconds < 1) return;
  const float total = static_cast<float>(seconds);
  // The value runs from the remaining seconds down to 0 in that many seconds, so the value itself
  // is the time left: with 8 seconds, a tick halfway through receives 4.
  joinCountdownTween = TimerManager::TweenValue(Root(), total, 0, total, [this](float v) { OnJoinCountdownTick(v); });
}

void UIQiuQiu::OnJoinCountdownTick(float value) {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  const int32_t self = QiuQiuWorld::SelfUserId();
  for (const auto& [serverSeat, player] : d->seatPlayers) {
    // The players are read afresh on each tick, so someone who sits down during the count gets a
    // number from the next tick on, and someone who becomes ready is no longer updated. The own
    // seat gets no number here.
    if (player.userId == self || player.isReady) continue;
    BaseComp* seat = Seat(player.localSeat);
    if (!seat) continue;
    ShowTick(*this, seat->joinDownTime, value);
    SetActive(seat->joinDown, value > 0);
  }
}

// Chooses by room state: waiting clears the table and counts down to the start, playing hands over
// to the turn count, comparing opens the compare controls. Other states change nothing.
// RestoreAfterReconnect calls it too, so a branch cannot rely on an earlier phase having run in
// this window.
void UIQiuQiu::CountDownCallback(int64_t countDown) {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!d || !c) return;
  if (d->roomState == pb::WaitingReady) {
    ResetPotAndControls();
    ClearGameMarks();
    StopJoinCountdown();
    StopStartCountdown();
    FlushPendingSeatRequest();
    // While the own hand is still stored, no start count is shown, but the clearing above has
    // already taken place.
    if (!d->handCards.empty()) return;
    const int32_t seconds = RemainSeconds(countDown, kStartCap);
    Debuger::Log("时间:{0}", seconds);
    // The label is reset even if no count follows, so no old number stays behind. It also makes
    // the first tick differ from the text, which lets OnStartCountdownTick play its sound for the
    // first number.
    SetText(c->time, "0");
    if (seconds < 1) return;
    if (engine::Transform* ring = c->downSpr.Get()) {
      // The ring's turn loops without end, so it has to be killed explicitly, here before a new
      // one and in StopStartCountdown. Angles go back to zero because the turn is relative to
      // where the ring stands. FastBeyond360 allows the full turn; a shortest-path rotation by 360
      // degrees would not move at all.
      engine::Tweens::Kill(ring);
      ring->SetLocalEulerAngles(Vector3::zero());
      engine::TweenLocalRotate(ring, Vector3(0, 0, -360), kRingTurnSeconds, engine::RotateMode::FastBeyond360)
          .SetRelative(true)
          .SetEase(engine::Ease::Linear)
          .SetLoops(-1, engine::LoopType::Restart);
    }
    const float total = static_cast<float>(seconds);
    startCountdownTween = TimerManager::TweenValue(Root(), total, 0, total, [this](float v) { OnStartCountdownTick(v); });
  } else if (d->roomState == pb::Playing && d->actorSeat >= 0) {
    StartTurnCountdown(countDown);
  } else if (d->roomState == pb::Comparing) {
    // The marks read the reconnect snapshot, so after a reconnect this must run before
    // ReplayReconnectActions drops it.
    ShowCompareMarks();
    HideAllActionTips();
    StopCompareCountdown();
    StopTurnCountdown();
    HideActionGroups();
    CloseRaisePanel();
    // Onlookers and folded players see the marks of the others but get neither the button nor the
    // count, so this timer submits no hand for them.
    const bool canCompare = IsSelfInGame() && !d->selfFolded;
    SlideInGroup(canCompare, c->ShowBtnBg.Get());
    SetActive(c->ShowBtnBg, canCompare);
    if (!canCompare) return;
    const int32_t seconds = RemainSeconds(countDown, kCompareCap);
    Debuger::Log("时间:{0}", seconds);
    if (seconds < 1) return;
    const float total = static_cast<float>(seconds);
    compareCountdownTween = TimerManager::TweenValue(Root(), total, 0, total, [this](float v) {
      UIQiuQiuDataComponent* data = mData.Get();
      if (!data) return;
      if (auto* label = data->ComperTime.Get()) ShowTick(*this, label->gameObject(), v);
      SetActive(data->ShowTime, v > 0);
      // When time runs out, the hand is sent in the order it has at that moment. SubmitCompare
      // cancels this very tween, so the zero tick does not submit twice.
      if (v <= 0) SubmitCompare();
    });
  }
}

void UIQiuQiu::OnStartCountdownTick(float value) {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!d || !c) return;
  const std::string text = Ceil(value);
  auto* label = c->time.Get();
  // Compared before the label is written below, so the tick sounds once per number and stays
  // silent at zero, where the start sound takes over.
  if (value > 0 && label && label->text() != text) UIQiuQiu::PlayTableSound(kStartTickSound);
  SetText(c->time, text);
  const bool empty = d->handCards.empty();
  SetActive(c->CountDown, value > 0 && empty);
  // The count ends at zero or as soon as the own cards arrive, whichever comes first. Both ways
  // play the start sound, and stopping the tween first keeps it from being played again by a later
  // tick.
  if (value <= 0 || !empty) {
    Debuger::Log("SoundConfig.Start");
    StopStartCountdown();
    UIQiuQiu::PlayTableSound(kStartSound);
  }
}

// The tips object is hidden unless the caller passes true; leaving the argument empty counts as
// false.
void UIQiuQiu::StopStartCountdown(std::optional<bool> hint) {
  UIQiuQiuDataComponent* c = mData.Get();
  // The timer is cancelled before the view is checked, so the count ends even when the view's
  // component is no longer there.
  TimerManager::CancelTween(startCountdownTween);
  startCountdownTween = {};
  if (!c) return;
  if (engine::Transform* ring = c->downSpr.Get()) engine::Tweens::Kill(ring);
  SetActive(c->CountDown, false);
  SetActive(c->Tips, hint.value_or(false));
}

void UIQiuQiu::StopJoinCountdown() {
  TimerManager::CancelTween(joinCountdownTween);
  joinCountdownTween = {};
  // Goes over all seats rather than the seated players, so the mark of a player who left during
  // the count is hidden as well.
  for (int32_t i = 0; i < kSeatCount; ++i)
    if (BaseComp* seat = Seat(i)) SetActive(seat->joinDown, false);
}

void UIQiuQiu::StopCompareCountdown() {
  TimerManager::CancelTween(compareCountdownTween);
  compareCountdownTween = {};
  if (UIQiuQiuDataComponent* c = mData.Get()) SetActive(c->ShowTime, false);
}

void UIQiuQiu::StopAllCountdowns() {
  StopJoinCountdown();
  StopStartCountdown();
  StopTurnCountdown();
  StopCompareCountdown();
}

// ---- the start of a game ----

void UIQiuQiu::OnGameStart(const std::vector<pb::BetsInfo>& bets) {
  // Starts a chain in which each stage begins from the callback of the one before: the antes land
  // (OnAntesLanded), the dealer acts (PlayDealerStep), the deck is ready (OnDeckShuffled), the
  // tiles go out (DealCards). The callbacks look the window up through Inst, since it may have
  // closed in the meantime.
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!d || !c) return;
  MoveBankerMark(true);
  if (d->startActs)
    for (const auto& act : *d->startActs) ShowPlayerAction(act.userid(), act.actioncode(), 0, false);
  coinFlights.clear();
  // Coins move inside this layer, so the seats' world positions are converted to its local space.
  // Without a layer, the seat's own local position is used.
  engine::Transform* layer = c->CoinsMove.Get();
  for (const auto& [serverSeat, player] : d->seatPlayers)
    if (BaseComp* seat = Seat(player.localSeat); seat && seat->root)
      coinFlights.push_back(
          {layer ? layer->InverseTransformPoint(seat->root->position()) : seat->root->localPosition(), bets});
  d->tweenRunning = true;
  CoinBehaviour::Instance()->HandleCoinsToDesk(coinFlights, layer, [] {
    if (UIQiuQiu* w = UIQiuQiu::Inst) w->OnAntesLanded();
  });
}

namespace {

// Seat 0 has a second point for when the own player is not seated. An index outside the table
// falls back to the ordinary point of seat 0, even for an onlooker.
Vector3 BankerPoint(int32_t localSeat, bool seated) {
  if (localSeat == 0 && !seated) return QiuQiuConfig::BankerIconPosStanding;
  if (localSeat < 0 || localSeat >= QiuQiuConfig::kSeatCount) return QiuQiuConfig::BankerIconPos[0];
  return QiuQiuConfig::BankerIconPos[static_cast<size_t>(localSeat)];
}

}  // namespace

void UIQiuQiu::MoveBankerMark(bool animate) {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  engine::Transform* mark = c ? c->Banker.Get() : nullptr;
  if (!d || !mark) return;
  const bool seated = d->IsSelfSeated();
  const int32_t banker = d->bankerSeat;
  const Vector3 target = BankerPoint(banker, seated);
  if (!animate) {
    engine::Tweens::Kill(mark);
    mark->SetLocalPosition(target);
  } else {
    auto next = [](int32_t s) { return s + 1 > 6 ? 0 : s + 1; };
    // The mark slides in from the seat numbered one higher, wrapping after 6: for banker 3 it
    // starts at 4, for banker 6 at 0.
    int32_t start = next(banker);
    if (!mark->gameObject()->activeSelf()) {
      // The first game at this table: the mark comes from the first occupied seat after the
      // banker.
      int32_t probe = start;
      bool found = false;
      // With banker 5 and players on 1 and 5, the probe goes 6, 0, 1 and stops at 1. The banker's
      // own seat is tried last, so if nobody else is seated the mark starts where it ends. If no
      // seat is found, the start stays one above the banker.
      for (int32_t tries = 0; tries < kSeatCount; ++tries) {
        if (d->HasLocalSeat(probe)) {
          found = true;
          break;
        }
        probe = next(probe);
      }
      if (found) {
        start = probe;
      } else {
        Debuger::Error("庄家位置处理有误");
      }
    }
    Debuger::Log("lastBanker:{0}", start);
    engine::Tweens::Kill(mark);
    mark->SetLocalPosition(BankerPoint(start, seated));
    engine::TweenLocalMove(mark, target, kBankerMoveSeconds).SetEase(engine::Ease::Linear);
  }
  // Shown only at the end, because the hidden state is what told the code above that this is the
  // first game.
  mark->gameObject()->SetActive(true);
}

void UIQiuQiu::OnAntesLanded() {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  // The pot's number changes when the coins land, not when they set off. Without own cards the
  // dealer's steps are left out and the chain ends here.
  NumScroll(d->totalBets);
  if (d->handCards.empty()) return;
  TimerManager::DelayCallRepeat(Root(), kDealerStepSeconds, 1, [](int32_t step) {
    if (UIQiuQiu* w = UIQiuQiu::Inst) w->PlayDealerStep(step);
  });
}

void UIQiuQiu::PlayDealerStep(int32_t step) {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!d || !c) return;
  if (step == 1) {
    if (auto* state = DealerState(c->Person)) state->SetAnimation(0, QiuQiuConfig::DealerDealAnim, false);
  } else if (step == 0) {
    // The hand is checked again because time has passed since the antes landed and the cards may
    // have been cleared. In that case no deck is built and the dealer returns to idling.
    if (!d->handCards.empty()) {
      CardBehaviour::Instance()->CreateCardDeck(kDeckSize, c->CardDeckPar.Get(), [] {
        if (UIQiuQiu* w = UIQiuQiu::Inst) w->OnDeckShuffled();
      }, false);
    } else if (auto* state = DealerState(c->Person)) {
      state->SetAnimation(0, QiuQiuConfig::DealerIdleAnim, true);
    }
  }
}

void UIQiuQiu::OnDeckShuffled() {
  if (UIQiuQiuDataComponent* c = mData.Get())
    if (auto* state = DealerState(c->Person)) state->SetAnimation(0, QiuQiuConfig::DealerIdleAnim, true);
  DealCards();
}

// ---- the deal ----

void UIQiuQiu::DealCards(const std::optional<std::vector<int32_t>>& seats) {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  ClearPreselection();
  RefreshCallToggle();
  HideAllActionTips();
  // No list means every occupied seat. OnSendLastCards passes its own list, so a later tile goes
  // just to the seats it names.
  const std::vector<int32_t> list = seats ? *seats : std::vector<int32_t>(d->GetAllLocalSeats());
  std::vector<pb::CardInfo> hand = d->handCards;
  if (hand.empty()) return;
  const int32_t num = TableRandom::Range(0, 10);
  Debuger::Log("num:{0}", num);
  // Works on a copy, so the stored hand keeps its order and only the order handed to the deal
  // changes. A hand of more than three tiles is not reversed, whatever the number drawn.
  if (hand.size() <= 3 && num <= 4) std::reverse(hand.begin(), hand.end());
  d->tweenRunning = true;
  HandleSendCard(hand, list, IsSelfInGame() && !d->selfFolded, false, {});
}

void UIQiuQiu::HandleSendCard(const std::vector<pb::CardInfo>& hand, const std::vector<int32_t>& seats,
                              bool showOwnFaces, bool reconnect, std::function<void()> done) {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!d || !c) return;
  // The banker first, then down from the banker, wrapping from 0 to 6: every valid seat of the
  // list once, in at most seven steps (a seat outside 0-6 is no seat of this table).
  dealOrder.clear();
  const int32_t first = d->bankerSeat >= 0 && d->bankerSeat < kSeatCount ? d->bankerSeat : 0;
  for (int32_t k = 0; k < kSeatCount; ++k) {
    // Adding the seat count keeps the left side from going negative, as the remainder in C++ would
    // then be negative too. With banker 2 and seats 0, 2 and 5, the steps visit 2, 1, 0, 6, 5, 4,
    // 3 and the order becomes 2, 0, 5.
    const int32_t s = (first - k + kSeatCount) % kSeatCount;
    if (std::find(seats.begin(), seats.end(), s) != seats.end()) dealOrder.push_back(s);
  }
  CardBehaviour::Instance()->SendCard(
      dealOrder, c->Players, hand, showOwnFaces,
      [] {
        Debuger::Log("自己的发送完毕");
        if (UIQiuQiu* w = UIQiuQiu::Inst) w->ShowOwnHandValue();
      },
      [done] {
        // The caller's step runs even if the window has closed, so the functions passed in check
        // Inst themselves. The deferred seats are dropped and a waiting seat request is sent on
        // only after that step.
        if (done) done();
        UIQiuQiu* w = UIQiuQiu::Inst;
        if (!w) return;
        if (QiuQiuDataMgr* data = UIQiuQiu::Data()) data->deferredLastCardSeats.reset();
        w->FlushPendingSeatRequest();
      },
      reconnect);
}

void UIQiuQiu::OnSendLastCards(const std::vector<int32_t>& seats) {
  if (seats.empty()) return;
  Debuger::Log("开始发最后一张牌.........");
  DealCards(seats);
}

// ---- the own hand ----

void UIQiuQiu::ShowOwnHandValue() {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!d || !c) return;
  const bool inGame = IsSelfInGame();
  if (inGame)
    if (BaseComp* seat = Seat(0)) {
      // Below 2 the hand is shown by its points; from 2 upwards it has a special type, which
      // replaces the points and switches off taps on the tiles.
      if (d->cardType < 2) {
        SetActive(seat->specialType, false);
        ShowCardPoints(0, true);
      } else {
        SetActive(seat->cardDot, false);
        if (CardBehaviour* cards = CardBehaviour::Existing()) cards->DisableCardClicks(0);
        // This can run again for a hand already on show, for instance after a further deal.
        // Testing visibility keeps the sound from repeating until the mark has been hidden again.
        if (!Shown(seat->specialType)) {
          UIQiuQiu::PlayTableSound(kGoodCardSound);
          if (seat->cardType)
            SetAtlasSprite(kLoadAtlas, kCardTypePrefix + std::to_string(d->cardType),
                           seat->cardType->GetComponent<engine::Image>());
          SetActive(seat->specialType, true);
        }
      }
    }
  const CardBehaviour* cards = CardBehaviour::Existing();
  // The switch icon needs all of these at once: an ordinary hand, a player in the game who has not
  // folded, tiles in hand, and tiles that are not locked. With no card object yet, the hand counts
  // as unlocked.
  SetActive(c->SwitchIcon,
            d->cardType < 2 && inGame && !d->selfFolded && !d->handCards.empty() && !(cards && cards->locked));
}

void UIQiuQiu::ShowCardPoints(int32_t localSeat, bool pop) {
  BaseComp* seat = Seat(localSeat);
  if (!seat) return;
  CardBehaviour* cards = CardBehaviour::Existing();
  // A first value of -1 stands for "no points": the texts are still written, but the last line
  // hides the whole box, and no pop is started.
  const std::pair<int32_t, std::string> points = cards ? cards->GetSeatPoints(localSeat) : std::make_pair(-1, "0");
  if (engine::Text* first = UIQiuQiu::TextOf(seat->num1)) {
    first->SetColor(points.first == 9 ? QiuQiuConfig::PointsColorNine : QiuQiuConfig::PointsColor);
    first->SetText(std::to_string(points.first));
  }
  SetObjText(seat->num2, points.second);
  SetActive(seat->dotKuang, points.first > 8);
  if (pop && points.first >= 0) PopCardPoints(localSeat);
  SetActive(seat->cardDot, points.first >= 0);
}

void UIQiuQiu::PopCardPoints(int32_t localSeat) {
  BaseComp* seat = Seat(localSeat);
  if (!seat || !seat->cardDot || !engine::Object::IsAlive(seat->cardDot)) return;
  engine::Transform* t = seat->cardDot->transform();
  // An interrupted pop could leave the box enlarged, so the scale returns to one first. The second
  // tween waits 0.15 seconds, exactly as long as the first lasts, which makes the whole pop 0.3
  // seconds.
  engine::Tweens::Kill(t);
  t->SetLocalScale(Vector3::one());
  engine::TweenScale(t, QiuQiuConfig::PointsPopScale, kPopSeconds).SetEase(engine::Ease::OutBack);
  engine::TweenScale(t, Vector3::one(), kPopSeconds).SetDelay(kPopSeconds).SetEase(engine::Ease::OutBack);
}

void UIQiuQiu::OnSwitchCardsClick() {
  CardBehaviour* cards = CardBehaviour::Existing();
  if (!cards) return;
  const int32_t count = static_cast<int32_t>(cards->GetSeatCards(0).size());
  // An empty hand stops here, since a random index needs at least one tile to choose from.
  if (count == 0) return;
  // A full hand moves to its next arrangement whatever the index; a shorter hand swaps the tile
  // at the index with the last one.
  cards->ClickCard(TableRandom::Range(0, count));
}

// ---- compare ----

void UIQiuQiu::ShowCompareMarks() {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  for (const auto& [serverSeat, player] : d->seatPlayers) {
    const auto& listed = d->compareUserIds;
    const bool show = std::find(listed.begin(), listed.end(), player.userId) != listed.end();
    // Only a reconnect snapshot can mark a player as done at this point. In a running game every
    // listed player starts as waiting, and OnCompareSure changes the seats one by one.
    bool confirmed = false;
    if (d->reconnectSnapshot) {
      const auto& ids = d->reconnectSnapshot->userIds;
      confirmed = std::find(ids.begin(), ids.end(), player.userId) != ids.end();
    }
    SetCompareMark(player.localSeat, show, confirmed);
  }
}

void UIQiuQiu::SetCompareMark(int32_t localSeat, bool show, bool confirmed) {
  BaseComp* seat = Seat(localSeat);
  if (!seat) return;
  StopAnimation(seat->cardReady);
  SetActive(seat->cardReady, show);
  if (show && seat->cardReady)
    if (auto* anim = seat->cardReady->GetComponent<engine::Animation>())
      anim->Play(confirmed ? QiuQiuConfig::StatusDoneAnim : QiuQiuConfig::StatusWaitAnim);
}

void UIQiuQiu::OnCompareSure(int32_t localSeat) { SetCompareMark(localSeat, true, true); }

void UIQiuQiu::SubmitCompare() {
  // Stopping the count first keeps its last tick from sending the hand a second time when this is
  // called before time is up.
  StopCompareCountdown();
  CardBehaviour* cards = CardBehaviour::Existing();
  // A switch still moving ends first, so the order sent is the order the player sees, and no
  // later tap rearranges what the server already has.
  if (cards) cards->LockOwnCards();
  // Without a card object an empty order is sent; the request still goes out.
  const std::vector<int32_t> order = cards ? cards->GetMyCardFlags() : std::vector<int32_t>{};
  if (QiuQiuMsgMgr* msg = Msg()) msg->SendOperateCompareReq(order);
  if (UIQiuQiuDataComponent* c = mData.Get()) {
    SetActive(c->ShowBtnBg, false);
    SetActive(c->SwitchIcon, false);
  }
}

// ---- the result ----

bool UIQiuQiu::IsHandRevealed(const pb::PlayerCardDatas& player) {
  // One card with flag 0 is enough to keep a hand hidden. A player listed with no cards at all
  // counts as revealed, because all_of is true for an empty range.
  return std::all_of(player.cards().begin(), player.cards().end(),
                     [](const pb::CardInfo& card) { return card.cardflag() > 0; });
}

void UIQiuQiu::ShowCardCallback(const pb::CardResultNotify* result) {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!result || !d || !c) return;
  d->showingResult = true;
  d->showCardRunning = true;
  Debuger::Log("ShowCardCallback");
  // The compare count must end here, or its zero tick would still submit a hand after the result
  // has come.
  StopAllCountdowns();
  SetActive(c->ShowBtnBg, false);
  HideActionGroups();
  CloseRaisePanel();
  SetActive(c->SwitchIcon, false);
  CardBehaviour* cards = CardBehaviour::Instance();
  cards->DisableCardClicks(0);
  cards->ClearDeck();
  d->tweenRunning = true;
  const int32_t self = QiuQiuWorld::SelfUserId();
  for (const auto& p : result->playercards()) {
    const int32_t localSeat = d->GetLocalSeat(p.userid());
    Debuger::Log("显示牌玩家userid:{0}   localid:{1}", p.userid(), localSeat);
    BaseComp* seat = Seat(localSeat);
    if (!seat) continue;
    SetCompareMark(localSeat, false, false);
    SetActive(seat->operateTip, false);
    SetActive(seat->settle, false);
    // A hand that stays hidden has had its marks cleared above, but its tiles are not turned and
    // no value is shown.
    if (!IsHandRevealed(p)) continue;
    // The turning tiles tell the window when to show their faces.
    for (QQCardView& view : cards->GetSeatCards(localSeat)) RollOverBehaviour::Fit(view.rollover);
    const bool own = p.userid() == self;
    if (!cards->ShowSeatCards(localSeat, {p.cards().begin(), p.cards().end()}, own)) continue;
    if (p.cardtype() < 2) {
      // The points pop for the other players only; the own points were already on show through
      // ShowOwnHandValue.
      ShowCardPoints(localSeat, !own);
      SetActive(seat->specialType, false);
    } else {
      SetActive(seat->cardDot, false);
      if (seat->cardType)
        SetAtlasSprite(kLoadAtlas, kCardTypePrefix + std::to_string(p.cardtype()),
                       seat->cardType->GetComponent<engine::Image>());
      if (!Shown(seat->specialType)) SetActive(seat->specialType, true);
    }
  }
  CoinBehaviour::Instance()->CoinsToSlidePools(d->betPools, {result->betpools().begin(), result->betpools().end()},
                                               c->SidePool.Get(), c->CoinsMove.Get());
}

void UIQiuQiu::OnCreatePoolFinish() {
  // The stored result is dropped before the first payment, then the pools are paid one after
  // another from position 0.
  if (QiuQiuDataMgr* d = Data()) d->deferredCardResult.reset();
  PayPool(0);
}

// Pays one pool and returns at once; the next follows from the callback in CoinToWinner. With
// three pools the positions run 0, 1, 2, and after the last one the experience texts and then the
// deferred exits take their turn.
void UIQiuQiu::PayPool(int32_t index) {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  const int32_t count = static_cast<int32_t>(d->poolWinners.size());
  if (index < 0 || index >= count) {
    // No pool to pay (a result without pools): the payout ends here rather than never.
    AddExpTween([] {
      if (UIQiuQiu* w = UIQiuQiu::Inst) {
        w->ReplayDeferredExits();
        w->FlushPendingSeatRequest();
      }
    });
    return;
  }
  CoinToWinner(d->poolWinners[static_cast<size_t>(index)], index, count);
}

void UIQiuQiu::CoinToWinner(const QiuQiuPoolWinners& winners, int32_t position, int32_t poolCount) {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!d || !c) return;
  engine::Transform* layer = c->CoinsMove.Get();
  // A winner without a seat gets an empty entry instead of being skipped. The callbacks receive an
  // index into this list and use it on the winners, so both must keep the same length and order.
  std::vector<std::optional<Vector3>> positions;
  for (const auto& g : winners.winners) {
    BaseComp* seat = Seat(d->GetLocalSeat(g.userid()));
    if (seat && seat->root)
      positions.emplace_back(layer ? layer->InverseTransformPoint(seat->root->position()) : seat->root->localPosition());
    else
      positions.emplace_back(std::nullopt);
  }
  // The callbacks run long after this function has returned, so they hold their own copy of the
  // winners instead of a reference into the pool data, which may have changed by then.
  const std::vector<pb::GetBetsPlayers> list = winners.winners;
  auto seatOf = [list](int32_t j) -> int32_t {
    QiuQiuDataMgr* data = UIQiuQiu::Data();
    if (!data || j < 0 || j >= static_cast<int32_t>(list.size())) return -1;
    return data->GetLocalSeat(list[static_cast<size_t>(j)].userid());
  };
  auto started = [list, seatOf](int32_t j) {
    UIQiuQiu* w = UIQiuQiu::Inst;
    QiuQiuDataMgr* data = UIQiuQiu::Data();
    if (!w || !data) return;
    // The seat is looked up when the coins set off, not when the payout was prepared, as players
    // may have moved or left in between.
    const int32_t s = seatOf(j);
    if (BaseComp* seat = w->Seat(s)) SetActive(seat->settle, true);
    if (list[static_cast<size_t>(j)].userid() == QiuQiuWorld::SelfUserId() && data->isWin) UIQiuQiu::PlayTableSound(kWinSound);
  };
  auto arrived = [list, seatOf](int32_t j) {
    UIQiuQiu* w = UIQiuQiu::Inst;
    if (!w) return;
    const int32_t s = seatOf(j);
    const pb::GetBetsPlayers g = list[static_cast<size_t>(j)];
    // The balance is written once the gain has risen, and it is set to the total sent with the
    // result rather than added up here. If the seat is gone, AddScoreTween calls back at once, so
    // the stored balance is still updated for a player who is known.
    w->AddScoreTween(s, g.getbetsnum(), [g, s] {
      UIQiuQiu* win = UIQiuQiu::Inst;
      QiuQiuDataMgr* data = UIQiuQiu::Data();
      if (!win || !data) return;
      if (QiuQiuPlayer* p = data->GetPlayer(g.userid())) p->carryBets = g.totalbets();
      if (BaseComp* seat = win->Seat(s)) {
        SetObjText(seat->goldNum, Money(g.totalbets()));
        SetActive(seat->settle, false);
      }
    });
  };
  // The next pool is the next in the payout list, whatever index the paid pool carries: two
  // entries with one index must not pay the same pool again and again.
  auto paid = [position, poolCount](int32_t) {
    UIQiuQiu* w = UIQiuQiu::Inst;
    if (!w) return;
    if (position + 1 < poolCount) {
      w->PayPool(position + 1);
      return;
    }
    w->AddExpTween([] {
      if (UIQiuQiu* win = UIQiuQiu::Inst) {
        win->ReplayDeferredExits();
        win->FlushPendingSeatRequest();
      }
    });
  };
  CoinBehaviour::Instance()->CoinsDiffuse(winners.index, positions, arrived, paid, started);
}

void UIQiuQiu::AddScoreTween(int32_t localSeat, int64_t amount, std::function<void()> done) {
  BaseComp* seat = Seat(localSeat);
  // With nothing to animate, the callback still runs at once, because callers put their follow-up
  // work in it.
  if (!seat || !seat->addScore || !engine::Object::IsAlive(seat->addScore)) {
    if (done) done();
    return;
  }
  SetObjText(seat->addScore, "+" + Money(amount));
  RiseGain(seat->addScore, std::move(done));
}

void UIQiuQiu::AddExpTween(std::function<void()> done) {
  QiuQiuDataMgr* d = Data();
  // With no experience to show, the callback runs immediately; the end of the payout hangs on it.
  if (!d || !d->expPlayers || d->expPlayers->empty()) {
    if (done) done();
    return;
  }
  const std::vector<pb::GetExpPlayers> list = *d->expPlayers;
  for (size_t i = 0; i < list.size(); ++i) {
    // All texts rise side by side for the same time, so one entry, the last, carries the callback.
    // Giving it to more would end the payout several times.
    const bool last = i + 1 == list.size();
    const pb::GetExpPlayers entry = list[i];
    BaseComp* seat = Seat(d->GetLocalSeat(entry.userid()));
    auto finish = [done, entry] {
      if (done) done();
      if (entry.istodaylimit()) Trelm::UIFramwork::ToastManager::ShowToast("d_ExpLimit", true);
    };
    if (!seat || !seat->addExp || !engine::Object::IsAlive(seat->addExp)) {
      // The last entry's player has left: its text cannot rise, the payout still ends.
      if (last) finish();
      continue;
    }
    engine::GameObject* text = seat->addExp;
    engine::Transform* t = text->transform();
    engine::Tweens::Kill(t);
    t->SetLocalPosition(Vector3::zero());
    SetObjText(text, core::Format("+{0}EXP", entry.getexp()));
    auto move = engine::TweenLocalMoveY(t, kExpRiseY, kRiseSeconds);
    move.OnStart([text] { SetActive(text, true); });
    move.OnComplete([text, last, finish] {
      SetActive(text, false);
      if (last) finish();
    });
  }
}

// ---- purple shells ----

void UIQiuQiu::OnAddShellCount(const JackPotShell& shell) {
  // The stored count changes at once, while the label follows when the gain has finished rising.
  // If the gain object is gone, AddShellTween calls back directly and the label is still
  // refreshed.
  if (QiuQiuDataMgr* d = Data()) d->rpCount = shell.TotalNum;
  AddShellTween(shell.AddNum, [] {
    if (UIQiuQiu* w = UIQiuQiu::Inst) w->RefreshShellCount();
  });
}

void UIQiuQiu::AddShellTween(int64_t amount, std::function<void()> done) {
  UIQiuQiuDataComponent* c = mData.Get();
  engine::GameObject* obj = c ? c->AddShellObj.Get() : nullptr;
  if (!obj) {
    if (done) done();
    return;
  }
  SetText(c->AddShell, "+" + Money(amount));
  RiseGain(obj, std::move(done));
}

void UIQiuQiu::RefreshShellCount() {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (d && c) SetText(c->shellNum, Money(d->rpCount));
}

void UIQiuQiu::OnShellMoving() {
  if (BaseComp* seat = Seat(0)) SetActive(seat->settle, true);
}

// ---- the end of a game ----

void UIQiuQiu::OnGameEndClearCard() {
  QiuQiuDataMgr* d = Data();
  ResetPotAndControls();
  ClearGameMarks();
  StopAllCountdowns();
  FlushPendingSeatRequest();
  ReplayDeferredExits();
  if (!d) return;
  // Must come after ClearGameMarks, which hides the ready marks on all seats; in the other order
  // they would vanish again. The clearing above runs even when no game data is left.
  for (const auto& [serverSeat, player] : d->seatPlayers)
    if (BaseComp* seat = Seat(player.localSeat)) SetActive(seat->ready, true);
  d->showingResult = false;
  d->showCardRunning = false;
}

void UIQiuQiu::ClearGameMarks() {
  for (int32_t i = 0; i < kSeatCount; ++i) {
    BaseComp* seat = Seat(i);
    if (!seat) continue;
    for (engine::GameObject* part : {seat->cardDot, seat->bailk, seat->allIn, seat->specialType, seat->operateTip,
                                     seat->bailkMask, seat->ready, seat->settle})
      SetActive(part, false);
    SetCompareMark(i, false, false);
  }
  // Existing may return null, in which case there is nothing to clear.
  if (CardBehaviour* cards = CardBehaviour::Existing()) cards->ClearAll();
  if (CoinBehaviour* coins = CoinBehaviour::Existing()) coins->ClearCoins();
}

// ---- reconnect ----

void UIQiuQiu::RestoreAfterReconnect() {
  QiuQiuDataMgr* d = Data();
  UIQiuQiuDataComponent* c = mData.Get();
  if (!d || !c || !d->reconnectSnapshot) return;
  Debuger::Log("断线重连");
  NumScroll(d->totalBets);
  MoveBankerMark(false);
  // Has to precede the coins and cards: in the waiting state it calls ClearGameMarks, which would
  // wipe whatever had been laid out before. It also needs the snapshot, which lives until
  // ReplayReconnectActions.
  CountDownCallback(d->reconnectSnapshot->countDown);
  CoinBehaviour::Instance()->CoinsToDeskAtOnce(d->reconnectSnapshot->chips, c->CoinsMove.Get());
  CardBehaviour::Instance()->CreateCardDeck(kDeckSize, c->CardDeckPar.Get(), [] {
    if (UIQiuQiu* w = UIQiuQiu::Inst) w->DealAfterReconnect();
  }, true);
}

void UIQiuQiu::DealAfterReconnect() {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  const std::vector<int32_t> seats = d->GetAllLocalSeats();
  // The hand is dealt in its stored order, without the chance reversal of DealCards. The players'
  // actions are replayed once the deal is finished.
  HandleSendCard(d->handCards, seats, IsSelfInGame(), true, [] {
    if (UIQiuQiu* w = UIQiuQiu::Inst) w->ReplayReconnectActions();
  });
}

void UIQiuQiu::ReplayReconnectActions() {
  QiuQiuDataMgr* d = Data();
  if (!d || !d->reconnectSnapshot) return;
  // The loop runs over a copy, so it stays valid whatever ShowPlayerAction does to the game data.
  // Dropping the snapshot afterwards makes a second call do nothing and ends its influence on the
  // compare marks.
  const std::vector<pb::PlayerGameData> actions = d->reconnectSnapshot->playerDatas;
  for (const auto& a : actions) ShowPlayerAction(a.userid(), a.actioncode(), a.addtotalbets(), true);
  d->reconnectSnapshot.reset();
}

void UIQiuQiu::OnCardRollOver(engine::Transform* card) { CardBehaviour::ShowFace(card); }

}  // namespace Game::QiuQiu
