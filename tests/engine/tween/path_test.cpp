/*
 * Moves a point along linear and curved paths on a simulated clock and checks positions, waypoint
 * callbacks and their times. The target's position is a fixture field that the path reads as its
 * start and writes as it moves. Because easing is linear, expected times follow from length
 * divided by speed.
 */
#include "engine/tween/path.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween_test_util.h"

namespace engine {
namespace {

class PathTest : public testing::TweenTest {
 protected:
  Vector3 pos;
  std::vector<std::pair<int, Vector3>> reached;  // waypoint index and position there

  // The path starts at the current pos, so points leaves the start out and callback index k
  // belongs to points[k - 1], with 0 for the start.
  Tween Walk(std::vector<Vector3> points, float duration, PathType type, int resolution = 10) {
    return m
        .Path([this] { return pos; }, [this](Vector3 p) { pos = p; }, std::move(points), duration, type,
              PathMode::Full3D, resolution)
        .SetEase(Ease::Linear)
        .OnWaypointChange([this](int i) {
          reached.emplace_back(i, pos);
          log.Add("wp" + std::to_string(i));
        });
  }
};

TEST_F(PathTest, LinearPathMovesAtConstantSpeedAndCallsBackAtEachWaypoint) {
  // Start (0,0,0), then 1 along x and 2 along y: 3 units in 1.5 s.
  Walk({{1, 0, 0}, {1, 2, 0}}, 1.5f, PathType::Linear);
  // The speed is 2 units per second: 0.5 units after 0.25 s, and after 1 s one unit along x and
  // one along y.
  clock.Run(0.25);
  EXPECT_EQ(pos, Vector3(0.5f, 0, 0));
  clock.Run(0.75);
  EXPECT_EQ(pos, Vector3(1, 1, 0));
  clock.Run(1);
  EXPECT_EQ(pos, Vector3(1, 2, 0));
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"wp0", "wp1", "wp2"}));
  EXPECT_DOUBLE_EQ(log.TimeOf("wp0"), 1.0 / 64) << "the start is waypoint 0";
  EXPECT_DOUBLE_EQ(log.TimeOf("wp1"), 0.5);
  EXPECT_DOUBLE_EQ(log.TimeOf("wp2"), 1.5);
}

TEST_F(PathTest, SmoothPathThroughTenPointsInThreeDimensionsPassesEveryWaypoint) {
  pos = Vector3(0, 0, 0);
  std::vector<Vector3> points;
  for (int i = 1; i <= 10; ++i)
    points.emplace_back(static_cast<float>(i), static_cast<float>((i % 3) - 1), static_cast<float>(i * i) * 0.1f);
  Walk(points, 2.0f, PathType::CatmullRom, 10);
  clock.Run(2.5, 1.0f / 256);
  // Ten points plus the start.
  ASSERT_EQ(reached.size(), 11u);
  for (size_t k = 0; k < reached.size(); ++k) {
    EXPECT_EQ(reached[k].first, static_cast<int>(k));
    Vector3 expected = k == 0 ? Vector3::zero() : points[k - 1];
    // Called in the frame that reaches the waypoint: within one frame's travel of it.
    EXPECT_LT(Vector3::Distance(reached[k].second, expected), 0.12f) << "waypoint " << k;
  }
  EXPECT_EQ(pos, points.back());
}

TEST_F(PathTest, CurveLengthIsMeasuredSoSpeedStaysEven) {
  // Segments of very unequal length: walking the curve parameter would race the long one.
  TweenPath path(PathType::CatmullRom, {{0, 0, 0}, {1, 0.5f, 0}, {5, 0, 0}, {6, 1, 0}}, 20);
  // Equal slices of percentage cover (nearly) equal lengths of curve.
  auto arc = [&](float from, float to) {
    // Sums 50 short chords, which come close to the true length of the slice.
    float len = 0;
    for (int k = 0; k < 50; ++k)
      len += Vector3::Distance(path.PointAt(from + (to - from) * k / 50), path.PointAt(from + (to - from) * (k + 1) / 50));
    return len;
  };
  float slice0 = arc(0.0f, 0.1f);
  for (int i = 1; i < 10; ++i) EXPECT_NEAR(arc(i / 10.0f, (i + 1) / 10.0f), slice0, slice0 * 0.03f) << "slice " << i;
  EXPECT_NEAR(slice0 * 10, path.Length(), path.Length() * 0.03f);
  // Here the list includes the start, so index 2 is the third point.
  EXPECT_EQ(path.PointAt(path.WaypointPercentage(2)), Vector3(5, 0, 0));
}

TEST_F(PathTest, ATimeScaleChangeInFlightShortensTheRest) {
  Tween flight = Walk({{1, 0, 0}}, 1.0f, PathType::Linear).OnComplete(log.Mark("arrived"));
  clock.Run(0.5);
  flight.SetTimeScale(2);
  clock.Run(1);
  // Half the path takes 0.5 s at normal speed, the other half 0.25 s at double speed.
  EXPECT_DOUBLE_EQ(log.TimeOf("arrived"), 0.75);
}

TEST_F(PathTest, PausedAtAWaypointItWaitsThereUntilResumed) {
  // Declared before it is assigned because the callback captures it by reference and pauses it
  // later.
  Tween move;
  move = Walk({{1, 0, 0}, {2, 0, 0}}, 1.0f, PathType::Linear).OnWaypointChange([&](int i) {
    log.Add("wp" + std::to_string(i));
    if (i == 1) {
      move.Pause();
      m.DelayedCall(0.25f, [&] { move.Play(); });
    }
  });
  clock.Run(0.5);
  EXPECT_EQ(pos, Vector3(1, 0, 0));
  clock.Run(0.25);
  EXPECT_EQ(pos, Vector3(1, 0, 0));
  clock.Run(0.5);
  EXPECT_EQ(pos, Vector3(2, 0, 0));
  // Reaches waypoint 1 at 0.5 s, rests 0.25 s and needs 0.5 s for the second half.
  EXPECT_DOUBLE_EQ(log.TimeOf("wp2"), 1.25);
}

TEST_F(PathTest, YoyoPathCallsTheWaypointsBackInReverse) {
  Walk({{1, 0, 0}, {2, 0, 0}}, 0.5f, PathType::Linear).SetLoops(2, LoopType::Yoyo);
  clock.Run(1.25);
  // The far end is reported once, although the direction turns there.
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"wp0", "wp1", "wp2", "wp1", "wp0"}));
  EXPECT_EQ(pos, Vector3(0, 0, 0));
}

}  // namespace
}  // namespace engine
