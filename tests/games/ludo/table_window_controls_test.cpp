// The Ludo table window's own parts over the loopback room: prop marks, the unread badge, the
// microphone (permission, chat ban, the device bridge's answers), board touches, the friend
// room's start countdown, the spectators and the buttons' reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/protected_http_peer.h"
#include "device/android_call_receive.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "account/heads/head_ctrl.h"
#include "games/ludo/ld_config.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/piece.h"
#include "games/ludo/table_window_fixture.h"
#include "hall/game_data.h"
#include "hall/hall_msg_mgr.h"
#include "net/protocol/friend_room.pb.h"
#include "platform/android_bridge.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "ui/framework/ui_event_control.h"
#include "ui/text/text_pro.h"

namespace ludotabletest {

using Game::Ludo::LDConfig;
using Game::Ludo::UILudo;
using platform::AndroidBridge;

namespace {

L::GameMapPropChangeResponse Props(const std::vector<std::tuple<L::GridProp, int32_t, L::ChessMapArea>>& grids) {
  L::GameMapPropChangeResponse rsp;
  rsp.set_command(L::LudoGameMapWhetherChange);
  for (const auto& [prop, grid, area] : grids) {
    auto* g = rsp.add_propgrid();
    g->set_prop(prop);
    g->set_gridposition(grid);
    g->set_area(area);
  }
  return rsp;
}

std::string SpriteName(const engine::Image* img) { return img && img->sprite() ? img->sprite()->name() : ""; }

std::string Text(engine::GameObject* go) {
  auto* t = go ? go->GetComponent<Trelm::UGUIPro::TextPro>() : nullptr;
  return t ? t->text() : "";
}

class TableControlsTest : public LudoTableTest {
 protected:
  void SetUp() override {
    LudoTableTest::SetUp();
    if (HasFatalFailure()) return;
    AndroidBridge::ClearCalls();
    AndroidBridge::script = {};
    engine::PlayerPrefs::DeleteKey(UILudo::kVoicePref);
    EnterByMatch();
  }
  void TearDown() override {
    AndroidBridge::script = {};
    LudoTableTest::TearDown();
  }
  // The statistics reports the service received, by event id, from `from` on.
  std::vector<nlohmann::json> ReportsFrom(size_t from) {
    std::vector<nlohmann::json> out;
    const auto bodies = Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath);
    for (size_t i = from; i < bodies.size(); ++i) out.push_back(bodies[i]);
    return out;
  }
  // Taken once earlier requests (the table's entry reports among them) have reached the service.
  size_t ReportCount() {
    EXPECT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }, loopback::kAnswerCeiling, 0.0f));
    return Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath).size();
  }
  bool MicOffMarkShown() { return Shown("Panel/Bottom/Voice/Image"); }
  bool CalledBridge(const std::string& part) {
    for (const auto& c : AndroidBridge::CallTexts())
      if (c.find(part) != std::string::npos) return true;
    return false;
  }
  // The prop marks that show: (sprite, local position).
  std::vector<std::pair<std::string, engine::Vector3>> ShownMarks() {
    std::vector<std::pair<std::string, engine::Vector3>> out;
    for (auto& w : table()->propImages)
      if (engine::Image* i = w.Get(); i && i->gameObject()->activeSelf())
        out.emplace_back(SpriteName(i), i->transform()->localPosition());
    return out;
  }
};

engine::Vector3 Cell(int32_t grid, L::ChessMapArea area) {
  return LDConfig::CellPosition(LDConfig::GetCellIndex(grid, area));
}

}  // namespace

