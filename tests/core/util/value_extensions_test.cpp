/*
 * Pins down what the small text, number, dictionary and callback helpers return at their edges.
 * Most checks are tables of input and expected output, with SCOPED_TRACE naming the failing row.
 * The common thread is a fallback in place of an exception: unreadable text, missing keys and
 * unset callbacks give a default value. BuildNumber is the exception and throws for a digit count
 * it cannot serve. The identifier test swaps the shared HelperContext::deviceId callback and puts
 * an empty one back.
 */
#include "core/util/value_extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "core/util/helper_context.h"
#include "engine/delegate.h"
#include "support/log_capture.h"

using core::MakeDateTime;
using SF::Core::StrExt;

TEST(StrExt, NullSafeReadings) {
  EXPECT_EQ(StrExt::ToHash(""), -1);
  EXPECT_EQ(StrExt::ToHash("abc"), StrExt::ToHash("abc"));
  EXPECT_NE(StrExt::ToHash("abc"), StrExt::ToHash("abd"));

  // Spaces around the number and a leading sign are accepted. One above INT64_MAX gives 0, not the
  // maximum, as do trailing letters and decimals, so a result of 0 does not tell bad text from a
  // real zero.
  struct Long {
    const char* text;
    std::int64_t value;
  } longs[] = {{"", 0},         {"42", 42},   {" -17 ", -17}, {"+5", 5},
               {"9223372036854775807", INT64_MAX}, {"9223372036854775808", 0}, {"12x", 0}, {"1.5", 0}};
  for (const auto& l : longs) {
    SCOPED_TRACE(l.text);
    EXPECT_EQ(StrExt::ToLong(l.text), l.value);
  }

  // Year-first dates take dashes or slashes, and other slash dates are month first: 13/05/2024
  // fails because there is no month 13. The fraction .25 means 250 ms, and 12 AM is midnight.
  // Impossible dates such as February 30 are not rolled over; they give 0001-01-01.
  struct Date {
    const char* text;
    core::DateTime value;
  } dates[] = {
      {"2024-03-05", MakeDateTime(2024, 3, 5)},
      {"2024-03-05 13:30:15", MakeDateTime(2024, 3, 5, 13, 30, 15)},
      {"2024-03-05T07:08:09.25", MakeDateTime(2024, 3, 5, 7, 8, 9, 250)},
      {"2024/3/5 9:05", MakeDateTime(2024, 3, 5, 9, 5)},
      {"03/05/2024 01:30:00 PM", MakeDateTime(2024, 3, 5, 13, 30)},
      {"3/5/2024 12:00:00 AM", MakeDateTime(2024, 3, 5)},
      {"", MakeDateTime(1, 1, 1)},
      {"2024-02-30", MakeDateTime(1, 1, 1)},
      {"13/05/2024", MakeDateTime(1, 1, 1)},
      {"2024-03-05 25:00", MakeDateTime(1, 1, 1)},
      {"yesterday", MakeDateTime(1, 1, 1)},
  };
  for (const auto& d : dates) {
    SCOPED_TRACE(d.text);
    EXPECT_EQ(StrExt::ToDateTime(d.text), d.value);
  }
}

TEST(StrExt, SplitPathAtTheLastSlash) {
  EXPECT_EQ(StrExt::SplitPath("GameMain/UIRoot/Item"), (std::pair<std::string, std::string>{"GameMain/UIRoot", "Item"}));
  // A trailing slash is valid and leaves the second part empty, while an empty first part, as in
  // "/Item", is refused.
  EXPECT_EQ(StrExt::SplitPath("a/"), (std::pair<std::string, std::string>{"a", ""}));
  for (const char* bad : {"/Item", "Item", ""}) {
    SCOPED_TRACE(bad);
    testsupport::LogCapture log;
    EXPECT_FALSE(StrExt::SplitPath(bad));
    EXPECT_EQ(log.Of(engine::LogType::Error), std::vector<std::string>{std::string(bad) + "路径错误!"});
  }
}

// The value is multiplied by 100, so 0.256 with one decimal reads 25.6%. Decimal counts 1, 3 and
// 10 are honoured; 0 and 11 fall back to two decimals.
TEST(FloatExt, Percentages) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  } cases[] = {{0.256f, 1, "25.6%"}, {0.256f, 0, "25.60%"}, {0.256f, 11, "25.60%"}, {0.5f, 3, "50.000%"},
               {1.0f, 10, "100.0000000000%"}, {-0.125f, 1, "-12.5%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SF::Core::FloatExt::ToPercent(c.value, c.decimals), c.text);
  }
}

