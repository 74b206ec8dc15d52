/*
 * Shows who is speaking, driven by the VoiceVolumeIndicated event that the voice classes raise.
 * VoiceCtrl loops a particle effect and VoiceFloatCtrl plays an animation. Both listen between
 * OnEnable and OnDisable and compare the event's id with a userId set by SetBasicInfo.
 */
#include "device/voice/voice_ctrl.h"

#include "core/base_t.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "device/voice/voice_ids.h"
#include "engine/transform.h"

namespace {
constexpr float kSpeakingHoldSeconds = 2.0f;

engine::ParticleSystem* ChildEffect(const engine::Component& owner, const char* name) {
  auto* child = owner.transform()->Find(name);
  return child ? child->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}
}  // namespace

void VoiceCtrl::Awake() {
  selfEffect = ChildEffect(*this, "green");
  otherEffect = ChildEffect(*this, "yellow");
  if (!selfEffect || !otherEffect) Debuger::Warn("VoiceCtrl on {0}: missing \"green\" or \"yellow\"", name());
}

void VoiceCtrl::OnEnable() { EventManager::Instance().VoiceVolumeIndicated.AddListener(this, &VoiceCtrl::PlayerChat); }

void VoiceCtrl::OnDisable() {
  EventManager::Instance().VoiceVolumeIndicated.RemoveListener(this, &VoiceCtrl::PlayerChat);
}

// Awake must have run before this, as the effect is copied now and not looked up again. The own
// player is stored as 0 to match the "0" that the voice classes send for a zero or empty id.
void VoiceCtrl::SetBasicInfo(int32_t id) {
  if (id == device::voice::OwnUserId()) {
    activeEffect = selfEffect;
    isSelf = true;
    userId = 0;
  } else {
    activeEffect = otherEffect;
    isSelf = false;
    userId = id;
  }
}

void VoiceCtrl::ShowVoice(bool show) { gameObject()->SetActive(show); }

void VoiceCtrl::PlayerChat(const std::string& id, float level) {
  if (id != std::to_string(userId)) return;
  auto* effect = activeEffect.Get();
  if (level > 0) {
    // Positive levels during play change nothing, so the two seconds count from the start of play,
    // not from the last report.
    if (!effect || effect->isPlaying()) return;
    effect->main.loop = true;
    effect->Play();
    // Drops a timer left from an earlier play, which would otherwise end this loop too soon.
    BaseT::CancelTweens(gameObject());
    // Let the effect finish its current cycle once the speaker has been quiet a while.
    engine::Weak<engine::ParticleSystem> weak(effect);
    BaseT::DelayCall(gameObject(), kSpeakingHoldSeconds, [weak] {
      if (auto* e = weak.Get()) e->main.loop = false;
    });
    return;
  }
  BaseT::CancelTweens(gameObject());
  if (effect) effect->main.loop = false;
}

void VoiceFloatCtrl::Awake() { SetUp(); }

void VoiceFloatCtrl::OnEnable() {
  EventManager::Instance().VoiceVolumeIndicated.AddListener(this, &VoiceFloatCtrl::PlayerChat);
}

void VoiceFloatCtrl::OnDisable() {
  EventManager::Instance().VoiceVolumeIndicated.RemoveListener(this, &VoiceFloatCtrl::PlayerChat);
}

void VoiceFloatCtrl::SetUp() {
  if (isInited) return;
  // Set before the search, so a missing "Float" child is warned about once and not looked for
  // again.
  isInited = true;
  auto* floatTrs = transform()->Find("Float");
  if (!floatTrs) {
    Debuger::Warn("VoiceFloatCtrl on {0}: no \"Float\" child", name());
    return;
  }
  floatAnimation = floatTrs->gameObject()->GetComponent<engine::Animation>();
  for (size_t i = 0; i < floatItems.size(); ++i) {
    auto* item = floatTrs->Find(std::to_string(i));
    floatItems[i] = item ? item->gameObject() : nullptr;
  }
}

void VoiceFloatCtrl::HideItems() {
  for (auto& item : floatItems) {
    if (auto* go = item.Get()) go->SetActive(false);
  }
}

void VoiceFloatCtrl::SetBasicInfo(int32_t id) { userId = id == device::voice::OwnUserId() ? 0 : id; }

void VoiceFloatCtrl::ResetFloat() {
  // Makes sure the items have been looked up, even if Awake has not run yet.
  SetUp();
  HideItems();
}

void VoiceFloatCtrl::PlayerChat(const std::string& id, float level) {
  auto* anim = floatAnimation.Get();
  if (id == std::to_string(userId) && level > 0) {
    if (anim) anim->Play();
    return;
  }
  if (anim) anim->Stop();
  HideItems();
}
