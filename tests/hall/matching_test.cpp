// Matching against the scripted hall server: the room-grade query lock, the match queue and
// the matching window (slots, time-out, cancel, the Ludo start), the last-game records and the
// bet rules; the window on screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/event_manager.h"
#include "core/world_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "hall/face_pictures.h"
#include "hall/hall_fixture.h"
#include "hall/hall_hooks.h"
#include "hall/match_rule.h"
#include "hall/matching_window.h"
#include "hall/record_last_game_info.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "net/protocol/user.pb.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "support/screenshot.h"
#include "ui/framework/ui_manager.h"

namespace halltest {
namespace {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;
using namespace Game::Hall;
using Trelm::UIFramwork::UIManager;

// Fixture for a signed-in player facing the scripted hall server. Match sets the server's
// behaviour, sends the stake request through the match logic and returns once the window is up and
// match data has arrived. The tests then push further messages or let time run, and check the
// window's slots, the frames the server received and the log. matchingShown keeps the show and
// hide events in order.
class MatchingTest : public SignedInHallTest {
 protected:
  void SetUp() override {
    SignedInHallTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so it has to be asked for
    // here before going on with a half-built fixture.
    if (HasFatalFailure()) return;
    // The hall window opens the matching window on a successful match request.
    EventManager::Instance().MatchingWindowShown.AddListener(
        EventManager::Event01<bool>::Handler([this](bool shown) { matchingShown.push_back(shown); }));
  }
  void TearDown() override {
    // The handler captures this fixture while the event manager is a singleton that outlives it. A
    // listener left behind would run on a dead object in a later test.
    EventManager::Instance().MatchingWindowShown.RemoveAllListeners();
    HallTest::TearDown();
  }
  // A Ludo match of `players` at 300000 through the server; waits for the players found.
  void Match(std::int32_t players, std::int32_t opponents, bool start = false) {
    // The options start from their defaults, so the token and salt are copied from the client's
    // own settings to keep both sides in agreement.
    loopback::HallServerOptions o;
    o.hallToken = core::Settings::Shared()->Get("HallMsgMgr.HallToken").value_or("");
    o.hallSignSalt = core::Settings::Shared()->Get("NetConfig.HallSignSalt").value_or("");
    o.matchOpponents = opponents;
    o.startMatches = start;
    // Matches are sent to the loopback service's own port, which the Ludo start test later expects
    // in ludoSetHostPort.
    o.matchPort = peer->service.wssPort();
    script->hall().SetOptions(o);
    // ASSERT returns from this helper only; the calling test goes on after a failure here.
    ASSERT_EQ(matchLogic()->VerfiyGoldAndStartMatching(GameID::LUDO, 300000, players, D::Normal, D::SportsMode),
              MatchLogicCtrl::kStarted);
    // The window and the match data are separate conditions, so both are awaited. The frame after
    // them lets the window take in what arrived.
    ASSERT_TRUE(Until([&] { return window() && matchData()->MatchData; }));
    Frame();
  }
  MatchingWindow* window() const { return UIManager::Instance().GetWindw<MatchingWindow>(); }
  // Hidden parents count too: an object that is active itself but sits under an inactive one is
  // reported as inactive, and so is null.
  bool Active(engine::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }
  bool Active(engine::GameObject* g) const { return g && g->activeInHierarchy(); }
  engine::Button* CloseButton() const { return window()->dataComponent()->CloseButton.Get(); }

  std::vector<bool> matchingShown;
};

TEST_F(MatchingTest, GradeQueriesWithinASecondOfEachOtherSendOnce) {
  matchMsg()->SendMatchRoomRequest(10021, 2);
  Run(0.5f);
  matchMsg()->SendMatchRoomRequest(10021, 2);
  EXPECT_TRUE(log.Contains("消息发送频繁，请不要快速连续点击..."));
  Run(0.7f);  // 1.2 s after the first
  matchMsg()->SendMatchRoomRequest(10021, 3);
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::MatchGetGameServer) == 2; }));
  // Extra time for a stray third frame to arrive, so that the size check below means exactly two.
  Run(0.2f);
  const auto sent = Sent<H::GetGameServerReq>(kHallMsg, D::MatchGetGameServer);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].grade(), 2);
  EXPECT_EQ(sent[1].grade(), 3);
}

