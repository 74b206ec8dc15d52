// The table quick-chat window and the private emoji window over their packaged templates,
// driven by injected taps: the emoji grid and the phrase list with their separators, the two
// switches, a tapped item sending through the table's port, and how it looks; the private
// window's names in use; the face button's code.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "chat/quick/emoji_define.h"
#include "chat/quick/ld_q_chat_window.h"
#include "chat/quick/pri_q_chat_window.h"
#include "core/event_manager.h"
#include "support/screenshot.h"
#include "ui/framework/ui_event_control.h"
#include "chat/quick/quick_items.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_renderer.h"
#include "quick_fixture.h"
#include "support/drawn_text.h"

namespace {

using namespace Trelm::Chat;
using testsupport::ScreenRectOf;

class LDQChatWindowTest : public quickchattest::QuickChatTest {
 protected:
  void SetUp() override {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
    phraseTables["Ludo"] = R"([{"key": "p0", "English": "Zero"}, {"key": "p1", "English": "One"},
      {"key": "p2", "English": "Two"}, {"key": "p3", "English": "Line\nbreak"}, {"key": "p4", "English": "Four"}])";
    CopyWindows({"LDQChatWindow", "PriQChatWindow"});
    StartChat();
    ConfigConter::LoadAllConfig();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    WorldManager::curWorldEnum = WorldEnum::LudoWorld;
    auto port = std::make_shared<TableChatPort>();
    port->send = [this](const std::string& t, int32_t type, bool) { sent.emplace_back(t, type); };
    GMMsgCtrl::InstallPort(WorldEnum::LudoWorld, port);
  }
  void TearDown() override {
    EmojiDefine::SetUsingEmojiIds({});
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }
  LDQChatWindow* Open() {
    auto* w = ui().PopUpWindow<LDQChatWindow>();
    Run(0.1f);
    return w;
  }
  void Tap(const engine::Component* c) {
    const engine::RectInt r = ScreenRectOf(c);
    es->InjectClick({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Run(0.05f);
  }
  static std::vector<int> GridLines(LDQChatWindow* w) {
    std::vector<int> on;
    auto* grid = w->dataComponent()->EmojisLoopGridView.Get();
    for (int i = 0; i < grid->ItemTotalCount(); ++i)
      if (auto* item = grid->GetShownItemByItemIndex(i)) {
        auto* emoji = item->GetComponent<EmojiItem>();
        if (!emoji || !emoji->lineObj) {
          ADD_FAILURE() << "item " << i << " is no emoji item with a separator";
          continue;
        }
        if (emoji->lineObj->activeSelf()) on.push_back(i);
      }
    return on;
  }
  static std::vector<int> ListLines(LDQChatWindow* w) {
    std::vector<int> on;
    auto* list = w->dataComponent()->WordsLoopListView2.Get();
    for (int i = 0; i < list->ItemTotalCount(); ++i)
      if (auto* item = list->GetShownItemByItemIndex(i)) {
        auto* phrase = item->GetComponent<ChatItem>();
        if (!phrase || !phrase->line) {
          ADD_FAILURE() << "item " << i << " is no phrase item with a separator";
          continue;
        }
        if (phrase->line->activeSelf()) on.push_back(i);
      }
    return on;
  }

  engine::EventSystem* es = nullptr;
  std::vector<std::pair<std::string, int32_t>> sent;

 private:
  int savedW_ = engine::Screen::width, savedH_ = engine::Screen::height;
};

TEST_F(LDQChatWindowTest, SeparatorsSwitchesAndATappedItemSends) {
  EmojiDefine::SetUsingEmojiIds({2701, 2702, 2703, 2704, 2705, 2706, 2707});
  LDQChatWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->dataComponent(), nullptr);
  auto* d = w->dataComponent();
  EXPECT_EQ(w->emojiNames().size(), 7u);
  EXPECT_EQ(d->EmojisLoopGridView->ItemTotalCount(), 7);
  EXPECT_EQ(GridLines(w), (std::vector<int>{0, 2, 4}));

  // The phrase switch swaps the views; the phrase list shows its separators but on the last.
  Tap(d->WordsToggle.Get());
  EXPECT_TRUE(d->WordsLoopListView2->gameObject()->activeSelf());
  EXPECT_FALSE(d->EmojisLoopGridView->gameObject()->activeSelf());
  EXPECT_FALSE(d->EmojisTrans->activeSelf());
  EXPECT_EQ(d->WordsLoopListView2->ItemTotalCount(), 5);
  EXPECT_EQ(ListLines(w), (std::vector<int>{0, 1, 2, 3}));
  auto* first = d->WordsLoopListView2->GetShownItemByItemIndex(0)->GetComponent<ChatItem>();
  EXPECT_EQ(first->text->text(), "Zero");

  // A tapped phrase goes out through the table's port and the window hides.
  Tap(first);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::make_pair(std::string("p0"), 3));
  EXPECT_FALSE(w->Visible);

  // Again, and back to the emojis: a tapped emoji sends its name as an emoji line.
  w = Open();
  Tap(d->EmojisToggle.Get());
  EXPECT_TRUE(d->EmojisLoopGridView->gameObject()->activeSelf());
  EXPECT_TRUE(d->EmojisTrans->activeSelf());
  EXPECT_FALSE(d->WordsLoopListView2->gameObject()->activeSelf());
  Tap(d->EmojisLoopGridView->GetShownItemByItemIndex(2));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], std::make_pair(std::string("common_phiz_crying"), 2));
  EXPECT_FALSE(w->Visible);

  // The close button only hides.
  w = Open();
  Tap(d->CloseButton.Get());
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(LDQChatWindowTest, LooksLikeAGridOfEmojiCells) {
  LDQChatWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto* grid = w->dataComponent()->EmojisLoopGridView.Get();
  ASSERT_EQ(grid->ItemTotalCount(), 8);  // no slots: the eight built-in emojis
  auto png = testsupport::Screenshot("ld_q_chat_window");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 960);
  auto pixels = [](const engine::RectInt& r) { return engine::ScreenCapture::ReadScreenPixels(r); };
  auto white = [](const engine::Color32& c) { return c.r > 245 && c.g > 245 && c.b > 245; };
  // Each cell is a white card on the grid's grey; the separator is a darker stripe at the
  // cell's right edge, shown on the even cells but the last.
  for (int i : {0, 1, 2, 3, 6, 7}) {
    auto* item = grid->GetShownItemByItemIndex(i);
    ASSERT_NE(item, nullptr) << i;
    const engine::RectInt cell = ScreenRectOf(item);
    const auto mid = pixels({cell.x + 4, cell.y + cell.height / 2 - 2, 6, 4});
    EXPECT_EQ(std::count_if(mid.begin(), mid.end(), white), 24) << i;
    const auto edge = pixels({cell.x + cell.width - 1, cell.y + cell.height / 2 - 2, 1, 4});
    const bool line = std::none_of(edge.begin(), edge.end(), white);
    EXPECT_EQ(line, i % 2 == 0 && i != 7) << i;
  }
}

