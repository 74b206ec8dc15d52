// The sample chat panel and emoji panel end to end, and a screenshot of a chat line with a
// device emoji, a GIF, a still emoji and a link.
#include <gmock/gmock.h>

#include <filesystem>

#include "chat/emojipro/emoji_panels.h"
#include "emoji_fixture.h"
#include "engine/render/frame_buffer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_renderer.h"
#include "support/drawn_text.h"

namespace {

using namespace chattest;

engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                          engine::Vector2 size) {
  return testsupport::PlaceUI(name, parent, pos, size);
}
// With the anchors in opposite corners and no extra size, the rectangle equals its parent's and
// follows it when the parent changes size.
void Stretch(engine::GameObject* go) {
  auto* rt = go->rectTransform();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
}

// The constructor builds the tree of named children first and adds the chat panel last. From there
// a test types into `field`, sends, and looks at the bubbles the panel lists, or opens the emoji
// panel and lets it write into the same field.
class EmojiPanelsTest : public EmojiTest {
 protected:
  EmojiPanelsTest() {
    // The chat panel's children as its layout names them.
    root = Child("PanelRoot", canvas->transform(), {0, 0}, {960, 540});
    auto* panelGo = Child("ChatPanel", root->transform(), {40, 20}, {880, 500});
    auto* down = Child("DownHorizontal", panelGo->transform(), {0, 0}, {880, 60});
    auto* msg = Child("MsgInputField", down->transform(), {0, 10}, {600, 40});
    field = msg->AddComponent<engine::InputField>();
    auto* c = engine::GameObject::CreateUI("EmojiInputConent", msg->transform());
    Stretch(c);
    auto* v = engine::GameObject::CreateUI("Viewport", c->transform());
    Stretch(v);
    auto* t = engine::GameObject::CreateUI("Text", v->transform());
    Stretch(t);
    t->AddComponent<Trelm_EmojiTextPro>();
    t->AddComponent<engine::ContentSizeFitter>();
    for (const char* b : {"SendButton", "EmojiButton"}) {
      // `b` is a C string, so it is wrapped in std::string to compare letters and not pointers.
      // The buttons land at x 620 and 750, clear of the 600-wide input.
      auto* go = Child(b, down->transform(), {std::string(b) == "SendButton" ? 620.0f : 750.0f, 10}, {100, 40});
      go->AddComponent<engine::Image>();
      go->AddComponent<engine::Button>();
    }
    auto* view = Child("ChatView", panelGo->transform(), {0, 70}, {880, 430});
    view->AddComponent<engine::ScrollRect>();
    auto* vp = engine::GameObject::CreateUI("Viewport", view->transform());
    Stretch(vp);
    auto* content = engine::GameObject::CreateUI("Content", vp->transform());
    auto* crt = content->rectTransform();
    // Content hangs from the top edge with its pivot at the top left: a bubble at y 0 is at the
    // very top, later ones have negative y, and sizeDelta.y is the height itself.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0, 1});
    crt->SetSizeDelta({0, 0});
    panel = panelGo->AddComponent<Trelm_ChatPanel>();
    Frame();
  }
  // Replaces the whole text of the field; it does not append to what is there.
  void Type(const std::string& s) { field->SetText(s); }
  Trelm_ChatItem* Bubble(size_t i) { return panel->mChatItemsList.at(i).Get(); }

  engine::GameObject* root = nullptr;
  engine::InputField* field = nullptr;
  Trelm_ChatPanel* panel = nullptr;
};

