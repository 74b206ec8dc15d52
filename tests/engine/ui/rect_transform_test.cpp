/*
 * Checks how anchors, pivot, size delta and anchored position turn into a local rectangle and a
 * position in the parent, and how changes travel back. The tests place children under a 400 x 300
 * parent at the origin, so local positions and world corners can be read as plain coordinates from
 * its lower-left corner. Setters take effect at once and reach grandchildren, while a direct write
 * to a field waits for an explicit update. Moving or reparenting a transform recomputes either its
 * anchored position or its placement.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testsupport::EngineTest;

class RectTransformTest : public EngineTest {
 protected:
  // A 400 x 300 parent whose pivot is its lower-left corner, at the scene origin.
  RectTransform* MakeParent() {
    auto* go = GameObject::CreateUI("Parent");
    auto* rt = go->rectTransform();
    // With the pivot in the lower-left corner the parent's rectangle starts at (0, 0); a centred
    // pivot would shift the expected child positions by half its size.
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({400, 300});
    rt->SetAnchoredPosition({0, 0});
    return rt;
  }
  RectTransform* MakeChild(RectTransform* parent, const char* name = "Child") {
    return GameObject::CreateUI(name, parent)->rectTransform();
  }
};

// The size is the anchors' span of the parent plus the size delta, and the rectangle starts at
// minus pivot times size. In the last case, anchors from 0.25 to 0.75 of 400 give a width of 200
// and 300 - 100 gives a height of 200. The pivot (0, 1) then puts the rectangle at (0, -200) and
// the position at (100, 300).
TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionGiveTheRectangleAndLocalPosition) {
  RectTransform* parent = MakeParent();
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;            // local rectangle
    Vector2 localPos;     // in the parent (whose rectangle is 0..400 x 0..300)
  } cases[] = {
      {"centred point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0},
       {-50, -25, 100, 50}, {200, 150}},
      {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20},
       {-50, -25, 100, 50}, {210, 130}},
      {"lower-left anchor, lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {80, 40}, {5, 6}, {0, 0, 80, 40}, {5, 6}},
      {"top-right anchor, top-right pivot", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-5, -6}, {-80, -40, 80, 40},
       {395, 294}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -150, 400, 300}, {200, 150}},
      {"stretch with a 10-unit inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -140, 380, 280},
       {200, 150}},
      {"horizontal stretch along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {-200, -60, 400, 60},
       {200, 300}},
      {"stretch with the pivot at a corner", {0.25f, 0}, {0.75f, 1}, {0, 1}, {0, -100}, {0, 0},
       {0, -200, 200, 200}, {100, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = MakeChild(parent);
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rt->rect(), c.rect);
    EXPECT_EQ(Vector2(rt->localPosition()), c.localPos);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The parent sits unrotated at the origin, so a world corner is the local position plus the
    // rectangle's own corner: 0 is lower left and 2 is upper right.
    EXPECT_EQ(corners[0], Vector3(c.localPos.x + c.rect.xMin(), c.localPos.y + c.rect.yMin()));
    EXPECT_EQ(corners[2], Vector3(c.localPos.x + c.rect.xMax(), c.localPos.y + c.rect.yMax()));
  }
}

TEST_F(RectTransformTest, ResizingTheParentMovesAndStretchesChildrenOnTheirAnchors) {
  RectTransform* parent = MakeParent();
  RectTransform* stretched = MakeChild(parent, "Stretched");
  stretched->SetAnchorMin({0, 0});
  stretched->SetAnchorMax({1, 1});
  stretched->SetSizeDelta({-20, -20});
  RectTransform* corner = MakeChild(parent, "Corner");
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetAnchoredPosition({-10, -10});
  RectTransform* grandChild = MakeChild(stretched, "Grand");
  grandChild->SetAnchorMin({1, 0});
  grandChild->SetAnchorMax({1, 0});

  // Children follow at once: the stretched one becomes 800 - 20 by 600 - 20, and the corner one
  // stays 10 units in from (800, 600).
  parent->SetSizeDelta({800, 600});
  EXPECT_EQ(stretched->rect().size(), Vector2(780, 580));
  EXPECT_EQ(Vector2(corner->localPosition()), Vector2(790, 590));
  // Measured from the stretched parent's central pivot, its lower-right corner is half of 780 x
  // 580 away. In the world that is (400 + 390, 300 - 290) = (790, 10).
  EXPECT_EQ(Vector2(grandChild->localPosition()), Vector2(390, -290));
  EXPECT_EQ(grandChild->position(), Vector3(790, 10, 0));
  // A direct field write waits for a layout pass.
  parent->sizeDelta = {400, 300};
  // Still the position for the 800 x 600 parent, since writing the field told no child about the
  // change.
  EXPECT_EQ(Vector2(corner->localPosition()), Vector2(790, 590));
  parent->ForceUpdateRectTransforms();
  EXPECT_EQ(Vector2(corner->localPosition()), Vector2(390, 290));
}

TEST_F(RectTransformTest, SizingHelpersAndOffsets) {
  RectTransform* parent = MakeParent();
  RectTransform* rt = MakeChild(parent);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 0.5f});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  // The helper solves for the size delta: the anchors span 400 by 150, so a size of 100 needs 100
  // - 400 = -300 and 100 - 150 = -50.
  EXPECT_EQ(rt->sizeDelta, Vector2(-300, -50));
  EXPECT_EQ(rt->rect().size(), Vector2(100, 100));

  RectTransform* edge = MakeChild(parent, "Edge");
  // Each call settles one axis. Ten units below the top edge with a height of 50 means y from 290
  // down to 240; the second call sets x from 20 to 50.
  edge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
  edge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 30);
  Vector3 c[4];
  edge->GetWorldCorners(c);
  EXPECT_EQ(c[1], Vector3(20, 290, 0));  // top-left
  EXPECT_EQ(c[3], Vector3(50, 240, 0));  // bottom-right

  RectTransform* off = MakeChild(parent, "Offsets");
  off->SetAnchorMin({0, 0});
  off->SetAnchorMax({1, 1});
  off->SetOffsetMin({10, 20});
  // Offsets are measured from the corners the anchors mark, so the upper-right corner lands at
  // (400 - 30, 300 - 40) = (370, 260). Setting it must leave the lower-left offset as it was.
  off->SetOffsetMax({-30, -40});
  EXPECT_EQ(off->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(off->offsetMax(), Vector2(-30, -40));
  off->GetWorldCorners(c);
  EXPECT_EQ(c[0], Vector3(10, 20, 0));
  EXPECT_EQ(c[2], Vector3(370, 260, 0));
}

TEST_F(RectTransformTest, TransformMovesUpdateTheAnchoredPositionAndReparentingKeepsEitherOne) {
  RectTransform* parent = MakeParent();
  RectTransform* rt = MakeChild(parent);  // anchored at the parent's centre (200, 150)
  // The anchored position is recomputed from the move: (250, 100) minus the anchor point (200,
  // 150) is (50, -50).
  rt->SetPosition({250, 100, 0});
  EXPECT_EQ(rt->anchoredPosition, Vector2(50, -50));
  rt->SetLocalPosition({200, 200, 0});
  EXPECT_EQ(rt->anchoredPosition, Vector2(0, 50));

  // Another parent of another size: keeping the local placement keeps the anchored position.
  auto* other = GameObject::CreateUI("Other")->rectTransform();
  other->SetPivot({0, 0});
  other->SetSizeDelta({100, 100});
  other->SetLocalPosition({1000, 0, 0});
  // The anchor point is now (50, 50), the middle of the smaller parent, so the same anchored
  // position gives local (50, 100) and world (1050, 100).
  rt->SetParent(other, false);
  EXPECT_EQ(rt->anchoredPosition, Vector2(0, 50));
  EXPECT_EQ(rt->position(), Vector3(1050, 100, 0));
  // Keeping the world position changes the anchored position instead.
  rt->SetParent(parent, true);
  EXPECT_EQ(rt->position(), Vector3(1050, 100, 0));
  // The unchanged world position, measured from the first parent's anchor point, is (1050 - 200,
  // 100 - 150).
  EXPECT_EQ(rt->anchoredPosition, Vector2(850, -50));
  // A rectangle under a plain transform lays out around the origin.
  auto* plain = GameObject::Create("Plain");
  rt->SetParent(plain->transform(), false);
  // An empty parent rectangle puts any anchor at the origin, so the local position equals the
  // anchored position that was kept.
  EXPECT_EQ(rt->parentRect(), Rect());
  EXPECT_EQ(Vector2(rt->localPosition()), Vector2(850, -50));
}

}  // namespace
