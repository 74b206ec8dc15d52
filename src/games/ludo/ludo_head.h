#pragma once
// One seat of the Ludo table: the seated player's avatar with its colour frame, name, money,
// team tag, turn countdown ring, voice toggle and speaking indicator, chat bubble and emoji,
// auto-play mark, the friend-room host, ready and kick marks, the finishing crown and, on the
// user's own seat, the re-throw button with its cost and countdown and the experience pop-up.
// The table window holds four, named "0".."3" after their view seat (seat 0 the user's own, or
// the watched player's); each head takes its seat from its object's name. Elements are found
// by path when the head wakes (or at its first operation); a missing one is logged once and its
// feature left out. The operations stay virtual: the room tests drive recording doubles.
// Main thread only.
#include <any>
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

namespace KorvelDomino::Ludo {
class PlayerShowInfo;
}  // namespace KorvelDomino::Ludo
namespace KorvelDomino::Config {
class FlushCurrencyPub;
class UpdateCurrencyPub;
}  // namespace KorvelDomino::Config
namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Toggle;
}  // namespace engine
namespace Game::Hall {
class HeadCtrl;
class HeadFrameCtrl;
}  // namespace Game::Hall
namespace Trelm::Chat {
class EmojiBubble;
class BubbleCtrl;
}  // namespace Trelm::Chat
struct LDTeamInfo;
class AutoDestory;

namespace Game::Ludo {

class Dice;

class LudoHead : public engine::MonoBehaviour {
 public:
  static constexpr const char* kLoadAtlas = "Assets/GameData/Ludo/Texture/LudoLoad/_LudoLoad";
  static constexpr const char* kLudoAtlas = "Assets/GameData/Ludo/Texture/Ludo/_Ludo";
  static constexpr const char* kBattleAtlas = "Assets/GameData/Common/Texture/Battle/_BattleCommon";
  static constexpr float kTurnSeconds = 10.0f;
  static constexpr float kRethrowSeconds = 2.0f;
  static constexpr float kChatSeconds = 3.0f;
  static constexpr float kSpeechSeconds = 5.0f;
  // Below this fill of the re-throw ring a press comes too late to be sent.
  static constexpr float kRethrowLateFill = 0.08f;

  LudoHead() = default;
  LudoHead(const LudoHead& other) : engine::MonoBehaviour(other) {}
  ~LudoHead() override = default;

  // ---- what the game manager and the table window call ----
  // resetHead: the avatar goes back to the default picture before the player's loads.
  virtual void SetBasicInfo(const KorvelDomino::Ludo::PlayerShowInfo& info, int32_t colour, bool resetHead);
  // A local game's seat: an id and a name, the default avatar.
  void SetBasicInfo(int32_t playerId, const std::string& name);
  // The user's own head.
  void SetBasicInfo();
  virtual void ShowChatOff(bool off) { ChangeChatOff(off); }
  virtual void ShowBubble(const std::string& text) { ShowChat(text); }
  virtual void SetBubbleSkin(int32_t skinId);
  virtual void SetVoice(bool on) { SetVoiceToggle(on); }
  virtual void ShowLocalFrame(int32_t colour) { ChangeMeFrame(colour); }
  virtual void CancelCount();
  virtual void StartRethrowCount();
  virtual void StopRethrowCount();
  virtual void SetRethrowPrice(int32_t price) { SetRethrowDiamond(price); }
  virtual void SetRethowNormal();
  virtual void SetRethowGray();

