#pragma once
// The saved-preference keys of the red-dot marks, and how their texts are read and written.
// Every reader and writer of these marks (the sources here; the friend-request, rank,
// seven-day, event list, discount and skin windows) builds its keys here.
//
// A key of one player joins a fixed word and the player's id in decimal without a separator
// ("FriendRequest1001"). A key that joins two numbers puts "_" between them, so that
// (user 1, season 23) and (user 12, season 3) keep separate marks.
//
// Id arrays are stored as JSON arrays of integers ("[7,8,9]"). A text that is not such an
// array, or holds a number out of range, reads as empty with one warning naming the key; the
// readers never rewrite it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RedDotKeys {
 public:
  // The signed-in player's id; none (logged) before sign-in or without the user hook.
  static std::optional<int32_t> UserId();

  static std::string FriendRequest(int32_t userId);       // "FriendRequest" + id
  static std::string RecentDot(int32_t userId);           // "Recent_Dot_" + id
  static std::string NewStartRankList(int32_t userId, int32_t seasonId);  // id + "_" + season + "NewStartRankList"
  static std::string GlobalRankList(int32_t userId, int32_t seasonId);    // id + "_" + season + "GlobalRankList"
  static std::string ExpRankList(int32_t userId);         // id + "ExpRankList"
  static std::string IsOpeningGlobalRankReward(int32_t userId);
  static std::string IsOpeningExpRankReward(int32_t userId);
  static std::string EventGameTaskRedPoint(int32_t userId);
  static std::string SevenRewardRedPoint(int32_t userId);
  static std::string SevenTaskRedPoint(int32_t userId);
  static std::string EventHtmlRedPoint(int32_t userId);
  static std::string IsDiscountPackOpened(int32_t userId);
  static std::string ExChangeStore(int32_t periodId, int32_t userId);  // "ExChangeStore" + period + "_" + id
  static std::string SegmentOpened(int64_t seasonId, int32_t userId);  // "SegmentOpened_" + season + "_" + id

  // The integers of the array text under `key` within [min, max]; empty for an empty or
  // missing text, and (with a warning) for a text that is not such an array.
  static std::vector<int64_t> ReadIdArray(const std::string& key, int64_t min, int64_t max);
  static std::vector<int64_t> ReadIdArray32(const std::string& key) { return ReadIdArray(key, INT32_MIN, INT32_MAX); }
  static std::vector<int64_t> ReadIdArray64(const std::string& key) { return ReadIdArray(key, INT64_MIN, INT64_MAX); }
  // Writes the ids as the array text (writers of the marks).
  static void WriteIdArray(const std::string& key, const std::vector<int64_t>& ids);
  // Appends the id unless the array holds it; true when it was added.
  static bool AddToIdArray(const std::string& key, int64_t id);

  // A whole decimal integer: optional '-', digits, nothing else (no blanks, no '+').
  static std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max);
  // The array text itself; none when it is not a JSON array of integers in range.
  static std::optional<std::vector<int64_t>> ParseIdArray(std::string_view text, int64_t min, int64_t max);
};
