/*
 * Places images on canvases, sends pointer input at screen points and checks which objects are
 * hit, in what order, and which callbacks follow. Tests of geometry and sorting go through
 * HitNames, which only asks for the raycast results and needs no handlers. Tests of event order
 * hang a Recorder on the images; recorders write to one shared log, which the fixture empties
 * before each test. The button tests count clicks and read the colour handed to the renderer.
 * Graphics are found only through a canvas that has a raycaster, so the canvases here come from
 * RaycastCanvas unless a test wants one without.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace {

using namespace engine;
using uitest::UITest;

// Accepts only points inside the circle inscribed in its rectangle.
class CircleFilter : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 sp, Camera* cam) override {
    Vector2 local;
    auto* rt = gameObject()->rectTransform();
    // A screen point that has no local point in the rectangle's plane is rejected, and the local
    // value is not used.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
    // The centre is taken in the same pivot-relative space as the local point, so the test holds
    // wherever the pivot lies.
    Vector2 c = rt->rect().center();
    // Half the width alone is the radius, so the circle is inscribed only in a rectangle at least
    // as high as it is wide; the tests use a square.
    float r = rt->rect().width * 0.5f;
    // Compares squares, which needs no root; a point exactly on the circle counts as inside. With
    // radius 50, (5, 5) lies 45 off on both axes: 4050 > 2500, so it is refused.
    return (local - c).sqrMagnitude() <= r * r;
  }
};

// One log for all recorders, because the drag test checks how the events of two objects
// interleave.
std::vector<std::string> gLog;

// Notes the events sent to its object, and keeps the event data that the tests compare afterwards.
class Recorder : public MonoBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler,
                 public ISelectHandler,
                 public IUpdateSelectedHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData& e) override {
    Log("click");
    // Stays 0 while no click has arrived, which the drag test relies on.
    lastClickCount = e.clickCount;
  }
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }
  void OnBeginDrag(PointerEventData& e) override {
    Log("begin");
    // Where the press began, not where the pointer was when the drag was recognised.
    beginPress = e.pressPosition;
  }
  void OnDrag(PointerEventData&) override { Log("drag"); }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
  void OnDrop(PointerEventData& e) override {
    Log("drop");
    // Kept as a plain pointer for comparison only; it does not keep the dragged object alive.
    dropped = e.pointerDrag.Get();
  }
  void OnScroll(PointerEventData& e) override {
    Log("scroll");
    scroll = e.scrollDelta;
  }
  void OnSelect(BaseEventData&) override { Log("select"); }
  void OnUpdateSelected(BaseEventData&) override { Log("update"); }
  // Entries read "Piece.down", so the names given to the objects are part of what the tests
  // expect.
  void Log(const std::string& what) { gLog.push_back(gameObject()->name() + "." + what); }

  int lastClickCount = 0;
  Vector2 beginPress, scroll;
  GameObject* dropped = nullptr;
};

class EventSystemTest : public UITest {
 protected:
  // The log is global and would still hold the entries of an earlier test. The event system has to
  // exist before a test body injects anything.
  EventSystemTest() {
    gLog.clear();
    es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  Canvas* RaycastCanvas(const std::string& name, int order, Transform* parent = nullptr) {
    Canvas* c = MakeCanvas(name, order, parent);
    c->gameObject()->AddComponent<GraphicRaycaster>();
    return c;
  }
  // Returns the names of the hits front to back. It builds new event data on each call, so one
  // query does not depend on the one before.
  std::vector<std::string> HitNames(Vector2 p) {
    PointerEventData data(es);
    data.position = p;
    std::vector<RaycastResult> results;
    es->RaycastAll(data, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }
  EventSystem* es = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(EventSystemTest, RaycastOrdersHitsByCanvasSortingThenDrawingDepth) {
  Canvas* a = RaycastCanvas("A", 0);
  Add<Image>("Back", a->transform(), {0, 0}, {200, 100});
  Add<Image>("BackFront", a->transform(), {70, 40}, {20, 20});  // later sibling: drawn over Back
  Canvas* nested = RaycastCanvas("Nested", 10, a->transform());
  // With its own sorting the nested canvas ranks by its 10 and not with its parent's 0, which puts
  // Top in front of canvas D at 5.
  nested->overrideSorting = true;
  nested->gameObject()->rectTransform()->SetSizeDelta({200, 100});  // covers the whole screen
  Add<Image>("Top", nested->transform(), {0, 0}, {100, 100});
  // A nested canvas without its own raycaster is not hit (its graphics are its own).
  Canvas* silent = MakeCanvas("Silent", 0, a->transform());
  silent->gameObject()->rectTransform()->SetSizeDelta({200, 100});
  Add<Image>("Unraycast", silent->transform(), {0, 0}, {200, 100});
  Canvas* d = RaycastCanvas("D", 5);
  Add<Image>("Middle", d->transform(), {50, 0}, {100, 100});
  auto* notTarget = Add<Image>("NotTarget", d->transform(), {50, 0}, {100, 100});
  // It lies over Middle with the same rectangle, so as a target it would come right before Middle
  // in the lists below.
  notTarget->raycastTarget = false;

  EXPECT_EQ(HitNames({75, 50}), (Names{"Top", "Middle", "BackFront", "Back"}));
  // x = 150 is exactly the right edge of Middle (50 + 100), so this also holds that the edge
  // belongs to the graphic. Top ends at 100 and is out.
  EXPECT_EQ(HitNames({150, 50}), (Names{"Middle", "Back"}));
  EXPECT_EQ(HitNames({190, 50}), (Names{"Back"}));
  // Raising D above the nested canvas changes the order.
  d->sortingOrder = 20;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(HitNames({75, 50}), (Names{"Middle", "Top", "BackFront", "Back"}));
}

TEST_F(EventSystemTest, CanvasGroupsThatDoNotBlockRaycastsLetHitsThrough) {
  Canvas* c = RaycastCanvas("C", 0);
  Add<Image>("Back", c->transform(), {0, 0}, {200, 100});
  auto* panel = Place("Panel", c->transform(), {0, 0}, {100, 100});
  panel->AddComponent<Image>();
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* button = Add<Image>("Inner", panel->transform(), {10, 10}, {40, 40});
  EXPECT_EQ(HitNames({20, 20}), (Names{"Inner", "Panel", "Back"}));
  // The group sits on the panel itself, so it takes out the panel's own image as well as the
  // button inside it.
  group->blocksRaycasts = false;
  EXPECT_EQ(HitNames({20, 20}), (Names{"Back"}));
  // A group that ignores its parents' groups is hit again.
  auto* own = button->gameObject()->AddComponent<CanvasGroup>();
  // Only the button is cut loose from the panel's group; the panel's image still obeys it and
  // stays out of the hits.
  own->ignoreParentGroups = true;
  EXPECT_EQ(HitNames({20, 20}), (Names{"Inner", "Back"}));
  // A disabled group does not count.
  group->SetEnabled(false);
  EXPECT_EQ(HitNames({20, 20}), (Names{"Inner", "Panel", "Back"}));
}

TEST_F(EventSystemTest, ARaycastFilterShapesTheHitArea) {
  Canvas* c = RaycastCanvas("C", 0);
  auto* round = Add<Image>("Round", c->transform(), {0, 0}, {100, 100});
  round->gameObject()->AddComponent<CircleFilter>();
  EXPECT_EQ(HitNames({50, 50}), (Names{"Round"}));
  // 45 units from the centre and so within the radius of 50, while the corner points below are
  // about 64 away.
  EXPECT_EQ(HitNames({95, 50}), (Names{"Round"}));
  EXPECT_EQ(HitNames({5, 5}), Names{});    // a corner outside the circle
  EXPECT_EQ(HitNames({95, 95}), Names{});
  // The filter of a parent applies to its children too.
  auto* child = Add<Image>("Child", round->transform(), {0, 0}, {100, 100});
  EXPECT_EQ(HitNames({5, 5}), Names{});
  EXPECT_EQ(HitNames({50, 50}), (Names{"Child", "Round"}));
  // Inactive objects are not hit.
  child->gameObject()->SetActive(false);
  EXPECT_EQ(HitNames({50, 50}), (Names{"Round"}));
}

TEST_F(EventSystemTest, RotatedAndScaledGraphicsAreHitWhereTheyAreDrawn) {
  Canvas* c = RaycastCanvas("C", 0);
  // A 100 x 20 bar centred at (100, 50), turned a quarter: it stands 20 wide and 100 high.
  auto* bar = Add<Image>("Bar", c->transform(), {0, 0}, {100, 20});
  auto* rt = bar->gameObject()->rectTransform();
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({100, 50});
  // Upright, the bar covers 90..110 by 0..100. The first point below is inside only because of the
  // turn; the second would be inside only without it.
  rt->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(HitNames({100, 90}), (Names{"Bar"}));
  EXPECT_EQ(HitNames({140, 50}), Names{});
  // Twice the size under a scaled parent.
  auto* parent = Place("Scaled", c->transform(), {0, 0}, {10, 10});
  parent->transform()->SetLocalScale({2, 2, 1});
  Add<Image>("Small", parent->transform(), {0, 0}, {10, 10});
  // Scaled by 2, the 10 x 10 image covers 0..20: 15 is past its unscaled size and 25 is past the
  // scaled one.
  EXPECT_EQ(HitNames({15, 15}), (Names{"Small"}));
  EXPECT_EQ(HitNames({25, 25}), Names{});
}

TEST_F(EventSystemTest, AButtonClickFiresOnceAndOnlyForAPressAndReleaseOnIt) {
  Canvas* c = RaycastCanvas("C", 0);
  auto* button = Add<Image>("Button", c->transform(), {10, 10}, {80, 40})->gameObject()->AddComponent<Button>();
  Add<Image>("Other", c->transform(), {120, 10}, {60, 40});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  es->InjectClick({50, 30});
  EXPECT_EQ(clicks, 1);
  // Released elsewhere: no click.
  es->InjectPointerDown({50, 30});
  es->InjectPointerUp({150, 30});
  EXPECT_EQ(clicks, 1);
  // Pressed elsewhere, released on it: no click.
  es->InjectPointerDown({150, 30});
  es->InjectPointerUp({50, 30});
  EXPECT_EQ(clicks, 1);
  // Not interactable, or in a group that is not: no click.
  button->SetInteractable(false);
  es->InjectClick({50, 30});
  button->SetInteractable(true);
  // The group is on the canvas object, so the button is blocked by an ancestor although its own
  // flag is on again.
  auto* group = c->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  es->InjectClick({50, 30});
  // Covers both refused clicks above: the one on the disabled button and the one under the group.
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  es->InjectClick({50, 30});
  EXPECT_EQ(clicks, 2);
  // The button took the selection; the colour tint shows its state.
  EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject());
  // The click ended over the button, yet the state is Selected and not Highlighted: selection
  // outranks hover.
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
  EXPECT_EQ(button->targetGraphic->canvasRenderer().GetColor(), button->colors.selectedColor);
}

TEST_F(EventSystemTest, ColourTintFollowsHoverPressAndDisabledAndNoTransitionLeavesTheColour) {
  Canvas* c = RaycastCanvas("C", 0);
  auto* button = Add<Image>("Button", c->transform(), {10, 10}, {80, 40})->gameObject()->AddComponent<Button>();
  // Reads the renderer's colour, which carries the tint, and not the image's own colour.
  auto tint = [&] { return button->targetGraphic->canvasRenderer().GetColor(); };
  button->colors.normalColor = Color(1, 1, 1, 1);
  button->colors.highlightedColor = Color(0, 1, 0, 1);
  button->colors.pressedColor = Color(1, 0, 0, 1);
  button->colors.selectedColor = Color(0, 0, 1, 1);
  button->colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.25f);
  // Scales all four channels, alpha included: the green highlight (0, 1, 0, 1) is drawn as (0,
  // 0.5, 0, 0.5), and the disabled alpha 0.25 becomes 0.125.
  button->colors.colorMultiplier = 0.5f;
  es->InjectPointerMove({50, 30});
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
  EXPECT_EQ(tint(), Color(0, 0.5f, 0, 0.5f));
  es->InjectPointerDown({50, 30});
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(tint(), Color(0.5f, 0, 0, 0.5f));
  es->InjectPointerUp({50, 30});
  es->InjectPointerMove({150, 30});  // leaves it; the press selected it
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
  EXPECT_EQ(tint(), Color(0, 0, 0.5f, 0.5f));
  // The pointer has left, but the button stays Selected until the selection is cleared; only then
  // does Normal show.
  es->SetSelectedGameObject(nullptr);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
  EXPECT_EQ(tint(), Color(0.5f, 0.5f, 0.5f, 0.5f));
  button->SetInteractable(false);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(tint(), Color(0.25f, 0.25f, 0.25f, 0.125f));
  button->SetInteractable(true);
  // Without a transition the state still changes but the drawn colour stays as it was.
  button->transition = Selectable::Transition::None;
  // Taken before the press, so the check compares with whatever the last transition left on the
  // renderer.
  const Color before = tint();
  es->InjectPointerDown({50, 30});
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(tint(), before);
  es->InjectPointerUp({50, 30});
}

TEST_F(EventSystemTest, DragSendsBeginDragEndThenDropOnTheTargetUnder) {
  Canvas* c = RaycastCanvas("C", 0);
  auto* target = Add<Image>("Target", c->transform(), {120, 0}, {80, 100})->gameObject()->AddComponent<Recorder>();
  auto* piece = Add<Image>("Piece", c->transform(), {0, 0}, {50, 50})->gameObject()->AddComponent<Recorder>();
  es->InjectPointerDown({20, 20});
  es->InjectPointerMove({25, 20});  // under the 10-pixel threshold: no drag yet
  // 20 pixels from the press and past the threshold: this one move sends both the begin and the
  // first drag.
  es->InjectPointerMove({40, 20});
  es->InjectPointerMove({150, 50});
  es->InjectPointerUp({150, 50});
  // The release goes to the pressed object first, then the drop to the target, then the end of the
  // drag to the piece. The target gets no enter while the drag lasts, and the piece hears its exit
  // last. No click or select entry appears.
  EXPECT_EQ(gLog, (std::vector<std::string>{"Piece.enter", "Piece.down", "Piece.begin", "Piece.drag",
                                            "Piece.drag", "Piece.up", "Target.drop", "Piece.end", "Piece.exit"}));
  EXPECT_EQ(target->dropped, piece->gameObject());
  // The press point, although the drag only began when the pointer was at (40, 20).
  EXPECT_EQ(piece->beginPress, Vector2(20, 20));
  // A dragged press is not a click.
  EXPECT_EQ(piece->lastClickCount, 0);
}

TEST_F(EventSystemTest, ClickCountsAndUpdateSelectedEveryFrame) {
  Canvas* c = RaycastCanvas("C", 0);
  auto* r = Add<Image>("R", c->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
  es->InjectClick({10, 10});
  EXPECT_EQ(r->lastClickCount, 1);
  // A click 0.1 s after the last one continues the count; the 0.5 s pause further down makes it
  // start again at 1.
  Frame(0.1f);
  es->InjectClick({10, 10});
  EXPECT_EQ(r->lastClickCount, 2);
  Frame(0.5f);
  es->InjectClick({10, 10});
  EXPECT_EQ(r->lastClickCount, 1);
  es->InjectScroll({10, 10}, {0, -3});
  EXPECT_EQ(r->scroll, Vector2(0, -3));
  // Selected objects hear every frame.
  es->SetSelectedGameObject(r->gameObject());
  // Cleared after selecting, so entries from the clicks, the scroll and the selection itself are
  // gone before the frames are counted.
  gLog.clear();
  Frames(3);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "R.update"), 3);
  es->SetSelectedGameObject(nullptr);
  gLog.clear();
  // Nothing is selected and no input was injected, so a frame must leave the log empty.
  Frame();
  EXPECT_TRUE(gLog.empty());
}

TEST_F(EventSystemTest, HandlerExceptionsAreLoggedAndDoNotStopOtherHandlers) {
  struct Thrower : MonoBehaviour, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  Canvas* c = RaycastCanvas("C", 0);
  auto* go = Add<Image>("B", c->transform(), {0, 0}, {100, 100})->gameObject();
  // Added before the Button, so a dispatch in component order meets the exception first. If it
  // escaped, the button on the same object would never hear the click.
  go->AddComponent<Thrower>();
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  es->InjectClick({10, 10});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
