/*
 * Moves the chips of a round from the seats to the table, from there into labelled pools, and from
 * the pools to the winners. HandleCoinsToDesk or CoinsToDeskAtOnce fills `deskCoins`;
 * CoinsToSlidePools gathers those and builds `poolItems` and `poolCoins`, and CoinsDiffuse then
 * pays one pool at a time through CoinsToWinner. Each stage counts its landings and starts the
 * next step on the last one, so a chip that could not be made must be counted too. ClearCoins
 * empties the three lists, which the next round's pools need because labels are found by their
 * index.
 */
#include "games/qiuqiu/coin_behaviour.h"

#include <algorithm>
#include <any>

#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/table_random.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/text/text_pro.h"

namespace Game::QiuQiu {

namespace {

using Cfg = QiuQiuConfig;
using engine::Tweens;
using engine::Vector3;

constexpr int64_t kUnit = 100000;
constexpr float kThrowSeconds = 0.7f;
constexpr float kChipInterval = 0.1f;
constexpr float kGatherSeconds = 0.3f;
constexpr float kPoolChipSeconds = 0.5f;
constexpr float kPoolChipStagger = 0.05f;
constexpr float kLabelFadeSeconds = 0.8f;
// The chips drawn for one stack of a bet, whatever count the server names: more would only pile
// up on one spot, and a count from the wire must not make the table create millions of objects.
constexpr int32_t kMaxChipsPerStack = 20;
constexpr const char* kPoolLabelSprite = "pool_bg";
constexpr float kPoolChipOffsetX = 112;
constexpr const char* kFlySound = "Assets/GameData/QiuQiu/Sounds/chips_fly";
constexpr const char* kGainSound = "Assets/GameData/QiuQiu/Sounds/chips_gain";

// Chips and labels are held as raw pointers across tweens, so test them with this before each use
// that may come after the object is gone.
bool Alive(const engine::Object* o) { return o && engine::Object::IsAlive(o); }

// Both the expected total and the creation loop take their number from here; if they differed, the
// landing count would never equal the total and the callback would not run.
int32_t ChipsDrawn(const pb::BetsInfo& b) {
  if (b.count() <= 0 || b.betvalue() <= 0) return 0;
  return std::min(b.count(), kMaxChipsPerStack);
}

void PlaySound(const char* path) {
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(path, 5, 1.0f);
}

// Spreads along x only, so gathered chips form a flat row instead of lying exactly on one another.
Vector3 Scatter(const Vector3& p, int32_t half) {
  return Vector3(p.x + TableRandom::Range(-half, half), p.y, p.z);
}

// The denominations below `limit`, ascending: in units of 100,000 while any lies below it,
// otherwise the plain values, so a small amount still gets a chip no larger than itself.
std::vector<int64_t> DenominationsBelow(int64_t limit) {
  std::vector<int64_t> out;
  for (int64_t d : Cfg::ChipValues)
    if (d * kUnit < limit) out.push_back(d * kUnit);
  if (!out.empty()) return out;
  for (int64_t d : Cfg::ChipValues)
    if (d < limit) out.push_back(d);
  return out;
}

}  // namespace

std::unique_ptr<CoinBehaviour>& CoinBehaviour::Slot() {
  static std::unique_ptr<CoinBehaviour> instance;
  return instance;
}

CoinBehaviour* CoinBehaviour::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<CoinBehaviour>();
  return slot.get();
}

CoinBehaviour* CoinBehaviour::Existing() { return Slot().get(); }

// The chips are cleared before the instance goes because tween callbacks hold `this`; ReturnObject
// kills those tweens first.
void CoinBehaviour::Release() {
  if (auto& slot = Slot()) {
    slot->ClearCoins();
    slot.reset();
  }
}

// Each upper bound belongs to its own tier: 500,000 is still tier 1 and 500,001 is tier 2. The
// tier also picks the sprite, "coin_1" to "coin_5".
CoinStyle CoinBehaviour::GetCoinStyle(int64_t v) {
  if (v <= 500000) return {1, engine::Color32(58, 2, 0, 255)};
  if (v <= 5000000) return {2, engine::Color32(0, 13, 40, 255)};
  if (v <= 50000000) return {3, engine::Color32(60, 0, 41, 255)};
  if (v <= 500000000) return {4, engine::Color32(8, 33, 0, 255)};
  return {5, engine::Color32(35, 22, 0, 255)};
}

