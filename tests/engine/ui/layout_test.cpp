/*
 * Checks where layout groups, grids and a content fitter put their children, by comparing
 * rectangles after a layout pass. The two table-driven tests build a canvas, a group and its
 * children for each case, force a rebuild, then measure the children from the group's top-left
 * corner. The last test drives layout through the canvas update instead, with a fitter that sizes
 * the group from what its children prefer. Settings and children have to be in place before the
 * pass, because the measurements read whatever it left behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using namespace engine;
using uitest::UITest;

// A child's rectangle as (left, top) from its parent's top-left corner, and its size.
struct Box {
  float x, y, w, h;
};

class LayoutTest : public UITest {
 protected:
  LayoutTest() : UITest(400, 300) {}

  // Makes a new canvas on each call, so a test that loops over cases destroys the whole hierarchy
  // before it asks for the next one.
  RectTransform* Parent(Vector2 size) {
    Canvas* canvas = MakeCanvas("Canvas");
    return Place("Group", canvas->transform(), {0, 0}, size)->rectTransform();
  }
  // Children with preferred sizes from layout elements and their own size delta.
  std::vector<RectTransform*> Children(RectTransform* parent, const std::vector<Vector2>& preferred, Vector2 own) {
    std::vector<RectTransform*> out;
    for (size_t i = 0; i < preferred.size(); ++i) {
      // Children are created in list order, which is also the order the groups place them in.
      // Their own size shows in the result where the group does not control that axis.
      auto* go = Place("C" + std::to_string(i), parent, {0, 0}, own);
      auto* le = go->AddComponent<LayoutElement>();
      le->SetPreferredWidth(preferred[i].x);
      le->SetPreferredHeight(preferred[i].y);
      out.push_back(go->rectTransform());
    }
    return out;
  }
};

// A count mismatch ends only this helper, since ASSERT_EQ returns from the function it stands in;
// the calling test still goes on to destroy its canvas.
void ExpectBoxes(RectTransform* parent, const std::vector<RectTransform*>& kids, const std::vector<Box>& want) {
  ASSERT_EQ(kids.size(), want.size());
  for (size_t i = 0; i < kids.size(); ++i) {
    Vector3 p[4], c[4];
    parent->GetWorldCorners(p);
    kids[i]->GetWorldCorners(c);
    // World y points up while a Box measures y downwards, so the child's top is subtracted from
    // the parent's: tops at 100 and 95 give y = 5. Corners 0, 1 and 2 are bottom-left, top-left
    // and top-right.
    Box b{c[1].x - p[1].x, p[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
    SCOPED_TRACE(i);
    EXPECT_NEAR(b.x, want[i].x, 0.01);
    EXPECT_NEAR(b.y, want[i].y, 0.01);
    EXPECT_NEAR(b.w, want[i].w, 0.01);
    EXPECT_NEAR(b.h, want[i].h, 0.01);
  }
}

TEST_F(LayoutTest, HorizontalAndVerticalGroupsPlaceChildren) {
  struct Case {
    const char* what;
    bool vertical;
    TextAnchor alignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    std::vector<Box> want;
  } cases[] = {
      // 300 x 100 with padding left 10, right 20, top 5, bottom 5 and spacing 10; preferred
      // widths 50, 60, 70 and heights 30; children of their own 40 x 20.
      {"sized by the children, top left", false, TextAnchor::UpperLeft, true, true, false, false,
       {{10, 5, 50, 30}, {70, 5, 60, 30}, {140, 5, 70, 30}}},
      {"centred", false, TextAnchor::MiddleCenter, true, true, false, false,
       {{45, 35, 50, 30}, {105, 35, 60, 30}, {175, 35, 70, 30}}},
      {"expanded to fill the width and height", false, TextAnchor::UpperLeft, true, true, true, true,
       {{10, 5, 73.333f, 90}, {93.333f, 5, 83.333f, 90}, {186.667f, 5, 93.333f, 90}}},
      {"own sizes kept, bottom right", false, TextAnchor::LowerRight, false, false, false, false,
       {{140, 75, 40, 20}, {190, 75, 40, 20}, {240, 75, 40, 20}}},
      // 3 x 30 + 2 x 10 + 10 does not fit in 100: the children shrink between their minimum
      // (0) and preferred sizes, by (100 - 30) / (120 - 30).
      {"vertical, shrunk to fit", true, TextAnchor::UpperLeft, true, true, false, false,
       {{10, 5, 50, 23.333f}, {10, 38.333f, 60, 23.333f}, {10, 71.667f, 70, 23.333f}}},
      {"vertical, width forced to fill", true, TextAnchor::UpperCenter, true, false, true, false,
       {{10, 5, 270, 20}, {10, 35, 270, 20}, {10, 65, 270, 20}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* parent = Parent({300, 100});
    // Both arms of the conditional need a common type, so one is cast to the shared base and the
    // other converts to it.
    HorizontalOrVerticalLayoutGroup* g = c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                                          parent->gameObject()->AddComponent<VerticalLayoutGroup>())
                                                    : parent->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->SetPadding({10, 20, 5, 5});
    g->SetSpacing(10);
    // Alignment places the block of children in the space left over. Centred, the row takes 50 +
    // 60 + 70 + 2 x 10 = 200 of the 270 inside the padding, so it starts at 10 + 70 / 2 = 45.
    g->SetChildAlignment(c.alignment);
    g->childControlWidth = c.controlWidth;
    g->childControlHeight = c.controlHeight;
    // Forced expansion splits the spare 70 units equally, 23.333 to each child, so widths of 50,
    // 60 and 70 become 73.333, 83.333 and 93.333.
    g->childForceExpandWidth = c.expandWidth;
    g->childForceExpandHeight = c.expandHeight;
    // Preferred and own sizes differ on both axes, so a box tells which of them the group used.
    auto kids = Children(parent, {{50, 30}, {60, 30}, {70, 30}}, {40, 20});
    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    ExpectBoxes(parent, kids, c.want);
    Object::DestroyImmediate(parent->gameObject()->transform()->root()->gameObject());
  }
}

TEST_F(LayoutTest, GridPlacesCellsByItsConstraint) {
  struct Case {
    const char* what;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    std::vector<Box> want;
  } cases[] = {
      {"flexible: one row of five", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal,
       {{0, 0, 50, 40}, {60, 0, 50, 40}, {120, 0, 50, 40}, {180, 0, 50, 40}, {240, 0, 50, 40}}},
      {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal,
       {{0, 0, 50, 40}, {60, 0, 50, 40}, {0, 45, 50, 40}, {60, 45, 50, 40}, {0, 90, 50, 40}}},
      {"two columns from the upper right, down first", GridLayoutGroup::Constraint::FixedColumnCount,
       GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Vertical,
       {{60, 0, 50, 40}, {60, 45, 50, 40}, {60, 90, 50, 40}, {0, 0, 50, 40}, {0, 45, 50, 40}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* parent = Parent({300, 150});
    auto* g = parent->gameObject()->AddComponent<GridLayoutGroup>();
    // The flexible case fits as many cells as the width allows: five take 5 x 50 + 4 x 10 = 290 of
    // the 300, and a sixth would need 350.
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->constraint = c.constraint;
    g->constraintCount = 2;
    g->startCorner = c.corner;
    // Going down first, five cells in two columns make three rows: three cells fill the right
    // column and two the left. The right column lies at x = 60, not at the parent's edge, because
    // the 110-wide block itself stays at the left.
    g->startAxis = c.axis;
    auto kids = Children(parent, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {10, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    ExpectBoxes(parent, kids, c.want);
    Object::DestroyImmediate(parent->gameObject()->transform()->root()->gameObject());
  }
}

TEST_F(LayoutTest, FittersAndTextSizeFromPreferredSizesInTheCanvasUpdate) {
  // The height of 10 is only a starting value that the fitter replaces; the width stays as given.
  RectTransform* parent = Parent({200, 10});
  auto* group = parent->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({0, 0, 4, 6});
  group->SetSpacing(2);
  group->childForceExpandHeight = false;
  auto* fitter = parent->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto kids = Children(parent, {{0, 30}, {0, 40}}, {10, 10});
  auto* label = Place("Label", parent, {0, 0}, {200, 10})->AddComponent<Text>();
  label->SetFontSize(20);
  label->SetText("one\ntwo");
  Canvas::ForceUpdateCanvases();
  float textHeight = label->preferredHeight();
  EXPECT_NEAR(textHeight, 2 * Font::GetDefault()->LineHeight(20), 0.01);
  // Padding, the two fixed rows and two gaps between three children add up to 84; the text
  // supplies the rest.
  EXPECT_NEAR(parent->rect().height, 4 + 30 + 2 + 40 + 2 + textHeight + 6, 0.01);
  EXPECT_NEAR(label->gameObject()->rectTransform()->rect().height, textHeight, 0.01);
  // A longer text grows the column at the next update.
  label->SetText("one\ntwo\nthree");
  Frame();
  EXPECT_NEAR(parent->rect().height, 4 + 30 + 2 + 40 + 2 + 3 * Font::GetDefault()->LineHeight(20) + 6, 0.01);
  // Ignored children keep out of the layout.
  kids[0]->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  Frame();
  // Leaving out the first child removes its 30 units and one gap of 2, so the fixed part falls
  // from 84 to 52.
  EXPECT_NEAR(parent->rect().height, 4 + 40 + 2 + 3 * Font::GetDefault()->LineHeight(20) + 6, 0.01);
}

}  // namespace
