#pragma once
// The component that plays a skeleton in the UI: it owns the animation state, starts the
// starting animation when initialised and advances the state every frame (times its own
// time scale) unless frozen. It is a UI graphic: colour, material, raycast target, canvas
// order, fades and hit tests over its rectangle work as for any graphic. No bones are posed,
// so its mesh is empty.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/skeleton.h"
#include "engine/ui/graphic.h"

namespace engine {

class SkeletonGraphic : public MaskableGraphic {
 public:
  SkeletonGraphic() = default;
  SkeletonGraphic(const SkeletonGraphic& other);  // settings; the copy makes its own state

  std::shared_ptr<const SkeletonData> skeletonDataAsset;
  std::string startingAnimation;
  bool startingLoop = false;
  std::string initialSkinName = "default";
  float timeScale = 1;
  // A frozen skeleton keeps its pose: the state is not advanced.
  bool freeze = false;
  bool unscaledTime = false;

  // Makes the animation state from the data (again when `overwrite`) and starts the
  // starting animation on track 0. Nothing without data.
  void Initialize(bool overwrite = false);
  bool IsValid() const { return state_ != nullptr; }
  // Null until initialised.
  AnimationState* animationState() const { return state_.get(); }

  const std::string& skinName() const { return skin_; }
  // False (and a warning) for a skin the data does not have.
  bool SetSkin(std::string_view skin);

  void Advance(float dt);
  void Awake() override;
  void Update() override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }

 private:
  std::unique_ptr<AnimationState> state_;
  std::string skin_;
};

}  // namespace engine
