// What a hall login answer leads to (hall, running game, friend room of a deep link), room
// entries by last game and quick start, the room answers that create the game worlds, and
// the hall data: segment summary, reports, push token, pre-load and the way back from a game.
#include <gtest/gtest.h>

#include "assets/config/config_conter.h"
#include "core/event_manager.h"
#include "engine/ui/selectable.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/player_prefs.h"
#include "hall/game_worlds.h"
#include "hall/hall_fixture.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window.h"
#include "hall/matching_window.h"
#include "hall/mode_select_window.h"
#include "hall/record_last_game_info.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/qiuqiu.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "net/protocol/user.pb.h"
#include "platform/android_bridge.h"
#include "ui/framework/ui_manager.h"

namespace halltest {
namespace {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;
using namespace Game::Hall;
using Trelm::UIFramwork::UIManager;


H::MatchInfo Match(std::int32_t game, D::RoomType type, std::int64_t room = 4242) {
  H::MatchInfo m;
  m.set_gameid(game);
  m.set_roomtype(type);
  m.set_roomid(room);
  m.set_token("ticket-77");
  return m;
}

class HallLogicTest : public SignedInHallTest {
 protected:
  void SetUp() override {
    SignedInHallTest::SetUp();
    if (HasFatalFailure()) return;
    // Every login is followed by a currency refresh; the first one's may still be on its way.
    ASSERT_TRUE(Frames(kHallMsg, D::FlushCurrency, 1));
    refreshes_ = FramesOf(kHallMsg, D::FlushCurrency);
  }
  // Waits until the server holds `n` frames of a type and command.
  bool Frames(std::int32_t type, std::int32_t command, size_t n = 1) {
    return Until([&] { return FramesOf(type, command) >= n; });
  }
  size_t refreshes_ = 0;
  void Login(const H::MatchInfo* match, bool reconnect) {
    const KorvelDomino::User::SelfPlayerInfo info = user()->PlayerInfo();
    const H::Restrict restrict = user()->restrict();
    logic()->LoginHallServerSuccess(info, match, reconnect, restrict);
  }
};

// ---- reconnect logins ----

TEST_F(HallLogicTest, AReconnectWithoutMatchHidesAnOpenMatchingWindowAndStaysInTheHall) {
  UIManager::Instance().PopUpWindow<MatchingWindow>();
  ASSERT_NE(UIManager::Instance().GetWindw<MatchingWindow>(), nullptr);
  const size_t hallWindows = UIManager::Instance().AllWindows().size();
  Login(nullptr, true);
  EXPECT_EQ(UIManager::Instance().GetWindw<MatchingWindow>(), nullptr);
  EXPECT_EQ(UIManager::Instance().AllWindows().size(), hallWindows);  // nothing re-entered
  // The hidden pop-up asks for the red dots, which the hall window turns into the pass's request.
  EXPECT_EQ(calls, (std::vector<std::string>{"sendPassRedpoint", "joinWorldChatChannel"}));
  ASSERT_TRUE(Frames(kHallMsg, D::FlushCurrency, refreshes_ + 1));
}

TEST_F(HallLogicTest, AReconnectIntoAFriendOrChampionshipRoomSendsTheCommonRoomEntry) {
  WorldManager::CreateWorld<Game::Domino::DominoWorld>();
  for (D::RoomType type : {D::RoomFriend, D::RoomChampionship}) {
    const H::MatchInfo m = Match(10021, type, 900 + type);
    Login(&m, true);
  }
  ASSERT_TRUE(Frames(kGameMsg, D::GameEnterRoom, 2));
  const auto sent = Sent<KorvelDomino::Config::RoomEnterReq>(kGameMsg, D::GameEnterRoom);
  ASSERT_EQ(sent.size(), 2u);
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].gameid(), D::Domino);
    EXPECT_EQ(sent[i].roomtype(), i == 0 ? D::RoomFriend : D::RoomChampionship);
    EXPECT_EQ(sent[i].gameroomid(), static_cast<std::int64_t>(901 + i));
    EXPECT_EQ(sent[i].logicroomid(), 0);
    EXPECT_EQ(sent[i].chatfriendidx(), 0);
    EXPECT_TRUE(sent[i].subjectid().empty());
  }
}

