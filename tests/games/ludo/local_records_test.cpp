// Saved local games: the record file as written and read, continuing a record, the turn order
// and ranking across finishing and leaving, saving a new game, and records and names that
// must not be read or written.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/util/time_helper.h"
#include "core/util/utils.h"
#include "games/ludo/ld_config.h"
#include "games/ludo/ld_game_manager.h"
#include "hall/hall_world.h"
#include "local_game_fixture.h"
#include "support/log_capture.h"

namespace ludolocaltest {
namespace {

namespace M = ludomodel;
using Game::Ludo::LDConfig;
using Game::Ludo::LDLocalInfo;
using Game::Ludo::LDTools;

// 2026-12-31 08:00:00 UTC.
constexpr int64_t kNow = 1798704000;

class LudoLocalRecordTest : public LudoLocalGameTest {
 protected:
  void SetUp() override {
    LudoLocalGameTest::SetUp();
    TimeHelper::Clock clock;
    clock.utcNowTicks = [this] { return nowSeconds * 10'000'000; };
    clock.utcOffsetSeconds = [](int64_t) { return int64_t{7 * 3600}; };
    TimeHelper::SetClock(clock);
  }
  void TearDown() override {
    TimeHelper::ResetClock();
    LudoLocalGameTest::TearDown();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(UserFolder(), ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  nlohmann::json FileJson(const std::string& name) const {
    std::ifstream in(UserFolder() / (name + ".txt"));
    return nlohmann::json::parse(in, nullptr, false);
  }
  // Everything a restore must give back, piece by piece.
  struct PieceState {
    PieceStatus status;
    int32_t mapIndex, cell, linkId;
    LinkStatus link;
    bool shown;
    friend bool operator==(const PieceState&, const PieceState&) = default;
  };
  std::vector<PieceState> Pieces() const {
    std::vector<PieceState> out;
    for (const auto& [id, p] : board()->m_pieces)
      out.push_back({p->m_status, p->m_mapIndex, p->m_status == PieceStatus::ONTHEWAY ? p->m_curPosIndex : 0,
                     p->m_linkChessId, p->m_isLink, p->gameObject()->activeSelf()});
    return out;
  }
  int64_t nowSeconds = kNow;
};

TEST_F(LudoLocalRecordTest, ARecordIsWrittenInItsKeysAndReadBack) {
  LDLocalInfo r = Record(M::GameKind::Master, 3);
  At(r, 0, 0, 30);
  Stack(r, 0, 0, 1);
  At(r, 1, 2, 57);
  At(r, 2, 0, 12);
  r.fight = {true, false, true, false};
  r.curTurn = 1;
  ASSERT_TRUE(Continue(r));
  ASSERT_TRUE(gm()->SaveGame("evening"));
  EXPECT_EQ(Files(), std::vector<std::string>{r.roomId + ".txt"});
  const nlohmann::json j = FileJson(r.roomId);
  ASSERT_TRUE(j.is_object());
  // The keys in the order of the file's form.
  std::ifstream in(UserFolder() / (r.roomId + ".txt"));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 0;
  for (const char* k : {"\"playerId\"", "\"roomId\"", "\"title\"", "\"playerNum\"", "\"type\"", "\"curTurn\"",
                        "\"saveTime\"", "\"names\"", "\"leftIds\"", "\"showLeft\"", "\"winArray\"", "\"fight\"", "\"colors\""}) {
    const size_t found = text.find(k);
    ASSERT_NE(found, std::string::npos) << k;
    EXPECT_GT(found + 1, at) << k << " out of order";
    at = found;
  }
  EXPECT_EQ(j["title"], "evening");
  EXPECT_EQ(j["roomId"], r.roomId);
  EXPECT_EQ(j["saveTime"], "2026-12-31T08:00:00Z");
  // Nobody finished or left: the lists hold the empty mark, which reads as empty.
  EXPECT_EQ(j["winArray"], nlohmann::json::array({200}));
  EXPECT_EQ(j["leftIds"], nlohmann::json::array({200}));
  EXPECT_EQ(j["fight"], nlohmann::json::array({true, false, true, false}));
  EXPECT_EQ(j["colors"][0]["ChessData"][0]["isMaster"], 1);
  EXPECT_EQ(j["colors"][0]["ChessData"][1]["chessLinkId"], 0);
  EXPECT_EQ(j["colors"][1]["ChessData"][2]["isWin"], 57);
  const auto back = LDTools::FromJson(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->winArray.empty());
  EXPECT_TRUE(back->leftIds.empty());
  EXPECT_EQ(back->curTurn, 1);
  EXPECT_EQ(back->names, r.names);
}

// Save, then continue the saved record: the same pieces, path indices, stacks, captured
// flags and turn; a second save of the continued record writes the same file.
TEST_F(LudoLocalRecordTest, ASavedGameContinuesAsItWas) {
  LDLocalInfo r = Record(M::GameKind::Master, 3);
  At(r, 0, 0, 30);
  Stack(r, 0, 0, 1);
  At(r, 0, 2, 50);
  At(r, 0, 3, 55);
  At(r, 1, 1, 57);
  At(r, 1, 2, 8);
  At(r, 2, 3, 51);
  r.fight = {false, true, false, false};
  ASSERT_TRUE(Continue(r));
  // Some play first: seat 0 throws 6, 2 and brings its last piece home with the 2 (a finished
  // piece stands on no cell), then throws again and moves.
  ThrowFace(0, 6);
  ThrowFace(0, 2);
  ASSERT_TRUE(UntilQuiet());
  Tap(SeatPiece(0, 3));
  ASSERT_TRUE(UntilQuiet());
  ASSERT_EQ(SeatPiece(0, 3)->m_status, PieceStatus::FINISH);
  ASSERT_TRUE(DieActive(0));
  ThrowFace(0, 3);
  ASSERT_TRUE(UntilQuiet());
  Tap(SeatPiece(0, 2));
  ASSERT_TRUE(UntilQuiet());
  ASSERT_EQ(SeatPiece(0, 2)->m_mapIndex, 1);  // round past the start: seat 0 has not captured
  ASSERT_EQ(gm()->LocalTurnSeat(), 1);
  ASSERT_TRUE(gm()->SaveGame(""));
  const auto pieces = Pieces();
  const auto fight = board()->m_isFight;
  const auto order = gm()->m_localPlayerSitArray;
  const int32_t turn = gm()->LocalTurnSeat();
  // The same game again from its file.
  gm()->m_selectedRecord = gm()->ListGames().front();
  ASSERT_TRUE(gm()->LocalGameInit());
  Frame();
  EXPECT_EQ(Pieces(), pieces);
  EXPECT_EQ(board()->m_isFight, fight);
  EXPECT_EQ(gm()->m_localPlayerSitArray, order);
  EXPECT_EQ(gm()->LocalTurnSeat(), turn);
  EXPECT_TRUE(DieActive(turn));
  ASSERT_TRUE(gm()->SaveGame(""));
  EXPECT_EQ(Files(), std::vector<std::string>{r.roomId + ".txt"});
}

TEST_F(LudoLocalRecordTest, ATwoPlayerRecordGivesYellowItsCapturedFlag) {
  LDLocalInfo r = Record(M::GameKind::Fire, 2);
  r.fight = {false, false, true, false};
  ASSERT_TRUE(Continue(r));
  EXPECT_EQ(board()->m_isFight, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_EQ(parts.With("SetNoEntry"), (std::vector<std::string>{"SetNoEntry 0 on"}));
}

// Four players, seat 1 finished: the record's turn 2 is seat 3's, once the finisher has left
// the turn order.
TEST_F(LudoLocalRecordTest, TheTurnOfARecordIsTakenAfterItsFinishers) {
  LDLocalInfo r = Record(M::GameKind::Normal, 4);
  for (int32_t k = 0; k < 4; ++k) At(r, 1, k, 57);
  r.winArray = {1};
  r.curTurn = 2;
  ASSERT_TRUE(Continue(r));
  EXPECT_EQ(gm()->m_localPlayerSitArray, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(gm()->LocalTurnSeat(), 3);
  EXPECT_TRUE(DieActive(3));
  EXPECT_FALSE(DieActive(2));
}

// The turn goes round: from the last of three seats back to the first.
TEST_F(LudoLocalRecordTest, TheTurnGoesRound) {
  LDLocalInfo r = Record(M::GameKind::Normal, 3);
  r.curTurn = 2;
  ASSERT_TRUE(Continue(r));
  ThrowFace(2, 5);
  ASSERT_TRUE(UntilQuiet());
  EXPECT_EQ(gm()->LocalTurnSeat(), 0);
  EXPECT_TRUE(DieActive(0));
}

// Four players, one leaves: the game ends when the second finishes; the ranking is the two
// finishers, the one still playing, then the one who left.
TEST_F(LudoLocalRecordTest, AGameWithOneGoneEndsWithTheSecondFinisher) {
  LDLocalInfo r = Record(M::GameKind::Normal, 4);
  for (int32_t seat : {0, 1})
    for (int32_t k = 0; k < 4; ++k) At(r, seat, k, k == 3 ? 56 : 57);
  ASSERT_TRUE(Continue(r));
  diceManager.OnLocalPlayerLeft(3);
  EXPECT_EQ(gm()->m_localPlayerSitArray, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(SeatPiece(3, 0)->m_status, PieceStatus::HOME);
  ThrowFace(0, 1);
  ASSERT_TRUE(UntilQuiet());
  EXPECT_FALSE(gm()->m_isGameOver);
  EXPECT_TRUE(parts.Has("OnSetWinStatus 0 1"));
  EXPECT_EQ(gm()->LocalTurnSeat(), 1);
  ThrowFace(1, 1);
  ASSERT_TRUE(UntilQuiet());
  EXPECT_TRUE(gm()->m_isGameOver);
  EXPECT_EQ(gm()->m_localRanking, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(gm()->m_localRankingNames, (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
  // The continued record ends with its game.
  EXPECT_TRUE(Files().empty());
}

// A new game is saved under a name of its own, again under the same name, and that file goes
// when the game ends; a second new game of the same second does not take the first one's file.
TEST_F(LudoLocalRecordTest, ANewGameKeepsItsOneFileUntilItEnds) {
  ASSERT_TRUE(StartNew(M::GameKind::Quick, {"Ann", "Bo"}));
  ASSERT_TRUE(gm()->SaveGame("first"));
  const std::vector<std::string> one = Files();
  ASSERT_EQ(one, std::vector<std::string>{std::to_string(kNow) + ".txt"});
  nowSeconds += 5;
  ASSERT_TRUE(gm()->SaveGame("again"));
  EXPECT_EQ(Files(), one);
  EXPECT_EQ(FileJson(std::to_string(kNow))["title"], "again");
  EXPECT_EQ(FileJson(std::to_string(kNow))["saveTime"], "2026-12-31T08:00:05Z");

  // Another new game in the second of the first one's name.
  nowSeconds = kNow;
  ASSERT_TRUE(StartNew(M::GameKind::Quick, {"Cy", "Di"}));
  ASSERT_TRUE(gm()->SaveGame("other"));
  EXPECT_EQ(Files(), (std::vector<std::string>{std::to_string(kNow) + ".txt", std::to_string(kNow + 1) + ".txt"}));
  EXPECT_EQ(FileJson(std::to_string(kNow))["title"], "again");

  M::LocalGameModel model(M::GameKind::Quick, 2);
  PlayToEnd(model, 7);
  EXPECT_EQ(Files(), std::vector<std::string>{std::to_string(kNow) + ".txt"});
}

// Records written in the older date-time form are still listed and continued.
TEST_F(LudoLocalRecordTest, TheOlderDateTimeFormIsRead) {
  LDLocalInfo r = Record(M::GameKind::Normal, 2);
  nlohmann::json j = nlohmann::json::parse(LDTools::ToJson(r));
  j["saveTime"] = "12/30/2026 21:15:07";
  WriteRecord(r.roomId, j.dump());
  const auto list = gm()->ListGames();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].saveTime, core::MakeDateTime(2026, 12, 30, 21, 15, 7));
  EXPECT_EQ(list[0].names, (std::vector<std::string>{"P1", "P2"}));
  gm()->m_selectedRecord = list[0];
  EXPECT_TRUE(gm()->LocalGameInit());
}

// Names become file names: only decimal digits, under the user's folder.
TEST_F(LudoLocalRecordTest, NamesThatAreNoRecordNamesAreRefused) {
  // A file where "../x" would lead from the user's folder.
  const auto outside = UserFolder().parent_path() / "x.txt";
  std::filesystem::create_directories(UserFolder());
  { std::ofstream(outside) << "keep"; }
  for (const std::string name : {"../x", "1/2", "", "12a", "-3"}) {
    SCOPED_TRACE(name);
    testsupport::LogCapture log;
    Game::Ludo::LDSimpleLocalInfo s;
    s.roomId = name;
    gm()->m_selectedRecord = s;
    if (!name.empty()) {
      EXPECT_FALSE(gm()->LocalGameInit());
      EXPECT_TRUE(log.Contains("is refused"));
    }
    gm()->DeleteGame(name);
    EXPECT_TRUE(std::filesystem::exists(outside));
  }
  // A record whose own name is a path is not listed.
  LDLocalInfo r = Record(M::GameKind::Normal, 2);
  r.roomId = "../x";
  WriteRecord("55", LDTools::ToJson(r));
  EXPECT_TRUE(gm()->ListGames().empty());
}

// Records that cannot be read start no game, are logged, and stay where they are.
TEST_F(LudoLocalRecordTest, UnreadableRecordsStartNoGame) {
  const LDLocalInfo good = Record(M::GameKind::Normal, 2);
  const std::string text = LDTools::ToJson(good);
  auto with = [&](const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json j = nlohmann::json::parse(text);
    edit(j);
    return j.dump();
  };
  struct Case {
    const char* what;
    std::optional<std::string> text;  // none: no file
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", std::string()},
      {"not JSON", std::string("{\"playerNum\": 2,")},
      {"a list", std::string("[1, 2]")},
      {"another user's", with([](nlohmann::json& j) { j["playerId"] = 424242; })},
      {"no colours", with([](nlohmann::json& j) { j.erase("colors"); })},
      {"five players", with([](nlohmann::json& j) { j["playerNum"] = 5; })},
      {"a name that is no text", with([](nlohmann::json& j) { j["names"][0] = 3; })},
      {"a piece of another colour", with([](nlohmann::json& j) { j["colors"][1]["ChessData"][0]["color"] = 1; })},
      {"a path index off the path", with([](nlohmann::json& j) { j["colors"][0]["ChessData"][0]["isWin"] = 80; })},
      {"three pieces", with([](nlohmann::json& j) { j["colors"][0]["ChessData"].erase(0); })},
      {"a bad date", with([](nlohmann::json& j) { j["saveTime"] = "yesterday"; })},
      {"too deep", std::string(40, '[') + std::string(40, ']')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(UserFolder());
    if (c.text) WriteRecord("77", *c.text);
    testsupport::LogCapture log;
    Game::Ludo::LDSimpleLocalInfo s;
    s.roomId = "77";
    gm()->m_selectedRecord = s;
    EXPECT_FALSE(gm()->LocalGameInit());
    EXPECT_TRUE(log.Contains("no game is started") || log.Contains("does not exist"));
    EXPECT_EQ(std::filesystem::exists(UserFolder() / "77.txt"), c.text.has_value());
  }
}

// The empty mark and entries that name no player are skipped wherever they stand.
TEST_F(LudoLocalRecordTest, ListsReadWithoutMarksAndStrangers) {
  LDLocalInfo r = Record(M::GameKind::Normal, 4);
  nlohmann::json j = nlohmann::json::parse(LDTools::ToJson(r));
  j["winArray"] = {200, 1, 200};
  j["leftIds"] = {3, 200};
  j["showLeft"] = {9, 3, 3, -1};
  const auto back = LDTools::FromJson(j.dump());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->winArray, std::vector<int32_t>{1});
  EXPECT_EQ(back->leftIds, std::vector<int32_t>{3});
  EXPECT_EQ(back->showLeft, std::vector<int32_t>{3});
}

}  // namespace
}  // namespace ludolocaltest