Vector3 CoinBehaviour::RandomDeskPoint(const Vector3& p) {
  const int32_t x = TableRandom::Range(-220, 220);
  const int32_t y = TableRandom::Range(10, 130);
  return Vector3(p.x + x, p.y + y, p.z);
}

// A count of 0 is treated as one winner and a count past the table's end as its last entry, so the
// index stays in range as long as the table has at least one entry.
int32_t CoinBehaviour::ChipsForWinners(int32_t w) {
  const int32_t held = std::clamp(w, 1, static_cast<int32_t>(Cfg::WinnerCoinCounts.size()));
  return Cfg::WinnerCoinCounts[static_cast<size_t>(held - 1)];
}

// Without a template the item comes back with its value but a null transform. Callers still store
// it, so its value and its place in the list are not lost.
CoinItem CoinBehaviour::CreateCoin(int64_t value, engine::Transform* parent) {
  CoinItem item;
  item.value = value;
  engine::GameObject* go = AssetsManager::Instance().InstansObj(Cfg::CoinTemplate, parent, true, true, false);
  if (!go) {
    Debuger::Log("CreateCoin: no chip template");
    return item;
  }
  item.transform = go->transform();
  const CoinStyle style = GetCoinStyle(value);
  if (auto* image = go->GetComponent<engine::Image>())
    if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(Cfg::LoadAtlas, "coin_" + std::to_string(style.tier)))
      image->SetSprite(sprite);
  if (engine::Transform* label = item.transform->Find("value")) {
    if (auto* pro = label->gameObject()->GetComponent<Trelm::UGUIPro::TextProBase>()) {
      pro->SetText(VantHelper::OptimizeMoney(value));
      pro->SetOutLineColor(style.outline);
    } else if (auto* text = label->gameObject()->GetComponent<engine::Text>()) {
      text->SetText(VantHelper::OptimizeMoney(value));
    }
  }
  // Shown only after the sprite and the amount are set.
  go->SetActive(true);
  return item;
}

// Accepts null and dead objects, so lists with gaps can be passed through. Tweens are killed
// before the release so that none goes on moving an object that has been given back.
void CoinBehaviour::ReturnObject(engine::Transform* t) {
  if (!Alive(t)) return;
  Tweens::Kill(t);
  AssetsManager::Instance().ReleaseObj(t->gameObject());
}

// Every seat's chips start flying together, and `callback` runs once, when the last chip of all
// seats has landed. It may also run before this function returns, if there is nothing to draw or
// no chip could be made.
void CoinBehaviour::HandleCoinsToDesk(const std::vector<ChipThrow>& throws, engine::Transform* parent,
                                      Callback callback) {
  int64_t total = 0;
  for (const auto& t : throws)
    for (const auto& b : t.bets) total += ChipsDrawn(b);
  if (total == 0) {
    // Nothing flies, so nothing would ever arrive: the caller's next step (the deal after the
    // antes) runs now instead of never.
    if (callback) callback();
    return;
  }
  // Shared by the completion callbacks, which outlive this call.
  auto arrived = std::make_shared<int64_t>(0);
  int32_t n = 0;
  for (const auto& t : throws) {
    // Counts within one throw, across its stacks, and sets the delay. For five chips the delays
    // run from 0 to 0.4 s, so the last one lands after 1.1 s.
    int32_t d = 0;
    for (const auto& b : t.bets) {
      if (b.count() <= 0 || b.betvalue() <= 0) {
        Debuger::Log("HandleCoinsToDesk: {0} chips of {1} ignored", b.count(), b.betvalue());
        continue;
      }
      const int32_t drawn = ChipsDrawn(b);
      if (drawn < b.count()) Debuger::Log("HandleCoinsToDesk: {0} chips of {1} drawn as {2}", b.count(), b.betvalue(), drawn);
      for (int32_t c = 0; c < drawn; ++c, ++d) {
        ++n;
        CoinItem item = CreateCoin(b.betvalue(), parent);
        deskCoins.push_back(item);
        // Nothing will fly for this chip, so it is counted as landed here.
        if (!item.transform) {
          if (++*arrived == total && callback) callback();
          continue;
        }
        item.transform->SetLocalPosition(t.position);
        item.transform->SetLocalScale(Vector3::one());
        auto move = engine::TweenLocalMove(item.transform, RandomDeskPoint(Vector3::zero()), kThrowSeconds)
                        .SetDelay(d * kChipInterval)
                        .OnComplete([arrived, total, callback] {
                          if (++*arrived == total && callback) callback();
                        });
        // Tied to the first chip of the whole call, so several seats betting together do not each
        // play the sound.
        if (n == 1) move.OnStart([] { PlaySound(kFlySound); });
      }
    }
  }
}

