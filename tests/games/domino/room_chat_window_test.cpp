// The table's chat window at the Domino table: its packaged template opened by the table's
// talk button over the loopback room, lines broadcast by the server, typed lines sent as the
// Domino chat request, the quick-chat window's taps and the emoji bubbles over the heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/ld_q_chat_window.h"
#include "chat/quick/msg_item.h"
#include "chat/quick/quick_hooks.h"
#include "chat/quick/quick_items.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "games/domino/domino_head.h"
#include "games/domino/table_window_fixture.h"
#include "social/chat/room/ui_ld_msg.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

namespace dominotest {
namespace {

using Game::Domino::UIDomino;
using Game::Hall::UILDMsg;
using Trelm::Chat::HistoryChatItem;

class RoomChatTest : public TableWindowTest {
 protected:
  void SetUp() override {
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/UILDMsg.prefab");
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/LDQChatWindow.prefab");
    CopyContent("Assets/GameData/GameHall/Data/TxtData/Chat/Domino.json");
    moreToasts = R"({"key": "emptyInput", "value": "Type something first", "toastEnum": 0, "showErrorCode": false})";
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::Chat::RegisterQuickChatTemplateReaders();
    Game::Hall::RegisterRoomChatWindow();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    TableWindowTest::TearDown();
    GameData::Release();
  }

  static D::GameRoomPlayerChatToAllPub Line(int32_t idx, const std::string& msg) {
    D::GameRoomPlayerChatToAllPub pub;
    pub.set_command(D::PlayerChatAllPub);
    pub.set_idx(idx);
    pub.set_msg(msg);
    return pub;
  }
  void Broadcast(int32_t idx, const std::string& msg) { PushDomino(D::PlayerChatAllPub, Line(idx, msg)); }

