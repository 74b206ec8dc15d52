#pragma once
// Tweens of engine objects: moves, scales, rotations and paths of transforms, anchored
// positions of rect transforms, colours, fades and fill amounts of UI elements. Each
// tween has the object as its target (Tweens::Kill(obj), IsTweening(obj) find it) and
// dies with it, untouched, when the object is destroyed. A null object gives an empty
// handle. All run on the main tween manager.
//
// UI elements plug in by shape, whatever their class:
//   colour      Color color() const + void SetColor(const Color&)  (or a public `color` field)
//   alpha       float alpha() const + void SetAlpha(float)         (or a public `alpha` field)
//   fill        float fillAmount() const + void SetFillAmount(float) (or a public `fillAmount`)
//   volume      float volume() const + void SetVolume(float)        (audio sources)
// The engine's Graphic (Image, RawImage, Text, SkeletonGraphic) has the colour shape, Image
// also the fill shape, CanvasGroup the alpha field. A graphic's fade tweens the alpha of its
// colour; a canvas group's fade tweens its alpha, held within 0..1 (an overshooting ease such
// as out-back would otherwise brighten half-transparent children).
#include <concepts>
#include <memory>
#include <vector>

#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// --- transforms ---
Tween TweenMove(Transform* t, const Vector3& end, float duration);
Tween TweenMoveX(Transform* t, float x, float duration);
Tween TweenMoveY(Transform* t, float y, float duration);
Tween TweenMoveZ(Transform* t, float z, float duration);
Tween TweenLocalMove(Transform* t, const Vector3& end, float duration);
Tween TweenLocalMoveX(Transform* t, float x, float duration);
Tween TweenLocalMoveY(Transform* t, float y, float duration);
Tween TweenLocalMoveZ(Transform* t, float z, float duration);
Tween TweenScale(Transform* t, const Vector3& end, float duration);
Tween TweenScale(Transform* t, float uniform, float duration);
Tween TweenScaleX(Transform* t, float x, float duration);
Tween TweenScaleY(Transform* t, float y, float duration);
Tween TweenScaleZ(Transform* t, float z, float duration);
// Euler angles in degrees, world or local; see RotateMode.
Tween TweenRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
// The shortest turn to a rotation.
Tween TweenRotateQuaternion(Transform* t, const Quaternion& end, float duration);
Tween TweenLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration);
// A path from the current (world or local) position through the waypoints; waypoint 0
// of OnWaypointChange is that start, the given points are 1..n.
Tween TweenPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                PathMode mode = PathMode::Full3D, int resolution = 10);
Tween TweenLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                     PathMode mode = PathMode::Full3D, int resolution = 10);

// --- rect transforms ---
Tween TweenAnchorPos(RectTransform* t, Vector2 end, float duration);
Tween TweenAnchorPosX(RectTransform* t, float x, float duration);
Tween TweenAnchorPosY(RectTransform* t, float y, float duration);
Tween TweenAnchorPos3D(RectTransform* t, const Vector3& end, float duration);
Tween TweenSizeDelta(RectTransform* t, Vector2 end, float duration);

// --- UI elements (by shape) ---
namespace tween_detail {

template <class G>
concept ColorAccessors = requires(G& g, const G& cg, const Color& c) {
  { cg.color() } -> std::convertible_to<Color>;
  g.SetColor(c);
};
template <class G>
concept ColorField = !ColorAccessors<G> && requires(G& g) {
  { g.color } -> std::convertible_to<Color>;
  g.color = Color();
};
template <class G>
concept AlphaAccessors = requires(G& g, const G& cg, float a) {
  { cg.alpha() } -> std::convertible_to<float>;
  g.SetAlpha(a);
};
template <class G>
concept AlphaField = !AlphaAccessors<G> && requires(G& g) {
  { g.alpha } -> std::convertible_to<float>;
  g.alpha = 0.0f;
};
template <class G>
concept FillAccessors = requires(G& g, const G& cg, float f) {
  { cg.fillAmount() } -> std::convertible_to<float>;
  g.SetFillAmount(f);
};
template <class G>
concept VolumeAccessors = requires(G& g, const G& cg, float v) {
  { cg.volume() } -> std::convertible_to<float>;
  g.SetVolume(v);
};
template <class G>
concept FillField = !FillAccessors<G> && requires(G& g) {
  { g.fillAmount } -> std::convertible_to<float>;
  g.fillAmount = 0.0f;
};

// A target read through its liveness token when it has one; the tween itself stops
// first, so a dead target is never reached through here.
template <class G>
struct Ref {
  G* p = nullptr;
  std::weak_ptr<const void> life;
  bool linked = false;
  explicit Ref(G* g) : p(g) {
    if constexpr (detail::HasLifeToken<G>) {
      if (g) {
        life = g->LifeToken();
        linked = true;
      }
    }
  }
  G* Get() const { return linked && life.expired() ? nullptr : p; }
};

template <class G>
Color GetColor(const G& g) {
  if constexpr (ColorAccessors<G>) return g.color();
  else return g.color;
}
template <class G>
void PutColor(G& g, const Color& c) {
  if constexpr (ColorAccessors<G>) g.SetColor(c);
  else g.color = c;
}
template <class G>
float GetAlpha(const G& g) {
  if constexpr (AlphaAccessors<G>) return g.alpha();
  else return g.alpha;
}
template <class G>
void PutAlpha(G& g, float a) {
  if constexpr (AlphaAccessors<G>) g.SetAlpha(a);
  else g.alpha = a;
}
template <class G>
float GetFill(const G& g) {
  if constexpr (FillAccessors<G>) return g.fillAmount();
  else return g.fillAmount;
}
template <class G>
void PutFill(G& g, float f) {
  if constexpr (FillAccessors<G>) g.SetFillAmount(f);
  else g.fillAmount = f;
}

// Links the tween to `target`: by-target operations find it, and it dies with the target.
template <class G>
Tween& Link(Tween& t, G* target) {
  if constexpr (detail::HasLifeToken<G>) t.SetTarget(static_cast<const G*>(target));
  else t.SetTarget(static_cast<const void*>(target));
  return t;
}

Tween NullTarget(const char* what);

}  // namespace tween_detail

