/*
 * Drives toggles, sliders, scrollbars, a scroll rect, an input field and a dropdown, both through
 * their setters and through pointer events injected into the event system. The fixture supplies
 * the event system and a canvas; a test places plain objects on it, adds the widget and hands it
 * the parts it should move. Objects are placed by their lower-left corner, so a pointer position
 * can be read off the placements. Callbacks write into local vectors, which are cleared between
 * steps where an expected list should cover one action.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using namespace engine;
using uitest::UITest;

class WidgetTest : public UITest {
 protected:
  // Injected pointer events need both parts: the event system that takes them and a raycaster on
  // the canvas that finds the graphic under the position.
  WidgetTest() {
    es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas("Canvas");
    canvas->gameObject()->AddComponent<GraphicRaycaster>();
  }
  EventSystem* es = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndReportsChangesFromClicksAndCode) {
  auto* groupGo = Place("Group", canvas->transform(), {0, 0}, {200, 100});
  auto* group = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::pair<int, bool>> changes;
  for (int i = 0; i < 3; ++i) {
    // The toggles start at x 0, 60 and 120 and are 50 wide, so the clicks at x 80 below land on
    // the second one (60 to 110).
    auto* go = Place("T" + std::to_string(i), groupGo->transform(), {static_cast<float>(i * 60), 0}, {50, 50});
    // This image gives a click something to hit over the toggle's whole square; the checkmark
    // covers just its middle.
    go->AddComponent<Image>();
    auto* check = Add<Image>("Check", go->transform(), {10, 10}, {30, 30});
    auto* t = go->AddComponent<Toggle>();
    t->graphic = check;
    t->SetGroup(group);
    // The index is captured by value because i changes with the loop, while changes outlives the
    // loop and can be taken by reference.
    t->onValueChanged.AddListener([&changes, i](bool on) { changes.emplace_back(i, on); });
    toggles.push_back(t);
  }
  Frame();  // the group starts: without switch-off one toggle must be on
  EXPECT_TRUE(toggles[0]->isOn());
  // Drops whatever the setup and the group's start reported, so the next list holds the click's
  // changes alone.
  changes.clear();
  es->InjectClick({80, 20});
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  // The order matters here: the toggle that is pushed out reports off before the clicked one
  // reports on.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
  EXPECT_EQ(toggles[1]->graphic->canvasRenderer().GetAlpha(), 1);
  EXPECT_EQ(toggles[0]->graphic->canvasRenderer().GetAlpha(), 0);
  // Clicking the one that is on leaves it on (and reports it on again).
  changes.clear();
  es->InjectClick({80, 20});
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, true}}));
  changes.clear();
  // Set from code: the same callbacks.
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
  changes.clear();
  // Toggle 2 was on until now, so the empty list shows that neither the toggle being set nor the
  // one it replaces reports.
  toggles[0]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  // With switch-off allowed, the last one can go off.
  group->SetAllowSwitchOff(true);
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, ACopiedToggleShowsItsOwnCheckmarkAndTint) {
  auto* go = Place("T", canvas->transform(), {0, 0}, {50, 50});
  auto* back = Add<Image>("Back", go->transform(), {0, 0}, {50, 50});
  auto* check = Add<Image>("Check", go->transform(), {10, 10}, {30, 30});
  auto* original = go->AddComponent<Toggle>();
  original->graphic = check;
  original->targetGraphic = back;
  // Going on and off again leaves the original off with its checkmark hidden. If the copy still
  // pointed at that checkmark, switching the copy on would raise its alpha to 1 and the last check
  // would fail.
  original->SetIsOn(true);
  original->SetIsOn(false);
  auto* copy = Object::Instantiate(go, canvas->transform())->GetComponent<Toggle>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->graphic.Get(), nullptr);
  ASSERT_NE(copy->targetGraphic.Get(), nullptr);
  // A reference to a child inside the copied tree has to lead to the copy's own child. The parent
  // check proves that without looking the child up by name.
  EXPECT_EQ(copy->graphic->transform()->parent(), copy->transform());
  EXPECT_EQ(copy->targetGraphic->transform()->parent(), copy->transform());
  EXPECT_NE(copy->targetGraphic.Get(), static_cast<Graphic*>(back));
  copy->SetIsOn(true);
  EXPECT_EQ(copy->graphic->canvasRenderer().GetAlpha(), 1);
  EXPECT_EQ(check->canvasRenderer().GetAlpha(), 0);
}

TEST_F(WidgetTest, SliderClampsRoundsAndFollowsThePointer) {
  auto* bg = Place("Slider", canvas->transform(), {0, 0}, {200, 20});
  auto* area = Place("Fill Area", bg->transform(), {0, 0}, {200, 20});
  // The fill has no size of its own; the slider gives it an extent by moving its anchors.
  auto* fill = Add<Image>("Fill", area->transform(), {0, 0}, {0, 0});
  auto* handleArea = Place("Handle Area", bg->transform(), {0, 0}, {200, 20});
  auto* handle = Add<Image>("Handle", handleArea->transform(), {0, 0}, {10, 20});
  bg->AddComponent<Image>();
  auto* slider = bg->AddComponent<Slider>();
  slider->fillRect = fill->gameObject()->rectTransform();
  slider->handleRect = handle->gameObject()->rectTransform();
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // 25 is beyond the maximum, so 10 is stored, and the callback gets that clamped 10 rather than
  // the 25 passed in.
  slider->SetValue(25);
  EXPECT_EQ(slider->value(), 10);
  slider->SetWholeNumbers(true);
  slider->SetValue(2.5f);  // half to even
  EXPECT_EQ(slider->value(), 2);
  slider->SetValue(2.4f);  // the same whole number: no change
  EXPECT_EQ(values, (std::vector<float>{10, 2}));
  // The anchors hold the value as a share of the range: 2 of 0 to 10 is 0.2, for the fill's far
  // edge and for the handle.
  EXPECT_FLOAT_EQ(fill->gameObject()->rectTransform()->anchorMax.x, 0.2f);
  EXPECT_FLOAT_EQ(handle->gameObject()->rectTransform()->anchorMin.x, 0.2f);
  // A press at three quarters of the track, then a drag to the end.
  es->InjectPointerDown({150, 10});
  // The track is 200 wide, so x 150 is 0.75 of it, which is 7.5 in the range 0 to 10.
  EXPECT_EQ(slider->value(), 8);  // 7.5 rounds to the even 8
  // x 250 is beyond the track's end at 200. The drag begun by the press still reaches the slider,
  // and the value stops at the maximum.
  es->InjectPointerMove({250, 10});
  es->InjectPointerUp({250, 10});
  EXPECT_EQ(slider->value(), 10);
  // Reversed, the fill grows from the right and its left edge sits at 1 minus the share: 0 for the
  // value 10, and 0.7 for the value 3.
  slider->SetDirection(Slider::Direction::RightToLeft);
  EXPECT_FLOAT_EQ(fill->gameObject()->rectTransform()->anchorMin.x, 0);
  slider->SetValue(3);
  EXPECT_FLOAT_EQ(fill->gameObject()->rectTransform()->anchorMin.x, 0.7f);
}

// A copied slider and scrollbar move their own fill and handle, not the original's.
TEST_F(WidgetTest, ACopiedSliderAndScrollbarMoveTheirOwnParts) {
  auto* sliderGo = Place("Slider", canvas->transform(), {0, 0}, {200, 20});
  auto* fill = Place("Fill", sliderGo->transform(), {0, 0}, {0, 0})->rectTransform();
  auto* knob = Place("Knob", sliderGo->transform(), {0, 0}, {10, 20})->rectTransform();
  auto* slider = sliderGo->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->handleRect = knob;
  auto* barGo = Place("Bar", canvas->transform(), {0, 50}, {200, 20});
  auto* grip = Place("Grip", barGo->transform(), {0, 0}, {20, 20})->rectTransform();
  auto* bar = barGo->AddComponent<Scrollbar>();
  bar->handleRect = grip;
  slider->SetValue(0.25f);
  bar->SetValue(0.25f);
  // Kept from before the copies are made, so the last two checks can show that moving the copies
  // left the originals where they were.
  const float fillMax = fill->anchorMax.x, gripMin = grip->anchorMin.x;

  // Instantiate is given a component here, yet the object it sits on is copied with its children,
  // which is why Find can look for them below.
  auto* sliderCopy = Object::Instantiate(slider, canvas->transform());
  auto* barCopy = Object::Instantiate(bar, canvas->transform());
  ASSERT_NE(sliderCopy, nullptr);
  ASSERT_NE(barCopy, nullptr);
  EXPECT_EQ(sliderCopy->fillRect.Get(), sliderCopy->transform()->Find("Fill"));
  EXPECT_EQ(sliderCopy->handleRect.Get(), sliderCopy->transform()->Find("Knob"));
  EXPECT_EQ(barCopy->handleRect.Get(), barCopy->transform()->Find("Grip"));
  sliderCopy->SetValue(0.75f);
  barCopy->SetValue(0.9f);
  EXPECT_FLOAT_EQ(sliderCopy->fillRect->anchorMax.x, 0.75f);
  EXPECT_NE(barCopy->handleRect->anchorMin.x, gripMin);
  EXPECT_EQ(fill->anchorMax.x, fillMax) << "the original's fill stays";
  EXPECT_EQ(grip->anchorMin.x, gripMin) << "the original's handle stays";
}

TEST_F(WidgetTest, ScrollRectDragsWithinItsEdgesAndKeepsTheScrollbarInStep) {
  auto* view = Place("Scroll", canvas->transform(), {0, 0}, {200, 100});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  auto* content = Place("Content", view->transform(), {0, 0}, {200, 400})->rectTransform();
  // With anchor and pivot both at the top left, anchoredPosition.y reads as the distance scrolled
  // down: 0 at the top and 300 at the bottom, as 400 of content passes through a view 100 high.
  // The position is set last, once the points it is measured from are in place.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({0, 1});
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  scroll->content = content;
  scroll->horizontal = false;
  auto* barGo = Place("Bar", canvas->transform(), {190, 0}, {10, 100});
  auto* handle = Place("Handle", barGo->transform(), {0, 0}, {10, 10})->rectTransform();
  auto* bar = barGo->AddComponent<Scrollbar>();
  bar->handleRect = handle;
  // Bottom to top makes the bar's value 1 mean the top, the same sense as the normalized position,
  // so the two can be compared directly.
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  scroll->SetVerticalScrollbar(bar);
  std::vector<Vector2> positions;
  scroll->onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p); });
  Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top
  // The handle takes the visible share of the content: 100 of 400.
  EXPECT_FLOAT_EQ(bar->size(), 0.25f);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // Drag up by 60 (10 of it starts the drag): 50 of 300 scrolled.
  es->InjectPointerDown({100, 20});
  es->InjectPointerMove({100, 30});
  es->InjectPointerMove({100, 80});
  es->InjectPointerUp({100, 80});
  // Ends any movement left over from the drag, so the frame that follows finds the content still
  // at 50.
  scroll->StopMovement();
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 50);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 50.0f / 300, 1e-5);
  EXPECT_NEAR(bar->value(), 1 - 50.0f / 300, 1e-5);
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back().y, 1 - 50.0f / 300, 1e-5);
  // The scrollbar moves the content.
  bar->SetValue(0);
  // The bar's 0 is the bottom, which is the full 300 of scroll.
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
  // Pulled past the top, it springs back.
  scroll->SetVerticalNormalizedPosition(1);
  es->InjectPointerDown({100, 80});
  es->InjectPointerMove({100, 70});
  es->InjectPointerMove({100, 20});
  es->InjectPointerUp({100, 20});
  // The pointer went down by 60 and 10 of that starts the drag, so content that followed it freely
  // would stand at -50.
  EXPECT_LT(content->anchoredPosition.y, 0);
  EXPECT_GT(content->anchoredPosition.y, -50);  // the rubber band gives less than the pointer moved
  // Gives the spring time to settle; it closes in on the edge gradually, hence the tolerance of
  // 0.5.
  Frames(120);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5);
  // Clamped: never past the edge.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  es->InjectDrag({100, 80}, {100, 20}, 3);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-4);
}

TEST_F(WidgetTest, InputFieldValidatesLimitsAndReportsEdits) {
  auto* go = Place("Input", canvas->transform(), {0, 0}, {200, 40});
  go->AddComponent<Image>();
  auto* label = Add<Text>("Text", go->transform(), {0, 0}, {200, 40});
  auto* hint = Add<Text>("Placeholder", go->transform(), {0, 0}, {200, 40});
  hint->SetText("Enter...");
  auto* input = go->AddComponent<InputField>();
  input->textComponent = label;
  input->placeholder = hint;
  std::vector<std::string> changed, ended;
  input->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
  input->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  // A limit of 0 means no limit. In the emoji row, "a" takes one unit and the emoji two, which
  // fills the limit of 3, so "b" is dropped. Elsewhere a character that does not fit is left out
  // and the rest goes on: "-12a-3" keeps its leading minus but loses the letter and the second
  // minus, and the e-mail row loses its second @ and its doubled dot.
  struct Case {
    InputField::ContentType type;
    int limit;
    // The emoji row writes "b" as a separate literal because b is a hex digit and would otherwise
    // be read as part of the \x80 escape.
    const char* in;
    const char* out;
  } cases[] = {
      {InputField::ContentType::Standard, 5, "abcdefg", "abcde"},
      {InputField::ContentType::Standard, 3, "a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80"},  // the emoji takes 2 units
      {InputField::ContentType::IntegerNumber, 0, "-12a-3", "-123"},
      {InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
      {InputField::ContentType::Alphanumeric, 0, "a-b_c9", "abc9"},
      {InputField::ContentType::Name, 0, "john  smith", "John Smith"},
      {InputField::ContentType::EmailAddress, 0, "a@b@c..d", "a@bc.d"},
      {InputField::ContentType::Standard, 0, "one\ntwo", "onetwo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // Type and limit go in before the text, because the text is filtered by them as it is set.
    input->SetContentType(c.type);
    input->SetCharacterLimit(c.limit);
    input->SetText(c.in);
    EXPECT_EQ(input->text(), c.out);
    // Empties the field so that the next type and limit do not act on this row's text.
    input->SetTextWithoutNotify("");
  }
  // Typing needs the focus, which a click gives.
  input->SetContentType(InputField::ContentType::Password);
  input->SetCharacterLimit(4);
  changed.clear();
  input->ProcessTypedText("no");
  EXPECT_EQ(input->text(), "");
  // The placeholder stays visible as long as the text is empty, and the ignored typing left it so.
  EXPECT_TRUE(hint->enabled());
  es->InjectClick({10, 10});
  ASSERT_TRUE(input->isFocused());
  input->ProcessTypedText("abcdef");
  EXPECT_EQ(input->text(), "abcd");
  // The mask affects the label alone; text() still returns what was typed.
  EXPECT_EQ(label->text(), "****");
  EXPECT_FALSE(hint->enabled());
  input->ProcessBackspace();
  EXPECT_EQ(input->text(), "abc");
  // One report comes per call, not per character: six typed letters, of which four fit, give the
  // single entry "abcd".
  EXPECT_EQ(changed, (std::vector<std::string>{"abcd", "abc"}));
  input->ProcessTypedText("\n");  // enter ends a single-line edit
  EXPECT_FALSE(input->isFocused());
  // The newline ends the edit without becoming part of the text that is reported.
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST_F(WidgetTest, DropdownShowsItsOptionsAndTakesTheChosenOne) {
  auto* go = Place("Dropdown", canvas->transform(), {0, 60}, {160, 30});
  go->AddComponent<Image>();
  auto* caption = Add<Text>("Label", go->transform(), {0, 0}, {160, 30});
  // The template: a list 160 x 60 below, with one 20-high item toggle holding a label.
  auto* tmpl = Place("Template", go->transform(), {0, -60}, {160, 60});
  tmpl->AddComponent<Image>();
  auto* item = Place("Item", tmpl->transform(), {0, 40}, {160, 20});
  item->AddComponent<Image>();
  auto* itemLabel = Add<Text>("Item Label", item->transform(), {0, 0}, {160, 20});
  item->AddComponent<Toggle>();
  // The template is hidden before the dropdown is added; opening shows a list of its own, reached
  // through list().
  tmpl->SetActive(false);
  auto* dd = go->AddComponent<Dropdown>();
  dd->templateRect = tmpl->rectTransform();
  dd->captionText = caption;
  dd->itemText = itemLabel;
  dd->AddOptions({"Domino", "QiuQiu", "Ludo"});
  std::vector<int32_t> values;
  dd->onValueChanged.AddListener([&](int32_t v) { values.push_back(v); });
  // The first option is in the caption without any click or SetValue.
  EXPECT_EQ(caption->text(), "Domino");
  es->InjectClick({80, 75});
  ASSERT_TRUE(dd->IsExpanded());
  Frame();
  auto labels = dd->list()->GetComponentsInChildren<Text>();
  // Exactly three labels means one item per option, with the template's own item not counted among
  // them.
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[2]->text(), "Ludo");
  // Items stack downwards from the template's item (y 40..60): the third is at y 0..20.
  es->InjectClick({80, 5});
  EXPECT_EQ(values, (std::vector<int32_t>{2}));
  EXPECT_EQ(caption->text(), "Ludo");
  // The check that the list is closed comes a frame after the click that picked the option.
  Frame();
  EXPECT_FALSE(dd->IsExpanded());
  dd->SetValue(7);  // clamped to the last option
  EXPECT_EQ(dd->value(), 2);
}

}  // namespace
