#pragma once
// Date-times as the game uses them: a clock reading (no zone attached) in 100-ns ticks,
// and spans of the same unit. Texts are formatted with the invariant culture (English
// month and day names, "/" and ":" separators); the game's formats are the custom
// date-format patterns ("HH:mm:ss", "dd/MM/yyyy", "MMM", "hh:mm tt", ...).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::local_time<Ticks>;
using TimeSpan = Ticks;

// A clock reading from its calendar fields.
DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);

// Formats with a custom pattern, or a one-letter standard pattern ("d", "D", "t", "T",
// "g", "G", "s"); an empty pattern is "G". Quoted text and backslash escapes are literal.
std::string FormatDateTime(DateTime t, std::string_view format);

// Reads a date-time in the invariant culture's usual forms: "yyyy-MM-dd" or "yyyy/MM/dd"
// or "M/d/yyyy", optionally followed (after a blank or "T") by "H:mm", "H:mm:ss" or
// "H:mm:ss.fffffff" and an optional "AM"/"PM". None when the text is none of these or
// names no real date.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace core
