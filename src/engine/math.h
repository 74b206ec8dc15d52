/*
 * Supplies the arithmetic the game code does on floats, vectors, rotations, colours, rectangles
 * and matrices, as small values passed and returned by copy or const reference. Mathf sits at the
 * bottom: the interpolation, angle and step functions of the other types use its clamps and
 * constants. Positions pass freely between Vector2 and Vector3, and Vector3 widens to Vector4. A
 * Quaternion turns a Vector3 directly, or goes through TRS into a Matrix4x4 together with a
 * position and a scale. There is no shared mutable state and no required order of calls.
 */
#pragma once
// Value types of the engine: vectors, rotations, colours, rectangles, matrices and the
// float helpers the game code leans on. Equality of vectors, rotations and colours is
// approximate (as the game code expects: two positions a rounding error apart are equal);
// use the fields for exact comparison.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  // The smallest positive float (denormal), as the game code's epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  // lo must not exceed hi. A NaN fails both comparisons and comes back as NaN, so this does not
  // filter bad input; the same holds for Clamp01.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
  // At t = 1 this computes a + (b - a), which rounding can leave a hair away from b, so test for
  // arrival with Approximately or on t itself.
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  // Extrapolates when t is outside 0..1: from 0 to 10 with t = 1.5 gives 15.
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v) {
    // The inverse of Lerp: for a = 10, b = 20, v = 12.5 it gives 0.25. It also works with a above
    // b, since both differences change sign. An empty range gives 0 instead of dividing by zero.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
  }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand, about 0.001 at 1000. The Epsilon term is a
    // floor for values at or near zero: without it 0 against 0 would test 0 < 0 and be unequal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  static float Abs(float v) { return std::fabs(v); }
  static int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
  // Where either argument is NaN the comparison is false and b is returned, so the order of the
  // arguments matters then. Max behaves the same way.
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
  static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
  // Zero counts as positive, so the result is 1 or -1 and never 0.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }

  // Round half to even, independent of the floating-point rounding mode.
  static double RoundHalfEven(double v) {
    // NaN and the infinities go back unchanged; the integer conversions built on this deal with
    // them in SaturateInt32.
    if (!std::isfinite(v)) return v;
    // Floor by truncation where the value fits an integer (colour conversions run per vertex).
    double f = std::fabs(v) < 4.5e15 ? static_cast<double>(static_cast<int64_t>(v)) : std::floor(v);
    // The cast truncates toward zero, which is one too high for a negative fraction: -2.5 becomes
    // -2 and is lowered to -3 here, so diff is in [0, 1) for either sign.
    if (f > v) f -= 1.0;
    double diff = v - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    // An exact half goes to the even neighbour: 2.5 has f = 2 and stays 2, 3.5 has f = 3 and
    // becomes 4, -2.5 has f = -3 and becomes -2. The test is against 0 because fmod gives -1 for a
    // negative odd f.
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
  }
  static float Round(float v) { return static_cast<float>(RoundHalfEven(v)); }

  // Float-to-int conversions saturate at the integer range; NaN gives 0.
  static int32_t TruncateToInt(double v) { return SaturateInt32(std::trunc(v)); }
  static int64_t TruncateToLong(double v) {
    // NaN has to be caught first: it fails both range checks below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(v)) return 0;
    // The literal is not representable as a double and rounds up to 2^63, the first value past the
    // range, so >= is needed to keep that value away from the cast.
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
  }
  static int32_t RoundToInt(double v) { return SaturateInt32(RoundHalfEven(v)); }
  static int32_t FloorToInt(double v) { return SaturateInt32(std::floor(v)); }
  static int32_t CeilToInt(double v) { return SaturateInt32(std::ceil(v)); }

  // Wraps v into [0, length).
  static float Repeat(float v, float length) {
    // Floor, unlike truncation, wraps negative input upward: -30 with length 360 has floor -1 and
    // gives 330. The clamp holds rounding error within 0 and length. length must be above zero.
    return Clamp(v - std::floor(v / length) * length, 0.0f, length);
  }
  // A triangle wave between 0 and length with a period of twice the length. For v = 4 and length
  // 3, Repeat gives 4 in a period of 6, and 3 - |4 - 3| = 2, on the way back down.
  static float PingPong(float v, float length) {
    v = Repeat(v, length * 2.0f);
    return length - std::fabs(v - length);
  }
  // Lands exactly on the target once it is within reach, so repeated calls neither overshoot nor
  // oscillate: steps of 3 from 0 to 10 give 3, 6, 9, 10. A negative maxDelta moves away from the
  // target.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends, so motion starts and stops gently: t =
    // 0.25 becomes 0.15625, and t = 0.5 stays 0.5.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // Shortest signed difference between two angles in degrees, in [-180, 180].
  static float DeltaAngle(float current, float target) {
    // Repeat brings the difference into one turn, and anything past half a turn is then taken the
    // other way round. From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340
    // and becomes -20. An exact half turn gives +180.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  // The result is not wrapped back into one turn: from 350 to 10 at t = 1 it is 370.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

 private:
  // Takes a value already rounded by the caller, so the cast only changes its type. NaN is tested
  // first because it would pass both range checks and reach the cast.
  static int32_t SaturateInt32(double integral) {
    if (std::isnan(integral)) return 0;
    if (integral >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (integral <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(integral);
  }
};

struct Vector3;

// Vector2 and Vector3 convert to each other implicitly, so passing a Vector3 where a Vector2 is
// expected silently loses z. An operator with one operand of each type is ambiguous and needs one
// of them converted by hand.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  inline Vector2(const Vector3& v);  // drops z

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A vector no longer than 1e-5 gives zero rather than a direction made of rounding noise or a
  // division by zero. Callers must therefore allow for a result that is not of length 1.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // The separate zero test matters for a negative maxDelta: two coincident points would
    // otherwise get past the first test and divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  // Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero vector has no direction, so its angle to anything is reported as 0.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of two parallel vectors slightly past 1, where acos would
    // return NaN; the clamp prevents that.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  Vector2& operator*=(float d) { return *this = *this * d; }
  Vector2& operator/=(float d) { return *this = *this / d; }
  // The limit applies to the squared distance, so points closer than about 1e-5 are equal:
  // 0.000005 apart squares to 2.5e-11 and passes, 0.00002 apart squares to 4e-10 and fails. Such
  // equality is not transitive, so it does not suit hashing or sorted keys. A vector holding NaN
  // is unequal even to itself.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
  friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
  // Read only, returning a copy. There is no range check: any index other than 0 reads y.
  float operator[](int i) const { return i == 0 ? x : y; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  // With two arguments z becomes 0, which matches the implicit conversion from Vector2.
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: right cross up is forward, up cross right is back.
  // Parallel vectors or a zero vector give zero, so check before normalising the result as an
  // axis.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares spares vectors within the limit a square root. (6, 8, 0) with a limit of 5
    // has sq = 100 > 25 and becomes (3, 4, 0).
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.sqrMagnitude();
    // Epsilon is the smallest positive float, so this catches only a squared length of exactly
    // zero, which would otherwise be a division by zero.
    if (sq < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be of unit length: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5 and hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
  }
  // Unsigned angle in degrees.
  static float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }

  friend Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
  friend Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
  Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
  Vector3& operator*=(float d) { return *this = *this * d; }
  Vector3& operator/=(float d) { return *this = *this / d; }
  friend bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
  friend bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
  // Any index other than 0 or 1 reads z; there is no range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

// Defined down here because the body reads members of Vector3, which is only declared when Vector2
// is defined. It must be inline, as several sources can include this header.
inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w defaults to 0, the form of a direction, and this also applies to the implicit conversion.
  // Pass 1 for a point whose matrix product should include the translation column.
  constexpr Vector4(const Vector3& v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}

  static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 one() { return {1, 1, 1, 1}; }
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }

  friend Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  friend bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
  friend bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
};

