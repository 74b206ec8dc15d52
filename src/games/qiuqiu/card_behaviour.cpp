/*
 * Builds the tile deck, deals it round robin to the seats, turns tiles face up, swaps the user's
 * tiles between the pairs and gives them back to the asset manager. A tile's view moves from the
 * deck list to its seat's list when it is dealt, and from then on the order of the seat list
 * stands for the places on the table. Moves are tweens whose ends carry the flow on, with progress
 * kept in local flags and in the data manager's dealing and switchDone. Results that arrive
 * meanwhile wait in the data manager and go out when a deal or a switch ends, so every path that
 * stops a tween early has to settle those flags too.
 */
#include "games/qiuqiu/card_behaviour.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "games/qiuqiu/card_calculate.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "games/qiuqiu/rollover_behaviour.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/input/vant_event_listener.h"

namespace Game::QiuQiu {

namespace {

using Cfg = QiuQiuConfig;
using engine::Tweens;
using engine::Vector3;

// Seconds between two stacks of the deck: with 28 tiles the seventh stack appears after 6 * 0.07 =
// 0.42 s.
constexpr float kDeckStackDelay = 0.07f;
// Shorter than one tile's flight, so flights overlap: the 28th tile leaves at 27 * 0.15 = 4.05 s
// and lands at 4.3 s.
constexpr float kDealInterval = 0.15f;
constexpr float kMoveSeconds = 0.25f;
constexpr float kSwitchDelay = 0.3f;
constexpr const char* kDealSound = "Assets/GameData/QiuQiu/Sounds/qiuqiu_sendcard";
constexpr const char* kChangeSound = "Assets/GameData/QiuQiu/Sounds/qiuqiu_changecard";
constexpr const char* kPipSprite = "dianshu_";

QiuQiuDataMgr* Data() { return QiuQiuWorld::DataMgr; }

void PlaySound(const char* path, float volume) {
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(path, 5, volume);
}

// A destroyed engine object can leave a non-null pointer behind, so both the pointer and the
// object are tested.
bool Alive(const engine::Object* o) { return o && engine::Object::IsAlive(o); }

void SetActive(engine::GameObject* go, bool on) {
  if (Alive(go)) go->SetActive(on);
}

Vector3 Offset(const Vector3& base, float dx, float dy = 0) { return Vector3(base.x + dx, base.y + dy, base.z); }

// Where the j-th tile of a seat lies face up.
Vector3 FacePosition(int32_t j, bool local) {
  const Vector3& base = local ? Cfg::SelfCardPos : Cfg::OtherCardPos;
  const float spacing = local ? Cfg::kSelfCardSpacing : Cfg::kOtherFaceSpacing;
  // The gap separates the pairs: tiles 0 and 1 lie at 0 and 1 spacings, tiles 2 and 3 at 2 and 3
  // spacings plus the gap.
  return Offset(base, j * spacing + (j >= 2 ? Cfg::kPairGap : 0));
}

// Announces the showdown with the result that was held back, or with an empty argument when none
// was. The held result is cleared before the dispatch, so it goes out once and a handler that
// stores a new one does not lose it.
void RaiseShowCard() {
  std::any arg;
  if (QiuQiuDataMgr* d = Data(); d && d->deferredCardResult) {
    arg = *d->deferredCardResult;
    d->deferredCardResult.reset();
  }
  UIEventControl::Dispatch(UIEventEnum::QQShowCard, arg);
}

// Works like RaiseShowCard, for the seats whose last tile was held back.
void RaiseLastCards() {
  std::any arg;
  if (QiuQiuDataMgr* d = Data(); d && d->deferredLastCardSeats) {
    arg = *d->deferredLastCardSeats;
    d->deferredLastCardSeats.reset();
  }
  UIEventControl::Dispatch(UIEventEnum::QQSendLastCards, arg);
}

}  // namespace

std::unique_ptr<CardBehaviour>& CardBehaviour::Slot() {
  static std::unique_ptr<CardBehaviour> instance;
  return instance;
}

CardBehaviour* CardBehaviour::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<CardBehaviour>();
  return slot.get();
}

// Unlike Instance, this does not create the object, so the result is null before the first use and
// after Release.
CardBehaviour* CardBehaviour::Existing() { return Slot().get(); }