TEST_F(HallLogicTest, AReconnectInAGameHandsTheMatchOnThenRejoinsChatAndRefreshesTheCurrency) {
  WorldManager::CreateWorld<Game::Domino::DominoWorld>();
  std::vector<std::int64_t> resumed;
  net()->OnConnectedSuccessCallBack.Add(
      engine::Delegate<void(const H::MatchInfo&)>([&](const H::MatchInfo& m) { resumed.push_back(m.roomid()); }));
  const H::MatchInfo m = Match(10021, D::RoomGold, 31);
  Login(&m, true);
  EXPECT_EQ(resumed, std::vector<std::int64_t>{31});
  EXPECT_TRUE(net()->m_reconnect);
  EXPECT_EQ(calls, std::vector<std::string>{"joinWorldChatChannel"});
  ASSERT_TRUE(Frames(kHallMsg, D::FlushCurrency, refreshes_ + 1));
}

// ---- a running match by game ----

TEST_F(HallLogicTest, ARunningMatchIsResumedByItsGame) {
  const H::MatchInfo qq = Match(10023, D::RoomGold, 11), dom = Match(10021, D::RoomGold, 12);
  logic()->DynamicSelectWorld(&qq);
  logic()->DynamicSelectWorld(&dom);
  ASSERT_TRUE(Frames(kQiuQiuMsg, KorvelDomino::QiuQiu::QQMsgId_JoinRoomRequest));
  ASSERT_TRUE(Frames(kDominoMsg, KorvelDomino::Domino::EnterRoom));
  const auto join = Sent<KorvelDomino::QiuQiu::JoinRoomRequest>(kQiuQiuMsg, KorvelDomino::QiuQiu::QQMsgId_JoinRoomRequest);
  ASSERT_EQ(join.size(), 1u);
  EXPECT_EQ(join[0].grade(), 0);
  EXPECT_EQ(join[0].roomid(), 11);
  const auto enter = Sent<KorvelDomino::Domino::EnterRoomReq>(kDominoMsg, KorvelDomino::Domino::EnterRoom);
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].grade(), 0);
  EXPECT_EQ(enter[0].roomid(), 12);
  EXPECT_EQ(enter[0].command(), KorvelDomino::Domino::EnterRoom);
  EXPECT_EQ(calls.front(), "sendGetGoodsList");
  EXPECT_TRUE(Called("saveLevelBaseline"));

  calls.clear();
  const H::MatchInfo ludo = Match(10019, D::RoomGold, 13);
  logic()->DynamicSelectWorld(&ludo);
  EXPECT_EQ(user()->ticketToken(), "ticket-77");
  EXPECT_TRUE(WorldManager::IsLudoWorld());
  EXPECT_LT(IndexOf("ludoSetRoomId 13"), IndexOf("ludoSendLogin 13"));

  // A championship room goes through the common entry whatever the game; an unknown game does
  // nothing but say so.
  const H::MatchInfo champ = Match(10019, D::RoomChampionship, 14), odd = Match(10099, D::RoomGold, 15);
  logic()->DynamicSelectWorld(&champ);
  logic()->DynamicSelectWorld(&odd);
  ASSERT_TRUE(Frames(kGameMsg, D::GameEnterRoom));
  EXPECT_TRUE(log.Contains("Running match of unknown game 10099"));
}

// ---- start-up parameters ----

