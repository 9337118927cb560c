#pragma once
// Easing curves of the tweens: how a tween's progress in time maps to progress in value.

#include <cmath>
#include <numbers>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
};

// The ease every value tween (moves, scales, rotations, fades, values) gets unless told otherwise.
// Sequences and typing texts run linearly unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace ease_detail {

inline constexpr double kBack = 1.70158;             // overshoot of the back eases, about 10 %
inline constexpr double kBackInOut = kBack * 1.525;  // the same overshoot for each half of the in-out curve

inline double InOut(double t, double (*in)(double)) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

inline double InSine(double t) { return 1 - std::cos(t * std::numbers::pi / 2); }
inline double InQuad(double t) { return t * t; }
inline double InCubic(double t) { return t * t * t; }
inline double InQuart(double t) { return t * t * t * t; }
inline double InBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
inline double InBackHalf(double t) { return t * t * ((kBackInOut + 1) * t - kBackInOut); }

// The out curve of an in curve: the same shape played backwards.
inline double Out(double t, double (*in)(double)) { return 1 - in(1 - t); }

}  // namespace ease_detail

// Eased progress at time progress t in [0, 1] (t is clamped). 0 and 1 map exactly to 0 and 1; the back
// eases overshoot in between. Inline, as every tween reads it every frame.
[[gnu::always_inline]] inline double EvaluateEase(Ease ease, double t) {
  using namespace ease_detail;
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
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
      return InOut(t, InBackHalf);
  }
  return t;
}

}  // namespace engine