struct Quaternion {
  // The default is the identity rotation, not all zeros. The operators below assume unit length
  // and do not restore it, so a rotation built up over many products drifts and needs Normalize
  // from time to time.
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // Rotation by z degrees around the z axis, then x around the x axis, then y around the y axis.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  // Rotation of angle degrees around axis (a zero axis gives no rotation).
  static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Normalize(const Quaternion& q);

  Quaternion normalized() const { return Normalize(*this); }
  // Euler angles in degrees, each in [0, 360), in the order Euler() takes them.
  Vector3 eulerAngles() const;

  // The product applies b first and then a: (a * b) * v equals a * (b * v) for unit rotations.
  // Swapping the operands generally gives another rotation.
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Turns v without building a matrix; q must be of unit length or the result is also distorted.
  // For 90 degrees about z, u = (0, 0, 0.7071) and w = 0.7071: v = (1, 0, 0) gives t = (0, 1.4142,
  // 0), and the sum (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) is (0, 1, 0).
  friend Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w(u x v) + 2u x (u x v), u the vector part.
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  // For unit quaternions the dot product is the cosine of half the angle between them, so
  // rotations within about 0.16 degrees are equal. q and -q describe the same rotation but have
  // dot product -1 and compare unequal.
  friend bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 0.999999f; }
  friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
};

// Colour with float channels, usually in 0..1.
struct Color32;
// A default Color is transparent black, while the constructor with three channels makes an opaque
// one. Arithmetic does not clamp, so sums may leave 0..1 until the conversion to Color32 cuts them
// off.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // Not the pure mix of red and green: in bytes it is (255, 235, 4).
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }

  static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  friend Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  // Multiplies channel by channel, alpha included, which is how a tint is applied; opaque white
  // leaves the other colour unchanged.
  friend Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  friend bool operator==(const Color& x, const Color& y) {
    // Borrows the tolerance of Vector4, so colours closer than about 1e-5 over all four channels,
    // alpha included, are equal.
    return Vector4(x.r, x.g, x.b, x.a) == Vector4(y.r, y.g, y.b, y.a);
  }
  friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

