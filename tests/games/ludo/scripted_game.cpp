/*
 * Builds a Ludo game from a seed as a list of messages, then plays that list against the running
 * client and compares the two. The generator keeps its own model of the pieces, applies each
 * throw, move, capture, rocket and finish to it, and stores a copy of the model with each message.
 * Playback takes the messages in order, pushing server frames or injecting the user's taps, and
 * waits until the board agrees with the stored copy. Order matters throughout: the model is
 * changed before the message that shows the change is added, and playback stops at the first
 * message that fails.
 */
#include "games/ludo/scripted_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "games/ludo/board_model.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/piece.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/magic_effect_manager.h"

namespace ludoscript {

namespace {

using ludomodel::ArmOfColour;
using ludomodel::PathCell;

constexpr int32_t kUserId = 1001;
// Path number of the end place. Paths 1 to 51 are the shared cells where colours can meet; 52 to
// 56 lie beyond them and hold no opponents.
constexpr int32_t kFinish = 57;
// The sounds the script keeps track of; others (turn sounds, the dice's roll) are not counted.
const char* const kWatched[] = {"token_move", "token_arrive", "token_kill", "magic_rocket", "magic_dice"};

std::string ShortName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Watched(const std::string& name) {
  return std::any_of(std::begin(kWatched), std::end(kWatched), [&](const char* w) { return name == w; });
}

int Arm(L::ChessMapArea colour) { return ArmOfColour(colour, L::Red); }

// The server's name of a model place.
std::pair<int32_t, L::ChessMapArea> ServerPlace(const ModelPiece& p) {
  // Yard places have no path cell, so they are numbered by piece: index 0 to 3 becomes grid 101 to
  // 104 with the piece's own colour as area.
  if (p.path == 0) return {101 + p.index, p.colour};
  const auto s = ludomodel::ServerPlaceOf(Arm(p.colour), p.path, L::Red);
  return {s.grid, static_cast<L::ChessMapArea>(s.colour)};
}

class Generator {
 public:
  // The order of the seats is the order of the turns. With two players the second seat is Yellow,
  // not Green.
  Generator(uint32_t seed, int players) : rng_(seed) {
    if (players == 4)
      script_.seats = {{kUserId, L::Red}, {2002, L::Green}, {3003, L::Yellow}, {4004, L::Blue}};
    else
      script_.seats = {{kUserId, L::Red}, {2002, L::Yellow}};
    for (const Seat& s : script_.seats)
      for (int k = 0; k < 4; ++k) pieces_.push_back({s.colour * 10 + k, s.colour, k, 0});
    script_.start = pieces_;
  }

  // Plays turns round the table until the result is written, maxTurns is reached or 4000 turns
  // have passed. Finished seats are skipped without counting as a turn. The script is moved out at
  // the end, so a generator serves for one run.
  Script Run(int maxTurns) {
    int turns = 0;
    size_t seat = 0;
    while (!script_.complete && (maxTurns <= 0 || turns < maxTurns) && turns < 4000) {
      if (!Finished(script_.seats[seat].colour)) {
        Turn(script_.seats[seat]);
        ++turns;
      }
      seat = (seat + 1) % script_.seats.size();
    }
    return std::move(script_);
  }

 private:
  // Uses the raw engine output because the standard fixes the mt19937 sequence but not what the
  // distributions make of it; a seed thus gives the same game with every library. Each call
  // advances the sequence, so an added or dropped draw changes everything after it.
  uint32_t Draw(uint32_t n) { return rng_() % n; }

  bool Finished(L::ChessMapArea colour) const {
    return std::all_of(pieces_.begin(), pieces_.end(),
                       [&](const ModelPiece& p) { return p.colour != colour || p.path == kFinish; });
  }

  // The copy in `after` is taken here, so callers must move the model's pieces first. A null body
  // marks a user tap, which has no frame. The returned reference holds only until the next Add,
  // since the vector may reallocate.
  Message& Add(Message::Kind kind, int32_t command, const google::protobuf::MessageLite* body, std::string what) {
    Message m;
    m.kind = kind;
    m.command = command;
    if (body) m.body = body->SerializeAsString();
    m.what = std::move(what);
    m.after = pieces_;
    script_.messages.push_back(std::move(m));
    return script_.messages.back();
  }

  void Status(const Seat& s, L::PlayerTurnStatus st) {
    L::GamePlayerStatusResponse r;
    r.set_command(L::LudoGameplayerstatus);
    r.set_idx(s.id);
    r.set_status(st);
    Add(Message::Queued, L::LudoGameplayerstatus, &r, "turn phase " + std::to_string(st) + " of " + std::to_string(s.id));
  }

