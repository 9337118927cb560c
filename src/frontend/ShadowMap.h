#pragma once
// The shadow of the sun: one depth map drawn from the directional light over the part of the ground the
// camera sees, read back by the lit solids with a small filter. The light's box is fitted to the view's
// footprint (from the ground up to the roofs) with room round it and above it, so that whatever stands
// just outside the view still throws its shadow into it; its corner moves in whole texels, so that the
// edges of the shadows stay still while the view pans.
#include <epoxy/gl.h>

#include "engine/Math.h"
#include "frontend/GlMath.h"

namespace frontend {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // The depth texture and its framebuffer, size x size texels; false (logged) when the context cannot.
  bool Init(int size);
  // Fits the light's view to the ground the camera sees: viewProj is the camera's, lightDirection the
  // way the light travels, cameraRight the camera's right.
  void Fit(const Mat4& cameraViewProj, engine::Vector3 lightDirection, engine::Vector3 cameraRight);
  // Binds the map's framebuffer and viewport, cleared; the caller draws the casters with lightViewProj().
  void Begin();

  const Mat4& lightViewProj() const { return lightViewProj_; }
  // The fitted box's width and height across the light and its depth along it, in world units.
  float width() const { return width_; }
  float height() const { return height_; }
  float depth() const { return depth_; }
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

  // The lowest and the highest ground the fitted box covers.
  static constexpr float kGround = 0.0f;
  static constexpr float kRoofs = 9.0f;

 private:
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
  Mat4 lightViewProj_ = Mat4::Identity();
  float width_ = 1, height_ = 1, depth_ = 1;
};

}  // namespace frontend
