/*
 * Reads the dice theme catalogue from JSON text and answers lookups by skin id. LoadThemes empties
 * the old catalogue, checks size, nesting and form, then takes the entries one by one: a bad entry
 * is left out with a log line, while a text that fails as a whole leaves no entries. ThemeChanged
 * is sent only after a successful load, when m_configs and m_skinIds are both filled.
 */
#include "games/ludo/dice_themes.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"

namespace Game::Ludo {

namespace {
// "x,y,z|x,y,z": up to four groups of three numbers.
bool ReadGroups(const std::string& text, std::array<engine::Vector3, 4>& out) {
  // Empty text is valid and leaves out as it was. Fewer than four groups fill only the first
  // entries: "1,1,1|2,2,2" sets out[0] and out[1].
  if (text.empty()) return true;
  std::vector<std::string> groups;
  std::stringstream ss(text);
  for (std::string g; std::getline(ss, g, '|');) groups.push_back(g);
  if (groups.size() > 4) return false;
  for (size_t i = 0; i < groups.size(); ++i) {
    float v[3];
    std::stringstream gs(groups[i]);
    std::string n;
    for (int k = 0; k < 3; ++k) {
      if (!std::getline(gs, n, ',')) return false;
      try {
        size_t used = 0;
        v[k] = std::stof(n, &used);
        // stof stops at the first character it cannot use, so "1.5x" would pass as 1.5 without
        // this check.
        if (used != n.size()) return false;
      } catch (const std::exception&) {
        return false;
      }
    }
    if (std::getline(gs, n, ',')) return false;
    out[i] = engine::Vector3(v[0], v[1], v[2]);
  }
  return true;
}
}  // namespace

ThemeManager& ThemeManager::Instance() {
  static ThemeManager inst;
  return inst;
}

bool ThemeManager::LoadThemes(const std::string& text) {
  m_configs.clear();
  m_skinIds.clear();
  if (text.size() > kMaxText) {
    Debuger::Error("dice themes: the text of {0} bytes is too long", text.size());
    return false;
  }
  int depth = 0;
  bool tooDeep = false;
  auto limit = [&](int d, nlohmann::json::parse_event_t, nlohmann::json&) {
    depth = d;
    if (d > kMaxDepth) tooDeep = true;
    // Returning false only drops the value while the parser reads on, so tooDeep keeps the finding
    // for the check after the parse.
    return !tooDeep;
  };
  // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
  nlohmann::json j = nlohmann::json::parse(text, limit, false);
  if (tooDeep || j.is_discarded() || !j.is_object()) {
    Debuger::Error("dice themes: the text is no JSON object");
    return false;
  }
  try {
    int32_t v = 0;
    core::ReadField(j, "version", v);
    version = v;
    core::ReadField(j, "httpPre", httpPre);
    core::ReadField(j, "httpFix", httpFix);
    core::ReadField(j, "httpEnd", httpEnd);
    auto dices = j.find("dices");
    if (dices != j.end() && dices->is_array()) {
      for (const auto& e : *dices) {
        DiceConfig c;
        std::string id, pos, scale, play;
        core::ReadField(e, "skinId", id);
        core::ReadField(e, "backUrl", c.backUrl);
        core::ReadField(e, "pos", pos);
        core::ReadField(e, "scale", scale);
        core::ReadField(e, "isScalePlay", play);
        auto skin = core::ReadNumberText<int64_t>(id, "skinId");
        if (!skin || !ReadGroups(pos, c.pos) || !ReadGroups(scale, c.scale)) {
          Debuger::Error("dice themes: the theme '{0}' does not read; left out", id);
          continue;
        }
        c.skinId = *skin;
        // Anything but the exact text "false" counts as true, an empty text included.
        c.isScalePlay = play != "false";
        if (m_configs.count(c.skinId)) {
          Debuger::Error("dice themes: skin {0} comes twice; the first is kept", c.skinId);
          continue;
        }
        m_configs.emplace(c.skinId, c);
        // The map sorts by id; this list keeps the order of the text.
        m_skinIds.push_back(c.skinId);
      }
    }
  } catch (const nlohmann::json::exception& e) {
    Debuger::Error("dice themes: {0}", e.what());
    m_configs.clear();
    m_skinIds.clear();
    return false;
  }
  EventManager::Instance().ThemeChanged.Invoke();
  return true;
}

DiceConfig ThemeManager::GetDiceConfig(int64_t skinId) const {
  if (auto it = m_configs.find(skinId); it != m_configs.end()) return it->second;
  // The config returned may bear another skinId than the one asked for: skin 10010 stands in
  // first, then a default DiceConfig.
  if (auto it = m_configs.find(10010); it != m_configs.end()) return it->second;
  Debuger::Error("dice themes: no theme {0} and no 10010; the default look", skinId);
  return DiceConfig{};
}

}  // namespace Game::Ludo
