#pragma once
// The Ludo table over the real game connection: the hall signed in against the loopback
// service, whose hall server stands in as the Ludo server (frames of type 11 pushed with real
// bodies, requests read back from what it received), on the fake clock. The board, dice, table
// window and effects are recording doubles installed as their instances; their calls are kept
// as text lines in order. The test is the owner of every animation: it calls NextMsg where a
// die, a piece or the table would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/ludo_world.h"
#include "games/ludo/magic_effect_manager.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/hall_fixture.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/ludo.pb.h"

namespace ludonettest {

namespace L = KorvelDomino::Ludo;
namespace Dic = KorvelDomino::Dictionary;
using halltest::kLudoMsg;

// Every call of the board's parts, as "Name arg arg".
struct PartsLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  size_t Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  void Clear() { lines.clear(); }
};

inline std::string N(int64_t v) { return std::to_string(v); }

class RecordingPieces : public Game::Ludo::PieceManager {
 public:
  explicit RecordingPieces(PartsLog& log) : log_(log) {}
  void ChessMove(const L::ChessMoveResponse& m, bool fromServer) override {
    log_.Add("ChessMove " + N(m.chessmovebean_size() ? m.chessmovebean(0).chessid() : -1) + " " +
             (fromServer ? "server" : "local") + " " + N(m.time()));
  }
  void ChessCanMoveList(const L::GameChessCanMoveListResponse& l) override {
    log_.Add("ChessCanMoveList " + N(l.item_size()));
  }
  void NetRevert(const L::GameRoomData& d) override { log_.Add("NetRevert " + N(d.chess_size())); }
  void InsPieces(const L::PlayerColorSelect& p, int32_t seat, int32_t skin) override {
    log_.Add("InsPieces " + N(p.idx()) + " " + N(seat) + " " + N(skin));
  }
  void SetPieceHomeLeft(int32_t c, int32_t s) override { log_.Add("SetPieceHomeLeft " + N(c) + " " + N(s)); }
  void OnPlayerLeft(int32_t c, bool local) override { log_.Add("OnPlayerLeft " + N(c) + (local ? " local" : "")); }
  void OnPlayerSelected(int32_t c, int32_t id) override { log_.Add("OnPlayerSelected " + N(c) + " " + N(id)); }
  void Release() override { log_.Add("PiecesRelease"); }
  bool HasPiece(int32_t id) const override { return std::find(pieces.begin(), pieces.end(), id) != pieces.end(); }
  bool IsPieceMoving(int32_t id) const override { return std::find(moving.begin(), moving.end(), id) != moving.end(); }
  void AddPieceGridEvent(int32_t id, const L::GridEventResponse& ev) override {
    log_.Add("AddPieceGridEvent " + N(id) + " " + N(ev.event()));
  }
  std::vector<int32_t> pieces, moving;

 private:
  PartsLog& log_;
};

class RecordingDice : public Game::Ludo::DiceManager {
 public:
  explicit RecordingDice(PartsLog& log) : log_(log) {}
  void UseGold(int32_t seat) override { log_.Add("UseGold " + N(seat)); }
  void RevertGold(int32_t seat, bool luck) override { log_.Add("RevertGold " + N(seat) + (luck ? " luck" : "")); }
  void HideAllDices(int32_t seat) override { log_.Add("HideAllDices " + N(seat)); }
  void ShowDiceNums(const std::vector<int32_t>& nums, int32_t seat) override {
    std::string s = "ShowDiceNums " + N(seat);
    for (int32_t n : nums) s += " " + N(n);
    log_.Add(s);
  }
  void SetDiceSkin(int32_t seat, int32_t skin) override { log_.Add("SetDiceSkin " + N(seat) + " " + N(skin)); }
  void SetDiceInfo(int32_t seat, int32_t c, int32_t id, bool local) override {
    log_.Add("SetDiceInfo " + N(seat) + " " + N(c) + " " + N(id) + (local ? " local" : ""));
  }
  void ResetDice(int32_t seat) override { log_.Add("ResetDice " + N(seat)); }
  void Release() override { log_.Add("DiceRelease"); }
  // The test shows every throw (it calls NextMsg where a die would).
  bool ShowsThrowOf(int32_t) const override { return true; }

 private:
  PartsLog& log_;
};

class RecordingHead : public Game::Ludo::LudoHead {
 public:
  RecordingHead(PartsLog& log, int32_t seat) : log_(log), seat_(seat) {}
  void SetBasicInfo(const L::PlayerShowInfo& info, int32_t colour, bool) override {
    log_.Add("Head " + N(seat_) + " " + N(info.fplayerinfo().idx()) + " " + N(colour));
  }
  void ShowChatOff(bool off) override { log_.Add("HeadChatOff " + N(seat_) + (off ? " on" : " off")); }
  void ShowBubble(const std::string& text) override { log_.Add("HeadBubble " + N(seat_) + " " + text); }
  void SetBubbleSkin(int32_t) override {}
  void SetVoice(bool) override {}
  void ShowLocalFrame(int32_t) override {}
  void CancelCount() override { log_.Add("HeadCancelCount " + N(seat_)); }