  void Operate(const Seat& s, L::GameOperate op, int32_t value) {
    L::GameOperateResponse r;
    r.set_command(L::LudoGameoperate);
    r.set_operate(op);
    r.set_result(KorvelDomino::Dictionary::Success);
    r.set_idx(s.id);
    r.set_thrownum(value);
    Add(Message::Queued, L::LudoGameoperate, &r,
        (op == L::Throw ? "throw " + std::to_string(value) : std::string("re-throw")) + " of " + std::to_string(s.id));
  }

  // Sends a move of the pieces as they stand now in the model.
  Message& Move(const std::vector<const ModelPiece*>& moved, L::ChessMoveType type, int32_t timeMs, const std::string& what) {
    // One frame can carry several pieces, all with the same move type and time. Places are read
    // from the model now, so each piece must already stand at its destination.
    L::ChessMoveResponse r;
    r.set_command(L::LudoGameMapChessMove);
    r.set_time(timeMs);
    for (const ModelPiece* p : moved) {
      auto* b = r.add_chessmovebean();
      const auto [grid, area] = ServerPlace(*p);
      b->set_chessid(p->chessId);
      b->set_area(area);
      b->set_gridposition(grid);
      b->set_type(type);
      b->set_chesslinkid(-1);
    }
    return Add(Message::Queued, L::LudoGameMapChessMove, &r, what);
  }

  void Grid(const Seat& s, L::ChessEvent ev, const ModelPiece& p, L::Buff buff, const std::string& what) {
    L::GridEventResponse r;
    r.set_command(L::LudoGameMapGridEvent);
    r.set_idx(s.id);
    r.set_event(ev);
    r.set_chessid(p.chessId);
    const auto [grid, area] = ServerPlace(p);
    r.set_area(area);
    r.set_gridposition(grid);
    r.set_chesslinkid(-1);
    // The buff is written for GetBuff alone; the value passed along with a capture is ignored.
    if (ev == L::GetBuff) r.set_buff(buff);
    Add(Message::Queued, L::LudoGameMapGridEvent, &r, what);
  }

  // Pieces of other colours on the cell of a path place of the mover.
  std::map<int, int> OthersAt(const ModelPiece& mover, int path) const {
    std::map<int, int> out;
    if (path < 1 || path > 51) return out;
    const int cell = PathCell(Arm(mover.colour), path);
    // Cells are compared, not path numbers, because each colour counts its path from its own arm:
    // equal paths of two colours are different cells.
    for (const ModelPiece& p : pieces_)
      if (p.colour != mover.colour && p.path >= 1 && p.path <= 51 && PathCell(Arm(p.colour), p.path) == cell)
        ++out[p.colour];
    return out;
  }

