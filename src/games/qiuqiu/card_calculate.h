#pragma once
// The hand evaluation of the QiuQiu table, for presentation only (the server decides every
// result): the best pair of the first tiles put in front, every sensible arrangement of four
// tiles for the switch control, and the points shown beside each seat. A pair is worth the pips
// of its two tiles modulo 10. Stateless; main thread.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "games/qiuqiu/qiuqiu_records.h"

namespace Game::QiuQiu {

// Which displayed tiles change places to reach the next arrangement: element i of `fromFirst`
// (a position 0 or 1) trades with element i of `fromSecond` (a position 2 or 3).
struct SwitchMoves {
  std::vector<int32_t> fromFirst;
  std::vector<int32_t> fromSecond;
};

class CardCalculate {
 public:
  static CardCalculate& Instance();

  // Appends the tiles, best pair first, to the data manager's handCards.
  void SortBestPairFirst(const std::vector<pb::CardInfo>& cards);
  // Appends every arrangement whose first pair is at least as good as its second to the data
  // manager's combinations and sorts them, best first.
  void GetCorrectCombin(const std::vector<pb::CardInfo>& cards);
  // The value of the tiles other than the pair, and their identities in list order.
  std::pair<int32_t, std::vector<int32_t>> RestPairValue(const std::vector<pb::CardInfo>& cards, size_t first,
                                                         size_t second) const;
  // The first pair's points and the text of the second pair's ("?" under four tiles) of a
  // seat's displayed tiles.
  std::pair<int32_t, std::string> GetSeatPoints(int32_t localSeat) const;
  bool MatchesCombination(const std::vector<int32_t>& cardFlags) const;
  int32_t GetCurrentCombinationIndex() const;
  SwitchMoves GetNextSwitchMoves() const;

  // The same rules on explicit inputs (the members above apply them to the data manager and
  // the tiles on the table).
  static void SortBestPairFirst(const std::vector<pb::CardInfo>& cards, std::vector<pb::CardInfo>& out);
  static void GetCorrectCombin(const std::vector<pb::CardInfo>& cards, std::vector<HandCombination>& out);
  static std::pair<int32_t, std::string> SeatPoints(const std::vector<QQCardView>& shown);
  static bool Matches(const std::vector<QQCardView>& shown, const std::vector<int32_t>& cardFlags);
  static int32_t CurrentIndex(const std::vector<QQCardView>& shown, const std::vector<HandCombination>& combinations);
  static SwitchMoves NextSwitchMoves(const std::vector<QQCardView>& shown,
                                     const std::vector<HandCombination>& combinations);

  static int32_t Pips(const pb::CardInfo& card) { return card.topnum() + card.bottomnum(); }
};

}  // namespace Game::QiuQiu
