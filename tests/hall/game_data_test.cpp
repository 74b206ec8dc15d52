// The table data the three games share: the mute file, the chat ban, the prize split and the
// game mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/event_manager.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "hall/game_data.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

class GameDataTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    testsupport::EngineTest::SetUp();
    // The current world is static and the game mode test overwrites it, so TearDown puts this
    // value back.
    saved_ = WorldManager::curWorldEnum;
  }
  void TearDown() override {
    // Must bear a second call, since the ban test has already released the instance by the time it
    // gets here.
    GameData::Release();
    WorldManager::curWorldEnum = saved_;
    testsupport::EngineTest::TearDown();
  }
  static std::string MuteFile() {
    // A missing file also reads as an empty string, so a test that cares about the difference asks
    // whether the file exists.
    std::ifstream in(GameData::MuteFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::filesystem::file_time_type Written() {
    return std::filesystem::last_write_time(GameData::MuteFilePath());
  }
  WorldEnum saved_ = WorldEnum::LoginWorld;
};

TEST_F(GameDataTest, TheMuteListIsSavedOnEveryChangeAndReadBackSkippingWhatIsNoNumber) {
  GameData* d = GameData::Create();
  EXPECT_TRUE(d->m_muteList.empty());
  d->ChangeAndSaveMutes(true, 17);
  d->ChangeAndSaveMutes(true, 5);
  // Ids are joined by a bar in the order they were added, not sorted.
  EXPECT_EQ(MuteFile(), "17|5");
  // Adding a present id or removing an absent one writes nothing.
  std::filesystem::remove(GameData::MuteFilePath());
  // With the file removed, any write would bring it back, so its absence after both calls proves
  // that neither wrote.
  d->ChangeAndSaveMutes(true, 17);
  d->ChangeAndSaveMutes(false, 99);
  EXPECT_FALSE(std::filesystem::exists(GameData::MuteFilePath()));
  // The list in memory still holds both ids, so removing 17 writes the whole remaining list to a
  // new file.
  d->ChangeAndSaveMutes(false, 17);
  EXPECT_EQ(MuteFile(), "5");
  d->ChangeAndSaveMutes(false, 5);
  EXPECT_EQ(MuteFile(), "");

  {
    // The enclosing block closes the stream, and so flushes it, before Create reads the file.
    std::ofstream out(GameData::MuteFilePath(), std::ios::binary | std::ios::trunc);
    // Of the five pieces only 3 and 8 survive: one is empty, x is no number, and 99999999999 does
    // not fit an int32_t.
    out << "3||x|8|99999999999";
  }
  d = GameData::Create();
  EXPECT_EQ(d->m_muteList, (std::vector<int32_t>{3, 8}));
  EXPECT_TRUE(d->IsMuted(8));
}

TEST_F(GameDataTest, TheBanTextSetsOrClearsTheBanAndARoomsEndClearsTheSavedText) {
  GameData* d = GameData::Create();
  // Starts at 1 so the test can see which texts reset it: "false" leaves it alone, while a text
  // that sets the ban turns it to 0.
  engine::PlayerPrefs::SetInt("UserVoiceDown", 1);
  d->SetGameBankTalkDataStaus("false");
  EXPECT_FALSE(d->isBanTalk);
  EXPECT_EQ(engine::PlayerPrefs::GetString("b_isInGameRoomkey"), "false");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UserVoiceDown"), 1);
  d->SetGameBankTalkDataStaus(R"({"until":5})");
  EXPECT_TRUE(d->isBanTalk);
  EXPECT_EQ(engine::PlayerPrefs::GetString("b_isInGameRoomkey"), R"({"until":5})");
  // The fallback 9 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UserVoiceDown", 9), 0);
  d->SetGameBankTalkDataStaus("");
  EXPECT_FALSE(d->isBanTalk);
  EXPECT_EQ(d->GetCurLangueBanTalkTips(), "");

  // Quitting a Domino room and quitting any room both clear the saved text.
  d->SetGameBankTalkDataStaus("{}");
  EventManager::Instance().BanTalkClearEvent.Invoke();
  // Cleared means stored as an empty string; a deleted key would give back the fallback "x".
  EXPECT_EQ(engine::PlayerPrefs::GetString("b_isInGameRoomkey", "x"), "");
  d->SetGameBankTalkDataStaus("{}");
  // Gives the room record something to lose: quitting the room must reset it as well as clear the
  // saved text.
  d->m_ldRoomInfo.roomId = 12;
  EventManager::Instance().QuitRoomEvent.Invoke();
  EXPECT_EQ(engine::PlayerPrefs::GetString("b_isInGameRoomkey", "x"), "");
  EXPECT_EQ(d->m_ldRoomInfo.roomId, 0);
  // A released instance hears nothing more.
  GameData::Release();
  // Written straight to the preferences, as no instance is left to do it. The text outlives the
  // event because the listener went with the release.
  engine::PlayerPrefs::SetString("b_isInGameRoomkey", "{}");
  EventManager::Instance().BanTalkClearEvent.Invoke();
  EXPECT_EQ(engine::PlayerPrefs::GetString("b_isInGameRoomkey"), "{}");
}

TEST_F(GameDataTest, ThePrizeSplitCutsTowardZeroAfterTheHouseShare) {
  GameData* d = GameData::Create();
  // Ranks and percentages come as numbers or as strings, and both forms have to read alike.
  d->OnGetLudo4pPercent(
      R"({"resultCode": 200, "data": [{"rankNum": 1, "rankPercent": "60"}, {"rankNum": "2", "rankPercent": 30},
          {"rankNum": 3, "rankPercent": 0}, {"rankNum": 4, "rankPercent": 0}]})");
  // Id 10019 sets the Ludo share and 10021 the Domino one; the row with id 1 must touch neither.
  d->OnGetRoalthy(R"({"data": [{"id": 10019, "royalty": "10"}, {"id": "10021", "royalty": 5}, {"id": 1, "royalty": 50}]})");
  EXPECT_EQ(d->ludoRoyalty, 10);
  EXPECT_EQ(d->dominoRoyalty, 5);
  // With two players there is a single prize: 1000 less the 10 percent house share.
  EXPECT_EQ(d->GetRankInfo(10019, 2, 1000), std::vector<int64_t>{900});
  // The house share comes off first place alone: 60 - 10 = 50 percent of 1001 is 500.5, cut to
  // 500. Second place gets its full 30 percent, 300.3, cut to 300.
  EXPECT_EQ(d->GetRankInfo(10019, 4, 1001), (std::vector<int64_t>{500, 300, 0, 0}));
  // Three players still get four entries, but the table is not used: the winner takes all 90
  // percent.
  EXPECT_EQ(d->GetRankInfo(10019, 3, 1000), (std::vector<int64_t>{900, 0, 0, 0}));
  EXPECT_EQ(d->GetRankInfo(10021, 4, 1000), std::vector<int64_t>{950});
  // The latest result is also kept in m_ranks, replacing the one from the call before.
  EXPECT_EQ(d->m_ranks, std::vector<int64_t>{950});
  // Here the pot is worked out from the arguments: 2 players at 500 make 1000, less 10 percent.
  EXPECT_EQ(d->GetFriendRoomRankInfo(2, 500, 10), std::vector<int64_t>{900});
  // A table whose result code is not 200 leaves the ranks empty.
  d->OnGetLudo4pPercent(R"({"resultCode": 500, "data": [{"rankNum": 1, "rankPercent": 60}]})");
  // The table from the start of the test was held until now, so the failed answer empties it
  // instead of being ignored.
  EXPECT_TRUE(d->m_ludoPercent.empty());
}

