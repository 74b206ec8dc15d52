#pragma once
// The last game the player entered, kept as JSON in the preferences "lastGameInfo" (any game)
// and "LastGameTaskInfo" (the last Domino or QiuQiu game), each with the user id appended.
#include <cstdint>
#include <optional>
#include <string>

namespace Game::Hall {

struct RecordLastGameInfo {
  static constexpr const char* kLastGameKey = "lastGameInfo";
  static constexpr const char* kLastTaskGameKey = "LastGameTaskInfo";

  int32_t gameId = 0;
  int32_t coinCount = 0;
  int64_t betsGold = 0;
  int32_t playerNum = 0;
  int32_t gameType = 0;
  int32_t gameGroup = 0;

  std::string ToJson() const;
  // None for a text that is not a record (not JSON, not an object, a member of the wrong kind).
  static std::optional<RecordLastGameInfo> FromJson(const std::string& text);

  // The record saved under `key` + user id; none when absent or unreadable.
  static std::optional<RecordLastGameInfo> Load(const std::string& key, int32_t userId);
  void Save(const std::string& key, int32_t userId) const;
};

}  // namespace Game::Hall
