#pragma once
// The Ludo table window: the board (turned so that the user's colour is at the bottom), the
// four seat heads, the prop marks, the no-entry marks, the top and bottom bars, the cancel-auto
// button, the friend room's start countdown and the board effects. It also decides when the
// user's microphone is on. The room's message component and game manager, the pieces and the
// device bridge reach it through `Inst` and call it by view seat (0 the user, at the bottom).
// Elements are found by path under "UIContent/UILudo" once, when the window wakes; a missing
// one is logged once and what it shows is left out. Main thread only.
//
// The members are virtual so that the room tests' recording doubles can stand in for it.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "games/ludo/dice_manager.h"
#include "ui/framework/window_base.h"

namespace KorvelDomino::Ludo {
class GameMapPropChangeResponse;
class GameResultResponse;
class PlayerShowInfo;
}  // namespace KorvelDomino::Ludo
namespace engine {
class Button;
class InputField;
class Toggle;
class GameObject;
class Image;
class Transform;
struct Vector2;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}
enum class VoiceStatus : int32_t;
struct LDTeamInfo;

namespace Game::Ludo {

class LudoHead;
class ComboCtrl;
class StepSelectCtrl;

class UILudo : public Trelm::UIFramwork::WindowBase {
 public:
  // The live table: the window takes the place when it wakes (the room tests put a double there).
  static inline UILudo* Inst = nullptr;
  static constexpr const char* kRoot = "UIContent/UILudo";
  static constexpr const char* kPropAtlas = "Assets/GameData/Ludo/Texture/Ludo/_Ludo";
  static constexpr const char* kFinalEffect = "Assets/GameData/Ludo/Prefabs/DynamicItem/Final1";
  static constexpr const char* kCombo = "Assets/GameData/Ludo/Prefabs/DynamicItem/Combo";
  static constexpr const char* kStepSelect = "Assets/GameData/Ludo/Prefabs/DynamicItem/StepSelect";
  static constexpr const char* kStartCountdownSound = "Assets/GameData/Common/Sounds/start_countdown";
  static constexpr const char* kVoicePref = "UserVoiceDown";
  static constexpr float kPropSize = 66;
  // A board touch picks an own piece only nearer than this (world units).
  static constexpr float kPickDistance = 2.0f;

  UILudo() = default;
  ~UILudo() override;

  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;

  // ---- what the room drives ----
  // Runs after every login: head 0's re-throw button and the watch flag.
  virtual void HideRefresh();
  // The weather props on the board: all marks hidden, then one per entry with a known prop.
  virtual void ShowMapProps(const KorvelDomino::Ludo::GameMapPropChangeResponse& change);
  virtual void SetNoEntry(int32_t seat, bool show);
  // keepHead: the seat's head stays (a player who had finished).
  virtual void SetPlayerLeft(int32_t seat, int32_t playerId, bool keepHead);
  virtual void OnSetWinStatus(int32_t seat, int32_t place);
  // The seat's turn countdown.
  virtual void StartCount(int32_t seat);
  virtual void CancelCount(int32_t seat);
  // forceOff true when the window shows, false when the voice room's token arrives.
  virtual void UpdateMicro(bool forceOff);
  // The win or loss window of a finished game.
  virtual void ShowGameResult(bool won, const KorvelDomino::Ludo::GameResultResponse& result);
  // The head of a view seat 0..3; null when there is none.
  virtual LudoHead* GetHead(int32_t seat);
  // started: the game view; else the waiting view of a friend-room table.
  virtual void SetPlayingLayout(bool started);
  // The board turned by the user's colour: Red 0°, Green 90°, Yellow 180°, Blue -90°.
  virtual void TurnBoard(int32_t colour);
  // A seat's auto-play mark (for seat 0 also the cancel-auto button).
  virtual void SetAutoMark(int32_t seat, bool show);
  virtual void ShowCombo(int32_t count);
  // The capture experience: on head 2 for a teammate's piece, else on head 0.
  virtual void ShowFightExp(int32_t value, int32_t chessId, bool teammate);
  // The finish effect at a cell of the board (a grid position of the user's area).
  virtual void ShowFinalEffect(int32_t position);
  virtual void ShowFinishExp(int32_t exp);
  // The unread chat badge from the game manager's count ("99+" from 100).
  virtual void RefreshMsgCount(int32_t count);
  virtual void RefreshLackDiamond();
  // A captured piece sent home: the hit mark at its place on the board.
  virtual void ShowHomeFly(float x, float y);
  // The user's own turn countdown stops (the user has chosen a piece).
  virtual void CancelTurnCount();
  // The all-home picture on the head of the player.
  virtual void ShowPieceIamge(int32_t playerId);
  // Whether the user's pieces have all finished (the leave hint), 2 s after the notice.
  virtual void CheckAllPieceFinish();
  // A local piece offered several values: the values beside the piece (its board position and
  // side offset); `choose` takes the picked one.
  virtual void ShowStepSelect(int32_t colour, const std::vector<int32_t>& steps, engine::Vector2 position,
                              engine::Vector2 offset, std::function<void(int32_t)> choose);
  // The face the test controls give a local die: 1-6, or 0 for a random throw.
  int32_t LocalTestValue() const;