TEST_F(HallLogicTest, StartUpParametersNameTheirPartsByKey) {
  struct Case {
    const char* text;
    const char* room;
    const char* share;
    const char* invite;
  } cases[] = {
      {"roomId:123:shareType:2:inviteCode:abc", "123", "2", "abc"},
      {"shareType:5:roomId", "", "5", ""},  // a key given last has no value
      {"roomId:1:roomId:2", "2", "", ""},   // a later occurrence wins
      {"0", "", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const StartEnterGame got = HallLogicCtrl::HandleStartEnterGame(c.text);
    EXPECT_EQ(got.roomId, c.room) << c.text;
    EXPECT_EQ(got.shareType, c.share) << c.text;
    EXPECT_EQ(got.inviteCode, c.invite) << c.text;
  }
}

TEST_F(HallLogicTest, AReconnectWithADeepLinkJoinsItsFriendRoomOnlyForA64BitRoomId) {
  struct Case {
    const char* params;
    const char* expected;  // the hook call, or none
  } cases[] = {
      {"roomId:123:shareType:2:inviteCode:abc", "joinFriendRoom 0 123"},
      {"roomId:0:inviteCode:abc", nullptr},
      {"roomId:null", nullptr},
      {"", nullptr},
      {"roomId:12x:shareType:2", nullptr},
      {"roomId:99999999999999999999", nullptr},
  };
  for (const auto& c : cases) {
    calls.clear();
    platform::AndroidBridge::script.startUpParams = c.params;
    Login(nullptr, true);
    bool joined = false;
    for (const auto& call : calls) joined |= call.rfind("joinFriendRoom", 0) == 0;
    if (c.expected) {
      EXPECT_TRUE(Called(c.expected)) << c.params;
    } else {
      EXPECT_FALSE(joined) << c.params;
    }
    // The chat re-join and the currency refresh run whatever the link held.
    EXPECT_TRUE(Called("joinWorldChatChannel")) << c.params;
    ++refreshes_;
    EXPECT_TRUE(Frames(kHallMsg, D::FlushCurrency, refreshes_)) << c.params;
  }
  EXPECT_TRUE(log.Contains("Start-up room id 12x is not a 64-bit integer; ignored"));
  ASSERT_TRUE(Answered(HallMsgMgr::kBuryingPointPath));
  const auto report = Report(10173);
  ASSERT_FALSE(report.is_null());
  EXPECT_EQ(report["ext"]["enterType"], "2");
}

TEST_F(HallLogicTest, AnInviteCodeOfAFirstLoginOpensTheActivityRoot) {
  platform::AndroidBridge::script.startUpParams = "roomId:0:inviteCode:xyz";
  logic()->DynamicSelectWorld(nullptr);
  EXPECT_NE(UIManager::Instance().GetWindw<HallWindow>(), nullptr);
  EXPECT_LT(IndexOf("prepareDrawNewInvite xyz"), IndexOf("openActivityRootWindow"));
}

// ---- last game and quick start ----

TEST_F(HallLogicTest, TheLastGameDecidesWhatTheQuickStartButtonDoes) {
  const std::string key = RecordLastGameInfo::kLastGameKey;
  // Grade 1 of Domino is listed while the free mode is open.
  ConfigConter::FreeModeIsOpen = [](int32_t) { return true; };
  // No record: a Domino room of grade 1.
  logic()->EnterGameByLastGameInfo(false);
  ASSERT_TRUE(Frames(kHallMsg, D::MatchGetGameServer));
  auto asked = Sent<H::GetGameServerReq>(kHallMsg, D::MatchGetGameServer);
  EXPECT_EQ(asked.back().gameid(), 10021);
  EXPECT_EQ(asked.back().grade(), 1);
  EXPECT_EQ(logic()->lastModeData.UID, 1);
  EXPECT_EQ(logic()->lastModeData.Bets, 100);
  Run(1.1f);

  // Ludo above the player's gold: the dialog, nothing sent; its confirm opens the coin shop.
  RecordLastGameInfo ludo;
  ludo.gameId = 10019;
  ludo.betsGold = user()->gold() + 1;
  ludo.playerNum = 4;
  ludo.gameType = 2;
  ludo.gameGroup = 1;
  ludo.Save(key, kUserId);
  logic()->EnterGameByLastGameInfo(false);
  auto* dialog = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(UIManager::Instance().GetWindw("SelectWindow"));
  ASSERT_NE(dialog, nullptr);
  dialog->dataComponent()->SureButton->onClick.Invoke();
  EXPECT_TRUE(Called("openShopCoins 14"));
  EXPECT_EQ(FramesOf(kHallMsg, D::MatchGame), 0u);

  // With enough gold the match request goes out directly.
  ludo.betsGold = 300000;
  ludo.Save(key, kUserId);
  logic()->EnterGameByLastGameInfo(false);
  ASSERT_TRUE(Frames(kHallMsg, D::MatchGame));
  const auto match = Sent<H::MatchGameRequest>(kHallMsg, D::MatchGame).back();
  EXPECT_EQ(match.gameid(), 10019);
  EXPECT_EQ(match.gamepay(), 300000);
  EXPECT_EQ(match.playernum(), 4);
  EXPECT_EQ(match.gametype(), D::Quick);
  EXPECT_EQ(match.gamegroup(), D::PropMode);
  EXPECT_EQ(match.iscanreplay(), 1);
  EXPECT_EQ(UIManager::Instance().GetWindw<ModeSelectWindow>(), nullptr);

  // An unknown game: a Domino quick start. A record that is no JSON counts as none.
  for (const char* text : {R"({"gameId": 777})", "not json"}) {
    Run(1.1f);
    engine::PlayerPrefs::SetString(key + std::to_string(kUserId), text);
    const size_t before = FramesOf(kHallMsg, D::MatchGetGameServer);
    logic()->EnterGameByLastGameInfo(false);
    ASSERT_TRUE(Frames(kHallMsg, D::MatchGetGameServer, before + 1)) << text;
    asked = Sent<H::GetGameServerReq>(kHallMsg, D::MatchGetGameServer);
    EXPECT_EQ(asked.back().gameid(), 10021) << text;
    EXPECT_EQ(asked.back().grade(), 1) << text;
  }
}

TEST_F(HallLogicTest, QuickStartPicksTheFirstGradeHoldingTheGold) {
  struct Case {
    bool freeModeOpen;
    std::int64_t gold;
    GameID game;
    std::int32_t uid;
  } cases[] = {
      // Free mode open: grades 1, 2, 3. Below every range the first row is taken.
      {true, 0, GameID::DOMINO, 1},
      {true, 30000, GameID::DOMINO, 1},
      {true, 60000, GameID::DOMINO, 2},
      {true, 90000000, GameID::DOMINO, 3},  // MaxClampRange -1: no upper bound
      // Free mode closed: grades 2, 3, 9; grade 9's MaxClampRange 0 holds any gold from 0.
      {false, 0, GameID::DOMINO, 9},
      {false, 10, GameID::DOMINO, 9},
      {false, 150000, GameID::QiuQiu, 2},
  };
  for (const auto& c : cases) {
    const bool open = c.freeModeOpen;
    ConfigConter::FreeModeIsOpen = [open](int32_t) { return open; };
    user()->SetGold(c.gold);
    const size_t before = FramesOf(kHallMsg, D::MatchGetGameServer);
    auto row = logic()->QuickStartGame(c.game);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->UID, c.uid) << c.gold;
    ASSERT_TRUE(Frames(kHallMsg, D::MatchGetGameServer, before + 1));
    // The server is asked for grade 1 whatever the row.
    EXPECT_EQ(Sent<H::GetGameServerReq>(kHallMsg, D::MatchGetGameServer).back().grade(), 1);
    Run(1.1f);
  }
  // Ludo has no rows in this table: nothing is sent.
  const size_t before = FramesOf(kHallMsg, D::MatchGetGameServer);
  EXPECT_EQ(logic()->QuickStartGame(GameID::LUDO), nullptr);
  Run(0.1f);
  EXPECT_EQ(FramesOf(kHallMsg, D::MatchGetGameServer), before);
}