// Leaves `deskCoins` in the same state as a finished throw, with the same cap per stack, but
// without flight, sound or callback. CoinsToSlidePools can therefore gather these chips like
// thrown ones.
void CoinBehaviour::CoinsToDeskAtOnce(const std::vector<pb::BetsInfo>& bets, engine::Transform* parent) {
  for (const auto& b : bets) {
    const int32_t drawn = ChipsDrawn(b);
    for (int32_t c = 0; c < drawn; ++c) {
      CoinItem item = CreateCoin(b.betvalue(), parent);
      if (item.transform) {
        item.transform->SetLocalPosition(RandomDeskPoint(Vector3::zero()));
        item.transform->SetLocalScale(Vector3::one());
      }
      deskCoins.push_back(item);
    }
  }
}

void CoinBehaviour::CoinsToSlidePools(const std::vector<QiuQiuPool>& pools, const std::vector<pb::BetPools>& betPools,
                                      engine::Transform* poolParent, engine::Transform* coinParent) {
  sortedPools = pools;
  deskCoinBases.clear();
  if (deskCoins.empty()) {
    // No chips on the table (a watcher who came after the bets): the pools are still made and
    // paid, from chips of their own amounts.
    handleSlidePool(betPools, poolParent, coinParent);
    return;
  }
  auto arrived = std::make_shared<size_t>(0);
  const size_t total = deskCoins.size();
  // Runs once per chip, and the last call starts the pools. `betPools` is captured by value
  // because the flights end after the caller's list may be gone.
  auto gathered = [this, arrived, total, betPools, poolParent, coinParent](engine::Transform* t) {
    ReturnObject(t);
    if (++*arrived < total) return;
    deskCoins.clear();
    // Largest first, since GetPoolCoinValue pairs the k-th pool record with the k-th largest chip.
    std::sort(deskCoinBases.begin(), deskCoinBases.end(), std::greater<>());
    handleSlidePool(betPools, poolParent, coinParent);
  };
  // Iterates a copy because `gathered` clears `deskCoins`, which happens inside this loop if no
  // chip is alive.
  const std::vector<CoinItem> coins = deskCoins;
  for (const CoinItem& c : coins) {
    // Recorded before the alive check, so a chip without an object still lends its value to the
    // pools.
    deskCoinBases.push_back(c.value);
    engine::Transform* t = c.transform;
    if (!Alive(t)) {
      gathered(nullptr);
      continue;
    }
    engine::TweenLocalMove(t, Scatter(Cfg::PotPos, 50), kGatherSeconds).OnComplete([gathered, t] { gathered(t); });
  }
}

