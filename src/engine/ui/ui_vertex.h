#pragma once
// One vertex of a UI mesh: position, normal, tangent, 8-bit colour and four texture
// coordinate channels. The extra channels (uv1..uv3, normal, tangent) reach a shader only
// when the canvas has them switched on; the software renderer reads position, colour and uv0.
#include <vector>

#include "engine/math.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Vector3 normal{0.0f, 0.0f, -1.0f};
  Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0;
  Vector4 uv1;
  Vector4 uv2;
  Vector4 uv3;

  // The default vertex: white, facing the camera, zero texture coordinates.
  static UIVertex simpleVert() { return UIVertex(); }
};

// The mesh a graphic hands to the renderer: vertices and triangles (three indices each).
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<int32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
};

}  // namespace engine
