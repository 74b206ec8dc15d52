// The table's chat window in a Ludo room: the room's lines, which the game manager takes from
// the Ludo server, reach the open window through the Ludo port, drawn by the Ludo form of the
// chat item; a typed line goes to the Ludo server as a text line.
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/msg_item.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "games/ludo/ludo_fixture.h"
#include "social/chat/room/ui_ld_msg.h"
#include "support/drawn_text.h"

namespace ludonettest {
namespace {

using Game::Hall::UILDMsg;

class LudoRoomChatTest : public LudoStartedTest {
 protected:
  void SetUp() override {
    CopyWindows({"UILDMsg"});
    LudoStartedTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::Chat::RegisterQuickChatTemplateReaders();
    Game::Hall::RegisterRoomChatWindow();
    Trelm::Chat::GMMsgCtrl::ResetSendInterval();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void Tap(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Run(0.6f);
  }
  void Line(int32_t idx, const std::string& text) {
    L::GameRoomPlayerChatToAllRequestAndResponse m;
    m.set_command(L::LudoPlayerChatAll);
    m.set_idx(idx);
    m.set_roomid(kRoom);
    m.set_msg(text);
    m.set_type(L::Txt);
    PushLudo(L::LudoPlayerChatAll, m);
  }
  static Trelm::Chat::HistoryChatItem* Item(UILDMsg* w, int32_t index) {
    auto* item = w->list->GetShownItemByItemIndex(index);
    return item ? item->GetComponent<Trelm::Chat::HistoryChatItem>() : nullptr;
  }
  engine::EventSystem* es = nullptr;
};

TEST_F(LudoRoomChatTest, RoomLinesReachTheOpenWindowAndATypedLineGoesOutAsText) {
  Line(2002, "before the window");
  UILDMsg* w = ui().PopUpWindow<UILDMsg>();
  Run(0.6f);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->list->ItemTotalCount(), 1);

  // Lines arriving while it is open are drawn at once, own and other in their own items.
  Line(kUserId, "mine");
  Line(2002, "theirs");
  ASSERT_EQ(w->list->ItemTotalCount(), 3);
  ASSERT_NE(Item(w, 2), nullptr);
  EXPECT_EQ(w->list->GetShownItemByItemIndex(1)->ItemPrefabName(), "msgTextItem_me");
  EXPECT_EQ(w->list->GetShownItemByItemIndex(2)->ItemPrefabName(), "msgTextItem");
  EXPECT_EQ(Item(w, 2)->m_MsgText->text(), "theirs");
  // The Ludo form of the item: the sender's record from the Ludo port, a seated player.
  EXPECT_TRUE(Item(w, 2)->m_Sender.known);
  EXPECT_TRUE(Item(w, 2)->m_Sender.seated);
  EXPECT_FALSE(Item(w, 2)->m_Eye->activeSelf());

  w->input->SetText("good luck");
  Tap(w->sendButton.Get());
  ASSERT_TRUE(Until([&] { return FramesOf(kLudoMsg, L::LudoPlayerChatAll) >= 1; }));
  const auto sent = Sent<L::GameRoomPlayerChatToAllRequestAndResponse>(kLudoMsg, L::LudoPlayerChatAll);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].msg(), "good luck");
  EXPECT_EQ(sent[0].type(), L::Txt);
  EXPECT_EQ(sent[0].roomid(), kRoom);
  EXPECT_FALSE(w->Visible);
  // The send reports with the Ludo room's parameters.
  ASSERT_TRUE(Until([&] { return !Report(UILDMsg::kReportSend).is_null(); }));
  EXPECT_EQ(Report(UILDMsg::kReportSend)["ext"]["jid"], std::to_string(kRoom));
}

}  // namespace
}  // namespace ludonettest
