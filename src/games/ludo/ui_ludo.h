#pragma once
// The Ludo table window as the room's message component and game manager drive it. The
// window itself comes later: until then there is no instance (Inst stays null) and every call
// site checks it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace KorvelDomino::Ludo {
class GameMapPropChangeResponse;
class GameResultResponse;
}  // namespace KorvelDomino::Ludo

namespace Game::Ludo {

class LudoHead;

class UILudo {
 public:
  static inline UILudo* Inst = nullptr;
  virtual ~UILudo() = default;

  // A weather change that waits for the running move; applied when the move ends.
  std::shared_ptr<KorvelDomino::Ludo::GameMapPropChangeResponse> pendingPropChange;

  // Runs after every login: records the watch flag and lays the seats out again.
  virtual void HideRefresh() = 0;
  virtual void ShowMapProps(const KorvelDomino::Ludo::GameMapPropChangeResponse& change) = 0;
  virtual void SetNoEntry(int32_t seat, bool show) = 0;
  // keepHead: the seat's head stays (a player who had finished).
  virtual void SetPlayerLeft(int32_t seat, int32_t playerId, bool keepHead) = 0;
  virtual void OnSetWinStatus(int32_t seat, int32_t place) = 0;
  virtual void StartCount(int32_t seat) = 0;
  virtual void UpdateMicro(bool on) = 0;
  // The win or loss window of a finished game, with the first player's and the whole list's amounts.
  virtual void ShowGameResult(bool won, const KorvelDomino::Ludo::GameResultResponse& result) = 0;
  // The head of a view seat 0..3; null when there is none.
  virtual LudoHead* GetHead(int32_t seat) = 0;

  // What the game manager drives; empty until the table window gives them bodies.
  // playing: the playing layout, else the waiting layout of a friend-room table.
  virtual void SetPlayingLayout(bool playing) { (void)playing; }
  // The board turned so that the colour's arm is at the bottom.
  virtual void TurnBoard(int32_t colour) { (void)colour; }
  // A seat's auto-play mark (for seat 0 also the cancel-auto control).
  virtual void SetAutoMark(int32_t seat, bool show) { (void)seat, (void)show; }
  virtual void ShowCombo(int32_t count) { (void)count; }
  // The capture experience at the capturing piece, on head 0 or (teammate) head 2.
  virtual void ShowFightExp(int32_t value, int32_t chessId, bool teammate) { (void)value, (void)chessId, (void)teammate; }
  virtual void ShowFinalEffect(int32_t position) { (void)position; }
  virtual void ShowFinishExp(int32_t exp) { (void)exp; }
  // The unread chat badge ("99+" from 100).
  virtual void RefreshMsgCount(int32_t count) { (void)count; }
  virtual void RefreshLackDiamond() {}
  // The flight effect of a piece sent home, from its place on the board.
  virtual void ShowHomeFly(float x, float y) { (void)x, (void)y; }
  // The user's own turn count-down stops (the user has chosen a piece).
  virtual void CancelTurnCount() {}
  // The all-home picture on every head of the player.
  virtual void ShowPieceIamge(int32_t playerId) { (void)playerId; }
  // The check whether the user's pieces have all finished (the leave hint).
  virtual void CheckAllPieceFinish() {}
  // A local piece offered several values: the values beside the piece (its board position and
  // side offset); `choose` takes the picked one.
  virtual void ShowStepSelect(int32_t colour, const std::vector<int32_t>& steps, engine::Vector2 position,
                              engine::Vector2 offset, std::function<void(int32_t)> choose) {
    (void)colour, (void)steps, (void)position, (void)offset, (void)choose;
  }
};

}  // namespace Game::Ludo