// The player takes one seat, so a table for two shows one opponent slot and a table for four shows
// three. The two groups also move further apart for four, and the second rank appears only there.
TEST_F(MatchingTest, TheSlotsFollowThePlayerCount) {
  Match(2, 0);
  MatchingWindow* w = window();
  EXPECT_EQ(matchingShown, std::vector<bool>{true});
  EXPECT_TRUE(Active(w->opponent(0)));
  EXPECT_FALSE(Active(w->opponent(1)));
  EXPECT_FALSE(Active(w->opponent(2)));
  EXPECT_EQ(w->dataComponent()->_0RectTrans->localPosition(), engine::Vector3(310, 57, 0));
  EXPECT_EQ(w->dataComponent()->_1RectTrans->localPosition(), engine::Vector3(-415, 57, 0));
  EXPECT_FALSE(Active(w->dataComponent()->Rank2Trans.Get()));
  EXPECT_EQ(w->selfItem()->nameText->text(), "Tester");

  // The player count is changed while the window is hidden, and showing it again redoes the
  // layout. The old pointer stays in use, so this relies on hiding not destroying the window.
  UIManager::Instance().HideWindow(w);
  matchData()->PlayerNum = 4;
  UIManager::Instance().PopUpWindow<MatchingWindow>();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Active(w->opponent(i))) << i;
  EXPECT_EQ(w->dataComponent()->_0RectTrans->localPosition(), engine::Vector3(475, 57, 0));
  EXPECT_EQ(w->dataComponent()->_1RectTrans->localPosition(), engine::Vector3(-605, 57, 0));
  EXPECT_TRUE(Active(w->dataComponent()->Rank2Trans.Get()));
}

// The slots show the players' real pictures: the player's own from the account, an opponent's
// from its record.
TEST_F(MatchingTest, TheSlotsShowThePlayersPictures) {
  // The head manager is a singleton; it is reset at both ends so that no picture state passes
  // between tests.
  Game::Hall::HeadManager::Instance().ResetState();
  const engine::Color32 own(220, 40, 40, 255), rival(40, 60, 220, 255);
  // The account's picture is set before Match opens the window, so it is already there when the
  // player's own slot is filled.
  user()->SetFaceUrl(ServeFace(peer->service, "/faces/own.png", own));
  user()->SetFrameid(0);
  Match(2, 0);
  MatchingWindow* w = window();
  KorvelDomino::User::PlayerShowInfo info;
  info.set_idx(900001);
  info.set_nickname("Rival");
  info.set_faceurl(ServeFace(peer->service, "/faces/rival.png", rival));
  // Calling the mutable accessor is enough to mark the submessage as present, though it stays
  // empty.
  info.mutable_weargoods();
  w->opponent(0)->SetData(info);
  // The pictures load asynchronously, hence the polling. The two colours are far apart, so swapped
  // pictures would not pass.
  ASSERT_TRUE(Until([&] {
    return ShowsFace(HeadImageOf(w->selfItem()->headCtrl.Get()), own) &&
           ShowsFace(HeadImageOf(w->opponent(0)->headCtrl.Get()), rival);
  }));
  // An empty slot gives its head back: the next fill loads it again.
  w->opponent(0)->SetDefuteData();
  EXPECT_TRUE(w->opponent(0)->headCtrl->GetComponent<Game::Hall::HeadCtrl>()->headUrl().empty());
  Game::Hall::HeadManager::Instance().ResetState();
}