// ---- room answers ----

TEST_F(HallLogicTest, ADominoRoomAnswerCreatesTheWorldWithTheAnswerAndTheServerClock) {
  bool worldCurrentWhenHanded = false;
  HallHooks::dominoReceiveEnterRoom = [&](const KorvelDomino::Domino::EnterRoomRsp& r) {
    worldCurrentWhenHanded = WorldManager::IsDominoWorld() && r.ts() == 1'790'000'000'123;
    calls.push_back("dominoReceiveEnterRoom");
  };
  HallHooks::dominoClearQuitRequested = [&] { calls.push_back("dominoClearQuitRequested"); };
  KorvelDomino::Domino::EnterRoomRsp rsp;
  rsp.set_result(D::Success);
  rsp.set_ts(1'790'000'000'123);
  rsp.set_bantalkdata("{}");
  Push(kDominoMsg, KorvelDomino::Domino::EnterRoom, rsp);
  EXPECT_TRUE(WorldManager::IsDominoWorld());
  EXPECT_TRUE(worldCurrentWhenHanded);
  EXPECT_NEAR(static_cast<double>(TimeHelper::GetServerTimeMs()), 1'790'000'000'123.0, 2000.0);
  EXPECT_TRUE(Called("dominoClearQuitRequested"));
  EXPECT_TRUE(log.Contains("进入domino成功..."));
  // A second answer inside the world hands it on at once and leaves nothing for a later world.
  Push(kDominoMsg, KorvelDomino::Domino::EnterRoom, rsp);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "dominoReceiveEnterRoom"), 2);
  EXPECT_FALSE(WorldManager::InitLogicBeforAction);

  // A refusal inside the Domino world closes it.
  rsp.set_result(D::Failed);
  rsp.set_code(D::LoginFaildPw);
  Push(kDominoMsg, KorvelDomino::Domino::EnterRoom, rsp);
  for (World* w : WorldManager::mWorldList) EXPECT_NE(w->ClassName(), "DominoWorld");
  EXPECT_EQ(WorldManager::DefaultGameWorld->ClassName(), "HallWorld");
}

