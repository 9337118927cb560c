#pragma once
// The kinds of value a tween runs, and how each is interpolated at an eased progress. The progress may
// leave [0, 1] (the back eases overshoot), so nothing here clamps.
#include <cmath>
#include <concepts>

#include "engine/Math.h"

namespace engine {

template <typename T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
    std::same_as<T, Color> || std::same_as<T, Quaternion>;

inline float TweenLerp(float a, float b, double t) { return a + (b - a) * static_cast<float>(t); }

inline Vector2 TweenLerp(Vector2 a, Vector2 b, double t) { return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t)}; }

inline Vector3 TweenLerp(Vector3 a, Vector3 b, double t) {
  return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}

inline Color TweenLerp(Color a, Color b, double t) {
  return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}

// What a spherical interpolation takes from its two ends alone, whatever the progress.
struct SlerpEnds {
  double theta = 0, s = 0;  // the angle between the ends and its sine (unless straight)
  bool negate = false;      // b is turned round to take the shorter arc
  bool straight = false;    // nearly the same rotation: a straight blend is exact enough and stable
};

inline SlerpEnds MeasureSlerp(Quaternion a, Quaternion b) {
  SlerpEnds e;
  double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
  if (dot < 0) {
    dot = -dot;
    e.negate = true;
  }
  if (dot > 0.9995) {
    e.straight = true;
  } else {
    e.theta = std::acos(dot);
    e.s = std::sin(e.theta);
  }
  return e;
}

// Spherical interpolation along the shorter arc, given MeasureSlerp(a, b); the result is normalised.
inline Quaternion Slerp(Quaternion a, Quaternion b, const SlerpEnds& e, double t) {
  double wa, wb;
  if (e.straight) {
    wa = 1 - t;
    wb = t;
  } else {
    wa = std::sin((1 - t) * e.theta) / e.s;
    wb = std::sin(t * e.theta) / e.s;
  }
  wb *= e.negate ? -1.0 : 1.0;
  double x = wa * a.x + wb * b.x, y = wa * a.y + wb * b.y, z = wa * a.z + wb * b.z, w = wa * a.w + wb * b.w;
  const double m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12) return b;
  return {float(x / m), float(y / m), float(z / m), float(w / m)};
}

inline Quaternion TweenLerp(Quaternion a, Quaternion b, double t) { return Slerp(a, b, MeasureSlerp(a, b), t); }

}  // namespace engine
