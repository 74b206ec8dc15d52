#pragma once
// A path through waypoints, straight or as a smooth Catmull-Rom curve, walked at constant
// speed: percentage p of the path is the point at p of the path's length. Curve lengths
// are measured on `resolution` samples per segment.
#include <vector>

#include "engine/math.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenPath {
 public:
  TweenPath() = default;
  TweenPath(PathType type, std::vector<Vector3> waypoints, int resolution = 10);

  PathType type() const { return type_; }
  const std::vector<Vector3>& waypoints() const { return points_; }
  float Length() const { return length_; }

  // The point at percentage p (0..1, clamped) of the length.
  Vector3 PointAt(float p) const;
  // The percentage of the length at which waypoint i lies.
  float WaypointPercentage(int i) const;

 private:
  Vector3 SegmentPoint(int seg, float u) const;

  PathType type_ = PathType::Linear;
  std::vector<Vector3> points_;
  int samplesPerSegment_ = 1;
  // Cumulative length at each sample; sample k lies in segment k / samplesPerSegment_.
  std::vector<float> cumulative_;
  float length_ = 0;
};

}  // namespace engine
