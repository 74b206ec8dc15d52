/*
 * Turns the last-game record into JSON text and back and keeps it in the player preferences, one
 * entry per key and user. Save writes what ToJson gives; Load fetches the text and leaves the
 * judgement to FromJson.
 */
#include "hall/record_last_game_info.h"

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"

namespace Game::Hall {

std::string RecordLastGameInfo::ToJson() const {
  // The ordered variant keeps the members in the order written here; the plain json type would
  // sort them by name.
  nlohmann::ordered_json j;
  j["gameId"] = gameId;
  j["coinCount"] = coinCount;
  j["betsGold"] = betsGold;
  j["playerNum"] = playerNum;
  j["gameType"] = gameType;
  j["gameGroup"] = gameGroup;
  return j.dump();
}

std::optional<RecordLastGameInfo> RecordLastGameInfo::FromJson(const std::string& text) {
  auto j = engine::ParseOutsideJson(text, "the saved last game");
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  RecordLastGameInfo r;
  try {
    core::ReadField(j, "gameId", r.gameId);
    core::ReadField(j, "coinCount", r.coinCount);
    core::ReadField(j, "betsGold", r.betsGold);
    core::ReadField(j, "playerNum", r.playerNum);
    core::ReadField(j, "gameType", r.gameType);
    core::ReadField(j, "gameGroup", r.gameGroup);
  } catch (const std::exception& e) {
    Debuger::Warn("last-game record does not read ({0}); no record", e.what());
    // A throwing member may leave `r` half filled, so the whole record is dropped.
    return std::nullopt;
  }
  return r;
}

std::optional<RecordLastGameInfo> RecordLastGameInfo::Load(const std::string& key, int32_t userId) {
  // User 42 with "lastGameInfo" reads "lastGameInfo42". An absent entry gives the empty default
  // and returns without a parse or a warning.
  const std::string text = engine::PlayerPrefs::GetString(key + std::to_string(userId), "");
  if (text.empty()) return std::nullopt;
  return FromJson(text);
}

void RecordLastGameInfo::Save(const std::string& key, int32_t userId) const {
  engine::PlayerPrefs::SetString(key + std::to_string(userId), ToJson());
}

}  // namespace Game::Hall
