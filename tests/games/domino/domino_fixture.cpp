/*
 * Builds the Domino table's test environment around the signed-in hall and takes it down again.
 * SetUp first gathers windows, toasts, texts and bundles, because the base SetUp builds the
 * content from them, and then installs the recording parts and a hook on the world's return. Tests
 * push server messages through PushDomino, Enter and Event and check two sides: the lines the
 * recording parts add to one shared log, and the request bodies that Requests finds at the
 * loopback server. The instances are static pointers into the fixture and the hook captures it, so
 * TearDown must clear them.
 */
#include "games/domino/domino_fixture.h"

#include "loopback/game_servers_domino.h"

#include <filesystem>

#include "support/packed_content.h"
#include "support/protected_http_peer.h"

#include "core/world_manager.h"
#include "chat/emoji_define.h"
#include "chat/gm_msg_ctrl.h"
#include "competition/install_competition.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "hall/game_worlds.h"
#include "net/net_context.h"
#include "net/protocol/protoc_runner.h"
#include "net/protocol/socket_msg_type.h"

namespace dominotest {

using namespace Game::Domino;

// The match is on plain text, not on whole words: "SetSeatPlayer 1" also finds "SetSeatPlayer 10
// empty". An empty prefix returns every line.
std::vector<std::string> TableLog::With(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// A null player means an emptied seat, so seat 2 without one gives "SetSeatPlayer 2 empty".
void RecordingTable::SetSeatPlayer(int32_t seat, const DominoPlayerInfo* p) {
  log_.Add("SetSeatPlayer " + std::to_string(seat) + " " + (p ? std::to_string(p->Idx()) : std::string("empty")));
}

// Ids 5 and 7 with type 1 give "UpdateReadyStates 5 7 type1"; without ids the line is
// "UpdateReadyStates type1".
void RecordingTable::UpdateReadyStates(const std::vector<int32_t>& ids, int32_t type) {
  std::string l = "UpdateReadyStates";
  for (int32_t id : ids) l += " " + std::to_string(id);
  log_.Add(l + " type" + std::to_string(type));
}

// Labels and numbers are joined without a space, as in "AutoPlay 2 tile14 side1 left3 right5"; a
// test that uses Has must spell the whole line this way.
void RecordingHands::AutoPlay(const D::GameEventPub& ev) {
  const auto& t = ev.autoplaydomino();
  log_.Add("AutoPlay " + std::to_string(ev.idx()) + " tile" + std::to_string(t.id()) + " side" +
           std::to_string(t.side()) + " left" + std::to_string(t.leftdominoid()) + " right" +
           std::to_string(t.rightdominoid()));
}

void DominoTest::SetUp() {
  // The bare template goes with the recording table installed further down; both hang on
  // realTable, so one must not change without the other.
  if (!realTable) extraWindows.push_back(uiframeworktest::TemplateSpec("UIDomino"));
  if (realWorldChat)
    CopyWindows({"WorldChatWindow", "TabooWorldChatWindow", "WorldChatEmojiSelectWindow"});
  else
    extraWindows.push_back(uiframeworktest::TemplateSpec("WorldChatWindow"));
  if (realFreeTaskWindow) {
    // With the hall's windows, so the test layout packs it as it packs the table.
    const auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                                  "Assets/GameData/Domino/Prefabs/Window/DominoFreeTaskWindow.prefab");
    content.Write("Assets/GameData/GameHall/Prefabs/Window/DominoFreeTaskWindow.prefab",
                  std::string(bytes.begin(), bytes.end()));
  } else
    extraWindows.insert(extraWindows.end(), {uiframeworktest::TemplateSpec("DominoFreeTaskWindow")
                      .Root(R"({"type": "DominoFreeTaskWindowDataComponent", "CloseButton": "UIContent/Panel/CloseButton",
                               "task0Button": "UIContent/Panel/task0Button", "task1Button": "UIContent/Panel/task1Button",
                               "task2Button": "UIContent/Panel/task2Button",
                               "ChangeRoomButton": "UIContent/Panel/ChangeRoomButton"})")
                      .Panel(uiframeworktest::ButtonJson("CloseButton") + "," +
                             uiframeworktest::ButtonJson("task0Button") + "," +
                             uiframeworktest::ButtonJson("task1Button") + "," +
                             uiframeworktest::ButtonJson("task2Button") + "," +
                             uiframeworktest::ButtonJson("ChangeRoomButton"))});
  // The fixture's entries come first and a test's own follow. The comma is added only when there
  // are some, so a test gives bare objects separated by commas, with none at the start or end.
  moreToasts = R"({"key": "QQChanging", "value": "Changing room", "toastEnum": 0, "showErrorCode": false},
    {"key": "ChatSendBusy", "value": "Too fast", "toastEnum": 0, "showErrorCode": false},
    {"key": "KickOutRoom", "value": "Kicked out", "toastEnum": 0, "showErrorCode": false},
    {"key": "OwnerDisbandRoom", "value": "Room dissolved", "toastEnum": 0, "showErrorCode": false},
    {"key": "d_ExpLimit", "value": "Experience limit", "toastEnum": 0, "showErrorCode": false})" +
               (moreToasts.empty() ? std::string() : ", " + moreToasts);
  // 31006 is the code the free-task tests put in their failed answers, and they expect exactly
  // this text in the toast. The assignment replaces the previous value, while toasts and texts
  // keep a test's own entries.
  moreSocketErrors = R"({"Key": 31006, "value": "Too few coins", "toastEnum": 0, "showErrorCode": false},
    {"Key": 31100, "value": "Too slow", "toastEnum": 0, "showErrorCode": false})";
  moreTexts = R"({"Key": "CoinsLowerLimit", "value": "Coins below the room"},
    {"Key": "CoinsOverLimit", "value": "Coins above the room"}, {"Key": "SeverClose", "value": "Server closes"},
    {"Key": "GameHasEnd", "value": "The game has ended"})" +
              (moreTexts.empty() ? std::string() : ", " + moreTexts);
  // The hall's friend-room settlement window, which a settlement push opens.
  CopyWindows({"GameSettleWindow"});
  // The championship windows the table opens, and the display of its championship node.
  for (const char* name : {"ChampionshipResultWindow", "ChampGameRuleWindow", "SelectChampWindow", "ChampionshipMatchWindow",
                           "ChampGameAwardWindow", "ChampionshipGameRankWindow"}) {
    // With a callback set, it is called for each window in the list and has to tell them apart by
    // name; a record it leaves alone is still written back.
    if (!editChampionshipWindow) {
      CopyWindows({name});
      continue;
    }
    const std::string path = std::string("Assets/GameData/GameHall/Prefabs/Window/") + name + ".prefab";
    const auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) / path);
    auto record = nlohmann::json::parse(bytes.begin(), bytes.end());
    editChampionshipWindow(name, record);
    content.Write(path, record.dump(1));
  }
  {
    const char* display = "Assets/GameData/GameHall/Prefabs/Championship/ChampionshipGame.prefab";
    const auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) / display);
    auto record = nlohmann::json::parse(bytes.begin(), bytes.end());
    // Unlike the windows above, the display is parsed and written back even when no callback is
    // set.
    if (editChampionshipDisplay) editChampionshipDisplay(record);
    content.Write(display, record.dump(1));
  }
  // The asset folder is the one the display was just written to, so a changed path must be changed
  // in both places.
  moreBundles += std::string(moreBundles.empty() ? "" : ", ") +
                 R"({"name": "hallchampionshipgame", "assets": ["Assets/GameData/GameHall/Prefabs/Championship/"]})";
  SignedInHallTest::SetUp();
  // A fatal assertion in the base SetUp only leaves that function, so without this check the steps
  // below would run on a half-built hall.
  if (HasFatalFailure()) return;
  if (!realTable) {
    UIDomino::Inst = &recTable;
    DoCardManager::Inst = &hands;
    FillCardArea::Inst = &line;
  }
  // As the client's start-up does: the competition layer's readers (the table's jackpot).
  Game::Hall::InstallCompetition();
  InstallDomino();
  // The hall's return is kept with its arguments, then runs as it would.
  auto post = DominoWorld::steps.destroyPostProcess;
  // The earlier step is copied into post before it is replaced; reading it inside the lambda
  // instead would make the lambda call itself. Both flags true are kept as "again hall", both
  // false as "- -".
  DominoWorld::steps.destroyPostProcess = [this, post](DominoWorld& w, bool playAgain, bool backToHall) {
    returns.push_back(std::string(playAgain ? "again" : "-") + " " + (backToHall ? "hall" : "-"));
    post(w, playAgain, backToHall);
  };
  // The sign-in's activity refresh asks one path a frame, and each answer sets the server clock
  // to the service's own: it ends before a test starts, so a room entry's clock is the last.
  Frames(10, 0.0f);
  // The zero step keeps the fake clock still while real answers arrive.
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }, loopback::kAnswerCeiling, 0.0f));
}