// The default is the value type's own empty value: 0, a null pointer or "". A caller therefore has
// to check a pointer result before using it.
TEST(DicExt, MissingKeysGiveTheDefault) {
  std::map<std::string, int> counts{{"a", 3}};
  std::unordered_map<std::int64_t, std::shared_ptr<std::string>> names{{7, std::make_shared<std::string>("x")}};
  std::unordered_map<std::int32_t, std::string> texts{{1, "one"}};
  EXPECT_EQ(SF::Core::DicExt::GetValueOrDefault(counts, "a"), 3);
  EXPECT_EQ(SF::Core::DicExt::GetValueOrDefault(counts, "b"), 0);
  EXPECT_EQ(*DictionaryExtension::GetValueOrDefault(names, 7), "x");
  EXPECT_EQ(DictionaryExtension::GetValueOrDefault(names, 8), nullptr);
  EXPECT_EQ(DictionaryExtension::GetValueOrDefault(texts, 2), "");
}

TEST(ActionRewrite, SafeInvokeOnSetAndUnsetCallbacks) {
  int calls = 0, sum = 0;
  std::function<void()> none;
  std::function<void(int, const std::string&, double, bool)> four = [&](int a, const std::string& s, double d, bool b) {
    ++calls;
    // For the call below this adds 1 + 2 + 3 + 1 = 7: the int, the string length, the double and
    // true.
    sum += a + static_cast<int>(s.size()) + static_cast<int>(d) + b;
  };
  // Calling an empty std::function directly throws std::bad_function_call; SafeInvoke has to
  // return quietly.
  ActionRewrite::SafeInvoke(none);
  ActionRewrite::SafeInvoke(four, 1, std::string("ab"), 3.0, true);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sum, 7);
  std::function<void(int)> unsetOne;
  ActionRewrite::SafeInvoke(unsetOne, 5);

  std::function<std::shared_ptr<int>()> noFactory;
  std::function<int(int)> twice = [](int v) { return v * 2; };
  std::function<int(int)> noTwice;
  EXPECT_EQ(ActionRewrite::SafeInvoke(noFactory), nullptr);
  EXPECT_EQ(ActionRewrite::SafeInvoke(twice, 21), 42);
  EXPECT_EQ(ActionRewrite::SafeInvoke(noTwice, 21), 0);

  engine::Delegate<void(int)> d = [&](int v) { sum = v; };
  engine::Delegate<void(int)> empty;
  ActionRewrite::SafeInvoke(d, 99);
  ActionRewrite::SafeInvoke(empty, 1);
  // Still 99: the empty delegate ran nothing, so the 1 passed to it went nowhere.
  EXPECT_EQ(sum, 99);
}

TEST(RandomStringBuilder, CharactersAndNumbers) {
  std::string s = RandomStringBuilder::Build(400);
  ASSERT_EQ(s.size(), 400u);
  int digits = 0, lower = 0, upper = 0;
  for (char c : s) {
    // The cast matters because a negative char passed to these functions is undefined behaviour.
    digits += std::isdigit(static_cast<unsigned char>(c)) != 0;
    lower += std::islower(static_cast<unsigned char>(c)) != 0;
    upper += std::isupper(static_cast<unsigned char>(c)) != 0;
  }
  EXPECT_EQ(digits + lower + upper, 400);
  // Each class is drawn a third of the time (the bounds are far outside chance).
  for (int n : {digits, lower, upper}) {
    // About 133 are expected per class with a standard deviation near 9.4, so both bounds lie more
    // than six deviations away.
    EXPECT_GT(n, 70);
    EXPECT_LT(n, 200);
  }
  EXPECT_NE(RandomStringBuilder::Build(16), RandomStringBuilder::Build(16));
  EXPECT_EQ(RandomStringBuilder::Build(0), "");

  core::HelperContext::deviceId = [] { return std::string("dev-42"); };
  std::string id = RandomStringBuilder::BuildUniqueId();
  // Reset before the checks, so the made-up device id does not stay behind for other tests.
  core::HelperContext::deviceId = [] { return std::string(); };
  EXPECT_EQ(id.substr(0, 7), "dev-42_");
  EXPECT_EQ(id.size(), 7u + 15u);

  for (int i = 0; i < 20; ++i) {
    std::int64_t n = RandomStringBuilder::BuildNumber(6);
    EXPECT_GE(n, 0);
    // The result has at most one digit fewer than the argument: 6 gives up to 99999, and 1 leaves
    // only 0.
    EXPECT_LE(n, 99999);
  }
  EXPECT_LE(RandomStringBuilder::BuildNumber(19), 999'999'999'999'999'999);
  EXPECT_EQ(RandomStringBuilder::BuildNumber(1), 0);
  // Twenty would mean nineteen nines, which is beyond the int64 maximum of about 9.22e18.
  EXPECT_THROW(RandomStringBuilder::BuildNumber(20), std::invalid_argument);
}
