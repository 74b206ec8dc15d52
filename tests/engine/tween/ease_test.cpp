/*
 * Compares the easing library with reference curves computed in double precision. A table pairs
 * each tested curve with its formula, and two tests sweep that table, one over chosen times and
 * one over both ends with a tighter tolerance. The other tests pass the optional shape arguments:
 * the overshoot of the back curve and the amplitude and period of the elastic one.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double c1 = 1.70158;       // back overshoot
constexpr double c2 = c1 * 1.525;    // in-out back overshoot
// One more than c1, so that c3 - c1 is 1 and InBack ends at 1.
constexpr double c3 = c1 + 1.0;
// Divided by 3 and not 0.3 because the formulas multiply it by 10x; the offset 0.75 in them is a
// quarter period, 0.075, times ten.
constexpr double c4 = 2.0 * kPi / 3.0;  // elastic, period 0.3
constexpr double c5 = 2.0 * kPi / 4.5;  // elastic in-out, period 0.45

double BounceOut(double x) {
  const double n1 = 7.5625, d1 = 2.75;
  if (x < 1 / d1) return n1 * x * x;
  if (x < 2 / d1) return n1 * std::pow(x - 1.5 / d1, 2) + 0.75;
  if (x < 2.5 / d1) return n1 * std::pow(x - 2.25 / d1, 2) + 0.9375;
  return n1 * std::pow(x - 2.625 / d1, 2) + 0.984375;
}

// The curves in their usual closed forms, written independently of the library's
// factored forms (expanded polynomials, mirrored in-out halves).
struct Closed {
  Ease ease;
  const char* name;
  std::function<double(double)> f;
};

// Built once on first use. A curve is covered by the two sweeping tests only if it has a row here.
const std::vector<Closed>& Curves() {
  static const std::vector<Closed> curves = {
      {Ease::Linear, "Linear", [](double x) { return x; }},
      {Ease::InSine, "InSine", [](double x) { return 1 - std::cos(x * kPi / 2); }},
      {Ease::OutSine, "OutSine", [](double x) { return std::sin(x * kPi / 2); }},
      {Ease::InOutSine, "InOutSine", [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
      {Ease::InQuad, "InQuad", [](double x) { return x * x; }},
      {Ease::OutQuad, "OutQuad", [](double x) { return 1 - (1 - x) * (1 - x); }},
      {Ease::InOutQuad, "InOutQuad", [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
      {Ease::InCubic, "InCubic", [](double x) { return x * x * x; }},
      {Ease::OutCubic, "OutCubic", [](double x) { return 1 - std::pow(1 - x, 3); }},
      {Ease::InOutCubic, "InOutCubic",
       [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
      {Ease::InQuart, "InQuart", [](double x) { return std::pow(x, 4); }},
      {Ease::OutQuart, "OutQuart", [](double x) { return 1 - std::pow(1 - x, 4); }},
      {Ease::InOutQuart, "InOutQuart",
       [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
      {Ease::InQuint, "InQuint", [](double x) { return std::pow(x, 5); }},
      {Ease::OutQuint, "OutQuint", [](double x) { return 1 - std::pow(1 - x, 5); }},
      {Ease::InOutQuint, "InOutQuint",
       [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
      {Ease::InExpo, "InExpo", [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
      {Ease::OutExpo, "OutExpo", [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
      {Ease::InOutExpo, "InOutExpo",
       [](double x) {
         // The powers of two never reach 0: at x = 0 the formula would give 2^-10 / 2, about
         // 0.0005, which is far outside the tolerances below.
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
       }},
      {Ease::InCirc, "InCirc", [](double x) { return 1 - std::sqrt(1 - x * x); }},
      {Ease::OutCirc, "OutCirc", [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
      {Ease::InOutCirc, "InOutCirc",
       [](double x) {
         return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
       }},
      {Ease::InElastic, "InElastic",
       [](double x) {
         if (x == 0 || x == 1) return x;
         return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
       }},
      {Ease::OutElastic, "OutElastic",
       [](double x) {
         if (x == 0 || x == 1) return x;
         return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
       }},
      {Ease::InOutElastic, "InOutElastic",
       [](double x) {
         if (x == 0 || x == 1) return x;
         // Both halves give 0.5 at x = 0.5: the angle is -1.125 * c5, minus a quarter turn, whose
         // sine is -1.
         return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
       }},
      {Ease::InBack, "InBack", [](double x) { return c3 * x * x * x - c1 * x * x; }},
      {Ease::OutBack, "OutBack", [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
      {Ease::InOutBack, "InOutBack",
       [](double x) {
         return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
       }},
      {Ease::InBounce, "InBounce", [](double x) { return 1 - BounceOut(1 - x); }},
      {Ease::OutBounce, "OutBounce", [](double x) { return BounceOut(x); }},
      {Ease::InOutBounce, "InOutBounce",
       [](double x) { return x < 0.5 ? (1 - BounceOut(1 - 2 * x)) / 2 : (1 + BounceOut(2 * x - 1)) / 2; }},
  };
  return curves;
}

TEST(Ease, EveryCurveMatchesItsClosedFormAtChosenTimes) {
  // Includes both ends, 0.5 where the in-out forms change branch, and at least one time in each of
  // the four bounce arcs.
  const double times[] = {0.0, 0.1, 0.25, 0.3, 0.45, 0.5, 0.55, 0.7, 0.8, 0.95, 1.0};
  for (const Closed& c : Curves()) {
    for (double t : times) {
      float got = EaseCurve::Evaluate(c.ease, static_cast<float>(t));
      EXPECT_NEAR(got, c.f(t), 2e-5) << c.name << " at t=" << t;
    }
  }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (const Closed& c : Curves()) {
    EXPECT_NEAR(EaseCurve::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f) << c.name;
    EXPECT_NEAR(EaseCurve::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f) << c.name;
  }
}

TEST(Ease, OutBackOvershootsAboutTenPercentAndCanBeTuned) {
  float peak = 0;
  // The curve peaks near t = 0.58, between the ends, so it is sampled in steps of 0.001 to find
  // the top.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseCurve::Evaluate(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.0998f, 1e-3f);  // the classic 10% swing past the end
  // A larger overshoot swings further; zero overshoot is a plain cubic out.
  EXPECT_GT(EaseCurve::Evaluate(Ease::OutBack, 0.7f, 3.0f), EaseCurve::Evaluate(Ease::OutBack, 0.7f));
  // With overshoot 0 the formula shrinks to 1 + (t - 1)^3, which is 0.973 at t = 0.7.
  EXPECT_NEAR(EaseCurve::Evaluate(Ease::OutBack, 0.7f, 0.0f), EaseCurve::Evaluate(Ease::OutCubic, 0.7f), 1e-6f);
}

TEST(Ease, ElasticAmplitudeAndPeriodCanBeGiven) {
  // Amplitude 2, period 0.5: a > 1 shifts the wave by asin(1/a).
  double a = 2.0, p = 0.5, t = 0.3;
  // asin(0.5) is a twelfth of a turn, so s is 0.5 / 12, about 0.0417. The shift makes the curve
  // start at 0, since a * sin(-asin(1/a)) + 1 is 0.
  double s = p / (2 * kPi) * std::asin(1 / a);
  double expected = a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
  EXPECT_NEAR(EaseCurve::Evaluate(Ease::OutElastic, 0.3f, 2.0f, 0.5f), expected, 1e-5);
}

}  // namespace
}  // namespace engine