// Colour with 8-bit channels.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to 0..1, times 255, rounded half to even.
  explicit Color32(const Color& c) : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)) {}
  // Converting the result back to Color32 restores each byte, because the rounding in Channel
  // absorbs the small float error of the division.
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // Widening to floats is implicit, while the opposite direction loses precision and has to be
  // written out.
  operator Color() const { return ToColor(); }

  // Clamped to 0..1, scaled and rounded half to even; NaN gives 0. Written out because it
  // runs for every vertex colour of a text mesh.
  static uint8_t Channel(float v) {
    // Phrased as a negation so that NaN, which fails every ordered comparison, is caught here too;
    // a test for v <= 0 would let it through to the integer cast.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    const float x = v * 255.0f;
    int i = static_cast<int>(x);
    const float rest = x - static_cast<float>(i);
    // 0.5 scales to 127.5: i is 127, which is odd, so it goes up to 128, while 126.5 would stay
    // 126. v is below 1 here, so i cannot pass 255 and the narrowing cast keeps its value.
    if (rest > 0.5f || (rest == 0.5f && (i & 1))) ++i;
    return static_cast<uint8_t>(i);
  }
  // Exact comparison, unlike Color: one step in one channel makes two colours different.
  friend bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }
};

// Stored as a corner and a size, and the size may be negative; xMax() and yMax() are then smaller
// than xMin() and yMin().
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  // Takes two corners and stores their difference: edges 2, 3, 7, 5 give position (2, 3) and size
  // (5, 2). Swapped edges give a negative size.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }

  // Min edges inclusive, max edges exclusive; a rectangle of negative size is normalised first.
  bool Contains(Vector2 p) const {
    // With x = 10 and width = -4 this gives the range 6 to 10. As the upper edge is exclusive, a
    // point on the border of two adjoining rectangles belongs to just one, and a rectangle of zero
    // width or height contains nothing.
    float x0 = std::min(x, xMax()), x1 = std::max(x, xMax());
    float y0 = std::min(y, yMax()), y1 = std::max(y, yMax());
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
  }
  bool Contains(const Vector3& p) const { return Contains(Vector2(p)); }
  bool Overlaps(const Rect& o) const {
    // Strict comparisons, so rectangles that only share an edge, such as 0..10 and 10..20, do not
    // overlap. The edges are not put in order as Contains does, so both sizes should be
    // non-negative.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  friend bool operator==(const Rect& a, const Rect& b) {
    // Compares the stored fields exactly, so rectangles covering the same area from opposite
    // corners are unequal.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

// 4x4 matrix, stored column by column; At(row, column).
struct Matrix4x4 {
  // The element at (row, col) is m[row + col * 4], so the translation at (0, 3), (1, 3), (2, 3)
  // lies in m[12] to m[14]. A default matrix is all zeros; start from identity() for a transform
  // that changes nothing.
  float m[16] = {0};

  static Matrix4x4 identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }
  static Matrix4x4 zero() { return Matrix4x4(); }
  // Translation * rotation * scale.
  static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
  static Matrix4x4 Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
  static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
  static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }

  // Row and column must both be 0 to 3; nothing checks them, and a row of 4 would silently address
  // the next column.
  float& At(int row, int col) { return m[row + col * 4]; }
  float At(int row, int col) const { return m[row + col * 4]; }
  float operator()(int row, int col) const { return At(row, col); }
  Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
  // A row is spread out with a stride of 4, whereas a column is four neighbouring elements.
  Vector4 GetRow(int r) const { return {m[r], m[r + 4], m[r + 8], m[r + 12]}; }
  void SetColumn(int c, const Vector4& v) {
    m[c * 4] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
    m[c * 4 + 3] = v.w;
  }

  float determinant() const;
  // The inverse; a singular matrix gives the zero matrix.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  // Exact, element by element: a matrix multiplied by its own inverse can miss the identity
  // through rounding alone.
  bool isIdentity() const { return *this == identity(); }

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform of a point (ignores the projective row).
  Vector3 MultiplyPoint3x4(const Vector3& p) const {
    // Treats the point as having w = 1 and assumes the bottom row is (0, 0, 0, 1), as for a
    // transform made of translation, rotation and scale. A projection needs MultiplyPoint, which
    // does the division.
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
  }
  // Direction transform (no translation).
  Vector3 MultiplyVector(const Vector3& v) const {
    // Leaves out column 3, so moving an object does not alter its directions. Scale still applies,
    // so a unit vector may come out with another length.
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
  }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
      if (a.m[i] != b.m[i]) return false;
    return true;
  }
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

// Printing for test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector2& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);
std::ostream& operator<<(std::ostream& os, const Quaternion& q);
std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Color32& c);
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
