// Table chat end to end with the real table window: a line typed in the in-room chat window
// goes out as the Ludo chat command and its broadcast shows on the user's head and in the
// list; a quick-chat emoji goes out as an emoji line and another player's emoji shows on that
// player's head for 3 s; lines count on the badge while the chat window is closed.
#include <gtest/gtest.h>

#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/ld_q_chat_window.h"
#include "chat/quick/quick_items.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "games/ludo/table_window_fixture.h"
#include "social/chat/room/ui_ld_msg.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/text/text_pro.h"

namespace ludotabletest {
namespace {

using Game::Hall::UILDMsg;

// Serves both chat directions from one seated table: the user is at head 0 and player 2002 at head
// 1, which is why the checks on another player's bubbles read the nodes under Heads/1.
class TableChatTest : public LudoTableTest {
 protected:
  // The window and content copies and the template readers come before the base set-up, so they
  // are in place when it runs. The send interval is cleared so that a line sent by an earlier test
  // in the same process cannot hold back this one's. Seating comes last, since it needs the match
  // already entered.
  void SetUp() override {
    CopyWindows({"UILDMsg", "LDQChatWindow"});
    CopyContent("Assets/GameData/GameHall/Data/TxtData/Chat/Ludo.json");
    Trelm::Chat::RegisterQuickChatTemplateReaders();
    LudoTableTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::RegisterRoomChatWindow();
    Trelm::Chat::GMMsgCtrl::ResetSendInterval();
    EnterByMatch();
    if (HasFatalFailure()) return;
    Seat(L::Red, {{2002, L::Green}});
  }
  // The canvases are brought up to date first, because the tap point is the centre of the
  // component's screen rectangle and a stale layout would put it elsewhere. A null component fails
  // here but returns only from this helper, so the calling test runs on.
  void TapComponent(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    TapAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Wait(0.6f);
  }
  std::vector<L::GameRoomPlayerChatToAllRequestAndResponse> SentLines() const {
    return Sent<L::GameRoomPlayerChatToAllRequestAndResponse>(halltest::kLudoMsg, L::LudoPlayerChatAll);
  }
  // Plays the server's part: idx names the speaker, so the same helper can speak for whichever
  // player is seated. The closing frame lets the table handle the message before the caller checks
  // it.
  void Broadcast(int32_t idx, const std::string& text, L::ChatType type) {
    L::GameRoomPlayerChatToAllRequestAndResponse m;
    m.set_command(L::LudoPlayerChatAll);
    m.set_idx(idx);
    m.set_roomid(kRoom);
    m.set_msg(text);
    m.set_type(type);
    PushLudo(L::LudoPlayerChatAll, m);
    Frame();
  }
  // A missing bubble node and a missing text component both give an empty string, so a caller's
  // search for the line fails with a readable message instead of crashing.
  std::string BubbleText(int seat) {
    engine::GameObject* t = Node("Game/Heads/" + std::to_string(seat) + "/Chat/Msg/Image/Text");
    auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
  }
};

TEST_F(TableChatTest, ATypedLineGoesOutAndItsBroadcastShowsOnTheHeadAndInTheList) {
  ASSERT_FALSE(HasFatalFailure());
  Tap("Panel/Bottom/Msg");
  Wait(0.6f);
  auto* w = ui().GetWindw<UILDMsg>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Visible);
  ASSERT_TRUE(table()->chatOpened);
  w->input->SetText("good luck");
  TapComponent(w->sendButton.Get());
  ASSERT_TRUE(Until([&] { return !SentLines().empty(); }));
  // The captured message is kept because it is later pushed back unchanged as the server's
  // broadcast.
  const auto sent = SentLines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command(), L::LudoPlayerChatAll);
  EXPECT_EQ(sent[0].idx(), kUserId);
  EXPECT_EQ(sent[0].roomid(), kRoom);
  EXPECT_EQ(sent[0].msg(), "good luck");
  EXPECT_EQ(sent[0].type(), L::Txt);
  // Nothing here taps a close button: sending the line is what closes the window.
  EXPECT_FALSE(w->Visible);
  EXPECT_FALSE(table()->chatOpened) << "closing the chat window lets lines count again";

