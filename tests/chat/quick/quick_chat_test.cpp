// The table chat line, the send limit on the wall clock, and the emoji catalogue.
#include <gtest/gtest.h>

#include "assets/config/config_conter.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/quick_chat.h"
#include "core/log_to_engine.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/ludo.pb.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "quick_fixture.h"

namespace {

using namespace Trelm::Chat;

// GMMsgCtrl keeps the send count and the last send time in statics, so they are reset both before
// and after each test; otherwise the sends of one test would count against the next.
class SendLimitTest : public testsupport::EngineTest {
 protected:
  SendLimitTest() { GMMsgCtrl::Reset(); }
  ~SendLimitTest() override { GMMsgCtrl::Reset(); }
  // Milliseconds from the start of the test.
  bool SendAt(int64_t ms) {
    // Sets the clock to a fixed point and does not step it forward, so the times in a test are all
    // measured from the same start.
    clock.SetWallMilliseconds(kStart + ms);
    return GMMsgCtrl::TryPassSendInterval();
  }
  static constexpr int64_t kStart = 1700000000000LL;
};

// Five sends 100 ms apart pass, and the wait then runs from the last allowed one, at 400. At 3399
// only 2999 ms have gone by and the send is refused; at 3400 the full 3000 have, and the count
// starts again at 1.
TEST_F(SendLimitTest, FiveQuickSendsThenThreeSecondsFromTheLastAllowed) {
  struct Step {
    int64_t at;
    bool allowed;
    int32_t countAfter;
  };
  const Step steps[] = {{0, true, 1},      {100, true, 2},     {200, true, 3},  {300, true, 4},
                        {400, true, 5},    {500, false, 5},    {3399, false, 5}, {3400, true, 1}};
  for (const auto& s : steps) {
    EXPECT_EQ(SendAt(s.at), s.allowed) << s.at;
    EXPECT_EQ(GMMsgCtrl::sendCount, s.countAfter) << s.at;
  }
  EXPECT_EQ(GMMsgCtrl::lastSendTime, kStart + 3400);
}

// A gap of 600 ms is enough to drop a running count, and the send that finds the gap is allowed
// without being counted: 3 becomes 0. The next send, 600 ms later, starts from 0 and makes it 1.
TEST_F(SendLimitTest, APauseResetsARunningCountToZeroButCountsFromZero) {
  GMMsgCtrl::sendCount = 3;
  GMMsgCtrl::lastSendTime = kStart;
  EXPECT_TRUE(SendAt(600));
  EXPECT_EQ(GMMsgCtrl::sendCount, 0);
  EXPECT_TRUE(SendAt(1200));
  EXPECT_EQ(GMMsgCtrl::sendCount, 1);
}

// Had a refused attempt moved the last send time, the send at 3400 would come just 100 ms after
// the refusal at 3300 and be refused too.
TEST_F(SendLimitTest, RefusedAttemptsDoNotMoveTheWindow) {
  for (int64_t t = 0; t <= 400; t += 100) ASSERT_TRUE(SendAt(t));
  for (int64_t t = 500; t <= 3300; t += 100) EXPECT_FALSE(SendAt(t)) << t;
  EXPECT_TRUE(SendAt(3400));
}

// The two protocols name the filtered text differently, filteredmsg and desensitivemsg, but follow
// one rule: when that field is empty or not set, the raw msg is used.
TEST(GMMsgTest, FilteredTextWinsWhenNotEmpty) {
  KorvelDomino::Ludo::GameRoomPlayerChatToAllRequestAndResponse ludo;
  ludo.set_idx(7);
  ludo.set_msg("raw");
  ludo.set_filteredmsg("***");
  // Through the wire form, as a table receives it.
  KorvelDomino::Ludo::GameRoomPlayerChatToAllRequestAndResponse ludoIn;
  ASSERT_TRUE(ludoIn.ParseFromString(ludo.SerializeAsString()));
  GMMsg a(ludoIn, "Ann");
  EXPECT_EQ(a.senderId, 7);
  EXPECT_EQ(a.text, "***");
  EXPECT_EQ(a.senderName, "Ann");
  ludoIn.clear_filteredmsg();
  EXPECT_EQ(GMMsg(ludoIn, "Ann").text, "raw");

  KorvelDomino::Domino::GameRoomPlayerChatToAllPub pub;
  pub.set_idx(9);
  pub.set_msg("hello");
  KorvelDomino::Domino::GameRoomPlayerChatToAllPub pubIn;
  ASSERT_TRUE(pubIn.ParseFromString(pub.SerializeAsString()));
  EXPECT_EQ(GMMsg(pubIn, "Bo").text, "hello");
  pubIn.set_desensitivemsg("h***o");
  EXPECT_EQ(GMMsg(pubIn, "Bo").text, "h***o");
  EXPECT_EQ(GMMsg(pubIn, "Bo").senderId, 9);
}

class EmojiCatalogueTest : public quickchattest::QuickChatTest {
 protected:
  void SetUp() override { StartChat(); }
};

// The id alone does not tell success from failure: a built-in emoji gives true with -1, a bought
// one gives true with its number, and a name that is no emoji gives false with -1.
TEST_F(EmojiCatalogueTest, EmojiNames) {
  struct Case {
    std::string name;
    bool emoji;
    int32_t goodsId;
  };
  const Case cases[] = {
      {"common_phiz_like", true, -1},     {"common_phiz_surprise", true, -1}, {"common_phiz_30001", true, 30001},
      {"common_phiz_30002", false, -1},  // a bubble, not type 16
      {"common_phiz_", false, -1},        {"hello", false, -1},               {"common_phiz_30001x", false, -1},
      {"common_phiz_99999999999", false, -1},  // out of range, no exception
      {"xxxxxxxxxxxx30001", true, 30001},      // only the part after the 12th character counts
  };
  testsupport::LogCapture log;
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a call that left the id unwritten would be
    // noticed.
    int32_t id = 123;
    EXPECT_EQ(EmojiDefine::IsEmojiName(c.name, id), c.emoji) << c.name;
    EXPECT_EQ(id, c.goodsId) << c.name;
  }
}

