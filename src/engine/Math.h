/*
 * Plain value types for vectors, rotations and colours, computed inline with no state kept between
 * calls. Angles come in as degrees: AngleAxis turns one into a quaternion, Euler multiplies three
 * of those, and LookRotation works out yaw and pitch and hands them to Euler. EulerAngles goes the
 * other way and takes its y from EulerY, so both report the same yaw. Rotating a vector and
 * Inverse rely on the quaternion having unit length, which no operation here restores.
 */
#pragma once
// Small vector, rotation and colour types for the scene model.
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector3 Scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // A length of 1e-5 or less gives the zero vector instead of dividing by almost nothing, so
  // callers can't count on unit length.
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // t is not clamped, unlike in the float Lerp below: t = 2 between 0 and 10 gives 20 here but 10
  // there.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
    Vector3 d = target - cur;
    float m = d.Magnitude();
    // Returning the target itself once it is within reach prevents overshoot; the second test
    // keeps d / m from dividing by zero when maxDelta is negative.
    if (m <= maxDelta || m < 1e-6f) return target;
    return cur + d / m * maxDelta;
  }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Unit quaternion rotation. Euler angles are in degrees, applied Z, then X, then Y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {}; }
  constexpr bool operator==(const Quaternion&) const = default;

  // a * b turns by b first and then by a, so swapping the factors changes the rotation.
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Expands q * v * inverse(q) into two cross products. For 90 degrees about up, forward (0, 0, 1)
  // gives t = (1.41, 0, 0) and ends at (1, 0, 0).
  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  Quaternion Inverse() const { return {-x, -y, -z, w}; }

  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.Normalized();
    // Half the angle, because rotating a vector applies the quaternion on both sides.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  static Quaternion Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) * AngleAxis(ez, Vector3::Forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // Rotation whose forward (+Z) points along dir, with up kept as close to +Y as possible.
  static Quaternion LookRotation(Vector3 dir) {
    Vector3 f = dir.Normalized();
    if (f.SqrMagnitude() < 1e-8f) return Identity();
    float yaw = std::atan2(f.x, f.z) * kRad2Deg;
    // A positive turn about +X tips +Z downwards, hence the minus: straight up gives pitch -90.
    // The clamp stops a rounding error past 1 from making asin return NaN.
    float pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, f.y))) * kRad2Deg;
    return Euler(pitch, yaw, 0);
  }
  Vector3 EulerAngles() const;
  // EulerAngles().y alone, by the same arithmetic.
  float EulerY() const;
};

inline Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): Y * X * Z order.
  float sinx = 2.0f * (w * x - y * z);
  sinx = std::fmax(-1.0f, std::fmin(1.0f, sinx));
  // asin stays within 90 degrees either way, so a larger x turn comes back as other angles for the
  // same rotation: Euler(100, 0, 0) reads as about (80, 180, 180).
  float ex = std::asin(sinx);
  float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  // Negative angles move up one full turn, so -90 reads as 270.
  auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
  return {wrap(ex * kRad2Deg), EulerY(), wrap(ez * kRad2Deg)};
}

inline float Quaternion::EulerY() const {
  const float d = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
  return d < 0 ? d + 360.0f : d;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
};

// NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace engine
