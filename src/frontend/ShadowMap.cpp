#include "frontend/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "frontend/Gl.h"

namespace frontend {

namespace {

// The inverse of a 4 x 4 matrix (cofactors); the identity for a singular one.
Mat4 Inverse(const Mat4& a) {
  const auto& m = a.m;
  Mat4 r;
  auto& inv = r.m;
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] -
           m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] +
           m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] -
           m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] +
            m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
            m[8] * m[2] * m[5];
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (std::fabs(det) < 1e-20f) return Mat4::Identity();
  for (float& v : inv) v /= det;
  return r;
}

// The world point of a point in normalised device coordinates.
engine::Vector3 Unproject(const Mat4& inverse, float x, float y, float z) { return inverse.TransformPoint({x, y, z}); }

// Where the line from a to b crosses the height y; a when it runs level.
engine::Vector3 AtHeight(engine::Vector3 a, engine::Vector3 b, float y) {
  const float dy = b.y - a.y;
  if (std::fabs(dy) < 1e-6f) return a;
  return a + (b - a) * ((y - a.y) / dy);
}

// How far back towards the light the box reaches beyond the roofs over the view, for whatever stands
// higher.
constexpr float kBehind = 10.0f;
// Room around the footprint for the shadows that fall into the view from just outside it: the sun at
// about 54 degrees throws the shadow of the highest roofs this far.
constexpr float kMargin = 8.0f;

}  // namespace

ShadowMap::~ShadowMap() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::Init(int size) {
  size_ = size;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  const std::string error = GlErrorText();
  if (!complete || !error.empty()) {
    engine::LogError("renderer: the shadow map cannot be made: {}", error.empty() ? "incomplete framebuffer" : error);
    return false;
  }
  return true;
}

void ShadowMap::Fit(const Mat4& cameraViewProj, engine::Vector3 lightDirection, engine::Vector3 cameraRight) {
  const engine::Vector3 dir = lightDirection.Normalized();
  // The light's view looks along the light with its x axis along the camera's right (as far as the light
  // allows), so that the view's footprint lies square in the map and fills it.
  engine::Vector3 x = cameraRight - dir * engine::Vector3::Dot(cameraRight, dir);
  if (x.SqrMagnitude() < 1e-6f) x = engine::Vector3::Cross(dir, {0, 0, 1});
  x = x.Normalized();
  const engine::Vector3 z = dir * -1.0f, y = engine::Vector3::Cross(z, x);
  Mat4 view = Mat4::Identity();
  const engine::Vector3 rows[3] = {x, y, z};
  for (int r = 0; r < 3; ++r) {
    view.at(r, 0) = rows[r].x;
    view.at(r, 1) = rows[r].y;
    view.at(r, 2) = rows[r].z;
  }
  // The view's footprint between the ground and the roofs: each corner ray of the camera, cut at both.
  const Mat4 inverse = Inverse(cameraViewProj);
  float lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = std::numeric_limits<float>::infinity();
    hi[k] = -std::numeric_limits<float>::infinity();
  }
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) {
      const engine::Vector3 nearPoint = Unproject(inverse, x, y, -1), farPoint = Unproject(inverse, x, y, 1);
      for (float height : {kGround, kRoofs}) {
        const engine::Vector3 p = view.TransformPoint(AtHeight(nearPoint, farPoint, height));
        const float v[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
          lo[k] = std::min(lo[k], v[k]);
          hi[k] = std::max(hi[k], v[k]);
        }
      }
    }
  // The box's corner snaps to whole texels on each axis, its size to whole texels too.
  const float width = hi[0] - lo[0] + 2 * kMargin, height = hi[1] - lo[1] + 2 * kMargin;
  const float texelX = width / static_cast<float>(std::max(1, size_));
  const float texelY = height / static_cast<float>(std::max(1, size_));
  const float left = std::floor((lo[0] - kMargin) / texelX) * texelX;
  const float bottom = std::floor((lo[1] - kMargin) / texelY) * texelY;
  // View space looks down -z: the near plane is the nearest point's -z, pulled back towards the light.
  const float nearPlane = -hi[2] - kBehind, farPlane = -lo[2] + kMargin;
  lightViewProj_ = Mat4::Ortho(left, left + width, bottom, bottom + height, nearPlane, farPlane) * view;
  width_ = width;
  height_ = height;
  depth_ = farPlane - nearPlane;
}

void ShadowMap::Begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace frontend