void CardBehaviour::Release() {
  if (auto& slot = Slot()) {
    // Clearing comes before the destruction because running tweens hold a pointer to this object
    // and the tiles have to go back first.
    slot->ClearAll();
    slot.reset();
  }
}

// Collects the parts of a tile by their child paths. A part that is not found stays null, and the
// later steps on it are skipped.
QQCardView CardBehaviour::MakeView(engine::GameObject* go) {
  QQCardView v;
  v.root = go->transform();
  auto child = [&](const char* path) -> engine::GameObject* {
    engine::Transform* t = v.root->Find(path);
    return t ? t->gameObject() : nullptr;
  };
  v.back = child("back");
  v.face = child("face");
  v.backCover = child("BackCover");
  v.faceCover = child("face/Cover");
  if (engine::GameObject* r = child("rollover")) v.rollover = r->GetComponent<engine::Animator>();
  // The template's animator is bare; without the flip controller the trigger never turns the
  // tile and its face stays under the blank rollover picture.
  RollOverBehaviour::Fit(v.rollover);
  v.topImage = child("face/top");
  v.bottomImage = child("face/bottom");
  return v;
}

// Gives a tile back for reuse. Its tweens are killed and its click handlers dropped first, so that
// neither acts on the tile's next use; the cleared root makes a second return of the same view do
// nothing.
void CardBehaviour::ReturnView(QQCardView& view) {
  if (!Alive(view.root)) return;
  Tweens::Kill(view.root);
  if (auto* l = view.root->gameObject()->GetComponent<Trelm::UGUIPro::VantEventListener>())
    l->onPointerClick = {};
  AssetsManager::Instance().ReleaseObj(view.root->gameObject());
  view.root = nullptr;
}

// Lays the tiles in stacks of four along a centred row, at once or stack by stack. The callback
// runs after the last tile is in place, or immediately for a count of zero or less.
void CardBehaviour::CreateCardDeck(int32_t count, engine::Transform* parent, Callback callback, bool instant) {
  if (count <= 0) {
    if (callback) callback();
    return;
  }
  // The middle of the row in stacks. 28 tiles make 7 stacks, so c is 3 and the stacks lie from +3
  // to -3 spacings; 24 tiles make 6, so c is 2.5 and they lie from +2.5 to -2.5.
  const float c = (count / 4) % 2 == 1 ? static_cast<float>(count / 8) : count / 8 - 0.5f;
  // Shared by the copies of the lambda in the delayed calls. Skipped tiles count down too,
  // otherwise one failed tile would keep the callback from ever running.
  auto remaining = std::make_shared<int32_t>(count);
  auto done = [this, remaining, callback] {
    if (--*remaining > 0) return;
    // Puts the deck into dealing order by the number each tile got as its name.
    std::stable_sort(deck.begin(), deck.end(), [](const QQCardView& a, const QQCardView& b) {
      auto num = [](const QQCardView& v) { return Alive(v.root) ? std::stoi(v.root->name()) : 0; };
      return num(a) < num(b);
    });
    if (callback) callback();
  };
  for (int32_t i = 0; i < count; ++i) {
    engine::GameObject* go = AssetsManager::Instance().InstansObj(Cfg::CardTemplate, parent, true, true, false);
    if (!go) {
      Debuger::Log("CreateCardDeck: no tile template; tile {0} skipped", i);
      done();
      continue;
    }
    QQCardView v = MakeView(go);
    const int32_t k = i / 4;
    // Numbers run backwards inside a stack: i = 0..3 become 3, 2, 1, 0 and i = 5 becomes 6, so the
    // tile made last in a stack is dealt first.
    go->SetName(std::to_string(4 * k + (3 - i % 4)));
    v.root->SetLocalScale(Cfg::DeckCardScale);
    v.root->SetLocalEulerAngles(Vector3::zero());
    v.root->SetLocalPosition(Vector3(Cfg::kDeckStackSpacing * (c - k), 0, 0));
    SetActive(v.back, true);
    SetActive(v.face, false);
    SetActive(v.backCover, false);
    SetActive(v.faceCover, false);
    if (v.rollover) SetActive(v.rollover->gameObject(), false);
    deck.push_back(v);
    if (instant) {
      go->SetActive(true);
      done();
    } else {
      go->SetActive(false);
      engine::Transform* t = v.root;
      Tweens::DelayedCall(k * kDeckStackDelay, [t, done] {
        if (Alive(t)) t->gameObject()->SetActive(true);
        // The target ties the wait to its tile, so the Kill in ReturnView ends it when the deck is
        // cleared early, and the deck callback then does not run.
        done();
      }, false).SetTarget(t);
    }
  }
}

