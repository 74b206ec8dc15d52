#pragma once
// Components that hide, move, spin or reset their object on a schedule, and relay animation
// events to code: self-hiding chat bubbles and tips, rising and fading pop-up numbers, a
// queued waypoint mover, a spinner, a reset on enable. Scheduled calls belong to their
// component and end with it. Main thread only.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {
class Animation;
class CanvasGroup;
}  // namespace engine

// Hides its object after a time, optionally through a hide animation.
class AutoDestory : public engine::MonoBehaviour {
 public:
  // The hide animation's length the object stays visible for.
  static constexpr float kHideAnimationSeconds = 1.0f;

  AutoDestory();

  // Template setting: the path of the legacy animation's object below this one ("" this
  // one); no setting, no animation.
  std::string aniPath;
  bool hasAni = false;
  engine::Weak<engine::Animation> ani;
  bool isHideTimerOn = false;
  std::string showAniName;
  std::string hideAniName;

  // Plays the show clip and keeps both names (nothing without an animation).
  void ShowAni(const std::string& showName, const std::string& hideName);
  // Replaces a pending hide: the object hides `seconds` from now.
  void SetHideTimer(float seconds);
  void Hide();
  // Cancels the pending hide and hides at once.
  void CloseObj();
  void StopAni();
  void DeactivateSelf();

 protected:
  void Awake() override;
};

// Hides its object a fixed time after each enable.
class AutoHide : public engine::MonoBehaviour {
 public:
  AutoHide();

  float m_time = 0.0f;
  void Hide();

 protected:
  void OnEnable() override;
};

// A pop-up that rises by upY, then fades out and hides, each time it is enabled.
class MoveFade : public engine::MonoBehaviour {
 public:
  float upY = 40.0f;
  float moveTime = 1.0f;
  float fadeTime = 0.5f;
  bool isFade = true;
  engine::Vector3 startPos;
  engine::Weak<engine::CanvasGroup> canvasGroup;

  void OnMoveEnd();
  void HideAndReset();

 protected:
  void Awake() override;
  void OnEnable() override;
};

// Moves a transform through queued points, one step per piece step time.
class FluentAni : public engine::MonoBehaviour {
 public:
  // The piece step time of the game tables.
  static constexpr float kStepTime = 0.165f;
  static inline engine::Weak<FluentAni> m_inst;

  FluentAni();

  std::deque<engine::Vector3> points;
  std::function<void()> onStep;
  std::function<void()> onFinish;
  engine::Weak<engine::Transform> moveTarget;

  // Moves this component's own transform through `queue` (the transform argument is unused).
  void StartMove(std::deque<engine::Vector3> queue, engine::Transform* target, std::function<void()> step,
                 std::function<void()> finish);
  // Appends `list` to the queue and moves `target`.
  void StartMove1(const std::vector<engine::Vector3>& list, engine::Transform* target, std::function<void()> step,
                  std::function<void()> finish);
  void MovePiece();

 protected:
  void Awake() override;
};

// Spins its object about y at 100 degrees a second.
class Rotate : public engine::MonoBehaviour {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;
  engine::Vector3 angles;

 protected:
  void Start() override;
  void Update() override;
};

// Puts its rectangle back at a set place and rotation each time it is enabled.
class AniReset : public engine::MonoBehaviour {
 public:
  engine::Vector3 m_resetPos;
  engine::Vector3 m_resetAngle;
  engine::Weak<engine::RectTransform> resetRect;

 protected:
  void OnEnable() override;

 private:
  bool lookedUp_ = false;
};

// Relays events placed in animation clips ("OnAniFinish", "OnAniFinish1", "OnStatusChanged")
// to code.
class AnimationEvents : public engine::MonoBehaviour {
 public:
  AnimationEvents();

  std::function<void()> OnFinish;
  std::function<void()> OnFinish1;
  std::function<void(const std::string&)> OnAniStatus;

  void OnAniFinish();
  void OnAniFinish1();
  void OnStatusChanged(const std::string& status);
};
