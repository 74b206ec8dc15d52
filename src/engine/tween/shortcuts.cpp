/*
 * Turns a move, scale, rotation, path or rect change into a getter, a setter and an end value, and
 * hands these to the main tween manager. Most public functions are thin and go through Make, which
 * refuses a null object, wraps the accessors in a weak reference and sets the object as the
 * tween's target. Rotations and paths have builders of their own, since part of their data depends
 * on where the transform stands when the tween starts. Single-axis tweens read the whole value
 * afresh at each step and replace one component, so tweens of different axes can run side by side.
 */
#include "engine/tween/shortcuts.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"

namespace engine {

namespace tween_detail {
// The handle returned has no core, and the Tween setters and controls do nothing on such a handle,
// so a caller's chain such as SetEase or OnComplete still runs after a null target.
Tween NullTarget(const char* what) {
  Debug::LogWarning(std::string(what) + ": the target is null");
  return Tween();
}
}  // namespace tween_detail

namespace {

// A tween of one value of a transform, reached through a weak reference. The tween stops
// before its target is destroyed, so the fallbacks for a dead target never show.
template <class T, class TT, class Get, class Set>
Tween Make(TT* t, const char* what, Get get, Set set, const T& end, float duration) {
  if (!t) return tween_detail::NullTarget(what);
  // The lambdas outlive this call, so they capture the weak reference and look the object up at
  // each use instead of keeping the raw pointer.
  Weak<TT> w(t);
  Tween tw = TweenManager::Main().To<T>(
      [w, get] {
        TT* x = w.Get();
        return x ? get(*x) : T{};
      },
      [w, set](T v) {
        if (TT* x = w.Get()) set(*x, v);
      },
      end, duration);
  tw.SetTarget(static_cast<const TT*>(t));
  return tw;
}

// Per-axis setters keep the other two axes as they are at each step.
template <int Axis>
float Component3(const Vector3& v) {
  // An Axis other than 0 and 1 means z, here and in WithComponent, which must keep the same
  // mapping or a tween would read one axis and write another.
  return Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z);
}
// The conditional yields a reference to the chosen component, so the assignment changes the local
// copy v: WithComponent<1>((1, 2, 3), 9) returns (1, 9, 3). The caller's vector is untouched.
template <int Axis>
Vector3 WithComponent(Vector3 v, float value) {
  (Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z)) = value;
  return v;
}

// The setter reads the position again at each step instead of remembering it from the start. A
// remembered vector would undo what another tween or game code did to the other two axes
// meanwhile.
template <int Axis>
Tween MoveAxis(Transform* t, float value, float duration, bool local) {
  if (local)
    return Make<float>(
        t, "TweenLocalMove", [](Transform& x) { return Component3<Axis>(x.localPosition()); },
        [](Transform& x, float v) { x.SetLocalPosition(WithComponent<Axis>(x.localPosition(), v)); }, value,
        duration);
  return Make<float>(
      t, "TweenMove", [](Transform& x) { return Component3<Axis>(x.position()); },
      [](Transform& x, float v) { x.SetPosition(WithComponent<Axis>(x.position(), v)); }, value, duration);
}

template <int Axis>
Tween ScaleAxis(Transform* t, float value, float duration) {
  return Make<float>(
      t, "TweenScale", [](Transform& x) { return Component3<Axis>(x.localScale()); },
      [](Transform& x, float v) { x.SetLocalScale(WithComponent<Axis>(x.localScale(), v)); }, value, duration);
}

