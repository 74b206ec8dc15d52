/*
 * Builds the preference keys of the red-dot marks and converts id arrays to and from their stored
 * text. AddToIdArray reads through ReadIdArray, which relies on ParseIdArray and, for each number,
 * ParseInteger; the longer list goes back through WriteIdArray. Parsing is all or nothing, so one
 * bad element rejects the whole array. Keys and array texts are saved data: after a change to
 * either format, marks already stored are no longer found or read.
 */
#include "ui/reddot/red_dot_keys.h"

#include <algorithm>
#include <charconv>

#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "engine/player_prefs.h"
#include "ui/reddot/red_dot_data.h"

namespace {

// The argument order picks the layout: a word and 7 give the word first, 7 and a word give the
// number first, and 7, 3 and a word give "7_3" followed by the word.
std::string Join(const char* word, int32_t number) { return word + std::to_string(number); }
std::string Join(int32_t number, const char* word) { return std::to_string(number) + word; }
std::string Join(int32_t a, int32_t b, const char* word) {
  return std::to_string(a) + "_" + std::to_string(b) + word;
}

bool IsJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<int32_t> RedDotKeys::UserId() {
  return RedDotData::Read(RedDotData::userId, "UserDataMgr", std::optional<int32_t>());
}

std::string RedDotKeys::FriendRequest(int32_t userId) { return Join(PPDefine::FriendRequest, userId); }
std::string RedDotKeys::RecentDot(int32_t userId) { return Join(PlayerPrefsTAG::Recent_Dot_, userId); }
std::string RedDotKeys::NewStartRankList(int32_t userId, int32_t seasonId) {
  return Join(userId, seasonId, PlayerPrefsTAG::NewStartRankList);
}
std::string RedDotKeys::GlobalRankList(int32_t userId, int32_t seasonId) {
  return Join(userId, seasonId, PlayerPrefsTAG::GlobalRankList);
}
// The season comes first here, while the rank list keys start with the user: season 5 and user
// 1001 give "SegmentOpened_5_1001".
std::string RedDotKeys::SegmentOpened(int64_t seasonId, int32_t userId) {
  return "SegmentOpened_" + std::to_string(seasonId) + "_" + std::to_string(userId);
}
std::string RedDotKeys::ExpRankList(int32_t userId) { return Join(userId, PlayerPrefsTAG::ExpRankList); }
std::string RedDotKeys::IsOpeningGlobalRankReward(int32_t userId) {
  return Join(PlayerPrefsTAG::IsOpeningGlobalRankReward, userId);
}
std::string RedDotKeys::IsOpeningExpRankReward(int32_t userId) {
  return Join(PlayerPrefsTAG::IsOpeningExpRankReward, userId);
}
std::string RedDotKeys::EventGameTaskRedPoint(int32_t userId) {
  return Join(PlayerPrefsTAG::EventGameTaskRedPoint, userId);
}
std::string RedDotKeys::SevenRewardRedPoint(int32_t userId) { return Join(PlayerPrefsTAG::SevenRewardRedPoint, userId); }
std::string RedDotKeys::SevenTaskRedPoint(int32_t userId) { return Join(PlayerPrefsTAG::SevenTaskRedPoint, userId); }
std::string RedDotKeys::EventHtmlRedPoint(int32_t userId) { return Join(PlayerPrefsTAG::EventHtmlRedPoint, userId); }
std::string RedDotKeys::IsDiscountPackOpened(int32_t userId) {
  return Join(PlayerPrefsTAG::IsDiscountPackOpened, userId);
}
std::string RedDotKeys::ExChangeStore(int32_t periodId, int32_t userId) {
  return std::string(PlayerPrefsTAG::ExChangeStore) + std::to_string(periodId) + "_" + std::to_string(userId);
}

std::optional<int64_t> RedDotKeys::ParseInteger(std::string_view text, int64_t min, int64_t max) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so the test against end rejects "12a";
  // a number too large for 64 bits shows up in ec.
  if (ec != std::errc() || p != end || value < min || value > max) return std::nullopt;
  return value;
}

std::optional<std::vector<int64_t>> RedDotKeys::ParseIdArray(std::string_view text, int64_t min, int64_t max) {
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsJsonBlank(text[i])) ++i;
  };
  skip();
  if (i >= text.size() || text[i] != '[') return std::nullopt;
  ++i;
  std::vector<int64_t> ids;
  skip();
  // The empty array is accepted only here. The loop below wants a number after each comma, so
  // "[7,]" is rejected.
  if (i < text.size() && text[i] == ']') {
    ++i;
  } else {
    for (;;) {
      skip();
      size_t start = i;
      if (i < text.size() && text[i] == '-') ++i;
      // Marks the first digit after an optional minus: a lone "-" has none and fails, "007" fails
      // for its length, and "0" passes.
      size_t digits = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      // JSON numbers have no leading zeros.
      if (i == digits || (text[digits] == '0' && i - digits > 1)) return std::nullopt;
      auto value = ParseInteger(text.substr(start, i - start), min, max);
      if (!value) return std::nullopt;
      ids.push_back(*value);
      skip();
      if (i >= text.size()) return std::nullopt;
      if (text[i] == ']') {
        ++i;
        break;
      }
      if (text[i] != ',') return std::nullopt;
      ++i;
    }
  }
  skip();
  // Only blanks may follow the closing bracket, so "[7] 8" is rejected.
  if (i != text.size()) return std::nullopt;
  return ids;
}

std::vector<int64_t> RedDotKeys::ReadIdArray(const std::string& key, int64_t min, int64_t max) {
  const std::string text = engine::PlayerPrefs::GetString(key);
  if (text.empty()) return {};
  auto ids = ParseIdArray(text, min, max);
  if (!ids) {
    Debuger::Warn("RedDot: preference {0} is not an array of ids; read as empty", key);
    return {};
  }
  return std::move(*ids);
}

// An empty list is written as "[]", which reads back as empty without a warning.
void RedDotKeys::WriteIdArray(const std::string& key, const std::vector<int64_t>& ids) {
  std::string text = "[";
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) text += ",";
    text += std::to_string(ids[i]);
  }
  text += "]";
  engine::PlayerPrefs::SetString(key, text);
}

bool RedDotKeys::AddToIdArray(const std::string& key, int64_t id) {
  // Reads the full 64-bit range, since a narrower one would make a single large id turn the whole
  // array empty. A text that does not parse also counts as empty here, and the write below
  // replaces it with an array of just this id.
  auto ids = ReadIdArray(key, INT64_MIN, INT64_MAX);
  // An id already held returns before the write, leaving the stored text untouched.
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return false;
  ids.push_back(id);
  WriteIdArray(key, ids);
  return true;
}