// Marks are made from the template, 66 x 66, on the board cell of each entry; the next change
// hides them all and reuses them by index; a prop without a picture shows no mark.
TEST_F(TableControlsTest, PropMarksAreReusedByIndexOnTheirCells) {
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  PushLudo(L::LudoGameMapWhetherChange, Props({{L::PropLuckDice, 3, L::Red}, {L::PropRocket, 5, L::Yellow},
                                               {L::PropWind, 7, L::Red}}));
  Wait(0.2f);
  auto marks = ShownMarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].first, "prop_5");
  EXPECT_EQ(marks[1].first, "prop_6");
  EXPECT_LT((marks[0].second - Cell(3, L::Red)).magnitude(), 0.01f);
  EXPECT_LT((marks[1].second - Cell(5, L::Yellow)).magnitude(), 0.01f);
  engine::Image* first = table()->propImages[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), Node("Game/Props")->transform());
  EXPECT_EQ(first->rectTransform()->sizeDelta, engine::Vector2(66, 66));
  auto shot = testsupport::Screenshot("ludo_table_props");
  ASSERT_NE(shot, nullptr);
  // The luck-dice mark's purple on its cell.
  EXPECT_TRUE(Near(PixelAt(*shot, ScreenOfWorld(first->transform()->position())), {150, 60, 200, 255}, 30));

  PushLudo(L::LudoGameMapWhetherChange, Props({{L::PropFlare, 9, L::Red}}));
  Wait(0.2f);
  marks = ShownMarks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(table()->propImages[0].Get(), first) << "the first mark is reused";
  EXPECT_EQ(marks[0].first, "prop_7");
  EXPECT_LT((marks[0].second - Cell(9, L::Red)).magnitude(), 0.01f);
}

// 99 unread lines read "99", the hundredth "99+"; opening the chat window clears the count and
// lines that come while it is open are not counted.
TEST_F(TableControlsTest, TheUnreadBadgeCountsLinesWhileTheChatIsClosed) {
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(Shown("Panel/Bottom/Msg/RedPoint"));
  auto line = [&](const std::string& text) {
    L::GameRoomPlayerChatToAllRequestAndResponse msg;
    msg.set_command(L::LudoPlayerChatAll);
    msg.set_idx(2002);
    msg.set_roomid(kRoom);
    msg.set_msg(text);
    msg.set_type(L::Txt);
    PushLudo(L::LudoPlayerChatAll, msg);
    Frame();
  };
  line("hello");
  EXPECT_TRUE(Shown("Panel/Bottom/Msg/RedPoint"));
  EXPECT_EQ(Text(Node("Panel/Bottom/Msg/RedPoint/redText")), "1");
  // The 98 lines between come the same way; the count stands where they leave it.
  gm()->msgCount = 98;
  line("ninety-nine");
  EXPECT_EQ(Text(Node("Panel/Bottom/Msg/RedPoint/redText")), "99");
  line("a hundred");
  EXPECT_EQ(Text(Node("Panel/Bottom/Msg/RedPoint/redText")), "99+");

  Tap("Panel/Bottom/Msg");
  EXPECT_TRUE(table()->chatOpened);
  EXPECT_FALSE(Shown("Panel/Bottom/Msg/RedPoint"));
  line("while open");
  EXPECT_FALSE(Shown("Panel/Bottom/Msg/RedPoint"));
  EXPECT_EQ(gm()->msgCount, 0);
}

// "Voice" with the microphone off and the permission refused opens "OpenMicro"; its confirm
// opens the app's page in the system settings and the microphone stays off.
TEST_F(TableControlsTest, ARefusedPermissionAsksToOpenTheSettings) {
  AndroidBridge::script.requestPermissionAnswer = 2;  // Denied
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(MicOffMarkShown());
  voice->localAudio.clear();
  Tap("Panel/Bottom/Voice");
  EXPECT_EQ(DialogText(), "Allow the microphone in the settings");
  EXPECT_FALSE(CalledBridge("gotoSetView"));
  ConfirmDialog();
  EXPECT_TRUE(CalledBridge("gotoSetView()"));
  EXPECT_TRUE(MicOffMarkShown());
  EXPECT_FALSE(table()->MicroOn());
  EXPECT_TRUE(std::none_of(voice->localAudio.begin(), voice->localAudio.end(), [](bool b) { return b; }));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(UILudo::kVoicePref));
}