  void Tap(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Run(0.6f);  // the pop-up's scale-in
  }
  // The table's talk button; the chat window once it shows.
  UILDMsg* OpenByTalkButton() {
    Tap(table()->chatButton.Get());
    UILDMsg* w = UILDMsg::Inst;
    return w && w->Visible ? w : nullptr;
  }
  static engine::LoopListViewItem2* Shown(UILDMsg* w, int32_t index) {
    return w->list ? w->list->GetShownItemByItemIndex(index) : nullptr;
  }
  static HistoryChatItem* ChatItem(UILDMsg* w, int32_t index) {
    auto* item = Shown(w, index);
    return item ? item->GetComponent<HistoryChatItem>() : nullptr;
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  // The chat requests the server received, as protoc reads them, once a later request has
  // arrived behind them on the one connection.
  std::vector<std::string> ChatRequests() {
    const size_t fetches = FramesOf(kDominoMsg, D::FetchRoomInfo);
    dmsg()->SendFetchRoomInfoReq();
    EXPECT_TRUE(Until([&] { return FramesOf(kDominoMsg, D::FetchRoomInfo) > fetches; }));
    std::vector<std::string> out;
    for (const auto& f : script->hall().Frames())
      if (f.frame.type == kDominoMsg && f.frame.command == D::PlayerChatAll)
        out.push_back(Raw(std::string(f.frame.body.begin(), f.frame.body.end())));
    return out;
  }
  static std::string RequestText(const std::string& text, int32_t type) {
    return "1: 100\n2: " + std::to_string(kRoomId) + "\n3: " + std::to_string(kUserId) + "\n4: \"" + text +
           "\"\n5: " + std::to_string(type) + "\n";
  }

  engine::EventSystem* es = nullptr;
};

TEST_F(RoomChatTest, OwnLinesUseTheOwnItemOthersTheOtherAndTheWindowDrawsBoth) {
  EnterTable();
  Broadcast(2002, "hello there");
  Broadcast(kUserId, "my own line");
  UILDMsg* w = OpenByTalkButton();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(UIDomino::chatWindowOpen);
  EXPECT_FALSE(table()->chatBadge->activeSelf()) << "the open window reads the lines";
  ASSERT_EQ(w->list->ItemTotalCount(), 2);
  ASSERT_NE(Shown(w, 0), nullptr);
  ASSERT_NE(Shown(w, 1), nullptr);
  EXPECT_EQ(Shown(w, 0)->ItemPrefabName(), "msgTextItem");
  EXPECT_EQ(Shown(w, 1)->ItemPrefabName(), "msgTextItem_me");
  // The items take the signed-in id the account installed for quick chat.
  EXPECT_FALSE(ChatItem(w, 0)->m_IsMe);
  EXPECT_TRUE(ChatItem(w, 1)->m_IsMe);
  // The sender's record comes through the table's port: both are seated players of the room.
  EXPECT_TRUE(ChatItem(w, 0)->m_Sender.known);
  EXPECT_EQ(ChatItem(w, 0)->m_Sender.seat, 1);
  EXPECT_EQ(ChatItem(w, 1)->m_Sender.seat, 0);

  auto shot = testsupport::Screenshot("domino_room_chat");
  ASSERT_NE(shot, nullptr);
  const auto ink = testsupport::Ink::DarkerThan(110);
  EXPECT_TRUE(testsupport::DrawsText(ChatItem(w, 0)->m_MsgText.Get(), "hello there", ink));
  EXPECT_TRUE(testsupport::DrawsText(ChatItem(w, 1)->m_MsgText.Get(), "my own line", ink));
  EXPECT_TRUE(testsupport::DrawsText(ChatItem(w, 0)->m_NameText.Get(), "P2002", testsupport::Ink::LighterThan(150)));
  // The other's bubble opens from the left edge of the list, the own one from the right, each
  // in its own colour.
  const engine::RectInt list = testsupport::ScreenRectOf(w->list.Get());
  const engine::RectInt other = testsupport::ScreenRectOf(ChatItem(w, 0)->m_BubbleRect.Get());
  const engine::RectInt own = testsupport::ScreenRectOf(ChatItem(w, 1)->m_BubbleRect.Get());
  EXPECT_LT(other.x - list.x, list.width / 4);
  EXPECT_LT(list.x + list.width - (own.x + own.width), list.width / 4);
  EXPECT_GT(own.x, other.x + other.width / 2);
  auto at = [&](const engine::RectInt& r) { return shot->GetPixel32(r.x + 4, r.y + r.height / 2); };
  const engine::Color32 otherInk = at(other), ownInk = at(own);
  EXPECT_GT(otherInk.b, 230) << "the other's bubble is pale";
  EXPECT_LT(ownInk.b, 180) << "the own bubble is green";
  EXPECT_GT(ownInk.g, 190);
}

TEST_F(RoomChatTest, ATypedLineGoesOutAsTheDominoRequestAndItsBroadcastShowsAtTheNextOpen) {
  EnterTable();
  Broadcast(2002, "first");
  UILDMsg* w = OpenByTalkButton();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->mask->activeSelf()) << "the empty input shows its mask";
  w->input->SetText("good game");
  EXPECT_FALSE(w->mask->activeSelf());
  Tap(w->sendButton.Get());
  EXPECT_EQ(ChatRequests(), std::vector<std::string>{RequestText("good game", 1)});
  // Sending closes the window and empties the input; the table counts lines again.
  EXPECT_FALSE(w->Visible);
  EXPECT_FALSE(UIDomino::chatWindowOpen);
  EXPECT_EQ(w->input->text(), "");
  // The report travels on its own HTTPS request.
  ASSERT_TRUE(Until([&] { return !Report(UILDMsg::kReportSend).is_null(); }));
  EXPECT_EQ(Report(UILDMsg::kReportSend)["ext"]["gid"], "Domino");