// Deals until each seat holds as many tiles as the list has, counting those it already holds, so
// the same call serves the first tiles and a later fourth one. Only the user's faces are set here;
// other seats get backs.
void CardBehaviour::SendCard(const std::vector<int32_t>& seats, const std::vector<BaseComp>& players,
                             const std::vector<pb::CardInfo>& tiles, bool takesPart, Callback callback,
                             Callback allDealt, bool instant) {
  QiuQiuDataMgr* d = Data();
  if (d) d->dealing = true;
  if (seats.empty() || deck.size() < seats.size()) {
    // Only inconsistent data gets here (28 tiles cover seven seats of four); a deal that never
    // starts must not keep holding the showdown.
    Debuger::Log("SendCard: {0} deck tiles for {1} seats; nothing dealt", deck.size(), seats.size());
    FinishDeal();
    return;
  }
  const int32_t n = static_cast<int32_t>(tiles.size());
  // Plan the round robin first so the last tile is known even when a seat is skipped.
  std::vector<Deal> plan;
  std::map<int32_t, int32_t> counts;
  std::vector<size_t> taken;
  for (size_t i = 0; i < deck.size(); ++i) {
    const int32_t seat = seats[i % seats.size()];
    auto shown = counts.find(seat);
    if (shown == counts.end()) shown = counts.emplace(seat, static_cast<int32_t>(GetSeatCards(seat).size())).first;
    // The round is over at the first seat that is full. With three seats, three tiles each and
    // empty hands, deck tiles 0 to 8 are taken and tile 9 stops the loop.
    if (shown->second >= n) break;
    taken.push_back(i);
    const bool holder = seat >= 0 && seat < static_cast<int32_t>(players.size()) && Alive(players[seat].cardPar);
    if (!holder) {
      Debuger::Log("SendCard: seat {0} has no card holder; skipped", seat);
      // A skipped seat is counted as if served; otherwise it would never fill up and the loop
      // would run on through the deck.
      ++shown->second;
      continue;
    }
    plan.push_back({seat, shown->second, deck[i]});
    ++shown->second;
  }
  // Tiles of skipped seats stay with the deck; dealt tiles leave it.
  std::vector<QQCardView> rest;
  for (size_t i = 0; i < deck.size(); ++i) {
    const bool gone = std::find(taken.begin(), taken.end(), i) != taken.end();
    // A taken tile that no planned deal holds belonged to a skipped seat.
    const bool skipped = gone && std::none_of(plan.begin(), plan.end(), [&](const Deal& p) { return p.view.root == deck[i].root; });
    if (!gone || skipped) rest.push_back(deck[i]);
  }
  deck = std::move(rest);
  if (plan.empty()) {
    Debuger::Log("SendCard: no tile to deal");
    FinishDeal();
    return;
  }
  const size_t total = plan.size();
  for (size_t i = 0; i < total; ++i) {
    const Deal deal = plan[i];
    engine::Transform* t = deal.view.root;
    t->SetParent(players[deal.seat].cardPar, false);
    // Recorded before the tile lands, so clearing or releasing the seat during the flight also
    // reaches tiles still on their way.
    GetSeatCards(deal.seat).push_back(deal.view);
    const int32_t j = deal.index;
    // A user who only watches sees seat 0 dealt as backs, like the other seats.
    const bool local = deal.seat == 0 && takesPart;
    Vector3 target;
    Vector3 rotation;
    if (local) {
      target = FacePosition(j, true);
    } else {
      const Vector3& base = Cfg::SeatCardPos[static_cast<size_t>(deal.seat) % Cfg::SeatCardPos.size()];
      // The backs form a small fan: tiles 0 to 3 sit at heights 0, 0, -1 and -2, and the fourth is
      // pushed 3 further right.
      target = Offset(base, j * Cfg::kOtherBackSpacing + (j == 3 ? 3 : 0), j >= 2 ? -(j - 1) : 0);
      // The tilt falls by one step per tile: +1, 0, -1 and -2 steps, with 4 degrees added back on
      // the fourth.
      rotation = Vector3(0, 0, Cfg::kTiltStep - Cfg::kTiltStep * j + (j == 3 ? 4 : 0));
    }
    const bool last = i + 1 == total;
    if (instant) {
      t->SetLocalPosition(target);
      t->SetLocalEulerAngles(rotation);
      t->SetLocalScale(Vector3::one());
      // The last flag is withheld here so that allDealt runs before FinishDeal. In the animated
      // deal DealtStep finishes the deal first and allDealt follows.
      DealtStep(deal, takesPart, tiles, n, callback, false, true);
      if (last) {
        if (allDealt) allDealt();
        FinishDeal();
      }
      continue;
    }
    const float delay = i * kDealInterval;
    engine::TweenLocalRotate(t, rotation, kMoveSeconds).SetDelay(delay);
    engine::TweenScale(t, Vector3::one(), kMoveSeconds).SetDelay(delay);
    // The landing happens after SendCard has returned, so its lambda keeps copies of the tile list
    // and the callbacks.
    engine::TweenLocalMove(t, target, kMoveSeconds)
        .SetDelay(delay)
        .OnStart([t] {
          PlaySound(kDealSound, 0.5f);
          t->SetLocalEulerAngles(Cfg::DealStartRotation);
        })
        .OnComplete([this, deal, takesPart, tiles, n, callback, allDealt, last, target, rotation, t] {
          // Position, turn and size run as separate tweens; the end of the move sets all three to
          // their final values.
          t->SetLocalPosition(target);
          t->SetLocalEulerAngles(rotation);
          t->SetLocalScale(Vector3::one());
          DealtStep(deal, takesPart, tiles, n, callback, last, false);
          if (last && allDealt) allDealt();
        });
  }
}

