#pragma once
// Easing curves of the tweens: how a tween's progress in time maps to progress in value.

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

// Eased progress at time progress t in [0, 1] (t is clamped). 0 and 1 map exactly to 0 and 1; the back
// eases overshoot in between.
double EvaluateEase(Ease ease, double t);

}  // namespace engine