  // The broadcast of the line and another player's line arrive while the window is hidden:
  // the list stays as it was, the badge counts the other player's line.
  Broadcast(kUserId, "good game");
  Broadcast(2002, "well played");
  EXPECT_EQ(w->list->ItemTotalCount(), 1);
  EXPECT_TRUE(table()->chatBadge->activeSelf());
  ASSERT_EQ(OpenByTalkButton(), w);
  ASSERT_EQ(w->list->ItemTotalCount(), 3);
  ASSERT_NE(Shown(w, 2), nullptr);
  EXPECT_EQ(Shown(w, 1)->ItemPrefabName(), "msgTextItem_me");
  EXPECT_EQ(ChatItem(w, 2)->m_MsgText->text(), "well played");
  EXPECT_FALSE(table()->chatBadge->activeSelf());
}

TEST_F(RoomChatTest, ABlankInputToastsAndKeepsTheWindowOpen) {
  EnterTable();
  UILDMsg* w = OpenByTalkButton();
  ASSERT_NE(w, nullptr);
  for (const char* blank : {"", "    ", "\t \n", "\xE3\x80\x80 \xC2\xA0"}) {
    w->input->SetText("x");
    w->input->SetText(blank);
    EXPECT_TRUE(w->mask->activeSelf()) << "[" << blank << "]";
    Tap(w->sendButton.Get());
    EXPECT_EQ(ToastText(), "Type something first") << "[" << blank << "]";
    EXPECT_TRUE(w->Visible) << "[" << blank << "]";
    EXPECT_TRUE(UIDomino::chatWindowOpen);
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
  }
  EXPECT_TRUE(ChatRequests().empty());
  // Text among the blanks is sent as typed.
  w->input->SetText("  ok ");
  Tap(w->sendButton.Get());
  EXPECT_EQ(ChatRequests(), std::vector<std::string>{RequestText("  ok ", 1)});
}

TEST_F(RoomChatTest, AChatBannedUsersSendOnlyReportsWithTheTablesParameters) {
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}), R"({"ban":1})");
  Frame();
  ASSERT_TRUE(data()->isBanTalk);
  UILDMsg* w = OpenByTalkButton();
  ASSERT_NE(w, nullptr);
  w->input->SetText("let me talk");
  Tap(w->sendButton.Get());
  EXPECT_TRUE(ChatRequests().empty());
  EXPECT_TRUE(w->Visible);
  EXPECT_EQ(ToastText(), "");
  ASSERT_TRUE(Until([&] { return !Report(UILDMsg::kReportSend).is_null(); }));
  const auto report = Report(UILDMsg::kReportSend);
  EXPECT_EQ(report["eventType"], 1);
  EXPECT_EQ(report["ext"]["gid"], "Domino");
  EXPECT_EQ(report["ext"]["jid"], std::to_string(mgr()->gameRoomInfo->epochid()));
}

TEST_F(RoomChatTest, CloseClearsTheOpenFlagAndTheNextShowMovesToTheNewestLine) {
  EnterTable();
  UILDMsg* w = OpenByTalkButton();
  ASSERT_NE(w, nullptr);
  Tap(w->closeButton.Get());
  EXPECT_FALSE(w->Visible);
  EXPECT_FALSE(UIDomino::chatWindowOpen);
  for (int i = 0; i < 30; ++i) Broadcast(2002, "line " + std::to_string(i));
  EXPECT_EQ(w->list->ItemTotalCount(), 0) << "a hidden list takes no lines";
  EXPECT_TRUE(table()->chatBadge->activeSelf());
  EXPECT_EQ(table()->chatBadgeText->text(), "30");
  ASSERT_EQ(OpenByTalkButton(), w);
  ASSERT_EQ(w->list->ItemTotalCount(), 30);
  ASSERT_NE(Shown(w, 29), nullptr) << "the newest line is in view";
  EXPECT_EQ(Shown(w, 0), nullptr) << "the oldest is scrolled away";
  EXPECT_EQ(ChatItem(w, 29)->m_MsgText->text(), "line 29");
  // While it is open each new line is drawn and moved to.
  Broadcast(2002, "line 30");
  ASSERT_EQ(w->list->ItemTotalCount(), 31);
  ASSERT_NE(Shown(w, 30), nullptr);
  EXPECT_EQ(ChatItem(w, 30)->m_MsgText->text(), "line 30");
}

// The player card opened from a line's head mutes its sender for the table and in the saved
// mute list; the table then drops the sender's lines.
TEST_F(RoomChatTest, MutingFromALinesPlayerCardMutesTheSenderAtTheTable) {
  std::function<void(bool)> onMute;
  std::vector<int32_t> cards;
  auto saved = Trelm::Chat::QuickChatHooks::openPlayerCard;
  Trelm::Chat::QuickChatHooks::openPlayerCard = [&](int32_t sender, int32_t gameId, bool muted,
                                                     std::function<void(bool)> mute, float, float) {
    cards.push_back(sender);
    EXPECT_EQ(gameId, 10021);
    EXPECT_FALSE(muted);
    onMute = std::move(mute);
  };
  EnterTable();
  Broadcast(2002, "mute me");
  UILDMsg* w = OpenByTalkButton();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(ChatItem(w, 0), nullptr);
  Tap(ChatItem(w, 0)->m_HeadButton.Get());
  ASSERT_EQ(cards, std::vector<int32_t>{2002});
  ASSERT_TRUE(onMute);
  onMute(true);
  EXPECT_TRUE(data()->IsMuted(2002));
  EXPECT_NE(std::find(mgr()->m_mutePlayers.begin(), mgr()->m_mutePlayers.end(), 2002), mgr()->m_mutePlayers.end());
  Broadcast(2002, "still here");
  EXPECT_EQ(mgr()->m_userChats.size(), 1u);
  onMute(false);
  EXPECT_FALSE(data()->IsMuted(2002));
  Broadcast(2002, "back");
  EXPECT_EQ(mgr()->m_userChats.size(), 2u);
  Trelm::Chat::QuickChatHooks::openPlayerCard = saved;
}

