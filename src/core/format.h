#pragma once
// Composite format strings as the game writes them: "{0}", "{1,-8}", "{0:N2}", "{{" and "}}".
// The arguments keep their type until they are placed, so a number can take a numeric
// format. Supported format strings: D, X/x, N, F, E/e, G, P with an optional precision, and
// custom patterns built from 0, #, '.', ',' and literal characters ("0.00", "#,##0", "00").
// Enumerations place their number (there are no enumerator names at run time).
//
// Engine-free on purpose: the log front uses it.
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

class FormatArg {
 public:
  enum class Kind : uint8_t { Null, Bool, Int, UInt, Float, Double, Char, Text };

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : kind_(Kind::Bool), i_(v) {}
  FormatArg(char v) : kind_(Kind::Char), i_(static_cast<unsigned char>(v)) {}
  template <std::signed_integral T>
    requires(!std::is_same_v<T, char> && !std::is_same_v<T, bool>)
  FormatArg(T v) : kind_(Kind::Int), bytes_(sizeof(T)), i_(v) {}
  template <std::unsigned_integral T>
    requires(!std::is_same_v<T, char> && !std::is_same_v<T, bool>)
  FormatArg(T v) : kind_(Kind::UInt), bytes_(sizeof(T)), u_(v) {}
  FormatArg(float v) : kind_(Kind::Float), d_(v) {}
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}
  FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Null), s_(v ? v : "") {}
  FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {}
  FormatArg(const std::optional<std::string>& v) : kind_(v ? Kind::Text : Kind::Null), s_(v ? *v : "") {}
  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}
  // Anything with a text form: a ToString() member. The text is owned by the argument.
  template <class T>
    requires requires(const T& t) {
      { t.ToString() } -> std::convertible_to<std::string>;
    }
  FormatArg(const T& v) : kind_(Kind::Text), owned_(v.ToString()), s_(owned_) {}

  FormatArg(const FormatArg& o) { *this = o; }
  FormatArg& operator=(const FormatArg& o) {
    kind_ = o.kind_;
    bytes_ = o.bytes_;
    i_ = o.i_;
    u_ = o.u_;
    d_ = o.d_;
    owned_ = o.owned_;
    s_ = o.owned_.empty() ? o.s_ : std::string_view(owned_);
    return *this;
  }

  Kind kind() const { return kind_; }
  // Width in bytes of an integer argument (hexadecimal shows negatives in that width).
  int bytes() const { return bytes_; }
  int64_t intValue() const { return i_; }
  uint64_t uintValue() const { return u_; }
  double doubleValue() const { return d_; }
  std::string_view text() const { return s_; }

 private:
  Kind kind_ = Kind::Null;
  uint8_t bytes_ = 8;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  std::string owned_;
  std::string_view s_;
};

// Appends the formatted text to `out`; false (and `out` as it was) when the format string is
// not valid for the arguments: an unmatched brace, a bad index or alignment, an index beyond
// the arguments.
bool TryFormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

// The formatted text, or nullopt when the format string is not valid for the arguments.
std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args);

// The formatted text; an invalid format gives the format string unchanged.
template <class... A>
std::string Format(std::string_view format, const A&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg()};
  auto r = TryFormat(format, std::span<const FormatArg>(list, sizeof...(A)));
  return r ? std::move(*r) : std::string(format);
}

// One value in its default text form ("True"/"False" for bools, shortest round-trip for
// floating point), or with a format string such as "N2".
std::string FormatValue(const FormatArg& value, std::string_view formatString = {});

}  // namespace core