TEST_F(LDQChatWindowTest, PrivateWindowOffersTheNamesInUseAndFollowsTheirChanges) {
  auto* w = ui().PopUpWindow<PriQChatWindow>();
  Run(0.1f);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->dataComponent(), nullptr);
  auto* grid = w->dataComponent()->EmojisLoopGridView.Get();
  // No ids in use: every built-in key, in the catalogue's order.
  std::vector<std::string> all;
  for (const auto& [id, name] : EmojiDefine::builtinNamesById()) all.push_back(name);
  EXPECT_EQ(w->emojiNames(), all);
  EXPECT_EQ(grid->ItemTotalCount(), 8);
  ASSERT_NE(testsupport::Screenshot("pri_q_chat_window"), nullptr);
  auto whiteAt = [](const engine::RectInt& cell) {
    const auto mid = engine::ScreenCapture::ReadScreenPixels({cell.x + 4, cell.y + cell.height / 2 - 2, 6, 4});
    return std::all_of(mid.begin(), mid.end(), [](const engine::Color32& c) { return c.r > 245 && c.g > 245 && c.b > 245; });
  };
  // Eight white cards on the grid, one per built-in key.
  for (int i = 0; i < 8; ++i) {
    ASSERT_NE(grid->GetShownItemByItemIndex(i), nullptr) << i;
    EXPECT_TRUE(whiteAt(ScreenRectOf(grid->GetShownItemByItemIndex(i)))) << i;
  }
  const engine::RectInt fourth = ScreenRectOf(grid->GetShownItemByItemIndex(3));

  EmojiDefine::SetUsingEmojiIds({30001, -1, 2708});
  UIEventControl::Dispatch(UIEventEnum::RefershUseingEmojiList);
  Run(0.05f);
  EXPECT_EQ(w->emojiNames(), (std::vector<std::string>{"common_phiz_30001", "common_phiz_-1", "common_phiz_surprise"}));
  EXPECT_EQ(grid->ItemTotalCount(), 3);
  auto* empty = grid->GetShownItemByItemIndex(1)->GetComponent<EmojiItem>();
  EXPECT_TRUE(empty->noneObj->activeSelf());  // an empty slot
  EXPECT_FALSE(empty->button->interactable());
  EXPECT_EQ(grid->GetShownItemByItemIndex(3), nullptr);
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/pri_q_chat_window_in_use.png"));
  EXPECT_TRUE(whiteAt(ScreenRectOf(grid->GetShownItemByItemIndex(2))));
  EXPECT_FALSE(whiteAt(ScreenRectOf(grid->GetShownItemByItemIndex(1))));  // the empty slot is greyed
  EXPECT_FALSE(whiteAt(fourth));  // the fourth card went with the names no longer offered

  Tap(w->dataComponent()->CloseButton.Get());
  EXPECT_FALSE(w->Visible);
  EXPECT_FALSE(grid->gameObject()->activeSelf());
  // Shown again: the grid is back with the names as they are now.
  EmojiDefine::SetUsingEmojiIds({});
  ui().PopUpWindow<PriQChatWindow>();
  Run(0.1f);
  EXPECT_TRUE(grid->gameObject()->activeSelf());
  EXPECT_EQ(grid->ItemTotalCount(), 8);

  // A closed window's listener is gone with it.
  const size_t listeners = UIEventControl::ListenerCount(UIEventEnum::RefershUseingEmojiList);
  ui().DestroyWindow("PriQChatWindow");
  Run(0.1f);
  EXPECT_EQ(UIEventControl::ListenerCount(UIEventEnum::RefershUseingEmojiList), listeners - 1);
}

struct CodeSink {
  std::vector<std::string> codes;
  void On(const std::string& c) { codes.push_back(c); }
};

TEST_F(LDQChatWindowTest, FaceButtonRaisesItsCode) {
  CodeSink sink;
  EventManager::Instance().EmojiCodeChosen.AddListener(&sink, &CodeSink::On);
  auto* canvasRoot = uiRoot->transform();
  auto* face = engine::GameObject::CreateUI("Image (12)", canvasRoot);
  face->AddComponent<engine::Image>();
  auto* item = face->AddComponent<QFaceItem>();
  EXPECT_EQ(item->itemName, "A012");
  ASSERT_NE(item->button.Get(), nullptr);
  EXPECT_EQ(item->button->gameObject()->rectTransform()->sizeDelta, engine::Vector2(98, 98));
  item->button->onClick.Invoke();
  EXPECT_EQ(sink.codes, std::vector<std::string>{"[A012]"});
  // While disabled it does not listen.
  item->SetEnabled(false);
  item->button->onClick.Invoke();
  EXPECT_EQ(sink.codes.size(), 1u);
  EventManager::Instance().EmojiCodeChosen.RemoveListener(&sink, &CodeSink::On);
}

}  // namespace