// Euler rotations. Fast turns each axis the short way; FastBeyond360 takes the end angles
// as given (so 0 -> 720 is two turns); LocalAxisAdd turns by the given angles on top of
// the rotation the tween starts from.
Tween Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode, bool local) {
  const char* what = local ? "TweenLocalRotate" : "TweenRotate";
  if (!t) return tween_detail::NullTarget(what);
  // The tweened value here is the added angle, running from zero to euler, not the rotation
  // itself. Nothing is read back from the transform between steps, so changes made to its rotation
  // by others during the tween are overwritten.
  if (mode == RotateMode::LocalAxisAdd) {
    // Shared between the setter and the startup hook: the hook writes the starting rotation and
    // the setter reads it. Captured by value, each lambda would have its own copy and the setter
    // would never see the one the hook stored.
    auto base = std::make_shared<Quaternion>();
    Weak<Transform> w(t);
    Tween tw = TweenManager::Main().To<Vector3>(
        [] { return Vector3::zero(); },
        [w, base, local](Vector3 added) {
          Transform* x = w.Get();
          if (!x) return;
          // The added turn stands on the right of the product, so it is made about the axes of the
          // starting rotation. Swapping the factors would turn about the parent's or the world's
          // axes instead.
          Quaternion q = *base * Quaternion::Euler(added);
          if (local) x->SetLocalRotation(q);
          else x->SetRotation(q);
        },
        euler, duration);
    auto* core = static_cast<detail::TweenerCore<Vector3>*>(tw.core());
    // The base is taken in the hook and not while building, because a delay or a place in a
    // sequence may let the transform turn before the tween begins.
    core->startupHook = [w, base, local](Vector3&, Vector3&) {
      if (Transform* x = w.Get()) *base = local ? x->localRotation() : x->rotation();
    };
    tw.SetTarget(static_cast<const Transform*>(t));
    return tw;
  }
  Tween tw = local ? Make<Vector3>(
                         t, what, [](Transform& x) { return x.localEulerAngles(); },
                         [](Transform& x, Vector3 e) { x.SetLocalEulerAngles(e); }, euler, duration)
                   : Make<Vector3>(
                         t, what, [](Transform& x) { return x.eulerAngles(); },
                         [](Transform& x, Vector3 e) { x.SetEulerAngles(e); }, euler, duration);
  // The end can only be adjusted once the start is known, hence the hook. DeltaAngle gives the
  // signed short difference: from 350 to 10 it is 20, so the end becomes 370 and the axis turns 20
  // forward, not 340 back. Other modes that get here keep the end angles as given.
  if (mode == RotateMode::Fast) {
    auto* core = static_cast<detail::TweenerCore<Vector3>*>(tw.core());
    core->startupHook = [](Vector3& start, Vector3& end) {
      end = Vector3(start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
                    start.z + Mathf::DeltaAngle(start.z, end.z));
    };
  }
  return tw;
}

// The getter supplies the point the path sets out from and the setter takes each point along it;
// both use the same space, chosen by `local`. Mixing them would make the transform jump at the
// start.
Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
           int resolution, bool local) {
  if (!t) return tween_detail::NullTarget(local ? "TweenLocalPath" : "TweenPath");
  Weak<Transform> w(t);
  Tween tw = TweenManager::Main().Path(
      [w, local] {
        Transform* x = w.Get();
        return x ? (local ? x->localPosition() : x->position()) : Vector3::zero();
      },
      [w, local](Vector3 p) {
        if (Transform* x = w.Get()) {
          if (local) x->SetLocalPosition(p);
          else x->SetPosition(p);
        }
      },
      std::move(waypoints), duration, type, mode, resolution);
  tw.SetTarget(static_cast<const Transform*>(t));
  return tw;
}

}  // namespace

// World position as a whole vector: all three axes are written at each step, so this overrides a
// per-axis tween running on the same transform, or is overridden by it, depending on which is
// written last.
Tween TweenMove(Transform* t, const Vector3& end, float duration) {
  return Make<Vector3>(
      t, "TweenMove", [](Transform& x) { return x.position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); },
      end, duration);
}
Tween TweenMoveX(Transform* t, float x, float duration) { return MoveAxis<0>(t, x, duration, false); }
Tween TweenMoveY(Transform* t, float y, float duration) { return MoveAxis<1>(t, y, duration, false); }
Tween TweenMoveZ(Transform* t, float z, float duration) { return MoveAxis<2>(t, z, duration, false); }

