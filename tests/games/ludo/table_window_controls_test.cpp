// The Ludo table window's own parts over the loopback room: prop marks, the unread badge, the
// microphone (permission, chat ban, the device bridge's answers), board touches, the friend
// room's start countdown, the spectators and the buttons' reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "device/android_call_receive.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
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
  size_t ReportCount() { return Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath).size(); }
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
