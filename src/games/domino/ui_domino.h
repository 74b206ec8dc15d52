#pragma once
// The Domino table window and the table's two drawing parts (the hands and the line of play),
// as the room's managers reach them. The managers decide; these parts only show: each call
// below is one thing the table draws. Their drawing is not part of this program yet, so the
// calls end here; the single instances are what the managers call (null: nothing to draw on).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/domino/do_card_manager.h"
#include "games/domino/fill_card_area.h"
#include "ui/framework/window_base.h"

namespace KorvelDomino::Domino {
class Domino;
class GameEventPub;
class GameSettlementResult;
}  // namespace KorvelDomino::Domino
namespace KorvelDomino::Task {
class GameTaskInfo;
}

namespace Game::Domino {

struct DominoPlayerInfo;
class CardItem;
class PrompBox;
class UIDominoMenu;

class UIDomino : public Trelm::UIFramwork::WindowBase {
 public:
  // The live table; the window takes the place when it wakes and nobody holds it.
  static inline UIDomino* Inst = nullptr;

  void OnAwake() override;
  void OnDestroy() override;

  // ---- seats and heads ----
  // `player` null shows the seat empty.
  virtual void SetSeatPlayer(int32_t localSeat, const DominoPlayerInfo* player) { (void)localSeat, (void)player; }
  virtual void ClearAllSeats() {}
  virtual void ClearAllHeads() {}
  virtual void StartSeatCountdown(int32_t localSeat, int64_t endTime) { (void)localSeat, (void)endTime; }
  virtual void SetOtherVoice(int32_t localSeat, bool show) { (void)localSeat, (void)show; }
  virtual void RefreshMicState(bool flag) { (void)flag; }
  virtual void RefreshAllHeadStates() {}
  virtual void UpdateReadyStates(const std::vector<int32_t>& idxes, int32_t type) { (void)idxes, (void)type; }
  virtual void UpdateAllHeadCards(bool flag) { (void)flag; }
  virtual void CancelAllCountdowns() {}
  virtual void StopAllCountdownSounds() {}
  virtual void UpdateHeadsMoney(const KorvelDomino::Domino::GameEventPub& ev) { (void)ev; }
  virtual void SetDealer(int32_t idx) { (void)idx; }
  virtual void ShowPassPenalty(int32_t payerSeat, int32_t targetSeat, int64_t amount, int32_t exp, bool firstLimit) {
    (void)payerSeat, (void)targetSeat, (void)amount, (void)exp, (void)firstLimit;
  }
  virtual void SetSelfTrust(bool on) { (void)on; }
  virtual void ShowSeatTrust(int32_t localSeat) { (void)localSeat; }
  virtual void HideSeatTrust(int32_t localSeat) { (void)localSeat; }
  virtual void SetSeatChatOff(int32_t localSeat, bool off) { (void)localSeat, (void)off; }
  virtual void ClearAllPointDice() {}
  // ---- the line of play ----
  // The drop boxes of the line, filled and placed by the line and the hand.
  std::array<PrompBox*, 4> promptBoxes{};
  // The tile of the own hand that the last tap chose, -1 for none.
  int32_t selectedCardId = -1;
  // Another seat's played tile, for the board point counter.
  virtual void ChangeBoardPoint(int32_t head, int32_t tail) { (void)head, (void)tail; }
  // ---- the room ----
  // The room menu, a child of the window; its entries refresh on DominoAutoDone and DominoStandUP.
  UIDominoMenu* roomMenu = nullptr;
  virtual void ShowStartCountdown(int64_t startTime) { (void)startTime; }
  virtual void StopStartCountdown() {}
  // Hides the four drop boxes.
  virtual void HideAllPromptBoxes();
  virtual void ResumeTableAnimations() {}
  virtual void ShowSettlement(const KorvelDomino::Domino::GameSettlementResult& result, bool firstLimit) {
    (void)result, (void)firstLimit;
  }
  // ---- chat ----
  virtual void ShowSeatChat(int32_t localSeat, const std::string& text) { (void)localSeat, (void)text; }
  virtual void RefreshChatBadge() {}
  virtual void HideChatBadge() {}
  // ---- the free-task bar ----
  virtual void SetFreeTaskInfo(const KorvelDomino::Task::GameTaskInfo& info, int64_t progress, int64_t threshold) {
    (void)info, (void)progress, (void)threshold;
  }
  virtual void ShowFreeTaskBar(int32_t state, int32_t taskId) { (void)state, (void)taskId; }
};

}  // namespace Game::Domino