// Runs as each tile lands. For the user's own seat it turns the tile up, and the tile that
// completes the hand starts the ordering; the deal's last tile, whatever its seat, ends the deal.
void CardBehaviour::DealtStep(const Deal& deal, bool takesPart, const std::vector<pb::CardInfo>& tiles, int32_t n,
                              const Callback& callback, bool last, bool instant) {
  if (deal.seat == 0 && takesPart) {
    auto& views = GetSeatCards(0);
    QQCardView* view = nullptr;
    // The deal holds a copy of the view, so the seat's own entry is found by its root; its index
    // may have changed since the deal was planned.
    for (auto& v : views)
      if (v.root == deal.view.root) view = &v;
    const pb::CardInfo* tile = deal.index < static_cast<int32_t>(tiles.size()) ? &tiles[deal.index] : nullptr;
    if (n > 3 && !instant) {
      // The user may have reordered the first three tiles, so the index no longer tells which tile
      // is new. With flags 5, 8, 2, 9 in the list and 8, 5, 2 on the table, the first one not
      // shown is 9.
      tile = FindUndealtCard(0, tiles);
      if (!tile) Debuger::Log("SendCard: no undealt tile for the local seat");
    }
    if (view && tile) SetCardFace(*view, deal.index, *tile, true, true, !instant);
    if (deal.index + 1 == n) {
      // An animated deal goes on to sort the hand into its pairs; the callback belongs to the
      // instant deal only.
      if (!instant)
        SwitchCardPos(0);
      else if (callback)
        callback();
    }
  }
  if (last) FinishDeal();
}

void CardBehaviour::FinishDeal() {
  Debuger::Log("SendCard: deal finished");
  // Lowered before the event, so that handlers already see the deal as over.
  if (QiuQiuDataMgr* d = Data()) d->dealing = false;
  RaiseShowCard();
}

