// The text colour and skin components: line breaking, colour skins by index and colour
// switching by a parent toggle.
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_fixture.h"
#include "support/log_capture.h"
#include "ui/text/text_components.h"

namespace {

using engine::Color;
using Trelm::UGUIPro::TextPro;

// Sets up an event system and a canvas with a raycaster, which the toggle test needs to send a
// click through the UI. The other tests use only the canvas, as the parent of their objects.
class TextComponentsTest : public uitest::UITest {
 protected:
  TextComponentsTest() {
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = MakeCanvas("Canvas");
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
  }
  // Each call makes a new label object and sets m_text by hand, so one case's text cannot leak
  // into the next.
  LabelTools* Wrapper(int turn) {
    auto* go = Place("Label", canvas->transform(), {0, 0}, {100, 40});
    auto* tools = go->AddComponent<LabelTools>();
    tools->m_text = go->AddComponent<engine::Text>();
    tools->turnCount = turn;
    return tools;
  }
  engine::EventSystem* es = nullptr;
  engine::Canvas* canvas = nullptr;
};

TEST_F(TextComponentsTest, LabelToolsBreaksEveryTurnCountUnits) {
  struct Case {
    const char* in;
    int turn;
    const char* out;
  };
  const Case cases[] = {
      {"abcdefg", 3, "abc\ndef\ng"},
      {"abcd", 4, "abcd"},
      {"", 4, ""},
      // U+1F600 is two UTF-16 units: the break that would split it goes before it.
      {"ab\xF0\x9F\x98\x80" "cd", 3, "ab\n\xF0\x9F\x98\x80" "c\nd"},
      {"abc\xF0\x9F\x98\x80", 3, "abc\n\xF0\x9F\x98\x80"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2, "\xF0\x9F\x98\x80\n\xF0\x9F\x98\x80"},
      // A pair wider than a line starts no empty line.
      {"\xF0\x9F\x98\x80" "a", 1, "\xF0\x9F\x98\x80\na"},
  };
  // Lengths count UTF-16 units. With a turn of 3, "ab" fills 2 units and the emoji needs 2 more,
  // so it moves to the next line; there it makes 3 units with "c", and "d" starts a third line. A
  // text that exactly fills its line, such as "abcd" at 4, gets no trailing break.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    LabelTools* tools = Wrapper(c.turn);
    tools->SetLabelEnter(c.in);
    EXPECT_EQ(tools->m_text->text(), c.out);
    // The count starts over for the next string.
    tools->SetLabelEnter("x");
    EXPECT_EQ(tools->m_text->text(), "x");
  }
}

TEST_F(TextComponentsTest, OutlineSkinPicksColoursByIndex) {
  auto* go = Place("Skinned", canvas->transform(), {0, 0}, {100, 40});
  // The object stays inactive until its components are in place, and m_TextPro, which the test
  // does not assign, is checked only after activation.
  go->SetActive(false);
  auto* text = go->AddComponent<TextPro>();
  auto* effect = go->AddComponent<Trelm::UGUIPro::TextEffect>();
  auto* skin = go->AddComponent<OutlineSkin>();
  go->SetActive(true);
  ASSERT_EQ(skin->m_TextPro.Get(), text);
  effect->m_UseTextEffect = true;
  text->textEffectExtend().m_UseTextEffect = true;
  text->textEffectExtend().m_TextEffect = effect;
  text->SetColor(Color::white());
  // Four text colours but only two outlines, so that an index can be valid for one list and out of
  // range for the other.
  skin->Texts = {Color::red(), Color::green(), Color::blue(), Color::black()};
  skin->Outlines = {Color::cyan(), Color::magenta()};

  // A negative index changes nothing: the text stays white and the outline keeps the colour it
  // had.
  skin->SetIndex(-1);
  EXPECT_EQ(text->color(), Color::white());
  EXPECT_EQ(effect->m_OutLineColor, engine::Color32(0, 0, 0, 255));

  // With index 1 the text takes entry 1 (green), the top corners entry 2 (blue) and the bottom
  // corners entry 3 (black). The outline takes its own entry 1, magenta, which is 255, 0, 255 in
  // bytes.
  skin->SetIndex(1);
  EXPECT_EQ(text->color(), Color::green());
  auto& g = text->vertexColorExtend();
  EXPECT_EQ(g.VertexTopLeft(), Color::blue());
  EXPECT_EQ(g.VertexTopRight(), Color::blue());
  EXPECT_EQ(g.VertexBottomLeft(), Color::black());
  EXPECT_EQ(g.VertexBottomRight(), Color::black());
  EXPECT_FALSE(g.UseVertexColor());  // the use flag stays as it was
  EXPECT_EQ(effect->m_OutLineColor, engine::Color32(255, 0, 255, 255));

  // Beyond the outlines: only the text colour.
  skin->SetIndex(3);
  EXPECT_EQ(text->color(), Color::black());
  EXPECT_EQ(effect->m_OutLineColor, engine::Color32(255, 0, 255, 255));
  EXPECT_EQ(g.VertexTopLeft(), Color::blue());
}

