#pragma once
// One seat of the Domino table: the seated player's picture, name, money or points, tile
// count and marks (ready, dealer, announced intention, the pips of a pass), the turn
// countdown ring, the emoji and chat bubbles, the voice toggle, and the reward animations
// (coins flying between heads, numbers floating up). The table window holds four, named
// "0".."3" after their view seat, and forwards each table event to the head concerned; a head
// also hears the turn start, the in-game chat switch and the seat-icon refresh itself.
// Elements are found by path when the head wakes; a missing one is logged once and its
// feature left out. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

namespace KorvelDomino::Domino {
class PlayerShowInfo;
}
namespace KorvelDomino::Config {
class FlushCurrencyPub;
}
namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Toggle;
class Transform;
class Button;
}  // namespace engine
namespace Game::Hall {
class HeadCtrl;
class HeadFrameCtrl;
}  // namespace Game::Hall
namespace Trelm::Chat {
class EmojiBubble;
}
class AutoDestory;
class DButton;
class VoiceCtrl;
class TextPro;

namespace Game::Domino {

class DominoDataMgr;

class DominoHead : public engine::MonoBehaviour {
 public:
  static constexpr const char* kBattleAtlas = "Assets/GameData/Common/Texture/Battle/_BattleCommon";
  static constexpr const char* kDominoAtlas = "Assets/GameData/Domino/Texture/plov/_domino";
  static constexpr const char* kCountdownSound = "Assets/GameData/Common/Sounds/round_countdown";
  static constexpr const char* kCoinFlySound = "Assets/GameData/Common/Sounds/coin_fly";
  // The pip icon of a pass record ("CardPoint" there is the board point counter's template).
  static constexpr const char* kCardPoint = "Assets/GameData/Domino/Prefabs/Window/CardPointIcon";
  static constexpr const char* kGoldCoin = "Assets/GameData/Domino/Prefabs/jinbi";
  static constexpr const char* kPointCoin = "Assets/GameData/Domino/Prefabs/jifen";
  static constexpr int32_t kCountSeconds = 10;
  static constexpr int32_t kCoins = 6;

  // ---- state ----
  bool isSelf = false;
  bool initialised = false;
  int32_t seatIndex = -1;
  std::shared_ptr<KorvelDomino::Domino::PlayerShowInfo> playerInfo;
  int32_t playerId = 0;
  int32_t remainSeconds = kCountSeconds;
  bool warnSound = false;
  engine::Tween countTween;
  int32_t score = 0;
  std::map<int32_t, engine::GameObject*> pointIcons;
  engine::Vector3 mySitPos;
  // Set by the template ("MySelf": a path below the head); PlayerLeft hides it.
  engine::Weak<engine::GameObject> MySelf;
  std::string mySelfPath;
  DominoDataMgr* dataMgr = nullptr;

  // ---- reward animations ----
  struct FlyingCoin {
    engine::Weak<engine::GameObject> coin;
    engine::Tween flight;
    engine::Tween spin;
    // The waypoints the flight passed, in order.
    std::vector<int> waypoints;
  };
  bool isAnimating = false;
  bool coinFlyActive = false;
  std::vector<std::shared_ptr<FlyingCoin>> flyingCoins;
  float numberDelay = 1.0f;
  engine::Vector3 numberPos{0, 90, 0};
  float numberFromY = -30;
  engine::Vector3 winTipPos{0, 30, 0};
  float winTipFromY = -120;
  engine::Vector3 shellNumPos{21, 180, 0};
  float shellFromY = 80;
  float coins_gap = 0.1f;
  float coins_base_timeline = 0.3f;
  float coins_timeline = 0.02f;
  float start_timeline = 2.0f;
  float centerTime = 0.2f;
  float angle_gap = 45.0f;

  // ---- operations of the table window ----
  void SetBasicInfo(std::shared_ptr<KorvelDomino::Domino::PlayerShowInfo> info, bool keepPosition);
  void RoomStateChange();
  void PlayerStateChange(int32_t id, int32_t status);
  void ChangeFriendRoomPlayerState(int32_t id, int32_t type);
  void StartCount(int64_t endTime, bool warn);
  void CancelCount();
  void StopCutDownSound();
  void SetDealar(bool dealer);
  void ChangeAutoStatus();
  void ChangeSystemTrust(bool trusted);
  void ShowSystemTrust(bool on);
  void ChangeChatOff(bool off);
  void ShowChat(const std::string& text);
  void UpdateCards();
  void AddCardNum();
  void ShowLewat();
  void AddPointRecord();
  void ClearPiontDice();
  void UpDataCurrentSocere(int32_t value);
  void UpDataAllFiveCurrentSocere(int32_t value);
  void ChangeMoney(int64_t money);
  void ChangeDiamond(int64_t diamond);
  void ChangeJifen(int64_t points);
  void FlushCurrencyInfo(const KorvelDomino::Config::FlushCurrencyPub& pub);
  void InitVoiceToggle(bool on);
  void SetVoiceToggle(bool on);
  void SetOtherVoice(bool usable);
  void SetVoiceStatus(bool speaking);
  void Clear();
  void PlayerLeft();

