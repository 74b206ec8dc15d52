/*
 * Plays local Ludo games on the real board by injected clicks and compares them with a separate
 * model of the rules. The fixture sets up dice, table and record folder, and starts a game either
 * from names or from a record written to disk. It hands the driver callbacks for clicking, waiting
 * and choosing a step, and pointers to the throws and turn changes it collects from events. The
 * driver throws chosen faces, waits until the board wants input, taps pieces and applies the same
 * move to the model. SetUp must therefore run before the driver is used, and the model may only be
 * advanced after the board was compared or has moved.
 */
#include "local_game_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "chat/quick/spine_ctrl.h"
#include "core/event_manager.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "games/ludo/dice_table.h"
#include "games/ludo/ld_config.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/game_data.h"
#include "hall/hall_world.h"
#include "core/util/utils.h"
#include "support/drawn_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

namespace ludolocaltest {

using Game::Ludo::Dice;
using Game::Ludo::LDConfig;
namespace M = ludomodel;

// The dice heads must be built before they are placed, and placed before InitDiceCtrls looks for
// them under the canvas.
void LudoLocalGameTest::SetUp() {
  LudoBoardTest::SetUp();
  if (HasFatalFailure()) return;
  root_ = folder_.path() /
          ("ludo_local_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  // The folder is named after the running test and emptied first, so records of an earlier run
  // cannot be found by this one.
  std::filesystem::remove_all(root_);
  gm()->localRecordPath = RecordRoot();

  // The seats' dice beside the board (at the screen's corners), as the table holds them.
  ASSERT_TRUE(ludonettest::BuildDiceHeads(canvas->transform()));
  const engine::Vector2 places[4] = {{-380, -180}, {-380, 180}, {380, 180}, {380, -180}};
  for (int i = 0; i < 4; ++i)
    canvas->transform()->Find("Game/Heads/" + std::to_string(i))->AsRect()->SetAnchoredPosition(places[i]);
  diceManager.InitDiceCtrls(canvas->transform());
  Game::Ludo::DiceManager::Inst = &diceManager;
  Game::Ludo::UILudo::Inst = &localTable;
  EventManager::Instance().PlayerMoveEvent.AddListener(this, &LudoLocalGameTest::OnThrown);
  EventManager::Instance().NextPlayerEvent.AddListener(this, &LudoLocalGameTest::OnNext);
  // The frame after the injected click lets the event system deliver it before the driver looks at
  // the result.
  driver.click = [this](engine::Vector2 at) {
    es->InjectClick(at);
    Frame();
  };
  // A local game needs no server, but the room's link stays open beneath it, and its heartbeat
  // counts game-clock seconds while the loopback service answers pings in real time (at most
  // one every five real seconds): a game played on the fast clock would outrun the pongs and
  // drop the link, taking the room with it. The link's liveness is not what these games check.
  driver.runUntil = [this](const std::function<bool()>& done, float seconds) {
    return RunUntil(
        [&] {
          if (NetWorkManager* link = net(); link && link->heartbeatOutTime() > 20) link->HandleHeartbeat();
          return done();
        },
        seconds, 1.0f / 30.0f);
  };
  // Returns false when no choice is open, which is the normal case for a tap that moved the piece
  // at once. The latest offer is copied and the list emptied before choose runs, so an offer made
  // during that call or the following frame is kept for the next one.
  driver.chooseStep = [this](int32_t value) {
    if (localTable.offers.empty()) return false;
    const auto offer = localTable.offers.back();
    localTable.offers.clear();
    EXPECT_NE(std::find(offer.steps.begin(), offer.steps.end(), value), offer.steps.end());
    offer.choose(value);
    Frame();
    return true;
  };
  // The driver reads the fixture's own counters through these pointers, so it sees new events as
  // soon as the listeners record them.
  driver.thrown = &thrown;
  driver.nexts = &nexts;
}

void LudoLocalGameTest::TearDown() {
  EventManager::Instance().PlayerMoveEvent.RemoveListener(this, &LudoLocalGameTest::OnThrown);
  EventManager::Instance().NextPlayerEvent.RemoveListener(this, &LudoLocalGameTest::OnNext);
  // These are static members of Dice, and the face callback is set by ThrowFace; left in place
  // they would decide throws in later tests.
  Dice::localGame = false;
  Dice::localValue = nullptr;
  if (GameData* d = GameData::Inst()) d->m_ldRoomInfo.isLocal = false;
  LudoBoardTest::TearDown();
  std::error_code ec;
  // The error_code overload keeps a failed delete from throwing during tear-down.
  std::filesystem::remove_all(root_, ec);
}

std::filesystem::path LudoLocalGameTest::UserFolder() const {
  return std::filesystem::path(RecordRoot()) / std::to_string(Game::Hall::HallWorld::UserData->id());
}

// The players must be stored in the room info before LocalGameInit runs. Resetting the selected
// record is what separates a new game from Continue, which sets it.
bool LudoLocalGameTest::StartNew(M::GameKind kind, const std::vector<std::string>& names) {
  GameData::Instance().m_ldRoomInfo.SetLocalPlayers(true, static_cast<int32_t>(kind), names);
  gm()->m_selectedRecord.reset();
  const bool ok = gm()->LocalGameInit();
  Frame();
  return ok;
}

// Builds a record with all pieces at home: grid 102 and link -1. Piece ids follow the player's
// index and not the seat, so the second player has 4 to 7 wherever SeatOf puts them.
Game::Ludo::LDLocalInfo LudoLocalGameTest::Record(M::GameKind kind, int32_t players) {
  Game::Ludo::LDLocalInfo r;
  r.type = static_cast<int32_t>(kind);
  r.playerNum = players;
  r.roomId = "1767168000";
  r.title = "a game";
  r.saveTime = core::MakeDateTime(2026, 12, 31, 8, 0, 0);
  for (int32_t i = 0; i < players; ++i) {
    r.names.push_back("P" + std::to_string(i + 1));
    const int32_t seat = Game::Ludo::LocalRecord::SeatOf(players, i);
    L::PlayerColorSelect c;
    c.set_idx(i);
    c.set_color(static_cast<L::ChessMapArea>(seat));
    for (int32_t k = 0; k < 4; ++k) {
      L::ChessData* d = c.add_chess();
      d->set_chessid(4 * i + k);
      d->set_color(static_cast<L::ChessMapArea>(seat));
      d->set_area(static_cast<L::ChessMapArea>(seat));
      d->set_gridposition(102);
      d->set_chesslinkid(-1);
      d->set_chessskin(11000);
    }
    r.colors.push_back(c);
  }
  return r;
}

// Puts piece k of a seat at a path index, which is kept in iswin. A negative index means home
// (grid 102), 57 means finished (grid -6), and others must lie within the seat's path. Home and
// index 0 both store 0 in iswin, so the grid position is what tells them apart.
void LudoLocalGameTest::At(Game::Ludo::LDLocalInfo& r, int32_t seat, int32_t k, int32_t index) {
  // Colours are listed by player index, so the seat has to be translated before r.colors is
  // indexed.
  const int32_t i = Game::Ludo::LocalRecord::IndexOf(r.playerNum, seat);
  L::ChessData* d = r.colors[static_cast<size_t>(i)].mutable_chess(k);
  d->set_iswin(index < 0 ? 0 : index);
  d->set_gridposition(index < 0 ? 102 : index == 57 ? -6 : LDConfig::SeatPaths[static_cast<size_t>(seat)][static_cast<size_t>(index)]);
}

// Stacks two pieces of one seat. The partner copies the carrier's position, so the carrier must be
// placed with At first. With carrier 0 and partner 2 of the first player, piece 0 becomes master
// with link 2, and piece 2 gets link 0.
void LudoLocalGameTest::Stack(Game::Ludo::LDLocalInfo& r, int32_t seat, int32_t carrier, int32_t partner) {
  const int32_t i = Game::Ludo::LocalRecord::IndexOf(r.playerNum, seat);
  L::ChessData* c = r.colors[static_cast<size_t>(i)].mutable_chess(carrier);
  L::ChessData* p = r.colors[static_cast<size_t>(i)].mutable_chess(partner);
  p->set_gridposition(c->gridposition());
  p->set_iswin(c->iswin());
  c->set_chesslinkid(p->chessid());
  c->set_ismaster(1);
  p->set_chesslinkid(c->chessid());
  p->set_ismaster(0);
}

void LudoLocalGameTest::WriteRecord(const std::string& name, const std::string& text) const {
  Utils::WriteTextFile(UserFolder().string() + "/", name + ".txt", text);
}

// The written file and the selected summary come from the same JSON text, and the file is named
// after the room id, so the two agree. A text that gives no summary ends in false before the game
// is started.
bool LudoLocalGameTest::Continue(const Game::Ludo::LDLocalInfo& r) {
  const std::string text = Game::Ludo::LDTools::ToJson(r);
  WriteRecord(r.roomId, text);
  gm()->m_selectedRecord = Game::Ludo::LDTools::SummaryFromJson(text);
  if (!gm()->m_selectedRecord) return false;
  const bool ok = gm()->LocalGameInit();
  Frame();
  return ok;
}

Game::Ludo::Dice* LocalGameDriver::Die(int32_t seat) const {
  return Game::Ludo::DiceManager::Inst ? Game::Ludo::DiceManager::Inst->GetDice(seat) : nullptr;
}

// Layout is forced first because the corners would otherwise be those of the last canvas update.
// Corners 0 and 2 are diagonal, so their mean is the centre: x from 100 to 140 gives 120. Without
// a worldToScreen callback the point is converted with no camera.
engine::Vector2 LocalGameDriver::ScreenOf(Piece* p) const {
  engine::Canvas::ForceUpdateCanvases();
  engine::Transform* img = p->transform()->Find("piece/Pos/piece");
  engine::Vector3 corners[4];
  img->gameObject()->rectTransform()->GetWorldCorners(corners);
  auto screen = [&](const engine::Vector3& w) {
    return worldToScreen ? worldToScreen(w) : engine::RectTransformUtility::WorldToScreenPoint(nullptr, w);
  };
  const engine::Vector2 a = screen(corners[0]);
  const engine::Vector2 b = screen(corners[2]);
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void LocalGameDriver::TapPiece(Piece* p) {
  ASSERT_NE(p, nullptr);
  click(ScreenOf(p));
}

bool LocalGameDriver::DieActive(int32_t seat) const {
  Dice* d = Die(seat);
  return d && d->button() && d->button()->interactable();
}

// Throws one face by clicking the die. Its ASSERTs only leave this method, so callers must check
// HasFatalFailure before they go on.
void LocalGameDriver::ThrowFace(int32_t seat, int32_t face) {
  ASSERT_TRUE(DieActive(seat)) << "the die of seat " << seat << " is not to be thrown";
  if (setFace) setFace(face);
  else Dice::localValue = [face] { return face; };
  // Both counts are taken before the click because the events can already fire in the click's own
  // frame.
  const size_t before = thrown->size();
  const int nextBefore = *nexts;
  const engine::RectInt r = testsupport::ScreenRectOf(Die(seat)->button());
  click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  ASSERT_FALSE(DieActive(seat)) << "the die stays active through its spin";
  // A throw ends in one of three ways: its values are reported, the turn passes on (as after a
  // third six), or the same die becomes active again. The last counts only for faces 6 and 0,
  // since other faces do not give the die back.
  ASSERT_TRUE(runUntil([&] { return thrown->size() > before || *nexts > nextBefore || ((face == 6 || face == 0) && DieActive(seat)); },
                       5.0f));
}

// Quiet means that nothing walks and that the game waits for a die or a piece, or is over. Walking
// pieces are checked before the end of the game, so the last move finishes its walk first. Having
// nothing to click is not quiet, as the game is then between two steps.
bool LocalGameDriver::UntilQuiet(float seconds) const {
  return runUntil(
      [&] {
        const Game::Ludo::PieceManager* board = Game::Ludo::PieceManager::Inst;
        if (!board) return false;
        for (const auto& [id, p] : board->m_pieces)
          if (p->m_isLocalMoving) return false;
        if (Game::Ludo::LDGameManager::Inst->m_isGameOver) return true;
        for (int s = 0; s < 4; ++s)
          if (DieActive(s)) return true;
        for (const auto& [id, p] : board->m_pieces)
          if (p->m_btnPiece.Get() && p->m_btnPiece->interactable()) return true;
        return false;
      },
      seconds);
}

// A negative k becomes a huge size_t and fails the range check, so it gives null like one past the
// end. The seat itself is not checked and must be 0 to 3.
Piece* LocalGameDriver::SeatPiece(int32_t seat, int32_t k) const {
  const auto& list = Game::Ludo::PieceManager::Inst->m_colourPieces[static_cast<size_t>(seat)];
  return static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)] : nullptr;
}

// The result is a set, so two equal values offered on one piece count once, which makes it
// comparable with the model's legal moves.
std::set<M::ModelMove> LocalGameDriver::Offered(int32_t seat) const {
  std::set<M::ModelMove> out;
  for (int k = 0; k < 4; ++k) {
    Piece* p = SeatPiece(seat, k);
    if (!p || !p->m_btnPiece.Get() || !p->m_btnPiece->interactable()) continue;
    for (int32_t v : p->m_showSteps) out.insert({k, v});
  }
  return out;
}

// Home and finished are decided before links, since neither has a path cell to compare. For a
// carried piece only the link to its carrier is checked, as the carrier's own entry covers the
// position. A piece whose carrier is itself leads a stack and must be LINK.
void LocalGameDriver::ExpectLikeModel(const M::LocalGameModel& m) const {
  for (int s : m.seats()) {
    EXPECT_EQ(Game::Ludo::PieceManager::Inst->m_isFight[static_cast<size_t>(s)], m.fought(s)) << "captured flag of seat " << s;
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("seat " + std::to_string(s) + " piece " + std::to_string(k));
      const Piece* p = SeatPiece(s, k);
      ASSERT_NE(p, nullptr);
      const M::ModelPiece& want = m.piece(s, k);
      if (want.index < 0) {
        EXPECT_EQ(p->m_status, PieceStatus::HOME);
      } else if (want.index == 57) {
        EXPECT_EQ(p->m_status, PieceStatus::FINISH);
      } else if (want.carried()) {
        EXPECT_EQ(p->m_isLink, LinkStatus::BYLINK);
        EXPECT_EQ(p->m_linkChessId, SeatPiece(s, want.carrier)->m_pieceId);
      } else {
        EXPECT_EQ(p->m_status, PieceStatus::ONTHEWAY);
        EXPECT_EQ(p->m_mapIndex, want.index);
        EXPECT_EQ(p->m_curPosIndex, M::PathCell(s, want.index));
        EXPECT_EQ(p->m_isLink, want.carrier == k ? LinkStatus::LINK : LinkStatus::NOLINK);
      }
    }
  }
  // Seat order and turn are compared only while the game runs, as there is no next turn after its
  // end.
  if (!m.over()) {
    EXPECT_EQ(Game::Ludo::LDGameManager::Inst->m_localPlayerSitArray, m.order());
    EXPECT_EQ(Game::Ludo::LDGameManager::Inst->LocalTurnSeat(), m.turnSeat());
  }
}

