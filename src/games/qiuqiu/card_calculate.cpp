/*
 * Scores tiles by their pips modulo 10 and works out which displayed tiles trade places to reach
 * the next arrangement. The static functions hold the rules and work on the lists passed in; the
 * members feed them the data manager's lists and the tiles on the table, and fall back to a
 * default or do nothing while those are absent. GetCorrectCombin has to fill the combinations
 * before a switch is asked for, because CurrentIndex looks up the displayed tiles in that list and
 * NextSwitchMoves steps on from the index it finds.
 */
#include "games/qiuqiu/card_calculate.h"

#include <algorithm>

#include "core/log/debuger.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"

namespace Game::QiuQiu {

namespace {

constexpr size_t kFullHand = 4;

// The pointer leads into the live view's own map, so use it at once and do not hold it across a
// change to the tiles.
const std::vector<QQCardView>* LocalTiles() {
  const CardBehaviour* view = CardBehaviour::Existing();
  if (!view) return nullptr;
  auto it = view->seatCards.find(0);
  return it == view->seatCards.end() ? nullptr : &it->second;
}

// Handed out by reference while there is no data manager, so it must stay empty.
std::vector<HandCombination> NoCombinations;

const std::vector<HandCombination>& Combinations() {
  QiuQiuDataMgr* data = QiuQiuWorld::DataMgr;
  return data ? data->combinations : NoCombinations;
}

}  // namespace

CardCalculate& CardCalculate::Instance() {
  static CardCalculate instance;
  return instance;
}

void CardCalculate::SortBestPairFirst(const std::vector<pb::CardInfo>& cards) {
  if (QiuQiuDataMgr* data = QiuQiuWorld::DataMgr) SortBestPairFirst(cards, data->handCards);
}

void CardCalculate::GetCorrectCombin(const std::vector<pb::CardInfo>& cards) {
  if (QiuQiuDataMgr* data = QiuQiuWorld::DataMgr) GetCorrectCombin(cards, data->combinations);
}

// Tries each pair and keeps the first one with the highest value, as only a strictly greater value
// replaces it. Pips 2, 3, 6, 9 give 3 + 6 = 9 as the best, so the order becomes 3, 6, 2, 9. Since
// the search starts from 0, a hand whose pairs are all worth 0 keeps its dealt order. The result
// is appended to whatever `out` already holds.
void CardCalculate::SortBestPairFirst(const std::vector<pb::CardInfo>& cards, std::vector<pb::CardInfo>& out) {
  if (cards.empty()) return;
  int32_t best = 0;
  size_t bestI = 0, bestJ = 0;
  bool found = false;
  for (size_t i = 0; i < cards.size(); ++i) {
    // A tile this client cannot see leaves the hand as it was dealt.
    if (cards[i].cardflag() < 1) {
      found = false;
      break;
    }
    for (size_t j = i + 1; j < cards.size(); ++j) {
      const int32_t value = (Pips(cards[i]) + Pips(cards[j])) % 10;
      if (value > best) {
        best = value;
        bestI = i;
        bestJ = j;
        found = true;
      }
    }
  }
  if (found) {
    out.push_back(cards[bestI]);
    out.push_back(cards[bestJ]);
  }
  for (size_t k = 0; k < cards.size(); ++k) {
    if (found && (k == bestI || k == bestJ)) continue;
    out.push_back(cards[k]);
  }
}

std::pair<int32_t, std::vector<int32_t>> CardCalculate::RestPairValue(const std::vector<pb::CardInfo>& cards,
                                                                      size_t first, size_t second) const {
  int32_t pips = 0;
  std::vector<int32_t> flags;
  for (size_t k = 0; k < cards.size(); ++k) {
    if (k == first || k == second) continue;
    pips += Pips(cards[k]);
    flags.push_back(cards[k].cardflag());
  }
  return {pips % 10, flags};
}

// The six pairs visit each of the three splits from both sides, and dropping a pair worth less
// than the rest leaves the better side in front. Pips 2, 3, 6, 9 give 9 over 1, 8 over 2 and 5
// over 5; the even split stays in both orders, so four arrangements come out, valued 9, 8, 5, 5.
void CardCalculate::GetCorrectCombin(const std::vector<pb::CardInfo>& cards, std::vector<HandCombination>& out) {
  if (cards.size() != kFullHand) {
    Debuger::Error("牌组合: {0} tiles, no arrangements built", cards.size());
    return;
  }
  for (size_t i = 0; i < cards.size(); ++i) {
    for (size_t j = i + 1; j < cards.size(); ++j) {
      const int32_t value = (Pips(cards[i]) + Pips(cards[j])) % 10;
      auto [rest, restFlags] = Instance().RestPairValue(cards, i, j);
      if (value < rest) continue;
      HandCombination combination;
      combination.value = value;
      combination.cardFlags = {cards[i].cardflag(), cards[j].cardflag()};
      combination.cardFlags.insert(combination.cardFlags.end(), restFlags.begin(), restFlags.end());
      out.push_back(std::move(combination));
    }
  }
  // Two splits of one hand with the same first-pair value have the same second-pair value (the
  // pairs add up to the hand's pips modulo 10), so ordering by value alone puts a best split
  // first; equal values keep the order they were found in.
  std::stable_sort(out.begin(), out.end(),
                   [](const HandCombination& a, const HandCombination& b) { return a.value > b.value; });
  Debuger::Log("牌组合:{0}", out.size());
}

std::pair<int32_t, std::string> CardCalculate::SeatPoints(const std::vector<QQCardView>& shown) {
  if (shown.empty()) return {0, "?"};
  // A negative pip number counts as 0, so it cannot lower the pair's sum.
  auto count = [](const QQCardView& v) { return std::max(v.topNum, 0) + std::max(v.bottomNum, 0); };
  int32_t first = 0, second = 0;
  for (size_t k = 0; k < shown.size(); ++k) (k < 2 ? first : second) += count(shown[k]);
  return {first % 10, shown.size() < kFullHand ? std::string("?") : std::to_string(second % 10)};
}

std::pair<int32_t, std::string> CardCalculate::GetSeatPoints(int32_t localSeat) const {
  const CardBehaviour* view = CardBehaviour::Existing();
  if (view) {
    auto it = view->seatCards.find(localSeat);
    if (it != view->seatCards.end()) return SeatPoints(it->second);
  }
  Debuger::Error("GetSeatPoints: no tiles recorded for seat {0}", localSeat);
  // The -1 tells a seat without an entry from one whose entry is empty, which gives 0 and "?".
  return {-1, "0"};
}

bool CardCalculate::Matches(const std::vector<QQCardView>& shown, const std::vector<int32_t>& cardFlags) {
  if (shown.empty() || shown.size() != cardFlags.size()) return false;
  for (size_t p = 0; p < shown.size(); ++p) {
    // The other position of the same pair: 0 with 1, 2 with 3. Order inside a pair is ignored, but
    // the pairs themselves must not trade places.
    const size_t partner = p % 2 == 0 ? p + 1 : p - 1;
    const int32_t flag = shown[p].cardFlag;
    if (flag != cardFlags[p] && (partner >= cardFlags.size() || flag != cardFlags[partner])) return false;
  }
  return true;
}

bool CardCalculate::MatchesCombination(const std::vector<int32_t>& cardFlags) const {
  const std::vector<QQCardView>* shown = LocalTiles();
  if (!shown || shown->size() != cardFlags.size()) {
    Debuger::Error("MatchesCombination: the local hand shows {0} tiles for {1} identities",
                   shown ? shown->size() : 0, cardFlags.size());
    return false;
  }
  return Matches(*shown, cardFlags);
}

int32_t CardCalculate::CurrentIndex(const std::vector<QQCardView>& shown,
                                    const std::vector<HandCombination>& combinations) {
  // The highest matching index wins. No match also gives 0, which callers cannot tell from a match
  // with the first arrangement.
  for (size_t k = combinations.size(); k-- > 0;)
    if (Matches(shown, combinations[k].cardFlags)) return static_cast<int32_t>(k);
  return 0;
}

int32_t CardCalculate::GetCurrentCombinationIndex() const {
  const std::vector<QQCardView>* shown = LocalTiles();
  return shown ? CurrentIndex(*shown, Combinations()) : 0;
}

SwitchMoves CardCalculate::NextSwitchMoves(const std::vector<QQCardView>& shown,
                                           const std::vector<HandCombination>& combinations) {
  SwitchMoves moves;
  if (combinations.empty()) return moves;
  // Wraps from the last arrangement to the first; with a single matching arrangement the target is
  // the current one and no moves result.
  const size_t next = (static_cast<size_t>(CurrentIndex(shown, combinations)) + 1) % combinations.size();
  const std::vector<int32_t>& target = combinations[next].cardFlags;
  if (shown.size() != target.size()) return moves;
  // Only tiles that change pair are listed. Showing 11, 12, 13, 14 with target 11, 13, 12, 14 puts
  // position 1 in `fromFirst` and position 2 in `fromSecond`; a tile that merely changes side
  // within its pair stays put.
  for (size_t p = 0; p < shown.size(); ++p) {
    auto at = std::find(target.begin(), target.end(), shown[p].cardFlag);
    if (at == target.end()) continue;
    const auto q = at - target.begin();
    if (p <= 1 && q >= 2) moves.fromFirst.push_back(static_cast<int32_t>(p));
    if (p >= 2 && q <= 1) moves.fromSecond.push_back(static_cast<int32_t>(p));
  }
  return moves;
}

SwitchMoves CardCalculate::GetNextSwitchMoves() const {
  const std::vector<QQCardView>* shown = LocalTiles();
  return shown ? NextSwitchMoves(*shown, Combinations()) : SwitchMoves{};
}

}  // namespace Game::QiuQiu
