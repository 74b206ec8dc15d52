/*
 * Moves along a chain of waypoints at even speed by measuring the curve first. The constructor
 * samples every segment and stores the running distance at each sample; PointAt turns a fraction
 * of the total length into a distance, finds it in that table and evaluates the segment there.
 * WaypointPercentage reads the same table, so its result fed to PointAt lands on the waypoint.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(PathType type, std::vector<Vector3> waypoints, int resolution)
    : type_(type), points_(std::move(waypoints)) {
  // One sample measures a straight segment exactly; curves need more, and a resolution below 1
  // counts as 1.
  samplesPerSegment_ = type_ == PathType::Linear ? 1 : std::max(1, resolution);
  int segments = static_cast<int>(points_.size()) - 1;
  if (segments < 1) {
    cumulative_.assign(1, 0.0f);
    return;
  }
  cumulative_.reserve(static_cast<size_t>(segments * samplesPerSegment_ + 1));
  cumulative_.push_back(0.0f);
  Vector3 prev = points_[0];
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= samplesPerSegment_; ++k) {
      Vector3 p = SegmentPoint(s, static_cast<float>(k) / static_cast<float>(samplesPerSegment_));
      length_ += Vector3::Distance(prev, p);
      // Entry s * samplesPerSegment_ is therefore the distance at waypoint s.
      cumulative_.push_back(length_);
      prev = p;
    }
  }
}

Vector3 TweenPath::SegmentPoint(int seg, float u) const {
  const Vector3& p1 = points_[static_cast<size_t>(seg)];
  const Vector3& p2 = points_[static_cast<size_t>(seg) + 1];
  if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
  // Beyond the ends the curve continues the first and last segments straight on.
  int n = static_cast<int>(points_.size());
  Vector3 p0 = seg > 0 ? points_[static_cast<size_t>(seg) - 1] : p1 * 2.0f - p2;
  Vector3 p3 = seg + 2 < n ? points_[static_cast<size_t>(seg) + 2] : p2 * 2.0f - p1;
  float u2 = u * u, u3 = u2 * u;
  // Weights the four points so that u = 0 gives p1 and u = 1 gives p2, which makes neighbouring
  // segments join.
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vector3 TweenPath::PointAt(float p) const {
  if (points_.empty()) return Vector3::zero();
  int segments = static_cast<int>(points_.size()) - 1;
  if (segments < 1) return points_[0];
  p = Mathf::Clamp01(p);
  if (length_ <= 0.0f) {
    // All waypoints in one place: walk them by index.
    float f = p * static_cast<float>(segments);
    int seg = std::min(segments - 1, static_cast<int>(f));
    return SegmentPoint(seg, f - static_cast<float>(seg));
  }
  float target = p * length_;
  // For linear waypoints at x = 0, 1, 4 the table is 0, 1, 4. p = 0.5 gives target 2 and k = 2, a
  // third of the way from 1 to 4, so segment 1 at u = 1/3 returns x = 2.
  auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
  size_t k = static_cast<size_t>(it - cumulative_.begin());
  if (k == 0) return points_[0];
  if (k >= cumulative_.size()) return points_.back();
  float a = cumulative_[k - 1], b = cumulative_[k];
  float within = b > a ? (target - a) / (b - a) : 0.0f;
  float sample = static_cast<float>(k - 1) + within;
  int seg = std::min(segments - 1, static_cast<int>((k - 1) / static_cast<size_t>(samplesPerSegment_)));
  float u = sample / static_cast<float>(samplesPerSegment_) - static_cast<float>(seg);
  return SegmentPoint(seg, Mathf::Clamp01(u));
}

float TweenPath::WaypointPercentage(int i) const {
  int segments = static_cast<int>(points_.size()) - 1;
  if (segments < 1 || i <= 0) return 0.0f;
  if (i >= segments) return 1.0f;
  // With no length to divide by, waypoints are spaced evenly by index, matching PointAt's
  // fallback.
  if (length_ <= 0.0f) return static_cast<float>(i) / static_cast<float>(segments);
  return cumulative_[static_cast<size_t>(i * samplesPerSegment_)] / length_;
}

}  // namespace engine