// Puts a tile at its face-up place and gives it its values. With animate the face stays hidden
// behind the rollover until ShowFace; without it the face shows at once.
void CardBehaviour::SetCardFace(QQCardView& view, int32_t j, const pb::CardInfo& tile, bool local, bool click,
                                bool animate) {
  if (!Alive(view.root)) return;
  view.root->SetLocalScale(local ? Cfg::SelfCardScale : Cfg::OtherCardScale);
  view.root->SetLocalPosition(FacePosition(j, local));
  view.root->SetLocalEulerAngles(Vector3::zero());
  SetActive(view.back, false);
  SetActive(view.backCover, false);
  SetActive(view.faceCover, false);
  SetActive(view.face, !animate);
  if (view.rollover) {
    // A face shown at once must not stay under a rollover left from an earlier turn.
    SetActive(view.rollover->gameObject(), animate);
    if (animate) view.rollover->SetTrigger(RollOverBehaviour::kFlipTrigger);
  }
  view.topNum = tile.topnum();
  view.bottomNum = tile.bottomnum();
  view.cardFlag = tile.cardflag();
  // Marks the flag as real for IndexOfCardFlag and makes CoverSeatCards use the face cover instead
  // of the back cover.
  view.faceShown = true;
  auto pips = [](engine::GameObject* go, int32_t num) {
    if (!Alive(go)) return;
    const bool valid = num >= 0 && num <= 6;
    if (!valid) Debuger::Log("SetCardFace: pips {0} outside 0-6; no pip image", num);
    // Zero is a valid blank half and hides the image without a log line; 3 loads the sprite
    // dianshu_3.
    go->SetActive(valid && num > 0);
    if (!valid || num == 0) return;
    if (auto* image = go->GetComponent<engine::Image>())
      if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(Cfg::BattleAtlas, kPipSprite + std::to_string(num)))
        image->SetSprite(sprite);
  };
  pips(view.topImage, view.topNum);
  pips(view.bottomImage, view.bottomNum);
  if (local) {
    // One flag serves the whole hand, so the last tile set decides it, and a locked hand stays
    // unclickable whatever the caller asks.
    clickable = click && !locked;
    SetClickHandler(view, clickable);
  }
}

void CardBehaviour::SetClickHandler(QQCardView& view, bool on) {
  if (!Alive(view.root)) return;
  auto* listener = Trelm::UGUIPro::VantEventListener::Get(view.root);
  if (!listener) return;
  const Trelm::UGUIPro::VantEventListener::VoidDelegate handler(this, &CardBehaviour::ClickHandler);
  // Removing before adding keeps a single handler per tile; otherwise a tile set twice would
  // handle one press twice.
  listener->onPointerClick.Remove(handler);
  if (on) listener->onPointerClick.Add(handler);
}

void CardBehaviour::ClickHandler(engine::GameObject* go, engine::PointerEventData*) { OnCardClicked(go); }

void CardBehaviour::OnCardClicked(engine::GameObject* clicked) {
  int32_t position = -1;
  const auto& views = GetSeatCards(0);
  // The index is looked up at the press because switches reorder the list. A tile that is not in
  // the hand gives -1, which ClickCard rejects.
  for (size_t i = 0; i < views.size(); ++i)
    if (clicked && views[i].root == clicked->transform()) position = static_cast<int32_t>(i);
  ClickCard(position);
}

// Brings the seat's tiles into the pairs of the data manager's hand; the order inside a pair is
// ignored. With flags 1, 2, 3, 4 on the table and 1, 3, 2, 4 in the hand, tile 1 goes to the
// second pair and tile 2 to the first.
void CardBehaviour::SwitchCardPos(int32_t seat) {
  switching = true;
  auto& views = GetSeatCards(seat);
  std::vector<int32_t> order;
  if (QiuQiuDataMgr* d = Data())
    for (const auto& c : d->handCards) order.push_back(c.cardflag());
  std::vector<int32_t> toSecond, toFirst;
  for (size_t p = 0; p < views.size(); ++p) {
    // A flag the hand does not contain gives -1, and that tile is in neither list.
    const int32_t q = IndexOfFlag(order, views[p].cardFlag);
    if (p <= 1 && q > 1) toSecond.push_back(static_cast<int32_t>(p));
    if (p > 1 && q >= 0 && q < 2) toFirst.push_back(static_cast<int32_t>(p));
  }
  if (toSecond.size() != toFirst.size()) {
    // Inconsistent tiles: moving half of them would break the pairs, so none move and the
    // switch ends here instead of holding the showdown for ever.
    Debuger::Log("SwitchCardPos: {0} tiles to the second pair but {1} to the first; nothing moved",
                 toSecond.size(), toFirst.size());
    EndSwitch();
    return;
  }
  if (toSecond.empty()) {
    Debuger::Log("SwitchCardPos: the tiles are already in order");
    EndSwitch();
    return;
  }
  for (size_t i = 0; i < toSecond.size(); ++i) {
    // Copies, because the entries change places on the next step while the tweens still need the
    // original tiles. The list has its final order from then on, before the tiles have moved.
    QQCardView a = views[toSecond[i]];
    QQCardView b = views[toFirst[i]];
    SwapViews(views, &views[toSecond[i]], &views[toFirst[i]]);
    if (!Alive(a.root) || !Alive(b.root)) continue;
    const Vector3 pa = a.root->localPosition();
    const Vector3 pb = b.root->localPosition();
    engine::TweenLocalMove(b.root, pa, kMoveSeconds).SetDelay(kSwitchDelay);
    auto move = engine::TweenLocalMove(a.root, pb, kMoveSeconds).SetDelay(kSwitchDelay);
    // One move closes the whole switch, 0.3 + 0.25 = 0.55 s after it was set up.
    if (i + 1 == toSecond.size()) move.OnComplete([this] { EndSwitch(); });
  }
}

