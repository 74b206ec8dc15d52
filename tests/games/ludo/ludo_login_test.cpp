// The Ludo room entered through the hall's real matching over the loopback connection: the
// ticket login on the wire, the login answers, colours and room state in either order, and the
// hooks the Ludo world installs into the hall.
#include "games/ludo/ludo_fixture.h"

#include "core/app_config.h"
#include "core/event_manager.h"
#include "core/world_manager.h"
#include "engine/player_prefs.h"
#include "hall/game_data.h"
#include "hall/hall_hooks.h"
#include "net/protocol/protoc_runner.h"
#include "ui/framework/ui_manager.h"

namespace ludonettest {
namespace {

using namespace Game::Ludo;
using Game::Hall::HallHooks;
using Trelm::UIFramwork::UIManager;

class LudoLoginTest : public LudoTest {
 protected:
  void SetUp() override {
    // The packaged prize tables, as the client reads them.
    CopyContent(GameData::kLudo4pPath);
    CopyContent(GameData::kRoyaltyPath);
    LudoTest::SetUp();
    if (HasFatalFailure()) return;
    EnterByMatch();
  }
};

TEST_F(LudoLoginTest, TheMatchSendsTheTicketLoginWithUserTicketRoomAndVersion) {
  const auto frames = Sent<L::TicketLoginRequest>(kLudoMsg, L::LudoTicketLogin);
  ASSERT_EQ(frames.size(), 1u);
  const std::string bytes = frames[0].SerializeAsString();
  const auto decoded = RunProtoc("--decode_raw", bytes);
  ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
  EXPECT_NE(decoded.output.find("1: 11\n"), std::string::npos) << decoded.output;
  EXPECT_NE(decoded.output.find("2: " + std::to_string(kUserId) + "\n"), std::string::npos) << decoded.output;
  EXPECT_NE(decoded.output.find("3: \"ticket-" + std::to_string(kUserId) + "\"\n"), std::string::npos) << decoded.output;
  EXPECT_NE(decoded.output.find("4: " + std::to_string(matchData()->RoomID) + "\n"), std::string::npos)
      << decoded.output;
  const std::string version = AppConfig::Instance().appVersion;
  if (!version.empty()) EXPECT_NE(decoded.output.find("6: \"" + version + "\""), std::string::npos) << decoded.output;
  EXPECT_EQ(decoded.output.find("5:"), std::string::npos) << decoded.output;
  // The hall handed the start on to the Ludo side, and kept the room id in the shared data.
  EXPECT_EQ(LudoNetConfig::port, peer->service.wssPort());
  EXPECT_EQ(LudoNetConfig::host, "127.0.0.1");
  auto* data = World::GetExitsDataCtrl<LudoDataMgr>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->RoomId(), matchData()->RoomID);
  EXPECT_EQ(GameData::Inst()->m_ldRoomInfo.roomId, matchData()->RoomID);
}

TEST_F(LudoLoginTest, NoHandOverHookLogsItsMissingServiceLine) {
  for (const auto& l : log.lines()) {
    if (l.message.find("is not available yet") == std::string::npos) continue;
    for (const char* service : {"LudoNet", "Ludo data manager", "GameData (Ludo", "the Ludo definitions",
                                "ludoWatching", "the Ludo world", "tableVoiceOff"})
      EXPECT_EQ(l.message.find(service), std::string::npos) << l.message;
  }
  EXPECT_FALSE(HallHooks::ludoSelectWindowSuppressed());
  LudoDefine::IsWatchMode = true;
  EXPECT_TRUE(HallHooks::ludoSelectWindowSuppressed());
  EXPECT_EQ(HallHooks::ludoPrizeList(10019, 2, 0).size(), GameData::Inst()->GetRankInfo(10019, 2, 0).size());
}

TEST_F(LudoLoginTest, AFailedLoginEndsTheGameWithTheEndDialog) {
  int ended = 0;
  EventManager::Instance().LudoGameEndedEvent.AddListener(EventManager::Event00::Handler([&] { ++ended; }));
  GameData::Inst()->isBanTalk = true;
  L::LoginResponse rsp;
  rsp.set_command(L::LudoLogin);
  rsp.set_result(Dic::Failed);
  PushLudo(L::LudoLogin, rsp);
  EventManager::Instance().LudoGameEndedEvent.RemoveAllListeners();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(GameData::Inst()->isBanTalk);
  ASSERT_NE(gm(), nullptr);
  EXPECT_TRUE(gm()->m_isShowEnd);
  // The board was not up yet: it is shown, and the dialog follows a second later.
  EXPECT_TRUE(gm()->m_chessBoardReady);
  EXPECT_EQ(DialogText(), "");
  Run(1.1f);
  EXPECT_EQ(DialogText(), "The game has ended");
  ConfirmDialog();
  Run(0.5f);
  EXPECT_FALSE(WorldManager::IsLudoWorld());
}

TEST_F(LudoLoginTest, ColoursAndRoomStateInEitherOrderApplyTheStateOnceAfterTheColours) {
  for (bool stateFirst : {true, false}) {
    SCOPED_TRACE(stateFirst ? "state first" : "colours first");
    if (!stateFirst) {
      ludoNet()->Clear();
      parts.Clear();
    }
    Login();
    const auto colours = Colours({{kUserId, L::Green}, {2002, L::Yellow}, {2003, L::Blue}, {2004, L::Red}});
    const auto state = RoomState({Player(kUserId, 0, L::Green), Player(2002, 1, L::Yellow), Player(2003, 2, L::Blue),
                                  Player(2004, 3, L::Red)});
    if (stateFirst) {
      PushLudo(L::LudoQuickstart, state);
      EXPECT_FALSE(parts.Has("NetRevert 4")) << "applied before the colours";
      PushLudo(L::LudoGamePlayerColorSelect, colours);
    } else {
      PushLudo(L::LudoGamePlayerColorSelect, colours);
      PushLudo(L::LudoQuickstart, state);
    }
    EXPECT_EQ(parts.Count("NetRevert 4"), 1u);
    // Seats follow the local colour Green.
    EXPECT_EQ(gm()->GetPlayerSitId(2002), 1);
    EXPECT_EQ(gm()->GetPlayerSitId(2003), 2);
    EXPECT_EQ(gm()->GetPlayerSitId(2004), 3);
    // A second colour message changes nothing.
    const auto before = parts.lines.size();
    PushLudo(L::LudoGamePlayerColorSelect, Colours({{kUserId, L::Red}, {2002, L::Blue}}));
    EXPECT_EQ(parts.lines.size(), before);
    EXPECT_EQ(gm()->GetPlayerSitId(2002), 1);
    EXPECT_FALSE(ludoNet()->m_isRevert);
  }
}

TEST_F(LudoLoginTest, TheColoursSendTheSavedChatSwitch) {
  struct Case {
    int saved;
    L::GameOperate sent;
  } cases[] = {{1, L::ChatOff}, {0, L::ChatOffCancel}, {2, L::ChatOffCancel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    ludoNet()->Clear();
    engine::PlayerPrefs::SetInt("gameChatOff" + std::to_string(kUserId), c.saved);
    const size_t before = Operates().size();
    PushLudo(L::LudoGamePlayerColorSelect, Colours({{kUserId, L::Red}}));
    ASSERT_TRUE(Until([&] { return Operates().size() > before; }));
    EXPECT_EQ(Operates().back().operate(), c.sent);
    EXPECT_EQ(Operates().back().idx(), kUserId);
  }
  engine::PlayerPrefs::DeleteKey("gameChatOff" + std::to_string(kUserId));
}

}  // namespace
}  // namespace ludonettest

