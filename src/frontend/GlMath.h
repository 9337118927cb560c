#pragma once
// 4 x 4 matrices for the renderer, column-major as OpenGL reads them.
#include <array>
#include <cmath>

#include "engine/Math.h"

namespace frontend {

struct Mat4 {
  std::array<float, 16> m{};  // m[column * 4 + row]

  static Mat4 Identity() {
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
  }
  float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  engine::Vector3 TransformPoint(engine::Vector3 p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    return w != 0 ? engine::Vector3{x / w, y / w, z / w} : engine::Vector3{x, y, z};
  }

  // Translation, rotation and scale in that order of application reversed: T * R * S.
  static Mat4 TRS(engine::Vector3 t, engine::Quaternion q, engine::Vector3 s) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r = Identity();
    r.at(0, 0) = (1 - 2 * (y * y + z * z)) * s.x;
    r.at(1, 0) = (2 * (x * y + w * z)) * s.x;
    r.at(2, 0) = (2 * (x * z - w * y)) * s.x;
    r.at(0, 1) = (2 * (x * y - w * z)) * s.y;
    r.at(1, 1) = (1 - 2 * (x * x + z * z)) * s.y;
    r.at(2, 1) = (2 * (y * z + w * x)) * s.y;
    r.at(0, 2) = (2 * (x * z + w * y)) * s.z;
    r.at(1, 2) = (2 * (y * z - w * x)) * s.z;
    r.at(2, 2) = (1 - 2 * (x * x + y * y)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }

  // The inverse of a rotation and translation (no scale): the view matrix of a camera at t turned by q.
  // The camera looks along its +Z; the view space looks along -Z, so z is flipped.
  static Mat4 View(engine::Vector3 t, engine::Quaternion q) {
    const engine::Quaternion inv = q.Inverse();
    const engine::Vector3 it = inv * (t * -1.0f);
    Mat4 r = TRS(it, inv, {1, 1, 1});
    for (int c = 0; c < 4; ++c) r.at(2, c) = -r.at(2, c);
    return r;
  }

  // Orthographic projection of the box [l, r] x [b, t] x [-near, -far] to clip space.
  static Mat4 Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o = Identity();
    o.at(0, 0) = 2 / (r - l);
    o.at(1, 1) = 2 / (t - b);
    o.at(2, 2) = -2 / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
  }
  static Mat4 Perspective(float fovYDegrees, float aspect, float n, float f) {
    const float k = 1.0f / std::tan(fovYDegrees * engine::kDeg2Rad * 0.5f);
    Mat4 p;
    p.at(0, 0) = k / aspect;
    p.at(1, 1) = k;
    p.at(2, 2) = (f + n) / (n - f);
    p.at(2, 3) = 2 * f * n / (n - f);
    p.at(3, 2) = -1;
    return p;
  }
};

}  // namespace frontend
