#pragma once
// Components that make the particles of window and table templates behave: clipped to a
// scroll area, scaled to narrow screens, random firework bursts, switched off under a mask,
// lighting a seat head's coins, and relaying a system's stop to code. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {
class Animator;
class Material;
class MaterialAsset;
}  // namespace engine
class UIDepth;

namespace device {

// What a particle that reaches a seat head lights: the head's coin light (the Domino seat
// head implements it).
class ICoinLight {
 public:
  virtual ~ICoinLight() = default;
  // Starts the coin light unless it is already playing.
  virtual void PlayCoinLight() = 0;
};

}  // namespace device

// Particles inside a clipped rectangle: the particle materials below the object get the clip
// switch "_IsClip" and the clip area "_Area" (left, bottom, right, top in world units).
class VFXClip : public engine::MonoBehaviour {
 public:
  static constexpr const char* kNoRectError = "Error:Can not find RectTransform Component";

  engine::Weak<engine::RectTransform> clipRect;
  std::vector<std::shared_ptr<engine::Material>> materials;
  engine::Weak<engine::Transform> canvasTransform;
  float canvasScale = 1.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;

  // Called by windows once their effects sit inside the scroll or masked area.
  void InitParticle();
  // (left, bottom, right, top) of the clip area centred on `point`.
  engine::Vector4 GetClipArea(const engine::Vector3& point) const;

 protected:
  void Awake() override;
};

// Particles on screens narrower than 16:9 shrink with the aspect ratio.
class PartcleScaler : public engine::MonoBehaviour {
 public:
  static constexpr float kReferenceAspect = 16.0f / 9.0f;

  struct ScaleItem {
    engine::Weak<engine::Transform> target;
    engine::Vector3 baseScale;
  };
  std::vector<ScaleItem> scaleItems;
  std::vector<ScaleItem> mirroredItems;
  // Template setting, not read.
  bool m_isReverse = false;

  void ApplyScale();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

// A firework that bursts at random places, sizes and colours until it is hidden.
class SetParticel : public engine::MonoBehaviour, public engine::ParticleSystemListener {
 public:
  static constexpr const char* kMaterialPrefix = "Material/baodian";

  std::shared_ptr<engine::MaterialAsset> burstMaterial;
  engine::Weak<engine::ParticleSystem> particle;
  std::array<engine::Weak<engine::Transform>, 2> parts;
  float delay = 0.0f;
  int32_t minIndex = 0;
  int32_t maxIndex = 0;

  // Hides the effect, or shows it and starts a burst after a random delay; burst materials
  // are numbered from `lowest` up to (not including) `bound`.
  void HideAndShowMyself(bool show, int32_t lowest, int32_t bound);
  // Between a random real in [0, 1] and a random 4 or 5.
  static float RandomDelay();
  engine::Coroutine DelayedBurst(float seconds);
  // One burst now.
  void Burst();

  void OnParticleSystemStopped() override;

 protected:
  void Awake() override;

 private:
  // Every burst moves the effect around where it was made, not around the last burst.
  engine::Vector3 homePosition_;
};

// Effects under a mask: their sorting overrides, animators and particle objects go off while
// the mask is on; particle objects that were off before masking stay off.
class EffectCtrl : public engine::MonoBehaviour {
 public:
  std::vector<engine::Weak<UIDepth>> depths;
  std::vector<engine::Weak<engine::Animator>> animators;
  std::vector<engine::Weak<engine::ParticleSystem>> particles;
  std::vector<engine::Weak<engine::GameObject>> hiddenParticles;

  void IsMaskOn(bool on);

 protected:
  void Awake() override;
};

// Coins flying into a seat head: every particle entering the trigger lights the head's coins.
class CheckParticle : public engine::MonoBehaviour, public engine::ParticleSystemListener {
 public:
  static constexpr const char* kStoppedError = "OnParticleSystemStopped >>>>>>>>";

  // Template setting: the path of the seat head below the template's root ("" the root).
  std::string targetPath;

  template <class T>
    requires std::derived_from<T, engine::Component> && std::derived_from<T, device::ICoinLight>
  void SetTarget(T* head) {
    target_ = head;
  }
  device::ICoinLight* target() const { return dynamic_cast<device::ICoinLight*>(target_.Get()); }

  void OnParticleTrigger() override;
  void OnParticleSystemStopped() override;

 protected:
  void Awake() override;

 private:
  engine::Weak<engine::Component> target_;
};

// Relays the particle system's stop to code.
class ParticleEvents : public engine::MonoBehaviour, public engine::ParticleSystemListener {
 public:
  std::function<void()> m_parStoped;

  void OnParticleSystemStopped() override {
    if (m_parStoped) m_parStoped();
  }
};
