// The first emoji text's input field: typed under injected pointers and keys, its length
// limit, clearing, texts set by code, the view growing upward, the end of editing, and what
// arrives before its view is set up.
#include <gtest/gtest.h>

#include <array>

#include "chat/quick/emoji_input_field.h"
#include "assets/assets_manager.h"
#include "core/event_manager.h"
#include "core/util/utf16.h"
#include "core/util/vant_helper.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "emoji_text_fixture.h"

namespace {

using namespace Trelm::Chat;
using Trelm::Chat::EmojiText;
using quickchattest::EmojiTextTest;

constexpr float kFieldWidth = 300, kFieldHeight = 40;

class EmojiInputTest : public EmojiTextTest {
 protected:
  // A field as a name entry has it: its own text child, then the component, which makes its
  // scroll view from the packed template.
  EM_EmojiInputFiled* MakeField(int limit = 16, bool settle = true) {
    auto* root = testsupport::PlaceUI("NameInput", canvas->transform(), {100, 200}, {kFieldWidth, kFieldHeight});
    root->AddComponent<engine::Image>();
    field = root->AddComponent<engine::InputField>();
    auto* label = engine::GameObject::CreateUI("Text", root->transform());
    label->rectTransform()->SetAnchorMin({0, 0});
    label->rectTransform()->SetAnchorMax({1, 1});
    label->rectTransform()->SetSizeDelta({0, 0});
    own = label->AddComponent<engine::Text>();
    own->SetFontSize(20);
    own->SetColor(engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
    field->textComponent = own;
    input = root->AddComponent<EM_EmojiInputFiled>();
    input->MaxCharLength = limit;
    if (settle) Run(0.3f);
    return input;
  }
  engine::Vector2 Centre() const { return {100 + kFieldWidth / 2, 200 + kFieldHeight / 2}; }
  void Focus() {
    es->InjectClick(Centre());
    ASSERT_TRUE(field->isFocused());
  }
  void Type(const std::string& utf8) {
    field->ProcessTypedText(utf8);
    Frame();
  }
  void TypeEach(const std::string& ascii) {
    for (char c : ascii) field->ProcessTypedText(std::string(1, c));
    Frame();
  }
  EmojiText* shown() const { return input->emojiText(); }
  engine::RectTransform* textRect() const { return shown()->rectTransform(); }


 public:
  void OnEnded(const std::string& t, bool flag) { ended.emplace_back(t, flag); }
  std::vector<std::pair<std::string, bool>> ended;

 protected:
  engine::InputField* field = nullptr;
  engine::Text* own = nullptr;
  EM_EmojiInputFiled* input = nullptr;
};

TEST_F(EmojiInputTest, TheViewIsSetUpFromTheTemplateOverTheField) {
  MakeField();
  ASSERT_NE(input->scrollView(), nullptr);
  EXPECT_EQ(input->scrollView()->transform()->parent(), field->transform());
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->transform()->parent()->parent(), input->scrollView()->transform());
  EXPECT_TRUE(input->viewReady());
  EXPECT_FLOAT_EQ(input->textWidth(), kFieldWidth);
  EXPECT_FLOAT_EQ(input->baseHeight(), kFieldHeight);
  // The text takes the field's font, size and colour (opaque), and the field's own text is off.
  EXPECT_EQ(shown()->fontSize(), 20);
  EXPECT_EQ(shown()->font(), own->font());
  EXPECT_FLOAT_EQ(shown()->color().r, 0.2f);
  EXPECT_FLOAT_EQ(shown()->color().a, 1.0f);
  EXPECT_FALSE(own->enabled());
  EXPECT_FLOAT_EQ(textRect()->rect().width, kFieldWidth - 20);
  EXPECT_FLOAT_EQ(textRect()->rect().height, kFieldHeight);
  EXPECT_FLOAT_EQ(input->scrollView()->rectTransform()->anchoredPosition.x, 10);
  // The measuring corners are gone.
  EXPECT_EQ(field->transform()->Find("leftUp"), nullptr);
  EXPECT_EQ(field->transform()->Find("rightUp"), nullptr);