// The window goes with its table; the next table's window shows only that table's lines.
TEST_F(RoomChatTest, TheNextTableOpensAWindowOfItsOwn) {
  EnterTable();
  Broadcast(2002, "old table");
  ASSERT_NE(OpenByTalkButton(), nullptr);
  dmsg()->DestroyDominoWorld(false);
  Frame();
  EXPECT_EQ(UILDMsg::Inst, nullptr);
  EnterTable();
  Broadcast(2002, "new table");
  UILDMsg* w = OpenByTalkButton();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->list->ItemTotalCount(), 1);
  ASSERT_NE(ChatItem(w, 0), nullptr);
  EXPECT_EQ(ChatItem(w, 0)->m_MsgText->text(), "new table");
}

TEST_F(RoomChatTest, ALineFromASenderTheTableDoesNotKnowShowsNameAndTextWithoutAHead) {
  EnterTable();
  UILDMsg* w = OpenByTalkButton();
  ASSERT_NE(w, nullptr);
  Broadcast(6060, "<b>who am I</b>");
  ASSERT_EQ(w->list->ItemTotalCount(), 1);
  HistoryChatItem* item = ChatItem(w, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->m_Sender.known);
  EXPECT_EQ(Shown(w, 0)->ItemPrefabName(), "msgTextItem");
  EXPECT_EQ(item->m_NameText->text(), "player6060");
  EXPECT_NE(item->m_MsgText->text().find("who am I"), std::string::npos);
  EXPECT_FALSE(item->m_Vip->activeSelf());
  EXPECT_GE(log.Count("UILDMsg: line 0 from 6060, whom the table does not know"), 1u);
}

TEST_F(RoomChatTest, OutsideATableWorldTheWindowShowsNoLinesAndSendsNothing) {
  EnterTable();
  Broadcast(2002, "at the table");
  dmsg()->DestroyDominoWorld(false);
  Frame();
  ASSERT_FALSE(WorldManager::IsDominoWorld());
  UILDMsg* w = ui().PopUpWindow<UILDMsg>();
  Run(0.6f);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->list->ItemTotalCount(), 0);
  // Nothing to send to: the typed line goes nowhere, the window closes as at a table.
  w->input->SetText("nobody hears");
  Tap(w->sendButton.Get());
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(w->list->ItemTotalCount(), 0);
}

// The quick-chat window's phrases and emojis at the Domino table go out as Domino chat
// requests (phrases as type 3, emojis as type 2, sent even during a chat ban).
TEST_F(RoomChatTest, QuickChatTapsReachTheDominoServer) {
  EnterTable();
  Tap(table()->quickChatButton.Get());
  auto* quick = ui().GetWindw<Trelm::Chat::LDQChatWindow>();
  ASSERT_NE(quick, nullptr);
  ASSERT_TRUE(quick->Visible);
  auto* data = quick->dataComponent();
  ASSERT_NE(data, nullptr);
  Tap(data->WordsToggle.Get());
  ASSERT_GT(data->WordsLoopListView2->ItemTotalCount(), 0);
  auto* phrase = data->WordsLoopListView2->GetShownItemByItemIndex(0)->GetComponent<Trelm::Chat::ChatItem>();
  ASSERT_NE(phrase, nullptr);
  const std::string key = phrase->key;
  Tap(phrase);
  EXPECT_FALSE(quick->Visible);
  EXPECT_EQ(ChatRequests(), std::vector<std::string>{RequestText(key, 3)});
}

// An emoji line puts its emoji over the sender's head for 3 s.
TEST_F(RoomChatTest, AnEmojiBubbleOnAHeadHidesAfterItsThreeSeconds) {
  EnterTable();
  Game::Domino::DominoHead* head = table()->heads[1].Get();
  ASSERT_NE(head, nullptr);
  Broadcast(2002, "common_phiz_like");
  Trelm::Chat::EmojiBubble* bubble = head->emojiBubble.Get();
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(bubble->gameObject()->activeSelf());
  Run(2.8f);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  Run(0.4f);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
  // A text line over a shown emoji closes the emoji at once.
  Broadcast(2002, "common_phiz_like");
  ASSERT_TRUE(bubble->gameObject()->activeSelf());
  Run(1.0f);
  Broadcast(2002, "words now");
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

}  // namespace
}  // namespace dominotest