// Expects `poolItems` and `poolCoins` to be empty, as ClearCoins leaves them: both are appended to
// here, while label i is read back as poolItems[i]. Ends by dispatching QQCreatePoolFinish once,
// when the last pool chip has landed.
void CoinBehaviour::handleSlidePool(const std::vector<pb::BetPools>& betPools, engine::Transform* poolParent,
                                    engine::Transform* coinParent) {
  // Runs on across both rows, so the second row's labels take their amounts from the fifth pool
  // onward.
  poolItemCount = 0;
  const int32_t n = static_cast<int32_t>(betPools.size());
  // The labels lie below the pot and base texts, in one row or, past four pools, two.
  if (n > 4) {
    // Six pools, for example, give a row of four and, 66 lower, a row of two.
    CreatePoolItems(4, 0, betPools, poolParent);
    CreatePoolItems(n - 4, -66, betPools, poolParent);
  } else {
    CreatePoolItems(n, 0, betPools, poolParent);
  }
  if (Alive(poolParent)) poolParent->gameObject()->SetActive(true);
  int64_t totalChips = 0;
  for (const auto& p : betPools) totalChips += ChipsForWinners(p.getplayers_size());
  if (totalChips == 0) {
    // No pool, so no chip lands to say the pools are made; the payout chain must still run.
    UIEventControl::Dispatch(UIEventEnum::QQCreatePoolFinish);
    return;
  }
  auto arrived = std::make_shared<int64_t>(0);
  auto landed = [arrived, totalChips] {
    if (++*arrived == totalChips) UIEventControl::Dispatch(UIEventEnum::QQCreatePoolFinish);
  };
  for (int32_t i = 0; i < n; ++i) {
    const int64_t top = GetPoolCoinValue(i, betPools[i].betnum());
    const int32_t c = ChipsForWinners(betPools[i].getplayers_size());
    engine::Transform* label = i < static_cast<int32_t>(poolItems.size()) ? poolItems[i] : nullptr;
    // The label's place in the chips' layer: the two layers need not share an origin.
    Vector3 at = Alive(label) ? label->localPosition() : Vector3::zero();
    if (Alive(label) && Alive(coinParent)) at = coinParent->InverseTransformPoint(label->position());
    // The fades are not counted, so the finish event depends on the chips alone.
    if (Alive(label)) {
      if (engine::Transform* bg = label->Find("Bg"))
        if (auto* image = bg->gameObject()->GetComponent<engine::Image>())
          engine::TweenFade(image, 1.0f, kLabelFadeSeconds);
      if (engine::Transform* num = label->Find("Bg/num"))
        if (auto* text = num->gameObject()->GetComponent<engine::Text>()) engine::TweenFade(text, 1.0f, kLabelFadeSeconds);
    }
    // Chips rise by 4 each, and the last and highest one shows `top`; the ones beneath are drawn
    // from smaller denominations where there are any. The stack is an illustration, and its values
    // need not add up to the pool. Starts are staggered over pool and chip: chip 1 of pool index 2
    // leaves after 0.15 s.
    for (int32_t j = 0; j < c; ++j) {
      const int64_t value = j == c - 1 ? top : GetRandomCoinValue(top);
      CoinItem item = CreateCoin(value, coinParent);
      // Stored even without an object, so that the chip count CoinsToWinner divides by stays the
      // same.
      GetPoolCoins(i).push_back(item);
      if (!item.transform) {
        landed();
        continue;
      }
      item.transform->SetLocalPosition(Scatter(Cfg::PotPos, 50));
      item.transform->SetLocalScale(Vector3::one());
      // The pool's chips stack at the label's left end, outside its amount and below the texts
      // above.
      auto move = engine::TweenLocalMove(item.transform, Vector3(at.x - kPoolChipOffsetX, at.y - 12 + 4 * j, 0),
                                         kPoolChipSeconds)
                      .SetDelay((i + j) * kPoolChipStagger)
                      .OnComplete(landed);
      if (i == 0 && j == 0) move.OnStart([] { PlaySound(kFlySound); });
    }
  }
}

void CoinBehaviour::CreatePoolItems(int32_t count, float y, const std::vector<pb::BetPools>& betPools,
                                    engine::Transform* parent) {
  // Centres the row on x = 0: four labels sit at -1.5, -0.5, 0.5 and 1.5 times the spacing. The
  // float division is what gives an even count its half step.
  const float first = -(count - 1) / 2.0f * kPoolSpacing;
  for (int32_t k = 0; k < count; ++k) {
    engine::GameObject* go = AssetsManager::Instance().InstansObj(Cfg::PoolItemTemplate, parent, true, true, false);
    if (!go) {
      Debuger::Log("CreatePoolItems: no pool label template");
      ++poolItemCount;
      // The null keeps the later labels and amounts aligned with their pool index.
      poolItems.push_back(nullptr);
      continue;
    }
    engine::Transform* t = go->transform();
    if (engine::Transform* bg = t->Find("Bg"))
      if (auto* image = bg->gameObject()->GetComponent<engine::Image>()) {
        if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(Cfg::LoadAtlas, kPoolLabelSprite))
          image->SetSprite(sprite);
        image->SetColor(Cfg::SidePoolImageColor);
      }
    if (engine::Transform* num = t->Find("Bg/num"))
      if (auto* text = num->gameObject()->GetComponent<engine::Text>()) {
        text->SetColor(Cfg::SidePoolTextColor);
        if (poolItemCount < static_cast<int32_t>(betPools.size()))
          text->SetText(VantHelper::OptimizeMoney(betPools[poolItemCount].betnum()));
      }
    t->SetLocalPosition(Vector3(first + k * kPoolSpacing, y, 0));
    go->SetActive(true);
    poolItems.push_back(t);
    ++poolItemCount;
  }
}

