#pragma once
// Easing curves for tweens: the linear curve and the classic set of polynomial, sine,
// exponential, circular, elastic, back and bounce curves, each in, out and in-out.
// Every curve maps 0 to 0 and 1 to 1; elastic and back leave 0..1 in between.
#include <functional>

namespace engine {

enum class Ease {
  Unset,  // the tween manager's default ease
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// A curve of one's own: normalised time in, eased factor out.
using EaseFunction = std::function<float(float)>;

struct EaseCurve {
  // Overshoot of the back curves: about 10% beyond the end value.
  static constexpr float kBackOvershoot = 1.70158f;
  // Elastic curves: amplitude 1 and a period of 0.3 (0.45 for in-out) unless given.
  static constexpr float kElasticAmplitude = 1.0f;
  static constexpr float kElasticPeriod = 0.3f;
  static constexpr float kElasticInOutPeriod = 0.45f;

  // The eased factor at normalised time t (0..1). `overshootOrAmplitude` is the back
  // overshoot or the elastic amplitude, `period` the elastic period; a value below 0
  // (or NaN) takes the curve's default. Unset evaluates as Linear here.
  static float Evaluate(Ease ease, float t, float overshootOrAmplitude = -1.0f, float period = -1.0f);
};

}  // namespace engine
