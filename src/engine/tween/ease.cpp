/*
 * Turns a normalised time into an eased factor through one stateless switch over the curve kinds.
 * The polynomial, sine, exponential, circular and back curves are computed in place, while elastic
 * and bounce go through the helpers above it. In-out forms split at t = 0.5 and squeeze an in and
 * an out half into 0..0.5 and 0.5..1. Optional parameters are replaced by their defaults before a
 * curve uses them.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Zero counts as given: an overshoot of 0 turns InBack into plain t * t * t.
bool Given(float v) { return v >= 0.0f; }  // false for NaN too

// Four parabolas of the same steepness, each shifted in time and raised so that neighbours meet at
// 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1. The
// low points between are 0.75, 0.9375 and 0.984375.
float BounceOut(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

// Phase shift that makes an elastic wave of amplitude a and period p pass through the ends.
float ElasticShift(float& a, float p) {
  // `a` is raised in the caller too, as asin(1 / a) is defined only for amplitudes of at least 1.
  // At exactly 1 the shift is a quarter period.
  if (a < 1.0f) {
    a = 1.0f;
    return p / 4.0f;
  }
  return p / kTwoPi * std::asin(1.0f / a);
}

float ElasticIn(float t, float a, float p) {
  // The ends are returned exactly because the decaying wave does not quite reach them: with
  // amplitude 1 and period 0.3 the formula would give about -0.0005 at t = 0.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s = ElasticShift(a, p);
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float ElasticOut(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s = ElasticShift(a, p);
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float ElasticInOut(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s = ElasticShift(a, p);
  // Maps time to -1..1 around the midpoint. At t = 0 the sine is -1 / a, so both halves meet at
  // 0.5.
  t = t * 2.0f - 1.0f;
  if (t < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p);
  return 0.5f * a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

}  // namespace

float EaseCurve::Evaluate(Ease ease, float t, float o, float period) {
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;

    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);

    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2.0f * t * t;
      // Rescales the second half to 0..1: t = 0.75 becomes 0.5 and yields 0.875.
      t = 2.0f * t - 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);

    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1.0f; return t * t * t + 1.0f;
    case Ease::InOutCubic:
      if (t < 0.5f) return 4.0f * t * t * t;
      t = 2.0f * t - 2.0f;
      return 0.5f * t * t * t + 1.0f;

    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1.0f; return 1.0f - t * t * t * t;
    case Ease::InOutQuart:
      if (t < 0.5f) return 8.0f * t * t * t * t;
      t -= 1.0f;
      return 1.0f - 8.0f * t * t * t * t;

    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1.0f; return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      t -= 1.0f;
      return 16.0f * t * t * t * t * t + 1.0f;

    // Without the guard the curve would start at 2^-10, about 0.001, instead of 0; OutExpo has the
    // same gap at its end.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);

    // fmax keeps the root real if t strays past 1, where 1 - t * t turns negative.
    case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc: t -= 1.0f; return std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
      t = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - t * t)) + 1.0f);

    case Ease::InElastic:
      // The period must also be above 0 because the helpers divide by it. An amplitude of 0 is
      // accepted here but raised to 1 by ElasticShift.
      return ElasticIn(t, Given(o) ? o : kElasticAmplitude, Given(period) && period > 0 ? period : kElasticPeriod);
    case Ease::OutElastic:
      return ElasticOut(t, Given(o) ? o : kElasticAmplitude, Given(period) && period > 0 ? period : kElasticPeriod);
    case Ease::InOutElastic:
      return ElasticInOut(t, Given(o) ? o : kElasticAmplitude,
                          Given(period) && period > 0 ? period : kElasticInOutPeriod);

    case Ease::InBack: {
      float s = Given(o) ? o : kBackOvershoot;
      // Negative while t is below s / (s + 1), which is the pull back: t = 0.5 with the default
      // overshoot gives about -0.088.
      return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack: {
      float s = Given(o) ? o : kBackOvershoot;
      t -= 1.0f;
      return t * t * ((s + 1.0f) * t + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // The in-out form widens the overshoot so each half swings as far as the single forms.
      float s = (Given(o) ? o : kBackOvershoot) * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }

    // The out curve flipped in both time and value.
    case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t));
      return 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
  }
  // Reached only for a value outside the enum, which is then treated as linear.
  return t;
}

}  // namespace engine