namespace ludonettest {
namespace {

TEST_F(LudoLoginTest, ThePlayedRoomStateSplitsThePotWithThePackagedPrizeTables) {
  Login();
  PushLudo(L::LudoQuickstart, RoomState({Player(kUserId, 0, L::Red), Player(2002, 1, L::Yellow),
                                         Player(2003, 2, L::Blue), Player(2009, -1, L::Orange)}));
  PushLudo(L::LudoGamePlayerColorSelect, Colours({{kUserId, L::Red}, {2002, L::Yellow}, {2003, L::Blue}}));
  // Three seated at 300000 make a pot of 900000; the split goes by every entry of the room's
  // list (four, the watcher too): 70% and 30%, the 10% royalty off the first place.
  EXPECT_EQ(GameData::Inst()->m_ranks, (std::vector<int64_t>{540000, 270000, 0, 0}));
  EXPECT_EQ(HallHooks::ludoPrizeList(10019, 4, 1000), (std::vector<int64_t>{600, 300, 0, 0}));
  EXPECT_EQ(HallHooks::ludoPrizeList(10019, 2, 1000), (std::vector<int64_t>{900}));
  EXPECT_FALSE(log.Contains("ludo4p has no rank"));
  // The match data holds the room as matched: three seated players.
  ASSERT_NE(matchData()->GameMatchData, nullptr);
  EXPECT_EQ(matchData()->GameMatchData->playernum(), 3);
  EXPECT_EQ(matchData()->GameMatchData->gameid(), 10019);
  EXPECT_EQ(matchData()->GameMatchData->gamepay(), 300000);
}

}  // namespace
}  // namespace ludonettest
