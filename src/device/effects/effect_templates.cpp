#include "device/effects/effect_templates.h"

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "device/effects/camera_effects.h"
#include "device/effects/particle_effects.h"
#include "device/effects/timed_effects.h"
#include "engine/anim/renderer.h"
#include "engine/game_object.h"
#include "engine/render/material_asset.h"
#include "engine/resources/template.h"
#include "ui/framework/template_values.h"

namespace device {

namespace {

using engine::ComponentSettings;
using engine::ComponentSetup;
using engine::GameObject;
using Json = nlohmann::json;

template <class T>
std::optional<T> Opt(const Json& j, const char* key) {
  return Trelm::UIFramwork::Read<T>(j, key);
}
using Trelm::UIFramwork::ReadVector3;

template <class T>
void RegisterPlain(const std::string& type) {
  engine::ComponentRegistry::RegisterIfAbsent(type, [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<T>(); };
  });
}

engine::ParticleSystemStopAction ReadStopAction(const std::string& name) {
  if (name == "None") return engine::ParticleSystemStopAction::None;
  if (name == "Disable") return engine::ParticleSystemStopAction::Disable;
  if (name == "Destroy") return engine::ParticleSystemStopAction::Destroy;
  if (name == "Callback") return engine::ParticleSystemStopAction::Callback;
  throw std::runtime_error("unknown stop action " + name);
}

void RegisterParticleParts() {
  // Renderer settings name packaged materials.
  engine::EnsureAssetTypeKnown<engine::MaterialAsset>();
  engine::ComponentRegistry::RegisterIfAbsent("ParticleSystem", [](const ComponentSettings& s) -> ComponentSetup {
    const Json& j = s.json();
    const auto duration = Opt<float>(j, "duration");
    const auto loop = Opt<bool>(j, "loop");
    const auto playOnAwake = Opt<bool>(j, "playOnAwake");
    const auto lifetime = Opt<float>(j, "startLifetime");
    const auto rate = Opt<float>(j, "rateOverTime");
    const auto trigger = Opt<bool>(j, "trigger");
    const auto stop = Opt<std::string>(j, "stopAction");
    const auto stopAction = stop ? std::optional(ReadStopAction(*stop)) : std::nullopt;
    return [=](GameObject& go) {
      auto* ps = go.AddComponent<engine::ParticleSystem>();
      if (!ps) return;
      if (duration) ps->main.duration = *duration;
      if (loop) ps->main.loop = *loop;
      if (playOnAwake) ps->main.playOnAwake = *playOnAwake;
      if (lifetime) ps->main.startLifetime = *lifetime;
      if (rate) ps->emission.rateOverTime = *rate;
      if (trigger) ps->trigger.enabled = *trigger;
      if (stopAction) ps->main.stopAction = *stopAction;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("ParticleSystemRenderer", [](const ComponentSettings& s) -> ComponentSetup {
    const auto order = Opt<int>(s.json(), "sortingOrder");
    auto material = s.Reference<engine::MaterialAsset>("material");
    return [=](GameObject& go) {
      auto* r = go.AddComponent<engine::ParticleSystemRenderer>();
      if (!r) return;
      if (order) r->sortingOrder = *order;
      if (material) r->SetSharedMaterial(material->material());
    };
  });
}

void RegisterEffects() {
  RegisterPlain<VFXClip>("VFXClip");
  RegisterPlain<SetParticel>("SetParticel");
  RegisterPlain<FluentAni>("FluentAni");
  RegisterPlain<EffectCtrl>("EffectCtrl");
  RegisterPlain<CameraEffectControls>("CameraEffectControls");
  RegisterPlain<EnableCameraDepthInForward>("EnableCameraDepthInForward");
  RegisterPlain<AnimationEvents>("AnimationEvents");
  RegisterPlain<ParticleEvents>("ParticleEvents");
  RegisterPlain<Rotate>("Rotate");
  engine::ComponentRegistry::RegisterIfAbsent("PartcleScaler", [](const ComponentSettings& s) -> ComponentSetup {
    const auto reverse = Opt<bool>(s.json(), "m_isReverse");
    return [=](GameObject& go) {
      if (auto* c = go.AddComponent<PartcleScaler>(); c && reverse) c->m_isReverse = *reverse;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("AutoDestory", [](const ComponentSettings& s) -> ComponentSetup {
    const auto path = Opt<std::string>(s.json(), "ani");
    return [=](GameObject& go) {
      auto* c = go.AddComponent<AutoDestory>();
      if (!c || !path) return;
      c->hasAni = true;
      c->aniPath = *path;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("AutoHide", [](const ComponentSettings& s) -> ComponentSetup {
    const auto time = Opt<float>(s.json(), "m_time");
    return [=](GameObject& go) {
      if (auto* c = go.AddComponent<AutoHide>(); c && time) c->m_time = *time;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("MoveFade", [](const ComponentSettings& s) -> ComponentSetup {
    const Json& j = s.json();
    const auto upY = Opt<float>(j, "upY");
    const auto moveTime = Opt<float>(j, "moveTime");
    const auto fadeTime = Opt<float>(j, "fadeTime");
    const auto isFade = Opt<bool>(j, "isFade");
    return [=](GameObject& go) {
      auto* c = go.AddComponent<MoveFade>();
      if (!c) return;
      if (upY) c->upY = *upY;
      if (moveTime) c->moveTime = *moveTime;
      if (fadeTime) c->fadeTime = *fadeTime;
      if (isFade) c->isFade = *isFade;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("CheckParticle", [](const ComponentSettings& s) -> ComponentSetup {
    const auto target = Opt<std::string>(s.json(), "target");
    return [=](GameObject& go) {
      if (auto* c = go.AddComponent<CheckParticle>(); c && target) c->targetPath = *target;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("AniReset", [](const ComponentSettings& s) -> ComponentSetup {
    const auto pos = ReadVector3(s.json(), "m_resetPos");
    const auto angle = ReadVector3(s.json(), "m_resetAngle");
    return [=](GameObject& go) {
      auto* c = go.AddComponent<AniReset>();
      if (!c) return;
      if (pos) c->m_resetPos = *pos;
      if (angle) c->m_resetAngle = *angle;
    };
  });
}

}  // namespace

void RegisterEffectTemplateReaders() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterParticleParts();
    RegisterEffects();
  });
}

}  // namespace device