  // Removed alone, the component hears no more of the field, which goes on working.
  EmojiText* view = shown();
  Focus();
  Type("ab");
  engine::Object::Destroy(input);
  Frame();
  Type("c");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(view->text(), "ab");
}

TEST_F(EmojiInputTest, TypingPastTheLimitRestoresTheTextAndDeletingAllClears) {
  MakeField(16);
  Focus();
  TypeEach("abcdefghijklmnop");
  EXPECT_EQ(field->text(), "abcdefghijklmnop");
  EXPECT_EQ(input->acceptedText(), "abcdefghijklmnop");
  EXPECT_EQ(shown()->text(), "abcdefghijklmnop");
  Type("q");
  EXPECT_EQ(field->text(), "abcdefghijklmnop");
  EXPECT_EQ(input->acceptedText(), "abcdefghijklmnop");
  EXPECT_EQ(shown()->text(), "abcdefghijklmnop");
  // Typing goes on after a refusal.
  field->ProcessBackspace();
  Type("\xF0\x9F\x98\xAC");  // two UTF-16 units: 17, refused
  EXPECT_EQ(field->text(), "abcdefghijklmno");
  field->ProcessBackspace();
  Type("\xF0\x9F\x98\xAC");  // 16: shown as its picture
  EXPECT_EQ(field->text(), "abcdefghijklmn\xF0\x9F\x98\xAC");
  EXPECT_EQ(shown()->text(), "abcdefghijklmn<quad Size=20 Width=1>");
  ASSERT_EQ(shown()->tags().size(), 1u);
  EXPECT_EQ(shown()->tags().begin()->first, 14);

  while (!field->text().empty()) field->ProcessBackspace();
  Frame();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(input->acceptedText(), "");
  EXPECT_EQ(shown()->text(), "");
  Type("z");
  EXPECT_EQ(input->acceptedText(), "z");
}

struct SetCase {
  const char* what;
  std::string text;
  bool apply;
  MultiLineType type;
  std::string inputAfter;     // the field's text
  std::string acceptedAfter;
  std::string shownAfter;     // what the view shows
};

TEST_F(EmojiInputTest, TextsSetByCodeShowShortenedAndTheInputKeepsThem) {
  const std::string twenty = "abcdefghijklmnopqrst";
  const std::string cut = VantHelper::OptimizeName(twenty, 16, 0, false);
  const std::string cutDots = VantHelper::OptimizeName(twenty + "...", 16, 0, false);
  const std::vector<SetCase> cases = {
      {"long, applied", twenty, true, MultiLineType::None, twenty, twenty, cut},
      {"long with dots, applied", twenty + "...", true, MultiLineType::Multy, twenty, twenty, cutDots},
      {"short, applied", "hello", true, MultiLineType::None, "hello", "hello", "hello"},
      {"not shown", "hello", true, MultiLineType::Multy_Key, "hello", "hello", "seed"},
      {"not applied", twenty, false, MultiLineType::None, "seed", "seed", twenty},
  };
  MakeField(16);
  for (const auto& c : cases) {
    input->ClearText();
    input->SetInputText("seed", true, MultiLineType::None);
    Frame();
    ASSERT_EQ(input->acceptedText(), "seed") << c.what;
    input->SetInputText(c.text, c.apply, c.type);
    Frame();
    EXPECT_EQ(field->text(), c.inputAfter) << c.what;
    EXPECT_EQ(input->acceptedText(), c.acceptedAfter) << c.what;
    EXPECT_EQ(shown()->text(), c.shownAfter) << c.what;
    // The player's next edit is taken as typed, not as the code's.
    Focus();
    field->SetCaretPosition(static_cast<int32_t>(field->text().size()));
    field->ProcessBackspace();
    Frame();
    if (core::Utf16Length(field->text()) <= 16) {
      EXPECT_EQ(input->acceptedText(), field->text()) << c.what;
      EXPECT_EQ(shown()->text(), field->text()) << c.what;
    }
  }
  // The shortened twenty characters end in "..." (what the view shows of a long name).
  EXPECT_EQ(cut, twenty.substr(0, 17) + "...");
}

TEST_F(EmojiInputTest, ATallTextScrollsUpByItsOverflowAndShrinkingResetsIt) {
  MakeField(200);
  Focus();
  std::string words;
  for (int i = 0; i < 10; ++i) words += "word" + std::to_string(i) + " ";
  Type(words);
  Frame();
  const float preferred = shown()->preferredHeight();
  ASSERT_GT(preferred, kFieldHeight);
  EXPECT_FLOAT_EQ(textRect()->anchoredPosition.y, preferred - kFieldHeight);
  EXPECT_FLOAT_EQ(textRect()->rect().height, preferred);
  // Its last line shows inside the field: the text's bottom is the field's bottom.
  const auto corners = [](engine::RectTransform* r) {
    std::array<engine::Vector3, 4> c;
    r->GetWorldCorners(c.data());
    return c;
  };
  EXPECT_NEAR(corners(textRect())[0].y, corners(field->gameObject()->rectTransform())[0].y, 0.5f);

  while (field->text().size() > 3) field->ProcessBackspace();
  Frame();
  EXPECT_FLOAT_EQ(textRect()->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(textRect()->rect().height, kFieldHeight);
}

TEST_F(EmojiInputTest, EditingsEndRaisesTheShortenedTextAndFalse) {
  MakeField(16);
  EventManager::Instance().EmojiInputEnded.AddListener(static_cast<EmojiInputTest*>(this), &EmojiInputTest::OnEnded);
  Focus();
  Type("abc");
  field->DeactivateInputField();
  Frame();
  input->OnInputEnd("abcdefghijklmnopqrst");
  EventManager::Instance().EmojiInputEnded.RemoveListener(static_cast<EmojiInputTest*>(this), &EmojiInputTest::OnEnded);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0], std::make_pair(std::string("abc"), false));
  const std::string cut = VantHelper::OptimizeName("abcdefghijklmnopqrst", 16, 0, false);
  EXPECT_EQ(ended[1], std::make_pair(cut, false));
  EXPECT_EQ(shown()->text(), cut);
}

