/*
 * Builds a UI mesh in two parallel lists and converts it between the indexed form and the triangle
 * stream. Triangles are stored unchecked as they are added; indices are tested only on the way
 * out, in GetUIVertexStream, FillMesh and MoveToMesh. A modifier can read the stream, change it
 * and give it back through SwapInTriangleStream before the mesh is filled.
 */
#include "engine/ui/vertex_helper.h"

namespace engine {

void VertexHelper::AddVert(const Vector3& position, Color32 color, const Vector4& uv0, const Vector4& uv1,
                           const Vector4& uv2, const Vector4& uv3, const Vector3& normal, const Vector4& tangent) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  v.uv1 = uv1;
  v.uv2 = uv2;
  v.uv3 = uv3;
  v.normal = normal;
  v.tangent = tangent;
  verts_.push_back(v);
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex> quad) {
  // Fewer than four corners add nothing; corners after the fourth are ignored.
  if (quad.size() < 4) return;
  // Taken before the vertices go in, so with 8 vertices held the triangles are (8, 9, 10) and (10,
  // 11, 8).
  int32_t start = currentVertCount();
  for (size_t i = 0; i < 4; ++i) verts_.push_back(quad[i]);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

// The indices count from the start of `verts`, so each is shifted by the vertices already held.
// One or two left-over indices are ignored, but the vertices are all added.
void VertexHelper::AddUIVertexStream(std::span<const UIVertex> verts, std::span<const int32_t> indices) {
  int32_t base = currentVertCount();
  verts_.insert(verts_.end(), verts.begin(), verts.end());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> verts) {
  // 8 vertices give 6 usable ones, hence two triangles.
  size_t usable = verts.size() - verts.size() % 3;
  int32_t base = currentVertCount();
  verts_.insert(verts_.end(), verts.begin(), verts.begin() + static_cast<std::ptrdiff_t>(usable));
  for (size_t i = 0; i < usable; i += 3) {
    int32_t k = base + static_cast<int32_t>(i);
    AddTriangle(k, k + 1, k + 2);
  }
}

bool VertexHelper::PopulateUIVertex(UIVertex& v, int i) const {
  if (i < 0 || i >= currentVertCount()) return false;
  v = verts_[static_cast<size_t>(i)];
  return true;
}

bool VertexHelper::SetUIVertex(const UIVertex& v, int i) {
  if (i < 0 || i >= currentVertCount()) return false;
  verts_[static_cast<size_t>(i)] = v;
  return true;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  // Cleared and refilled without default-constructing: a pooled list keeps its capacity.
  stream.clear();
  stream.reserve(indices_.size() - indices_.size() % 3);
  const int32_t n = currentVertCount();
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const int32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    // A triangle naming a missing vertex is left out whole, which keeps the stream a multiple of
    // three.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    stream.push_back(verts_[static_cast<size_t>(a)]);
    stream.push_back(verts_[static_cast<size_t>(b)]);
    stream.push_back(verts_[static_cast<size_t>(c)]);
  }
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
  mesh.vertices = verts_;
  mesh.indices.clear();
  mesh.indices.reserve(indices_.size());
  int32_t n = currentVertCount();
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    int32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }
}

void VertexHelper::MoveToMesh(UIMesh& mesh) {
  const auto n = static_cast<int32_t>(verts_.size());
  bool valid = true;
  for (int32_t i : indices_)
    if (i < 0 || i >= n) {
      valid = false;
      break;
    }
  // Swapping hands the indices over as they are, so it needs all of them in range and whole
  // triangles. Otherwise FillMesh copies and filters them.
  if (!valid || indices_.size() % 3 != 0) {
    FillMesh(mesh);
    Clear();
    return;
  }
  mesh.vertices.swap(verts_);
  mesh.indices.swap(indices_);
  Clear();
}

void VertexHelper::SwapInTriangleStream(std::vector<UIVertex>& stream) {
  stream.resize(stream.size() - stream.size() % 3);
  verts_.swap(stream);
  stream.clear();
  // Index i names vertex i: a stream of 7 vertices is cut to 6, with indices 0 to 5.
  indices_.resize(verts_.size());
  for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int32_t>(i);
}

}  // namespace engine
