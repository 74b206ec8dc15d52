#pragma once
// The window of one QiuQiu table: seven seats about the table, the dealer and the banker mark,
// the pot counter, the own tiles and action controls, the settings menu, chat, rules and the
// operations entrance. It keeps no game rules: the data manager holds the room and the hand,
// the logic manager turns server messages into window events, and the window shows that state
// and sends the player's choices through the message manager. The tiles and chips are drawn by
// CardBehaviour and CoinBehaviour.
//
// The bodies are split by concern: ui_qiuqiu.cpp (life cycle, seats, settings, chat, player
// card), ui_qiuqiu_betting.cpp (turn controls, raise panel, action display, pot counter),
// ui_qiuqiu_display.cpp (count-downs, dealing, compare, result, shells, reconnect) and
// ui_qiuqiu_seats.cpp (sitting, standing, changing table, leaving). Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hall/jackpot/jack_pot_base_item.h"
#include "engine/anim/animator.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/qiuqiu_records.h"
#include "games/qiuqiu/rollover_behaviour.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

namespace engine {
class Button;
class Text;
class Image;
class RectTransform;
class SkeletonGraphic;
class Slider;
class Toggle;
}  // namespace engine

namespace Game::QiuQiu {

class UIQiuQiu;
class QiuQiuDataMgr;
class QiuQiuMsgMgr;

using Game::Jackpot::JackPotShell;


// The binding of the table template. Array fields name a container whose direct children are
// the elements, in order; `Players` is filled from "UIContent/Players/Player_1".."Player_7".
class UIQiuQiuDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr int kSeatCount = 7;

  std::vector<engine::Weak<Trelm::UGUIPro::TextPro>> BetsNum;
  std::vector<engine::Weak<Trelm::UGUIPro::TextPro>> BetsText;
  engine::Weak<engine::Button> SetButton;
  engine::Weak<engine::GameObject> OperateBtns;
  engine::Weak<engine::GameObject> Togs;
  engine::Weak<engine::Toggle> FollowTog;
  engine::Weak<Trelm::UGUIPro::TextPro> FollowCnt;
  engine::Weak<engine::Toggle> CekTog;
  engine::Weak<Trelm::UGUIPro::TextPro> CekTogCnt;
  engine::Weak<engine::Toggle> IkutTog;
  engine::Weak<engine::GameObject> Btns;
  engine::Weak<engine::Button> BalikButton;
  engine::Weak<engine::Button> IkutButton;
  engine::Weak<Trelm::UGUIPro::TextPro> IkutCnt;
  engine::Weak<engine::Button> NaikButton;
  engine::Weak<Trelm::UGUIPro::TextPro> NaikCnt;
  engine::Weak<engine::Transform> Banker;
  std::vector<BaseComp> Players;
  engine::Weak<engine::GameObject> ShowBtnBg;
  engine::Weak<engine::Button> ShowBtn;
  engine::Weak<engine::GameObject> ShowTime;
  engine::Weak<Trelm::UGUIPro::TextPro> ComperTime;
  engine::Weak<engine::Button> AddBets;
  engine::Weak<engine::Slider> Slider;
  std::vector<engine::Weak<engine::Button>> AddBtn;
  std::vector<engine::Weak<engine::GameObject>> AddCoins;
  engine::Weak<Trelm::UGUIPro::TextPro> AddBetNum;
  engine::Weak<engine::GameObject> Allin;
  engine::Weak<Trelm::UGUIPro::TextPro> TotalNum;
  engine::Weak<engine::Button> AddCoinBtn;
  engine::Weak<Trelm::UGUIPro::TextPro> BaseBet;
  engine::Weak<engine::Transform> CoinsMove;
  engine::Weak<engine::Button> EmojiChat;
  engine::Weak<engine::SkeletonGraphic> Person;
  engine::Weak<engine::Transform> CardDeckPar;
  engine::Weak<engine::Button> SetBtnsPar;
  engine::Weak<engine::Button> exitBtn;
  engine::Weak<engine::Image> exitBtnSpr;
  engine::Weak<engine::Button> switchBtn;
  engine::Weak<engine::Image> switchBtnSpr;
  engine::Weak<engine::Button> standUpBtn;
  engine::Weak<engine::Image> standUpBtnSpr;
  engine::Weak<engine::GameObject> ExitAuto;
  engine::Weak<engine::GameObject> SwitchAuto;
  engine::Weak<engine::GameObject> StandUpAuto;
  engine::Weak<engine::Button> ruleBtn;
  engine::Weak<engine::Button> turnOffBtn;
  engine::Weak<engine::GameObject> turnOffBtnSpr;
  engine::Weak<engine::Button> turnOnBtn;
  engine::Weak<engine::GameObject> turnOnBtnSpr;
  engine::Weak<engine::Button> MusicOffBtn;
  engine::Weak<engine::GameObject> MusicOffBtnSpr;
  engine::Weak<engine::Button> MusicOnBtn;
  engine::Weak<engine::GameObject> MusicOnBtnSpr;
  engine::Weak<engine::Transform> SidePool;
  engine::Weak<engine::GameObject> CountDown;
  engine::Weak<Trelm::UGUIPro::TextPro> time;
  engine::Weak<engine::Transform> downSpr;
  engine::Weak<engine::Button> SwitchIcon;
  engine::Weak<engine::Image> AutoIcon;
  engine::Weak<engine::GameObject> SwitchBets;
  engine::Weak<engine::Button> OpenSlider;
  engine::Weak<engine::Button> Bawa;
  engine::Weak<Trelm::UGUIPro::TextPro> BawaText;
  engine::Weak<engine::RectTransform> AddCover;
  engine::Weak<engine::GameObject> Tips;
  engine::Weak<engine::Button> m_EventOperations;
  engine::Weak<engine::GameObject> ShellBg;
  engine::Weak<Trelm::UGUIPro::TextPro> shellNum;
  engine::Weak<Trelm::UGUIPro::TextPro> AddShell;
  engine::Weak<engine::GameObject> AddShellObj;