void DominoTest::TearDown() {
  // The return hook captures this fixture, so the steps are reset before anything else is taken
  // down. The instance pointers are cleared only after the base teardown, so table code that runs
  // during it still finds its parts.
  DominoWorld::steps = {};
  net::NetContext::dominoHandleMsg = nullptr;
  HallTest::TearDown();
  UIDomino::Inst = nullptr;
  DoCardManager::Inst = nullptr;
  FillCardArea::Inst = nullptr;
  DominoManager::Inst = nullptr;
  GameData::Release();
  // The send interval, the bankrupt state and the emoji ids are static and would otherwise carry
  // over into the next test.
  GMMsgCtrl::ResetSendInterval();
  Game::Hall::BankruptFacade::Reset();
  EmojiDefine::usingEmojiIds.clear();
}

D::PlayerShowInfo DominoTest::Player(int32_t id, int32_t seatId, int32_t sex) {
  return loopback::domino::Player(id, seatId, sex);
}

// The last argument lies 9000 past kTs, the same base Enter sends with its answer, so the room's
// time stays ahead of the server's whatever kTs is.
D::RoomInfo DominoTest::Room(const std::vector<SeatSpec>& seats, D::GameStatus status, Dic::RoomType type,
                             int64_t roomId) const {
  return loopback::domino::Room(roomId, seats, kUserId, status, type, kTs + 9000);
}

