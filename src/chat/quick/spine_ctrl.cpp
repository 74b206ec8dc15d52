/*
 * Drives one skeleton graphic that shows either a dice or a looping emoji. A dice spin loops until
 * ShowDice or ShowDefaultDice ends it; a timer started with the spin falls back to "n7" if neither
 * comes in time. Those calls share the timer, isRotate_ and the graphic's time scale, so each sets
 * what the one before may have left behind.
 */
#include "chat/quick/spine_ctrl.h"

#include "assets/assets_manager.h"
#include "chat/quick/emoji_define.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "ui/framework/ui_hooks.h"

namespace Trelm::Chat {

namespace {
constexpr const char* kTimeOut = "RotateTimeOut";
}

SpineFrame::SpineFrame(std::shared_ptr<const engine::SkeletonData> data, std::shared_ptr<engine::Material> mat,
                       std::shared_ptr<engine::AudioClip> roll, std::shared_ptr<engine::AudioClip> second)
    : skeletonData(std::move(data)), material(std::move(mat)), rollSound(std::move(roll)), secondSound(std::move(second)) {
  // A frame made without a roll sound gets the common one, loaded here.
  if (!rollSound) rollSound = AssetsManager::Instance().LoadAudio(SpineCtrl::kRollSound);
}

void SpineCtrl::Awake() {
  // The timer is started and cancelled by name, so the name has to be tied to its method before
  // the first spin.
  RegisterMethod(kTimeOut, &SpineCtrl::RotateTimeOut);
  m_skeleton = GetComponent<engine::SkeletonGraphic>();
}

void SpineCtrl::Start() {
  engine::Transform* parent = transform()->parent();
  // isHide switches off the grandparent and isParHide the parent; a missing level is skipped.
  if (isHide && parent && parent->parent()) parent->parent()->gameObject()->SetActive(false);
  if (isParHide && parent) parent->gameObject()->SetActive(false);
}

void SpineCtrl::OnDestroy() { CancelInvoke(kTimeOut); }

// Finds and initializes the graphic on demand, so the playing methods don't depend on Awake having
// found it. Can return null, which callers check.
engine::SkeletonGraphic* SpineCtrl::skeleton() {
  if (!m_skeleton) m_skeleton = GetComponent<engine::SkeletonGraphic>();
  auto* g = m_skeleton.Get();
  if (g && !g->IsValid()) g->Initialize();
  return g;
}

void SpineCtrl::Play(const std::string& animation, bool loop) {
  auto* g = skeleton();
  if (!g || !g->animationState()) return;
  g->animationState()->SetAnimation(0, animation, loop);
}

void SpineCtrl::TweenToScale() {
  if (auto* g = skeleton()) engine::TweenScale(g->transform(), engine::Vector3(m_scale, m_scale, m_scale), 0.3f);
}

void SpineCtrl::ShowDiceRotate(bool) {
  // Drops the timer of an earlier spin, which would otherwise cut this one short.
  CancelInvoke(kTimeOut);
  if (!m_frame && UIFramwork::UIHooks::playSound) UIFramwork::UIHooks::playSound(kRollSound, 5, 1.0f);
  // ShowDice may have left the time scale at 0, and the spin would then stand still.
  if (auto* g = skeleton()) g->timeScale = kSpinTimeScale;
  Play("n0", true);
  Invoke(kTimeOut, kSpinTimeOut);
  isRotate_ = true;
}

void SpineCtrl::RotateTimeOut() {
  Play("n7", false);
  isRotate_ = false;
  Debuger::Error("dice rotation over time!!!!");
}

// The value picks the animation by name, so 3 plays "n3". The timer is cancelled first, or it
// would later replace the result with "n7".
void SpineCtrl::ShowDice(int value) {
  CancelInvoke(kTimeOut);
  TweenToScale();
  isRotate_ = false;
  // Any face but the six stays on its first frame; the six plays on at the spin's pace.
  if (value != 6)
    if (auto* g = skeleton()) g->timeScale = 0;
  Play("n" + std::to_string(value), false);
}

void SpineCtrl::ShowDefaultDice() {
  CancelInvoke(kTimeOut);
  // The spin is over whether or not there is a graphic left to show the face on.
  isRotate_ = false;
  auto* g = skeleton();
  if (!g) return;
  TweenToScale();
  g->timeScale = kSpinTimeScale;
  Play("n7", false);
}

void SpineCtrl::SetRayCast(bool on) {
  if (auto* g = skeleton()) g->raycastTarget = on;
}

void SpineCtrl::LoadAsset(int skinId) {
  m_skinId = skinId;
  // Sets the scale at once, where TweenToScale takes 0.3 s to reach the same size.
  if (auto* g = skeleton()) g->transform()->SetLocalScale(engine::Vector3(m_scale, m_scale, m_scale));
}

void SpineCtrl::ShowEmoji(const std::string& name) {
  const auto& table = EmojiDefine::animationsByName();
  auto it = table.find(name);
  if (it == table.end()) {
    Debuger::Error("no emoji animation for {0}; the skeleton is left as it was", name);
    return;
  }
  auto* g = skeleton();
  if (!g || !g->animationState()) return;
  // Clearing the track first makes the new emoji start without blending from the previous one.
  g->animationState()->ClearTrack(0);
  g->animationState()->SetAnimation(0, it->second, true);
}

}  // namespace Trelm::Chat