// Two of three opponents are known, so two slots show a player and the third keeps its waiting
// animation. The table is not full, which leaves the close button up and the time-out armed.
TEST_F(MatchingTest, APartialPushFillsItsSlotsAndTheTimeOutCancels) {
  Match(4, 2);
  MatchingWindow* w = window();
  ASSERT_EQ(matchData()->OntherUserInfoList.size(), 2u);  // the player is not among them
  EXPECT_TRUE(Active(w->opponent(0)->pipie.Get()));
  EXPECT_EQ(w->opponent(0)->nameText->text(), "Player1");
  EXPECT_TRUE(Active(w->opponent(1)->pipie.Get()));
  EXPECT_FALSE(Active(w->opponent(2)->pipie.Get()));
  EXPECT_TRUE(Active(w->opponent(2)->anima.Get()));
  EXPECT_TRUE(Active(CloseButton()));

  // These two runs bracket the 180 s limit: nothing is sent by 179 s, and the cancel is out by
  // 180.5 s.
  RunLive(179.0f);
  EXPECT_EQ(FramesOf(kHallMsg, D::MatchCancel), 0u);
  RunLive(1.5f);
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::MatchCancel) == 1; }));
  const auto cancel = Sent<H::MatchGameCancelRequest>(kHallMsg, D::MatchCancel).at(0);
  // The cancel repeats the terms of the request Match made: the same game, stake and player count,
  // plus the player's own id.
  EXPECT_EQ(cancel.gameid(), 10019);
  EXPECT_EQ(cancel.gamepay(), 300000);
  EXPECT_EQ(cancel.playernum(), 4);
  EXPECT_EQ(cancel.idx(), kUserId);
  ASSERT_TRUE(Answered(HallMsgMgr::kBuryingPointPath));
  const auto report = Report(10078);
  // Fatal, because the loop below indexes into the report.
  ASSERT_FALSE(report.is_null());
  for (const char* key : {"gameid", "mode", "group", "bet", "startTime", "endTime"})
    EXPECT_TRUE(report["ext"].contains(key)) << key;
  EXPECT_EQ(report["ext"]["bet"], "300000");

  // The confirmed cancel: the window hides, the matching state is off, the Ludo select opens.
  ASSERT_TRUE(Until([&] { return window() == nullptr; }));
  EXPECT_EQ(matchingShown, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Called("openLudoSelectWindow"));
}

// Three opponents and the player fill the table of four. From then on the match can no longer be
// cancelled by hand, and passing 180 s sends no cancel and leaves the window open.
TEST_F(MatchingTest, WithEveryOpponentKnownTheCloseButtonHidesAndTheTimeOutLetsGo) {
  Match(4, 3);
  EXPECT_FALSE(Active(CloseButton()));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Active(window()->opponent(i)->pipie.Get())) << i;
  RunLive(181.0f);
  EXPECT_EQ(FramesOf(kHallMsg, D::MatchCancel), 0u);
  EXPECT_NE(window(), nullptr);
}

// Six players are pushed to a table for two: the first goes into the only opponent slot, and the
// rest must neither overwrite it nor switch on the hidden slots.
TEST_F(MatchingTest, APushWithMorePlayersThanTheTableFillsOnlyItsSlots) {
  Match(2, 0);
  H::MatchGameInfoResponse info;
  for (int i = 0; i < 6; ++i) {
    auto* p = info.add_player();
    p->set_idx(500 + i);
    p->set_nickname("P" + std::to_string(i));
  }
  Push(kHallMsg, D::MatchGameInfo, info);
  EXPECT_EQ(window()->opponent(0)->nameText->text(), "P0");
  EXPECT_FALSE(Active(window()->opponent(1)));
  EXPECT_FALSE(Active(window()->opponent(2)));
}

TEST_F(MatchingTest, ALudoStartPlaysOutFliesTheCoinsAndEntersTheLudoWorld) {
  Match(2, 1, true);
  ASSERT_TRUE(Until([&] { return matchData()->StartGameData != nullptr; }));
  MatchingWindow* w = window();
  EXPECT_EQ(user()->ticketToken(), "ticket-" + std::to_string(kUserId));
  // The start data is stored when the message arrives; the window acts on it in its next frame.
  Frame();
  EXPECT_TRUE(w->starting());
  auto* state = w->dataComponent()->VSSkeletonGraphic->animationState();
  ASSERT_NE(state, nullptr);
  ASSERT_NE(state->GetCurrent(0), nullptr);
  EXPECT_EQ(state->GetCurrent(0)->animation->name, "out");
  // The skeleton plays from 0.3 s after the window showed; "out" lasts 0.8 s, then 2.5 s
  // until the Ludo world.
  Run(3.3f);
  EXPECT_FALSE(WorldManager::IsLudoWorld());
  EXPECT_GT(w->potCounter(), 0);
  Run(0.4f);
  EXPECT_TRUE(WorldManager::IsLudoWorld());
  // The address has to be set before the login is sent, so the order of the two calls is checked,
  // not just their presence.
  EXPECT_LT(IndexOf("ludoSetHostPort 127.0.0.1:" + std::to_string(peer->service.wssPort())),
            IndexOf("ludoSendLogin " + std::to_string(matchData()->RoomID)));
  EXPECT_EQ(w->potCounter(), 2);
  // Two players at 300000 each make the pot of 600000.
  EXPECT_EQ(w->dataComponent()->coinAniText->text(), "600000");
  EXPECT_EQ(w->pooledCoins(), 2u);
}