  void PlayCoinFly(DominoHead* target, float delay);
  void LoseMoney(int64_t amount, float delay, bool showNumber);
  void WinMoney(int64_t amount, bool showTip, float delay);
  void WinExp(int32_t exp, float delay, bool showZero);
  void WinPurpleShell(int64_t added, int64_t total, float delay);
  void PlayCoinLight();
  void StopAllAnimation();

  // ---- taps and events ----
  void OnHeadBtnDown();
  void OnVoiceValueChanged(bool on);
  void OnSeatClick();
  void OnKickClick();
  void KickPlayer();
  void OnMuteChanged(bool muted);
  void OnTurnStart(int32_t userId, int64_t endTime);
  void ShowOwnChatOff(bool off);
  void OnDominoChangeSeatIcon(const std::any& arg);
  void RefreshVoiceToggle();

  // Points as the heads write them: the money form, with "-" before a negative value.
  static std::string PointsText(int64_t points);
  // Whether the running table counts points (a friend room or a championship) instead of money.
  static bool IsPointsTable();

  // Finds the elements (once): the first operation wakes a head that has not woken yet. The
  // seat (and the own seat's shell and diamond parts) follow at the first operation.
  void Init();

  // ---- elements ----
  engine::Weak<engine::GameObject> playerObj, seatObj, headGroup, chatOffMark, sysTrustMark, kickObj, hostMark,
      voiceGroup, moneyGroup, jifenGroup, readyMark, dealerMark, cardMark, lewatObj, pointGroup, operateStatusObj,
      winNumObj, loseNumObj, expNumObj, winTipObj, shellGroup, shellNumObj, diamondGroup, msgObj;
  engine::Weak<DButton> seatButton;
  engine::Weak<engine::Image> seatImage, countRing, operateStatus, voiceToggleImage, voiceOnImage;
  engine::Weak<Game::Hall::HeadCtrl> headCtrl;
  engine::Weak<engine::Button> headButton, kickButton;
  engine::Weak<Game::Hall::HeadFrameCtrl> headFrame;
  engine::Weak<engine::Text> countText, scoreText, nameText, moneyText, jifenText, cardText, winNumText, loseNumText,
      expNumText, shellText, shellNumText, diamondText, msgText;
  engine::Weak<Trelm::Chat::EmojiBubble> emojiBubble;
  engine::Weak<engine::Toggle> voiceToggle;
  engine::Weak<VoiceCtrl> voiceCtrl;
  engine::Weak<engine::ParticleSystem> coinLight;
  engine::Weak<AutoDestory> lewatTimer, msgTimer;
  engine::Weak<engine::CanvasGroup> winNumGroup, loseNumGroup, expNumGroup, winTipGroup, shellNumGroup;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void EnsureInit() {
    if (!initialised) Init();
    ResolveSeat();
  }
  void ResolveSeat();
  void ClearSeat();
  void ShowPlayerUI(bool shown);
  void RefreshSeatIcon();
  void InitFriendRoomHead();
  void InitChampionshipHead();
  void CountdownTick();
  void RefreshCountText();
  void PopCountText();
  void StopTick();
  void ShowEmoji(const std::string& name);
  void ShowChatText(const std::string& text);
  void AddPointIcon(int32_t pip);
  void CloseBubbles();
  // Float-up of a number (also the win tip): rest position, start height and the step at start.
  void FloatUp(engine::GameObject* obj, engine::CanvasGroup* group, const engine::Vector3& rest, float fromY,
               float delay, std::function<void()> onStart);
  void FinishNumber(engine::GameObject* obj, engine::CanvasGroup* group);
  void OnCoinArrived(const std::shared_ptr<FlyingCoin>& c, DominoHead* target);
  void Bind();
  void Unbind();

  engine::Tween tick_;
  bool bound_ = false;
  bool seatResolved_ = false;
  bool seatLogged_ = false;
};

// The template readers of the head ("DominoHead", with its "MySelf" path and the reward
// timings) and of the speaking indicator ("VoiceCtrl").
void RegisterDominoHeadTemplateReaders();

}  // namespace Game::Domino