void CardBehaviour::EndSwitch() {
  switching = false;
  UIEventControl::Dispatch(UIEventEnum::QQChangeCardDot);
}

// Starts the next arrangement of the user's tiles. Presses are ignored while the hand is locked,
// being dealt or already moving.
void CardBehaviour::ClickCard(int32_t p) {
  QiuQiuDataMgr* d = Data();
  if (locked || !clickable || switching || (d && d->dealing)) return;
  auto& views = GetSeatCards(0);
  const int32_t count = static_cast<int32_t>(views.size());
  if (count == 0) return;
  if (p < 0 || p >= count) {
    Debuger::Log("ClickCard: position {0} is not one of the {1} tiles", p, count);
    return;
  }
  // Further presses wait until OnSwitchFinished raises this again; switchDone stays false for the
  // same time.
  clickable = false;
  if (d) d->switchDone = false;
  std::vector<int32_t> from, to;
  if (count == 3) {
    // With three tiles the pressed one changes with the last. Pressing the last one itself sends
    // tile 0 to the end instead.
    from.push_back(p == 2 ? 0 : p);
    to.push_back(count - 1);
  } else if (count == 4 && d) {
    // With four tiles the pressed position does not matter: each press steps to the next
    // arrangement the calculator gives.
    SwitchMoves moves = CardCalculate::NextSwitchMoves(views, d->combinations);
    from = std::move(moves.fromFirst);
    to = std::move(moves.fromSecond);
  }
  Debuger::Log("ClickCard: {0} from, {1} to", from.size(), to.size());
  if (!from.empty() && from.size() == to.size()) {
    for (size_t i = 0; i < from.size(); ++i)
      HandleSwitch(views, from[i], to[i], static_cast<int32_t>(from.size()), i + 1 == from.size());
  } else {
    // With nothing to move no tween will end the switch, so it ends here and the flags are
    // restored.
    OnSwitchFinished();
  }
}

// Starts the moves for one exchange. The list keeps its old order until SettleSwitch sorts it by
// where the tiles ended up.
void CardBehaviour::HandleSwitch(std::vector<QQCardView>& views, int32_t from, int32_t to, int32_t count,
                                 bool finishing) {
  const int32_t size = static_cast<int32_t>(views.size());
  if (from < 0 || from >= size || to < 0 || to >= size) return;
  std::vector<Vector3> places;
  // Places are read before any tween starts, so each target is a resting place.
  for (const auto& v : views) places.push_back(Alive(v.root) ? v.root->localPosition() : Vector3::zero());
  auto end = [this] {
    // While FinishSwitch completes the tiles one after another, some have not reached their places
    // yet, so the end is only noted and the sort waits.
    if (holdSwitchEnd_) {
      switchEndHeld_ = true;
      return;
    }
    SettleSwitch();
  };
  auto move = [&](int32_t tile, int32_t place, bool carrier) {
    engine::Transform* t = views[tile].root;
    if (!Alive(t)) return;
    auto tween = engine::TweenLocalMove(t, places[place], kMoveSeconds);
    // Exactly one tile per exchange is the carrier; it plays the sound, and in the last exchange
    // its end finishes the switch, so that runs once.
    if (!carrier) return;
    tween.OnStart([] { PlaySound(kChangeSound, 1.0f); });
    if (finishing) tween.OnComplete(end);
  };
  if (Alive(views[from].root)) views[from].root->SetAsLastSibling();
  // A single exchange with position 2 is shown as a shift: the tile goes to the end and those
  // behind it close up. From 0 to 2, A B C D becomes B C D A, which gives the same pairs as
  // swapping A and C.
  if (size == 4 && count == 1 && (from == 2 || to == 2)) {
    const int32_t s = from == 2 ? to : from;
    const int32_t mover = from == 2 ? to : from;
    for (int32_t k = s + 1; k < size; ++k) move(k, k - 1, false);
    move(mover, size - 1, true);
  } else if (size == 4) {
    move(to, from, false);
    move(from, to, true);
  } else if (from == 0) {
    // Three tiles A B C become B C A.
    move(1, 0, false);
    move(2, 1, false);
    move(0, 2, true);
  } else {
    // Three tiles A B C become A C B.
    move(2, 1, false);
    move(1, 2, true);
  }
}