// With the permission granted, "Voice" switches the microphone on and off, head 0's toggle
// follows, each switch is reported with its state and kept in "UserVoiceDown".
TEST_F(TableControlsTest, VoiceSwitchesTheMicrophoneAndKeepsTheChoice) {
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(MicOffMarkShown()) << "the table shows with the microphone off";
  const size_t reports = ReportCount();
  Tap("Panel/Bottom/Voice");
  EXPECT_TRUE(table()->MicroOn());
  EXPECT_FALSE(MicOffMarkShown());
  ASSERT_FALSE(voice->localAudio.empty());
  EXPECT_TRUE(voice->localAudio.back());
  EXPECT_TRUE(table()->GetHead(0)->GetVoiceStatus());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(UILudo::kVoicePref, -1), 0);
  Tap("Panel/Bottom/Voice");
  EXPECT_FALSE(table()->MicroOn());
  EXPECT_FALSE(voice->localAudio.back());
  EXPECT_FALSE(table()->GetHead(0)->GetVoiceStatus());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(UILudo::kVoicePref, -1), 1);
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, reports + 2));
  const auto sent = ReportsFrom(reports);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["eventId"], 10117);
  EXPECT_EQ(sent[0]["ext"]["open"], "true");
  EXPECT_EQ(sent[1]["ext"]["open"], "false");
  EXPECT_EQ(sent[1]["ext"]["gid"], "LUDO");
}

// A user banned from chat cannot switch the microphone on: "Voice" does nothing, the voice
// token's refresh keeps it off and "UserVoiceDown" stays as it was.
TEST_F(TableControlsTest, AChatBannedUserCannotSwitchTheMicrophoneOn) {
  L::LoginResponse login;
  login.set_command(L::LudoLogin);
  login.set_result(Dic::Success);
  *login.mutable_palyerinfo()->mutable_playershowinfo() = Player(kUserId, 0, L::Red);
  login.set_bantalkdata(R"({"endTime": 4102444800000})");
  PushLudo(L::LudoLogin, login);
  ASSERT_TRUE(GameData::Inst() && GameData::Inst()->isBanTalk);
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(GameData::Inst()->isBanTalk);
  engine::PlayerPrefs::SetInt(UILudo::kVoicePref, 7);
  Tap("Panel/Bottom/Voice");
  EXPECT_TRUE(MicOffMarkShown());
  EXPECT_FALSE(table()->MicroOn());
  table()->UpdateMicro(false);
  EXPECT_FALSE(table()->MicroOn());
  EXPECT_TRUE(std::none_of(voice->localAudio.begin(), voice->localAudio.end(), [](bool b) { return b; }));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(UILudo::kVoicePref, -1), 7);
}

// The device bridge's "MicrophoneChange" answers reach the open table: granted switches the
// microphone on, refused off; no hook is missing on the way.
TEST_F(TableControlsTest, TheBridgesMicrophoneAnswersReachTheTable) {
  engine::GameObject::Create(AndroidBridge::kCallReceiveObject)->AddComponent<AndroidCallReceive>();
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  testsupport::LogCapture log;
  AndroidBridge::SendToGame(AndroidBridge::kCallReceiveObject, "MicrophoneChange", "true");
  Frame();
  EXPECT_TRUE(table()->MicroOn());
  EXPECT_FALSE(MicOffMarkShown());
  EXPECT_TRUE(table()->GetHead(0)->GetVoiceStatus());
  AndroidBridge::SendToGame(AndroidBridge::kCallReceiveObject, "MicrophoneChange", "false");
  Frame();
  EXPECT_FALSE(table()->MicroOn());
  EXPECT_TRUE(MicOffMarkShown());
  EXPECT_FALSE(table()->GetHead(0)->GetVoiceStatus());
  EXPECT_FALSE(log.Contains("is not installed"));
}

}  // namespace ludotabletest

