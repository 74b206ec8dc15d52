/*
 * Moves a content rectangle inside a view in answer to drags, wheel steps, scrollbars and leftover
 * velocity. Input handlers change the content's position at once, while LateUpdate springs it
 * back, applies inertia, measures drag velocity, and then updates scrollbars and listeners if
 * anything changed. All of them rely on the cached view and content bounds, which must be
 * refreshed with UpdateBounds before an offset is calculated. Scrollbar listeners are attached
 * only while the component is enabled.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/time.h"

namespace engine {

namespace {
float Get(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
void Set2(Vector2& v, int a, float f) { (a == 0 ? v.x : v.y) = f; }
float Get3(const Vector3& v, int a) { return a == 0 ? v.x : v.y; }

bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

// A critically damped spring towards the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps the division below finite when the elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A rational approximation of e^-x. From 0 towards 10 at rest, with smoothTime 0.1 and deltaTime
  // 0.02, x is 0.4 and exp about 0.67, so the output is about 0.62 and the velocity about 54.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Stops an overshoot at the target with zero velocity. The division needs a nonzero deltaTime,
  // which LateUpdate ensures.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = (output - target) / deltaTime;
  }
  return output;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->rectTransform();
}

void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  Rect vr = view->rect();
  viewBounds_ = Bounds(Vector3(vr.center()), Vector3(vr.size()));
  if (!c) {
    contentBounds_ = Bounds();
    return;
  }
  // The content's corners in the viewport's space.
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Matrix4x4 toView = view->worldToLocalMatrix();
  // Starting from a real corner keeps the view's origin out of the box; rotated content gets the
  // box that encloses it.
  Bounds b(toView.MultiplyPoint3x4(corners[0]), Vector3::zero());
  for (int i = 1; i < 4; ++i) b.Encapsulate(toView.MultiplyPoint3x4(corners[i]));
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  Vector3 size = b.size(), pos = b.center;
  // For a view from -50 to 50 and content from -50 to 10 with pivot.x 0, the excess is 40, the
  // centre moves from -20 to 0 and the width becomes 100. The left edge stays put, so small
  // content rests at the side its pivot names.
  Vector3 excess = viewBounds_.size() - size;
  if (excess.x > 0) {
    pos.x -= excess.x * (c->pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0) {
    pos.y -= excess.y * (c->pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = Bounds(pos, size);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector3 mn = contentBounds_.min(), mx = contentBounds_.max();
  for (int a = 0; a < 2; ++a) {
    if (a == 0 ? !horizontal : !vertical) continue;
    // With the view at 0..100 and content at 0..300, a delta of 20 leaves a gap at the low edge
    // and gives -20; a delta of -220 puts the high edge at 80 and gives 20.
    float lo = Get3(mn, a) + Get(delta, a), hi = Get3(mx, a) + Get(delta, a);
    float minOffset = Get3(viewBounds_.min(), a) - lo;
    float maxOffset = Get3(viewBounds_.max(), a) - hi;
    // The small tolerance keeps rounding noise from counting as a gap.
    if (minOffset < -0.001f)
      Set2(offset, a, minOffset);
    else if (maxOffset > 0.001f)
      Set2(offset, a, maxOffset);
  }
  return offset;
}

float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize == 0) return 0;
  // The result grows ever more slowly and stays below the view size: 100 units over in a view of
  // 100 give about 35.5. The sign follows the input.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over >= 0 ? 1.0f : -1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  // A locked axis keeps its current value, whatever the caller computed.
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (position != c->anchoredPosition) {
    c->SetAnchoredPosition(position);
    // Later offset calculations in the same frame read the cached bounds, so they must match the
    // new position.
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  pointerStartLocalCursor_ = Vector2::zero();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                           pointerStartLocalCursor_);
  // OnDrag measures from this start position and cursor, not from the previous event, so rounding
  // errors do not add up.
  contentStartPosition_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
    return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  // The cached bounds describe the content where it is now, so the delta is taken from its current
  // position, not from the drag's start.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    // Adding the offset has put the content back at the edge; subtracting the damped offset, which
    // has the opposite sign to the pull, lets it stretch part of the way out again.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  // Anchored y grows upwards, so a positive wheel step moves the content down and shows what lies
  // above.
  delta.y *= -1;
  if (vertical && !horizontal) {
    // With one scroll axis, the stronger wheel direction drives it, so a sideways wheel can still
    // scroll a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
  // Elastic content may pass the edge here; LateUpdate pulls it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  // A zero time step would divide by zero in the spring and the drag velocity.
  if (dt > 0) {
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
      Vector2 position = c->anchoredPosition;
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && Get(offset, a) != 0) {
          float speed = Get(velocity_, a);
          // A wheel step this frame softens the spring by tripling its smoothing time.
          float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
          Set2(position, a, SmoothDamp(Get(position, a), Get(position, a) + Get(offset, a), speed, smooth, dt));
          if (std::fabs(speed) < 1) speed = 0;
          Set2(velocity_, a, speed);
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
          // velocity of 1000 falls to about 367 after half a second. Speeds below 1 become zero so
          // that the glide ends.
          float v = Get(velocity_, a) * std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          Set2(velocity_, a, v);
          Set2(position, a, Get(position, a) + v * dt);
        } else {
          Set2(velocity_, a, 0);
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      Vector2 now = (c->anchoredPosition - prevPosition_) / dt;
      // Blends in the newest drag speed, 20% at a dt of 0.02, so one jerky frame does not decide
      // the glide after release.
      velocity_ = Vector2::LerpUnclamped(velocity_, now, std::min(1.0f, dt * 10));
    }
  }
  if (!hasPrev_ || !SameBounds(viewBounds_, prevViewBounds_) || !SameBounds(contentBounds_, prevContentBounds_) ||
      c->anchoredPosition != prevPosition_) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(normalizedPosition());
    // Recorded after the listeners run, so a position they set on the content becomes the new
    // baseline for the next comparison.
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition;
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* h = hScrollbar_.Get()) {
    float cs = contentBounds_.size().x;
    // The handle shows the visible share: a view of 100 over content of 400 gives 0.25, and
    // stretching 20 past an edge shrinks it to 0.2.
    h->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1);
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = vScrollbar_.Get()) {
    float cs = contentBounds_.size().y;
    v->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

float ScrollRect::NormalizedOnAxis(int a) const {
  UpdateBounds();
  float cs = Get3(contentBounds_.size(), a), vs = Get3(viewBounds_.size(), a);
  float cmin = Get3(contentBounds_.min(), a), vmin = Get3(viewBounds_.min(), a);
  // Nothing is hidden, so the position is just one end or the other, and the division by zero
  // below is avoided.
  if (cs <= vs || Mathf::Approximately(cs, vs)) return vmin > cmin ? 1.0f : 0.0f;
  // With the view at 0..100 and content at -50..250 this is 50 / 200 = 0.25. It is not clamped, so
  // stretched content reads below 0 or above 1.
  return (vmin - cmin) / (cs - vs);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  // Inverts NormalizedOnAxis: value 0.25 with 200 hidden puts the content's low edge 50 below the
  // view's. UpdateBounds makes the content at least view-sized, so this is not negative, and at
  // zero the value has no effect.
  float hidden = Get3(contentBounds_.size(), axis) - Get3(viewBounds_.size(), axis);
  float contentMin = Get3(viewBounds_.min(), axis) - value * hidden;
  Vector3 lp = c->localPosition();
  float target = Get3(lp, axis) + contentMin - Get3(contentBounds_.min(), axis);
  // Tiny differences are ignored, so they do not cancel the velocity on this axis.
  if (std::fabs(Get3(lp, axis) - target) > 0.01f) {
    if (axis == 0)
      lp.x = target;
    else
      lp.y = target;
    c->SetLocalPosition(lp);
    Set2(velocity_, axis, 0);
    UpdateBounds();
  }
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  Delegate<void(float)> h(this, &ScrollRect::SetHorizontalNormalizedPosition);
  if (Scrollbar* old = hScrollbar_.Get()) old->onValueChanged.RemoveListener(h);
  hScrollbar_ = s;
  // When inactive, the listener is left for OnEnable to add; adding it here as well would register
  // it twice.
  if (s && isActiveAndEnabled()) s->onValueChanged.AddListener(h);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  Delegate<void(float)> h(this, &ScrollRect::SetVerticalNormalizedPosition);
  if (Scrollbar* old = vScrollbar_.Get()) old->onValueChanged.RemoveListener(h);
  vScrollbar_ = s;
  if (s && isActiveAndEnabled()) s->onValueChanged.AddListener(h);
}

void ScrollRect::OnEnable() {
  if (Scrollbar* h = hScrollbar_.Get())
    h->onValueChanged.AddListener(Delegate<void(float)>(this, &ScrollRect::SetHorizontalNormalizedPosition));
  if (Scrollbar* v = vScrollbar_.Get())
    v->onValueChanged.AddListener(Delegate<void(float)>(this, &ScrollRect::SetVerticalNormalizedPosition));
}

void ScrollRect::OnDisable() {
  if (Scrollbar* h = hScrollbar_.Get())
    h->onValueChanged.RemoveListener(Delegate<void(float)>(this, &ScrollRect::SetHorizontalNormalizedPosition));
  if (Scrollbar* v = vScrollbar_.Get())
    v->onValueChanged.RemoveListener(Delegate<void(float)>(this, &ScrollRect::SetVerticalNormalizedPosition));
  // A drag cut short by disabling does not resume: OnDrag ignores events until the next
  // OnBeginDrag.
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2::zero();
}

}  // namespace engine
