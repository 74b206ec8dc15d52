#pragma once
// Reading a screenshot by the controls on it: the pixel at a fraction of a control's
// rectangle on screen, and colours compared channel by channel within a slack.
#include <cstdlib>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/resources/texture2d.h"
#include "support/drawn_text.h"

namespace shoptest {

// The pixel at (fx, fy) of the control's screen rectangle, from its lower left corner.
inline engine::Color32 PixelOf(const engine::Texture2D& shot, const engine::Component* c, float fx, float fy) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  return shot.GetPixel32(r.x + static_cast<int>(r.width * fx), r.y + static_cast<int>(r.height * fy));
}

inline bool NearColour(engine::Color32 a, engine::Color32 b, int slack = 12) {
  return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

}  // namespace shoptest
