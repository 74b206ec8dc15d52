#include "core/util/scene_extensions.h"

#include <string>

#include "engine/anim/skeleton_graphic.h"

using engine::GameObject;
using engine::Object;
using engine::Transform;
using engine::Vector3;

void TransformAgent::SetParentReset(Transform* t, Transform* parent) {
  if (!Object::IsAlive(t)) return;
  t->SetParent(parent, true);
  t->SetLocalPosition(Vector3::zero());
  t->SetLocalScale(Vector3::one());
}

void TransformAgent::SetParentReset(GameObject* go, Transform* parent) {
  if (!Object::IsAlive(go)) return;
  SetParentReset(go->transform(), parent);
  go->transform()->SetRotation(engine::Quaternion::identity());
}

float TransformAgent::AngleFromUp(Vector3 from, Vector3 to) {
  float angle = Vector3::Angle(Vector3::up(), to - from);
  return from.x < to.x ? -angle : angle;
}

namespace {

// The entry playing on track 0 of a skeleton that has an animation state, else null.
engine::TrackEntry* TrackZero(engine::SkeletonGraphic* skeleton) {
  if (!Object::IsAlive(skeleton) || !skeleton->animationState()) return nullptr;
  engine::TrackEntry* entry = skeleton->animationState()->GetCurrent(0).get();
  return entry && entry->animation ? entry : nullptr;
}

}  // namespace

void TransformAgent::RestartAnimation(engine::SkeletonGraphic* skeleton, bool loop) {
  if (!Object::IsAlive(skeleton)) return;
  skeleton->freeze = false;
  engine::AnimationState* state = skeleton->animationState();
  if (!state) return;
  state->ClearTrack(0);
  state->SetAnimation(0, skeleton->startingAnimation, loop);
  state->Update(1.3f);
}

void TransformAgent::FreezeAtMiddle(engine::SkeletonGraphic* skeleton) {
  if (engine::TrackEntry* entry = TrackZero(skeleton)) {
    const float middle = entry->animation->duration * 0.5f;
    entry->animationStart = middle;
    entry->animationEnd = middle;
  }
}

void TransformAgent::SetFullTrackRange(engine::SkeletonGraphic* skeleton) {
  if (engine::TrackEntry* entry = TrackZero(skeleton)) {
    entry->animationStart = 0;
    entry->animationEnd = entry->animation->duration;
  }
}

namespace SF::Core {

Transform* TransExt::SetPosX(Transform* t, float x) {
  if (!Object::IsAlive(t)) return t;
  Vector3 p = t->position();
  p.x = x;
  t->SetPosition(p);
  return t;
}

Transform* TransExt::Target(Transform* t, std::string_view path) {
  Transform* target = nullptr;
  if (Object::IsAlive(t)) target = path.empty() ? t : t->Find(path);
  if (!target) engine::Debug::LogError(std::string(path) + "节点未找到!");
  return target;
}

namespace {
engine::Coroutine WaitSeconds(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds(seconds);
  if (action) action();
}
engine::Coroutine WaitEndOfFrame(std::function<void()> action) {
  co_await engine::WaitForEndOfFrame{};
  if (action) action();
}
}  // namespace

engine::Coroutine BehavExt::WaitThenCall(float seconds, std::function<void()> action) {
  return WaitSeconds(seconds, std::move(action));
}

engine::Coroutine BehavExt::WaitEndOfFrameThenCall(std::function<void()> action) {
  return WaitEndOfFrame(std::move(action));
}

GameObject* GOExt::FindOrCreatePath(std::string_view path) {
  GameObject* previous = nullptr;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    GameObject* current = GameObject::Find(part);
    if (!current) current = GameObject::Create(std::string(part));
    if (!current) return nullptr;
    if (previous) current->transform()->SetParent(previous->transform(), false);
    previous = current;
  }
  return previous;
}

}  // namespace SF::Core

namespace {
engine::RectTransform* RectOf(GameObject* go) {
  engine::RectTransform* rt = Object::IsAlive(go) ? go->rectTransform() : nullptr;
  if (!rt) engine::Debug::LogError((Object::IsAlive(go) ? go->name() : std::string("null")) +
                                   " has no RectTransform component");
  return rt;
}
}  // namespace

void SceneObjectExtension::Show(GameObject* go) {
  if (Object::IsAlive(go)) go->SetActive(true);
}

void SceneObjectExtension::Hide(GameObject* go) {
  if (Object::IsAlive(go)) go->SetActive(false);
}

void SceneObjectExtension::SetAnchoredPosition(GameObject* go, float x, float y) {
  if (auto* rt = RectOf(go)) rt->SetAnchoredPosition({x, y});
}

void SceneObjectExtension::SetAnchoredX(GameObject* go, float x) {
  if (auto* rt = RectOf(go)) rt->SetAnchoredPosition({x, rt->anchoredPosition.y});
}

void SceneObjectExtension::SetAnchoredY(GameObject* go, float y) {
  if (auto* rt = RectOf(go)) rt->SetAnchoredPosition({rt->anchoredPosition.x, y});
}

void SceneObjectExtension::SetWidth(GameObject* go, float w) {
  if (auto* rt = RectOf(go)) rt->SetSizeDelta({w, rt->sizeDelta.y});
}

void SceneObjectExtension::SetHeight(GameObject* go, float h) {
  if (auto* rt = RectOf(go)) rt->SetSizeDelta({rt->sizeDelta.x, h});
}
