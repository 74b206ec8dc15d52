#pragma once
// Everyday shortcuts of the windows and game views on scene objects, transforms and
// components, with the null and failure behaviour the call sites rely on.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/transform.h"

namespace engine {
class SkeletonGraphic;
}

struct TransformAgent {
  // On any widget or transform (a button, image, text, emoji text, transform): its scene
  // object. A missing widget is left alone.
  static void Show(engine::Component* widget) { SetActive(widget, true); }
  static void Hide(engine::Component* widget) { SetActive(widget, false); }
  static void SetActive(engine::Component* widget, bool flag) {
    if (engine::Object::IsAlive(widget)) widget->gameObject()->SetActive(flag);
  }

  static engine::Transform* FindChild(const engine::Transform* t, std::string_view path) {
    return engine::Object::IsAlive(t) ? t->Find(path) : nullptr;
  }
  static engine::GameObject* FindSceneObject(const engine::Transform* t, std::string_view path) {
    engine::Transform* child = FindChild(t, path);
    return child ? child->gameObject() : nullptr;
  }
  template <class T>
  static T* FindComponent(const engine::Transform* t) {
    return engine::Object::IsAlive(t) ? t->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* FindComponent(const engine::Transform* t, std::string_view path) {
    engine::Transform* child = FindChild(t, path);
    return child ? child->GetComponent<T>() : nullptr;
  }
  template <class T>
  static std::vector<T*> FindComponentsInChildren(const engine::Transform* t) {
    return engine::Object::IsAlive(t) ? t->GetComponentsInChildren<T>() : std::vector<T*>{};
  }
  template <class T>
  static T* AddComponent(engine::GameObject* go) {
    return engine::Object::IsAlive(go) ? go->AddComponent<T>() : nullptr;
  }

  // Parents it (its world rotation stays), then local position zero and local scale one.
  static void SetParentReset(engine::Transform* t, engine::Transform* parent);
  // As above, and the world rotation becomes the identity.
  static void SetParentReset(engine::GameObject* go, engine::Transform* parent);
  // Unsigned angle in degrees between up and (to - from), negated when from.x < to.x.
  static float AngleFromUp(engine::Vector3 from, engine::Vector3 to);

  // Skeletal animation widgets; a missing widget, or one without an animation state (no
  // skeleton data), is left as it is.
  // Unfreezes it; then track 0 is cleared, the starting animation set on it with the loop
  // flag, and the state advanced by 1.3 seconds.
  static void RestartAnimation(engine::SkeletonGraphic* skeleton, bool loop);
  // Track 0's current entry holds the frame at half its animation's duration.
  static void FreezeAtMiddle(engine::SkeletonGraphic* skeleton);
  // Track 0's current entry plays its animation from 0 to the full duration.
  static void SetFullTrackRange(engine::SkeletonGraphic* skeleton);
};

namespace SF::Core {

struct TransExt {
  // Sets the world position's x; returns the transform.
  static engine::Transform* SetPosX(engine::Transform* t, float x);

  // The target is the child at the path, or the transform itself for an empty path; a
  // missing target logs the path followed by "节点未找到!" and gives null.
  static engine::Transform* Target(engine::Transform* t, std::string_view path);
  template <class T>
  static T* FindComponent(engine::Transform* t, std::string_view path = {}) {
    engine::Transform* target = Target(t, path);
    return target ? target->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* AddComponent(engine::Transform* t, std::string_view path = {}) {
    engine::Transform* target = Target(t, path);
    return target ? target->gameObject()->AddComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetOrAddComponent(engine::Transform* t, std::string_view path = {}) {
    engine::Transform* target = Target(t, path);
    if (!target) return nullptr;
    if (T* existing = target->GetComponent<T>()) return existing;
    return target->gameObject()->AddComponent<T>();
  }
};

struct CompHelp {
  template <class C>
  static C* SetActive(C* c, bool flag) {
    if (engine::Object::IsAlive(c)) c->gameObject()->SetActive(flag);
    return c;
  }
  template <class C>
  static C* SetAsFirstSibling(C* c) {
    if (engine::Object::IsAlive(c)) c->transform()->SetAsFirstSibling();
    return c;
  }
  template <class C>
  static C* SetAsLastSibling(C* c) {
    if (engine::Object::IsAlive(c)) c->transform()->SetAsLastSibling();
    return c;
  }
};

struct BehavExt {
  // Starts the routine on the behaviour; returns the behaviour.
  template <class B>
  static B* RunRoutine(B* behaviour, engine::Coroutine routine) {
    if (engine::Object::IsAlive(behaviour)) behaviour->StartCoroutine(std::move(routine));
    return behaviour;
  }
  // Routines (not started) that wait the game-time seconds, or to the end of the current
  // frame, and then call the action when it is set.
  static engine::Coroutine WaitThenCall(float seconds, std::function<void()> action);
  static engine::Coroutine WaitEndOfFrameThenCall(std::function<void()> action);
};

struct GOExt {
  // For each part of the path (split at "/"): an active scene object of that name anywhere
  // in the loaded scenes, or a new one; each after the first goes under the one before it
  // (without keeping its world placement). Returns the last; empty parts are skipped.
  static engine::GameObject* FindOrCreatePath(std::string_view path);
};

}  // namespace SF::Core

struct SceneObjectExtension {
  // A missing object is allowed: nothing happens.
  static void Show(engine::GameObject* go);
  static void Hide(engine::GameObject* go);
  // Set the anchored position or the size of the object's rectangle (the other coordinate
  // kept). Without a rectangle (or object) the engine's error log gets the object's name and
  // " has no RectTransform component", and nothing changes.
  static void SetAnchoredPosition(engine::GameObject* go, float x, float y);
  static void SetAnchoredX(engine::GameObject* go, float x);
  static void SetAnchoredY(engine::GameObject* go, float y);
  static void SetWidth(engine::GameObject* go, float w);
  static void SetHeight(engine::GameObject* go, float h);
};