TEST_F(HallLogicTest, ARefusedRoomFromTheLoginWorldAndAStrayQiuQiuAnswerEnterTheHall) {
  UIManager::Instance().DestroyAllWindow(true);
  WorldManager::RestSetWorld(WorldEnum::LoginWorld);
  KorvelDomino::Domino::EnterRoomRsp rsp;
  rsp.set_result(D::Failed);
  Push(kDominoMsg, KorvelDomino::Domino::EnterRoom, rsp);
  EXPECT_NE(UIManager::Instance().GetWindw<HallWindow>(), nullptr);
  EXPECT_TRUE(WorldManager::IsHallWorld());

  UIManager::Instance().DestroyAllWindow(true);
  Run(0.1f);
  Push(kQiuQiuMsg, KorvelDomino::QiuQiu::QQMsgId_JoinRoomResponse, std::string());
  EXPECT_NE(UIManager::Instance().GetWindw<HallWindow>(), nullptr);
}

TEST_F(HallLogicTest, AMatchInfoPushShowsTheToastAndResumesTheGame) {
  H::MatchInfoPub pub;
  *pub.mutable_matchinfo() = Match(10021, D::RoomGold, 55);
  Push(kHallMsg, D::MatchInfoPub, pub);
  EXPECT_TRUE(log.Contains("BeginReConnectingGame"));
  ASSERT_TRUE(Frames(kDominoMsg, KorvelDomino::Domino::EnterRoom));
  // A push without match information, and a hall command whose body does not decode, change
  // nothing.
  Push(kHallMsg, D::MatchInfoPub, H::MatchInfoPub());
  Push(kHallMsg, D::OutGame, std::string("\xff\xff", 2));
  EXPECT_TRUE(log.Contains("Dropped a hall frame cmd:126"));
  EXPECT_TRUE(net()->IsConnected());
}

// ---- hall data ----