  // Resolves every field and binds the controls to the window's handlers.
  void GeneratorListener(UIQiuQiu* window);

  // The seat view of a local seat; null outside 0 to 6.
  BaseComp* Seat(int32_t localSeat);

 private:
  void FillSeat(BaseComp& seat, engine::Transform* root);
  template <class T>
  std::vector<engine::Weak<T>> BoundList(const std::string& field) const;
};

class UIQiuQiu : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kBgm = "Assets/GameData/QiuQiu/Sounds/qiuqiu_bgm";
  static constexpr const char* kLoadAtlas = QiuQiuConfig::LoadAtlas;
  static constexpr const char* kBattleAtlas = QiuQiuConfig::BattleAtlas;
  static constexpr int32_t kGameId = 10023;
  static constexpr int32_t kSeatCount = UIQiuQiuDataComponent::kSeatCount;

  // A window dropped without its destroy step (a reset of the window manager) must not stay
  // on the event bus: its handlers hold it.
  ~UIQiuQiu() override;
  // Count-down caps, in seconds.
  static constexpr int32_t kStartCap = 3;
  static constexpr int32_t kTurnCap = 10;
  static constexpr int32_t kCompareCap = 8;

  // The live table window, from wake to destroy.
  static inline UIQiuQiu* Inst = nullptr;

  // ---- life cycle ----
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // ---- seats, settings, chat, player card ----
  void InitTable();
  void ResetSeat(int32_t localSeat, bool showSitButton);
  void OnRefreshPlayers();
  void OnPlayerJoined(const QiuQiuPlayer& player);
  void ShowSeatPlayer(const QiuQiuPlayer& player);
  void OnRefreshPlayerGolds();
  void LayoutOwnSeat(bool seated);
  void SlideInGroup(bool show, engine::GameObject* group);
  void PopCountdownText(engine::Transform* text);
  void CloseStalePlayerInfo();
  void OpenSettingsMenu();
  void CloseSettingsMenu();
  void SwitchSound(bool off);
  void SwitchMusic(bool off);
  void OnRuleClick();
  void OnQuickChatClick();
  // Shows or hides the operations entrance for the running activity.
  void BindOperationsEnter();
  void HeadBtnClick(int32_t localSeat);
  void OnChatEmoji(const pb::ChatEmojiNotify& chat);

  // ---- betting ----
  void RefreshTurnActions();
  void HideActionGroups();
  void RunPreselectedAction();
  void RefreshActionButtons();
  void RefreshCallToggle();
  void SetPreselection(bool isOn, int32_t mode);
  void ClearPreselection();
  void OnFoldClick();
  void OnCallClick();
  void OnRaiseClick();
  void OpenRaisePanel(int64_t lowestTotal, int64_t ownChips);
  void OnRaiseSliderChanged(float value);
  void OnPresetRaiseClick(int32_t index);
  void OnConfirmRaiseClick();
  void CloseRaisePanel();
  void ShowPlayerAction(int32_t userId, int32_t code, int64_t amount, bool playBubble);
  void OperateActionCallback(const pb::OperateActionNotify& notify);
  void NumScroll(int64_t total);
  void ResetPotAndControls();
  void StopTurnCountdown();
  // The turn branch of CountDownCallback.
  void StartTurnCountdown(int64_t countDown);
  void OperateAniPlay(int32_t localSeat, const std::string& clip);
  void HideAllActionTips();

  // ---- game display ----
  void OnJoinCountdown(int64_t countDown);
  void OnJoinCountdownTick(float value);
  void CountDownCallback(int64_t countDown);
  void OnStartCountdownTick(float value);
  // `hint` shows the waiting hint; none hides it.
  void StopStartCountdown(std::optional<bool> hint = std::nullopt);
  void StopJoinCountdown();
  void StopCompareCountdown();
  void StopAllCountdowns();
  void OnGameStart(const std::vector<pb::BetsInfo>& bets);
  void MoveBankerMark(bool animate);
  void OnAntesLanded();
  void PlayDealerStep(int32_t step);
  void OnDeckShuffled();
  // None: every stored player's seat.
  void DealCards(const std::optional<std::vector<int32_t>>& seats = std::nullopt);
  void HandleSendCard(const std::vector<pb::CardInfo>& hand, const std::vector<int32_t>& seats, bool showOwnFaces,
                      bool reconnect, std::function<void()> done);
  void OnSendLastCards(const std::vector<int32_t>& seats);
  void ShowOwnHandValue();
  void ShowCardPoints(int32_t localSeat, bool pop);
  void PopCardPoints(int32_t localSeat);
  void OnSwitchCardsClick();
  void ShowCompareMarks();
  void SetCompareMark(int32_t localSeat, bool show, bool confirmed);
  void OnCompareSure(int32_t localSeat);
  void SubmitCompare();
  // Null: nothing happens.
  void ShowCardCallback(const pb::CardResultNotify* result);
  static bool IsHandRevealed(const pb::PlayerCardDatas& player);
  void OnCreatePoolFinish();
  void PayPool(int32_t index);
  // Pays the pool at `position` of the payout list of `poolCount`, then the next.
  void CoinToWinner(const QiuQiuPoolWinners& winners, int32_t position, int32_t poolCount);
  void AddScoreTween(int32_t localSeat, int64_t amount, std::function<void()> done);
  void AddExpTween(std::function<void()> done);
  void OnAddShellCount(const JackPotShell& shell);
  void AddShellTween(int64_t amount, std::function<void()> done);
  void RefreshShellCount();
  void OnShellMoving();
  void OnGameEndClearCard();
  void ClearGameMarks();
  void RestoreAfterReconnect();
  void DealAfterReconnect();
  void ReplayReconnectActions();
  void OnCardRollOver(engine::Transform* card);

  // ---- seat changes and leaving ----
  void HandleExit(int32_t code);
  void SendExitChoice(int32_t code, bool seated, int32_t cardCount);
  void ShowQueuedExitMarks(int32_t code);
  void OnExitRefused(const pb::OperateExitResponse& response);
  void OnQueuedExitCancelled(int32_t cancelCode);
  void OnBawaClick();
  void OnSeatSitClick(int32_t localSeat);
  void ShowSitDownBar(bool show);
  void ShowSitButtons(bool show);
  void OnOpenCarryPanelClick();
  void FlushPendingSeatRequest();
  void ReplayDeferredExits();
  void OnPlayersLeft();
  void OnSelfStandUp(int32_t formerLocalSeat);
  void QQTotalCoinsErrCallBack(int32_t kind);
  void JoinRoomResponseCallBack();
  void OnResponseError(int32_t errorCode);

  // ---- shared helpers ----
  UIQiuQiuDataComponent* dataComponent() const { return mData.Get(); }
  // The seat view of a local seat; null outside 0 to 6 or before the binding.
  BaseComp* Seat(int32_t localSeat) const;
  static QiuQiuDataMgr* Data();
  static QiuQiuMsgMgr* Msg();
  // The own stored player; null while watching.
  QiuQiuPlayer* SelfPlayer() const;
  // Seated and dealt into the running game (a stored own player).
  bool IsSelfInGame() const;
  // The own chips on the table (the stored player's carried bets); 0 while watching.
  int64_t OwnChips() const;
  int64_t RoomBaseBet() const;
  int64_t RoomId() const;
  // The highest stage total minus the own stage total.
  int64_t ToCall() const;
  // The seconds a count-down value has left, at most `cap`.
  int32_t RemainSeconds(int64_t countDown, int32_t cap) const;
  // A table sound on channel 5 at volume 1.
  static void PlayTableSound(const std::string& path);
  // Null-safe object helpers: the label on an object (engine::Text or a subclass), its text,
  // and its active state.
  static engine::Text* TextOf(engine::GameObject* go);
  static void SetObjText(engine::GameObject* go, const std::string& text);
  static void SetActive(engine::GameObject* go, bool active);
  template <class T>
  static void SetActive(const engine::Weak<T>& weak, bool active);
  // The tween owner of the count-downs: the window's root.
  engine::GameObject* Root() const { return WindowObject.Get(); }

  // ---- state ----
  int32_t raiseLitCount = 2;
  float raiseSliderMin = 0;
  std::vector<ChipThrow> coinFlights;
  std::vector<int32_t> dealOrder;
  engine::Tween startCountdownTween;
  engine::Tween turnCountdownTween;
  engine::Tween joinCountdownTween;
  engine::Tween compareCountdownTween;
  int32_t turnCountdownSeat = -1;
  int32_t preselection = 0;
  int64_t raiseMin = 0;
  int64_t raiseAmount = 0;
  int32_t pendingSitSeat = 0;
  int32_t infoSeat = -1;
  int32_t infoUserId = 0;
  float toggleGroupY = 0;

 private:
  // Subscribes a handler of an event whose argument is a T; an event whose argument is missing
  // or of another type is ignored.
  template <class T, class F>
  void On(UIEventEnum id, F handler);
  void OnBare(UIEventEnum id, std::function<void()> handler);
  void SubscribeEvents();
  void UnsubscribeEvents();

  engine::Weak<UIQiuQiuDataComponent> mData;
  std::vector<std::pair<UIEventEnum, UIEventControl::EventHandler>> mHandlers;
};

template <class T>
void UIQiuQiu::SetActive(const engine::Weak<T>& weak, bool active) {
  if (T* t = weak.Get()) t->gameObject()->SetActive(active);
}

template <>
inline void UIQiuQiu::SetActive(const engine::Weak<engine::GameObject>& weak, bool active) {
  if (engine::GameObject* go = weak.Get()) go->SetActive(active);
}

}  // namespace Game::QiuQiu