 private:
  PartsLog& log_;
  int32_t seat_;
};

class RecordingTable : public Game::Ludo::UILudo {
 public:
  explicit RecordingTable(PartsLog& log) : log_(log), heads_{{log, 0}, {log, 1}, {log, 2}, {log, 3}} {}
  void HideRefresh() override { log_.Add("HideRefresh"); }
  void ShowMapProps(const L::GameMapPropChangeResponse& c) override { log_.Add("ShowMapProps " + N(c.weather())); }
  void SetNoEntry(int32_t seat, bool show) override { log_.Add("SetNoEntry " + N(seat) + (show ? " on" : " off")); }
  void SetPlayerLeft(int32_t seat, int32_t id, bool keep) override {
    log_.Add("SetPlayerLeft " + N(seat) + " " + N(id) + (keep ? " keep" : ""));
  }
  void OnSetWinStatus(int32_t seat, int32_t place) override { log_.Add("OnSetWinStatus " + N(seat) + " " + N(place)); }
  void StartCount(int32_t seat) override { log_.Add("StartCount " + N(seat)); }
  void UpdateMicro(bool on) override { log_.Add(std::string("UpdateMicro ") + (on ? "on" : "off")); }
  void ShowGameResult(bool won, const L::GameResultResponse& r) override {
    log_.Add(std::string("ShowGameResult ") + (won ? "win " : "loss ") + N(r.player_size()));
  }
  Game::Ludo::LudoHead* GetHead(int32_t seat) override { return seat >= 0 && seat < 4 ? &heads_[seat] : nullptr; }
  void ShowHomeFly(float x, float y) override { log_.Add("ShowHomeFly " + N(static_cast<int64_t>(x)) + " " + N(static_cast<int64_t>(y))); }
  void CancelTurnCount() override { log_.Add("CancelTurnCount"); }

 private:
  PartsLog& log_;
  RecordingHead heads_[4];
};

class RecordingEffects : public Game::Ludo::MagicEffectManager {
 public:
  explicit RecordingEffects(PartsLog& log) : log_(log) {}
  void ResetEffect() override { log_.Add("ResetEffect"); }

 private:
  PartsLog& log_;
};

class LudoTest : public halltest::SignedInHallTest {
 public:
  static constexpr int64_t kRoom = 770001;
  // A player of the room: id, server seat (-1 a spectator), colour.
  static L::PlayerShowInfo Player(int32_t id, int32_t sitNum, L::ChessMapArea colour);

 protected:
  void SetUp() override;
  void TearDown() override;

  // The hall's real matching: a two-player Ludo match that the server starts; the Ludo world
  // is entered and the login sent.
  void EnterByMatch();
  void PushLudo(int32_t command, const google::protobuf::MessageLite& body);
  void PushLudo(int32_t command, const std::string& body);
  // The login answer for the user (watching `watchIdx` when above 0).
  void Login(int32_t watchIdx = 0, const std::string& ban = "");
  // Colours of the players, in order.
  L::GamePlayerColorSelectResponse Colours(const std::vector<std::pair<int32_t, L::ChessMapArea>>& players) const;
  // The room state with these players; with pieces when `withPieces`.
  L::QuickEnterRoomResponse RoomState(const std::vector<L::PlayerShowInfo>& players, bool withPieces = true,
                                      L::GameStatus status = L::GameIng) const;
  // The usual start: login, the room state in play, colours (user Red, 2002 Yellow).
  void StartGame();
  L::GameOperateResponse Operate(L::GameOperate op, int32_t idx, int32_t throwNum = 0) const;
  L::GamePlayerStatusResponse Status(int32_t idx, L::PlayerTurnStatus st) const;
  // The content of the shown select dialog; empty when none shows.
  std::string DialogText() const;
  // Presses the shown dialog's confirm button.
  void ConfirmDialog();
  Game::Ludo::LudoNet* ludoNet() const { return Game::Ludo::LudoNet::Existing(); }
  Game::Ludo::LDGameManager* gm() const { return Game::Ludo::LDGameManager::Inst; }
  // The operate requests the server received, decoded.
  std::vector<L::GameOperateRequest> Operates() const { return Sent<L::GameOperateRequest>(kLudoMsg, L::LudoGameoperate); }

  PartsLog parts;
  RecordingPieces pieces{parts};
  RecordingDice dice{parts};
  RecordingTable table{parts};
  RecordingEffects effects{parts};
};

// A room entered through the hall's matching whose game has started.
class LudoStartedTest : public LudoTest {
 protected:
  void SetUp() override {
    LudoTest::SetUp();
    if (HasFatalFailure()) return;
    EnterByMatch();
    if (HasFatalFailure()) return;
    StartGame();
  }
};

}  // namespace ludonettest
