#pragma once
// The overlay of a guide: covers its rectangle in its colour except for a hole around one
// target element, and lets touches inside the target's rectangle fall through to what lies
// below. The hole is taken from the target when SetTarget runs and does not follow it; the
// click-through test reads the target live.
#include <cstdint>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace SF {

enum class MaskType : int32_t { Box = 0, Circle = 1 };

class HollowOutMask : public engine::MaskableGraphic, public engine::ICanvasRaycastFilter {
 public:
  void SetTarget(engine::RectTransform* target, MaskType maskType = MaskType::Box);
  // Recomputes the hole from the target after SetTarget; nothing otherwise.
  void RefreshHole();
  // Stores a new hole and rebuilds; an unchanged one changes nothing.
  void SetHole(const engine::Vector3& min, const engine::Vector3& max);

  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;
  void DeclareReferences(engine::References& refs) override {
    engine::MaskableGraphic::DeclareReferences(refs);
    refs(_target, _selfRect);
  }

  engine::RectTransform* target() const { return _target.Get(); }
  MaskType maskType() const { return _maskType; }
  const engine::Vector3& holeMin() const { return _holeMin; }
  const engine::Vector3& holeMax() const { return _holeMax; }

 protected:
  void Awake() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  engine::Weak<engine::RectTransform> _target;
  engine::Vector3 _holeMin;
  engine::Vector3 _holeMax;
  MaskType _maskType = MaskType::Box;
  bool _needRefresh = true;
  engine::Weak<engine::RectTransform> _selfRect;
};

}  // namespace SF
