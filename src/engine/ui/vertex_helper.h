#pragma once
// Builds a UI mesh: graphics fill it with vertices and triangles, mesh modifiers rewrite it.
// Two views of the same content exist: indexed (vertices + triangles) and the triangle
// stream (three vertices per triangle, as GetUIVertexStream gives it).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/ui_vertex.h"

namespace engine {

class VertexHelper {
 public:
  VertexHelper() = default;
  // Starts from the content of a mesh.
  explicit VertexHelper(const UIMesh& mesh) : verts_(mesh.vertices), indices_(mesh.indices) {}

  void Clear() {
    verts_.clear();
    indices_.clear();
  }
  // Room for this many vertices and indices in all (a rebuild that knows its size).
  void Reserve(size_t vertices, size_t indices) {
    verts_.reserve(vertices);
    indices_.reserve(indices);
  }
  int currentVertCount() const { return static_cast<int>(verts_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const Vector3& position, Color32 color, const Vector4& uv0, const Vector4& uv1 = {},
               const Vector4& uv2 = {}, const Vector4& uv3 = {}, const Vector3& normal = {0, 0, -1},
               const Vector4& tangent = {1, 0, 0, -1});
  void AddVert(const Vector3& position, Color32 color, Vector2 uv0) {
    AddVert(position, color, Vector4(uv0.x, uv0.y, 0, 0));
  }
  void AddVert(const UIVertex& v) { verts_.push_back(v); }
  // Indices refer to vertices already added or still to come; the mesh is checked when filled.
  void AddTriangle(int32_t i0, int32_t i1, int32_t i2) {
    indices_.push_back(i0);
    indices_.push_back(i1);
    indices_.push_back(i2);
  }
  // Four corners in order; triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(std::span<const UIVertex> quad);
  void AddUIVertexStream(std::span<const UIVertex> verts, std::span<const int32_t> indices);
  // Three vertices per triangle; a trailing incomplete triangle is dropped.
  void AddUIVertexTriangleStream(std::span<const UIVertex> verts);

  // Copies vertex i into v; out-of-range leaves v unchanged and returns false.
  bool PopulateUIVertex(UIVertex& v, int i) const;
  bool SetUIVertex(const UIVertex& v, int i);
  // The content as a triangle stream (replaces the contents of `stream`).
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  // Copies into a mesh; triangles that name missing vertices are dropped.
  void FillMesh(UIMesh& mesh) const;
  // The same, handing the content over instead of copying it: this helper is left with the
  // mesh's old buffers, cleared.
  void MoveToMesh(UIMesh& mesh);
  // Takes a triangle stream as the whole content by exchanging buffers: the stream's vertices
  // become this helper's (an incomplete last triangle dropped), and `stream` receives the old
  // vertex buffer, cleared, for reuse.
  void SwapInTriangleStream(std::vector<UIVertex>& stream);

  const std::vector<UIVertex>& vertices() const { return verts_; }
  const std::vector<int32_t>& indices() const { return indices_; }
  std::vector<UIVertex>& mutableVertices() { return verts_; }

 private:
  std::vector<UIVertex> verts_;
  std::vector<int32_t> indices_;
};

}  // namespace engine
