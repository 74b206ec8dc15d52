/*
 * Checks digests, request signatures, number and text formatting, input checks, identifiers and
 * geometry in VantHelper. Digests are compared with published vectors and with iconv and md5sum
 * run through a shell, so the expected values do not come from the code under test. Signing reads
 * process-wide state (the settings file, the HelperContext callbacks and the clock), which the
 * SigningTest fixture sets up before a test and puts back afterwards. The rest is mainly tables
 * whose rows record exact behaviour at the limits, including results that may look odd at first.
 */
#include "core/util/vant_helper.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "core/util/time_helper.h"
#include "support/command_line.h"
#include "support/log_capture.h"

using testsupport::LogCapture;
using testsupport::RunCommand;
using testsupport::ScratchDir;
using testsupport::ShellQuote;

namespace {

// md5sum of the text's bytes after `iconv -t <encoding>` (none: the UTF-8 bytes), upper case.
std::string ToolDigest(const ScratchDir& dir, const std::string& text, const char* encoding) {
  dir.Write("in.txt", text);
  // With no encoding, cat passes the UTF-8 bytes through unchanged. cut keeps the 32 hex digits
  // and drops the file name column that md5sum prints after them.
  std::string cmd = std::string(encoding ? "iconv -f UTF-8 -t " + std::string(encoding) + " " : "cat ") +
                    ShellQuote(dir.File("in.txt")) + " | md5sum | cut -c1-32 | tr a-f A-F";
  auto r = RunCommand(cmd);
  EXPECT_EQ(r.exitCode, 0);
  // Drops the newline at the end of the tool's output.
  return r.output.substr(0, 32);
}

// ToolDigest gives upper case, as the signatures do; the plain digest functions give lower case
// and need this before comparing.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Gives a signature fixed ingredients: two salts from a settings file, an account token and an app
// version. GoogleTest builds a new fixture object per test, so each one gets its own folder.
class SigningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("settings.json", R"({"NetConfig": {"HallSignSalt": "Hs9#kQ2!vW7*pL4$zX1&mN0",
                                                   "BasicSignSalt": "qwErtYuiOpaSdfGhjKlzX"}})");
    core::Settings::UseFile(dir_.File("settings.json"));
    core::HelperContext::accountToken = [] { return std::string("tok-8f3a"); };
    core::HelperContext::appVersion = [] { return std::string("1.4.2"); };
  }
  // The settings, callbacks and clock are global, so values left here would leak into later tests.
  // The clock is reset even for tests that did not replace it.
  void TearDown() override {
    core::Settings::UseFile("");
    core::HelperContext::accountToken = [] { return std::string(); };
    core::HelperContext::appVersion = [] { return std::string(); };
    TimeHelper::ResetClock();
  }
  ScratchDir dir_;
};

}  // namespace

TEST(Md5, Rfc1321Vectors) {
  struct Case {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VantHelper::ToLowerMd5(c.text), c.digest);
    EXPECT_EQ(VantHelper::MD5Encrypt(c.text), c.digest);  // ASCII: GB2312 bytes are the same
  }
  // The short form is the middle of the full digest in upper case: the first 8 and last 8 of the
  // 32 hex digits are cut off.
  EXPECT_EQ(VantHelper::ToMD516("abc"), "3CD24FB0D6963F7D");
}

TEST(Md5, Gb2312DigestsMatchIconvAndMd5sum) {
  ScratchDir dir;
  for (std::string text : {"昵称 Budi", "中文测试，全角标点。", "plain ascii"}) {
    SCOPED_TRACE(text);
    // The two functions hash different bytes for the same Chinese text: MD5Encrypt the GB2312
    // form, ToLowerMd5 the UTF-8 form. Swapping one for the other changes nothing for ASCII, so
    // only texts like these show it.
    EXPECT_EQ(VantHelper::MD5Encrypt(text), Lower(ToolDigest(dir, text, "GB2312")));
    EXPECT_EQ(VantHelper::ToLowerMd5(text), Lower(ToolDigest(dir, text, nullptr)));
  }
  // What GB2312 lacks becomes one "?" per character.
  EXPECT_EQ(VantHelper::ToGb2312("a😀b"), "a?b");
  // GB2312 does contain this accented letter, as the two bytes A8 A6, so it is not replaced by a
  // question mark.
  EXPECT_EQ(VantHelper::ToGb2312("é中"), "\xA8\xA6\xD6\xD0");
  EXPECT_EQ(VantHelper::ToGb2312("ع"), "?");
}