// The built-in names are read first, because the list given to SetUsingEmojis takes their place.
// An entry with id -1 still yields a name on offer, yet IsEmojiName does not accept that name.
TEST_F(EmojiCatalogueTest, NamesOnOfferAndIds) {
  const auto builtins = EmojiDefine::GetUsingEmojiNames();
  ASSERT_EQ(builtins.size(), 8u);
  EXPECT_EQ(builtins.front(), "common_phiz_angry");
  EXPECT_EQ(builtins.back(), "common_phiz_surprise");
  EmojiDefine::SetUsingEmojis({{30001, 0, 0}, {-1, 0, 1}});
  EXPECT_EQ(EmojiDefine::GetUsingEmojiNames(), (std::vector<std::string>{"common_phiz_30001", "common_phiz_-1"}));
  int32_t id = 0;
  EXPECT_FALSE(EmojiDefine::IsEmojiName("common_phiz_-1", id));
  EXPECT_EQ(EmojiDefine::GetEmojiId("common_phiz_surprise"), "2708");
  EXPECT_EQ(EmojiDefine::GetEmojiId("common_phiz_30001"), "30001");
  EXPECT_EQ(EmojiDefine::GetEmojiName(2706), "common_phiz_like");
  EXPECT_EQ(EmojiDefine::GetEmojiName(30001), "common_phiz_30001");
}

TEST_F(EmojiCatalogueTest, PictureEmojiTable) {
  // Before the tables exist a text comes back as typed.
  EXPECT_EQ(EmojiHelper::ParseEmojiCharSequence("plain words"), "plain words");
  EmojiHelper::PreLoadAsync();
  ASSERT_FALSE(EmojiHelper::sequenceToName.empty());
  // The keycap: "#", U+20E3 (U+FE0F left out of the key).
  auto it = EmojiHelper::sequenceToName.find(u"#\u20E3");
  ASSERT_NE(it, EmojiHelper::sequenceToName.end());
  EXPECT_EQ(it->second, "0023-fe0f-20e3");
  // The sprite name keeps the U+FE0F that the lookup key leaves out, so the typed "#", U+FE0F,
  // U+20E3 is found under "#", U+20E3. The result is put in braces, the form of tag that EmojiText
  // replaces with a picture.
  EXPECT_EQ(EmojiHelper::ParseEmojiCharSequence("a#\xEF\xB8\x8F\xE2\x83\xA3"), "a{0023-fe0f-20e3}");
  EXPECT_EQ(EmojiHelper::ParseEmojiCharSequence("hi \xF0\x9F\x98\xAC!"), "hi {1f62c}!");
  EXPECT_EQ(EmojiHelper::ParseEmojiCharSequence("plain words"), "plain words");
  EXPECT_NE(EmojiHelper::GetSprite("1f62c"), nullptr);
  EXPECT_EQ(EmojiHelper::GetSprite("nope"), nullptr);
}

}  // namespace
