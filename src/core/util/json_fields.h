#pragma once
// Reading numbers and members of JSON records that came from outside.
//
// ReadNumber (a member), ReadNumberValue (a value) and ReadNumberText (a number written as text)
// are the one checked reader of an outside number: the value must be of a number
// kind the field can take (an integer field takes no fraction) and lie within the field's
// range, which is the range of its type unless the field says more. A value outside it is
// one warning naming the member, and none, so the field's error path is taken; nothing is
// ever cut down or cast into a value it cannot hold.
//
// ReadField is the rule every hand-written from_json of the client follows: a missing or null
// member keeps the field's default; a member of the wrong kind throws
// nlohmann::json::type_error; an integer member whose value the field cannot hold (a 64-bit id
// into a 32-bit field, a negative count into an unsigned one) throws
// nlohmann::json::out_of_range instead of being cut down to a wrong value.
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace core {

// The warning of a number outside its field's range.
void LogNumberOutOfRange(std::string_view member, std::string_view value, std::string_view range);

template <class T>
struct NumberRange {
  T min = std::numeric_limits<T>::lowest();
  T max = std::numeric_limits<T>::max();
};

// Whether a text of decimal digits ("1767225600000") is read as the number it spells.
enum class NumberText { Refused, Accepted };

namespace detail {

template <class T>
std::string RangeText(const NumberRange<T>& r) {
  return nlohmann::json(r.min).dump() + ".." + nlohmann::json(r.max).dump();
}

enum class NumberFit { Fits, OutOfRange, WrongKind };

// Whether the JSON value `v` holds a number of the field's kind within its range; `out` is set
// when it does. An integer field takes a number without a fraction (200 and 200.0 alike).
template <class T>
NumberFit FitNumber(const nlohmann::json& v, const NumberRange<T>& r, T& out) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a number field");
  if (!v.is_number()) return NumberFit::WrongKind;
  if constexpr (std::is_integral_v<T>) {
    __int128 n = 0;
    if (v.is_number_unsigned()) {
      n = v.get<unsigned long long>();
    } else if (v.is_number_integer()) {
      n = v.get<long long>();
    } else {
      const double d = v.get<double>();
      if (!std::isfinite(d)) return NumberFit::OutOfRange;
      if (std::floor(d) != d) return NumberFit::WrongKind;
      // Compared before any conversion: a double beyond the field's range cannot be cast.
      if (static_cast<long double>(d) < static_cast<long double>(r.min) ||
          static_cast<long double>(d) > static_cast<long double>(r.max))
        return NumberFit::OutOfRange;
      out = static_cast<T>(d);
      return NumberFit::Fits;
    }
    if (n < static_cast<__int128>(r.min) || n > static_cast<__int128>(r.max)) return NumberFit::OutOfRange;
    out = static_cast<T>(n);
    return NumberFit::Fits;
  } else {
    const double d = v.get<double>();
    if (!std::isfinite(d) || static_cast<long double>(d) < static_cast<long double>(r.min) ||
        static_cast<long double>(d) > static_cast<long double>(r.max))
      return NumberFit::OutOfRange;
    out = static_cast<T>(d);
    return NumberFit::Fits;
  }
}

}  // namespace detail

// The number in `v` when it is one the field can take; none otherwise, with a warning naming
// `member` when the value is a number outside the range.
template <class T>
std::optional<T> ReadNumberValue(const nlohmann::json& v, std::string_view member, NumberRange<T> range = {}) {
  T out{};
  switch (detail::FitNumber(v, range, out)) {
    case detail::NumberFit::Fits: return out;
    case detail::NumberFit::OutOfRange: LogNumberOutOfRange(member, v.dump(), detail::RangeText(range)); break;
    case detail::NumberFit::WrongKind: break;
  }
  return std::nullopt;
}

// A number written as text (an attribute, a decimal member): the whole text must be the number.
template <class T>
std::optional<T> ReadNumberText(std::string_view text, std::string_view member, NumberRange<T> range = {}) {
  T v{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ptr != end) return std::nullopt;
  bool outOfRange = ec == std::errc::result_out_of_range;
  if (ec != std::errc() && !outOfRange) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) outOfRange = outOfRange || !std::isfinite(v);
  outOfRange = outOfRange || v < range.min || v > range.max;
  if (outOfRange) {
    LogNumberOutOfRange(member, std::string(text.substr(0, 64)), detail::RangeText(range));
    return std::nullopt;
  }
  return v;
}

// The number member `key` of the object `j`; none when it is missing, of the wrong kind or out
// of range (the last with its warning). With NumberText::Accepted a text of decimal digits is
// read as well.
template <class T>
std::optional<T> ReadNumber(const nlohmann::json& j, const char* key, NumberRange<T> range = {},
                            NumberText texts = NumberText::Refused) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (texts == NumberText::Accepted && it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return ReadNumberText<T>(s, key, range);
  }
  return ReadNumberValue<T>(*it, key, range);
}

// The integer member "resultCode" of an answer; none when missing, not an integer, or beyond
// 32 bits (a code of 2^32 + 200 is not 200).
inline std::optional<std::int32_t> ResultCode(const nlohmann::json& answer) {
  return ReadNumber<std::int32_t>(answer, "resultCode");
}

namespace detail {

// ReadField's rule for one member value `v` named `name`.
template <class T>
void ReadFieldValue(const nlohmann::json& v, const char* name, T& out) {
  if (v.is_null()) return;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    T n{};
    switch (FitNumber(v, NumberRange<T>{}, n)) {
      case NumberFit::Fits: out = n; return;
      case NumberFit::OutOfRange:
        throw nlohmann::json::out_of_range::create(406, std::string("member \"") + name + "\" is out of its field's range",
                                                   &v);
      case NumberFit::WrongKind:
        throw nlohmann::json::type_error::create(302, std::string("member \"") + name + "\" is not a number of its field's kind",
                                                 &v);
    }
  } else {
    v.get_to(out);
  }
}

}  // namespace detail

template <class T>
void ReadField(const nlohmann::json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end()) return;
  detail::ReadFieldValue(*it, name, out);
}

// The member of the object `j` named `name` with letter case disregarded (ASCII): an exact
// match first, else the first member whose key differs only in case; end() when none or when
// `j` is not an object. Services that map answers onto records by field name match keys so.
inline nlohmann::json::const_iterator FindMemberNoCase(const nlohmann::json& j, std::string_view name) {
  if (!j.is_object()) return j.end();
  auto exact = j.find(name);
  if (exact != j.end()) return exact;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < key.size() && same; ++i) same = lower(key[i]) == lower(name[i]);
    if (same) return it;
  }
  return j.end();
}

// ReadField with the member found by FindMemberNoCase; the same rule for missing, null, wrong
// kinds and values outside the field's range.
template <class T>
void ReadFieldNoCase(const nlohmann::json& j, const char* name, T& out) {
  auto it = FindMemberNoCase(j, name);
  if (it == j.end()) return;
  detail::ReadFieldValue(*it, name, out);
}

}  // namespace core
