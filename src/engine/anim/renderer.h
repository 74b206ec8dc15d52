#pragma once
// Renderers as far as the game code sees them: sorting order and layer, the shared
// material and the renderer's own copy of it; the particle and trail renderers.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/component.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  Renderer() = default;
  Renderer(const Renderer& other) = default;

  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  int sortingLayerID = 0;

  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // The renderer's own copy of its material, made on first use; from then on it is also
  // the shared material of this renderer.
  const std::shared_ptr<Material>& material();
  void SetMaterial(std::shared_ptr<Material> m);
  bool hasOwnMaterial() const { return own_; }

 private:
  std::shared_ptr<Material> shared_;
  bool own_ = false;
};

class ParticleSystemRenderer final : public Renderer {};

// The renderer of a 3-D model's mesh.
class MeshRenderer final : public Renderer {};

class TrailRenderer final : public Renderer {
 public:
  float time = 5;  // seconds a point of the trail lives
  bool emitting = true;
  // Points of the trail so far, added by whatever moves the trail's object.
  int positionCount() const { return positions_; }
  void AddPosition() {
    if (emitting) ++positions_;
  }
  // Removes every point of the trail.
  void Clear() { positions_ = 0; }

 private:
  int positions_ = 0;
};

}  // namespace engine
