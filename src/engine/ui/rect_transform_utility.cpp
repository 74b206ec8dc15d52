#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <limits>

#include "engine/game_object.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 sp) {
  if (cam) return cam->ScreenPointToRay(Vector3(sp.x, sp.y, 0));
  return {Vector3(sp.x, sp.y, -100.0f), Vector3::forward()};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector3& world) {
  world = Vector3::zero();
  if (!rect) return false;
  Ray ray = ScreenPointToRay(cam, sp);
  Vector3 normal = rect->rotation() * Vector3::back();
  Vector3 origin = rect->position();
  float denom = Vector3::Dot(ray.direction, normal);
  if (std::fabs(denom) < 1e-8f) return false;
  float t = Vector3::Dot(origin - ray.origin, normal) / denom;
  world = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector2& local) {
  local = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
  local = Vector2(rect->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                        const Vector4& padding) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
  Rect r = rect->rect();
  // Inclusive edges: a touch on the border line counts.
  return local.x >= r.xMin() + padding.x && local.x <= r.xMax() - padding.z && local.y >= r.yMin() + padding.y &&
         local.y <= r.yMax() - padding.w;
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
  return Rect::MinMaxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y));
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child) {
  if (!root || !child) return {};
  Matrix4x4 toRoot = root->worldToLocalMatrix();
  bool any = false;
  Bounds b;
  std::vector<const Transform*> work{child};
  while (!work.empty()) {
    const Transform* t = work.back();
    work.pop_back();
    if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
      Vector3 c[4];
      rt->GetWorldCorners(c);
      for (const auto& w : c) {
        Vector3 p = toRoot.MultiplyPoint3x4(w);
        if (!any) {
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
