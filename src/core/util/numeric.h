#pragma once
// Number conversions with defined results: float-to-integer conversions clamp to the
// target's range (NaN gives 0) instead of being undefined, rounding to integers is half to
// even, and 64-bit arithmetic that may overflow wraps explicitly.
#include <cmath>
#include <cstdint>
#include <limits>

namespace core {

template <class Int>
constexpr Int ClampToInt(double v) {
  if (std::isnan(v)) return 0;
  // The bounds as doubles: the upper one is rounded up to 2^63 (or 2^31), so compare >=.
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (v <= lo) return std::numeric_limits<Int>::min();
  if (v >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(v);  // truncates toward zero
}
constexpr std::int32_t ClampToInt32(double v) { return ClampToInt<std::int32_t>(v); }
constexpr std::int64_t ClampToInt64(double v) { return ClampToInt<std::int64_t>(v); }

// Math.Round: to the nearest integer, halves to the even neighbour.
inline double RoundHalfEven(double v) {
  double r = std::round(v);  // halves away from zero
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}
inline std::int32_t RoundToInt32(double v) { return ClampToInt32(RoundHalfEven(v)); }

// Integer division rounded to the nearest quotient, halves to even (denominator > 0).
constexpr std::int64_t DivRoundHalfEven(std::int64_t num, std::int64_t den) {
  std::int64_t q = num / den, r = num % den;
  if (r < 0) {
    --q;
    r += den;
  }
  // Now num = q * den + r with 0 <= r < den.
  if (2 * r > den || (2 * r == den && (q & 1))) ++q;
  return q;
}

constexpr std::int64_t WrapAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
constexpr std::int64_t WrapSub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
constexpr std::int64_t WrapMul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

}  // namespace core