// Chooses the value of a pool's top chip. The pool's place in `sortedPools` selects a chip that
// was on the table, with the largest one as fallback. With table chips of 500,000 and 200,000, the
// second record gets 200,000 if its amount is above that. Otherwise, and also when no chips were
// gathered, the largest denomination below the amount is used, or the amount itself if there is
// none.
int64_t CoinBehaviour::GetPoolCoinValue(int32_t pool, int64_t amount) const {
  int64_t base = 0;
  if (static_cast<int32_t>(sortedPools.size()) <= pool) {
    base = deskCoinBases.empty() ? 0 : deskCoinBases[0];
  } else {
    auto it = std::find_if(sortedPools.begin(), sortedPools.end(), [&](const QiuQiuPool& p) { return p.index == pool; });
    if (it != sortedPools.end()) {
      const size_t k = static_cast<size_t>(it - sortedPools.begin());
      base = deskCoinBases.size() > k ? deskCoinBases[k] : (deskCoinBases.empty() ? 0 : deskCoinBases[0]);
    }
  }
  if (base > 0 && base < amount) return base;
  const std::vector<int64_t> below = DenominationsBelow(amount);
  return below.empty() ? amount : below.back();
}

int64_t CoinBehaviour::GetRandomCoinValue(int64_t limit) {
  const std::vector<int64_t> below = DenominationsBelow(limit);
  if (below.empty()) return limit;
  const int32_t n = static_cast<int32_t>(below.size());
  // The largest candidate is left to the pool's top chip.
  const int32_t pick = n == 1 ? 0 : TableRandom::Range(0, n - 1);
  return below[static_cast<size_t>(pick)];
}

// Adds an empty list for a pool not met before, so callers see zero chips instead of a missing
// entry.
std::vector<CoinItem>& CoinBehaviour::GetPoolCoins(int32_t pool) { return poolCoins[pool]; }

// Fans the stack out above its label and then hands over to CoinsToWinner. An empty entry in
// `winners` is a winner without a seat; the callbacks for groups receive an index into this list,
// those for the pool the pool's number.
void CoinBehaviour::CoinsDiffuse(int32_t pool, const std::vector<std::optional<Vector3>>& winners,
                                 WinnerCallback onGroupArrived, WinnerCallback onPoolDone,
                                 WinnerCallback onGroupStarted) {
  std::vector<CoinItem>& chips = GetPoolCoins(pool);
  engine::Transform* label = pool >= 0 && pool < static_cast<int32_t>(poolItems.size()) ? poolItems[pool] : nullptr;
  const bool seated = std::any_of(winners.begin(), winners.end(), [](const auto& w) { return w.has_value(); });
  if (!seated) {
    // Nobody to pay: the pool goes away and the payout chain carries on with the next pool.
    Debuger::Log("CoinsDiffuse: pool {0} has no seated winner", pool);
    // Only hidden: the objects stay in `poolCoins` until ClearCoins gives them back.
    for (auto& c : chips)
      if (Alive(c.transform)) c.transform->gameObject()->SetActive(false);
    if (Alive(label)) label->gameObject()->SetActive(false);
    if (onPoolDone) onPoolDone(pool);
    return;
  }
  if (chips.size() < 2) {
    // Nothing to spread: straight to the winners (or, without a chip, the pool is done).
    CoinsToWinner(pool, winners, onGroupArrived, onPoolDone, onGroupStarted);
    return;
  }
  const float y0 = Alive(label) ? label->localPosition().y : 0;
  auto arrived = std::make_shared<size_t>(0);
  // Chip 0 stays where it is, so one landing fewer than the stack's size is expected.
  const size_t moving = chips.size() - 1;
  for (size_t k = 1; k < chips.size(); ++k) {
    engine::Transform* t = chips[k].transform;
    auto landed = [this, arrived, moving, pool, winners, onGroupArrived, onPoolDone, onGroupStarted] {
      if (++*arrived == moving) CoinsToWinner(pool, winners, onGroupArrived, onPoolDone, onGroupStarted);
    };
    if (!Alive(t)) {
      landed();
      continue;
    }
    const Vector3 p = t->localPosition();
    engine::TweenLocalMove(t, Vector3(p.x + TableRandom::Range(-30, 30), y0 + 50 + 2 * k, 0), kGatherSeconds)
        .OnComplete(landed);
  }
}

