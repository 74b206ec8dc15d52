#pragma once
// The Ludo table window as the room's message component and game manager drive it. The
// window itself comes later: until then there is no instance (Inst stays null) and every call
// site checks it. Main thread only.
#include <cstdint>
#include <memory>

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
};

}  // namespace Game::Ludo
