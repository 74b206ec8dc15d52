/*
 * Builds, combines and takes apart rotations and 4x4 matrices. Angles enter and leave in degrees
 * and are halved in radians inside quaternions. The rotation builders answer degenerate input,
 * such as a zero axis, with identity or a fallback axis, and most results pass through Normalize
 * to remove rounding drift. Matrices act on column vectors, with translation in column 3;
 * determinant and inverse share one cofactor routine. Stream printers for the value types close
 * the file.
 */
#include "engine/math.h"

namespace engine {

namespace {

// Maps an angle into [0, 360). fmod keeps the sign, so -450 becomes -90 and then 270. The last
// test matters for tiny negatives: -1e-6 + 360 rounds to exactly 360 in float and must become 0.
float NormalizeDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Rotation from an orthonormal basis given as its three columns.
Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
  float m00 = c0.x, m10 = c0.y, m20 = c0.z;
  float m01 = c1.x, m11 = c1.y, m21 = c1.z;
  float m02 = c2.x, m12 = c2.y, m22 = c2.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves for one component first and divides by s, four times that component.
  // Picking w when the trace is positive, and otherwise the axis with the largest diagonal entry,
  // keeps s away from zero. A half turn about y has diagonal (-1, 1, -1): the trace is -1, the
  // third branch gives s = 4, and the result is (0, 1, 0, 0).
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
  Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
  Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
  // eulerAngles assumes this product order, so the two must change together.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float h = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  // For 90 degrees about y the half angle is 45, giving (0, 0.7071, 0, 0.7071).
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = forward.normalized();
  if (z.sqrMagnitude() == 0.0f) return identity();
  Vector3 x = Vector3::Cross(up, z).normalized();
  // The cross product vanishes when up is zero or parallel to forward. No roll can be derived
  // then, so the result is simply the turn from the default forward direction.
  if (x.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), z);
  // z and x are perpendicular unit vectors, so y needs no normalizing. It replaces the caller's
  // up, which need not be perpendicular to forward.
  Vector3 y = Vector3::Cross(z, x);
  return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // For opposite vectors the cross product and 1 + d both approach zero, so the general formula
  // has no direction left. Any axis perpendicular to a gives a valid half turn; the second choice
  // covers a lying along right().
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // With angle A between the vectors, |c| = sin A and 1 + d = 1 + cos A, which are 2cos(A/2) times
  // sin(A/2) and cos(A/2). Normalizing therefore yields the half-angle quaternion without
  // trigonometry. At 90 degrees, (c, 1) has length 1.4142 and w becomes 0.7071.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  // Dividing the conjugate by the squared length also inverts quaternions that are not unit
  // length.
  float n = Dot(q, q);
  if (n == 0.0f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float n = std::sqrt(Dot(q, q));
  if (n < Mathf::Epsilon) return identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Interpolates at constant angular speed. t is not clamped, so values outside 0..1 extrapolate
// along the same arc.
Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float cosom = Dot(a, b);
  // q and -q are the same rotation, so flipping b when the dot product is negative selects the
  // shorter arc.
  if (cosom < 0.0f) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float s0, s1;
  // sinom tends to zero as the inputs meet, so nearly equal rotations use linear weights. This
  // also keeps acos away from a dot product rounded above 1. For rotations 90 degrees apart at t =
  // 0.5, omega is 45 degrees and both weights are 0.3827 / 0.7071 = 0.5412.
  if (cosom < 0.9995f) {
    float omega = std::acos(cosom);
    float sinom = std::sin(omega);
    s0 = std::sin((1.0f - t) * omega) / sinom;
    s1 = std::sin(t * omega) / sinom;
  } else {
    s0 = 1.0f - t;
    s1 = t;
  }
  return Normalize({s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = Dot(a, bIn) < 0.0f ? Quaternion(-bIn.x, -bIn.y, -bIn.z, -bIn.w) : bIn;
  // Blends along the chord and renormalizes, so the angular speed is not quite constant as it is
  // in SlerpUnclamped.
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // fabs treats q and -q as equal, and min keeps acos within its domain. The cutoff makes angles
  // below roughly 0.16 degrees read as exactly 0.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// Turning by at most 30 degrees towards a target 90 away gives t = 1/3. The cap at 1 prevents
// overshoot, while a negative maxDegrees gives a negative t and turns away from the target.
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero, and lands exactly on the target once Angle reports 0.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = Normalize(*this);
  // Elements of the rotation matrix of q (row, column) that the Z-X-Y decomposition needs.
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  // m12 equals -sin(x) for this rotation order. Rounding can push it slightly past 1, where asin
  // would return NaN.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  // The four elements used here all carry a factor cos(x), which cancels inside atan2 but vanishes
  // near 90 degrees of pitch. The other branch uses column 0, which with z = 0 is (cos y, 0, -sin
  // y).
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {  // looking straight up or down: fold the z turn into y
    z = 0.0f;
    y = std::atan2(-m20, m00);
  }
  // asin gives x between -90 and 90, so a pitch of -30 is reported as 330.
  return {NormalizeDegrees(x * Mathf::Rad2Deg), NormalizeDegrees(y * Mathf::Rad2Deg),
          NormalizeDegrees(z * Mathf::Rad2Deg)};
}

// Scales first, then rotates, then translates. Each of the first three columns is a rotated axis
// multiplied by its own scale factor. The first three entries of the bottom row keep their
// default-constructed values.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& qIn, const Vector3& s) {
  Quaternion q = Quaternion::Normalize(qIn);
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.At(0, 0) = (1.0f - 2.0f * (yy + zz)) * s.x;
  r.At(1, 0) = 2.0f * (xy + wz) * s.x;
  r.At(2, 0) = 2.0f * (xz - wy) * s.x;
  r.At(0, 1) = 2.0f * (xy - wz) * s.y;
  r.At(1, 1) = (1.0f - 2.0f * (xx + zz)) * s.y;
  r.At(2, 1) = 2.0f * (yz + wx) * s.y;
  r.At(0, 2) = 2.0f * (xz + wy) * s.z;
  r.At(1, 2) = 2.0f * (yz - wx) * s.z;
  r.At(2, 2) = (1.0f - 2.0f * (xx + yy)) * s.z;
  r.At(0, 3) = pos.x;
  r.At(1, 3) = pos.y;
  r.At(2, 3) = pos.z;
  r.At(3, 3) = 1.0f;
  return r;
}

// In a * b, b acts on a vector first, so a parent's matrix goes on the left.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, col);
      r.At(row, col) = sum;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  float in[4] = {v.x, v.y, v.z, v.w}, out[4];
  for (int row = 0; row < 4; ++row) {
    out[row] = 0.0f;
    for (int k = 0; k < 4; ++k) out[row] += a.At(row, k) * in[k];
  }
  return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  // A w of zero has no finite point to divide down to, so the undivided coordinates are returned.
  if (r.w == 0.0f) return {r.x, r.y, r.z};
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.At(row, col) = At(col, row);
  return r;
}

namespace {
// Cofactor expansion in double precision; `inv` receives the adjugate (column-major).
double Adjugate(const float* m, double* inv) {
  // Each entry is a signed 3x3 minor of m, stored in transposed position, so m times inv equals
  // the determinant times identity.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Expands the determinant along m[0..3], reusing the cofactors in inv[0], inv[4], inv[8] and
  // inv[12]. For a diagonal of 2, 3, 4, 1, inv[0] is 12 and the determinant is 2 * 12 = 24, so
  // inverse() gets 12 / 24 = 0.5 in its first entry.
  return static_cast<double>(m[0]) * inv[0] + static_cast<double>(m[1]) * inv[4] +
         static_cast<double>(m[2]) * inv[8] + static_cast<double>(m[3]) * inv[12];
}
}  // namespace

float Matrix4x4::determinant() const {
  double inv[16];
  return static_cast<float>(Adjugate(m, inv));
}

Matrix4x4 Matrix4x4::inverse() const {
  double inv[16];
  double det = Adjugate(m, inv);
  Matrix4x4 r;
  // Only an exact zero or a non-finite determinant is rejected, and the caller then gets a
  // default-constructed matrix with no other signal. A tiny determinant still goes through the
  // division.
  if (det == 0.0 || !std::isfinite(det)) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
  return r;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << "(" << v.x << ", " << v.y << ")"; }
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
  return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
std::ostream& operator<<(std::ostream& os, const Color32& c) {
  // The casts make channels print as numbers; a char-sized value would be streamed as a character.
  return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ")";
}

}  // namespace engine
