// Listener shortcuts on the engine's buttons, toggles and input fields.
#include "core/util/widget_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "support/engine_fixture.h"

using SF::Core::ButtonExt;
using SF::Core::InputHelp;
using SF::Core::ToggleExt;

namespace {

class WidgetExtTest : public testsupport::EngineTest {
 protected:
  template <class W>
  W* Widget(const char* name) {
    return engine::GameObject::CreateUI(name)->AddComponent<W>();
  }
  // A submit presses a button the way a click does (interactable and active only).
  static void Press(engine::Button* b) {
    engine::BaseEventData e(nullptr);
    b->OnSubmit(e);
  }
  // One list for every listener of a test, so a comparison checks the order of the calls as well
  // as who was called.
  std::vector<std::string> calls;
};

TEST_F(WidgetExtTest, ClickListenersAreAddedOnceAndRemovedOneOrAll) {
  auto* button = Widget<engine::Button>("Confirm");
  ButtonExt::Listener confirm = [&] { calls.push_back("confirm"); };
  ButtonExt::Listener sound = [&] { calls.push_back("sound"); };
  // The inner call returns the button, which is what lets the calls be chained. The same listener
  // is added twice, yet one press records "confirm" once.
  EXPECT_EQ(ButtonExt::AddClick(ButtonExt::AddClick(button, confirm), confirm), button);
  ButtonExt::AddClick(button, sound);
  // Added straight on the event, past ButtonExt: removing `sound` must leave it alone, while the
  // removal without a listener takes it too.
  button->onClick.AddListener([&] { calls.push_back("elsewhere"); });
  Press(button);
  EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "sound", "elsewhere"}));

  calls.clear();
  EXPECT_EQ(ButtonExt::RemoveClick(button, sound), button);
  Press(button);
  EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "elsewhere"}));

  calls.clear();
  ButtonExt::RemoveClick(button);  // no listener: every one, also those added elsewhere
  Press(button);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(button->onClick.GetListenerCount(), 0u);

  // A null widget passes through as null, so a chain of calls needs no check in between.
  EXPECT_EQ(ButtonExt::AddClick(nullptr, confirm), nullptr);
  EXPECT_EQ(ButtonExt::RemoveClick(nullptr), nullptr);
}

TEST_F(WidgetExtTest, ToggleAndInputValueListeners) {
  auto* toggle = Widget<engine::Toggle>("Music");
  ToggleExt::Listener onMusic = [&](bool on) { calls.push_back(on ? "on" : "off"); };
  EXPECT_EQ(ToggleExt::AddValueChanged(toggle, onMusic), toggle);
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  // After this the third switch records nothing, which is why the list ends at "off".
  ToggleExt::RemoveValueChanged(toggle, onMusic);
  toggle->SetIsOn(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"on", "off"}));

  calls.clear();
  auto* input = Widget<engine::InputField>("Name");
  InputHelp::Listener typed = [&](const std::string& text) { calls.push_back("typed " + text); };
  InputHelp::Listener counter = [&](const std::string& text) { calls.push_back("count " + std::to_string(text.size())); };
  // Both listeners run in the order they were added: "ab" records "typed ab", then "count 2". Once
  // `counter` is removed, "abc" records only "typed abc"; "abcd" comes after the removal of all
  // listeners and records nothing.
  InputHelp::AddValueChanged(InputHelp::AddValueChanged(input, typed), counter);
  input->SetText("ab");
  EXPECT_EQ(InputHelp::RemoveValueChanged(input, counter), input);
  input->SetText("abc");
  InputHelp::RemoveValueChanged(input);
  input->SetText("abcd");
  EXPECT_EQ(calls, (std::vector<std::string>{"typed ab", "count 2", "typed abc"}));
  EXPECT_EQ(ToggleExt::AddValueChanged(nullptr, onMusic), nullptr);
  EXPECT_EQ(InputHelp::RemoveValueChanged(nullptr), nullptr);
}

}  // namespace
