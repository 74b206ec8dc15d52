/*
 * Records the layout of an object's tree as parallel lists indexed like m_AllPoint, and writes it
 * back when the object leaves its pool. Awake calls BindData; ObjectManager later calls ResetProp,
 * which records first if nothing was recorded yet. The UI version adds rectangle values and the
 * effect version adds trails; both restart particles. RecordPoints walks m_AllPoint and sets
 * m_Bound, so that list must be complete before it runs.
 */
#include "assets/origin_data.h"

#include <mutex>

#include "assets/object_manager.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"

namespace Trelm::AssetFramework {

namespace {
template <class T>
std::vector<engine::Weak<T>> CollectInTree(engine::GameObject* root) {
  std::vector<engine::Weak<T>> out;
  for (auto* c : root->GetComponentsInChildren<T>(true)) out.emplace_back(c);
  return out;
}

void Replay(const std::vector<engine::Weak<engine::ParticleSystem>>& systems) {
  for (const auto& p : systems)
    if (auto* ps = p.Get()) {
      ps->Clear(false);
      ps->Play(false);
    }
}
}  // namespace

void OriginData::Awake() {
  // A second recording would replace the template's values with whatever was changed since.
  if (!m_Bound) BindData();
}

void OriginData::DeclareReferences(engine::References& refs) { refs(m_AllPoint); }

void OriginData::RecordPoints() {
  m_AllPointChildCount.clear();
  m_AllPointActive.clear();
  m_Pos.clear();
  m_Scale.clear();
  m_Rot.clear();
  // A part that is gone still gets placeholder values, so index i means the same part in every
  // list.
  for (auto& p : m_AllPoint) {
    engine::Transform* t = p.Get();
    m_AllPointChildCount.push_back(t ? t->childCount() : 0);
    m_AllPointActive.push_back(t && t->gameObject()->activeSelf());
    m_Pos.push_back(t ? t->localPosition() : engine::Vector3::zero());
    m_Rot.push_back(t ? t->localRotation() : engine::Quaternion::identity());
    m_Scale.push_back(t ? t->localScale() : engine::Vector3::one());
  }
  m_Bound = true;
}

bool OriginData::RestorePoint(size_t i) {
  engine::Transform* t = i < m_AllPoint.size() ? m_AllPoint[i].Get() : nullptr;
  if (!t) return false;
  t->SetLocalPosition(m_Pos[i]);
  t->SetLocalRotation(m_Rot[i]);
  t->SetLocalScale(m_Scale[i]);
  t->gameObject()->SetActive(m_AllPointActive[i]);
  return true;
}

void OriginData::BindData() {
  m_AllPoint.clear();
  for (auto* t : gameObject()->GetComponentsInChildren<engine::Transform>(true)) m_AllPoint.emplace_back(t);
  RecordPoints();
}

void OriginData::ResetProp() {
  if (!m_Bound) {
    // The present state becomes the record, so there is nothing to put back on this call.
    BindData();
    return;
  }
  auto& objects = ObjectManager::Instance();
  for (size_t i = 0; i < m_AllPoint.size(); ++i) {
    if (!RestorePoint(i)) continue;
    engine::Transform* t = m_AllPoint[i].Get();
    // Parts added since the recording go, except objects the object manager made (they are
    // returned to their own pools by their owners).
    for (int c = t->childCount() - 1; c >= m_AllPointChildCount[i]; --c) {
      // With 2 children recorded and 4 now, indexes 3 and 2 are looked at while 0 and 1 stay,
      // which relies on added parts coming last. Counting down keeps the lower indexes valid if a
      // child leaves at once.
      engine::GameObject* child = t->GetChild(c)->gameObject();
      if (!objects.IsObjectManagerCreat(child)) engine::Object::Destroy(child);
    }
  }
}

// The replacement comes before the lists are filled, as entries for replaced transforms would go
// dead. Then only RectTransforms are collected, so the rectangle lists and m_AllPoint share one
// index.
void UIOriginData::BindData() {
  // Every part takes a rectangle layout first (the old plain transforms are replaced).
  for (auto* t : gameObject()->GetComponentsInChildren<engine::Transform>(true))
    if (!dynamic_cast<engine::RectTransform*>(t)) t->gameObject()->AddComponent<engine::RectTransform>();
  m_AllPoint.clear();
  m_AnchorMax.clear();
  m_AnchorMin.clear();
  m_Pivot.clear();
  m_SizeDelta.clear();
  m_AnchoredPos.clear();
  for (auto* rt : gameObject()->GetComponentsInChildren<engine::RectTransform>(true)) {
    m_AllPoint.emplace_back(rt);
    m_AnchorMax.push_back(rt->anchorMax);
    m_AnchorMin.push_back(rt->anchorMin);
    m_Pivot.push_back(rt->pivot);
    m_SizeDelta.push_back(rt->sizeDelta);
    m_AnchoredPos.push_back(rt->anchoredPosition3D());
  }
  m_Particle = CollectInTree<engine::ParticleSystem>(gameObject());
  RecordPoints();
}

void UIOriginData::DeclareReferences(engine::References& refs) {
  OriginData::DeclareReferences(refs);
  refs(m_Particle);
}

// Does not go through the base version, so children added since the recording stay in a UI tree.
void UIOriginData::ResetProp() {
  if (!m_Bound) {
    BindData();
    return;
  }
  for (size_t i = 0; i < m_AllPoint.size(); ++i) {
    if (!RestorePoint(i)) continue;
    auto* rt = dynamic_cast<engine::RectTransform*>(m_AllPoint[i].Get());
    if (!rt) continue;
    // Anchors and pivot go first because the anchored position is measured from them.
    rt->SetAnchorMax(m_AnchorMax[i]);
    rt->SetAnchorMin(m_AnchorMin[i]);
    rt->SetPivot(m_Pivot[i]);
    rt->SetSizeDelta(m_SizeDelta[i]);
    rt->SetAnchoredPosition3D(m_AnchoredPos[i]);
  }
  Replay(m_Particle);
}

void EffectOriginData::BindData() {
  OriginData::BindData();
  m_Particle = CollectInTree<engine::ParticleSystem>(gameObject());
  m_TrailRe = CollectInTree<engine::TrailRenderer>(gameObject());
}

void EffectOriginData::ResetProp() {
  // Read before the base call, which can set m_Bound. On a first call the virtual BindData has
  // just filled this class's lists too, and nothing needs replaying.
  const bool wasBound = m_Bound;
  OriginData::ResetProp();
  if (!wasBound) return;
  Replay(m_Particle);
  for (const auto& t : m_TrailRe)
    if (auto* trail = t.Get()) trail->Clear();
}

void EffectOriginData::DeclareReferences(engine::References& refs) {
  OriginData::DeclareReferences(refs);
  refs(m_Particle, m_TrailRe);
}

void OriginData::RegisterTemplateReaders() {
  // ObjectManager asks for this in its constructor and on each Init; the flag lets only the first
  // call register.
  static std::once_flag once;
  std::call_once(once, [] {
    engine::ComponentRegistry::Register("OriginData", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
      return [](engine::GameObject& go) { go.AddComponent<OriginData>(); };
    });
    engine::ComponentRegistry::Register("UIOriginData", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
      return [](engine::GameObject& go) { go.AddComponent<UIOriginData>(); };
    });
    engine::ComponentRegistry::Register("EffectOriginData",
                                        [](const engine::ComponentSettings&) -> engine::ComponentSetup {
                                          return [](engine::GameObject& go) { go.AddComponent<EffectOriginData>(); };
                                        });
  });
}

}  // namespace Trelm::AssetFramework