namespace ludotabletest {

namespace {

L::ChessMoveItem Item(int32_t chessId, L::ChessMapArea area, int32_t grid, int32_t num) {
  L::ChessMoveItem i;
  i.set_chessid(chessId);
  i.set_area(area);
  i.set_gridposition(grid);
  i.set_num(num);
  i.set_chesslinkid(-1);
  return i;
}

}  // namespace

// A touch on the board presses the nearest of the user's offered pieces: between two at equal
// distance the first of the list, and nothing 2.0 or further from every piece.
TEST_F(TableControlsTest, ABoardTouchPressesTheNearestOwnPiece) {
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  L::GameChessCanMoveListResponse list;
  list.set_command(L::LudoGameChessCanmovelist);
  *list.add_item() = Item(0, L::Red, 0, 6);
  *list.add_item() = Item(1, L::Red, 0, 6);
  PushLudo(L::LudoGameChessCanmovelist, list);
  PushLudo(L::LudoGameplayerstatus, Status(kUserId, L::ChoosechessStart));
  auto* pm = Game::Ludo::PieceManager::Inst;
  ASSERT_NE(pm, nullptr);
  Piece* p0 = pm->GetPieceByChessid(0);
  Piece* p1 = pm->GetPieceByChessid(1);
  ASSERT_TRUE(p0 && p1);
  ASSERT_TRUE(Until([&] { return p0->m_btnPiece->interactable() && p1->m_btnPiece->interactable(); }));
  ASSERT_EQ(pm->GetMyPieces().front(), p0);
  auto chosen = [&] {
    std::vector<L::GameOperateRequest> out;
    for (const auto& r : Operates())
      if (r.operate() == L::ChooseChess) out.push_back(r);
    return out;
  };
  // The board's centre is farther than 2.0 from every piece in the yard.
  for (Piece* p : pm->GetMyPieces()) {
    const engine::Vector3 at = p->transform()->position();
    ASSERT_GE(std::hypot(at.x, at.y), 2.0f);
  }
  TapAt(ScreenOf("Game/ChessBoard"));
  Wait(0.3f);
  EXPECT_TRUE(p0->m_btnPiece->interactable()) << "a touch out of reach presses no piece";
  // Midway between the two pieces (on the board, off both pieces' pictures).
  const engine::Vector3 a = p0->transform()->position(), b = p1->transform()->position();
  ASSERT_NEAR(a.y, b.y, 0.001f);
  TapAt(ScreenOfWorld((a + b) * 0.5f));
  ASSERT_TRUE(Until([&] { return !chosen().empty(); }));
  ASSERT_EQ(chosen().size(), 1u) << "the far touch sent nothing before";
  EXPECT_EQ(chosen()[0].chessid(), 0);
}

// The friend room's confirm starts the 3 s countdown: 3, 2, 1 each with the countdown sound,
// the ring spinning until the end, then the panel hides; the board shows.
TEST_F(TableControlsTest, TheFriendRoomStartCountdownRunsThreeSeconds) {
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  sounds.clear();
  KorvelDomino::FriendRoom::FriendRoomProgressPub other;
  other.set_type(static_cast<KorvelDomino::FriendRoom::FriendRoomProgressType>(2));
  UIEventControl::Dispatch(UIEventEnum::FriendRoomState, other);
  Frame();
  EXPECT_FALSE(Shown("startTime")) << "only the confirm starts it";
  KorvelDomino::FriendRoom::FriendRoomProgressPub confirm;
  confirm.set_type(static_cast<KorvelDomino::FriendRoom::FriendRoomProgressType>(1));
  UIEventControl::Dispatch(UIEventEnum::FriendRoomState, confirm);
  engine::Transform* ring = Node("startTime/Bg/downSpr")->transform();
  std::vector<std::string> numbers;
  std::vector<float> angles;
  for (int i = 0; i < 40; ++i) {
    Frame(0.1f);
    if (Shown("startTime")) {
      const std::string n = Text(Node("startTime/Bg/time"));
      if (numbers.empty() || numbers.back() != n) numbers.push_back(n);
    }
    if (i == 4 || i == 9) angles.push_back(ring->localEulerAngles().z);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_FALSE(Shown("startTime"));
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_GT(std::fabs(angles[1] - angles[0]), 30.0f) << "the ring turns";
  const float stopped = ring->localEulerAngles().z;
  Wait(0.5f);
  EXPECT_FLOAT_EQ(ring->localEulerAngles().z, stopped) << "the ring stops with the countdown";
  std::vector<float> countdownSounds;
  for (const auto& [t, path] : sounds)
    if (path == UILudo::kStartCountdownSound) countdownSounds.push_back(t);
  ASSERT_EQ(countdownSounds.size(), 3u);
  EXPECT_NEAR(countdownSounds[1] - countdownSounds[0], 1.0f, 0.15f);
  EXPECT_NEAR(countdownSounds[2] - countdownSounds[1], 1.0f, 0.15f);
  EXPECT_TRUE(Shown("Game/ChessBoard"));
}

// Spectators (seat -1) are counted on the spectator button and their voices muted; the seated
// players are neither.
TEST_F(TableControlsTest, SpectatorsAreCountedAndMuted) {
  Seat(L::Red, {{2002, L::Yellow}}, Dic::Normal, {3001, 3002});
  ASSERT_FALSE(HasFatalFailure());
  table()->RefreshWatchers();
  EXPECT_EQ(Text(Node("Panel/Top/Spectator/Num")), "2");
  std::vector<std::string> muted = voice->mutedWatchers;
  std::sort(muted.begin(), muted.end());
  muted.erase(std::unique(muted.begin(), muted.end()), muted.end());
  EXPECT_EQ(muted, (std::vector<std::string>{"3001", "3002"}));
}

// Each button reports its statistics event; the MVP and spectator buttons without the game
// entry; "Auto" asks the server to cancel the user's auto-play.
TEST_F(TableControlsTest, EachButtonReportsItsEvent) {
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  struct Row {
    const char* path;
    int id;
    bool withGame;
  };
  for (const Row& r : {Row{"Panel/Top/Set", 10105, true}, Row{"Panel/Top/Bet", 10120, false},
                       Row{"Panel/Bottom/Emoji", 10114, true}, Row{"Panel/Bottom/Msg", 10112, true},
                       Row{"Panel/Top/Spectator", 10121, false}}) {
    const size_t before = ReportCount();
    Tap(r.path);
    ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, before + 1)) << r.path;
    const auto sent = ReportsFrom(before);
    ASSERT_FALSE(sent.empty()) << r.path;
    EXPECT_EQ(sent[0]["eventId"], r.id) << r.path;
    EXPECT_EQ(sent[0]["eventType"], 1) << r.path;
    EXPECT_EQ(sent[0]["ext"]["jid"], std::to_string(kRoom)) << r.path;
    EXPECT_EQ(sent[0]["ext"].contains("gid"), r.withGame) << r.path;
    // Close what the button opened so the next one is reachable.
    for (const char* w : {"UILDSetting", "LDMVPWindow", "LDQChatWindow", "UILDMsg", "SpectatorWindow"})
      if (ui().GetWindw(w)) ui().HideWindow(w);
    Frame();
  }
  table()->SetAutoMark(0, true);
  ASSERT_TRUE(Shown("Auto"));
  const size_t frames = FramesOf(halltest::kLudoMsg, L::LudoGameoperate);
  Tap("Auto");
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kLudoMsg, L::LudoGameoperate) > frames; }));
  EXPECT_EQ(Operates().back().operate(), L::SystemTrustCancel);
}

