/*
 * Keeps a row scrolling by moving children from one end to the other and putting the content back
 * at mStartLocalPos. Start measures the item width, counts the children and stores that position,
 * and the recycling steps depend on all three. During a drag RecycleOnDrag works while mCanRecycle
 * is set; OnEndDrag clears that flag and sets mGliding, and Update then runs RecycleOnInertia each
 * frame until the speed has dropped.
 */
#include "ui/widgets/ul_s_rect.h"

#include <cmath>

#include "core/log/debuger.h"

void ULSRect::Awake() {
  engine::ScrollRect::Awake();
  ResolvePaths();
}

void ULSRect::Start() {
  engine::ScrollRect::Start();
  engine::RectTransform* c = contentRect();
  if (!c) {
    Debuger::Warn("{0}", "ULSRect: no content; it does not recycle");
    return;
  }
  for (engine::Button* b : c->gameObject()->GetComponentsInChildren<engine::Button>(true)) {
    mButtons.emplace_back(b);
    b->onClick.AddListener(engine::Delegate<void()>::Owned(this, [this] { CallDisMove(false); }));
  }
  c->SetAnchorMin({0, 0.5f});
  c->SetAnchorMax({0, 0.5f});
  mStartLocalPos = c->localPosition();
  // Counted once; MoveLastToFront uses this number to find the last child and does nothing if
  // fewer children remain.
  mChildCount = c->childCount();
  if (mChildCount > 0) {
    // The first child's width stands for all of them.
    if (auto* first = dynamic_cast<engine::RectTransform*>(c->GetChild(0))) mItemWidth = first->sizeDelta.x;
  }
}

void ULSRect::CallDisMove(bool moving) {
  if (DisMove) {
    DisMove(moving);
    return;
  }
  if (warnedNoDisMove_) return;
  warnedNoDisMove_ = true;
  Debuger::Log("{0}", "ULSRect: DisMove is not set; movement is not reported");
}

void ULSRect::OnDrag(engine::PointerEventData& e) {
  engine::ScrollRect::OnDrag(e);
  RecycleOnDrag();
  CallDisMove(false);
}

void ULSRect::OnEndDrag(engine::PointerEventData& e) {
  engine::ScrollRect::OnEndDrag(e);
  mCanRecycle = false;
  mGliding = true;
}

void ULSRect::Update() {
  if (!mCanRecycle && mGliding) RecycleOnInertia();
}

void ULSRect::ResetContent() {
  if (engine::RectTransform* c = contentRect()) c->SetLocalPosition(mStartLocalPos);
}

void ULSRect::MoveFirstToEnd() {
  engine::RectTransform* c = contentRect();
  if (c && c->childCount() > 0) c->GetChild(0)->SetAsLastSibling();
}

void ULSRect::MoveLastToFront() {
  engine::RectTransform* c = contentRect();
  if (!c || mChildCount <= 0 || mChildCount > c->childCount()) return;
  c->GetChild(mChildCount - 1)->SetAsFirstSibling();
}

void ULSRect::RecycleOnDrag() {
  engine::RectTransform* c = contentRect();
  // Without children there is nothing to move round, and no width to measure by.
  if (!c || mChildCount <= 0) return;
  const float x = c->position().x;
  mLastPosX = x;
  mLastVelocityX = velocity().x;
  const float w = mItemWidth;
  // With items 100 wide, x = -201 moves the first child to the end, while x = -200 does not.
  if (x < -2 * w && mCanRecycle) {
    MoveFirstToEnd();
    ResetContent();
  }
  if (x < -2 * w) mCanRecycle = false;
  if (x > 0 && mCanRecycle) {
    ResetContent();
    MoveLastToFront();
  }
  if (x > 1) mCanRecycle = false;
}

void ULSRect::RecycleOnInertia() {
  engine::RectTransform* c = contentRect();
  const float v = velocity().x;
  if (c && mChildCount > 0) {
    const float x = c->position().x;
    const float w = mItemWidth;
    // The velocity must point the same way as the shift, so content past the left limit but
    // gliding right is left alone.
    if (v <= -0.1f && x < -2 * w) {
      MoveFirstToEnd();
      ResetContent();
    }
    if (x > 0 && v >= 0.1f) {
      ResetContent();
      MoveLastToFront();
    }
  }
  // At v = 0.05 the glide ends here, yet DisMove still gets one last true below.
  if (std::fabs(v) <= 0.1f) mGliding = false;
  if (DisMove) DisMove(true);
}
