#pragma once
// A whole online Ludo game as the server plays it: a seeded random legal game of 2 or 4 players,
// generated on the board model (board_model.h) and written as the real frames the server sends
// (turn phases 50, throws and re-throws 30, move offers 45, moves 46 with sent-home pieces and
// rockets, grid events 43 for captures and a luck dice, completions 51, the result 49). The
// user sits on Red at the bottom; the other players are 2002 (Yellow) in a game of two, 2002
// (Green), 3003 (Yellow) and 4004 (Blue) in a game of four.
//
// `Play` sends the script through the test's table and, after every message, checks the board's
// pieces against the model, that a queued message released the Ludo queue exactly once, the
// sounds the message must play, the combo count and, at the end, the MVP counts. The user's
// throws are taps on the user's die and the user's moves taps on the offered piece (both
// injected pointer events), whose requests are read back decoded. Any fixture can drive it: the
// board fixture with the dice heads (scripted_game_test.cpp) or the table window.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/protocol/ludo.pb.h"

class Piece;

namespace ludoscript {

namespace L = KorvelDomino::Ludo;

struct Seat {
  int32_t id;
  L::ChessMapArea colour;
};

// A piece of the model: its place on its seat's path, 0 in the yard, 1..56 on the board, 57 at
// the end. Chess ids are colour * 10 + piece index.
struct ModelPiece {
  int32_t chessId = 0;
  L::ChessMapArea colour = L::Red;
  int32_t index = 0;
  int32_t path = 0;
};

struct Message {
  enum Kind {
    Queued,       // a frame the Ludo queue plays one at a time
    Immediate,    // a frame handled on arrival
    UserTapsDie,  // the user taps the own die (a throw request goes out)
    UserTapsPiece // the user taps the offered piece `chessId` for `value`
  };
  Kind kind = Queued;
  int32_t command = 0;
  std::string body;
  std::string what;
  int32_t chessId = -1, value = 0;
  // The model's pieces once the message is played.
  std::vector<ModelPiece> after;
  // Sounds the message plays (short names such as "token_move"), in any order.
  std::vector<std::string> sounds;
  // The game manager's combo count after a capture event (-1: not checked).
  int32_t combo = -1;
};

struct Script {
  std::vector<Seat> seats;  // seats[0] is the user
  std::vector<ModelPiece> start;
  std::vector<Message> messages;
  // Per player id: sixes thrown, captures made, pieces lost.
  std::map<int32_t, int32_t> sixes, fights, beFights;
  std::vector<int32_t> finishOrder;
  bool complete = false;  // the script ends with the result
};

// The game of `players` (2 or 4) from `seed`; `maxTurns` above 0 cuts it after that many turns
// (no completion and no result then).
Script MakeScript(uint32_t seed, int players, int maxTurns = 0);

// What the driver needs from the test's table.
struct Table {
  std::function<void(int32_t command, const std::string& body)> push;
  // Frames on the fake clock until the condition holds (bounded by real time: frames may wait
  // for the loopback sockets).
  std::function<bool(const std::function<bool()>&)> runUntil;
  // Frames over `seconds` of game time.
  std::function<void(float seconds)> run;
  std::function<void(Piece*)> tapPiece;
  std::function<void()> tapDie;
  std::function<int64_t()> released;  // releases of the Ludo queue so far
  std::function<std::vector<L::GameOperateRequest>()> operates;
  std::function<std::vector<std::string>()> sounds;  // every sound path played so far
};

// Plays the whole script with gtest checks; returns false at the first message whose checks
// failed (the rest would only repeat the failure).
bool Play(const Script& script, const Table& table);

}  // namespace ludoscript