TEST_F(TextComponentsTest, OutlineSkinWithoutATextProOnlyLogs) {
  testsupport::LogCapture log;
  auto* go = Place("Plain", canvas->transform(), {0, 0}, {100, 40});
  auto* text = go->AddComponent<engine::Text>();
  auto* skin = go->AddComponent<OutlineSkin>();
  skin->Texts = {Color::red()};
  skin->Outlines = {Color::cyan()};
  // A plain Text still gets its colour; the missing TextPro is reported in the log instead of
  // stopping the call.
  skin->SetIndex(0);
  EXPECT_EQ(text->color(), Color::red());
  EXPECT_TRUE(log.Contains("has no TextPro"));
}

TEST_F(TextComponentsTest, FontColorChangeWithoutAToggleChangesOnlyWhenCalled) {
  auto* go = Place("Label", canvas->transform(), {0, 0}, {100, 40});
  go->SetActive(false);
  auto* text = go->AddComponent<engine::Text>();
  auto* change = go->AddComponent<FontColorChange>();
  change->m_normalColor = Color::red();
  change->m_changedColor = Color::green();
  text->SetColor(Color::white());
  go->SetActive(true);
  EXPECT_EQ(change->toggle(), nullptr);
  // The normal colour is red, so white shows that activation without a toggle applies no colour.
  EXPECT_EQ(text->color(), Color::white());
  change->ChangeColor(true);
  EXPECT_EQ(text->color(), Color::green());
  change->ChangeColor(false);
  EXPECT_EQ(text->color(), Color::red());
}

TEST_F(TextComponentsTest, FontColorChangeFollowsAClickOnItsParentToggle) {
  auto* toggleGo = Place("Toggle", canvas->transform(), {0, 0}, {100, 50});
  toggleGo->AddComponent<engine::Image>();
  auto* toggle = toggleGo->AddComponent<engine::Toggle>();
  auto* go = Place("Label", toggleGo->transform(), {0, 0}, {100, 50});
  go->SetActive(false);
  auto* text = go->AddComponent<engine::Text>();
  // The label covers the toggle's whole rectangle, so it is taken out of raycasts and the click
  // lands on the toggle's image.
  text->raycastTarget = false;
  auto* outline = go->AddComponent<engine::Outline>();
  auto* shadow = go->AddComponent<engine::Shadow>();
  auto* change = go->AddComponent<FontColorChange>();
  // All six colours differ, so a colour that reached the wrong component, or the wrong state,
  // would show in the checks.
  change->m_normalColor = Color::red();
  change->m_changedColor = Color::green();
  change->m_norOutColor = Color::black();
  change->m_changedOutColor = Color::yellow();
  change->m_norShadowColor = Color::gray();
  change->m_changeShadowColor = Color::blue();
  change->m_changeOutline = change->m_changeShadow = true;
  go->SetActive(true);
  ASSERT_EQ(change->toggle(), toggle);
  // Enabling applies the toggle's state at once.
  EXPECT_EQ(text->color(), Color::red());
  EXPECT_EQ(outline->effectColor(), Color::black());
  EXPECT_EQ(shadow->effectColor(), Color::gray());
  es->InjectClick({50, 25});
  ASSERT_TRUE(toggle->isOn());
  EXPECT_EQ(text->color(), Color::green());
  EXPECT_EQ(outline->effectColor(), Color::yellow());
  EXPECT_EQ(shadow->effectColor(), Color::blue());
  // Disabled: no longer listening.
  change->SetEnabled(false);
  es->InjectClick({50, 25});
  // The click still reaches the toggle, so the unchanged green below comes from the disabled
  // component and not from a missed click.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(text->color(), Color::green());
}

TEST_F(TextComponentsTest, FontColorSwapAndTheButtonLabelFinder) {
  auto* go = Place("Item", canvas->transform(), {0, 0}, {100, 40});
  go->SetActive(false);
  auto* text = go->AddComponent<engine::Text>();
  auto* swap = go->AddComponent<FontColorSwap>();
  swap->m_normalColor = Color::gray();
  swap->m_highColor = Color::yellow();
  go->SetActive(true);
  // SwapColor and ApplyColor read their flag the same way: true gives the high colour, false the
  // normal one.
  swap->SwapColor(true);
  EXPECT_EQ(text->color(), Color::yellow());
  swap->ApplyColor(false);
  EXPECT_EQ(text->color(), Color::gray());

  auto* buttonGo = Place("Button", canvas->transform(), {0, 0}, {100, 40});
  buttonGo->SetActive(false);
  buttonGo->AddComponent<engine::Image>();
  auto* button = buttonGo->AddComponent<engine::Button>();
  auto* label = Add<TextPro>("Label", buttonGo->transform(), {0, 0}, {100, 40});
  auto* finder = buttonGo->AddComponent<BtnTxtOutlineChange>();
  buttonGo->SetActive(true);
  // The test assigns neither field. After activation the label has been found on the child object
  // and the button on the finder's own object.
  EXPECT_EQ(finder->m_Text.Get(), label);
  EXPECT_EQ(finder->m_Button.Get(), button);
}

}  // namespace
