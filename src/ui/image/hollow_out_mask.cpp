/*
 * Draws a coloured rectangle with a hole over a target and turns raycasts away inside that target.
 * SetTarget arms a flag that RefreshHole consumes; the target's corners become a box in local
 * space, and SetHole stores it and marks the graphic dirty. OnPopulateMesh later reads only the
 * stored box. Two zero corners stand for no hole, and the base class then draws its own mesh.
 */
#include "ui/image/hollow_out_mask.h"

#include "engine/ui/rect_transform_utility.h"

namespace SF {

using engine::Vector3;

void HollowOutMask::Awake() {
  engine::MaskableGraphic::Awake();
  _selfRect = engine::MaskableGraphic::rectTransform();
}

void HollowOutMask::SetTarget(engine::RectTransform* target, MaskType maskType) {
  _target = target;
  _needRefresh = true;
  _maskType = maskType;
  RefreshHole();
}

void HollowOutMask::RefreshHole() {
  if (!_needRefresh) return;
  _needRefresh = false;
  engine::RectTransform* target = _target.Get();
  if (!target) {
    SetHole(Vector3(), Vector3());
    // SetHole returns early when the hole was already empty, so the rebuild is asked for here as
    // well.
    SetAllDirty();
    return;
  }
  // The fallback covers a SetTarget that arrives before Awake has filled _selfRect.
  engine::RectTransform* self = _selfRect.Get() ? _selfRect.Get() : engine::MaskableGraphic::rectTransform();
  // The box of the target's own four corners seen from the mask (its children do not count).
  Vector3 corners[4];
  target->GetWorldCorners(corners);
  const engine::Matrix4x4 toSelf = self->worldToLocalMatrix();
  // Both bounds start from a real corner, so the origin never stretches the box. A turned target
  // gets its enclosing upright box: a unit square at 45 degrees gives one about 1.41 wide.
  Vector3 lo = toSelf.MultiplyPoint3x4(corners[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    const Vector3 p = toSelf.MultiplyPoint3x4(corners[i]);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  SetHole(lo, hi);
}

void HollowOutMask::SetHole(const Vector3& min, const Vector3& max) {
  if (min == _holeMin && max == _holeMax) return;
  _holeMin = min;
  _holeMax = max;
  SetAllDirty();
}

bool HollowOutMask::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
  engine::RectTransform* target = _target.Get();
  // With no target the whole overlay takes touches; with one, the answer is inverted so that its
  // rectangle lets them through.
  if (!target) return true;
  return !engine::RectTransformUtility::RectangleContainsScreenPoint(target, screenPoint, eventCamera);
}

void HollowOutMask::OnPopulateMesh(engine::VertexHelper& vh) {
  if (_holeMin == Vector3() && _holeMax == Vector3()) {
    engine::MaskableGraphic::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  engine::RectTransform* rt = engine::MaskableGraphic::rectTransform();
  const engine::Rect r = rt ? rt->rect() : engine::Rect();
  const engine::Vector2 pv = rt ? rt->pivot : engine::Vector2(0.5f, 0.5f);
  const float w = r.width, h = r.height;
  const engine::Color32 c(color());
  auto add = [&](float x, float y) {
    engine::UIVertex v = engine::UIVertex::simpleVert();
    v.position = Vector3(x, y, 0);
    v.color = c;
    vh.AddVert(v);
  };
  // Vertices 0 to 3 are the overlay's corners clockwise from the top left, and 4 to 7 the hole's
  // in the same order. A 200 by 100 rectangle with a centred pivot puts vertex 0 at (-100, 50).
  add(-pv.x * w, (1 - pv.y) * h);
  add((1 - pv.x) * w, (1 - pv.y) * h);
  add((1 - pv.x) * w, -pv.y * h);
  add(-pv.x * w, -pv.y * h);
  const Vector3& mn = _holeMin;
  const Vector3& mx = _holeMax;
  add(mn.x, mx.y);
  add(mx.x, mx.y);
  add(mx.x, mn.y);
  add(mn.x, mn.y);
  if (_maskType == MaskType::Circle) {
    const float cx = (mn.x + mx.x) * 0.5f, cy = (mn.y + mx.y) * 0.5f;
    // Half the diagonal makes the circle pass through the hole's corners: a 30 by 40 hole gives
    // 25. Vertices 8 to 11 are its left, top, right and bottom points, so the opening drawn is an
    // octagon.
    const float radius = Vector3::Distance(mn, mx) * 0.5f;
    add(cx - radius, cy);
    add(cx, cy + radius);
    add(cx + radius, cy);
    add(cx, cy - radius);
    static constexpr int32_t kTris[12][3] = {{4, 0, 9},  {9, 0, 1},  {9, 1, 5},  {5, 1, 10}, {10, 1, 2}, {10, 2, 6},
                                            {6, 2, 11}, {11, 2, 3}, {11, 3, 7}, {7, 3, 8},  {8, 3, 0},  {8, 0, 4}};
    for (const auto& t : kTris) vh.AddTriangle(t[0], t[1], t[2]);
    return;
  }
  // Each side of the frame is two triangles between outer corner i and hole corner i + 4.
  static constexpr int32_t kTris[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                          {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
  for (const auto& t : kTris) vh.AddTriangle(t[0], t[1], t[2]);
}

}  // namespace SF