TEST_F(SigningTest, SignaturesMatchMd5sumOverGb2312Bytes) {
  // Must equal the salts that the fixture writes to its settings file.
  const std::string hallSalt = "Hs9#kQ2!vW7*pL4$zX1&mN0", basicSalt = "qwErtYuiOpaSdfGhjKlzX";
  EXPECT_EQ(VantHelper::GetSign({"100234"}, "1700000000123"),
            ToolDigest(dir_, "100234+tok-8f3a+1700000000123+" + hallSalt, "GB2312"));
  EXPECT_EQ(VantHelper::GetSign({"100234", "房间", "7"}, "1"),
            ToolDigest(dir_, "100234+房间+7+tok-8f3a+1+" + hallSalt, "GB2312"));
  // With no fields the joined part is empty but its separator stays, so the signed text begins
  // with "+".
  EXPECT_EQ(VantHelper::GetSign(std::vector<std::string>{}, "5"), ToolDigest(dir_, "+tok-8f3a+5+" + hallSalt, "GB2312"));
  // The form with only a time uses another layout: the token comes first, the separator is "|" and
  // the salt is the basic one.
  EXPECT_EQ(VantHelper::GetSign("1700000000123"), ToolDigest(dir_, "tok-8f3a|1700000000123|" + basicSalt, "GB2312"));
}

TEST_F(SigningTest, BasicJsonDataInOrder) {
  TimeHelper::Clock c;
  // A tick is 100 ns, so 10,000 ticks make one millisecond, and this value ends in exactly half a
  // millisecond.
  c.utcNowTicks = [] { return std::int64_t{17'000'000'001'235'000}; };  // 1700000000123.5 ms
  TimeHelper::SetClock(c);
  auto j = VantHelper::GetBasicJsonData();
  std::vector<std::string> keys;
  // Collects the keys in iteration order. A default nlohmann object would iterate them sorted,
  // starting with plateType, so this fails if the result stops keeping insertion order.
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"token", "timeSpan", "sign", "plateType", "version"}));
  EXPECT_EQ(j["token"], "tok-8f3a");
  EXPECT_EQ(j["timeSpan"], "1700000000124");  // rounded, halves to even
  // The signature has to cover the same rounded time text that is sent as timeSpan, or a receiver
  // recomputing it would get another digest.
  EXPECT_EQ(j["sign"], VantHelper::GetSign(std::string("1700000000124")));
  // plateType is a JSON number while timeSpan is a string; the distinction is part of the expected
  // format.
  EXPECT_TRUE(j["plateType"].is_number_integer());
  EXPECT_EQ(j["plateType"], 1);
  EXPECT_EQ(j["version"], "1.4.2");
}

TEST_F(SigningTest, MissingSaltGivesNoSignatureAndNamesTheSetting) {
  dir_.Write("empty.json", "{}");
  // Replaces the fixture's settings file for this test; TearDown undoes it.
  core::Settings::UseFile(dir_.File("empty.json"));
  LogCapture log;
  EXPECT_EQ(VantHelper::GetSign({"1"}, "2"), "");
  EXPECT_EQ(VantHelper::GetSign("2"), "");
  auto errors = log.Of(engine::LogType::Error);
  // Stops the test here if an entry is missing, because the lines below index both.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("NetConfig.HallSignSalt"), std::string::npos);
  EXPECT_NE(errors[1].find("NetConfig.BasicSignSalt"), std::string::npos);
}