Tween TweenLocalMove(Transform* t, const Vector3& end, float duration) {
  return Make<Vector3>(
      t, "TweenLocalMove", [](Transform& x) { return x.localPosition(); },
      [](Transform& x, Vector3 v) { x.SetLocalPosition(v); }, end, duration);
}
Tween TweenLocalMoveX(Transform* t, float x, float duration) { return MoveAxis<0>(t, x, duration, true); }
Tween TweenLocalMoveY(Transform* t, float y, float duration) { return MoveAxis<1>(t, y, duration, true); }
Tween TweenLocalMoveZ(Transform* t, float z, float duration) { return MoveAxis<2>(t, z, duration, true); }

Tween TweenScale(Transform* t, const Vector3& end, float duration) {
  return Make<Vector3>(
      t, "TweenScale", [](Transform& x) { return x.localScale(); },
      [](Transform& x, Vector3 v) { x.SetLocalScale(v); }, end, duration);
}
Tween TweenScale(Transform* t, float uniform, float duration) {
  return TweenScale(t, Vector3(uniform, uniform, uniform), duration);
}
Tween TweenScaleX(Transform* t, float x, float duration) { return ScaleAxis<0>(t, x, duration); }
Tween TweenScaleY(Transform* t, float y, float duration) { return ScaleAxis<1>(t, y, duration); }
Tween TweenScaleZ(Transform* t, float z, float duration) { return ScaleAxis<2>(t, z, duration); }

Tween TweenRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
  return Rotate(t, euler, duration, mode, false);
}
Tween TweenLocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
  return Rotate(t, euler, duration, mode, true);
}
// Interpolates rotations rather than Euler angles, so there is no RotateMode to choose and no turn
// beyond a full circle can be asked for.
Tween TweenRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
  return Make<Quaternion>(
      t, "TweenRotateQuaternion", [](Transform& x) { return x.rotation(); },
      [](Transform& x, Quaternion q) { x.SetRotation(q); }, end, duration);
}
Tween TweenLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
  return Make<Quaternion>(
      t, "TweenLocalRotateQuaternion", [](Transform& x) { return x.localRotation(); },
      [](Transform& x, Quaternion q) { x.SetLocalRotation(q); }, end, duration);
}

Tween TweenPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
                int resolution) {
  return Path(t, std::move(waypoints), duration, type, mode, resolution, false);
}
Tween TweenLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
                     int resolution) {
  return Path(t, std::move(waypoints), duration, type, mode, resolution, true);
}

Tween TweenAnchorPos(RectTransform* t, Vector2 end, float duration) {
  return Make<Vector2>(
      t, "TweenAnchorPos", [](RectTransform& x) { return x.anchoredPosition; },
      [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); }, end, duration);
}
// As with the transform axes, y is read again at each step and passed through unchanged, so an X
// and a Y tween can share one rect transform.
Tween TweenAnchorPosX(RectTransform* t, float x, float duration) {
  return Make<float>(
      t, "TweenAnchorPosX", [](RectTransform& r) { return r.anchoredPosition.x; },
      [](RectTransform& r, float v) { r.SetAnchoredPosition(Vector2(v, r.anchoredPosition.y)); }, x, duration);
}
Tween TweenAnchorPosY(RectTransform* t, float y, float duration) {
  return Make<float>(
      t, "TweenAnchorPosY", [](RectTransform& r) { return r.anchoredPosition.y; },
      [](RectTransform& r, float v) { r.SetAnchoredPosition(Vector2(r.anchoredPosition.x, v)); }, y, duration);
}
Tween TweenAnchorPos3D(RectTransform* t, const Vector3& end, float duration) {
  return Make<Vector3>(
      t, "TweenAnchorPos3D", [](RectTransform& x) { return x.anchoredPosition3D(); },
      [](RectTransform& x, Vector3 v) { x.SetAnchoredPosition3D(v); }, end, duration);
}
Tween TweenSizeDelta(RectTransform* t, Vector2 end, float duration) {
  return Make<Vector2>(
      t, "TweenSizeDelta", [](RectTransform& x) { return x.sizeDelta; },
      [](RectTransform& x, Vector2 v) { x.SetSizeDelta(v); }, end, duration);
}

}  // namespace engine
