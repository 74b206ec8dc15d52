// The in-room chat line on an overlay canvas with a fixture table port: phrase and emoji
// bubbles, the sender's marks, and the long-press report button under injected pointers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "chat/emojipro/emoji_framework.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/msg_item.h"
#include "chat/quick/quick_hooks.h"
#include "engine/resources/resources.h"
#include "engine/resources/texture2d.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_renderer.h"
#include "quick_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "support/ui_builders.h"

namespace {

using namespace Trelm::Chat;
using Trelm_EmojiFramework::Trelm_EmojiTextPro;
using testsupport::PlaceUI;

// The signed-in user, a seated player and a spectator. The fixture's port reports any other id as
// not known.
constexpr int32_t kMe = 7, kSeated = 8, kWatcher = 9;

// Makes Ludo the current world and installs a port for it, which tells a chat line who its sender
// is. The signed-in user comes from a global hook, so that hook is saved and put back along with
// the screen size; otherwise later tests would still run as kMe.
class MsgItemTest : public quickchattest::QuickChatTest {
 protected:
  void SetUp() override {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
    // Filled in before StartChat and LoadAllConfig, so the phrases are there when the tables are
    // loaded. One holds a line break, the other is wider than a bubble's text may be.
    phraseTables["Ludo"] = R"([{"key": "two_lines", "English": "Good\ngame"},
      {"key": "long", "English": "This phrase is long enough to need more than one line in a chat bubble"}])";
    StartChat();
    ConfigConter::LoadAllConfig();
    WorldManager::curWorldEnum = WorldEnum::LudoWorld;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::CreateUI("ChatCanvas")->AddComponent<engine::Canvas>();
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    auto port = std::make_shared<TableChatPort>();
    // Seat -1 with seated false makes kWatcher the spectator. The other two share seat 1 and
    // differ in vipLevel, 3 for kSeated and 0 for kMe.
    port->sender = [](int32_t id) {
      ChatSender s;
      s.known = id == kMe || id == kSeated || id == kWatcher;
      s.seat = id == kWatcher ? -1 : 1;
      s.seated = id != kWatcher;
      s.vipLevel = id == kSeated ? 3 : 0;
      return s;
    };
    GMMsgCtrl::InstallPort(WorldEnum::LudoWorld, port);
    // Kept before the hook is replaced; the other way round, TearDown would restore the test's own
    // function.
    savedUser_ = QuickChatHooks::signedInUserId;
    QuickChatHooks::signedInUserId = [] { return int64_t{kMe}; };
  }
  void TearDown() override {
    QuickChatHooks::signedInUserId = savedUser_;
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }

  // A line of the in-room chat window's history, from its template, with a report button.
  HistoryChatItem* MakeItem() {
    auto tpl = engine::Resources::Load<engine::Template>("Prefabs/Chat/HistoryChatItem");
    // EXPECT and not ASSERT, because ASSERT_NE can stand only in a function that returns void. A
    // missing template therefore gives a null item, which the tests assert on themselves.
    EXPECT_NE(tpl, nullptr);
    engine::GameObject* go = tpl ? tpl->Instantiate(canvas->transform()) : nullptr;
    if (!go) return nullptr;
    go->rectTransform()->SetAnchoredPosition({20, 20});
    auto* item = go->GetComponent<HistoryChatItem>();
    auto* report = PlaceUI("Report", canvas->transform(), {0, 0}, {120, 60});
    report->AddComponent<engine::Image>();
    item->SetReport(report->AddComponent<engine::Button>(), false);
    // Hidden once the item has it, so a test that later finds it active knows that the item showed
    // it.
    report->SetActive(false);
    return item;
  }
  // Injected pointers take screen points, so the middle is worked out from the rectangle on
  // screen: a box at x = 20 that is 395 wide has its centre at 217.5.
  engine::Vector2 Centre(engine::RectTransform* r) {
    const engine::RectInt box = testsupport::ScreenRectOf(r);
    return {box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  }
  static GMMsg Line(int32_t from, const std::string& text) { return GMMsg(from, text, "Sender" + std::to_string(from)); }

  engine::EventSystem* es = nullptr;
  engine::Canvas* canvas = nullptr;

 private:
  decltype(QuickChatHooks::signedInUserId) savedUser_;
  // Initialised when the fixture is constructed, which is before SetUp changes the screen, so they
  // hold the former size.
  int savedW_ = engine::Screen::width, savedH_ = engine::Screen::height;
};

