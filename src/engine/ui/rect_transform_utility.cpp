/*
 * Converts between screen pixels, world space and the local plane of a rectangle. Hit tests turn
 * the screen point into a ray, intersect it with the plane through the rectangle's local-to-world
 * matrix, and compare the resulting local point with the edges. Pixel snapping goes the other way,
 * out to the screen and back. The functions keep no state, so each call works on the transforms as
 * they are at that moment.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <limits>

#include "engine/game_object.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 sp) {
  if (cam) return cam->ScreenPointToRay(Vector3(sp.x, sp.y, 0));
  // Without a camera the ray runs straight along z, so it meets an unrotated rectangle at x and y
  // equal to the pixel position, whatever the depth.
  return {Vector3(sp.x, sp.y, -100.0f), Vector3::forward()};
}

namespace {
// Where the ray meets the plane of the rectangle, in the rectangle's local x/y: solves
// origin + t * dir = M * (x, y, 0) for x, y and t (Cramer's rule on the 3 x 3 system).
bool RayToLocal(const Matrix4x4& m, const Ray& ray, Vector2& local, float& t) {
  const Vector3 cx(m.At(0, 0), m.At(1, 0), m.At(2, 0)), cy(m.At(0, 1), m.At(1, 1), m.At(2, 1));
  const Vector3 rhs = ray.origin - Vector3(m.At(0, 3), m.At(1, 3), m.At(2, 3));
  // The unknown t moves to the left side of the equation, which negates the direction: x * cx + y
  // * cy + t * nd = rhs.
  const Vector3 nd = ray.direction * -1.0f;
  auto det3 = [](const Vector3& a, const Vector3& b, const Vector3& c) { return Vector3::Dot(a, Vector3::Cross(b, c)); };
  float det = det3(cx, cy, nd);
  // The determinant vanishes when the ray is parallel to the plane, and also when a zero scale
  // collapses the x or y axis. Returning here avoids the division and leaves the outputs
  // untouched.
  if (std::fabs(det) < 1e-12f) return false;
  local.x = det3(rhs, cy, nd) / det;
  local.y = det3(cx, rhs, nd) / det;
  t = det3(cx, cy, rhs) / det;
  return true;
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector3& world) {
  world = Vector3::zero();
  if (!rect) return false;
  Ray ray = ScreenPointToRay(cam, sp);
  Vector2 local;
  float t = 0;
  if (!RayToLocal(rect->localToWorldMatrix(), ray, local, t)) return false;
  world = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector2& local) {
  // Cleared first, so a failed conversion leaves zero instead of the caller's old value.
  local = Vector2::zero();
  if (!rect) return false;
  float t = 0;
  return RayToLocal(rect->localToWorldMatrix(), ScreenPointToRay(cam, sp), local, t);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                        const Vector4& padding) {
  if (!rect) return false;
  return RectContainsScreenPoint(rect->rect(), rect->localToWorldMatrix(), sp, cam, padding);
}

bool RectTransformUtility::RectContainsScreenPoint(const Rect& r, const Matrix4x4& m, Vector2 sp, const Camera* cam,
                                                   const Vector4& padding) {
  Vector2 local;
  float t = 0;
  if (!RayToLocal(m, ScreenPointToRay(cam, sp), local, t)) return false;
  // Inclusive edges: a touch on the border line counts.
  return local.x >= r.xMin() + padding.x && local.x <= r.xMax() - padding.z && local.y >= r.yMin() + padding.y &&
         local.y <= r.yMax() - padding.w;
}

Matrix4x4 RectTransformUtility::ChildWorldMatrix(const Matrix4x4& pw, const Transform* t) {
  const Quaternion& q = t->localRotation();
  const Vector3& p = t->localPosition();
  const Vector3& s = t->localScale();
  // Exact comparison: any other rotation, however small, takes the full matrix product.
  if (!(q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1)) return pw * Matrix4x4::TRS(p, q, s);
  // Parent * (translate p, scale s): scaled columns and the parent's image of p.
  Matrix4x4 m = pw;
  // Only the upper three rows change; the bottom row stays as copied from the parent.
  for (int r = 0; r < 3; ++r) {
    m.At(r, 0) = pw.At(r, 0) * s.x;
    m.At(r, 1) = pw.At(r, 1) * s.y;
    m.At(r, 2) = pw.At(r, 2) * s.z;
    m.At(r, 3) = pw.At(r, 0) * p.x + pw.At(r, 1) * p.y + pw.At(r, 2) * p.z + pw.At(r, 3);
  }
  return m;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  if (!cam) return Vector2(world);
  return Vector2(cam->WorldToScreenPoint(world));
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const Transform* element, const Camera* cam) {
  if (!element) return point;
  Vector3 world = element->TransformPoint(Vector3(point));
  Vector2 screen = WorldToScreenPoint(cam, world);
  screen = {std::round(screen.x), std::round(screen.y)};
  Vector3 back;
  if (cam) {
    // The depth from the first projection is passed back in, so the rounded point returns to the
    // world at the same distance from the camera.
    Vector3 s = cam->WorldToScreenPoint(world);
    back = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, s.z));
  } else {
    back = Vector3(screen.x, screen.y, world.z);
  }
  return Vector2(element->InverseTransformPoint(back));
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rect, const Camera* cam) {
  Rect r = rect->rect();
  Vector2 lo = PixelAdjustPoint(r.min(), rect, cam), hi = PixelAdjustPoint(r.max(), rect, cam);
  // Rotation or negative scale can swap the two converted corners, so they are sorted again to
  // keep width and height from going negative.
  return Rect::MinMaxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y));
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child) {
  if (!root || !child) return {};
  Matrix4x4 toRoot = root->worldToLocalMatrix();
  bool any = false;
  Bounds b;
  // Walks the subtree with an explicit stack. Plain transforms add no corners, but their children
  // are still visited, and inactive objects count too.
  std::vector<const Transform*> work{child};
  while (!work.empty()) {
    const Transform* t = work.back();
    work.pop_back();
    if (auto* rt = t ? t->AsRect() : nullptr) {
      Vector3 c[4];
      rt->GetWorldCorners(c);
      for (const auto& w : c) {
        Vector3 p = toRoot.MultiplyPoint3x4(w);
        if (!any) {
          // The first corner starts the box; encapsulating into the default box would wrongly pull
          // in the root's origin.
          b = Bounds(p, Vector3::zero());
          any = true;
        } else {
          b.Encapsulate(p);
        }
      }
    }
    for (int i = 0; i < t->childCount(); ++i) work.push_back(t->GetChild(i));
  }
  return b;
}

}  // namespace engine
