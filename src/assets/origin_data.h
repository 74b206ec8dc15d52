#pragma once
// Origin data: a component on a template's root that records the state of every part of the
// made object (placement, active flags, child counts; for UI trees also the rectangle layout)
// and restores it each time the object leaves its pool. The values are recorded from the
// fresh copy when it wakes, that is from the template itself, before anyone changes it.
//
// Templates carry it as a component of type "OriginData", "UIOriginData" or "EffectOriginData"
// (no settings). The engine has no physics, so there is no rigid body or collider to keep.
#include <cstdint>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/anim/renderer.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/transform.h"

namespace Trelm::AssetFramework {

class OriginData : public engine::MonoBehaviour {
 public:
  // Every transform of the tree, the root first, inactive parts included.
  std::vector<engine::Weak<engine::Transform>> m_AllPoint;
  std::vector<int32_t> m_AllPointChildCount;
  std::vector<bool> m_AllPointActive;
  std::vector<engine::Vector3> m_Pos;
  std::vector<engine::Vector3> m_Scale;
  std::vector<engine::Quaternion> m_Rot;

  // Puts every recorded part back as recorded.
  virtual void ResetProp();
  // Records the current state of the tree.
  virtual void BindData();
  bool IsBound() const { return m_Bound; }

  void DeclareReferences(engine::References& refs) override;

  // Registers the three template component types (done by the object manager).
  static void RegisterTemplateReaders();

 protected:
  void Awake() override;
  // Records placement, active flag and child count of each of m_AllPoint.
  void RecordPoints();
  // Restores placement and active flag of point i; false when it is gone.
  bool RestorePoint(size_t i);
  bool m_Bound = false;
};

class UIOriginData : public OriginData {
 public:
  std::vector<engine::Vector2> m_AnchorMax;
  std::vector<engine::Vector2> m_AnchorMin;
  std::vector<engine::Vector2> m_Pivot;
  std::vector<engine::Vector2> m_SizeDelta;
  std::vector<engine::Vector3> m_AnchoredPos;
  // Every particle system of the tree, cleared and played again on reuse.
  std::vector<engine::Weak<engine::ParticleSystem>> m_Particle;

  void ResetProp() override;
  void BindData() override;
  void DeclareReferences(engine::References& refs) override;
};

class EffectOriginData : public OriginData {
 public:
  std::vector<engine::Weak<engine::ParticleSystem>> m_Particle;
  // Every trail of the tree, cleared on reuse.
  std::vector<engine::Weak<engine::TrailRenderer>> m_TrailRe;

  void ResetProp() override;
  void BindData() override;
  void DeclareReferences(engine::References& refs) override;
};

}  // namespace Trelm::AssetFramework