  // Plays one seat's turn, including the extra throws earned by a six, a capture or a piece
  // reaching the end. The combo starts at zero here and not per throw, so captures made in extra
  // throws of the same turn add up.
  void Turn(const Seat& s) {
    const bool user = s.id == kUserId;
    combo_ = 0;
    int sixes = 0;
    bool again = true;
    bool rethrown = false;
    while (again && !script_.complete) {
      again = false;
      Status(s, L::ThrowStart);
      int32_t value = static_cast<int32_t>(Draw(6)) + 1;
      // After two sixes a third is drawn again from 1 to 5, so no turn holds three counted sixes.
      if (sixes == 2 && value == 6) value = static_cast<int32_t>(Draw(5)) + 1;
      if (user) Add(Message::UserTapsDie, 0, nullptr, "the user taps the die");
      Operate(s, L::Throw, value);
      // Sixes are tallied per throw, before any re-throw. A 6 re-thrown as a 2 adds one to the
      // tally, yet the turn goes on with 2 and earns no extra throw from it.
      if (value == 6) ++script_.sixes[s.id];
      // Now and then another player buys a re-throw and throws again.
      if (!user && !rethrown && Draw(8) == 0) {
        rethrown = true;
        Operate(s, L::ResetThrow, 0);
        value = static_cast<int32_t>(Draw(6)) + 1;
        if (sixes == 2 && value == 6) value = static_cast<int32_t>(Draw(5)) + 1;
        Operate(s, L::Throw, value);
        if (value == 6) ++script_.sixes[s.id];
      }
      if (value == 6) ++sixes;

      std::vector<size_t> movable;
      for (size_t i = 0; i < pieces_.size(); ++i) {
        const ModelPiece& p = pieces_[i];
        if (p.colour != s.colour) continue;
        // A piece leaves the yard on a 6 only and must reach the end exactly: from 55 a 2
        // finishes, a 3 is no move. Finished pieces drop out by the same sum.
        if ((p.path == 0 && value == 6) || (p.path >= 1 && p.path + value <= kFinish)) movable.push_back(i);
      }
      // With nothing to move the turn ends, even after a six.
      if (movable.empty()) return;
      // Half the time the piece furthest on, so that games end.
      size_t pick = movable[Draw(static_cast<uint32_t>(movable.size()))];
      if (Draw(2) == 0)
        pick = *std::max_element(movable.begin(), movable.end(),
                                 [&](size_t a, size_t b) { return pieces_[a].path < pieces_[b].path; });
      if (user) {
        // Pieces of one colour on one square lie on top of each other: a tap there takes the
        // one moved last (it was brought to the top).
        for (size_t i : movable)
          if (pieces_[i].path == pieces_[pick].path && pieces_[i].path > 0 &&
              stamp_[pieces_[i].chessId] > stamp_[pieces_[pick].chessId])
            pick = i;
      }
      ModelPiece& mover = pieces_[pick];
      stamp_[mover.chessId] = ++clock_;
      const int from = mover.path;
      // Leaving the yard uses up the whole six: the piece lands on path 1.
      const int to = from == 0 ? 1 : from + value;

      // One step sound per cell walked: from 10 with a 4 gives four, and leaving the yard gives
      // one.
      std::vector<std::string> walkSounds(from == 0 ? 1 : value, "token_move");
      if (to == kFinish) walkSounds.push_back("token_arrive");
      const std::string what = std::to_string(s.id) + " moves " + std::to_string(mover.chessId) + " from " +
                               std::to_string(from) + " to " + std::to_string(to);
      if (user) {
        L::GameChessCanMoveListResponse list;
        list.set_command(L::LudoGameChessCanmovelist);
        for (size_t i : movable) {
          // Works on a copy, because the offer shows targets while the model's pieces must still
          // stand where they were.
          ModelPiece target = pieces_[i];
          target.path = target.path == 0 ? 1 : target.path + value;
          const auto [grid, area] = ServerPlace(target);
          auto* item = list.add_item();
          item->set_chessid(target.chessId);
          item->set_area(area);
          item->set_gridposition(grid);
          item->set_num(value);
          item->set_chesslinkid(-1);
        }
        Add(Message::Queued, L::LudoGameChessCanmovelist, &list, "the user's move offer");
        Status(s, L::ChoosechessStart);
        // Set before the tap is added, since the client walks the piece on the tap itself. The
        // server's move that follows confirms the same place, so it expects no sounds.
        mover.path = to;
        Message& tap = Add(Message::UserTapsPiece, 0, nullptr, "the user taps: " + what);
        tap.chessId = mover.chessId;
        tap.value = value;
        tap.sounds = walkSounds;
        Move({&mover}, L::MoveNormal, from == 0 ? 270 : 270 + 170 * (value - 1), "the server's move: " + what);
      } else {
        mover.path = to;
        // Walking time is 270 ms for the first cell and 170 for each further one: a 4 takes 270 +
        // 510 = 780 ms.
        Move({&mover}, L::MoveNormal, from == 0 ? 600 : 270 + 170 * (value - 1), what).sounds = walkSounds;
      }

      // Captures: single pieces of other colours on a square that is not safe.
      const int cell = to <= 51 ? PathCell(Arm(mover.colour), to) : -1;
      const auto meet = ludomodel::Meet(mover.colour, ludomodel::SafeCellSet().count(cell) > 0, OthersAt(mover, to));
      if (!meet.captured.empty()) {
        combo_ += static_cast<int32_t>(meet.captured.size());
        // Added while the victims still stand on the cell, so the board must keep them there
        // through the capture event. They go home with the next message.
        Grid(s, L::Fight, mover, L::LuckDice, what + ", capturing");
        script_.messages.back().sounds = {"token_kill"};
        script_.messages.back().combo = combo_;
        // Counts one per capture event, while beFights counts pieces. Taking a Green and a Blue
        // piece together adds 1 to fights, 1 to each loser and 2 to the combo.
        ++script_.fights[s.id];
        std::vector<const ModelPiece*> victims;
        for (ModelPiece& p : pieces_)
          if (meet.captured.count(p.colour) && p.path >= 1 && p.path <= 51 && PathCell(Arm(p.colour), p.path) == cell) {
            p.path = 0;
            victims.push_back(&p);
            for (const Seat& owner : script_.seats)
              if (owner.colour == p.colour) ++script_.beFights[owner.id];
          }
        Move(victims, L::MoveBeHit, 400, "sent home by " + what);
        again = true;
      } else if (to <= 44 && !rocketDone_ && !user && from > 0) {
        // A rocket carries the piece on to an empty square.
        for (int k = 7; k >= 3; --k)
          if (OthersAt(mover, to + k).empty()) {
            rocketDone_ = true;
            mover.path = to + k;
            Move({&mover}, L::MoveRocket, 600, "rocket of " + std::to_string(mover.chessId) + " to " +
                                                   std::to_string(mover.path)).sounds = {"magic_rocket"};
            break;
          }
      } else if (!luckDone_ && to < kFinish && from > 0) {
        luckDone_ = true;
        Grid(s, L::GetBuff, mover, L::LuckDice, "luck dice for " + std::to_string(s.id));
        script_.messages.back().sounds = {"magic_dice"};
      }

      if (value == 6) again = true;
      if (mover.path == kFinish) {
        again = true;
        if (Finished(s.colour)) {
          L::GamePlayerCompleteResponse done;
          done.set_command(L::LudoGamePlayerComplete);
          done.set_idx(s.id);
          // Read before the push below, so the first finisher gets 0 + 1 = 1.
          done.set_index(static_cast<int32_t>(script_.finishOrder.size()) + 1);  // 1 for the first
          script_.finishOrder.push_back(s.id);
          Add(Message::Immediate, L::LudoGamePlayerComplete, &done, std::to_string(s.id) + " has finished");
          // Overrides the extra throw granted above: a seat with all pieces home has nothing left
          // to throw for.
          again = false;
          // The game ends when one seat is left: after the third finisher of four, or the first of
          // two. The last seat gets no completion message.
          if (script_.finishOrder.size() + 1 == script_.seats.size()) {
            L::GameResultResponse result;
            result.set_command(L::LudoGameresult);
            result.set_winmoney1(500000);
            for (const Seat& seat : script_.seats) {
              auto* p = result.add_player();
              p->mutable_fplayerinfo()->set_idx(seat.id);
              p->set_area(seat.colour);
            }
            Add(Message::Immediate, L::LudoGameresult, &result, "the result");
            script_.complete = true;
          }
        }
      }
    }
  }