// A player who leaves a running friend-room game keeps a greyed head marked as left; before
// the game the same leave hides the head.
class FriendRoomLeaveTest : public TableControlsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FriendRoomLeaveTest, ALeaverKeepsAGreyHeadOnlyWhileTheGameRuns) {
  const bool running = GetParam();
  Seat(L::Red, {{2002, L::Green}});
  ASSERT_FALSE(HasFatalFailure());
  gm()->roomType = 1;
  gm()->isFriendRoomGaming = running;
  ASSERT_TRUE(Shown("Game/Heads/1"));
  L::QuitRoomResponse quit;
  quit.set_command(L::LudoQuitRoom);
  quit.set_result(Dic::Success);
  quit.set_idx(2002);
  quit.set_roomid(kRoom);
  PushLudo(L::LudoQuitRoom, quit);
  ASSERT_TRUE(Until([&] { return running ? Shown("Game/Heads/1/Root/Head/HeadMask/Left") : !Shown("Game/Heads/1"); }));
  Game::Ludo::LudoHead* head = table()->GetHead(1);
  if (running) {
    EXPECT_TRUE(Shown("Game/Heads/1"));
    ASSERT_TRUE(head->headCtrl);
    EXPECT_TRUE(head->headCtrl->isGray());
    EXPECT_EQ(gm()->leftSit.at(1), 2002);
  } else {
    EXPECT_FALSE(Shown("Game/Heads/1"));
    EXPECT_FALSE(gm()->leftSit.count(1));
  }
}

INSTANTIATE_TEST_SUITE_P(RunningOrWaiting, FriendRoomLeaveTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "running" : "waiting"; });

}  // namespace ludotabletest

