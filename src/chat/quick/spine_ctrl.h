#pragma once
// The skeletal-animation player of the dice and of the built-in emojis: it drives the
// skeleton graphic on its node. A spin that no face ends stops by itself after 5 s.
#include <memory>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/resources/audio_clip.h"

namespace Trelm::Chat {

// An alternative dice look (nothing attaches one yet).
struct SpineFrame {
  SpineFrame(std::shared_ptr<const engine::SkeletonData> data, std::shared_ptr<engine::Material> mat,
             std::shared_ptr<engine::AudioClip> roll, std::shared_ptr<engine::AudioClip> second);
  std::shared_ptr<const engine::SkeletonData> skeletonData;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::AudioClip> rollSound;
  std::shared_ptr<engine::AudioClip> secondSound;
};

class SpineCtrl : public engine::MonoBehaviour {
 public:
  static constexpr float kSpinTimeScale = 1.3f;
  static constexpr float kSpinTimeOut = 5.0f;
  static inline const std::string kRollSound = "Assets/GameData/Ludo/Sounds/dice_roll";

  bool isHide = true;
  bool isParHide = false;
  std::shared_ptr<SpineFrame> m_frame;
  int m_skinId = 0;
  float m_scale = 1.4f;

  void ShowDiceRotate(bool flag = false);
  void ShowDice(int value);
  void ShowDefaultDice();
  void CrossFade() { isRotate_ = false; }
  bool IsRotate() const { return isRotate_; }
  void SetRayCast(bool on);
  void LoadAsset(int skinId);
  void ShowEmoji(const std::string& name);

  engine::SkeletonGraphic* skeleton();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RotateTimeOut();
  void Play(const std::string& animation, bool loop);
  void TweenToScale();

  engine::Weak<engine::SkeletonGraphic> m_skeleton;
  bool isRotate_ = false;
};

}  // namespace Trelm::Chat
