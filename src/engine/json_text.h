#pragma once
// JSON text written straight from values, for stores that are rewritten whole after every
// change (saved preferences, the mailbox copy): building a json tree first and dumping it
// costs a copy and a second pass over every string, and nlohmann's dump throws on bytes that
// are not UTF-8.
#include <string>
#include <string_view>

namespace engine {

// Whether `s` is UTF-8 as JSON readers take it: no overlong forms, no surrogate halves,
// nothing above U+10FFFF. A text that passes reads back from JSON byte for byte.
bool IsWellFormedUtf8(std::string_view s);

// Appends `s` as a JSON string literal, escaping what JSON requires and nothing else (UTF-8
// stays as it is, as nlohmann's dump writes it). A byte sequence that is not UTF-8 becomes
// U+FFFD, so the result always parses.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace engine