void CardBehaviour::SettleSwitch() {
  auto& seat = GetSeatCards(0);
  // Rebuilds the list from the tiles' x positions, left to right, so it must not run before all of
  // them have arrived.
  std::stable_sort(seat.begin(), seat.end(), [](const QQCardView& a, const QQCardView& b) {
    auto x = [](const QQCardView& v) { return Alive(v.root) ? static_cast<int32_t>(v.root->localPosition().x) : 0; };
    return x(a) < x(b);
  });
  OnSwitchFinished();
}

// Jumps running moves of the user's tiles to their end. A switch that ends on the way is settled
// once, after the last tile is in place.
void CardBehaviour::FinishSwitch() {
  holdSwitchEnd_ = true;
  // A copy: completing a move may reorder the list.
  const std::vector<QQCardView> views = GetSeatCards(0);
  for (const auto& v : views)
    if (Alive(v.root)) Tweens::Complete(v.root);
  holdSwitchEnd_ = false;
  if (switchEndHeld_) {
    switchEndHeld_ = false;
    SettleSwitch();
  }
}

void CardBehaviour::LockOwnCards() {
  // The running switch ends first, so that its messages go out and the hand is at rest; the lock
  // then holds until clearPlayerCard.
  FinishSwitch();
  locked = true;
  clickable = false;
  DisableCardClicks(0);
}

void CardBehaviour::OnSwitchFinished() {
  clickable = !locked;
  // Set before the events, so that handlers see the switch as done and do not hold their messages
  // again.
  if (QiuQiuDataMgr* d = Data()) d->switchDone = true;
  UIEventControl::Dispatch(UIEventEnum::QQChangeCardDot);
  RaiseShowCard();
  RaiseLastCards();
}

void CardBehaviour::ShowFace(engine::Transform* rollover) {
  if (!Alive(rollover)) return;
  rollover->gameObject()->SetActive(false);
  if (engine::Transform* parent = rollover->parent())
    if (engine::Transform* face = parent->Find("face")) face->gameObject()->SetActive(true);
}

// Turns up as many tiles as both lists have. The user's own faces show at once, other seats' tiles
// flip, and clicks are off either way. The result is false only for a seat without tiles.
bool CardBehaviour::ShowSeatCards(int32_t seat, const std::vector<pb::CardInfo>& tiles, bool local) {
  auto& views = GetSeatCards(seat);
  if (views.empty()) {
    Debuger::Log("ShowSeatCards: seat {0} has no tiles", seat);
    return false;
  }
  for (size_t i = 0; i < views.size() && i < tiles.size(); ++i)
    SetCardFace(views[i], static_cast<int32_t>(i), tiles[i], local, false, !local);
  return true;
}

// With release the seat's tiles go back and its entry is removed; otherwise they stay and are
// darkened by the cover that fits the side showing.
void CardBehaviour::CoverSeatCards(int32_t seat, bool release) {
  auto& views = GetSeatCards(seat);
  for (auto& v : views) {
    if (release) {
      ReturnView(v);
      continue;
    }
    if (!v.faceShown) {
      SetActive(v.back, false);
      SetActive(v.backCover, true);
    } else {
      SetActive(v.faceCover, true);
      clickable = false;
      SetClickHandler(v, false);
    }
  }
  if (release) {
    seatCards.erase(seat);
    EndReleasedMoves(seat);
  }
}

void CardBehaviour::EndReleasedMoves(int32_t seat) {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  // The own tiles' switch died with them: its end would have released the held messages.
  if (seat == 0 && (!d->switchDone || switching)) {
    switching = false;
    clickable = true;
    d->switchDone = true;
    RaiseShowCard();
    RaiseLastCards();
  }
  // So did the deal's last move when it was one of these tiles.
  if (d->dealing) {
    bool moving = false;
    // A tile still moving at any seat will carry the deal to its end; only when none moves does
    // the deal have to be finished here.
    for (const auto& [s, views] : seatCards)
      for (const auto& v : views) moving = moving || (Alive(v.root) && Tweens::IsTweening(v.root));
    if (!moving) FinishDeal();
  }
}

