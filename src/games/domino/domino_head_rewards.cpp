// The seat head's reward animations: coins flying from a payer's head to the receiver's, and
// the paid, received, experience and shell amounts floating up over the heads. A number's
// float-up also books the amount on the head (and on the user's wallet copy) when it starts.
#include <algorithm>

#include "assets/assets_manager.h"
#include "core/base_t.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "games/domino/domino_head.h"
#include "games/domino/domino_manager.h"
#include "net/protocol/domino.pb.h"
#include "ui/framework/ui_hooks.h"

namespace Game::Domino {

namespace {

using engine::Vector3;

DominoManager* Mgr() { return DominoManager::Inst; }

void Show(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// s of the arc's middle: the pairs that face each other across the table bend one way.
float ArcSide(int32_t from, int32_t to) {
  const bool facing = (from == 0 && to == 1) || (from == 1 && to == 0) || (from == 2 && to == 3) ||
                      (from == 3 && to == 2);
  return facing ? 0.5f : -0.5f;
}

}  // namespace

// Moves obj from fromY to rest in 1.2 seconds once the delay is over. The object is put at rest
// first because From() turns the tween round and takes the present place as its end. onStart may
// be empty; it runs when the delay has passed, so whatever it books is booked then and not at the
// call.
void DominoHead::FloatUp(engine::GameObject* obj, engine::CanvasGroup* group, const Vector3& rest, float fromY,
                         float delay, std::function<void()> onStart) {
  engine::Transform* t = obj->transform();
  t->SetLocalPosition(rest);
  engine::TweenLocalMoveY(t, fromY, 1.2f)
      .From()
      .SetDelay(delay)
      .OnStart([obj, group, onStart = std::move(onStart)] {
        if (onStart) onStart();
        Show(obj, true);
        // An earlier run may have faded the group to 0; without this the shown number would stay
        // invisible.
        if (group) group->alpha = 1.0f;
      })
      .OnComplete([this, obj, group] { FinishNumber(obj, group); });
}

// Ends a float-up with a half-second fade and then hiding, or with hiding at once.
// StopAllAnimation clears isAnimating before it finishes the tweens, so a number completed by it
// takes the second way and starts no new fade.
void DominoHead::FinishNumber(engine::GameObject* obj, engine::CanvasGroup* group) {
  if (isAnimating && group) {
    engine::TweenFade(group, 0.0f, 0.5f).OnComplete([obj] { Show(obj, false); });
  } else {
    Show(obj, false);
  }
}

// Returns before touching isAnimating when there is nothing to win or no player on the seat. The
// number and the optional tip share one start time, and the balance changes inside the number's
// start callback, not here.
void DominoHead::WinMoney(int64_t amount, bool showTip, float delay) {
  EnsureInit();
  if (amount == 0 || !playerInfo) return;
  isAnimating = true;
  const float wait = numberDelay + delay;
  if (engine::GameObject* num = winNumObj.Get()) {
    FloatUp(num, winNumGroup.Get(), numberPos, numberFromY, wait, [this, amount] {
      if (winNumText) winNumText->SetText("+" + VantHelper::OptimizeMoney(amount));
      // Checked again because this runs after the delay, when the seat may have lost its player.
      if (!playerInfo) return;
      if (IsPointsTable()) {
        const int64_t v = playerInfo->integral() + amount;
        playerInfo->set_integral(v);
        if (isSelf && Mgr() && Mgr()->gameRoomInfo) {
          Mgr()->gameRoomInfo->mutable_selfplayer()->mutable_playershowinfo()->set_integral(v);
          Debuger::Log("WinMoney:{0},Add:{1}", v, amount);
        }
        if (jifenText) jifenText->SetText(PointsText(v));
      } else {
        // The sum is taken from the balance at start time, so two wins under way both count: 1000
        // with +200 and then +300 ends at 1500.
        const int64_t v = playerInfo->money() + amount;
        playerInfo->set_money(v);
        if (isSelf && Mgr() && Mgr()->gameRoomInfo) {
          Mgr()->gameRoomInfo->mutable_selfplayer()->set_money(v);
          Debuger::Log("WinMoney:{0},Add:{1}", v, amount);
        }
        if (moneyText) moneyText->SetText(VantHelper::OptimizeMoney(v));
      }
    });
  }
  if (showTip)
    if (engine::GameObject* tip = winTipObj.Get()) FloatUp(tip, winTipGroup.Get(), winTipPos, winTipFromY, wait, {});
}

// Works like WinMoney, but showNumber false only keeps the number from being shown: the tween
// still runs and its start still books the amount.
void DominoHead::LoseMoney(int64_t amount, float delay, bool showNumber) {
  EnsureInit();
  if (amount == 0 || !playerInfo) return;
  isAnimating = true;
  engine::GameObject* num = loseNumObj.Get();
  auto book = [this, amount] {
    if (loseNumText) loseNumText->SetText("-" + VantHelper::OptimizeMoney(amount));
    if (!playerInfo) return;
    if (IsPointsTable()) {
      // Points may go below 0.
      const int64_t v = playerInfo->integral() - amount;
      playerInfo->set_integral(v);
      if (isSelf && Mgr() && Mgr()->gameRoomInfo) {
        Mgr()->gameRoomInfo->mutable_selfplayer()->mutable_playershowinfo()->set_integral(v);
        Debuger::Log("LoseIntegral:{0},reduce:{1}", v, amount);
      }
      if (jifenText) jifenText->SetText(PointsText(v));
    } else {
      // Money stops at 0: a balance of 500 losing 800 becomes 0, while the label still gives the
      // full 800.
      const int64_t v = std::max<int64_t>(0, playerInfo->money() - amount);
      playerInfo->set_money(v);
      if (isSelf && Mgr() && Mgr()->gameRoomInfo) {
        Mgr()->gameRoomInfo->mutable_selfplayer()->set_money(v);
        Debuger::Log("LoseMoney:{0},reduce:{1}", v, amount);
      }
      if (moneyText) moneyText->SetText(VantHelper::OptimizeMoney(v));
    }
  };
  if (!num) {
    // Without its number the loss is still booked, when the number would have started.
    TimerManager::DelayCall(gameObject(), numberDelay + delay, book);
    return;
  }
  engine::CanvasGroup* group = loseNumGroup.Get();
  engine::Transform* t = num->transform();
  t->SetLocalPosition(numberPos);
  engine::TweenLocalMoveY(t, numberFromY, 1.2f)
      .From()
      .SetDelay(numberDelay + delay)
      .OnStart([num, group, showNumber, book] {
        book();
        if (showNumber) {
          Show(num, true);
          if (group) group->alpha = 1.0f;
        }
      })
      .OnComplete([this, num, group] { FinishNumber(num, group); });
}

// Only seat 0 shows experience, and not while the user stands. The extra 1.5 seconds put it after
// a money number with the same delay, whose rise ends at 1.2 seconds. showZero lets a +0EXP
// through.
void DominoHead::WinExp(int32_t exp, float delay, bool showZero) {
  EnsureInit();
  if (seatIndex != 0 || !Mgr() || Mgr()->isMe_Stand) return;
  if (exp == 0 && !showZero) return;
  engine::GameObject* num = expNumObj.Get();
  if (!num) return;
  isAnimating = true;
  FloatUp(num, expNumGroup.Get(), numberPos, numberFromY, numberDelay + delay + 1.5f, [this, exp] {
    if (expNumText) expNumText->SetText("+" + std::to_string(exp) + "EXP");
  });
}

// added is only for the label; total is the new count and is written as given, not summed. A gain
// of 5 with a total of 105 labels the 5 and sets 105 on the head and in the room's own-player
// record.
void DominoHead::WinPurpleShell(int64_t added, int64_t total, float delay) {
  EnsureInit();
  Debuger::Log("WinPurpleShell{0}", added);
  if (seatIndex != 0 || !Mgr() || Mgr()->isMe_Stand || added == 0) return;
  engine::GameObject* num = shellNumObj.Get();
  if (!num) return;
  isAnimating = true;
  // The same object serves each gain, so the earlier rise and fade are dropped first; a fade left
  // running would dim and hide the number during its new rise.
  engine::Tweens::Kill(num->transform());
  if (shellNumGroup) engine::Tweens::Kill(shellNumGroup.Get());
  FloatUp(num, shellNumGroup.Get(), shellNumPos, shellFromY, delay, [this, added, total] {
    if (shellNumText) shellNumText->SetText("+" + VantHelper::OptimizeMoney(added));
    if (playerInfo) playerInfo->set_rpcount(total);
    if (isSelf && Mgr() && Mgr()->gameRoomInfo) {
      Mgr()->gameRoomInfo->mutable_selfplayer()->mutable_playershowinfo()->set_rpcount(total);
      Debuger::Log("WinPurpleShell:{0},Add:{1}", total, added);
    }
    if (shellText) shellText->SetText(VantHelper::OptimizeMoney(total));
  });
}

// Sends up to kCoins coins along a curve to the target head, one after the other. Nothing starts
// for a null target, for the head itself, or while coins of an earlier flight are still listed.
void DominoHead::PlayCoinFly(DominoHead* target, float delay) {
  EnsureInit();
  if (!target || target == this) return;
  if (!flyingCoins.empty()) return;
  coinFlyActive = true;
  TimerManager::DelayCall(gameObject(), delay + 0.5f, [] {
    if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(kCoinFlySound, 5, 1.0f);
  });
  const char* coinPath = IsPointsTable() ? kPointCoin : kGoldCoin;
  const Vector3 from = transform()->position();
  const Vector3 to = target->transform()->position();
  // The side shifts the path's middle in x. From (-4, 0) to (4, 2) between facing seats the middle
  // is (0 + 0.5, 1 + 0.5), that is (0.5, 1.5).
  const float s = ArcSide(seatIndex, target->seatIndex);
  engine::Weak<DominoHead> targetRef(target);
  for (int i = 0; i < kCoins; ++i) {
    engine::GameObject* go = AssetsManager::Instance().InstansObj(coinPath, transform(), false, false, false);
    if (!go) {
      Debuger::Error("DominoHead {0}: no coin '{1}'", seatIndex, coinPath);
      break;
    }
    engine::Transform* t = go->transform();
    go->SetActive(false);
    t->SetLocalScale({50, 50, 50});
    t->SetLocalPosition({0, 0, 50.0f * i});
    // flyingCoins owns the record. The callbacks below hold only weak references, so once the coin
    // is removed they do nothing, and the record does not keep itself alive through its own
    // tweens.
    auto coin = std::make_shared<FlyingCoin>();
    coin->coin = go;
    flyingCoins.push_back(coin);
    const float z = t->position().z;
    // The path starts where the coin is (waypoint 0); it is given the middle and the end only.
    std::vector<Vector3> path{{(from.x + to.x) / 2 + s, (from.y + to.y) / 2 + 0.5f, z}, {to.x, to.y, z}};
    const float start = coins_gap * i + delay;
    // The spin adds half a turn to whatever angle the coin starts at, so every coin turns the
    // same way however its start angle reads.
    t->SetLocalEulerAngles({0, 180.0f - angle_gap * i, 0});
    coin->spin = engine::TweenLocalRotate(t, {0, 180, 0}, 1.0f, engine::RotateMode::LocalAxisAdd)
                     .SetEase(engine::Ease::Linear)
                     .SetDelay(start);
    const float ramp = coins_base_timeline + coins_timeline * i;
    std::weak_ptr<FlyingCoin> weak = coin;
    coin->flight = engine::TweenPath(t, path, 1.0f, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
                       .SetEase(engine::Ease::Linear)
                       .SetDelay(start)
                       .OnStart([go] { go->SetActive(true); })
                       .OnWaypointChange([this, weak, go, ramp](int index) {
                         auto c = weak.lock();
                         if (!c) return;
                         c->waypoints.push_back(index);
                         // Drops the ramp of the previous waypoint, so two ramps do not set the
                         // time scale at once.
                         TimerManager::CancelTweens(go);
                         float a = 0, b = 0;
                         // The flight's time scale goes from start_timeline to centerTime on the
                         // first half and back on the second; at further waypoints it keeps the
                         // value it has.
                         if (index == 0) {
                           a = start_timeline, b = centerTime;
                         } else if (index == 1) {
                           a = centerTime, b = start_timeline;
                         } else {
                           return;
                         }
                         TimerManager::TweenValue(go, a, b, ramp, [weak](float v) {
                           auto c = weak.lock();
                           if (!c) return;
                           if (c->flight) c->flight.SetTimeScale(v);
                           if (c->spin) c->spin.SetTimeScale(1.0f);
                         });
                       })
                       .OnComplete([this, weak, targetRef] {
                         if (auto c = weak.lock()) OnCoinArrived(c, targetRef.Get());
                       });
  }
}

// The ramp and the spin are stopped before the coin is released, so neither works on an object
// that has been given back. c must be the caller's own pointer and not a reference to an element
// of flyingCoins, since std::remove moves elements while it still compares with c.
void DominoHead::OnCoinArrived(const std::shared_ptr<FlyingCoin>& c, DominoHead* target) {
  if (engine::GameObject* go = c->coin.Get()) {
    TimerManager::CancelTweens(go);
    if (c->spin) c->spin.Kill();
    go->SetActive(false);
    AssetsManager::Instance().ReleaseObj(go);
  }
  flyingCoins.erase(std::remove(flyingCoins.begin(), flyingCoins.end(), c), flyingCoins.end());
  // StopAllAnimation clears coinFlyActive first, so coins it finishes early light nothing up.
  if (coinFlyActive && target) target->PlayCoinLight();
}

void DominoHead::PlayCoinLight() {
  EnsureInit();
  engine::ParticleSystem* ps = coinLight.Get();
  if (!ps || ps->isPlaying()) return;
  ps->Play();
}

void DominoHead::StopAllAnimation() {
  EnsureInit();
  // Must come before the kills: finishing a rise calls FinishNumber, which would otherwise start a
  // fade on a head being stopped.
  isAnimating = false;
  for (engine::GameObject* num : {winNumObj.Get(), winTipObj.Get(), loseNumObj.Get(), expNumObj.Get(), shellNumObj.Get()})
    if (num) engine::Tweens::Kill(num->transform(), true);
  for (engine::CanvasGroup* g : {winNumGroup.Get(), winTipGroup.Get(), loseNumGroup.Get(), expNumGroup.Get(),
                                 shellNumGroup.Get()})
    if (g) engine::Tweens::Kill(g, true);
  coinFlyActive = false;
  // A copy, because OnCoinArrived erases from flyingCoins while this loop runs.
  const auto coins = flyingCoins;
  for (auto it = coins.rbegin(); it != coins.rend(); ++it) {
    auto c = *it;
    if (c->flight && c->flight.IsActive()) c->flight.Complete();
    // A flight that did not come to its end on completing still gives its coin back.
    if (std::find(flyingCoins.begin(), flyingCoins.end(), c) != flyingCoins.end()) OnCoinArrived(c, nullptr);
    if (c->flight) c->flight.Kill();
  }
  if (auto* ps = coinLight.Get()) ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  flyingCoins.clear();
  TimerManager::CancelTweens(gameObject());
}

}  // namespace Game::Domino
