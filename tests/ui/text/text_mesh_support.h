#pragma once
// Glyph quads built by hand, in the text generator's corner order (top-left, top-right,
// bottom-right, bottom-left), and checks of whole vertices.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_vertex.h"
#include "engine/ui/vertex_helper.h"

namespace texttest {

// A glyph from (x0, y0) to (x1, y1) whose texture rectangle is (u0, v0)..(u1, v1), upright.
inline std::array<engine::UIVertex, 4> Glyph(float x0, float y0, float x1, float y1, float u0 = 0.1f,
                                             float v0 = 0.2f, float u1 = 0.2f, float v1 = 0.4f,
                                             engine::Color32 c = {10, 20, 30, 255}) {
  std::array<engine::UIVertex, 4> q;
  const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y1, y1, y0, y0};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
  for (int i = 0; i < 4; ++i) {
    q[i].position = {xs[i], ys[i], 0};
    q[i].uv0 = {us[i], vs[i], 0, 0};
    q[i].color = c;
  }
  return q;
}

inline engine::VertexHelper Mesh(std::initializer_list<std::array<engine::UIVertex, 4>> glyphs) {
  engine::VertexHelper vh;
  for (const auto& g : glyphs) vh.AddUIVertexQuad(g);
  return vh;
}

#define EXPECT_XY(v, ex, ey)                     \
  do {                                           \
    EXPECT_NEAR((v).position.x, (ex), 1e-4f);    \
    EXPECT_NEAR((v).position.y, (ey), 1e-4f);    \
  } while (0)
#define EXPECT_UV(uv, ex, ey)           \
  do {                                  \
    EXPECT_NEAR((uv).x, (ex), 1e-5f);   \
    EXPECT_NEAR((uv).y, (ey), 1e-5f);   \
  } while (0)
#define EXPECT_RGBA(c, R, G, B, A)                                                              \
  EXPECT_EQ((c), engine::Color32(static_cast<uint8_t>(R), static_cast<uint8_t>(G),              \
                                 static_cast<uint8_t>(B), static_cast<uint8_t>(A)))

}  // namespace texttest