TEST_F(HallLogicTest, TheSegmentSummaryRaisesItsEventsOnlyWhenItIsAccepted) {
  EXPECT_EQ(hallData()->RankUnLockLevel(), 4);
  Listen(UIEventEnum::SegmentRank);
  Listen(UIEventEnum::RankSeasonUpate);
  logic()->HandleSegmentRank(R"({"resultCode": 500, "data": {"globalLevelLimit": 9}})");
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Server busy");
  logic()->HandleSegmentRank(R"({"resultCode": 200, "data": [1, 2]})");
  logic()->HandleSegmentRank("not json");
  EXPECT_TRUE(heardOrder.empty());
  EXPECT_FALSE(hallData()->SegmentRankData);

  msg()->SegmentRankRequest();
  ASSERT_TRUE(Answered(HallMsgMgr::kSegmentHomePath));
  ASSERT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::SegmentRank, UIEventEnum::RankSeasonUpate}));
  EXPECT_EQ(std::any_cast<bool>(Heard(UIEventEnum::SegmentRank).at(0)), true);
  EXPECT_EQ(hallData()->RankUnLockLevel(), 4);
  EXPECT_TRUE(hallData()->IsOpenRank());

  logic()->HandleSegmentRank(
      R"({"resultCode": 200, "data": {"globalLevelLimit": 6, "segmentSettlementAlert": true,
          "rankReward": {"curSeasonRankNo": 3, "rewards": [{"goodsId": 1}]}, "exp": false}})");
  EXPECT_EQ(hallData()->RankUnLockLevel(), 6);
  EXPECT_EQ(hallData()->CurSegment, 3);
  // Data that is not an object leaves the summary as it was.
  logic()->HandleSegmentRank(R"({"resultCode": 200, "data": "x"})");
  EXPECT_EQ(hallData()->RankUnLockLevel(), 6);
}

TEST_F(HallLogicTest, AReportKeepsItsKeysInOrderAndAnEmptyPushTokenSendsNothing) {
  const HallMsgMgr::ExtraPairs extra{{"z", "1"}, {"a", "2"}};
  msg()->ReportEvent(10046, 1, &extra);
  msg()->SavePushToken("");
  msg()->SavePushToken("push-token-1");
  ASSERT_TRUE(Answered(HallMsgMgr::kSavePushTokenPath));
  ASSERT_TRUE(Answered(HallMsgMgr::kBuryingPointPath));
  const std::string body = BodyTexts(HallMsgMgr::kBuryingPointPath).at(0);
  std::vector<size_t> at;
  for (const char* key : {"\"accountId\"", "\"appVersion\"", "\"bizType\"", "\"deviceId\"", "\"deviceInfo\"",
                          "\"deviceType\"", "\"isVisitor\"", "\"systemVersion\"", "\"eventId\"", "\"eventType\"",
                          "\"region\"", "\"ext\"", "\"z\"", "\"a\""})
    at.push_back(body.find(key));
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << body;
  const auto j = nlohmann::json::parse(body);
  EXPECT_EQ(j["bizType"], "PLOV_CLIENT");
  EXPECT_EQ(j["accountId"], kUserId);
  EXPECT_EQ(j["isVisitor"], true);
  const auto tokens = Bodies(HallMsgMgr::kSavePushTokenPath);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0]["pushDevId"], "push-token-1");
  EXPECT_TRUE(log.Contains("SavePushToken success"));
  // The token is never logged.
  EXPECT_FALSE(log.Contains("push-token-1"));
}

TEST_F(HallLogicTest, ThePreLoadTakesNineFramesAndEndsWithUnlimitedReconnects) {
  NetWorkManager::MAX_RECONNECT_COUNT = 5;
  struct Host : engine::MonoBehaviour {};
  auto* mono = engine::GameObject::Create("Host")->AddComponent<Host>();
  logic()->PreLoadNetData(mono);
  std::vector<size_t> perFrame{calls.size()};
  for (int i = 0; i < 10; ++i) {
    Frame(0);
    perFrame.push_back(calls.size());
  }
  EXPECT_EQ(NetWorkManager::MAX_RECONNECT_COUNT, -1);
  EXPECT_EQ(calls, (std::vector<std::string>{"getDiscountedPacks", "sendGetGoodsList", "getFriendRoomConfig",
                                             "sendHasNewReplayRequest", "sendPassRedpoint", "refreshSkinsAndRedDot",
                                             "sendExchangeShopPeriodInfo", "sendGetUserAlreadUseSkin",
                                             "setChatMaxReconnect -1"}));
  // One step per frame, the first with the start: the ninth ran eight frames later.
  EXPECT_EQ(perFrame[0], 0u);
  EXPECT_EQ(perFrame[1], 1u);
  EXPECT_EQ(perFrame[7], 6u);
  EXPECT_EQ(perFrame[8], 9u);
  ASSERT_TRUE(Answered(HallMsgMgr::kSegmentHomePath));
}