  // ---- seats and heads ----
  void ResetSeats(bool started);
  void ShowPlayerHead(int32_t seat, const KorvelDomino::Ludo::PlayerShowInfo& info, int32_t colour, bool resetHead);
  void ShowLocalPlayerHead(int32_t seat, int32_t playerId, const std::string& name);
  void ShowOwnHead();
  void SetRethrowCount(bool on);
  // The user's re-throw switch, set by the undo-dice window.
  virtual void SetRethrowEnabled(bool on);
  void SetRethowRemainStatus();
  void SetRethrowDiamond(int32_t cost);
  // The seat's voice toggle and its usability both take the flag.
  void InitSeatVoice(int32_t seat, bool on);
  void ShowTeamTags(const LDTeamInfo& team);
  // The head of the user's own player; head 0 when none holds it.
  LudoHead* GetOwnHead();
  // A seat's voice toggle usable or not.
  virtual void SetOtherVoice(int32_t seat, bool allowed);
  void ChangeChatOff(int32_t seat, bool on);
  void SetBubble(int32_t seat, int32_t skin);
  void ShowChat(int32_t seat, const std::string& text);
  // World position of the seat head; the origin when the seat has no head.
  engine::Vector3 GetHeadPos(int32_t seat);
  virtual void ShowUndoDice(bool open);
  // Whether the user has switched re-throwing on.
  virtual bool ReThrowOn() const { return rethrowEnabled; }
  // Player id -> voice toggle state of every head with a player.
  std::map<int32_t, bool> GetVoiceStatuses();

  // ---- board ----
  void PlayFinalEffect(const engine::Vector3& localPosition);
  void ShowHitMark(const engine::Vector3& localPosition);
  // A touch on the board at a screen point: the nearest own piece within reach is pressed.
  void OnBoardClick(const engine::Vector2& screenPoint);
  void RefreshWatchers();
  void RefreshMsgRedPoint();
  void StartCountdown();

  // ---- the microphone ----
  void OnVoiceValueChanged();
  void OpenMicro();
  void CloseMicro();
  static bool IsMicroRefused(VoiceStatus status);
  bool MicroOn() const { return micOn; }

  // ---- the settings window's exit question: its confirm actions ----
  // A normal room: the quit request and the give-up report (10106).
  static void QuitAndReport();
  // A friend room: the quit request only.
  static void QuitRoom();
  // Outside the Ludo world (the settings window over the Domino table): the Domino quit.
  static void QuitDominoRoom();

  // ---- state ----
  std::array<LudoHead*, 4> heads{};
  std::array<engine::Weak<engine::GameObject>, 4> headObjects, noEntryMarks;
  bool isLocalGame = false;
  // The in-room chat window was opened from this table; it clears the flag when it closes.
  bool chatOpened = false;
  bool rethrowEnabled = true;
  bool awakeDone = false;
  bool micOn = false;
  std::vector<engine::Weak<engine::Image>> propImages;
  // A weather change that waits for the running move; applied when the move ends.
  std::shared_ptr<KorvelDomino::Ludo::GameMapPropChangeResponse> pendingPropChange;
  engine::Tween startCountdownTween, startRingTween;
  std::string shownCountdown;

  // ---- elements ----
  engine::Weak<engine::Transform> root;
  engine::Weak<engine::Button> setButton, operationsButton, betButton, spectatorButton, voiceButton, emojiButton,
      msgButton, autoButton, boardButton;
  engine::Weak<engine::GameObject> bottomBar, micOffMark, redPoint, chessBase, pieces, props, noEntrys, startTime,
      hitMark, finalEffect, propTemplateObject;
  engine::Weak<engine::Image> board, propTemplate, startRing;
  engine::Weak<Trelm::UGUIPro::TextPro> spectatorNum, redText, startTimeText;
  engine::Weak<ComboCtrl> combo;
  engine::Weak<StepSelectCtrl> stepSelect;
  engine::Weak<engine::Toggle> testSix, testAny;
  engine::Weak<engine::InputField> testInput;
  std::set<std::string> missingElements;
  // The seats' dice, on the heads' "Dice"; the shared instance unless one is already set.
  DiceManager ownDice;

 private:
  engine::Transform* Element(const std::string& path);
  engine::GameObject* Object(const std::string& path);
  void Bind();
  void BindButtons();
  void AddListeners();
  void RemoveListeners();
  void Wake();
  void Report(int32_t eventId, bool withGame, std::map<std::string, std::string> extra = {});
  void SetMicro(bool on);
  void ShowMapProp(int32_t index, int32_t prop, int32_t gridPosition, int32_t area);
  void OnCountdownStep(float value);
  void OnGameChatOff(bool off);
  void CheckAllFinished();
  // The head-bang effect and the experience pop-up on the seat's head.
  void ShowExpOn(int32_t seat, int32_t amount);
  void OnPieceMoveFinished(int32_t colour, int32_t points);
  void OnFinishCheckNotice(int32_t);
  void OnFriendRoomPlayerState(const std::any& arg);
  void OnFriendRoomState(const std::any& arg);
  // The operations entrance, bound when the table shows and again when the operations answer
  // comes later.
  void BindOperationsEnter();
  void OnOperationsAnswer(const std::any&) { BindOperationsEnter(); }
  bool listening_ = false;
};

}  // namespace Game::Ludo