// A rank or share beyond a 64-bit integer is left out, not cast (undefined behaviour).
TEST_F(GameDataTest, RanksAndSharesBeyondA64BitIntegerAreLeftOut) {
  GameData* d = GameData::Create();
  d->OnGetLudo4pPercent(
      R"({"resultCode": 200, "data": [{"rankNum": 1e39, "rankPercent": 60}, {"rankNum": 2, "rankPercent": "1e300"},
          {"rankNum": "-1e19", "rankPercent": 5}, {"rankNum": 3, "rankPercent": 40}]})");
  // One number out of range drops its whole entry, be it the rank or the percentage, sent as a
  // number or as a string. Even -1e19 is too low, as the 64-bit minimum is about -9.2e18.
  EXPECT_EQ(d->m_ludoPercent, (std::map<int64_t, int64_t>{{3, 40}}));
}

TEST_F(GameDataTest, TheGameModeFollowsTheCurrentWorldAndItsRoomRecord) {
  GameData* d = GameData::Create();
  struct Case {
    const char* name;
    WorldEnum world;
    std::function<void(GameData&)> set;
    GameMode mode;
  } cases[] = {
      {"hall", WorldEnum::HallWorld, [](GameData&) {}, GameMode::None},
      {"domino private", WorldEnum::DominoWorld, [](GameData& g) { g.m_doRoomInfo.modeFlag = 1; }, GameMode::DOMINO_PRIVATE},
      {"domino 2", WorldEnum::DominoWorld, [](GameData& g) { g.m_doRoomInfo.playerCount = 2; }, GameMode::DOMINO_2V2},
      {"domino 4", WorldEnum::DominoWorld, [](GameData& g) { g.m_doRoomInfo.playerCount = 4; }, GameMode::DOMINO_4P},
      {"ludo local", WorldEnum::LudoWorld, [](GameData& g) { g.m_ldRoomInfo.isLocal = true; }, GameMode::LUDO_PRIVATE},
      {"ludo team", WorldEnum::LudoWorld, [](GameData& g) { g.m_ldRoomInfo.isTeam = true; }, GameMode::LUDO_TEAM},
      {"night team", WorldEnum::LudoWorld,
       [](GameData& g) {
         // The team flag with isPublic 7 gives NIGHT_TEAM, while the row before, with isPublic at
         // its default, gives LUDO_TEAM.
         g.m_ldRoomInfo.isTeam = true;
         g.m_ldRoomInfo.isPublic = 7;
       },
       GameMode::NIGHT_TEAM},
      {"ludo private", WorldEnum::LudoWorld, [](GameData& g) { g.m_ldRoomInfo.isPublic = 1; }, GameMode::LUDO_PRIVATE},
      {"ludo 2", WorldEnum::LudoWorld, [](GameData& g) { g.m_ldRoomInfo.playerNum = 2; }, GameMode::LUDO_2V2},
      {"ludo 4", WorldEnum::LudoWorld, [](GameData& g) { g.m_ldRoomInfo.playerNum = 4; }, GameMode::LUDO_4P},
      {"night 4", WorldEnum::LudoWorld, [](GameData& g) { g.m_ldRoomInfo.isPublic = 6; }, GameMode::NIGHT_4P},
      {"ludo other", WorldEnum::LudoWorld, [](GameData& g) { g.m_ldRoomInfo.isPublic = 3; }, GameMode::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both records start afresh because set fills in only the fields its row needs; a modeFlag of
    // 1 left by the private row would spill into the Domino rows after it.
    d->m_doRoomInfo = {};
    d->m_ldRoomInfo = {};
    c.set(*d);
    WorldManager::curWorldEnum = c.world;
    EXPECT_EQ(d->GetCurGameMode(), c.mode);
  }
  // Players 4 and 9 form a team, so the mate of 9 is 4; player 3 is in no team and gets 0.
  d->m_ldRoomInfo.teamInfo.teamAPlayer1 = 4;
  d->m_ldRoomInfo.teamInfo.teamAPlayer2 = 9;
  EXPECT_EQ(d->GetTeammateIdx(9), 4);
  EXPECT_EQ(d->GetTeammateIdx(3), 0);
}

}  // namespace