// Both forms cut after one decimal instead of rounding, so 999,999 reads 999.9K and 1,250,000
// reads 1.2M, and a zero decimal is dropped. They part at the ends: OptimizeMoney shows a negative
// amount as 0 and goes on to T, while OptimizeBest keeps the sign and stops at B, so 1.25 trillion
// reads 1250B.
TEST(VantNumbers, ShortFormsOfAmounts) {
  struct Money {
    std::int64_t amount;
    const char* money;
    const char* best;
  } money[] = {
      {0, "0", "0"},
      {-5, "0", "-5"},
      {9'999, "9999", "9999"},
      {10'000, "10K", "10K"},
      {12'345, "12.3K", "12.3K"},
      {12'000, "12K", "12K"},
      {999'999, "999.9K", "999.9K"},
      {1'000'000, "1M", "1M"},
      {1'250'000, "1.2M", "1.2M"},
      {999'999'999, "999.9M", "999.9M"},
      {1'000'000'000, "1B", "1B"},
      {999'999'999'999, "999.9B", "999.9B"},
      {1'000'000'000'000, "1T", "1000B"},
      {1'250'000'000'000, "1.2T", "1250B"},
      {2'000'000'000'000, "2T", "2000B"},
      {INT64_MAX, "9223372T", "9223372036.8B"},
  };
  for (const auto& m : money) {
    SCOPED_TRACE(m.amount);
    EXPECT_EQ(VantHelper::OptimizeMoney(m.amount), m.money);
    EXPECT_EQ(VantHelper::OptimizeBest(m.amount), m.best);
  }
  // This form rounds to two decimals and drops trailing zeros: 12,345 becomes 12.35K. The unit
  // does not move up after rounding, so 999,999 is 999.999K and reads 1000K, not 1M. Below 10,000
  // the number is shown as it is, with its sign and decimals.
  struct Goods {
    float amount;
    const char* text;
  } goods[] = {
      {0, "0"},        {-3, "-3"},          {9'999, "9999"},        {9'999.5f, "9999.5"}, {10'000, "10K"},
      {12'345, "12.35K"}, {12'300, "12.3K"}, {12'000, "12K"},       {100'000, "100K"},   {999'999, "1000K"},
      {1'000'000, "1M"}, {1'050'000, "1.05M"}, {2'500'000'000.0f, "2.5B"}, {1e10f, "10B"},
  };
  for (const auto& g : goods) {
    SCOPED_TRACE(g.amount);
    EXPECT_EQ(VantHelper::OptimizeGoodsMoney(g.amount), g.text);
  }
  // A count of one or less shows no number.
  EXPECT_EQ(VantHelper::CorrectCount(1), "");
  EXPECT_EQ(VantHelper::CorrectCount(-4), "");
  EXPECT_EQ(VantHelper::CorrectCount(2), "2");
}

// Widths are per character: in "Budi 😀 中" the four letters and two spaces give 6, the emoji 2 and
// the Chinese character 2, together 10. A flag is two code points of width 2, hence 4. The Arabic
// letter counts 1, but the accented and the Armenian letters count 2.
TEST(VantTexts, DisplayWidths) {
  struct Case {
    const char* text;
    int width;
  } cases[] = {
      {"", 0},        {"ab中", 4},     {"ع", 1},       {"é", 2},          {"😀", 2},
      {"🇮🇩", 4},    {"☀✈", 2},       {"中文", 4},    {"Budi 😀 中", 10}, {"ԱԲ", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VantHelper::GetStrLength(c.text), c.width);
  }
}

// Two measures are at work. Width decides where to cut: "abcdefghij" passes 6 at g, which is kept.
// The number of characters decides whether dots follow: five Chinese characters are cut after the
// fourth, but 5 is not more than 6, so no dots appear; with seven characters they do.
TEST(VantTexts, NamesShortenedAtTheLimit) {
  struct Case {
    const char* name;
    int limit;
    bool removeEscapes;
    const char* result;
  } cases[] = {
      {"abcdefghij", 6, false, "abcdefg..."},  // the character that crosses the limit stays
      {"中文名字好", 6, false, "中文名字"},     // crosses at the fourth; 5 characters do not exceed 6
      {"中文名字好看的", 6, false, "中文名字..."},
      {"abcdef", 6, false, "abcdef"},
      {"abc", 6, false, "abc"},
      {"龻龻龻", 3, false, "龻龻龻"},           // beyond U+9FA5 counts 1
      {"ab😀cd", 2, false, "ab..."},            // a cut emoji is dropped
      {"ab\\r\\ncd\\n", 10, true, "abcd\\n"},   // only the first kind of escape found goes
      {"ab\\rcd\\n", 10, true, "abcd\\n"},
      {"ab\\ncd\\n", 10, true, "abcd"},
      {"ab\\ncd", 10, false, "ab\\ncd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The escapes in the table are a backslash and a letter as typed text, not real control
    // characters. The combined \r\n is tried before \r, and \r before \n, as the three rows with
    // removal show.
    EXPECT_EQ(VantHelper::OptimizeName(c.name, c.limit, 99, c.removeEscapes), c.result);
  }
  LogCapture log;
  EXPECT_EQ(VantHelper::OptimizeName("", 6), "");
  // The comparison is exact, so the spelling of the logged text is part of what is checked.
  EXPECT_EQ(log.Of(engine::LogType::Error),
            std::vector<std::string>{"Name is Null *** Plase Check!!!!!!!!!!!!!!!!!!!!!!!"});

  EXPECT_EQ(VantHelper::OptimizeTxt("abcdef", 3), "abc...");
  EXPECT_EQ(VantHelper::OptimizeTxt("abc", 3), "abc");
  // The limit counts UTF-16 units, and an emoji takes two. The cut at 2 falls inside it, so its
  // first half is dropped instead of leaving broken text.
  EXPECT_EQ(VantHelper::OptimizeTxt("a😀b", 2), "a...");
  // Two whole characters remain although each is 2 wide: this function counts characters, unlike
  // OptimizeName.
  EXPECT_EQ(VantHelper::OptimizeTxt("中文字", 2), "中文...");
  // A complete emoji at the end is left alone.
  EXPECT_EQ(VantHelper::FilterTailEmoji("ab😀"), "ab😀");
  EXPECT_EQ(VantHelper::FilterTailEmoji(""), "");
  // High surrogates run from 0xD800 to 0xDBFF; 0xDE00 is in the low range that follows.
  EXPECT_TRUE(VantHelper::isHighSurrogate(0xD83D));
  EXPECT_FALSE(VantHelper::isHighSurrogate(0xDE00));
}

// A break comes once a line has reached the width, even at the end of the text, so "abcdef" at 3
// ends in a newline. Words are kept whole where possible and the space stays at the end of the old
// line; a word longer than the width is split, as "wonderful" is at 6.
TEST(VantTexts, AutoNewLine) {
  struct Case {
    const char* text;
    int width;
    const char* result;
  } cases[] = {
      {"abcdefgh", 3, "abc\ndef\ngh"},
      {"abcdef", 3, "abc\ndef\n"},
      {"中文中文", 3, "中文\n中\n文"},
      {"a😀b", 2, "a😀\nb\n"},  // no break between the halves of an emoji
      {"aa bb cc dd", 5, "aa bb \ncc \ndd"},
      {"hello wonderful world", 6, "hello \nwonder\nful \nworld"},
      {"ab cd", 10, "ab cd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VantHelper::AutoNewLine(c.text, c.width), c.result);
  }
}

// The first line gets pad spaces, and line n after it gets pad * n * factor. With pad 2 and factor
// 1 the three lines end in 2, 4 and 6 spaces; with factor 0.5 in 2, 2 and 3. Trailing spaces in
// the input are removed first, and a word longer than the line length is not split.
TEST(VantTexts, CentredLinesArePaddedPerLine) {
  struct Case {
    const char* text;
    int lineLength, pad;
    float factor;
    const char* result;
  } cases[] = {
      {"abc", 5, 2, 1.0f, "abc  "},
      {"abc   ", 10, 2, 1.0f, "abc  "},
      {"abcdefgh", 3, 1, 1.0f, "abcdefgh "},
      {"aa bb cc", 5, 2, 1.0f, "aa  \nbb    \ncc      "},
      {"aa bb cc", 5, 2, 0.5f, "aa  \nbb  \ncc   "},
      {"longword x", 4, 1, 1.0f, "longword \nx  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VantHelper::HandleTextMiddleShow(c.text, c.lineLength, c.pad, c.factor), c.result);
  }
}

TEST(VantTexts, SmallTextHelpers) {
  EXPECT_EQ(VantHelper::OptimizePhone("0812345"), "812345");
  // Only one leading zero is removed, not the whole run.
  EXPECT_EQ(VantHelper::OptimizePhone("00812"), "0812");
  EXPECT_EQ(VantHelper::OptimizePhone("812"), "812");
  EXPECT_EQ(VantHelper::OptimizeTemplateName("Item(Clone)(Clone)"), "Item");
  EXPECT_EQ(VantHelper::OptimizeFileUrlToName("https://cdn.test/a/b/c.png"), "c.png");
  EXPECT_EQ(VantHelper::OptimizeFileUrlToName("c.png"), "c.png");
  // Whatever follows the last slash is the name, so a path ending in a slash gives an empty one.
  EXPECT_EQ(VantHelper::OptimizeFileUrlToName("a/"), "");
  EXPECT_EQ(VantHelper::ToUnicodeString("aé中😀"), "\\u61\\ue9\\u4e2d\\ud83d\\ude00");
  // Sixteen bits per UTF-16 unit, low byte first: A is 0x0041, so 01000001 comes before 00000000.
  EXPECT_EQ(VantHelper::EncodingBinary("A"), "0100000100000000");
  for (std::string s : {"Hi 中😀", "", "x"}) EXPECT_EQ(VantHelper::DecodingBinary(VantHelper::EncodingBinary(s)), s);
  EXPECT_EQ(VantHelper::DecodingBinary("xx0100000100000000yy"), "A");
  EXPECT_EQ(VantHelper::DecodingBinary("0101010x0100000100000000"), "A");  // the first whole run
  // Four bits do not make a byte, so nothing is decoded and the result is empty.
  EXPECT_EQ(VantHelper::DecodingBinary("0101"), "");
  EXPECT_EQ(VantHelper::DecodingBinary("no bits"), "");
  EXPECT_EQ(VantHelper::DecodingBinary("01000001"), "\xEF\xBF\xBD");  // half a unit
}

TEST(VantChecks, TypedInput) {
  struct Case {
    // A plain function pointer, so one table can hold rows for all the checks; the name is only
    // there for the failure message.
    bool (*check)(const std::string&);
    const char* name;
    const char* text;
    bool result;
  } cases[] = {
      {VantHelper::VerifyPhoneisVaild, "phone", "1234", false},
      {VantHelper::VerifyPhoneisVaild, "phone", "12345", true},
      {VantHelper::VerifyPassisVaild, "password", "abcdef", false},
      {VantHelper::VerifyPassisVaild, "password", "abc123", true},
      {VantHelper::VerifyPassisVaild, "password", "a1b2c", false},
      {VantHelper::VerifyPassisVaild, "password", "123456", false},
      {VantHelper::VerifyPassisVaild, "password", "中文中文1a", true},
      {VantHelper::isNumberOrAZ, "number or letter", "中文", false},
      {VantHelper::isNumberOrAZ, "number or letter", "中a", true},
      {VantHelper::isNumberOrAZ, "number or letter", "!1", true},
      {VantHelper::isChinese, "chinese", "abc", false},
      {VantHelper::isChinese, "chinese", "a中", true},
      {VantHelper::isChinese, "chinese", "龻", true},
      {VantHelper::isChinese, "chinese", "é", false},
      {VantHelper::isSpecialCharacters, "special", "abc中1", false},
      {VantHelper::isSpecialCharacters, "special", "", true},
      {VantHelper::isSpecialCharacters, "special", "a b", true},
      {VantHelper::isSpecialCharacters, "special", "a_b", true},
      {VantHelper::isSpecialCharacters, "special", "abc\n", true},
      {VantHelper::isSpecialCharacters, "special", "😀", true},
      {VantHelper::IsDesignatedSpecialCharacters, "designated", "@", true},
      {VantHelper::IsDesignatedSpecialCharacters, "designated", "^", true},
      {VantHelper::IsDesignatedSpecialCharacters, "designated", " ", false},
      {VantHelper::IsDesignatedSpecialCharacters, "designated", "", false},
      {VantHelper::IsDesignatedSpecialCharacters, "designated", "@@", false},
      {VantHelper::IsDesignatedSpecialCharacters, "designated", "-", false},
      {VantHelper::IsHandset, "handset", "13812345678", true},
      {VantHelper::IsHandset, "handset", "1381234567", false},
      {VantHelper::IsHandset, "handset", "12812345678", false},
      {VantHelper::IsHandset, "handset", "1,123456789", true},
      {VantHelper::IsHandset, "handset", "+13812345678", false},
      {VantHelper::IsHandset, "handset", "13812345678999", true},
  };
  // A few rules the rows show: a password needs six characters, counted as characters and not
  // bytes, with both a letter and a digit. isNumberOrAZ and isChinese are satisfied by one
  // matching character anywhere. isSpecialCharacters is true for empty text as well. The
  // designated check wants exactly one character. IsHandset tests only the beginning, so extra
  // digits pass, and it takes a comma in second place.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.text);
    EXPECT_EQ(c.check(c.text), c.result);
  }
  LogCapture log;
  EXPECT_TRUE(VantHelper::isSpecialCharacters("a-b"));
  EXPECT_FALSE(VantHelper::isSpecialCharacters("ab"));
  // One entry from two calls: only the text with the dash is reported.
  EXPECT_EQ(log.Of(engine::LogType::Log), std::vector<std::string>{"文本框内包含非法字符!"});
  EXPECT_FALSE(VantHelper::IsShowSignWithApple());
}

TEST(VantIds, RandomIdentifiers) {
  auto g = VantHelper::NewGuidBytes();
  ASSERT_EQ(g.size(), 16u);
  // The version number 4 sits in byte 7, not byte 6, because this layout stores the 16-bit group
  // low byte first. The next line checks the variant, the top two bits 10 of byte 8.
  EXPECT_EQ(g[7] >> 4, 4);
  EXPECT_EQ(g[8] >> 6, 2);
  EXPECT_NE(VantHelper::GenerateIntID(), VantHelper::GenerateIntID());
  std::string a = VantHelper::GenerateStringID(), b = VantHelper::GenerateStringID();
  EXPECT_NE(a, b);
  // At most 16 lower-case hex digits; a shorter text is allowed, so callers must not rely on a
  // fixed length.
  EXPECT_LE(a.size(), 16u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(VantRegion, CountryAndCurrencyCodes) {
  std::vector<AppRegion> seen;
  core::HelperContext::setAppRegion = [&](AppRegion r) { seen.push_back(r); };
  // The match is exact and case-sensitive: only "IND" means India, and "ind", an empty code or an
  // unknown one falls back to Indonesia.
  for (const char* code : {"IND", "IDN", "", "USA", "ind"}) VantHelper::SetAppRegion(code);
  for (const char* code : {"INR", "IDR", "USD", ""}) VantHelper::SetAppRegionByISOCurrentCode(code);
  // The callback above holds a reference to the local vector, so it has to be replaced before the
  // test returns.
  core::HelperContext::setAppRegion = [](AppRegion) {};
  using R = AppRegion;
  // Five results from the country codes, then four from the currency codes, where INR is the one
  // that gives India.
  EXPECT_EQ(seen, (std::vector<R>{R::India, R::Indonesia, R::Indonesia, R::Indonesia, R::Indonesia, R::India,
                                  R::Indonesia, R::Indonesia, R::Indonesia}));
}

TEST(VantGeometry, HeadingsAndBezierPath) {
  using V = engine::Vector3;
  // Comes to about 60.03 instead of 60. With the tolerance of 1e-3 used below, an expected value
  // of exactly 60 would fail.
  const float c60 = std::acos(0.5f) * 180.0f / 3.14f;  // the heading math uses 3.14 for pi
  // Angles are headings from a to b: up is 0, right is 90, left is -90 and down is -180. Two equal
  // points give -90. The results are not brought into one range: from above to the left the
  // heading is 180 + 60.03 = 240.03.
  struct Case {
    V a, b;
    float angle;
  } cases[] = {
      {{0, 0}, {1, 0}, 90},          {{1, 0}, {0, 0}, -90},        {{0, 0}, {0, 0}, -90},
      {{0, 0}, {0, 1}, 0},           {{0, 1}, {0, 0}, -180},
      {{0, 0}, {std::sqrt(3.0f), 1}, c60},                          // below, to the right
      {{0, 0}, {-std::sqrt(3.0f), 1}, -c60},                        // below, to the left
      {{0, 1}, {std::sqrt(3.0f), 0}, 90 + std::fabs(90 - c60)},     // above, to the right
      {{0, 1}, {-std::sqrt(3.0f), 0}, 180 + c60},                   // above, to the left
      {{0, 0, 5}, {0, 1, -5}, 0},                                   // z plays no part
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y);
    EXPECT_NEAR(VantHelper::calculateAngle(c.a, c.b), c.angle, 1e-3);
  }

  // Four points are taken at t = 1/4, 2/4, 3/4 and 1, so the start point itself is not in the
  // list. For the first one x is 6/16 * 2 + 1/16 * 4 = 1 and y is 6/16 * 4 = 1.5.
  auto path = VantHelper::GetBeizrList({0, 0}, {2, 4}, {4, 0}, 4);
  ASSERT_EQ(path.size(), 4u);
  EXPECT_FLOAT_EQ(path[0].x, 1.0f);  // t = 1/4: (9/16)p0 + (6/16)p1 + (1/16)p2
  EXPECT_FLOAT_EQ(path[0].y, 1.5f);
  EXPECT_FLOAT_EQ(path[1].y, 2.0f);  // the middle of the curve
  EXPECT_FLOAT_EQ(path[3].x, 4.0f);  // ends at p2
  EXPECT_FLOAT_EQ(path[3].y, 0.0f);
  // Zero points asked for gives an empty path.
  EXPECT_TRUE(VantHelper::GetBeizrList({0, 0}, {1, 1}, {2, 0}, 0).empty());
}
