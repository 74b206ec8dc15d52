/*
 * Checks core::Format by comparing finished strings, for placeholders made of an index, an
 * optional alignment and an optional numeric format. Valid formats go through one table; malformed
 * ones go through TryFormat, which reports the failure, and Format, which returns the text as
 * written.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Blue is 3 although it comes second, so the expected "3" shows that the underlying value is
// printed and not the position.
enum class Colour : int32_t { Red = 0, Blue = 3 };

struct Named {
  std::string ToString() const { return "named"; }
};

// A few rows have less obvious reasons. -9007199254740993 is one past what a double holds exactly,
// so integers can't pass through one. 2.675 is stored slightly below the half and gives 2.67,
// while 0.125 is exact and gives 0.13. -1 in hexadecimal shows the 32 bits of an int.
TEST(Format, PlacesArgumentsWithAlignmentAndNumericFormats) {
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      {core::Format("{0} and {1}", "a", 7), "a and 7"},
      {core::Format("{1}{0}{1}", 1, "x"), "x1x"},
      {core::Format("{{0}} {0}", 5), "{0} 5"},
      {core::Format("[{0,5}] [{0,-5}]", "ab"), "[   ab] [ab   ]"},
      {core::Format("{0} {1}", true, false), "True False"},
      {core::Format("{0}", std::optional<std::string>()), ""},
      {core::Format("{0}", Colour::Blue), "3"},
      {core::Format("{0}", Named{}), "named"},
      {core::Format("{0}", 'c'), "c"},
      {core::Format("{0}", int64_t{-9007199254740993}), "-9007199254740993"},
      {core::Format("{0}", uint64_t{18446744073709551615u}), "18446744073709551615"},
      // Floating point: shortest text that reads back, plain within the usual range.
      {core::Format("{0} {1} {2}", 0.1, 0.1f, 1.0 / 3), "0.1 0.1 0.3333333333333333"},
      {core::Format("{0} {1} {2} {3}", 1e15, 1e-5, 1e-4, 123456.0), "1E+15 1E-05 0.0001 123456"},
      {core::Format("{0} {1}", 1e7f, 1234567.0f), "1E+07 1234567"},
      // A zero result never shows a sign.
      {core::Format("{0} {1:F1}", -0.0, -0.04), "0 0.0"},
      // Standard numeric formats.
      {core::Format("{0:D5} {1:D}", 42, -7), "00042 -7"},
      {core::Format("{0:X} {0:x4} {1:X}", 255, -1), "FF 00ff FFFFFFFF"},
      {core::Format("{0:N} {1:N0} {2:N1}", 1234567.891, 1000, -1234.56), "1,234,567.89 1,000 -1,234.6"},
      {core::Format("{0:F2} {1:F0} {2:F3}", 2.5, 2.5, 7), "2.50 3 7.000"},
      // Exact halves round away from zero; values just below a half do not.
      {core::Format("{0:F2} {1:F2} {2:F1}", 0.125, 2.675, -0.25), "0.13 2.67 -0.3"},
      {core::Format("{0:P1}", 0.1234), "12.3 %"},
      {core::Format("{0:E2}", 12345.678), "1.23E+004"},
      // Custom patterns.
      {core::Format("{0:0.00} {1:00} {2:#,##0} {3:0.##}", 3.14159, 7, 1234567, 2.5), "3.14 07 1,234,567 2.5"},
      {core::Format("{0:0.##}", 2.0), "2"},
      {core::Format("{0:0%}", 0.5), "50%"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, InvalidFormatsAreReportedAndLeftAsWritten) {
  // Just one argument is passed below, so "{1}" is malformed because its index is out of range,
  // not because of its syntax.
  const char* bad[] = {"{", "}", "{0", "{x}", "{1}", "{0,}", "{0:N2", "a } b", "{-1}"};
  for (const char* f : bad) {
    const core::FormatArg arg(1);
    EXPECT_FALSE(core::TryFormat(f, std::span<const core::FormatArg>(&arg, 1))) << f;
    EXPECT_EQ(core::Format(f, 1), f);
  }
  // Text without placeholders still collapses doubled braces.
  EXPECT_EQ(core::Format("{{}}"), "{}");
}

}  // namespace
