#pragma once
// The Domino table window: the four seat heads, the line of play, the hand and the table's own
// controls (menu, microphone, quick and room chat, trust mask, start countdown, settlement
// effect). The room's managers call the operations below on `UIDomino::Inst` to change the
// table; the window binds its elements by path once when it wakes, listens while shown and
// stops listening when hidden. An element the template lacks is logged once and its feature
// is skipped.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/tween/tween.h"
#include "games/domino/do_card_manager.h"
#include "games/domino/do_object_pol.h"
#include "games/domino/fill_card_area.h"
#include "games/domino/game_base.h"

namespace KorvelDomino::Domino {
class Domino;
class GameEventPub;
class GameSettlementResult;
}  // namespace KorvelDomino::Domino
namespace KorvelDomino::Hall {
class MatchInfo;
}
namespace KorvelDomino::Task {
class GameTaskInfo;
}
namespace KorvelDomino::Config {
class FlushCurrencyPub;
class UpdateCurrencyPub;
}  // namespace KorvelDomino::Config
namespace KorvelDomino::FriendRoom {
class FriendRoomPlayerProgressPub;
}
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Transform;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}
class DButton;
class AutoDestory;

namespace Game::Domino {

struct DominoPlayerInfo;
class CardItem;
class PrompBox;
class UIDominoMenu;
class DominoHead;
class CardPointCounter;
class FreeTaskBar;

class UIDomino : public GameBase, public IChampionship, public IFriendRoom {
 public:
  // The live table: the window takes the place when it wakes (tests may put a double there).
  static inline UIDomino* Inst = nullptr;
  static constexpr const char* kStartCountdownSound = "Assets/GameData/Common/Sounds/start_countdown";
  static constexpr float kSettleEffectSeconds = 2.5f;
  static inline const std::array<const char*, 5> settleAnimationNames{"single", "double", "triple", "quarter",
                                                                      "quintet"};

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // ---- seats and heads ----
  // `player` null shows the seat empty.
  virtual void SetSeatPlayer(int32_t localSeat, const DominoPlayerInfo* player);
  virtual void ClearAllSeats();
  virtual void ClearAllHeads();
  virtual void StartSeatCountdown(int32_t localSeat, int64_t endTime);
  virtual void SetOtherVoice(int32_t localSeat, bool show);
  // The user's microphone from the permission, the preference and the chat ban.
  virtual void RefreshMicState(bool forceOff);
  virtual void RefreshAllHeadStates();
  virtual void UpdateReadyStates(const std::vector<int32_t>& idxes, int32_t type);
  virtual void UpdateAllHeadCards(bool flag);
  virtual void AddSeatCardNum(int32_t localSeat);
  virtual void CancelAllCountdowns();
  virtual void StopAllCountdownSounds();
  virtual void UpdateHeadsMoney(const KorvelDomino::Domino::GameEventPub& ev);
  virtual void SetDealer(int32_t idx);
  virtual void ShowPassPenalty(int32_t payerSeat, int32_t targetSeat, int64_t amount, int32_t exp, bool firstLimit);
  virtual void SetSelfTrust(bool on);
  virtual void ShowSeatTrust(int32_t localSeat);
  virtual void HideSeatTrust(int32_t localSeat);
  virtual void SetSeatChatOff(int32_t localSeat, bool off);
  virtual void ClearAllPointDice();
  virtual void ShowSeatChat(int32_t localSeat, const std::string& text);
  virtual void ShowChatBubble(const std::string& key, int32_t localSeat);
  void FlyCoins(int32_t from, int32_t to, int64_t amount, float scale);
  // ---- the line of play ----
  // The drop boxes of the line, filled and placed by the line and the hand.
  std::array<PrompBox*, 4> promptBoxes{};
  // The tile of the own hand that the last tap chose, -1 for none.
  int32_t selectedCardId = -1;
  // Another seat's played tile, for the board point counter.
  virtual void ChangeBoardPoint(int32_t head, int32_t tail);
  virtual void HideAllPromptBoxes();
  // ---- the room ----
  virtual void ShowStartCountdown(int64_t startTime);
  virtual void StopStartCountdown();
  virtual void ResumeTableAnimations();
  virtual void ShowSettlement(const KorvelDomino::Domino::GameSettlementResult& result, bool firstLimit);
  void PlaySettleEffect(int32_t multiple);
  void HideSettleEffect();
  void OnFlushCurrency(const KorvelDomino::Config::FlushCurrencyPub& pub);
  void OnUpdateCurrency(const KorvelDomino::Config::UpdateCurrencyPub& pub);
  void OnFriendRoomPlayerState(const KorvelDomino::FriendRoom::FriendRoomPlayerProgressPub& pub);
  // After the game connection came back: no match leaves for the hall, a match enters again.
  void OnReconnectedMatch(const KorvelDomino::Hall::MatchInfo& match);
  // ---- chat ----
  virtual void RefreshChatBadge();
  virtual void HideChatBadge();
  // The in-room chat window closed: new lines count again.
  static void ClearUnreadChatCount();
  // ---- the microphone ----
  void OnSpeekValueChange();
  void OpenMicro();
  void CloseMicro();
  // ---- the free-task bar ----
  virtual void SetFreeTaskInfo(const KorvelDomino::Task::GameTaskInfo& info, int64_t progress, int64_t threshold);
  virtual void ShowFreeTaskBar(int32_t state, int32_t taskId);

