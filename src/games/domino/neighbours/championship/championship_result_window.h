#pragma once
// The championship result panel as the tables hand it a settlement. Its drawing is not part of
// this program yet: the last body is kept (and logged).
#include <cstdint>
#include <vector>

class ChampionshipResultWindow {
 public:
  static inline std::vector<uint8_t> shownBody;
  static inline int32_t shownGameId = 0;
  static void InitShow(const std::vector<uint8_t>& body, int32_t gameId);
};
