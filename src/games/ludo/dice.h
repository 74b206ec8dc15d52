#pragma once
// One seat's die on the Ludo table: whose turn it is (arrow and glow), the own throw sent to
// the server, the spin while the answer is awaited and the reveal, the local game's own draws
// and three-sixes rule, and the gold-dice mark. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "net/protocol/ludo.pb.h"

namespace Trelm::Chat {
class SpineCtrl;
}
namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Game::Ludo {

class Dice : public engine::MonoBehaviour {
 public:
  static constexpr float kFadeTime = 0.6f;

  // Local (offline) games draw their own values; `localValue` stands in for the table's test
  // controls (0: a random throw).
  static inline bool localGame = false;
  static inline std::function<int32_t()> localValue;
  // The seat whose head the die cancels the countdown of.
  int32_t m_seat = 0;

  int32_t m_area = 0;
  int32_t m_playerId = 0;
  bool m_isMine = false;
  std::vector<int32_t> m_throws;
  bool m_lastWasSix = false;
  int32_t m_pendingValue = 0;
  double m_throwTime = 0;
  float m_minRollTime = 0.5f;
  int32_t m_goldCount = 0;

  void SetDiceInfo(int32_t colour, int32_t playerId, bool mine);
  void ActiveDice();
  void DisActiveDice();
  void HideAllDices();
  void HideDiceObj();
  void ShowDiceNum();
  void ShowGold();
  void RevertGold(int32_t n);
  void AddGold();
  void HideGold() { RevertGold(0); }
  void SetDiceAnglePos();
  void SetDiceAsset(int32_t skinId);
  void OnThrowClick();

  engine::Button* button() const;
  engine::GameObject* goldMark() const;
  Trelm::Chat::SpineCtrl* spine() const;
  bool IsInited() const { return m_inited; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Init();
  void StartSpin();
  void RollDice();
  void RevealDice();
  void ShowFace(int32_t value);
  void CheckThreeSixes();
  void Fake();
  void OnDiceFinish();
  void SendResults();
  void ClearThrows();
  void SetOpaque();
  void OnFadeFinish();

  void OnDiceThrown(int32_t playerId, int32_t value);
  void OnTurnStart(int32_t playerId);
  void OnPlayerAct(int32_t playerId);
  void OnAreaMoveFinish(KorvelDomino::Ludo::ChessMapArea colour);
  void OnDiceRestore(int32_t playerId);
  void LudoBack();

  engine::Weak<engine::Image> m_faceImage, m_bgImage;
  engine::Weak<engine::Button> m_button;
  engine::Weak<engine::GameObject> m_glow, m_arrow, m_spinRoot, m_goldMark;
  engine::Weak<Trelm::Chat::SpineCtrl> m_spine;
  engine::Tween m_fadeBg, m_fadeFace;
  bool m_inited = false;
  bool m_listening = false;
};

}  // namespace Game::Ludo