// One item shows the cases in turn, so going from an emoji back to a phrase must also switch the
// message object on again and give up the fixed bubble size. A key that names neither an emoji nor
// a phrase is shown as it stands.
TEST_F(MsgItemTest, PhraseAndEmojiBubbles) {
  HistoryChatItem* item = MakeItem();
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->m_MsgText.Get(), nullptr);
  ASSERT_NE(item->m_NameText.Get(), nullptr);
  struct Case {
    std::string text;
    bool emoji;
    std::string shown;  // the message text when no emoji shows
  };
  const Case cases[] = {
      {"two_lines", false, "Goodgame"},                            // line breaks removed
      {"common_phiz_like", true, ""},                              // a built-in emoji
      {"common_phiz_30001", true, ""},                             // a bought one
      {"common_phiz_99999", false, "common_phiz_99999"},           // no such emoji: its text
      {"not_a_key", false, "not_a_key"},                           // no such phrase: the key
  };
  for (const auto& c : cases) {
    item->SetBasicInfo(Line(kSeated, c.text), 0, true);
    EXPECT_EQ(item->emojiShown(), c.emoji) << c.text;
    EXPECT_EQ(item->m_MsgText->gameObject()->activeSelf(), !c.emoji) << c.text;
    const engine::Vector2 bubble = item->m_BubbleRect->sizeDelta;
    if (c.emoji) {
      // An emoji bubble has a fixed size, and its line is 190 - 125 = 65 higher than the bubble.
      // For text the difference is 55: (h + 100) - (h + 45).
      EXPECT_EQ(bubble, engine::Vector2(140, 125)) << c.text;
      EXPECT_FLOAT_EQ(item->CalculateHight(), 190) << c.text;
    } else {
      EXPECT_EQ(item->m_MsgText->text(), c.shown);
      const float w = item->m_MsgText->preferredWidth(), h = item->m_MsgText->preferredHeight();
      // The text width is capped at 350 before the 45 is added: a text 120 wide gives a bubble of
      // 165, one 500 wide gives 395.
      EXPECT_FLOAT_EQ(bubble.x, std::min(w, 350.0f) + 45) << c.text;
      EXPECT_FLOAT_EQ(bubble.y, h + 45) << c.text;
      EXPECT_FLOAT_EQ(item->CalculateHight(), h + 100) << c.text;
    }
  }
  // A long phrase wraps at 350: the bubble is never wider than 395.
  item->SetBasicInfo(Line(kSeated, "long"), 0, true);
  EXPECT_FLOAT_EQ(item->m_BubbleRect->sizeDelta.x, 395);
  EXPECT_EQ(item->m_MsgRect->sizeDelta.x, 350);
  EXPECT_GT(item->m_MsgText->preferredHeight(), 40);
}

// The same item changes sender several times, so each mark has to be cleared as well as set.
TEST_F(MsgItemTest, SenderMarksAndName) {
  HistoryChatItem* item = MakeItem();
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->m_MsgText.Get(), nullptr);
  ASSERT_NE(item->m_NameText.Get(), nullptr);
  item->SetBasicInfo(Line(kWatcher, "two_lines"), 0, true);
  EXPECT_TRUE(item->m_Eye->activeSelf());
  EXPECT_FALSE(item->m_Vip->activeSelf());
  item->SetBasicInfo(Line(kSeated, "two_lines"), 0, true);
  EXPECT_FALSE(item->m_Eye->activeSelf());
  EXPECT_TRUE(item->m_Vip->activeSelf());
  EXPECT_FALSE(item->m_IsMe);
  // Not asked for, or not at Ludo: no spectator mark.
  item->SetBasicInfo(Line(kWatcher, "two_lines"), 0, false);
  EXPECT_FALSE(item->m_Eye->activeSelf());
  // A player's name is text, never markup, and shortened.
  GMMsg named(kSeated, "two_lines", "<b>Bold</b>VeryLongName");
  item->SetBasicInfo(named, 0, true);
  // (the player form writes a typed "<" as "<" and an empty tag, so it stays a glyph)
  EXPECT_EQ(item->m_NameText->text().rfind("<<b></b>b>Bold", 0), 0u) << item->m_NameText->text();
  EXPECT_NE(item->m_NameText->text().find("..."), std::string::npos);
}