  // The server's broadcast of the line: on head 0 and in the list.
  PushLudo(L::LudoPlayerChatAll, sent[0]);
  Frame();
  EXPECT_TRUE(Shown("Game/Heads/0/Chat/Msg"));
  EXPECT_NE(BubbleText(0).find("good luck"), std::string::npos) << BubbleText(0);
  EXPECT_FALSE(Shown("Panel/Bottom/Msg/RedPoint")) << "the own line is not unread";
  auto shot = testsupport::Screenshot("ludo_table_chat_line");
  ASSERT_NE(shot, nullptr);

  // Another player's lines count while the window is closed.
  Broadcast(2002, "hi", L::Txt);
  Broadcast(2002, "there", L::Txt);
  EXPECT_TRUE(Shown("Panel/Bottom/Msg/RedPoint"));
  auto* badge = Node("Panel/Bottom/Msg/RedPoint/redText")->GetComponent<Trelm::UGUIPro::TextPro>();
  // The user's own line came in while the window was closed too, so a count that included it would
  // read 3.
  EXPECT_EQ(badge->text(), "2");
  EXPECT_TRUE(Shown("Game/Heads/1/Chat/Msg"));

  Tap("Panel/Bottom/Msg");
  Wait(0.6f);
  ASSERT_TRUE(w->Visible);
  EXPECT_FALSE(Shown("Panel/Bottom/Msg/RedPoint"));
  // Three lines are the user's own plus "hi" and "there". All of them arrived while the window was
  // closed, so the list must keep lines it is not showing; the oldest is at index 0.
  ASSERT_EQ(w->list->ItemTotalCount(), 3);
  auto* own = w->list->GetShownItemByItemIndex(0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->ItemPrefabName(), "msgTextItem_me");
}

TEST_F(TableChatTest, AQuickEmojiGoesOutAsAnEmojiAndAnotherPlayersShowsOnTheirHeadForThreeSeconds) {
  ASSERT_FALSE(HasFatalFailure());
  Tap("Panel/Bottom/Emoji");
  Wait(0.3f);
  auto* w = ui().GetWindw<Trelm::Chat::LDQChatWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Visible);
  auto* d = w->dataComponent();
  ASSERT_NE(d, nullptr);
  // The toggle is optional in the window. Where there is one, it is tapped so that the emoji page
  // is up before its grid is read.
  if (d->EmojisToggle) TapComponent(d->EmojisToggle.Get());
  ASSERT_GT(d->EmojisLoopGridView->ItemTotalCount(), 0);
  auto* first = d->EmojisLoopGridView->GetShownItemByItemIndex(0)->GetComponent<Trelm::Chat::EmojiItem>();
  ASSERT_NE(first, nullptr);
  // The key is copied before the tap, so the later comparison does not depend on the grid item
  // still being there.
  const std::string name = first->key;
  TapComponent(first);
  ASSERT_TRUE(Until([&] { return !SentLines().empty(); }));
  const auto sent = SentLines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].msg(), name);
  EXPECT_EQ(sent[0].type(), L::Emoji);
  EXPECT_EQ(sent[0].roomid(), kRoom);

  Broadcast(2002, "common_phiz_like", L::Emoji);
  EXPECT_TRUE(Shown("Game/Heads/1/Chat/Emoji"));
  EXPECT_FALSE(Shown("Game/Heads/1/Chat/Msg")) << "an emoji is no text bubble";
  EXPECT_FALSE(Shown("Game/Heads/0/Chat/Emoji"));
  // The two waits bracket the three seconds: at about 2.7 s the emoji must still be up, and at
  // about 3.3 s it must be gone.
  Wait(2.7f);
  EXPECT_TRUE(Shown("Game/Heads/1/Chat/Emoji"));
  Wait(0.6f);
  EXPECT_FALSE(Shown("Game/Heads/1/Chat/Emoji"));
}

}  // namespace
}  // namespace ludotabletest
