#pragma once
// Screen points and rectangles: converting between screen pixels and a rectangle's plane
// through the camera that shows it (null: a screen-space overlay, where world x/y are pixels).
#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/transform.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;
  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  void Encapsulate(const Vector3& p) {
    Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
};

class RectTransformUtility {
 public:
  // Where the ray through a screen point meets the rectangle's plane; false when it runs
  // parallel to it.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector3& worldPoint);
  // The same point in the rectangle's local space (the pivot at the origin).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector2& localPoint);
  // Whether the screen point falls inside the rectangle; padding (left, bottom, right, top)
  // shrinks it.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                           const Vector4& padding = {});
  // The same test for a rectangle given in a local space whose local-to-world matrix is known.
  static bool RectContainsScreenPoint(const Rect& localRect, const Matrix4x4& localToWorld, Vector2 screenPoint,
                                      const Camera* cam, const Vector4& padding = {});
  // A child's local-to-world matrix from its parent's (cheap for unrotated children).
  static Matrix4x4 ChildWorldMatrix(const Matrix4x4& parentWorld, const Transform* child);
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
  static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
  // Snaps a point of an element to a whole screen pixel (through the canvas's camera).
  static Vector2 PixelAdjustPoint(Vector2 point, const Transform* element, const Camera* cam);
  static Rect PixelAdjustRect(const RectTransform* rect, const Camera* cam);
  // The box of `child`'s corners (and its descendants') in `root`'s local space.
  static Bounds CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child);
  static Bounds CalculateRelativeRectTransformBounds(const Transform* trans) {
    return CalculateRelativeRectTransformBounds(trans, trans);
  }
};

}  // namespace engine