TEST_F(EmojiPanelsTest, SendingStacksBubblesThirtyApartAndNeverWiderThan757) {
  ASSERT_NE(panel->mInput.Get(), nullptr);
  ASSERT_NE(panel->mContent.Get(), nullptr);
  // Nothing has been typed yet, and sending an empty input must add no bubble.
  panel->SendClick();
  EXPECT_TRUE(panel->mChatItemsList.empty());

  Type("hello {1f62c}");
  panel->SendClick();
  ASSERT_EQ(panel->mChatItemsList.size(), 1u);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(panel->mInput.Get()->mtext(), "");
  std::string longLine;
  // Forty times five characters is 200, exactly the length the emoji input allows, so the line is
  // sent uncut.
  for (int i = 0; i < 40; ++i) longLine += "chat ";
  Type(longLine);
  // The second line goes through the button's event instead of SendClick(), which also checks that
  // the button is wired to it.
  panel->mSendButton.Get()->onClick.Invoke();
  ASSERT_EQ(panel->mChatItemsList.size(), 2u);

  auto* first = Bubble(0);
  auto* second = Bubble(1);
  const float h1 = first->mBgRect.Get()->sizeDelta.y, h2 = second->mBgRect.Get()->sizeDelta.y;
  EXPECT_FLOAT_EQ(first->gameObject()->rectTransform()->anchoredPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(second->gameObject()->rectTransform()->anchoredPosition.y, -h1 - 30);
  // Each bubble counts with its height and a gap of 30, the last one included. Heights of 40 and
  // 100 would put the second bubble at -70 and make the content 40 + 30 + 100 + 30 = 200 high.
  EXPECT_FLOAT_EQ(panel->CalculationContentSize(), h1 + 30 + h2 + 30);
  EXPECT_FLOAT_EQ(panel->mContent.Get()->sizeDelta.y, h1 + h2 + 60);
  // The long line stops at the widest allowed bubble and grows in height instead, while the short
  // one stays narrower.
  EXPECT_FLOAT_EQ(second->mBgRect.Get()->sizeDelta.x, 757.0f);
  EXPECT_LT(first->mBgRect.Get()->sizeDelta.x, 757.0f);
  EXPECT_GT(h2, h1);  // the long line wrapped
}

TEST_F(EmojiPanelsTest, TheEmojiPanelBuildsEachGridOnceAndInsertsTheChosenTag) {
  panel->EmojiButtonClick();
  auto* emoji = panel->mEmojiPanel.Get();
  ASSERT_NE(emoji, nullptr);
  // The emoji panel is a sibling of the chat panel, not a child of it.
  EXPECT_EQ(emoji->transform()->parent(), panel->transform()->parent());
  Frame();  // started: the GIF grid is built
  auto& gif = emoji->grids[EmojiType::GIFEmoji];
  ASSERT_NE(gif.content.Get(), nullptr);
  EXPECT_EQ(gif.builds, 1);
  ASSERT_EQ(gif.content.Get()->childCount(), 1);
  EXPECT_TRUE(gif.scrollView.Get()->activeSelf());

  emoji->OnToggleChange(true, EmojiType::StaticEmoji);
  // A toggle also reports being switched off. That call must build nothing, so the Button grid
  // stays at 0 builds, and switching the still emoji on a second time reuses its grid.
  emoji->OnToggleChange(false, EmojiType::Button);
  emoji->OnToggleChange(true, EmojiType::StaticEmoji);
  auto& still = emoji->grids[EmojiType::StaticEmoji];
  EXPECT_EQ(still.builds, 1);
  EXPECT_EQ(still.content.Get()->childCount(), 1);
  EXPECT_TRUE(still.scrollView.Get()->activeSelf());
  EXPECT_FALSE(gif.scrollView.Get()->activeSelf());
  EXPECT_EQ(emoji->grids[EmojiType::Button].builds, 0);

  Type("hi");
  auto* item = gif.content.Get()->GetChild(0)->gameObject()->GetComponent<Trelm_EmojiPanelItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->key, "Emoji_0");
  // The GIF grid is hidden by now, but invoking the event directly needs no visible button. The
  // choice appends the tag to what was typed and closes the emoji panel.
  item->mButton.Get()->onClick.Invoke();
  EXPECT_EQ(field->text(), "hi{Emoji_0GIF}");
  EXPECT_FALSE(emoji->gameObject()->activeSelf());
  // `emoji` is the pointer taken after the first click, so this shows that the same panel object
  // is opened again.
  panel->EmojiButtonClick();
  EXPECT_TRUE(emoji->gameObject()->activeSelf());
}

