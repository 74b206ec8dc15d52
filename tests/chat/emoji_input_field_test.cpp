// The emoji input field: the length limit, same-length edits, tags from a panel, the text
// growing upward and clearing.
#include <gmock/gmock.h>

#include "chat/emojipro/emoji_input_field.h"
#include "core/util/utf16.h"
#include "emoji_fixture.h"

namespace {

using namespace chattest;

// Everything hangs below one root: the engine's InputField and the emoji component sit on the root
// itself, the displayed text three levels down. The tests change `field` and then compare the
// copies that must agree: the field's text, the component's mtext() and the shown text's
// lastText().
class EmojiInputFieldTest : public EmojiTest {
 protected:
  EmojiInputFieldTest() {
    auto* root = testsupport::PlaceUI("MsgInputField", canvas->transform(), {100, 100}, {300, 40});
    field = root->AddComponent<engine::InputField>();
    auto* content = engine::GameObject::CreateUI("EmojiInputConent", root->transform());
    auto* viewport = engine::GameObject::CreateUI("Viewport", content->transform());
    for (auto* go : {content, viewport}) {
      go->rectTransform()->SetAnchorMin({0, 0});
      go->rectTransform()->SetAnchorMax({1, 1});
      go->rectTransform()->SetSizeDelta({0, 0});
    }
    auto* text = engine::GameObject::CreateUI("Text", viewport->transform());
    auto* rt = text->rectTransform();
    // Both vertical anchors are at the bottom and the pivot is at the foot, so sizeDelta.y is the
    // height itself. The 40 here equals the root's height and is the figure the growth test
    // subtracts.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, 40});
    shown = text->AddComponent<Trelm_EmojiTextPro>();
    shown->SetFontSize(20);
    text->AddComponent<engine::ContentSizeFitter>();
    // Added last, when the Text child already exists. The component is not handed that child; the
    // limit test asserts that emojiText() is this very object.
    input = root->AddComponent<Trelm_EmojiInputFiledPro>();
    Frame();
  }
  engine::RectTransform* textRect() { return shown->rectTransform(); }

