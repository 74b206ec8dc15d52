#include "device/effects/particle_effects.h"

#include "assets/resources_manager.h"
#include "core/log/debuger.h"
#include "engine/anim/animator.h"
#include "engine/anim/renderer.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/material_asset.h"
#include "engine/ui/canvas.h"
#include "ui/framework/ui_depth.h"

// ---- VFXClip ----

void VFXClip::Awake() { clipRect = dynamic_cast<engine::RectTransform*>(transform()); }

void VFXClip::InitParticle() {
  materials.clear();
  engine::RectTransform* rect = clipRect.Get();
  if (!rect) {
    Debuger::Error(kNoRectError);
    return;
  }
  auto* canvas = GetComponentInParent<engine::Canvas>(true);
  if (!canvas) {
    Debuger::Error("VFXClip on {0}: no canvas above the clip rectangle, particles left unclipped", gameObject()->name());
    return;
  }
  canvasTransform = canvas->transform();
  for (auto* r : GetComponentsInChildren<engine::ParticleSystemRenderer>(true))
    if (const auto& m = r->material()) materials.push_back(m);
  canvasScale = canvas->transform()->localScale().x;
  const engine::Rect area = rect->rect();
  halfWidth = area.width * 0.5f * canvasScale;
  halfHeight = area.height * 0.5f * canvasScale;
  const engine::Vector4 clip = GetClipArea(rect->position());
  for (const auto& m : materials) {
    m->SetInt("_IsClip", 1);
    m->SetVector("_Area", clip);
  }
}

engine::Vector4 VFXClip::GetClipArea(const engine::Vector3& point) const {
  return {point.x - halfWidth, point.y - halfHeight, point.x + halfWidth, point.y + halfHeight};
}

// ---- PartcleScaler ----

void PartcleScaler::Awake() {
  scaleItems.clear();
  mirroredItems.clear();
  for (auto* ps : GetComponentsInChildren<engine::ParticleSystem>(true)) {
    engine::Transform* t = ps->transform();
    const engine::Vector3 s = t->localScale();
    scaleItems.push_back({t, s});
    mirroredItems.push_back({t, engine::Vector3(-s.x, s.y, s.z)});
  }
}

void PartcleScaler::Start() { ApplyScale(); }
void PartcleScaler::Update() { ApplyScale(); }

void PartcleScaler::ApplyScale() {
  const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  const float factor = aspect < kReferenceAspect ? aspect / kReferenceAspect : 1.0f;
  for (const auto& item : scaleItems)
    if (engine::Transform* t = item.target.Get()) t->SetLocalScale(item.baseScale * factor);
}

// ---- SetParticel ----

void SetParticel::Awake() {
  particle = GetComponent<engine::ParticleSystem>();
  for (int i = 0; i < 2; ++i) parts[i] = i < transform()->childCount() ? transform()->GetChild(i) : nullptr;
  homePosition_ = transform()->localPosition();
}

void SetParticel::HideAndShowMyself(bool show, int32_t lowest, int32_t bound) {
  minIndex = lowest;
  maxIndex = bound;
  StopAllCoroutines();
  if (!show) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  delay = RandomDelay();
  StartCoroutine(DelayedBurst(delay));
}

float SetParticel::RandomDelay() {
  const float a = engine::Random::Range(0.0f, 1.0f);
  const int32_t b = engine::Random::Range(4, 6);
  return engine::Random::Range(a, static_cast<float>(b));
}

engine::Coroutine SetParticel::DelayedBurst(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  Burst();
}

void SetParticel::Burst() {
  const float s = engine::Random::Range(0.5f, 1.5f);
  const int32_t dx = engine::Random::Range(-10, 10);
  const int32_t dy = engine::Random::Range(-10, 10);
  transform()->SetLocalScale(engine::Vector3(s, s, s));
  transform()->SetLocalPosition(
      engine::Vector3(homePosition_.x + static_cast<float>(dx), homePosition_.y + static_cast<float>(dy), 0.0f));
  for (const auto& part : parts) {
    engine::Transform* t = part.Get();
    if (!t) continue;
    t->SetLocalScale(engine::Vector3(s, s, s));
    const std::string path = kMaterialPrefix + std::to_string(engine::Random::Range(minIndex, maxIndex));
    burstMaterial = ResourcesManager::Instance().Load<engine::MaterialAsset>(path);
    auto* renderer = t->gameObject()->GetComponent<engine::Renderer>();
    if (!renderer) {
      Debuger::Error("SetParticel on {0}: the part {1} has no renderer", gameObject()->name(), t->name());
    } else if (!burstMaterial) {
      Debuger::Error("SetParticel on {0}: the material {1} does not load", gameObject()->name(), path);
    } else {
      renderer->SetMaterial(burstMaterial->material());
    }
  }
  if (engine::ParticleSystem* ps = particle.Get()) {
    ps->Play();
  } else {
    Debuger::Error("SetParticel on {0}: no particle system to burst", gameObject()->name());
  }
}

void SetParticel::OnParticleSystemStopped() {
  delay = RandomDelay();
  StartCoroutine(DelayedBurst(delay));
}

// ---- EffectCtrl ----

void EffectCtrl::Awake() {
  depths.clear();
  animators.clear();
  particles.clear();
  for (auto* d : GetComponentsInChildren<UIDepth>(true)) depths.emplace_back(d);
  for (auto* a : GetComponentsInChildren<engine::Animator>(true)) animators.emplace_back(a);
  for (auto* p : GetComponentsInChildren<engine::ParticleSystem>(false)) particles.emplace_back(p);
}

void EffectCtrl::IsMaskOn(bool on) {
  for (const auto& d : depths)
    if (UIDepth* depth = d.Get()) depth->SetCanvasOverride(!on);
  for (const auto& a : animators)
    if (engine::Animator* animator = a.Get()) animator->SetEnabled(!on);
  if (on) {
    hiddenParticles.clear();
    for (const auto& p : particles)
      if (engine::ParticleSystem* ps = p.Get(); ps && ps->gameObject()->activeSelf())
        hiddenParticles.emplace_back(ps->gameObject());
    for (const auto& p : particles)
      if (engine::ParticleSystem* ps = p.Get()) ps->gameObject()->SetActive(false);
  } else {
    for (const auto& h : hiddenParticles)
      if (engine::GameObject* go = h.Get()) go->SetActive(true);
  }
}

// ---- CheckParticle ----

void CheckParticle::Awake() {
  if (targetPath.empty() || target_) return;
  engine::Transform* head = transform()->root()->Find(targetPath);
  if (!head) {
    Debuger::Warn("CheckParticle on {0}: no object at {1} for the coin light", gameObject()->name(), targetPath);
    return;
  }
  for (auto* c : head->gameObject()->GetComponents<engine::Component>())
    if (dynamic_cast<device::ICoinLight*>(c)) {
      target_ = c;
      return;
    }
  Debuger::Warn("CheckParticle on {0}: {1} has no coin light", gameObject()->name(), targetPath);
}

void CheckParticle::OnParticleTrigger() {
  auto* ps = GetComponent<engine::ParticleSystem>();
  if (!ps) return;
  const int entering = ps->GetTriggerParticles(engine::ParticleSystemTriggerEventType::Enter);
  device::ICoinLight* head = target();
  if (!head) return;
  for (int i = 0; i < entering; ++i) head->PlayCoinLight();
}

void CheckParticle::OnParticleSystemStopped() { Debuger::Error(kStoppedError); }
