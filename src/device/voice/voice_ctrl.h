#pragma once
// Who is speaking, on the heads of a table. VoiceCtrl (on a seat head) lights the particle
// child "green" for the local player and "yellow" for anyone else while that player speaks;
// VoiceFloatCtrl (on a player head) plays the animation of its child "Float". Both listen to
// the speaking event while enabled; the SDKs report the local player as id 0.
#include <array>
#include <cstdint>
#include <string>

#include "engine/anim/legacy_animation.h"
#include "engine/anim/particle_system.h"
#include "engine/component.h"
#include "engine/game_object.h"

class VoiceCtrl : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::ParticleSystem> selfEffect;
  engine::Weak<engine::ParticleSystem> otherEffect;
  engine::Weak<engine::ParticleSystem> activeEffect;
  int32_t userId = 0;
  bool isSelf = false;

  void SetBasicInfo(int32_t id);
  void ShowVoice(bool show);
  void PlayerChat(const std::string& id, float level);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

class VoiceFloatCtrl : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::Animation> floatAnimation;
  std::array<engine::Weak<engine::GameObject>, 5> floatItems;
  int32_t userId = 0;
  bool isInited = false;

  void SetBasicInfo(int32_t id);
  void ResetFloat();
  void PlayerChat(const std::string& id, float level);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetUp();
  void HideItems();
};
