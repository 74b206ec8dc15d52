#pragma once
// A scroll view: dragging moves its content inside the viewport, with elastic or clamped
// edges and inertia after release (per frame, on unscaled time), scroll-wheel steps,
// scrollbars kept in step both ways, and the normalised position (0..1 per axis: 0 at the
// left and bottom) reported through onValueChanged whenever it moves.
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

  Weak<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  // Share of the velocity kept after one second.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  // The visible area (this object's rectangle when unset).
  Weak<RectTransform> viewport;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  UIEvent<Vector2> onValueChanged;

  Scrollbar* horizontalScrollbar() const { return hScrollbar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return vScrollbar_.Get(); }
  void SetVerticalScrollbar(Scrollbar* s);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = Vector2::zero(); }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
  }
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  virtual void SetNormalizedPosition(float value, int axis);

  RectTransform* viewRect() const;
  // The viewport and the content's box, both in the viewport's local space.
  const Bounds& viewBounds() const { return viewBounds_; }
  const Bounds& contentBounds() const { return contentBounds_; }
  void UpdateBounds() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void DeclareReferences(References& refs) override {
    MonoBehaviour::DeclareReferences(refs);
    refs(content, viewport, hScrollbar_, vScrollbar_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  virtual void SetContentAnchoredPosition(Vector2 position);
  // How far the content must move (after moving it by delta) to stay within the edges.
  Vector2 CalculateOffset(Vector2 delta) const;

 private:
  static float RubberDelta(float overStretching, float viewSize);
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();
  float NormalizedOnAxis(int axis) const;

  Weak<Scrollbar> hScrollbar_, vScrollbar_;
  mutable Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace engine