TEST_F(HallLogicTest, LeavingAChampionshipGameNeverOpensTheGradeOrLudoWindows) {
  for (WorldEnum world : {WorldEnum::DominoWorld, WorldEnum::LudoWorld}) {
    HallWorld::FromGameGoBackToHallWorld(world, true, true, D::RoomChampionship);
    EXPECT_EQ(UIManager::Instance().GetWindw<ModeSelectWindow>(), nullptr);
    EXPECT_FALSE(Called("openLudoSelectWindow"));
    EXPECT_NE(UIManager::Instance().GetWindw<HallWindow>(), nullptr);
    EXPECT_TRUE(WorldManager::IsHallWorld());
  }
  // From a gold room, playing Domino again opens its grades.
  HallWorld::FromGameGoBackToHallWorld(WorldEnum::DominoWorld, true, true, D::RoomGold);
  auto* modes = UIManager::Instance().GetWindw<ModeSelectWindow>();
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(modes->gameId(), GameID::DOMINO);
}

// Playing Ludo again sends the stored match request and waits in the matching window; with no
// request stored nothing is sent, so no matching window (which could only be closed by a
// cancel of a match that never started) opens and the hall comes back as after any game.
TEST_F(HallLogicTest, PlayingLudoAgainMatchesOnlyWithAStoredRequest) {
  ASSERT_EQ(matchData()->GameMatchData, nullptr);
  EXPECT_EQ(matchLogic()->VerfiyGoldAndStartMatching(), MatchLogicCtrl::kNotSent);
  HallWorld::FromGameGoBackToHallWorld(WorldEnum::LudoWorld, true, true, D::RoomGold);
  EXPECT_EQ(UIManager::Instance().GetWindw<MatchingWindow>(), nullptr);
  EXPECT_NE(UIManager::Instance().GetWindw<HallWindow>(), nullptr);
  EXPECT_TRUE(Called("openLudoSelectWindow"));
  EXPECT_TRUE(log.Contains("Play again without a stored match request; nothing sent"));
  EXPECT_TRUE(WorldManager::IsHallWorld());

  H::MatchGameRequest stored;
  stored.set_gameid(static_cast<int32_t>(GameID::LUDO));
  stored.set_gamepay(300000);
  stored.set_playernum(2);
  matchData()->SetGameMatchData(stored);
  calls.clear();
  HallWorld::FromGameGoBackToHallWorld(WorldEnum::LudoWorld, true, true, D::RoomGold);
  EXPECT_NE(UIManager::Instance().GetWindw<MatchingWindow>(), nullptr);
  EXPECT_FALSE(Called("openLudoSelectWindow"));
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::MatchGame) == 1; }));
  const auto sent = Sent<H::MatchGameRequest>(kHallMsg, D::MatchGame);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].gamepay(), 300000);
  EXPECT_EQ(sent[0].playernum(), 2);
  EXPECT_EQ(sent[0].iscanreplay(), 1);
}

TEST_F(HallLogicTest, LeavingForTheLoginScreenClosesTheLinkAndForgetsTheSavedLogin) {
  engine::PlayerPrefs::SetString("lastLoginAccountData", "{}");
  engine::PlayerPrefs::SetString("muteUserid", "1");
  HallWorld::FromGameGoBackToLoginWorld(WorldEnum::HallWorld);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastLoginAccountData"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("muteUserid"));
  EXPECT_EQ(UIManager::Instance().GetWindw<HallWindow>(), nullptr);
  EXPECT_TRUE(Until([&] { return !net()->IsConnected(); }));
}

}  // namespace
}  // namespace halltest
