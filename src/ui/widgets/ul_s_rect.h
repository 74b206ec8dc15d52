#pragma once
// ULSRect: a horizontal scroll rect over a row of equally wide children that scrolls without
// end. When the content has moved far enough left its first child goes to the end, when it
// has moved right its last child goes to the front, and each time the content jumps back to
// where it started. DisMove tells an owner about movement (false while dragged or when a
// child button is clicked, true while gliding), for example to close a pop-up.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "ui/framework/child_path.h"

class ULSRect : public engine::ScrollRect {
 public:
  std::function<void(bool)> DisMove;
  // From a template: the content's child path, looked up when the rect wakes.
  Trelm::UIFramwork::ChildPath contentPath;
  void ResolvePaths() { contentPath.Resolve(content, *this, "ULSRect", "content"); }
  void DeclareReferences(engine::References& refs) override {
    engine::ScrollRect::DeclareReferences(refs);
    refs(mButtons);
  }

  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  void RecycleOnDrag();
  void RecycleOnInertia();

  bool canRecycle() const { return mCanRecycle; }
  bool gliding() const { return mGliding; }
  float itemWidth() const { return mItemWidth; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CallDisMove(bool moving);
  engine::RectTransform* contentRect() const { return content.Get(); }
  void MoveFirstToEnd();
  void MoveLastToFront();
  void ResetContent();

  engine::Vector3 mStartLocalPos;
  float mItemWidth = 0;
  float mLastPosX = 0;
  float mLastVelocityX = 0;
  int32_t mChildCount = 0;
  bool mCanRecycle = true;
  bool mGliding = false;
  std::vector<engine::Weak<engine::Button>> mButtons;
  bool warnedNoDisMove_ = false;
};
