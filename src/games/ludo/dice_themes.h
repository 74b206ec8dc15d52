#pragma once
// The dice theme catalogue: per skin id where its pictures come from and where and how large
// the four seats' dice are drawn. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"

namespace Game::Ludo {

struct DiceConfig {
  int64_t skinId = 10000;
  std::string backUrl;
  std::array<engine::Vector3, 4> pos{};
  std::array<engine::Vector3, 4> scale{};
  bool isScalePlay = true;
};

class ThemeItem {};

class ThemeManager {
 public:
  static ThemeManager& Instance();
  static constexpr size_t kMaxText = 256 * 1024;
  static constexpr int kMaxDepth = 8;

  std::array<std::string, 4> m_colorNames{" ", "blue", "purple", "yellow"};
  int32_t version = 0;
  std::string httpPre, httpFix, httpEnd;
  std::map<int64_t, DiceConfig> m_configs;
  std::vector<int64_t> m_skinIds;

  // False (with a log line, the catalogue left empty) for a text that does not read.
  bool LoadThemes(const std::string& json);
  DiceConfig GetDiceConfig(int64_t skinId) const;
};

}  // namespace Game::Ludo
