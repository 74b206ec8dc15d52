#pragma once
// Text that came from outside the client (HTTP answers, page messages, push data, the
// Android side's answers, saved records): the one way it is parsed as JSON, and the one way
// it is put into a log line.
//
// Parsing: nlohmann's parser itself keeps no call stack per level, but everything that walks
// the result does (dump, redaction, the handlers' own walks), so a text nested deeper than
// kMaxJsonDepth, or longer than kMaxJsonBytes, is refused before it is parsed. A refusal is
// one warning naming what was read, and a discarded value, so the reader's "not JSON" path
// (its error path) is taken.
//
// Logging: a text is cut after kLogTextBytes bytes (the line says how long the whole was) and
// its control characters are escaped, so no text can fill the log or forge a second line.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonBytes = std::size_t{8} << 20;
inline constexpr std::size_t kLogTextBytes = 4096;

enum class JsonRefusal { None, TooLarge, TooDeep };

// Whether a text is within the limits, without parsing it. Brackets inside JSON strings do
// not count towards the depth.
JsonRefusal CheckJsonLimits(std::string_view text);
// The words of a refusal for a log line ("nested deeper than 64 levels", ...).
std::string DescribeRefusal(JsonRefusal refusal, std::size_t textBytes);

// Parses `text`; a text that is not JSON or is past the limits gives a discarded value. Past
// the limits it logs one warning naming `what`; `refusal` (when given) says which limit.
nlohmann::json ParseOutsideJson(std::string_view text, std::string_view what, JsonRefusal* refusal = nullptr);
nlohmann::ordered_json ParseOutsideOrderedJson(std::string_view text, std::string_view what,
                                               JsonRefusal* refusal = nullptr);

// `text` as a log line may hold it: control characters escaped as "\xNN" (a line break is
// "\x0a"), cut after `limit` bytes (never inside a UTF-8 sequence) with "...(<n> bytes)" after
// the cut, n being the length of the whole.
std::string LogText(std::string_view text, std::size_t limit = kLogTextBytes);

}  // namespace engine
