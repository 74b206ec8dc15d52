#pragma once
// The disc, sector and ring mesh of the round picture widgets, and the even-odd hit test over
// the rim points it leaves behind. CircleImage and the extended image's circle mask both
// build through here, so the shape they draw and the shape they accept touches on agree.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/ui/vertex_helper.h"

namespace UICircle {

struct Shape {
  float fillPercent = 1;  // share of the full turn drawn; clamped to 0..1, NaN as 0
  bool fill = true;       // disc or sector; false: a ring
  float thickness = 5;    // ring width in local units
  int32_t segments = 20;  // segments of the full turn
};

// Builds the shape centred on the pivot (the radius is width × pivot.x) into `vh` (cleared
// first), with texture coordinates spread over `outerUV` (xMin, yMin, xMax, yMax), and
// leaves the rim points in `inner` and `outer`. Fewer than 3 segments or a zero width build
// nothing and return false.
bool Build(engine::VertexHelper& vh, const Shape& shape, engine::Vector2 size, engine::Vector2 pivot,
           const engine::Vector4& outerUV, engine::Color32 color, std::vector<engine::Vector3>& inner,
           std::vector<engine::Vector3>& outer);

// Adds to `counter` the edges of the closed polygon `points` that a ray from `p` towards +x
// crosses.
void CountRayCrossings(engine::Vector2 p, const std::vector<engine::Vector3>& points, int32_t& counter);
// Odd crossings over both lists: inside the outer polygon and outside the inner one.
bool IsInsideRing(engine::Vector2 p, const std::vector<engine::Vector3>& outer,
                  const std::vector<engine::Vector3>& inner);

// Warns once per owner while its shape cannot be built, and again after it could be.
class BadShapeWarning {
 public:
  void Report(bool built, const char* who, const engine::Vector2& size, int32_t segments);
  // The same for a fill share that had to be clamped (NaN or outside 0..1).
  void ReportFill(float fillPercent, const char* who);

 private:
  bool warned_ = false;
  bool warnedFill_ = false;
};

}  // namespace UICircle