// A press let go after 0.3 seconds must do nothing, and one held for 0.4 must show the button
// while the pointer is still down.
TEST_F(MsgItemTest, ALongPressOnAnotherPlayersLineShowsTheReportButton) {
  HistoryChatItem* item = MakeItem();
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->m_MsgText.Get(), nullptr);
  ASSERT_NE(item->m_NameText.Get(), nullptr);
  item->SetBasicInfo(Line(kSeated, "two_lines"), 0, true);
  Frames(2);
  engine::GameObject* report = item->m_ReportBtn->gameObject();
  const engine::Vector2 at = Centre(item->m_BubbleRect.Get());
  es->InjectPointerDown(at);
  Run(0.3f);
  es->InjectPointerUp(at);
  // Running on after the release would reveal a press timer that was not stopped: 0.3 + 0.3
  // seconds is past the 0.4 that is enough below.
  Run(0.3f);
  EXPECT_FALSE(report->activeSelf());
  es->InjectPointerDown(at);
  Run(0.4f);
  EXPECT_TRUE(report->activeSelf());
  es->InjectPointerUp(at);
  // Placed 100 above the press, in front.
  EXPECT_NEAR(Centre(report->rectTransform()).y, at.y + 100 + 30, 2.0f);
  EXPECT_FLOAT_EQ(report->transform()->localPosition().z, -1);
  // A click also hides the button, which leaves it inactive for the loop below.
  item->m_ReportBtn->onClick.Invoke();
  EXPECT_FALSE(report->activeSelf());

  // Own lines and emoji lines give no report button.
  for (const GMMsg& m : {Line(kMe, "two_lines"), Line(kSeated, "common_phiz_like")}) {
    item->SetBasicInfo(m, 0, true);
    es->InjectPointerDown(at);
    // Longer than the 0.4 seconds that showed the button above, so its absence comes from the kind
    // of line and not from too short a press.
    Run(0.5f);
    es->InjectPointerUp(at);
    EXPECT_FALSE(report->activeSelf()) << m.text;
  }
}

TEST_F(MsgItemTest, LooksLikeANameAndAPhraseBubble) {
  HistoryChatItem* item = MakeItem();
  ASSERT_NE(item, nullptr);
  item->SetBasicInfo(Line(kSeated, "long"), 0, true);
  Frames(3);
  auto png = testsupport::Screenshot("history_chat_item");
  ASSERT_NE(png, nullptr);
  // The bubble is the light blue of its default picture; the phrase's dark letters sit on it,
  // and the sender's grey name above.
  const engine::RectInt bubble = testsupport::ScreenRectOf(item->m_BubbleRect.Get());
  // The widest bubble, 350 + 45, read in screen pixels.
  EXPECT_EQ(bubble.width, 395);
  // A patch of 8 x 8 that starts 2 pixels in from the bubble's corner. All 64 pixels must have the
  // bubble's colour, so a letter or a border reaching into it would fail the count.
  const auto corner = engine::ScreenCapture::ReadScreenPixels({bubble.x + 2, bubble.y + 2, 8, 8});
  EXPECT_EQ(std::count_if(corner.begin(), corner.end(),
                          [](const engine::Color32& c) { return c.b > 240 && c.r > 225 && c.r < 245; }),
            64);
  const auto text = engine::ScreenCapture::ReadScreenPixels(testsupport::ScreenRectOf(item->m_MsgText.Get()));
  EXPECT_GT(testsupport::CountInk(text, testsupport::Ink::DarkerThan(80)), 200);
  const auto name = engine::ScreenCapture::ReadScreenPixels(testsupport::ScreenRectOf(item->m_NameText.Get()));
  // The limit is 140 here and 80 for the phrase, because the grey of the name is lighter than the
  // phrase's letters.
  EXPECT_GT(testsupport::CountInk(name, testsupport::Ink::DarkerThan(140)), 50);
}

}  // namespace
