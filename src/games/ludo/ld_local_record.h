#pragma once
// The saved record of a local Ludo game and its summary, their JSON text, and where a
// record's file lives. A record's name becomes a file name: only decimal-digit names are
// accepted, and paths are built under the user's fixed record folder.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/util/date_time.h"
#include "net/protocol/ludo.pb.h"

namespace Game::Ludo {

struct LDLocalInfo {
  int32_t playerId = 0;  // the user whose record it is
  int32_t type = 0;      // GameType: Normal 0, Master 1, Quick 2, Fire 3
  int32_t playerNum = 2;
  core::DateTime saveTime{};  // written as UTC
  std::vector<std::string> names;
  std::vector<int32_t> leftIds;   // player indices
  std::array<bool, 4> fight{};    // by seat
  std::vector<KorvelDomino::Ludo::PlayerColorSelect> colors;  // by player index
  int32_t curTurn = 0;
  std::string roomId;
  std::string title;
  std::vector<int32_t> winArray;  // player indices
  std::vector<int32_t> showLeft;  // player indices
};

struct LDSimpleLocalInfo {
  int32_t type = 0;
  int32_t playerNum = 2;
  std::vector<std::string> names;
  std::string title;
  std::string roomId;
  core::DateTime saveTime{};
};

namespace LocalRecord {

// The largest record text read.
inline constexpr size_t kMaxTextSize = 256 * 1024;
// Marks an empty list in the file.
inline constexpr int32_t kEmptyMark = 200;

// The seat of player `index` of a game of `playerNum` players; -1 outside the game.
int32_t SeatOf(int32_t playerNum, int32_t index);
// The player index at a seat; -1 when no player sits there.
int32_t IndexOf(int32_t playerNum, int32_t seat);

// Whether a text may name a record (and so a file): 1 to 20 decimal digits.
bool IsRecordName(const std::string& name);
// The user's record folder under `root` (the folder up to and including "/GameRecords/"),
// ending in "/".
std::string UserFolder(const std::string& root, int64_t userId);
// The file of a record; none (logged) for a name that is refused.
std::optional<std::string> RecordFile(const std::string& root, int64_t userId, const std::string& name);

// "2026-12-31T08:00:00Z"; the old texts ("12/31/2026 08:00:00") are read too.
std::string TimeText(core::DateTime utc);
std::optional<core::DateTime> ReadTime(const std::string& text);

}  // namespace LocalRecord

}  // namespace Game::Ludo