  void StartCount();
  // True when no re-throw is left in the game.
  bool SetRethowRemainStatus();
  void SetRethrowDiamond(int32_t cost);
  void RefreshLack();
  void SetRefreshStatus();
  void RefreshAct(bool show);
  void HideRefresh();
  void SetVoiceToggle(bool on);
  void InitVoiceToggle(bool on);
  bool GetVoiceStatus() const;
  void SetOtherVoice(bool allowed);
  void SetVoiceValve(bool speaking, bool restart);
  void CountVoice();
  void ShowChat(const std::string& text);
  void ShowMsg(const std::string& text, bool useSkin);
  void ShowEmoji(const std::string& name);
  // A null team: the room has no team information (logged).
  void ShowTeamTag(const LDTeamInfo* team);
  void ShowPieceIamge();
  void SetAutoStatus(bool on, bool second = false);
  void CancelRobot();
  void OnSetWinStatus(int32_t rank);
  void HideCrown();
  void ShowExp(int32_t amount);
  void PlayerLeft();
  void SetRoomLeft();
  void ResetCurrent();
  void SetHost();
  void ReadyAct(int32_t playerId, int32_t state);
  void FriRoomStart();
  void ChangeChatOff(bool on);
  engine::Vector3 GetHeadPos() const;
  void ChangeMeFrame(int32_t) {}
  void AutoTogDown() {}
  void SetMagicDiceShowStatus(bool) {}

  // ---- taps and events ----
  void OnBtnDown();
  void OnReThowhDown();
  void OnVoiceValueChanged(bool on);
  void OnKickClick();
  void OnTurnChanged(int32_t playerId);
  void OnVoiceVolume(const std::string& speaker, float volume);
  void StopAllCounts();
  void OnMuteChanged(bool muted);

  // The card's place beside the avatar at `avatar` (in the heads' space) for a card of w x h.
  static engine::Vector3 CardPosition(const engine::Vector3& avatar, float w, float h);

  // ---- state ----
  int32_t m_playerId = 0;
  int32_t seat = -1;
  bool isMe = false;
  bool isLocalGame = false;
  bool awakeDone = false;
  bool imHereShown = false;
  bool autoFlag = false;
  bool lackDiamond = false;
  int32_t costMoney = 0;
  bool mCanSendRefershRequest = true;
  bool teamA = false;
  bool isWatch = false;
  bool hasInfo = false;
  int32_t remainSeconds = 0;
  int32_t shownNumber = -1;
  int32_t colour = -1;
  int32_t chatBubble = 0;
  int64_t gold = 0;
  int64_t score = 0;
  std::string nickName;

  // ---- elements ----
  engine::Weak<engine::GameObject> hostObj, readyObj, rootObj, headGroup, selObj, leftObj, chatObj, msgObj, voiceObj,
      countObj, robotObj, diceBtnImage, chatOffObj, moneyObj, kickObj, goldGroup, refreshObj, refreshImageObj,
      refreshCountObj, refreshGreyObj, expObj;
  engine::Weak<engine::Image> bgImage, frameImage, countImage, groupImage, crownImage, goldenImage, voiceImage,
      voiceOnImage, refreshCountImage;
  engine::Weak<engine::Button> headButton, kickButton, refreshButton;
  engine::Weak<Game::Hall::HeadCtrl> headCtrl;
  engine::Weak<Game::Hall::HeadFrameCtrl> headFrame;
  engine::Weak<engine::Text> countText, msgText, coinText, nameText, refreshText, expText;
  engine::Weak<Trelm::Chat::EmojiBubble> emojiBubble;
  engine::Weak<Trelm::Chat::BubbleCtrl> bubbleCtrl;
  engine::Weak<AutoDestory> msgTimer;
  engine::Weak<engine::Toggle> voiceToggle;
  engine::Weak<engine::ParticleSystem> voiceValve;
  engine::Weak<Dice> dice;

  // Finds the elements (once).
  void Wake();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool Ensure();
  void Bind();
  void Unbind();
  void StopTick();
  void CountTick();
  void OnCountUpdate();
  void ShowCost();
  bool ValidSeat(const char* operation);
  void ResolveSeat();
  void OnChatSwitch(bool off);
  void OnUpdateCurrency(const std::any& arg);
  void OnFlushCurrency(const std::any& arg);
  void ShowMoney();

  engine::Tween countTween_, rethrowTween_, tick_, voiceTimer_;
  bool bound_ = false;
  bool missingLogged_ = false;
};

// The template readers of the head ("LudoHead") and of the parts it holds.
void RegisterLudoHeadTemplateReaders();

}  // namespace Game::Ludo