template <class G>
concept ColorTweenTarget = tween_detail::ColorAccessors<G> || tween_detail::ColorField<G>;
template <class G>
concept AlphaTweenTarget = tween_detail::AlphaAccessors<G> || tween_detail::AlphaField<G>;
template <class G>
concept FillTweenTarget = tween_detail::FillAccessors<G> || tween_detail::FillField<G>;

template <class G>
  requires ColorTweenTarget<G>
Tween TweenColor(G* g, const Color& end, float duration) {
  if (!g) return tween_detail::NullTarget("TweenColor");
  tween_detail::Ref<G> r(g);
  Tween t = TweenManager::Main().To<Color>(
      [r] { return r.Get() ? tween_detail::GetColor(*r.Get()) : Color(); },
      [r](Color c) {
        if (G* x = r.Get()) tween_detail::PutColor(*x, c);
      },
      end, duration);
  return tween_detail::Link(t, g);
}

// A canvas group (or anything with an alpha of its own) fades its alpha, within 0..1.
template <class G>
  requires AlphaTweenTarget<G>
Tween TweenFade(G* g, float end, float duration) {
  if (!g) return tween_detail::NullTarget("TweenFade");
  tween_detail::Ref<G> r(g);
  Tween t = TweenManager::Main().To<float>(
      [r] { return r.Get() ? tween_detail::GetAlpha(*r.Get()) : 0.0f; },
      [r](float a) {
        if (G* x = r.Get()) tween_detail::PutAlpha(*x, Mathf::Clamp01(a));
      },
      end, duration);
  return tween_detail::Link(t, g);
}

// A graphic fades the alpha of its colour.
template <class G>
  requires(ColorTweenTarget<G> && !AlphaTweenTarget<G>)
Tween TweenFade(G* g, float end, float duration) {
  if (!g) return tween_detail::NullTarget("TweenFade");
  tween_detail::Ref<G> r(g);
  Tween t = TweenManager::Main().To<float>(
      [r] { return r.Get() ? tween_detail::GetColor(*r.Get()).a : 0.0f; },
      [r](float a) {
        if (G* x = r.Get()) {
          Color c = tween_detail::GetColor(*x);
          c.a = a;
          tween_detail::PutColor(*x, c);
        }
      },
      end, duration);
  return tween_detail::Link(t, g);
}

template <class G>
  requires FillTweenTarget<G>
Tween TweenFillAmount(G* g, float end, float duration) {
  if (!g) return tween_detail::NullTarget("TweenFillAmount");
  tween_detail::Ref<G> r(g);
  Tween t = TweenManager::Main().To<float>(
      [r] { return r.Get() ? tween_detail::GetFill(*r.Get()) : 0.0f; },
      [r](float f) {
        if (G* x = r.Get()) tween_detail::PutFill(*x, Mathf::Clamp01(f));
      },
      end, duration);
  return tween_detail::Link(t, g);
}

// An audio source's volume (a music fade-in).
template <class G>
  requires tween_detail::VolumeAccessors<G>
Tween TweenVolume(G* g, float end, float duration) {
  if (!g) return tween_detail::NullTarget("TweenVolume");
  tween_detail::Ref<G> r(g);
  Tween t = TweenManager::Main().To<float>(
      [r] { return r.Get() ? r.Get()->volume() : 0.0f; },
      [r](float v) {
        if (G* x = r.Get()) x->SetVolume(v);
      },
      end, duration);
  return tween_detail::Link(t, g);
}

}  // namespace engine