TEST_F(EmojiPanelsTest, AChatLineShowsEachPictureInItsPlaceholderAndTheLinkInItsColour) {
  Type("hi {1f62c} and {Emoji_0GIF} and {CoustemEmoji_05Static} see {Urlhttps://www.korvel-link.example/news}");
  panel->SendClick();
  // Items appear a frame after the mesh is built, and they must have been drawn before their
  // pixels can be read.
  Frames(4, 0.02f);
  auto* text = Bubble(0)->mContentText.Get();
  ASSERT_NE(text, nullptr);
  // Three pictures and one link. A link gets an item for every line it covers, so exactly four
  // also means that it did not wrap.
  ASSERT_EQ(text->items().size(), 4u);

  // Relative to the working directory; a folder that already exists is no error.
  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/emoji_chat_line.png"));

  const engine::Color32 red(255, 0, 0, 255), yellow(255, 255, 0, 255);
  // Indexed by the GIF item's mFrameIndex below, so the colours must stand in the order of the
  // asset's frames.
  const engine::Color32 gifFrames[] = {{255, 128, 0, 255}, {128, 0, 255, 255}, {0, 128, 128, 255}};
  for (const auto& item : text->items()) {
    if (item->mEmojiType == EmojiType::hyperlink) continue;
    auto* img = item->mView.Get()->GetComponent<engine::Image>();
    engine::RectInt r = testsupport::ScreenRectOf(img);
    // The inner part of the picture's rectangle (away from its soft edge).
    engine::RectInt inner{r.x + 3, r.y + 3, r.width - 6, r.height - 6};
    // std::all_of is true for an empty range, so a picture shrunk to nothing would pass the colour
    // checks without this. A 24 x 24 picture leaves 18 x 18 here.
    ASSERT_GT(inner.width, 10);
    const auto pixels = engine::ScreenCapture::ReadScreenPixels(inner);
    // The comparison is exact: a single blended or foreign pixel in the inner part fails it.
    auto allAre = [&](std::initializer_list<engine::Color32> ok) {
      return std::all_of(pixels.begin(), pixels.end(), [&](const engine::Color32& p) {
        return std::any_of(ok.begin(), ok.end(), [&](const engine::Color32& c) { return p == c; });
      });
    };
    if (item->mEmojiType == EmojiType::MobileEmoji) {
      EXPECT_TRUE(allAre({red})) << "device emoji";
    }
    if (item->mEmojiType == EmojiType::StaticEmoji) {
      EXPECT_TRUE(allAre({yellow})) << "still emoji";
    }
    if (item->mEmojiType == EmojiType::GIFEmoji) {
      auto* gif = dynamic_cast<Trelm_GIFEmojiItem*>(item.get());
      // The GIF may have moved on during the frames above, so the expected colour follows its
      // current index. No frame runs after the drawing, so that index still names the picture on
      // screen.
      EXPECT_TRUE(allAre({gifFrames[gif->mFrameIndex]})) << "gif frame " << gif->mFrameIndex;
    }
  }
  // The link's glyphs are drawn in its colour: green ink inside the link rectangles.
  const auto& link = *std::find_if(text->items().begin(), text->items().end(),
                                   [](const auto& i) { return i->mEmojiType == EmojiType::hyperlink; });
  engine::RectInt lr = testsupport::ScreenRectOf(link->mView.Get()->GetComponent<engine::Button>());
  const auto pixels = engine::ScreenCapture::ReadScreenPixels(lr);
  const auto green = std::count_if(pixels.begin(), pixels.end(), [](const engine::Color32& p) {
    // The link colour #009900 has 153 green and no red or blue. Asking for more than 100 green
    // keeps the solid parts of the letters, while faint edges drop out, and so do white and grey,
    // whose red and blue are as high as their green.
    return p.g > 100 && p.r < 60 && p.b < 60;
  });
  EXPECT_GT(green, 40);
}

}  // namespace