  engine::InputField* field = nullptr;
  Trelm_EmojiTextPro* shown = nullptr;
  Trelm_EmojiInputFiledPro* input = nullptr;
};

TEST_F(EmojiInputFieldTest, TheLimitCutsAPasteAndUndoesTypingPastIt) {
  ASSERT_EQ(shown, input->emojiText());
  EXPECT_TRUE(shown->isInputText());
  // Starting from an empty field, 250 characters arrive at once and the first 200 are kept, while
  // lastInputValue() stays empty.
  field->SetText(std::string(250, 'a'));
  EXPECT_EQ(field->text(), std::string(200, 'a'));
  EXPECT_EQ(input->mtext(), std::string(200, 'a'));
  EXPECT_EQ(shown->lastText(), std::string(200, 'a'));
  EXPECT_EQ(input->lastInputValue(), "");

  input->ClearText();
  field->SetText("hi");
  EXPECT_EQ(input->lastInputValue(), "hi");
  // 2 + 240 = 242 characters is also past the limit, but now there is an earlier value, so the
  // whole edit is rolled back to "hi" instead of being cut at 200.
  field->SetText("hi" + std::string(240, 'b'));
  EXPECT_EQ(field->text(), "hi");
  EXPECT_EQ(input->mtext(), "hi");
  EXPECT_EQ(shown->lastText(), "hi");
  // The next edit is handled again (no event is swallowed).
  field->SetText("hi!");
  EXPECT_EQ(input->mtext(), "hi!");
}

TEST_F(EmojiInputFieldTest, ACutNeverSplitsASurrogatePair) {
  const std::string grin = "\xF0\x9F\x98\xAC";  // U+1F62C, two UTF-16 units
  // The emoji takes units 200 and 201, so a plain cut at 200 would keep only its first half. The
  // cut falls back to 199 and drops the emoji whole.
  field->SetText(std::string(199, 'a') + grin + std::string(60, 'b'));
  EXPECT_EQ(input->mtext(), std::string(199, 'a'));
  EXPECT_EQ(core::Utf16Length(field->text()), 199u);
  field->SetText("");
  // One letter fewer puts the emoji on units 199 and 200: it fits exactly and stays.
  field->SetText(std::string(198, 'a') + grin + std::string(60, 'b'));
  EXPECT_EQ(input->mtext(), std::string(198, 'a') + grin);
}

TEST_F(EmojiInputFieldTest, ASameLengthEditShowsOnlyWhenEditingEnds) {
  std::string reported;
  input->OnInputEndEdit = [&](const std::string& v) { reported = v; };
  field->SetText("ab");
  EXPECT_EQ(shown->lastText(), "ab");
  field->SetText("ac");
  EXPECT_EQ(shown->lastText(), "ab");
  // SetText does not end the edit, so the event is raised by hand. Only then does the shown text
  // catch up from "ab" to "ac".
  field->onEndEdit.Invoke(field->text());
  EXPECT_EQ(shown->lastText(), "ac");
  EXPECT_EQ(input->mtext(), "ac");
  EXPECT_EQ(reported, "ac");
}

TEST_F(EmojiInputFieldTest, AddEmojiAppendsTagsThatShowAsEmoji) {
  field->SetText("hi");
  // The type word follows the key here, and a device emoji has none. The item tests write it in
  // front, as in {Button#b1}; both orders turn into items.
  input->AddEmoji("Emoji_0", EmojiType::GIFEmoji);
  EXPECT_EQ(field->text(), "hi{Emoji_0GIF}");
  input->AddEmoji("1f62c", EmojiType::MobileEmoji);
  EXPECT_EQ(field->text(), "hi{Emoji_0GIF}{1f62c}");
  input->AddEmoji("CoustemEmoji_05", EmojiType::StaticEmoji);
  input->AddEmoji("#b1", EmojiType::Button);
  input->AddEmoji("#v1", EmojiType::Video);
  input->AddEmoji("https://survey-host.example/", EmojiType::hyperlink);
  EXPECT_EQ(input->mtext(),
            "hi{Emoji_0GIF}{1f62c}{CoustemEmoji_05Static}{#b1Button}{#v1Video}{https://survey-host.example/Url}");
  Settle();
  // Five pictures and the link (one item per line it covers in the 300-unit field).
  size_t links = 0;
  for (const auto& item : shown->items()) links += item->mEmojiType == EmojiType::hyperlink;
  EXPECT_EQ(shown->items().size() - links, 5u);
  EXPECT_GE(links, 1u);
  // An input text sits 2 lower than a plain one.
  const auto& gif = *shown->emojiData().at(2);
  auto* r = shown->items()[0]->mRect.Get();
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->anchoredPosition.y, gif.position.y);
}

TEST_F(EmojiInputFieldTest, ALongTextGrowsUpwardAndClearingEmptiesEverything) {
  std::string longText;
  for (int i = 0; i < 12; ++i) longText += "word" + std::to_string(i) + " ";
  field->SetText(longText);
  Frame();
  const float preferred = shown->preferredHeight();
  ASSERT_GT(preferred, 40.0f);
  // The text rises by what does not fit: a preferred height of 64 would give y 24 and a height of
  // 64. The assertion above makes sure there is such an excess.
  EXPECT_FLOAT_EQ(textRect()->anchoredPosition.y, preferred - 40.0f);
  EXPECT_FLOAT_EQ(textRect()->rect().height, preferred);

  field->SetText("x");
  Frame();
  EXPECT_FLOAT_EQ(textRect()->anchoredPosition.y, 0.0f);
  // A short text goes back to the full 40, not down to the height of its single line.
  EXPECT_FLOAT_EQ(textRect()->rect().height, 40.0f);

  input->ClearText();
  EXPECT_EQ(input->mtext(), "");
  EXPECT_EQ(input->lastInputValue(), "");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(shown->text(), "");
  // Typing afterwards compares against the empty value again.
  field->SetText("y");
  EXPECT_EQ(input->mtext(), "y");
}

}  // namespace