  // ---- buttons ----
  void OnMenuClick();
  void OpenQuickChat();
  void OpenRoomChat();
  void OnCancelTrustClick();

  // ---- elements ----
  engine::Weak<engine::Button> menuButton, operationsButton, micButton, quickChatButton, chatButton;
  engine::Weak<engine::Transform> bottomBar, lineArea;
  engine::Weak<engine::GameObject> micOffMark, chatBadge, startCountdown, settleEffect;
  engine::Weak<Trelm::UGUIPro::TextPro> chatBadgeText, betLabel, startCountdownText;
  engine::Weak<::DButton> trustMask;
  // The room menu, a child of the window; its entries refresh on DominoAutoDone and DominoStandUP.
  UIDominoMenu* roomMenu = nullptr;
  engine::Weak<engine::GameObject> roomMenuObject;
  engine::Weak<CardPointCounter> pointCounter;
  engine::Weak<engine::GameObject> pointCounterObject;
  engine::Weak<engine::Image> startCountdownSpinner;
  engine::Weak<engine::SkeletonGraphic> settleAnimation;
  engine::Weak<engine::GameObject> freeTaskBarObject;
  // The free-mode task bar on freeTaskBarObject.
  engine::Weak<FreeTaskBar> freeTaskBar;
  std::array<engine::Weak<engine::GameObject>, 4> headObjects;
  std::array<engine::Weak<DominoHead>, 4> heads;
  std::array<engine::Weak<engine::GameObject>, 4> bubbleObjects, passMarkObjects;
  std::array<engine::Weak<Trelm::UGUIPro::TextPro>, 4> bubbleTexts;
  std::array<engine::Weak<::AutoDestory>, 4> bubbleTimers, passMarks;
  std::array<engine::Weak<engine::RectTransform>, 4> bubbleRects;

  // ---- state ----
  static inline bool chatWindowOpen = false;
  bool awakeDone = false;
  // The microphone is on (the user speaks into the room).
  bool micOn = false;
  engine::Tween startCountdownTween, startSpinnerTween, settleHideCall;
  std::string lastCountdownText;
  // Elements found missing, each logged once.
  std::set<std::string> missingElements;

  DominoHead* Head(int32_t localSeat) const;

  // The table's line, hands and tile pool, on the window's "FillCardArea/ScaleArea",
  // "DoCardManager" and "Pool"; each becomes the shared instance unless one is already set.
  FillCardArea ownLine;
  DoCardManager ownHands;
  DoObjectPol ownPool;

 private:
  void Bind();
  engine::Transform* Content() const;
  // The element at `path` under the content, logged once when missing.
  engine::Transform* Element(const std::string& path);
  bool SeatInRange(int32_t localSeat, const char* what) const;
  void OnCountdownTick(float remaining);
  void SetMic(bool on, bool report, bool savePreference);
  void ReportMic(bool on);
  void Report(int32_t eventId, std::map<std::string, std::string> extra = {});
  void AddListeners();
  void RemoveListeners();
  void OnStandUp(const std::any&);
  void OnEnterRoom(const std::any&);
  void OnAutoDone(const std::any&);
  void RefreshSelfAutoStatus(const std::any&);
  void OnStartPlay(const std::any&);
  void OnGameTaskDetail(const std::any&);
  // The operations entrance, bound when the table shows and again when the operations answer
  // comes later.
  void BindOperationsEnter();
  void OnOperationsAnswer(const std::any&) { BindOperationsEnter(); }
  void OnPromoteTaskProgress(const std::any&);
  void OnAddShellCount(const std::any&);
  void OnShellMoving(const std::any&);
  void OnFriendRoomPlayerStateEvent(const std::any&);
  void OnUpdateCurrencyEvent(const std::any&);
  void OnFlushCurrencyEvent(const std::any&);
  void OnGameResume(const std::vector<std::any>&);
  void OnDiamondAdded(int64_t added, int64_t diamonds);
  bool listening_ = false;
};

}  // namespace Game::Domino
