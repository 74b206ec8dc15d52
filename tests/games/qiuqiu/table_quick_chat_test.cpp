// Quick chat at the QiuQiu table: the table's chat button opens the packaged quick-chat
// window, whose tapped phrases and emojis go to the QiuQiu server as chat requests, and an
// emoji the server relays shows over the sender's seat for its 3 s.
#include <gtest/gtest.h>

#include <string>

#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/ld_q_chat_window.h"
#include "chat/quick/quick_items.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "games/qiuqiu/table_window_fixture.h"

namespace qiuqiutest {
namespace {

class TableQuickChatTest : public TableWindowTest {
 protected:
  void SetUp() override {
    // The emoji slots are process-wide: a join notice of an earlier test may have filled them
    // with goods emojis this table has no pictures for.
    Trelm::Chat::EmojiDefine::SetUsingEmojiIds({});
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/LDQChatWindow.prefab");
    CopyContent("Assets/GameData/GameHall/Data/TxtData/Chat/QiuQiu.json");
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Trelm::Chat::RegisterQuickChatTemplateReaders();
  }
  void TearDown() override {
    Trelm::Chat::EmojiDefine::SetUsingEmojiIds({});
    TableWindowTest::TearDown();
  }
  Trelm::Chat::LDQChatWindow* OpenQuickChat() {
    Tap(ui()->EmojiChat);
    Run(0.6f);
    auto* w = QiuQiuTest::ui().GetWindw<Trelm::Chat::LDQChatWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // The chat requests the server received, as protoc reads them.
  std::vector<std::string> ChatRequests(size_t atLeast) {
    std::vector<std::string> out;
    for (const auto& body : ClientBodies(pb::QQMsgId_ChatEmojiRequest, atLeast)) out.push_back(DecodeRaw(body));
    return out;
  }
  static std::string RequestText(int32_t type, const std::string& key) {
    return "1: " + std::to_string(type) + "\n2: \"" + key + "\"\n3: " + std::to_string(kRoom) + "\n";
  }
};

TEST_F(TableQuickChatTest, APhraseGoesOutAsTypeOneAndAnEmojiAsTypeTwo) {
  Enter(Join({2, 4}, 3));
  ASSERT_NE(table(), nullptr);

  // A phrase from the phrase list.
  auto* w = OpenQuickChat();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  ASSERT_NE(d, nullptr);
  Tap(d->WordsToggle);
  ASSERT_GT(d->WordsLoopListView2->ItemTotalCount(), 1);
  auto* phrase = d->WordsLoopListView2->GetShownItemByItemIndex(1)->GetComponent<Trelm::Chat::ChatItem>();
  ASSERT_NE(phrase, nullptr);
  const std::string key = phrase->key;
  Tap(phrase->gameObject());
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(ChatRequests(1), std::vector<std::string>{RequestText(1, key)});

  // A built-in emoji from the emoji grid, after the send limit's quiet time.
  Run(0.6f);
  ASSERT_EQ(OpenQuickChat(), w);
  Tap(d->EmojisToggle);
  ASSERT_GT(d->EmojisLoopGridView->ItemTotalCount(), 0);
  auto* emoji = d->EmojisLoopGridView->GetShownItemByItemIndex(0)->GetComponent<Trelm::Chat::EmojiItem>();
  ASSERT_NE(emoji, nullptr);
  const std::string name = emoji->key;
  ASSERT_EQ(name.rfind("common_phiz", 0), 0u) << name;
  Tap(emoji->gameObject());
  EXPECT_EQ(ChatRequests(2), (std::vector<std::string>{RequestText(1, key), RequestText(2, name)}));
  // The tap reports the emoji with the table's parameters.
  ASSERT_TRUE(Until([&] { return !Report(10116).is_null(); }));
  EXPECT_EQ(Report(10116)["ext"]["jid"], "41");
}

TEST_F(TableQuickChatTest, AChatBannedPlayersTapSendsNothing) {
  Enter(Join({2, 4}, 3));
  GameData::Instance().isBanTalk = true;
  auto* w = OpenQuickChat();
  ASSERT_NE(w, nullptr);
  Tap(w->dataComponent()->WordsToggle);
  Tap(w->dataComponent()->WordsLoopListView2->GetShownItemByItemIndex(0)->gameObject());
  EXPECT_TRUE(NoneSent(pb::QQMsgId_ChatEmojiRequest));
}

TEST_F(TableQuickChatTest, AnEmojiOverASeatHidesAfterItsThreeSeconds) {
  Enter(Join({2, 4}, 3));
  pb::ChatEmojiNotify n;
  n.set_roomid(kRoom);
  n.set_userid(2001);
  n.set_type(2);
  n.set_key("common_phiz_like");
  Server(pb::QQMsgId_ChatEmojiNotify, n);
  const auto& seat = SeatView(1);
  ASSERT_TRUE(Shown(seat.chatEmoji));
  auto* bubble = seat.chatEmoji->GetComponent<Trelm::Chat::EmojiBubble>();
  ASSERT_NE(bubble, nullptr);
  Run(2.8f);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  Run(0.4f);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

}  // namespace
}  // namespace qiuqiutest