std::pair<int32_t, std::string> CardBehaviour::GetSeatPoints(int32_t seat) const {
  auto it = seatCards.find(seat);
  if (it == seatCards.end()) {
    Debuger::Error("GetSeatPoints: no tiles recorded for seat {0}", seat);
    // Marks an unknown seat; a seat with an entry gets its points from the calculator instead.
    return {-1, "0"};
  }
  return CardCalculate::SeatPoints(it->second);
}

std::optional<std::vector<int32_t>> CardBehaviour::GetSeatCardFlags(int32_t seat) const {
  auto it = seatCards.find(seat);
  // A seat without an entry and one with an empty list both give no value. Otherwise the flags
  // follow the current order of the list.
  if (it == seatCards.end() || it->second.empty()) return std::nullopt;
  std::vector<int32_t> flags;
  for (const auto& v : it->second) flags.push_back(v.cardFlag);
  return flags;
}

std::vector<int32_t> CardBehaviour::GetMyCardFlags() const { return GetSeatCardFlags(0).value_or(std::vector<int32_t>{}); }

void CardBehaviour::DisableCardClicks(int32_t seat) {
  for (auto& v : GetSeatCards(seat)) SetClickHandler(v, false);
}

// Asking for an unknown seat adds an empty entry, which is why the const lookups use find. The
// reference holds until the seat is erased.
std::vector<QQCardView>& CardBehaviour::GetSeatCards(int32_t seat) { return seatCards[seat]; }

void CardBehaviour::ClearDeck() {
  for (auto& v : deck) ReturnView(v);
  deck.clear();
}

void CardBehaviour::clearPlayerCard() {
  for (auto& [seat, views] : seatCards)
    for (auto& v : views) ReturnView(v);
  seatCards.clear();
  // A new hand starts unlocked, whatever LockOwnCards did to the last one.
  locked = false;
  clickable = true;
}

void CardBehaviour::ClearAll() {
  ClearDeck();
  clearPlayerCard();
  // The tweens that would have lowered these flags died with the tiles; left set, they would
  // hold every later result and fourth tile of the table session.
  switching = false;
  holdSwitchEnd_ = false;
  switchEndHeld_ = false;
  if (QiuQiuDataMgr* d = Data()) {
    d->dealing = false;
    d->switchDone = true;
  }
}

bool CardBehaviour::SeatHasCard(int32_t seat, int32_t cardFlag) const {
  auto it = seatCards.find(seat);
  return it != seatCards.end() && IndexOfCardFlag(it->second, cardFlag) >= 0;
}

// The result points into the caller's list and is valid only as long as that list.
const pb::CardInfo* CardBehaviour::FindUndealtCard(int32_t seat, const std::vector<pb::CardInfo>& tiles) const {
  for (const auto& t : tiles)
    if (!SeatHasCard(seat, t.cardflag())) return &t;
  return nullptr;
}

int32_t CardBehaviour::IndexOfFlag(const std::vector<int32_t>& flags, int32_t flag) {
  auto it = std::find(flags.begin(), flags.end(), flag);
  return it == flags.end() ? -1 : static_cast<int32_t>(it - flags.begin());
}

// Tiles not yet turned up are passed over, because their flag has not been set and could match by
// chance.
int32_t CardBehaviour::IndexOfCardFlag(const std::vector<QQCardView>& views, int32_t flag) {
  for (size_t i = 0; i < views.size(); ++i)
    if (views[i].faceShown && views[i].cardFlag == flag) return static_cast<int32_t>(i);
  return -1;
}

void CardBehaviour::SwapViews(std::vector<QQCardView>& views, const QQCardView* a, const QQCardView* b) {
  // Entries are matched by address, so both pointers must point into this very list; a pointer to
  // a copy gives -1 and nothing is swapped.
  auto index = [&](const QQCardView* v) -> int32_t {
    for (size_t i = 0; i < views.size(); ++i)
      if (v && &views[i] == v) return static_cast<int32_t>(i);
    return -1;
  };
  const int32_t ia = index(a), ib = index(b);
  if (ia < 0 || ib < 0) {
    Debuger::Log("SwapViews: a tile to swap is missing");
    return;
  }
  std::swap(views[ia], views[ib]);
}

}  // namespace Game::QiuQiu
