#pragma once
// The board's prop effects on the layer above the board: the rocket that flies a piece from its
// cell to another cell (or into its finish slot), the magic dice that flies from the piece that
// picked it up to the player's head, the head effect at a head and the smoke left on the last
// piece a rocket landed. The component sits on the effect layer, whose children are "dice",
// "rocket", "smoke" and "headbang"; the last one enabled is Inst. The room tests stand recording
// doubles in for it through the virtual members. Main thread only.
//
// The layer is turned a quarter turn against the board: a board point p stands on the layer at
// p turned +90 degrees about the screen axis, and a layer point goes back by -90 degrees.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "games/ludo/move_records.h"

namespace engine {
class GameObject;
}

class Piece;

namespace Game::Ludo {

class MagicEffectManager : public engine::MonoBehaviour {
 public:
  static inline MagicEffectManager* Inst = nullptr;
  static constexpr const char* kRocketSound = "Assets/GameData/Ludo/Sounds/magic_rocket";
  static constexpr const char* kDiceSound = "Sounds/magic_dice";
  static constexpr float kDiceFlightTime = 1.0f;
  // Seconds per unit of distance of a queued rocket flight.
  static constexpr float kRocket2TimePerUnit = 0.0015f;

  MagicEffectManager() = default;
  ~MagicEffectManager() override;

  // A rocket flies the piece from one place to another in timeMs: onStart when it takes off,
  // onLanded once the piece stands at its target, shown, with the smoke on it. A target the
  // board has no point for lands nowhere: logged, the piece stays, both actions run at once.
  virtual void MoveRocket(float timeMs, const MoveInfo& from, const MoveInfo& to, Piece* piece,
                          std::function<void()> onLanded, std::function<void()> onStart);
  // The other rocket flight: its time follows the distance, and a request made while a rocket
  // flies waits until the landing, which starts the next waiting one.
  void MoveRocket2(const MoveInfo& from, const MoveInfo& to, Piece* piece);
  // The magic dice flies in world space from one point to the other in 1 s; landed runs on
  // arrival. A return to the table during the flight lands it at once.
  void GetMagicDice(const engine::Vector3& from, const engine::Vector3& to, std::function<void()> landed);
  // The magic dice of a luck dice picked up by the piece flies to the seat's head.
  virtual void FlyMagicDice(int32_t chessId, int32_t seat, std::function<void()> landed);
  // The head effect plays (again from its start) at the world point.
  void ShowHeadBang(const engine::Vector3& worldPoint);
  // Takes the smoke back from the piece it marks and hides it (the end of a friend-room game).
  virtual void ResetEffect();

  // Board point <-> effect layer point.
  static engine::Vector3 ToLayer(const engine::Vector3& boardPoint);
  static engine::Vector3 ToBoard(const engine::Vector3& layerPoint);
  // The board point of a server place (the piece's finish slot for the finish); false when the
  // board has no such place.
  static bool BoardPoint(const MoveInfo& place, int32_t pieceIndex, engine::Vector3& out);

  bool m_isRocketFlying = false;
  engine::Weak<engine::GameObject> m_diceIcon, m_rocket, m_smoke, m_headBang;
  engine::Tween m_diceTween, m_rocketTween;
  // Rocket requests waiting for the running flight to land.
  struct RocketRequest {
    MoveInfo from, to;
    engine::Weak<Piece> piece;
  };
  std::deque<RocketRequest> m_rocketQueue;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct DiceFlight {
    engine::Tween tween;
    std::function<void()> landed;
  };
  void FindParts();
  // Starts a flight of the rocket; the landing step is the same for both rocket operations.
  void FlyRocket(Piece* piece, const engine::Vector3& start, const engine::Vector3& end, float seconds,
                 bool linear, std::function<void()> onStart, std::function<void()> onLanded);
  void Land(Piece* piece, const engine::Vector3& end, const std::function<void()>& onLanded);
  void DiceLanded(const std::shared_ptr<DiceFlight>& flight, const engine::Vector3& to);
  void LudoBack();
  void OnSmokeFinish() {}

  std::vector<std::shared_ptr<DiceFlight>> m_diceFlights;
  bool m_found = false;
  bool m_listening = false;
};

}  // namespace Game::Ludo
