// A quick phrase tapped in the table's quick-chat window goes to the Ludo server as a table
// chat line, and the server's echo comes back to the table's chat list.
#include "chat/quick/chat_skins.h"
#include "chat/quick/ld_q_chat_window.h"
#include "chat/quick/quick_items.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "games/ludo/ludo_fixture.h"
#include "support/drawn_text.h"

namespace ludonettest {
namespace {

class GameManagerQuickChatTest : public LudoTest {
 protected:
  void SetUp() override {
    CopyWindows({"LDQChatWindow"});
    CopyContent("Assets/GameData/GameHall/Data/TxtData/Chat/Ludo.json");
    Trelm::Chat::RegisterQuickChatTemplateReaders();
    LudoTest::SetUp();
  }
  void Tap(const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Run(0.05f);
  }
  engine::EventSystem* es = nullptr;
};

TEST_F(GameManagerQuickChatTest, ATappedPhraseGoesOutAsTableChatWithTheRoomAndComesBackNamed) {
  EnterByMatch();
  if (HasFatalFailure()) return;
  StartGame();
  es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* w = ui().PopUpWindow<Trelm::Chat::LDQChatWindow>();
  ASSERT_NE(w, nullptr);
  Run(0.1f);
  ASSERT_NE(w->dataComponent(), nullptr);
  auto* d = w->dataComponent();
  Tap(d->WordsToggle.Get());
  ASSERT_GT(d->WordsLoopListView2->ItemTotalCount(), 0);
  auto* first = d->WordsLoopListView2->GetShownItemByItemIndex(0)->GetComponent<Trelm::Chat::ChatItem>();
  ASSERT_NE(first, nullptr);
  const std::string key = first->key;
  ASSERT_FALSE(key.empty());
  Tap(first);
  ASSERT_TRUE(Until([&] { return FramesOf(kLudoMsg, L::LudoPlayerChatAll) >= 1; }));
  const auto sent = Sent<L::GameRoomPlayerChatToAllRequestAndResponse>(kLudoMsg, L::LudoPlayerChatAll);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command(), L::LudoPlayerChatAll);
  EXPECT_EQ(sent[0].idx(), kUserId);
  EXPECT_EQ(sent[0].roomid(), kRoom);
  EXPECT_EQ(sent[0].msg(), key);
  EXPECT_EQ(sent[0].type(), L::Phrase);
  EXPECT_FALSE(w->Visible);

  // The server's echo is the user's own line in the table's chat.
  PushLudo(L::LudoPlayerChatAll, sent[0]);
  ASSERT_FALSE(gm()->m_userChats.empty());
  EXPECT_EQ(gm()->m_userChats.back().senderId, kUserId);
  EXPECT_EQ(gm()->m_userChats.back().text, key);
  EXPECT_TRUE(parts.Has("HeadBubble 0 " + key));
}

}  // namespace
}  // namespace ludonettest
