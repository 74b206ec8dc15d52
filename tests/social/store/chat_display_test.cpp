// What the stored chat records show: invitation cards by game, system texts and pictures by
// language, message texts, and the sender's info a received message brings to its session.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/app_config.h"
#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "engine/application.h"
#include "net/protocol/user.pb.h"
#include "social/chat/store/chat_records.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using namespace Game::Hall;
using Trelm::UGUIPro::LocalizationManager;

namespace {

// Language, region and text tables are static state shared by the whole process. The constructor
// sets them for each test and the destructor clears them, so no test depends on what ran before
// it.
class ChatDisplayTest : public testsupport::EngineTest {
 protected:
  ChatDisplayTest() {
    LocalizationManager::ResetState();
    AppConfig::appCfg = std::make_shared<AppConfig>();
    AppConfig::appCfg->AppRegion = AppRegion::Indonesia;
    // Serves the tables from memory. The Indonesian one exists but is empty, and any other path
    // counts as missing.
    LocalizationDataConfig::textLoader = [](const std::string& path) -> std::optional<std::string> {
      if (path == LocalizationDataConfig::TablePath(LanguageType::English))
        return R"([{"Key":"PlayWithMe","value":"Play {0} with me"},{"Key":"ModeTitleKey","value":"Mode"},
                  {"Key":"RoomJuCountKey","value":"Rounds"},{"Key":"OtherTitleKey","value":"Group"},
                  {"Key":"RoomBaseScoreKey","value":"Base"},{"Key":"Quick","value":"Quick"},
                  {"Key":"Classic","value":"Classic"},{"Key":"Magic","value":"Magic"},
                  {"Key":"LetsChat","value":"Let's chat!"}])";
      if (path == LocalizationDataConfig::TablePath(LanguageType::Indonesia)) return R"([])";
      return std::nullopt;
    };
    // Tests start in English although the region is Indonesia; the text test later switches the
    // language itself.
    engine::Application::systemLanguage = engine::SystemLanguage::English;
  }
  ~ChatDisplayTest() override {
    LocalizationManager::ResetState();
    AppConfig::appCfg = nullptr;
    LocalizationDataConfig::textLoader = nullptr;
  }
  testsupport::LogCapture log;
};

}  // namespace

