#pragma once
// A frame-driven follower of a list of points on a piece object: it walks its local position
// from point to point at a fixed speed, plays a step sound at each point it reaches while it
// goes on, and stops, turns or starts over at the last point. The Ludo back event stops it
// where it is; Resume goes on towards the same point. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace Game::Ludo {

class FollowPath : public engine::MonoBehaviour {
 public:
  enum class RepeatType : int32_t { Single = 0, PingPong = 1, SimpleRepeat = 2 };
  enum class MoveType : int32_t { MoveTowards = 0, Lerp = 1 };

  static constexpr float kSpeed = 500.0f;
  static constexpr float kFastSpeed = 700.0f;
  static constexpr const char* kStepSound = "Sounds/token_move";

  std::vector<engine::Vector2> m_points;
  RepeatType repeatType = RepeatType::Single;
  MoveType moveType = MoveType::MoveTowards;
  bool isMove = true;
  float m_speed = kSpeed;
  float delayTime = 0.0f;
  float m_delay = 0.0f;
  float JudgeDistance = 0.001f;
  std::function<void()> OnMoveEnd;
  int32_t m_index = -1;
  int32_t m_direction = 1;
  engine::Vector2 m_target;
  float m_distance = 0.0f;

  // Follows the points towards the first; fast walks at 700 units a second, else 500.
  void StartMove(std::vector<engine::Vector2> points, std::function<void()> onEnd, bool fast);
  // From the first point again, the object placed on it.
  void ReStart();
  void LudoBack() { isMove = false; }
  void Resume() { isMove = true; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Step(float dt);
};

}  // namespace Game::Ludo