// One generator supplies both the faces and the choice of moves, so a seed repeats the same game
// as long as the offers stay the same.
void LocalGameDriver::PlayToEnd(M::LocalGameModel& m, uint32_t seed, int maxThrows) {
  std::mt19937 rng(seed);
  int traceChosen = 0, traceStacks = 0;
  for (int throws = 0; !m.over(); ++throws) {
    ASSERT_LT(throws, maxThrows) << "the game did not end";
    // Leaves quietly after stopAfter throws, so that a caller can go on with a half-played game.
    if (throws == stopAfter) return;
    SCOPED_TRACE("throw " + std::to_string(throws));
    ASSERT_TRUE(UntilQuiet());
    ExpectLikeModel(m);
    // Any failure stops the game here, including a plain EXPECT, because later differences would
    // only follow from the first.
    if (::testing::Test::HasFailure()) return;
    const int seat = m.turnSeat();
    ASSERT_TRUE(DieActive(seat)) << "seat " << seat << " should throw";
    // One throw: faces while they are sixes, three sixes lose the turn.
    std::vector<int> faces;
    const size_t before = thrown->size();
    // Faces 6, 6, 4 are three clicks but one reported throw with all its values. After 6, 6, 6
    // nothing is reported and the model has to pass the turn itself.
    while (true) {
      const int face = static_cast<int>(rng() % 6) + 1;
      faces.push_back(face);
      ThrowFace(seat, face);
      if (::testing::Test::HasFatalFailure()) return;
      if (face != 6 || faces.size() == 3) break;
    }
    size_t used = 0;
    const std::vector<int> values = M::LocalGameModel::ThrowOf(faces, used);
    if (values.empty()) {
      EXPECT_EQ(thrown->size(), before) << "three sixes give no values";
      m.PassTurn();
      continue;
    }
    ASSERT_EQ(thrown->size(), before + 1);
    ASSERT_EQ(thrown->back(), values);
    M::LocalGameModel::Then then = m.Decide(values);
    while (then != M::LocalGameModel::Then::Pass) {
      if (then == M::LocalGameModel::Then::Auto) {
        // The player's lone piece walks by itself.
        const M::ModelMove mv = m.AutoMove();
        // The board makes this move without a tap, so the test waits for the walk to end, sees
        // that nothing is offered, and only then moves the model.
        ASSERT_TRUE(UntilQuiet());
        EXPECT_TRUE(Offered(seat).empty());
        then = m.Play(mv);
        continue;
      }
      ASSERT_TRUE(UntilQuiet());
      const auto legal = m.Legal(m.values());
      ASSERT_EQ(Offered(seat), legal) << "offers for the values of seat " << seat;
      auto it = legal.begin();
      std::advance(it, static_cast<long>(rng() % legal.size()));
      M::ModelMove mv = *it;
      Piece* p = SeatPiece(seat, mv.piece);
      // Pieces on one cell look alike: whichever takes the tap, the model follows it.
      std::vector<std::pair<int32_t, PieceStatus>> was;
      // Position and status are kept from before the tap, because they are the only way to tell
      // afterwards which piece really moved.
      for (int k = 0; k < 4; ++k) was.emplace_back(SeatPiece(seat, k)->m_mapIndex, SeatPiece(seat, k)->m_status);
      TapPiece(p);
      if (::testing::Test::HasFatalFailure()) return;
      if (chooseStep(mv.value)) ++traceChosen;
      ASSERT_TRUE(UntilQuiet());
      bool moved = false;
      for (int k = 0; k < 4; ++k)
        moved = moved || SeatPiece(seat, k)->m_mapIndex != was[k].first || SeatPiece(seat, k)->m_status != was[k].second;
      ASSERT_TRUE(moved) << "the tap on piece " << mv.piece << " of seat " << seat << " moved nothing";
      // The model still holds the old positions here, so pieces that shared a cell can be
      // recognised. If piece 1 was tapped at home but piece 3 lay on top and left, the move is
      // changed to piece 3. Carried pieces are passed over, since they move along with their
      // carrier and would be taken for the mover.
      for (int k = 0; k < 4; ++k) {
        const Piece* q = SeatPiece(seat, k);
        if (k != mv.piece && (q->m_mapIndex != was[k].first || q->m_status != was[k].second) &&
            m.piece(seat, k).index == m.piece(seat, mv.piece).index && !m.piece(seat, k).carried() &&
            q->m_isLink != LinkStatus::BYLINK) {
          mv.piece = k;
          break;
        }
      }
      // Read before Play changes the model, so that only a newly formed stack is counted.
      const bool wasStack = m.piece(seat, mv.piece).carrier >= 0;
      then = m.Play(mv);
      traceStacks += !wasStack && m.piece(seat, mv.piece).carrier >= 0 ? 1 : 0;
    }
  }
  ASSERT_TRUE(UntilQuiet());
  if (std::getenv("LUDO_LOCAL_TRACE")) std::printf("game over after %zu throws, %d chosen among values, %d stacks\n", thrown->size(), traceChosen, traceStacks);
  EXPECT_TRUE(Game::Ludo::LDGameManager::Inst->m_isGameOver);
  std::vector<int32_t> ranking;
  // The game ranks player indices and the model ranks seats, so each index is translated with the
  // number of players before the lists are compared.
  for (int32_t i : Game::Ludo::LDGameManager::Inst->m_localRanking) ranking.push_back(Game::Ludo::LocalRecord::SeatOf(static_cast<int32_t>(m.seats().size()), i));
  EXPECT_EQ(ranking, m.Ranking());
}

}  // namespace ludolocaltest