TEST_F(ChatDisplayTest, InvitationCardsShowTheirGamesFigures) {
  struct Case {
    const char* name;
    std::int32_t game, pNum;
    std::int64_t pay;
    std::string desc, numTitle, payTitle, num, payText;
  };
  // The game number decides how pNum and pay are read. For Ludo they are modes: 2 gives Quick and
  // 1 Classic, pay 1 gives Magic and 0 nothing. For Domino they are a round count and a base score
  // shown as money. QiuQiu and unknown games show neither, and an unknown game puts its number
  // where the name goes.
  const Case cases[] = {
      {"Ludo quick magic", 10019, 2, 1, "Play LUDO with me", "Mode", "Group", "Quick", "Magic"},
      {"Ludo classic", 10019, 1, 0, "Play LUDO with me", "Mode", "Group", "Classic", ""},
      {"Domino", 10021, 5, 25000, "Play DOMINO with me", "Rounds", "Base", "5", VantHelper::OptimizeMoney(25000)},
      {"QiuQiu", 10023, 5, 25000, "Play QiuQiu with me", "", "", "", ""},
      {"another game", 10099, 5, 25000, "Play 10099 with me", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatBattle b;
    b.M_GType = c.game;
    b.M_pNum = c.pNum;
    b.M_Pay = c.pay;
    EXPECT_EQ(b.GetDesc(), c.desc);
    EXPECT_EQ(b.GetNumTitle(), c.numTitle);
    EXPECT_EQ(b.GetPayTitle(), c.payTitle);
    EXPECT_EQ(b.GetNumCont(), c.num);
    EXPECT_EQ(b.GetPayCont(), c.payText);
  }
}

TEST_F(ChatDisplayTest, TextsComeBackWithSingleQuotesAndInTheCurrentLanguage) {
  PriChatMsg text;
  text.M_msgType = PriMsgType::Text;
  // Stored texts hold each single quote doubled, and ShowMsg turns the pairs back into one.
  text.M_msgCont = "It''s O''Neil''s";
  EXPECT_EQ(text.ShowMsg(), "It's O'Neil's");
  PriChatMsg key;
  key.M_msgType = PriMsgType::LanKey;
  key.M_msgCont = "LetsChat";
  EXPECT_EQ(key.ShowMsg(), "Let's chat!");

  SystemMsg sys;
  // The Indonesian entry comes first on purpose of the check: English text is returned only if the
  // entry is matched by languageId and not by position.
  sys.SetData("m", 1, "", true, "en.png", "id.png",
              R"([{"content":"Indonesia's","languageId":2},{"content":"It's English","languageId":1}])", 0, nullptr);
  EXPECT_EQ(sys.M_msgCont, R"([{"content":"Indonesia''s","languageId":2},{"content":"It''s English","languageId":1}])");
  EXPECT_EQ(sys.GetText(), "It's English");
  EXPECT_EQ(sys.ImgUrl(), "en.png");
  // Text and picture are chosen at the time of the call, so the same record follows a change of
  // language without new data.
  LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  EXPECT_EQ(sys.GetText(), "Indonesia's");
  EXPECT_EQ(sys.ImgUrl(), "id.png");
  // No entry of the language, or an empty one: the first entry's content.
  sys.M_msgCont = R"([{"content":"First","languageId":1},{"content":"","languageId":2}])";
  // The language is still Indonesian, id 2, and that entry is empty, so the result is the English
  // text and not an empty line.
  EXPECT_EQ(sys.GetText(), "First");
}

TEST_F(ChatDisplayTest, AReceivedMessageBringsItsSendersInfoToTheSession) {
  struct Case {
    const char* name;
    std::string data;
    bool own;
    std::string wantName;
    std::int32_t wantHead;
  };
  // An own message leaves the session alone, since its info describes the player and not the
  // partner. Unreadable info changes nothing either. A head id of 99999999999 is beyond the int32
  // limit of 2147483647 and becomes 0, but the name beside it is still taken.
  const Case cases[] = {
      {"sender info", R"({"name":"D'Arcy","headUrl":"h.png","headId":7,"framId":8,"bubbleId":9})", false, "D''Arcy", 7},
      {"own message", R"({"name":"Me","headId":1})", true, "old", 3},
      {"no info", "", false, "old", 3},
      {"not JSON", "{name:", false, "old", 3},
      {"head id out of range", R"({"name":"Big","headId":99999999999})", false, "Big", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatSession s;
    s.M_name = "old";
    s.M_headId = 3;
    PriChatMsg m;
    m.Child = 1;
    // Child is user 1, so a message from 1 to 2 is an own one and a message from 2 to 1 is
    // received.
    m.SetData("mid", 50, c.own ? 1 : 2, c.own ? 2 : 1, PriMsgType::Text, "x", c.data, nullptr);
    s.SetData(m, ChatSessionView{});
    EXPECT_EQ(s.M_name, c.wantName);
    EXPECT_EQ(s.M_headId, c.wantHead);
    EXPECT_EQ(s.M_timeStamp, 50);
    // Despite its name, M_isRead is 1 while something is unread: a received message sets it when
    // its chat is not in view.
    EXPECT_EQ(s.M_isRead, c.own ? 0 : 1);
  }
  auto full = PriChatMsg();
  full.data = R"({"name":"D'Arcy","headUrl":"h.png","headId":7,"framId":8,"bubbleId":9})";
  auto sender = full.GetData();
  ASSERT_TRUE(sender);
  EXPECT_EQ(sender->headUrl, "h.png");
  EXPECT_EQ(sender->framId, 8);
  EXPECT_EQ(sender->bubbleId, 9);
}

TEST_F(ChatDisplayTest, ASessionIsMarkedByWhereThePlayerIsLooking) {
  struct Case {
    const char* name;
    ChatSessionView view;
    bool own;
    std::int32_t before, after;
  };
  // The view holds whether the player is in a game and which partner's chat is shown, if any. In
  // the hall, an own message or a shown chat clears the mark. In a game the shown chat does not
  // count: a partner's message sets the mark, and an own one leaves it as it was.
  const Case cases[] = {
      {"hall, chat not shown, from partner", {false, std::nullopt}, false, 0, 1},
      {"hall, this chat shown, from partner", {false, 2}, false, 1, 0},
      {"hall, another chat shown", {false, 5}, false, 0, 1},
      {"hall, own message", {false, std::nullopt}, true, 1, 0},
      {"game, from partner, chat shown", {true, 2}, false, 0, 1},
      {"game, own message keeps the mark", {true, std::nullopt}, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatSession s;
    s.M_isRead = c.before;
    PriChatMsg m;
    m.Child = 1;
    m.SetData("mid", 50, c.own ? 1 : 2, c.own ? 2 : 1, PriMsgType::Text, "x", "", nullptr);
    s.SetData(m, c.view);
    EXPECT_EQ(s.M_isRead, c.after);
  }
  SystemMsg sys;
  sys.M_timeStamp = 70;
  ChatSession system;
  system.SetSys();
  // The system session is matched by -1 in the view, so only looking at that one clears its mark.
  // SetData returns the session, which lets the mark be read in the same expression.
  EXPECT_EQ(system.SetData(sys, ChatSessionView{false, -1}).M_isRead, 0);
  EXPECT_EQ(system.SetData(sys, ChatSessionView{false, 2}).M_isRead, 1);
  EXPECT_EQ(system.M_timeStamp, 70);
}

TEST_F(ChatDisplayTest, APlayersSessionTakesTheirInfoWithTheNameStoredDoubled) {
  KorvelDomino::User::PlayerSimpleInfo p;
  p.set_idx(42);
  p.set_nickname("Rock'n'Roll");
  p.set_ornamentid(3300);
  p.set_facedynamicid(12);
  p.set_chatbubble(501);
  ChatSession s;
  s.M_isRead = 1;
  s.SetPlayer(p);
  EXPECT_EQ(s.M_sessType, 1);
  EXPECT_EQ(s.M_userId, 42);
  EXPECT_EQ(s.M_name, "Rock''n''Roll");
  // The player info has no picture address set, and a protobuf string that was never set reads as
  // empty.
  EXPECT_EQ(s.M_headUrl, "");
  EXPECT_EQ(s.M_framId, 3300);
  EXPECT_EQ(s.M_headId, 12);
  EXPECT_EQ(s.M_bubbleId, 501);
  EXPECT_TRUE(s.IsRead());
  // Sessions sort with the system session first, then newest first, then by key.
  ChatSession sys, newer, older, sameTimeLaterKey;
  sys.SetSys();
  newer.M_sessType = older.M_sessType = sameTimeLaterKey.M_sessType = 1;
  newer.M_timeStamp = 9;
  older.M_timeStamp = 5;
  sameTimeLaterKey.M_timeStamp = 5;
  older.M_sessId = 1;
  sameTimeLaterKey.M_sessId = 2;
  // The list starts in exactly the reverse of the expected order. std::sort does not keep equal
  // elements in place, so the two sessions with time 5 need the key to have a fixed order.
  std::vector<ChatSession*> list{&sameTimeLaterKey, &older, &newer, &sys};
  std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return ChatSession::Before(*a, *b); });
  EXPECT_EQ(list, (std::vector<ChatSession*>{&sys, &newer, &older, &sameTimeLaterKey}));
}
