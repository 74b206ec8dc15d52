#include "engine/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

struct Case {
  std::string in;
  std::string literal;  // what AppendJsonString writes
  bool wellFormed;
};

TEST(JsonTextTest, StringsAreEscapedAsJsonNeedsAndBadSequencesBecomeTheReplacementMark) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::vector<Case> cases = {
      {"", "\"\"", true},
      {"plain text", "\"plain text\"", true},
      {"q\"b\\s/", "\"q\\\"b\\\\s/\"", true},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\"", true},
      {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\"", true},
      {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2\"", true},
      {"\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\"", true},      // U+10FFFF, the last
      {"a\x80z", "\"a" + fffd + "z\"", false},                   // lone continuation
      {"\xC0\xAF", "\"" + fffd + fffd + "\"", false},            // overlong two-byte form
      {"\xE0\x80\xAF", "\"" + fffd + fffd + fffd + "\"", false}, // overlong three-byte form
      {"\xED\xA0\x80", "\"" + fffd + fffd + fffd + "\"", false}, // surrogate half
      {"\xF4\x90\x80\x80", "\"" + fffd + fffd + fffd + fffd + "\"", false},
      {"\xF5\x80", "\"" + fffd + fffd + "\"", false},
      {"cut \xE2\x82", "\"cut " + fffd + fffd + "\"", false},   // truncated at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(nlohmann::json(c.literal).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
    std::string out = "x";
    engine::AppendJsonString(out, c.in);
    EXPECT_EQ(out, "x" + c.literal);
    EXPECT_EQ(engine::IsWellFormedUtf8(c.in), c.wellFormed);
    // What is written always parses; a well-formed text reads back as it was.
    const auto parsed = nlohmann::json::parse(c.literal, nullptr, false);
    ASSERT_TRUE(parsed.is_string());
    if (c.wellFormed) {
      EXPECT_EQ(parsed.get<std::string>(), c.in);
      // The same text nlohmann's own writer gives.
      EXPECT_EQ(c.literal, nlohmann::json(c.in).dump());
    }
  }
}

}  // namespace