// Each push has a single bad field: an unknown game id with a good address, then a known game with
// a URL for a host, then a port above 65535. The message object is reused, so game id 10019
// carries over to the last push.
TEST_F(MatchingTest, AStartForAnUnknownGameOrAnUnusableAddressIsNotEntered) {
  Listen(UIEventEnum::MatchEndStartGame);
  H::MatchGameStartResponse start;
  start.set_gameid(10077);
  start.set_host("127.0.0.1");
  start.set_port(443);
  Push(kHallMsg, D::MatchGameStart, start);
  start.set_gameid(10019);
  start.set_host("ws://evil.example/path");
  Push(kHallMsg, D::MatchGameStart, start);
  start.set_host("127.0.0.1");
  start.set_port(70000);
  Push(kHallMsg, D::MatchGameStart, start);
  EXPECT_TRUE(Heard(UIEventEnum::MatchEndStartGame).empty());
  EXPECT_EQ(matchData()->StartGameData, nullptr);
  EXPECT_TRUE(log.Contains("Match start for unknown game 10077; ignored"));
  // Exactly two: the unknown game is turned away under its own message and does not add an address
  // line.
  EXPECT_EQ(log.Count("unusable game-server address"), 2u);
}

// Cut to 32 bits, 2^32 + 5 would turn into a stake of 5. The gold is set to 2^40, more than the
// bet, so the range is the only possible reason for the refusal.
TEST_F(MatchingTest, ABetBeyondThirtyTwoBitsIsRefusedInsteadOfWrapped) {
  user()->SetGold(int64_t{1} << 40);
  EXPECT_EQ(matchLogic()->VerfiyGoldAndStartMatching(GameID::LUDO, (int64_t{1} << 32) + 5, 2, 0, 0),
            MatchLogicCtrl::kBetOutOfRange);
  user()->SetGold(100);
  EXPECT_EQ(matchLogic()->VerfiyGoldAndStartMatching(GameID::LUDO, 300000, 2, 0, 0), MatchLogicCtrl::kNotEnoughGold);
  // Leaves time for a request to reach the server, so that a count of zero means something.
  Run(0.2f);
  EXPECT_EQ(FramesOf(kHallMsg, D::MatchGame), 0u);
  EXPECT_TRUE(log.Contains("does not fit the request's 32-bit stake"));
}

// The domino record goes under both keys, the Ludo record only under lastGameInfo, so the task
// record still holds 10023 afterwards. Each call raises InitQuickStart once. The keys end in the
// user id, which keeps accounts apart.
TEST_F(MatchingTest, LastGameRecordsAndBetRules) {
  Listen(UIEventEnum::InitQuickStart);
  matchData()->RecordLastQiuQiuOrDominoInfo(10023);
  const std::string a = engine::PlayerPrefs::GetString("lastGameInfo" + std::to_string(kUserId), "");
  const std::string b = engine::PlayerPrefs::GetString("LastGameTaskInfo" + std::to_string(kUserId), "");
  EXPECT_EQ(a, b);
  // The stored text is compared whole, so renaming or reordering fields, or leaving out zeros,
  // breaks this check.
  EXPECT_EQ(a, R"({"gameId":10023,"coinCount":0,"betsGold":0,"playerNum":0,"gameType":0,"gameGroup":0})");
  matchData()->RecordLastLudoInfo(10019, 4, 300000, 1, 2);
  auto ludo = RecordLastGameInfo::Load("lastGameInfo", kUserId);
  ASSERT_TRUE(ludo);
  EXPECT_EQ(ludo->betsGold, 300000);
  // Group and type are neighbouring integers in the call; the different values 1 and 2 expose a
  // swap.
  EXPECT_EQ(ludo->gameGroup, 1);
  EXPECT_EQ(ludo->gameType, 2);
  EXPECT_EQ(RecordLastGameInfo::Load("LastGameTaskInfo", kUserId)->gameId, 10023);
  EXPECT_EQ(Heard(UIEventEnum::InitQuickStart).size(), 2u);

  // The lower bound is exclusive and the upper inclusive, so 6000000 belongs to the low rule alone
  // and 6000001 to the high one. An upper bound of -1 means no limit.
  const MatchRule low(-1, 6000000, 300000), high(6000000, -1, 1000000);
  for (std::int64_t g : {std::int64_t{1}, std::int64_t{6000000}}) EXPECT_TRUE(low.Holds(g)) << g;
  for (std::int64_t g : {std::int64_t{-1}, std::int64_t{6000001}}) EXPECT_FALSE(low.Holds(g)) << g;
  EXPECT_FALSE(high.Holds(6000000));
  EXPECT_TRUE(high.Holds(6000001));
  EXPECT_TRUE(high.Holds(std::int64_t{1} << 50));
}

