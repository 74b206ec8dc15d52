#include "engine/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Color;
using engine::Color32;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(Mathf, RoundingIsHalfToEvenAndConversionsSaturate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    double in;
    int32_t round, floor, ceil, trunc;
  } cases[] = {
      {0.5, 0, 0, 1, 0},
      {1.5, 2, 1, 2, 1},
      {2.5, 2, 2, 3, 2},
      {-0.5, 0, -1, 0, 0},
      {-1.5, -2, -2, -1, -1},
      {-2.5, -2, -3, -2, -2},
      {2.4999, 2, 2, 3, 2},
      {2.5001, 3, 2, 3, 2},
      {1e10, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {-1e10, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
      {nan, 0, 0, 0, 0},
      {std::numeric_limits<double>::infinity(), INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    EXPECT_EQ(Mathf::TruncateToInt(c.in), c.trunc);
  }
  EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
  EXPECT_EQ(Mathf::Round(4.5f), 4.0f);
  EXPECT_EQ(Mathf::TruncateToLong(1e30), INT64_MAX);
  EXPECT_EQ(Mathf::TruncateToLong(-1e30), INT64_MIN);
  EXPECT_EQ(Mathf::TruncateToLong(nan), 0);
  EXPECT_EQ(Mathf::TruncateToLong(-12.9), -12);
}

TEST(Mathf, ClampLerpAndApproximately) {
  EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(1.1f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
}

TEST(Color32, ChannelsClampAndRoundHalfToEven) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Color32 c(Color(0.5f, -1.0f, 2.0f, nan));
  EXPECT_EQ(c, Color32(128, 0, 255, 0));  // 127.5 rounds to the even 128
  EXPECT_EQ(Color32(Color(1.5f / 255.0f, 2.5f / 255.0f, 0, 1)).r, 2);
  EXPECT_EQ(Color32(Color(1.5f / 255.0f, 2.5f / 255.0f, 0, 1)).g, 2);
  Color back = Color32(255, 0, 51, 255);
  EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 1.0f));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  struct Case {
    Vector3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      // z first: right -> up, then x 90: up -> forward.
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler);
    EXPECT_EQ(Quaternion::Euler(c.euler) * c.in, c.out);
  }
  Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                        Quaternion::AngleAxis(10, Vector3::forward());
  EXPECT_EQ(Quaternion::Euler(20, 30, 10), composed);
}

TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
  Vector3 cases[] = {{10, 20, 30}, {-45, 200, -10}, {80, 359, 1}, {0, 0, 0}, {300, 90, 180}};
  for (const auto& e : cases) {
    SCOPED_TRACE(testing::Message() << e);
    Vector3 got = Quaternion::Euler(e).eulerAngles();
    EXPECT_GE(got.x, 0.0f);
    EXPECT_LT(got.x, 360.0f);
    EXPECT_GE(got.y, 0.0f);
    EXPECT_LT(got.z, 360.0f);
    EXPECT_EQ(Quaternion::Euler(got), Quaternion::Euler(e));
  }
  Vector3 e = Quaternion::Euler(-45, 200, -10).eulerAngles();
  EXPECT_NEAR(e.x, 315.0f, 1e-3);
  EXPECT_NEAR(e.y, 200.0f, 1e-3);
  EXPECT_NEAR(e.z, 350.0f, 1e-3);
}

TEST(Quaternion, SlerpInverseAndLookRotation) {
  Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3);
  Quaternion q = Quaternion::Euler(12, 34, 56);
  EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::identity());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::up(), Vector3::left()) * Vector3::up(), Vector3::left());
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Matrix4x4, TrsInverseAndPoints) {
  Vector3 pos(1, 2, 3), scale(2, 2, 2);
  Quaternion rot = Quaternion::Euler(0, 90, 0);
  Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  Vector3 p(1, 0, 0);
  EXPECT_EQ(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(p, scale));
  EXPECT_EQ(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
  EXPECT_EQ(m.MultiplyVector(p), rot * Vector3::Scale(p, scale));
  EXPECT_EQ(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(Vector3(4, -5, 6))), Vector3(4, -5, 6));
  Matrix4x4 id = m * m.inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-5) << r << "," << c;
  EXPECT_NEAR(m.determinant(), 8.0f, 1e-4);
  EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());  // singular
}

TEST(Rect, ContainsMinEdgesNotMaxEdges) {
  Rect r(20, 20, 500, 300);
  EXPECT_TRUE(r.Contains(Vector2(20, 20)));
  EXPECT_FALSE(r.Contains(Vector2(520, 100)));
  EXPECT_FALSE(r.Contains(Vector2(100, 320)));
  EXPECT_TRUE(Rect(10, 10, -5, -5).Contains(Vector2(7, 7)));
  EXPECT_TRUE(r.Overlaps(Rect(519, 319, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(520, 0, 10, 10)));
  EXPECT_EQ(r.center(), Vector2(270, 170));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Vector3, ApproximateEqualityAndHelpers) {
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.001f));
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
}

}  // namespace