namespace ludotabletest {

// A template without head 3, seats outside 0-3 and a team record that is missing: each is
// logged, nothing else changes and nothing breaks.
class TableBadInputTest : public TableControlsTest {
 protected:
  void SetUp() override {
    editTemplate = [](nlohmann::json& tpl) {
      for (auto& c : tpl["children"])
        if (c["name"] == "UIContent")
          for (auto& l : c["children"])
            for (auto& g : l["children"])
              if (g["name"] == "Game")
                for (auto& h : g["children"])
                  if (h["name"] == "Heads") {
                    auto& heads = h["children"];
                    heads.erase(heads.end() - 1);
                  }
    };
    TableControlsTest::SetUp();
  }
};

TEST_F(TableBadInputTest, AMissingHeadAndSeatsOutsideTheBoardAreLoggedAndSkipped) {
  testsupport::LogCapture log;
  Seat(L::Red, {{2002, L::Green}, {2003, L::Yellow}, {2004, L::Blue}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(log.Contains("UILudo: the template has no 'Game/Heads/3'"));
  EXPECT_EQ(table()->GetHead(3), nullptr);
  ASSERT_NE(table()->GetHead(1), nullptr);
  for (int32_t seat : {-1, 4, 9}) {
    table()->SetPlayerLeft(seat, 2002, false);
    table()->SetNoEntry(seat, true);
    table()->StartCount(seat);
    table()->SetAutoMark(seat, true);
    table()->ShowChat(seat, "x");
    EXPECT_EQ(table()->GetHead(seat), nullptr);
  }
  EXPECT_TRUE(log.Contains("UILudo::SetPlayerLeft: no seat 4"));
  EXPECT_TRUE(log.Contains("UILudo::SetNoEntry: no seat -1"));
  EXPECT_TRUE(gm()->leftSit.empty());
  // The seat without a head still has its other parts.
  table()->SetNoEntry(3, true);
  EXPECT_TRUE(Shown("Game/NoEntrys/3"));
  table()->StartCount(1);
  EXPECT_TRUE(Shown("Game/Heads/1/Root/Head/HeadMask/Frame/Count"));
}

}  // namespace ludotabletest

namespace ludotabletest {

// Prop changes that come while a piece walks wait for the walk's end; the later one replaces the
// earlier, so only its marks show when the piece arrives and the earlier never shows at all.
TEST_F(TableControlsTest, ASecondPropChangeDuringAMoveReplacesTheFirstAndOnlyTheLastShowsAtTheEnd) {
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  auto* pm = Game::Ludo::PieceManager::Inst;
  ASSERT_NE(pm, nullptr);
  Piece* piece = pm->GetPieceByChessid(0);
  ASSERT_NE(piece, nullptr);
  L::ChessMoveResponse move;
  move.set_command(L::LudoGameMapChessMove);
  move.set_time(1500);
  auto* bean = move.add_chessmovebean();
  bean->set_chessid(0);
  bean->set_area(L::Red);
  bean->set_gridposition(0);
  bean->set_type(L::MoveNormal);
  bean->set_chesslinkid(-1);
  PushLudo(L::LudoGameMapChessMove, move);
  ASSERT_TRUE(pm->m_isPieceAction) << "the piece walks";

  PushLudo(L::LudoGameMapWhetherChange, Props({{L::PropLuckDice, 3, L::Red}, {L::PropRocket, 5, L::Yellow}}));
  PushLudo(L::LudoGameMapWhetherChange, Props({{L::PropFlare, 9, L::Red}}));
  int walkFrames = 0;
  while (pm->m_isPieceAction && walkFrames < 300) {
    EXPECT_TRUE(ShownMarks().empty()) << "no mark shows while the piece walks (frame " << walkFrames << ")";
    Wait(1.0f / 30.0f);
    ++walkFrames;
  }
  ASSERT_FALSE(pm->m_isPieceAction) << "the walk ends";
  EXPECT_GT(walkFrames, 1);
  Wait(0.2f);
  const auto marks = ShownMarks();
  ASSERT_EQ(marks.size(), 1u) << "only the last change shows";
  EXPECT_EQ(marks[0].first, "prop_7");
  EXPECT_LT((marks[0].second - Cell(9, L::Red)).magnitude(), 0.01f);
  EXPECT_EQ(table()->pendingPropChange, nullptr) << "the applied change is not kept";
}

}  // namespace ludotabletest
