// Layout math of RectTransform (declared with the transforms).
#include <cmath>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_update.h"

namespace engine {

namespace {
float Get(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float f) { (axis == 0 ? v.x : v.y) = f; }
}  // namespace

Vector2 RectTransform::AnchorReference(const Rect& p) const {
  return {p.x + p.width * Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x),
          p.y + p.height * Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
}

Rect RectTransform::parentRect() const {
  const RectTransform* p = parent() ? parent()->AsRect() : nullptr;
  return p ? p->rect() : Rect();
}

Rect RectTransform::RectIn(const Rect& p) const {
  Vector2 size(p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin = v;
  ApplyLayout(true);
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax = v;
  ApplyLayout(true);
}
void RectTransform::SetPivot(Vector2 v) {
  pivot = v;
  ApplyLayout(true);
}
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta = v;
  ApplyLayout(true);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition = v;
  ApplyLayout(false);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  anchoredPosition = {v.x, v.y};
  Vector3 p = localPosition();
  if (p.z != v.z) {
    applying_ = true;
    SetLocalPosition({p.x, p.y, v.z});
    applying_ = false;
  }
  ApplyLayout(false);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
  ApplyLayout(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += Vector2::Scale(offset, pivot);
  ApplyLayout(true);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  Matrix4x4 m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Rect p = parentRect();
  float parentSize = a == 0 ? p.width : p.height;
  Set(sizeDelta, a, size - parentSize * (Get(anchorMax, a) - Get(anchorMin, a)));
  ApplyLayout(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  Set(anchorMin, a, anchor);
  Set(anchorMax, a, anchor);
  Set(sizeDelta, a, size);
  float p = Get(pivot, a);
  Set(anchoredPosition, a, end ? -inset - size * (1.0f - p) : inset + size * p);
  ApplyLayout(true);
}

void RectTransform::NotifyIfResized(const Rect& r) {
  if (hasApplied_ && r == appliedRect_) return;
  appliedRect_ = r;
  hasApplied_ = true;
  GameObject* go = gameObject();
  if (!go) return;
  for (size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (!(detail::UiKinds(c) & detail::kUiDimensionsListener) || c->destroyed()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    dynamic_cast<RectTransformDimensionsListener*>(c)->OnRectTransformDimensionsChange();
  }
}

void RectTransform::ApplyLayout(bool recursive) { ApplyLayoutIn(parentRect(), recursive, false); }

void RectTransform::ApplyActiveLayout() { ApplyLayoutIn(parentRect(), true, true); }

void RectTransform::LayOutAfterActivation(Transform* t) {
  if (!t->layoutSkipped_) return;
  t->layoutSkipped_ = false;
  if (RectTransform* rt = t->AsRect())
    rt->ApplyLayout(true);
  else
    ApplyLayoutBelow(t, Rect(), false);
}

void RectTransform::ApplyLayoutIn(const Rect& parentRect, bool recursive, bool activeOnly) {
  Vector2 ref = AnchorReference(parentRect);
  Vector3 lp = localPosition();
  Vector3 want(ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, lp.z);
  if (want.x != lp.x || want.y != lp.y) {
    applying_ = true;
    SetLocalPosition(want);
    applying_ = false;
  }
  appliedLocal_ = want;
  layoutParent_ = parent();
  layoutDirty = false;
  if (!activeOnly) layoutSkipped_ = false;
  NotifyIfResized(RectIn(parentRect));
  if (!recursive) return;
  // A listener may have resized this rectangle (a size fitter): the children lay out in the
  // rectangle as it is now.
  ApplyLayoutBelow(this, RectIn(parentRect), activeOnly);
}

// Rectangles below `t` (whose own rectangle is `rect`), also those under plain transforms in
// between, which lay out in a zero-sized parent.
void RectTransform::ApplyLayoutBelow(Transform* t, const Rect& rect, bool activeOnly) {
  // The children as they were when their parent was laid out (a listener may add or move
  // some), on one stack shared by the whole walk.
  static thread_local std::vector<Transform*> stack;
  const size_t base = stack.size();
  for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  const size_t end = stack.size();
  for (size_t i = base; i < end; ++i) {
    Transform* child = stack[i];
    if (activeOnly) {
      GameObject* go = child->gameObject();
      if (go && !go->activeInHierarchy()) {
        child->layoutSkipped_ = true;
        continue;
      }
    } else {
      child->layoutSkipped_ = false;
    }
    if (RectTransform* rt = child->AsRect())
      rt->ApplyLayoutIn(rect, true, activeOnly);
    else
      ApplyLayoutBelow(child, Rect(), activeOnly);
  }
  stack.resize(base);
}

void RectTransform::OnPlacementChanged() {
  if (applying_) return;
  Vector3 lp = localPosition();
  if (parent() != layoutParent_) {
    // Moved to another parent. When the local position was kept, the anchored position is
    // kept too (the rectangle lays out anew in its new parent); when the transform kept the
    // world position instead, the anchored position follows the new local one.
    layoutParent_ = parent();
    bool keptLocal = lp.x == appliedLocal_.x && lp.y == appliedLocal_.y;
    if (!keptLocal) {
      Vector2 ref = AnchorReference(parentRect());
      anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    }
    ApplyLayout(true);
    return;
  }
  // Moved (or rotated, scaled) through the transform: the anchored position follows.
  Vector2 ref = AnchorReference(parentRect());
  anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
  appliedLocal_ = lp;
}

}  // namespace engine