  std::mt19937 rng_;
  Script script_;
  // Filled in the constructor and not resized afterwards, so references and pointers to its
  // elements stay valid through a turn.
  std::vector<ModelPiece> pieces_;
  int32_t combo_ = 0;  // captures since the seat's turn began
  std::map<int32_t, int> stamp_;  // when each piece last moved
  int clock_ = 0;
  bool rocketDone_ = false, luckDone_ = false;
};

// The first difference between the board and the model; empty when they agree.
std::string Mismatch(const std::vector<ModelPiece>& model) {
  auto* board = Game::Ludo::PieceManager::Inst;
  if (!board) return "no board";
  for (const ModelPiece& m : model) {
    Piece* p = board->GetPieceByChessid(m.chessId);
    const std::string name = "piece " + std::to_string(m.chessId) + " (model path " + std::to_string(m.path) + ")";
    if (!p) return name + " is not on the board";
    // A moving piece counts as a difference even on the right cell, which makes callers wait until
    // its walk has ended.
    if (p->m_isMoving) return name + " still moves";
    if (m.path == 0 && p->m_status != PieceStatus::HOME) return name + " is not at home";
    if (m.path == kFinish && p->m_status != PieceStatus::FINISH) return name + " has not finished";
    if (m.path >= 1 && m.path < kFinish) {
      if (p->m_status != PieceStatus::ONTHEWAY) return name + " is not on the board's path";
      const int cell = PathCell(Arm(m.colour), m.path);
      if (p->m_curPosIndex != cell)
        return name + " stands on cell " + std::to_string(p->m_curPosIndex) + ", not " + std::to_string(cell);
    }
  }
  return {};
}

std::vector<std::string> SoundsFrom(const Table& t, size_t from) {
  std::vector<std::string> out;
  const auto all = t.sounds();
  for (size_t i = from; i < all.size(); ++i)
    if (std::string n = ShortName(all[i]); Watched(n)) out.push_back(n);
  // Sorted so that the order of playing does not matter; repeats are kept, so the number of step
  // sounds is still compared.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

Script MakeScript(uint32_t seed, int players, int maxTurns) { return Generator(seed, players).Run(maxTurns); }

// Baselines for releases, sounds and requests are read before each message acts, so the checks see
// just what that message caused.
bool Play(const Script& script, const Table& t) {
  auto* gm = Game::Ludo::LDGameManager::Inst;
  for (size_t i = 0; i < script.messages.size(); ++i) {
    const Message& m = script.messages[i];
    SCOPED_TRACE("message " + std::to_string(i) + ": " + m.what);
    const int64_t before = t.released();
    const size_t soundsBefore = t.sounds().size();
    const size_t sentBefore = t.operates().size();
    bool ok = true;
    switch (m.kind) {
      case Message::Queued: {
        t.push(m.command, m.body);
        // Both conditions are needed: a message such as a turn phase moves no piece, so the board
        // would agree before the frame was even played.
        const bool settled = t.runUntil([&] { return t.released() > before && Mismatch(m.after).empty(); });
        EXPECT_TRUE(settled) << Mismatch(m.after) << " (releases " << t.released() - before << ")";
        // Nothing more is released by this message.
        t.run(0.05f);
        EXPECT_EQ(t.released(), before + 1) << "a queued message must release the queue exactly once";
        ok = settled && t.released() == before + 1;
        break;
      }
      case Message::Immediate: {
        t.push(m.command, m.body);
        if (m.command == L::LudoGamePlayerComplete) {
          L::GamePlayerCompleteResponse done;
          done.ParseFromString(m.body);
          // Waits until the finishing place maps to the player's id. The result frame is pushed
          // without a wait.
          ok = t.runUntil([&] { return gm && gm->m_netComplete[done.index()] == done.idx(); });
          EXPECT_TRUE(ok) << "the completion was not recorded";
        }
        break;
      }
      case Message::UserTapsDie: {
        t.tapDie();
        ok = t.runUntil([&] { return t.operates().size() > sentBefore; });
        EXPECT_TRUE(ok) << "the tap on the die sent nothing";
        if (ok) {
          const auto sent = t.operates().back();
          EXPECT_EQ(sent.operate(), L::Throw);
          EXPECT_EQ(sent.idx(), kUserId);
          ok = sent.operate() == L::Throw;
        }
        break;
      }
      case Message::UserTapsPiece: {
        auto* board = Game::Ludo::PieceManager::Inst;
        Piece* p = board ? board->GetPieceByChessid(m.chessId) : nullptr;
        EXPECT_NE(p, nullptr);
        if (!p) return false;
        t.tapPiece(p);
        ok = t.runUntil([&] { return t.operates().size() > sentBefore; });
        EXPECT_TRUE(ok) << "the tap on the piece sent nothing";
        if (ok) {
          const auto sent = t.operates().back();
          EXPECT_EQ(sent.operate(), L::ChooseChess);
          EXPECT_EQ(sent.chessid(), m.chessId);
          EXPECT_EQ(sent.choosenum(), m.value);
          for (const ModelPiece& mp : m.after)
            if (mp.chessId == m.chessId) {
              const auto [grid, area] = ServerPlace(mp);
              EXPECT_EQ(sent.gridposition(), grid);
              EXPECT_EQ(sent.area(), area);
            }
        }
        // The predicted walk plays out; it is no queued message and releases nothing.
        const bool walked = t.runUntil([&] { return Mismatch(m.after).empty(); });
        EXPECT_TRUE(walked) << Mismatch(m.after);
        EXPECT_EQ(t.released(), before);
        ok = ok && walked && t.released() == before;
        break;
      }
    }
    std::vector<std::string> want = m.sounds;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(SoundsFrom(t, soundsBefore), want);
    if (m.combo >= 0 && gm) EXPECT_EQ(gm->m_comboCount, m.combo);
    // HasFailure covers the whole test so far, so failed expectations that leave `ok` true, such
    // as wrong sounds, stop the playback too.
    if (!ok || ::testing::Test::HasFailure()) return false;
  }
  if (gm) {
    for (const Seat& s : script.seats) {
      // Checked separately because the loop below would pass without comparing anything if the
      // player had no record.
      const bool recorded = std::any_of(gm->m_mvpInfos.begin(), gm->m_mvpInfos.end(),
                                        [&](const auto& e) { return e.second.playerId == s.id; });
      EXPECT_TRUE(recorded) << "no MVP record of " << s.id;
      for (const auto& [colour, info] : gm->m_mvpInfos) {
        if (info.playerId != s.id) continue;
        SCOPED_TRACE("MVP counts of " + std::to_string(s.id));
        // The script is const, so a missing player is looked up with count first and stands for
        // zero.
        EXPECT_EQ(info.sixCnt, script.sixes.count(s.id) ? script.sixes.at(s.id) : 0);
        EXPECT_EQ(info.fightCnt, script.fights.count(s.id) ? script.fights.at(s.id) : 0);
        EXPECT_EQ(info.beFightCnt, script.beFights.count(s.id) ? script.beFights.at(s.id) : 0);
      }
    }
  }
  return !::testing::Test::HasFailure();
}

}  // namespace ludoscript
