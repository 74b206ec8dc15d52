/*
 * Turns a shape into vertices and triangles around the local origin, and decides whether a point
 * lies within it. Build fills the rim lists while it emits the mesh, and IsInsideRing counts edge
 * crossings over those lists, so the hit test needs a Build first. A filled shape leaves the inner
 * list empty, which lets one parity test serve both kinds.
 */
#include "ui/image/circle_mesh.h"

#include <cmath>

#include "core/log/debuger.h"

namespace UICircle {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

bool Build(engine::VertexHelper& vh, const Shape& shape, Vector2 size, Vector2 pivot, const Vector4& uv,
           engine::Color32 color, std::vector<Vector3>& inner, std::vector<Vector3>& outer) {
  vh.Clear();
  inner.clear();
  outer.clear();
  const float w = size.x, h = size.y;
  const int32_t n = shape.segments;
  // The lists are already cleared here, so a rejected shape leaves no old rim behind to take
  // touches.
  if (n < 3 || !(w != 0) || !std::isfinite(w)) return false;
  float percent = shape.fillPercent;
  if (!(percent >= 0)) percent = 0;  // NaN too
  if (percent > 1) percent = 1;
  // The share is cut down to whole rim points: 0.5 of 5 segments is 2.5 and keeps 2.
  const auto count = static_cast<int32_t>(percent * static_cast<float>(n));
  const float step = 6.2831855f / static_cast<float>(n);
  const float outerRadius = w * pivot.x;
  // A zero height spreads nothing vertically rather than dividing by it.
  const float du = (uv.z - uv.x) / w, dv = h != 0 ? (uv.w - uv.y) / h : 0.0f;
  // The local origin samples the middle of the sprite. With u from 0 to 1 and a width of 100, x =
  // 25 reads u = 0.75.
  const float cu = (uv.x + uv.z) * 0.5f, cv = (uv.y + uv.w) * 0.5f;
  auto add = [&](float x, float y) { vh.AddVert(Vector3(x, y, 0), color, Vector2(cu + x * du, cv + y * dv)); };
  const bool whole = percent == 1.0f;
  float a = 0;
  if (shape.fill) {
    add(0, 0);
    for (int32_t k = 1; k <= count; ++k, a += step) {
      Vector3 p(outerRadius * std::cos(a), outerRadius * std::sin(a), 0);
      add(p.x, p.y);
      outer.push_back(p);
    }
    // Vertex 0 is the centre and the rim starts at 1. Only a full turn gets the extra triangle
    // that joins the last rim point to the first.
    for (int32_t k = 1; k < count; ++k) vh.AddTriangle(k, 0, k + 1);
    if (whole && count > 0) vh.AddTriangle(count, 0, 1);
  } else {
    const float innerRadius = outerRadius - shape.thickness;
    for (int32_t k = 0; k < count; ++k, a += step) {
      const float c = std::cos(a), s = std::sin(a);
      Vector3 pi(innerRadius * c, innerRadius * s, 0), po(outerRadius * c, outerRadius * s, 0);
      add(pi.x, pi.y);
      inner.push_back(pi);
      add(po.x, po.y);
      outer.push_back(po);
    }
    // Step k put its inner vertex at 2k and its outer one at 2k + 1, so the first quad is 1, 0, 3
    // and 0, 2, 3.
    for (int32_t k = 0; k + 1 < count; ++k) {
      vh.AddTriangle(2 * k + 1, 2 * k, 2 * k + 3);
      vh.AddTriangle(2 * k, 2 * k + 2, 2 * k + 3);
    }
    if (whole && count > 0) {
      vh.AddTriangle(2 * count - 1, 2 * count - 2, 1);
      vh.AddTriangle(2 * count - 2, 0, 1);
    }
  }
  return true;
}

void CountRayCrossings(Vector2 p, const std::vector<Vector3>& points, int32_t& counter) {
  const size_t n = points.size();
  for (size_t k = 0; k < n; ++k) {
    const Vector3& a = points[k];
    const Vector3& b = points[(k + 1) % n];
    // An edge owns its lower end but not its upper one, so a vertex shared by two rising edges
    // counts once. Horizontal edges fail both tests, which keeps the divisor below from being
    // zero.
    if ((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) {
      if (p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) ++counter;
    }
  }
}

bool IsInsideRing(Vector2 p, const std::vector<Vector3>& outer, const std::vector<Vector3>& inner) {
  int32_t counter = 0;
  CountRayCrossings(p, inner, counter);
  CountRayCrossings(p, outer, counter);
  // For a full ring, a point in the hole crosses both polygons once, 2 in all, and is outside; a
  // point in the band crosses only the outer one.
  return counter % 2 == 1;
}

void BadShapeWarning::Report(bool built, const char* who, const Vector2& size, int32_t segments) {
  if (built) {
    warned_ = false;
    return;
  }
  if (warned_) return;
  warned_ = true;
  Debuger::Warn("{0}: no circle for width {1} and {2} segments (at least 3 and a width are needed); drawn empty",
                who, size.x, segments);
}

void BadShapeWarning::ReportFill(float fillPercent, const char* who) {
  if (fillPercent >= 0 && fillPercent <= 1) {
    warnedFill_ = false;
    return;
  }
  if (warnedFill_) return;
  warnedFill_ = true;
  Debuger::Warn("{0}: fill share {1} is outside 0..1; drawn clamped", who, fillPercent);
}

}  // namespace UICircle
