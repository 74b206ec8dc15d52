/*
 * Holds one material pointer and a flag for ownership: material() clones a shared material once
 * and then returns that copy, while SetMaterial treats what it is given as already owned.
 */
#include "engine/anim/renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  shared_ = std::move(m);
  own_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!own_ && shared_) {
    auto copy = std::make_shared<Material>(*shared_);
    copy->name = shared_->name + " (Instance)";
    shared_ = std::move(copy);
    own_ = true;
  }
  return shared_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  shared_ = std::move(m);
  own_ = shared_ != nullptr;
}

}  // namespace engine
