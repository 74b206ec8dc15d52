// The checked number reader: every outside number is taken only within its field's range,
// without a cast of a value the field cannot hold (run under the undefined-behaviour
// sanitizer, a cast of 1e39 to an int or a float would end the test).
#include "core/util/json_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "support/log_capture.h"

namespace {

using nlohmann::json;

// Turns a result of any number type into optional JSON text, so that one row type can hold reads
// of integers, bytes, floats and doubles. A refused read stays empty.
template <class T>
std::optional<std::string> Shown(const std::optional<T>& v) {
  if (!v) return std::nullopt;
  // A byte is written as a number too: 255 becomes "255", not a character.
  return json(*v).dump();
}

// A read ends in one of three ways: a value without a warning, a refusal with one warning for a
// number outside the range, or a silent refusal for a missing member or one of the wrong kind.
TEST(ReadNumber, EachFieldTakesOnlyNumbersOfItsKindWithinItsRange) {
  struct Row {
    const char* what;
    // The read is stored and not run here, so its warning falls within the log capture of its own
    // row.
    std::function<std::optional<std::string>()> read;
    std::optional<std::string> value;
    bool warns;
  };
  // The upper limit is the last millisecond of the year 9999.
  const core::NumberRange<std::int64_t> millis{0, 253'402'300'799'999};
  // The limit is 1048576, the same as in the float rows.
  const core::NumberRange<double> kilobytes{0.0, 1024.0 * 1024.0};
  // Only the pointer is kept in the inner function, which is enough because each text is a string
  // literal. A whole number written as 200.0 counts as the integer 200.
  auto code = [](const char* text) { return [text] { return Shown(core::ResultCode(json::parse(text))); }; };
  auto time = [&](const char* text) {
    return [text, millis] {
      // This field also takes a number written as text, which is held to the same range as a plain
      // one.
      return Shown(core::ReadNumber<std::int64_t>(json::parse(text), "t", millis, core::NumberText::Accepted));
    };
  };
  const Row rows[] = {
      {"code 200", code(R"({"resultCode":200})"), "200", false},
      {"code 200.0", code(R"({"resultCode":200.0})"), "200", false},
      {"code INT32_MAX", code(R"({"resultCode":2147483647})"), "2147483647", false},
      {"code INT32_MIN", code(R"({"resultCode":-2147483648})"), "-2147483648", false},
      {"code 2^32 + 200", code(R"({"resultCode":4294967496})"), std::nullopt, true},
      {"code below INT32_MIN", code(R"({"resultCode":-2147483649})"), std::nullopt, true},
      {"code UINT64_MAX", code(R"({"resultCode":18446744073709551615})"), std::nullopt, true},
      {"code 1e39", code(R"({"resultCode":1e39})"), std::nullopt, true},
      {"code -1e300", code(R"({"resultCode":-1e300})"), std::nullopt, true},
      {"code with a fraction", code(R"({"resultCode":200.5})"), std::nullopt, false},
      {"code as text", code(R"({"resultCode":"200"})"), std::nullopt, false},
      {"code missing", code(R"({"data":1})"), std::nullopt, false},
      {"no object", code(R"([200])"), std::nullopt, false},
      {"time", time(R"({"t":1767225600000})"), "1767225600000", false},
      {"time as text", time(R"({"t":"1767225600000"})"), "1767225600000", false},
      {"time at the end of year 9999", time(R"({"t":253402300799999})"), "253402300799999", false},
      {"time INT64_MAX", time(R"({"t":9223372036854775807})"), std::nullopt, true},
      {"time INT64_MAX as text", time(R"({"t":"9223372036854775807"})"), std::nullopt, true},
      {"time of 20 digits", time(R"({"t":"99999999999999999999"})"), std::nullopt, true},
      {"time before 1970", time(R"({"t":-1})"), std::nullopt, true},
      {"time as a mixed text", time(R"({"t":"12a"})"), std::nullopt, false},
      {"time as an empty text", time(R"({"t":""})"), std::nullopt, false},
      {"byte 255", [] { return Shown(core::ReadNumberValue<std::uint8_t>(json(255), "b")); }, "255", false},
      {"byte 256", [] { return Shown(core::ReadNumberValue<std::uint8_t>(json(256), "b")); }, std::nullopt, true},
      {"unsigned -1", [] { return Shown(core::ReadNumberValue<std::uint32_t>(json(-1), "u")); }, std::nullopt, true},
      {"size 1.5", [&] { return Shown(core::ReadNumberValue<float>(json(1.5), "Size", {0.0f, 1048576.0f})); }, "1.5", false},
      {"size 1e39 into a float",
       [&] { return Shown(core::ReadNumberValue<float>(json::parse("1e39"), "Size", {0.0f, 1048576.0f})); },
       std::nullopt, true},
      {"size text 1.5", [&] { return Shown(core::ReadNumberText<double>("1.5", "Size", kilobytes)); }, "1.5", false},
      {"size text 1e39", [&] { return Shown(core::ReadNumberText<double>("1e39", "Size", kilobytes)); }, std::nullopt, true},
      {"size text 1e400", [&] { return Shown(core::ReadNumberText<double>("1e400", "Size", kilobytes)); }, std::nullopt, true},
      {"size text inf", [&] { return Shown(core::ReadNumberText<double>("inf", "Size", kilobytes)); }, std::nullopt, true},
      {"size text -3", [&] { return Shown(core::ReadNumberText<double>("-3", "Size", kilobytes)); }, std::nullopt, true},
      {"size text 1,5", [&] { return Shown(core::ReadNumberText<double>("1,5", "Size", kilobytes)); }, std::nullopt, false},
      {"size text empty", [&] { return Shown(core::ReadNumberText<double>("", "Size", kilobytes)); }, std::nullopt, false},
      {"int text 2^31", [] { return Shown(core::ReadNumberText<std::int32_t>("2147483648", "n")); }, std::nullopt, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    testsupport::LogCapture log;
    EXPECT_EQ(r.read(), r.value);
    // The count is exact in both directions: a refusal for range warns once, and the other rows
    // must not warn at all.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Number out of its field's range, member "), r.warns ? 1u : 0u);
  }
}

// Unlike the reader above, this one reports a bad value by throwing, and the exception type tells
// a number out of range from a value of the wrong kind.
TEST(ReadField, AnIntegerFieldRefusesAHugeOrFractionalNumberInsteadOfCastingIt) {
  struct Row {
    const char* json;
    bool outOfRange;  // else a type error
  };
  // 4294967296 is 2^32, whose low 32 bits are all zero, so a plain cast would turn it into a
  // believable 0.
  const Row rows[] = {{R"({"n":1e39})", true}, {R"({"n":4294967296})", true}, {R"({"n":2.5})", false},
                      {R"({"n":"7"})", false}};
  for (const auto& r : rows) {
    // 5 appears in none of the rows, so finding it afterwards shows that the target was not
    // written before the throw.
    std::int32_t n = 5;
    if (r.outOfRange)
      EXPECT_THROW(core::ReadField(json::parse(r.json), "n", n), json::out_of_range) << r.json;
    else
      EXPECT_THROW(core::ReadField(json::parse(r.json), "n", n), json::type_error) << r.json;
    EXPECT_EQ(n, 5) << r.json;
  }
  std::int32_t n = 0;
  // A float without a fraction is accepted for an integer field.
  core::ReadField(json::parse(R"({"n":-7.0})"), "n", n);
  EXPECT_EQ(n, -7);
}

}  // namespace