void DominoTest::PushDomino(int32_t command, const google::protobuf::MessageLite& body) {
  Push(halltest::kDominoMsg, command, body.SerializeAsString());
}

// The answer is pushed without waiting for a request, so a test can enter a room without going
// through the hall first.
void DominoTest::Enter(const D::RoomInfo& room, const std::string& ban, std::vector<int32_t> emojis) {
  PushDomino(D::EnterRoom, loopback::domino::EnterAnswer(room, kTs, ban, std::move(emojis)));
}

// The event is taken by value, so filling in command and type leaves the caller's copy as it was;
// tests set only the fields they are about.
void DominoTest::Event(D::GameEventPub ev) {
  ev.set_command(D::DominoCommand_GameEvent);
  ev.set_type(Dic::Domino);
  PushDomino(D::DominoCommand_GameEvent, ev);
}

// The count is a total over all frames the server holds, including those read by earlier calls,
// and every matching body is returned, oldest first. A timeout is a non-fatal failure and returns
// what is there, possibly nothing, so callers that take back() ask for at least one.
std::vector<std::string> DominoTest::Requests(int32_t type, int32_t command, size_t count) {
  // The frames are on their way already: the wait moves no game time, whose amount would
  // otherwise follow the machine's speed (and move the table's timers past what a test times).
  EXPECT_TRUE(Until([&] { return FramesOf(type, command) >= count; }, loopback::kAnswerCeiling, 0))
      << "frame " << type << "/" << command;
  std::vector<std::string> out;
  for (const auto& f : script->hall().Frames())
    if (f.frame.type == type && f.frame.command == command) out.emplace_back(f.frame.body.begin(), f.frame.body.end());
  return out;
}

// The raw form shows field numbers instead of names and needs no message definition: the bytes 08
// 05 read "1: 5". Expected texts therefore check the wire format itself, and fields that were not
// written do not appear.
std::string DominoTest::Raw(const std::string& body) {
  const auto r = RunProtoc("--decode_raw", body);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r.output;
}

bool DominoTest::InDomino() const {
  for (World* w : WorldManager::mWorldList)
    if (w->ClassName() == "DominoWorld") return true;
  return false;
}

}  // namespace dominotest
