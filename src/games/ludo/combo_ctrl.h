#pragma once
// The kill-combo display ("x2", "x3" ...): one number at a time; a number asked for while one
// shows waits in a queue and follows when the animator reports the shown status or the end of
// its animation. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

class AnimationEvents;

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class Image;
}  // namespace engine

namespace Game::Ludo {

class ComboCtrl : public engine::MonoBehaviour {
 public:
  static inline ComboCtrl* m_inst = nullptr;
  static constexpr const char* kTemplate = "Assets/GameData/Ludo/Prefabs/DynamicItem/Combo";
  static constexpr const char* kAtlas = "Assets/GameData/Ludo/Texture/Ludo/_Ludo";

  // When the number counts as shown, and the animation's length (seconds).
  float showedAt = 0.5f;
  float aniLength = 1.0f;

  // The animator's controller when the template brings none: a bool "isShow" that starts
  // the show state; its clip reports the status "Showed" at showedAt and its end at length.
  static std::shared_ptr<engine::AnimatorController> MakeController(float showedAt, float length);

  void ShowCombo(int32_t n);
  void SetCombo(int32_t n);
  void OnAniStatus(const std::string& status);
  void OnAnimationFinish();

  // The number on show and the numbers waiting.
  int32_t Shown() const { return shown_; }
  const std::deque<int32_t>& Queued() const { return queue_; }

  void DeclareReferences(engine::References& refs) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowNext();

  engine::Weak<engine::GameObject> combo_;
  engine::Weak<engine::Image> zi_;
  engine::Weak<engine::Animator> animator_;
  engine::Weak<AnimationEvents> events_;
  std::deque<int32_t> queue_;
  int32_t shown_ = 0;
};

}  // namespace Game::Ludo
