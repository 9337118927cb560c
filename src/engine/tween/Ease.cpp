/*
 * Maps a tween's time progress to eased progress without state: EvaluateEase clamps t, then picks
 * a curve, deriving most out and in-out forms from the in curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kBack = 1.70158;             // overshoot of the back eases, about 10 %
constexpr double kBackInOut = kBack * 1.525;  // the same overshoot for each half of the in-out curve

// The second half mirrors the first about (0.5, 0.5): InQuad at 0.75 gives 1 - 0.25 / 2 = 0.875.
double InOut(double t, double (*in)(double)) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

double InSine(double t) { return 1 - std::cos(t * std::numbers::pi / 2); }
double InQuad(double t) { return t * t; }
double InCubic(double t) { return t * t * t; }
double InQuart(double t) { return t * t * t * t; }
// Negative until t passes kBack / (kBack + 1), about 0.63, which makes the pull back.
double InBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
double InBackHalf(double t) { return t * t * ((kBackInOut + 1) * t - kBackInOut); }

// The out curve of an in curve: the same shape played backwards.
double Out(double t, double (*in)(double)) { return 1 - in(1 - t); }

}  // namespace

double EvaluateEase(Ease ease, double t) {
  // Written negated so that NaN also gives 0.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      // Equals 1 - InSine(1 - t).
      return std::sin(t * std::numbers::pi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * std::numbers::pi)) / 2;
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return Out(t, InQuad);
    case Ease::InOutQuad:
      return InOut(t, InQuad);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return Out(t, InCubic);
    case Ease::InOutCubic:
      return InOut(t, InCubic);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return Out(t, InQuart);
    case Ease::InOutQuart:
      return InOut(t, InQuart);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return Out(t, InBack);
    case Ease::InOutBack:
      // InOut halves the height, overshoot included, hence the stronger constant.
      return InOut(t, InBackHalf);
  }
  // Reached only by a value outside the enumerators, which runs linearly.
  return t;
}

}  // namespace engine
