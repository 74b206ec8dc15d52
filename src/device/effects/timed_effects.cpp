#include "device/effects/timed_effects.h"

#include "core/log/debuger.h"
#include "engine/anim/legacy_animation.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

// ---- AutoDestory ----

AutoDestory::AutoDestory() {
  RegisterMethod("Hide", &AutoDestory::Hide);
  RegisterMethod("DeactivateSelf", &AutoDestory::DeactivateSelf);
}

void AutoDestory::Awake() {
  if (!hasAni || ani) return;
  engine::Transform* holder = aniPath.empty() ? transform() : transform()->Find(aniPath);
  ani = holder ? holder->gameObject()->GetComponent<engine::Animation>() : nullptr;
  if (!ani) Debuger::Warn("AutoDestory on {0}: no animation at '{1}'", gameObject()->name(), aniPath);
}

void AutoDestory::ShowAni(const std::string& showName, const std::string& hideName) {
  engine::Animation* a = ani.Get();
  if (!a) return;
  showAniName = showName;
  hideAniName = hideName;
  a->Play(showAniName);
}

void AutoDestory::SetHideTimer(float seconds) {
  if (isHideTimerOn) {
    CancelInvoke("Hide");
    isHideTimerOn = false;
    StopAni();
  }
  Invoke("Hide", seconds);
  isHideTimerOn = true;
}

void AutoDestory::Hide() {
  engine::Animation* a = ani.Get();
  if (!a) {
    gameObject()->SetActive(false);
    return;
  }
  a->Play(hideAniName);
  Invoke("DeactivateSelf", kHideAnimationSeconds);
}

void AutoDestory::CloseObj() {
  CancelInvoke("Hide");
  isHideTimerOn = false;
  StopAni();
  gameObject()->SetActive(false);
}

void AutoDestory::StopAni() {
  engine::Animation* a = ani.Get();
  if (!a) return;
  a->Stop();
  CancelInvoke("DeactivateSelf");
}

void AutoDestory::DeactivateSelf() { gameObject()->SetActive(false); }

// ---- AutoHide ----

AutoHide::AutoHide() { RegisterMethod("Hide", &AutoHide::Hide); }

void AutoHide::OnEnable() { Invoke("Hide", m_time); }

void AutoHide::Hide() { gameObject()->SetActive(false); }

// ---- MoveFade ----

void MoveFade::Awake() {
  startPos = transform()->localPosition();
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  canvasGroup = group;
}

void MoveFade::OnEnable() {
  engine::Transform* t = transform();
  engine::Tweens::Kill(t);
  t->SetLocalPosition(startPos);
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f;
  engine::Weak<MoveFade> self(this);
  engine::TweenLocalMoveY(t, startPos.y + upY, moveTime).OnComplete([self] {
    if (MoveFade* m = self.Get()) m->OnMoveEnd();
  });
}

void MoveFade::OnMoveEnd() {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!isFade || !group) {
    HideAndReset();
    return;
  }
  engine::Weak<MoveFade> self(this);
  engine::TweenFade(group, 0.0f, fadeTime).OnComplete([self] {
    if (MoveFade* m = self.Get()) m->HideAndReset();
  });
}

void MoveFade::HideAndReset() {
  gameObject()->SetActive(false);
  transform()->SetLocalPosition(startPos);
}

// ---- FluentAni ----

FluentAni::FluentAni() { RegisterMethod("MovePiece", &FluentAni::MovePiece); }

void FluentAni::Awake() { m_inst = this; }

void FluentAni::StartMove(std::deque<engine::Vector3> queue, engine::Transform*, std::function<void()> step,
                          std::function<void()> finish) {
  points = std::move(queue);
  moveTarget = transform();
  onStep = std::move(step);
  onFinish = std::move(finish);
  MovePiece();
}

void FluentAni::StartMove1(const std::vector<engine::Vector3>& list, engine::Transform* target,
                           std::function<void()> step, std::function<void()> finish) {
  points.insert(points.end(), list.begin(), list.end());
  moveTarget = target;
  onStep = std::move(step);
  onFinish = std::move(finish);
  MovePiece();
}

void FluentAni::MovePiece() {
  if (points.empty()) {
    if (onFinish) onFinish();
    return;
  }
  const engine::Vector3 next = points.front();
  points.pop_front();
  if (onStep) onStep();
  const engine::Vector3 own = transform()->localPosition();
  const engine::Vector2 from(own.x, own.y), to(next.x, next.y);
  const float distance = engine::Vector2::Distance(from, to);
  const engine::Vector2 reached =
      engine::Vector2::MoveTowards(from, to, distance / kStepTime * engine::Time::deltaTime());
  if (engine::Transform* target = moveTarget.Get()) target->SetLocalPosition(engine::Vector3(reached.x, reached.y, 0.0f));
  Invoke("MovePiece", kStepTime);
}

// ---- Rotate ----

void Rotate::Start() { angles = transform()->eulerAngles(); }

void Rotate::Update() {
  angles.y += engine::Time::deltaTime() * kDegreesPerSecond;
  transform()->SetEulerAngles(angles);
}

// ---- AniReset ----

void AniReset::OnEnable() {
  if (!lookedUp_) {
    lookedUp_ = true;
    resetRect = dynamic_cast<engine::RectTransform*>(transform());
    if (!resetRect) Debuger::Warn("AniReset on {0}: the object has no rectangle to reset", gameObject()->name());
  }
  engine::RectTransform* rect = resetRect.Get();
  if (!rect) return;
  rect->SetLocalPosition(m_resetPos);
  rect->SetLocalEulerAngles(m_resetAngle);
}

// ---- AnimationEvents ----

AnimationEvents::AnimationEvents() {
  RegisterMethod("OnAniFinish", &AnimationEvents::OnAniFinish);
  RegisterMethod("OnAniFinish1", &AnimationEvents::OnAniFinish1);
  RegisterMethod("OnStatusChanged", &AnimationEvents::OnStatusChanged);
}

void AnimationEvents::OnAniFinish() {
  if (OnFinish) OnFinish();
}

void AnimationEvents::OnAniFinish1() {
  if (OnFinish1) OnFinish1();
}

void AnimationEvents::OnStatusChanged(const std::string& status) {
  if (OnAniStatus) OnAniStatus(status);
}