TEST_F(EmojiInputTest, WhatArrivesBeforeTheViewIsSetUpShowsWhenItIs) {
  MakeField(200, false);
  ASSERT_FALSE(input->viewReady());
  std::string words;
  for (int i = 0; i < 10; ++i) words += "early" + std::to_string(i) + " ";
  field->SetText(words);
  EXPECT_EQ(input->acceptedText(), words);
  // Until then the field's own text shows it; the emoji text is not yet laid out.
  EXPECT_TRUE(own->enabled());
  EXPECT_EQ(shown()->text(), "");
  Run(0.3f);
  ASSERT_TRUE(input->viewReady());
  // Shown at the field's size, with its last line in view.
  EXPECT_EQ(shown()->text(), words);
  EXPECT_EQ(shown()->fontSize(), 20);
  const float preferred = shown()->preferredHeight();
  ASSERT_GT(preferred, kFieldHeight);
  EXPECT_FLOAT_EQ(textRect()->anchoredPosition.y, preferred - kFieldHeight);
  EXPECT_FLOAT_EQ(textRect()->rect().height, preferred);
  // A text set by code before the set-up shows too.
  auto* second = MakeField(16, false);
  second->SetInputText("\xF0\x9F\x98\xAC" "abc", true, MultiLineType::None);
  Run(0.3f);
  EXPECT_EQ(second->emojiText()->text(), "<quad Size=20 Width=1>abc");
}

// A name entry as a window template holds it: the component's settings come from the template.
class EmojiInputTemplateTest : public EmojiInputTest {
 protected:
  static constexpr const char* kPath = "Assets/GameData/GameHall/Prefabs/DynamicItem/NameEntryForTest.prefab";
  EmojiInputTemplateTest() {
    extraContent[kPath] = R"({"name": "NameEntry", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [300, 40], "anchoredPosition": [100, 200]},
      {"type": "Image"}, {"type": "InputField"},
      {"type": "EM_EmojiInputFiled", "MaxCharLength": 8, "isNickNameInput": true, "TextWidthOffest": -30}],
     "children": [{"name": "Text", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Text", "fontSize": 22, "color": [0.5, 0.1, 0.1, 0.4]}, {"type": "InputFieldText"}]}]})";
  }
};

TEST_F(EmojiInputTemplateTest, ATemplateFieldTakesItsSettingsAndLimit) {
  engine::GameObject* go = AssetsManager::Instance().InstansObj(kPath, canvas->transform(), false);
  ASSERT_NE(go, nullptr);
  input = go->GetComponent<EM_EmojiInputFiled>();
  field = go->GetComponent<engine::InputField>();
  ASSERT_NE(input, nullptr);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(input->MaxCharLength, 8);
  EXPECT_TRUE(input->isNickNameInput);
  Run(0.3f);
  ASSERT_TRUE(input->viewReady());
  EXPECT_EQ(shown()->fontSize(), 22);
  EXPECT_FLOAT_EQ(shown()->color().a, 1.0f);
  // The offset's size counts, whatever its sign.
  EXPECT_FLOAT_EQ(textRect()->rect().width, 300 - 30);
  Focus();
  TypeEach("abcdefgh");
  Type("i");
  EXPECT_EQ(field->text(), "abcdefgh");
  EXPECT_EQ(shown()->text(), "abcdefgh");
}

}  // namespace
