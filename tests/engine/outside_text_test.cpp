// Outside text: the JSON limits (depth by brackets outside strings, size) and the log form of a
// text (escaped control characters, a cut with the whole length).
#include "engine/outside_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"

namespace {

// The brackets are balanced, so with the default inner value Nested(64) is 64 opening brackets, a
// 1 and 64 closing ones: valid JSON whose only possible objection is its depth.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(OutsideJson, TextsAtTheLimitsParseAndTextsPastThemAreRefusedWithOneLine) {
  struct Case {
    const char* what;
    std::string text;
    engine::JsonRefusal refusal;
    bool parses;
  };
  // The two quotes take two bytes, so the string literal is exactly kMaxJsonBytes long. Adding one
  // space later still leaves valid JSON, so only the size limit can refuse it.
  const std::string bigString = "\"" + std::string(engine::kMaxJsonBytes - 2, 'a') + "\"";
  // The mixed case opens 32 arrays and 33 objects, 65 levels together, so neither kind passes 64
  // alone. It is never closed either, and must still report TooDeep rather than a plain parse
  // failure.
  const Case cases[] = {
      {"64 levels", Nested(64), engine::JsonRefusal::None, true},
      {"65 levels", Nested(65), engine::JsonRefusal::TooDeep, false},
      {"100000 levels", Nested(100000), engine::JsonRefusal::TooDeep, false},
      {"objects count as levels", std::string(32, '[') + std::string(33, '{'), engine::JsonRefusal::TooDeep, false},
      {"brackets in strings do not count", "[\"" + std::string(500, '[') + "\"]", engine::JsonRefusal::None, true},
      {"an escaped quote stays in the string", "[\"\\\"" + std::string(500, '{') + "\"]", engine::JsonRefusal::None, true},
      {"an unclosed deep text", std::string(2000, '['), engine::JsonRefusal::TooDeep, false},
      {"many shallow siblings", "[" + [] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += (i ? ",[[1]]" : "[[1]]");
         return s;
       }() + "]", engine::JsonRefusal::None, true},
      {"exactly the size limit", bigString, engine::JsonRefusal::None, true},
      {"one byte past the size limit", bigString + " ", engine::JsonRefusal::TooLarge, false},
      {"not JSON is no refusal", "<html>", engine::JsonRefusal::None, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture in each pass keeps the counts below to this case alone.
    testsupport::LogCapture log;
    engine::JsonRefusal refusal = engine::JsonRefusal::None;
    const auto j = engine::ParseOutsideJson(c.text, "the test answer", &refusal);
    EXPECT_EQ(refusal, c.refusal);
    // The bare check must agree with the parser. It runs before the lines are counted, so it must
    // not log a refusal of its own.
    EXPECT_EQ(engine::CheckJsonLimits(c.text), c.refusal);
    EXPECT_EQ(!j.is_discarded(), c.parses);
    // Text that is merely not JSON gives a discarded value but no refusal and no log line.
    const bool refused = c.refusal != engine::JsonRefusal::None;
    EXPECT_EQ(log.Count("JSON text refused (the test answer): "), refused ? 1u : 0u);
    EXPECT_EQ(log.lines().size(), refused ? 1u : 0u);
    // The ordered form follows the same rule.
    EXPECT_EQ(!engine::ParseOutsideOrderedJson(c.text, "the test answer").is_discarded(), c.parses);
  }
}

// The size case is kMaxJsonBytes plus 5 spaces: 8388608 + 5 = 8388613, the number the line must
// show.
TEST(OutsideJson, TheRefusalLineSaysWhichLimit) {
  testsupport::LogCapture log;
  (void)engine::ParseOutsideJson(Nested(70), "deep");
  (void)engine::ParseOutsideJson(std::string(engine::kMaxJsonBytes + 5, ' '), "big");
  EXPECT_TRUE(log.Contains("JSON text refused (deep): nested deeper than 64 levels"));
  EXPECT_TRUE(log.Contains("JSON text refused (big): 8388613 bytes, more than 8388608"));
}

TEST(LogText, ControlCharactersAreEscapedAndLongTextsCutWithTheirLength) {
  struct Case {
    const char* what;
    std::string in;
    size_t limit;
    std::string out;
  };
  // The third text holds a nul, so its length of 11 is given explicitly. In the split character
  // case "é" fills bytes 8 and 9, so a limit of 8 keeps 7 bytes, while the note still gives the
  // full 11.
  const Case cases[] = {
      {"plain", "abc {} %s %n", 4096, "abc {} %s %n"},
      {"a forged second line", "path\n[E] forged\r\n", 4096, "path\\x0a[E] forged\\x0d\\x0a"},
      {"tab, escape, nul and delete", std::string("a\tb\x1b[31m\0c\x7f", 11), 4096, "a\\x09b\\x1b[31m\\x00c\\x7f"},
      {"at the limit", std::string(8, 'x'), 8, std::string(8, 'x')},
      {"past the limit", std::string(9, 'x'), 8, std::string(8, 'x') + "...(9 bytes)"},
      // "é" is two bytes: a cut inside it backs off to before it.
      {"no half character", "abcdefg\xc3\xa9zz", 8, "abcdefg...(11 bytes)"},
      {"UTF-8 kept whole", "héllo", 4096, "héllo"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::LogText(c.in, c.limit), c.out) << c.what;

  // 60 shifted left by 20 is 62914560 bytes. The note about the length comes on top of the default
  // limit and is not counted within it.
  const std::string huge(60u << 20, 'y');
  const std::string line = engine::LogText(huge);
  EXPECT_EQ(line.size(), engine::kLogTextBytes + std::string("...(62914560 bytes)").size());
  EXPECT_EQ(line.substr(engine::kLogTextBytes), "...(62914560 bytes)");
}

}  // namespace