void CoinBehaviour::CoinsToWinner(int32_t pool, const std::vector<std::optional<Vector3>>& winners,
                                  WinnerCallback onGroupArrived, WinnerCallback onPoolDone,
                                  WinnerCallback onGroupStarted) {
  std::vector<CoinItem>& chips = GetPoolCoins(pool);
  engine::Transform* label = pool >= 0 && pool < static_cast<int32_t>(poolItems.size()) ? poolItems[pool] : nullptr;
  // Winners without a seat get nothing; the chips go to the seated ones, by their own index.
  std::vector<int32_t> seated;
  for (size_t w = 0; w < winners.size(); ++w)
    if (winners[w]) seated.push_back(static_cast<int32_t>(w));
  const int32_t count = static_cast<int32_t>(chips.size());
  const int32_t w = static_cast<int32_t>(seated.size());
  if (count == 0 || w == 0) {
    if (Alive(label)) label->gameObject()->SetActive(false);
    // Without chips no landing would report to the seated winners, so they are told directly
    // before the pool is closed.
    for (int32_t winner : seated)
      if (onGroupArrived) onGroupArrived(winner);
    if (onPoolDone) onPoolDone(pool);
    return;
  }
  // Rounded up, so the groups before the last one are full. Five chips for two winners give g = 3:
  // chips 4, 3, 2 go to the first and chips 1, 0 to the second.
  const int32_t g = (count + w - 1) / w;
  for (int32_t order = 0; order < count; ++order) {
    const int32_t k = count - 1 - order;  // from the last chip to the first
    const int32_t group = std::min(order / g, w - 1);
    // Restarts at 0 for each group, so all groups take off together and only the chips within a
    // group follow each other, 0.1 s apart.
    const int32_t inGroup = order - group * g;
    const int32_t groupSize = std::min(g, count - group * g);
    const int32_t winner = seated[static_cast<size_t>(group)];
    engine::Transform* t = chips[static_cast<size_t>(k)].transform;
    // `onGroupStarted` goes out when the first chip of a group lands, not when it takes off. Chip
    // 0, the last of the last group, closes the pool.
    auto arrive = [t, k, inGroup, groupSize, winner, pool, onGroupArrived, onPoolDone, onGroupStarted] {
      if (Alive(t)) t->gameObject()->SetActive(false);
      if (inGroup + 1 == groupSize && onGroupArrived) onGroupArrived(winner);
      if (inGroup == 0 && onGroupStarted) onGroupStarted(winner);
      if (k == 0 && onPoolDone) onPoolDone(pool);
    };
    if (!Alive(t)) {
      // A chip that was never made still counts, or its group and the pool never finish.
      arrive();
      continue;
    }
    // The dereference holds because `seated` lists only winners that have a position.
    engine::TweenLocalMove(t, *winners[static_cast<size_t>(winner)], 0.7f)
        .SetDelay(inGroup * kChipInterval)
        .OnStart([label, k] {
          if (Alive(label)) label->gameObject()->SetActive(false);
          if (k == 0) PlaySound(kGainSound);
        })
        .OnComplete(arrive);
  }
}

// Null entries are skipped by ReturnObject. `sortedPools`, `deskCoinBases` and `poolItemCount` are
// left alone because the next gathering resets them itself.
void CoinBehaviour::ClearCoins() {
  for (auto& c : deskCoins) ReturnObject(c.transform);
  deskCoins.clear();
  for (engine::Transform* t : poolItems) ReturnObject(t);
  poolItems.clear();
  for (auto& [pool, chips] : poolCoins)
    for (auto& c : chips) ReturnObject(c.transform);
  poolCoins.clear();
}

}  // namespace Game::QiuQiu