TEST_F(MatchingTest, TheWindowOnScreen) {
  Match(4, 2);
  Run(0.6f);
  auto png = testsupport::Screenshot("matching_window");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 960);
  auto* d = window()->dataComponent();
  using testsupport::DrawsText;
  using testsupport::Ink;
  EXPECT_TRUE(DrawsText(window()->selfItem()->nameText.Get(), "Tester", Ink::LighterThan(200)));
  EXPECT_TRUE(DrawsText(window()->opponent(0)->nameText.Get(), "Player1", Ink::LighterThan(200)));
  EXPECT_TRUE(DrawsText(window()->opponent(1)->nameText.Get(), "Player2", Ink::LighterThan(200)));
  EXPECT_TRUE(DrawsText(d->CloseButton->GetComponentInChildren<engine::Text>(), "Cancel", Ink::LighterThan(200)));
}

// The prize row: the second prize, the bet and the first prize on one line inside the panel,
// left to right without overlapping, for four players and for two.
TEST_F(MatchingTest, ThePrizeRowStandsOnOneLineInsideThePanel) {
  // Fixes the split of the pot, first prize in front: 1200000 gives 900000 and 300000.
  HallHooks::ludoPrizeList = [](int32_t, int32_t, int64_t pot) { return std::vector<int64_t>{pot * 3 / 4, pot / 4}; };
  using testsupport::DrawsText;
  using testsupport::Ink;
  using testsupport::ScreenRectOf;
  auto panel = [&] { return window()->WindowObject->transform()->Find("UIContent/Panel")->gameObject()->GetComponent<engine::Image>(); };
  for (std::int32_t players : {4, 2}) {
    SCOPED_TRACE(players);
    Match(players, players == 4 ? 2 : 1);
    Run(0.6f);
    auto* d = window()->dataComponent();
    engine::Transform* row = d->BetsText->transform()->parent();
    auto* betLabel = row->Find("BetsLabel")->gameObject()->GetComponent<engine::Text>();
    auto* rank2 = d->Bet2Text->transform()->parent()->Find("rank2Text")->gameObject()->GetComponent<engine::Text>();
    EXPECT_TRUE(DrawsText(betLabel, "Bet", Ink::LighterThan(200)));
    EXPECT_TRUE(DrawsText(d->BetsText.Get(), "300K", Ink::LighterThan(200)));
    EXPECT_TRUE(DrawsText(d->rank1Text.Get(), "1st", Ink::LighterThan(200)));
    const engine::RectInt box = ScreenRectOf(panel());
    // Listed in the expected order from left to right, since the loop compares each text with the
    // one before it.
    std::vector<const engine::Text*> line{betLabel, d->BetsText.Get(), d->rank1Text.Get(), d->Bet1Text.Get()};
    if (players == 4) {
      EXPECT_TRUE(DrawsText(rank2, "2nd", Ink::LighterThan(200)));
      // The second prize stands to the left of the bet, so its label and amount go in front. With
      // two players that part is hidden and is not measured.
      line.insert(line.begin(), {rank2, d->Bet2Text.Get()});
    }
    const engine::RectInt first = ScreenRectOf(line.front());
    for (size_t i = 0; i < line.size(); ++i) {
      const engine::RectInt r = ScreenRectOf(line[i]);
      // Vertical centres are compared, not top edges, because texts of different height can still
      // share a line.
      EXPECT_NEAR(r.y + r.height / 2.0, first.y + first.height / 2.0, 1.0) << i;
      EXPECT_GE(r.x, box.x) << i;
      EXPECT_LE(r.x + r.width, box.x + box.width) << i;
      if (i > 0) {
        const engine::RectInt prev = ScreenRectOf(line[i - 1]);
        // One pixel of overlap is allowed for rounding to whole pixels.
        EXPECT_LE(prev.x + prev.width, r.x + 1) << i;
      }
    }
    CloseButton()->onClick.Invoke();
    // Without this the next round's Match would find the old window at once and stop waiting for a
    // new one.
    UIManager::Instance().DestroyWindow<MatchingWindow>();
    Frame();
  }
}

}  // namespace
}  // namespace halltest
