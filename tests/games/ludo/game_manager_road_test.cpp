// The game manager on the player's road: the hall's real matching enters the Ludo world, the
// loopback server sends the login, colours, room state and table chat as real frames.
#include "engine/player_prefs.h"
#include "games/ludo/ludo_fixture.h"
#include "hall/game_data.h"
#include "ui/framework/ui_hooks.h"

namespace ludonettest {
namespace {

class GameManagerRoadTest : public LudoTest {
 protected:
  L::GameRoomPlayerChatToAllRequestAndResponse Chat(int32_t sender, int64_t room, const std::string& text) const {
    L::GameRoomPlayerChatToAllRequestAndResponse m;
    m.set_command(L::LudoPlayerChatAll);
    m.set_idx(sender);
    m.set_roomid(room);
    m.set_msg(text);
    return m;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& m : gm()->m_userChats) out.push_back(m.senderName + ": " + m.text);
    return out;
  }
};

TEST_F(GameManagerRoadTest, WithTheUserOnGreenTheOtherColoursSitClockwiseFromTheBottom) {
  EnterByMatch();
  if (HasFatalFailure()) return;
  Login();
  ASSERT_TRUE(Until([&] { return gm()->m_mePlayerId == kUserId; }));
  ASSERT_NE(gm()->m_playerInfo, nullptr);
  EXPECT_EQ(gm()->m_playerInfo->diamond(), 300);
  EXPECT_EQ(Game::Ludo::LudoDefine::ExpDailySurplus, 40);
  // The room state first, as the server sends it: the colours then seat the known players.
  PushLudo(L::LudoQuickstart, RoomState({Player(kUserId, 0, L::Green), Player(2002, 1, L::Yellow),
                                         Player(3003, 2, L::Blue), Player(4004, 3, L::Red)}));
  PushLudo(L::LudoGamePlayerColorSelect,
           Colours({{kUserId, L::Green}, {2002, L::Yellow}, {3003, L::Blue}, {4004, L::Red}}));
  ASSERT_TRUE(Until([&] { return gm()->m_roomId == kRoom; }));
  EXPECT_EQ(gm()->m_meArea, L::Green);
  EXPECT_EQ(gm()->GetPlayerSitId(kUserId), 0);
  EXPECT_EQ(gm()->GetPlayerSitId(2002), 1);
  EXPECT_EQ(gm()->GetPlayerSitId(3003), 2);
  EXPECT_EQ(gm()->GetPlayerSitId(4004), 3);
  EXPECT_TRUE(parts.Has("Head 1 2002 2"));
  EXPECT_TRUE(parts.Has("Head 3 4004 0"));
  EXPECT_TRUE(parts.Has("SetDiceInfo 0 1 " + N(kUserId) + " local"));
  EXPECT_EQ(GameData::Instance().m_ldRoomInfo.roomId, kRoom);
  EXPECT_EQ(GameData::Instance().m_ldRoomInfo.playerNum, 4);
  EXPECT_EQ(GameData::Instance().GetCurGameMode(), GameMode::LUDO_4P);

  // A player entering again keeps one record and one head.
  const size_t heads = parts.With("Head 2 ").size();
  PushLudo(L::LudoPlayerEnter, [&] {
    L::GamePlayerEnterResponse e;
    e.set_command(L::LudoPlayerEnter);
    *e.mutable_player() = Player(3003, 2, L::Blue);
    e.mutable_player()->mutable_fplayerinfo()->set_nikename("Renamed");
    return e;
  }());
  EXPECT_EQ(gm()->m_playerSitted.size(), 4u);
  EXPECT_EQ(gm()->m_playerSitted.at(3003).showInfo->fplayerinfo().nikename(), "Renamed");
  EXPECT_EQ(parts.With("Head 2 ").size(), heads);
}

TEST_F(GameManagerRoadTest, TableChatOfAnotherRoomOrAMutedPlayerIsDroppedAndOthersAreNamed) {
  EnterByMatch();
  if (HasFatalFailure()) return;
  StartGame();
  gm()->MutePlayer(3003, true);
  PushLudo(L::LudoPlayerChatAll, Chat(2002, kRoom + 1, "elsewhere"));
  PushLudo(L::LudoPlayerChatAll, Chat(3003, kRoom, "muted"));
  PushLudo(L::LudoPlayerChatAll, Chat(2002, kRoom, "hi"));
  PushLudo(L::LudoPlayerChatAll, Chat(9090, kRoom, "who"));
  PushLudo(L::LudoPlayerChatAll, Chat(kUserId, kRoom, "mine"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"P2002: hi", "player9090: who", "P" + N(kUserId) + ": mine"}));
  // 2002 is Yellow, two seats from the user's Red; the colours came before the room state.
  EXPECT_EQ(gm()->GetPlayerSitId(2002), 2);
  EXPECT_TRUE(parts.Has("HeadBubble 2 hi"));
  EXPECT_TRUE(parts.Has("HeadBubble 0 mine"));
  EXPECT_EQ(gm()->msgCount, 2);

  // With table chat switched off only the user's own lines arrive.
  engine::PlayerPrefs::SetInt("gameChatOff" + N(kUserId), 1);
  PushLudo(L::LudoPlayerChatAll, Chat(2002, kRoom, "later"));
  PushLudo(L::LudoPlayerChatAll, Chat(kUserId, kRoom, "mine again"));
  EXPECT_EQ(Lines().back(), "P" + N(kUserId) + ": mine again");
  EXPECT_EQ(Lines().size(), 4u);
}

}  // namespace
}  // namespace ludonettest

namespace ludonettest {
namespace {

TEST_F(GameManagerRoadTest, BackFromPauseANewTurnAsksTheServerForTheGameOnceAndPlaysNoTurnSound) {
  EnterByMatch();
  if (HasFatalFailure()) return;
  StartGame();
  std::vector<std::string> sounds;
  const auto savedSound = Trelm::UIFramwork::UIHooks::playSound;
  Trelm::UIFramwork::UIHooks::playSound = [&](const std::string& path, int32_t, float) { sounds.push_back(path); };
  ludoNet()->isBack = true;
  PushLudo(L::LudoGameplayerstatus, Status(2002, L::ThrowStart));
  ASSERT_TRUE(Until([&] { return FramesOf(kLudoMsg, L::LudoFlushGameinfo) >= 1; }));
  const auto asked = Sent<L::FlushGameInfoRequest>(kLudoMsg, L::LudoFlushGameinfo);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].idx(), kUserId);
  EXPECT_EQ(asked[0].roomid(), kRoom);
  EXPECT_FALSE(ludoNet()->isBack);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(parts.Has("StartCount 2"));

  // The next turn, back at the table already, sounds as usual and asks for nothing.
  PushLudo(L::LudoGameplayerstatus, Status(kUserId, L::ThrowStart));
  EXPECT_EQ(sounds, (std::vector<std::string>{"Assets/GameData/Sounds/my_turn"}));
  EXPECT_EQ(FramesOf(kLudoMsg, L::LudoFlushGameinfo), 1u);
  Trelm::UIFramwork::UIHooks::playSound = savedSound;
}

}  // namespace
}  // namespace ludonettest
