/*
 * Runs one AnimationState on frame time: Awake builds it from the assigned data, and Update passes
 * the scaled or unscaled frame time to Advance. Advance also builds a state that is still absent,
 * so data may be assigned before or after waking.
 */
#include "engine/anim/skeleton_graphic.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : MaskableGraphic(other),
      skeletonDataAsset(other.skeletonDataAsset),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      initialSkinName(other.initialSkinName),
      timeScale(other.timeScale),
      freeze(other.freeze),
      unscaledTime(other.unscaledTime) {}

void SkeletonGraphic::Initialize(bool overwrite) {
  if (state_ && !overwrite) return;
  if (!skeletonDataAsset) {
    state_.reset();
    return;
  }
  // Destroys any previous state with its tracks and subscribers, so pointers taken from
  // animationState() before an overwrite must be fetched again.
  state_ = std::make_unique<AnimationState>(skeletonDataAsset);
  skin_.clear();
  if (!initialSkinName.empty()) SetSkin(initialSkinName);
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
}

bool SkeletonGraphic::SetSkin(std::string_view skin) {
  if (!skeletonDataAsset) return false;
  const auto& skins = skeletonDataAsset->skins;
  if (std::find(skins.begin(), skins.end(), skin) == skins.end()) {
    Debug::LogWarning("Skin not found: " + std::string(skin));
    return false;
  }
  skin_ = skin;
  return true;
}

void SkeletonGraphic::Advance(float dt) {
  // Comes before the freeze test, so even a frozen graphic gets its state and starting animation.
  if (!state_) Initialize(false);  // data given after Awake
  if (freeze || !state_) return;
  state_->Update(dt * timeScale);
}

void SkeletonGraphic::Awake() { Initialize(false); }

void SkeletonGraphic::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
