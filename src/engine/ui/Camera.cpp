/*
 * Converts points between world, viewport and screen space, and keeps the list of live cameras
 * from which the main and active ones are picked. The screen versions only scale by the pixel size
 * around the viewport versions. World-to-view conversions read a cached view, rebuilt by NewView
 * when CurrentView finds a changed input, while rays and view-to-world conversions read the
 * transform afresh.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Half the view's extent at distance 1 along forward (perspective) or at any distance (orthographic),
// in world units: (half width, half height).
Vector2 HalfExtent(const Camera& camera) {
  // With the default 1080 x 1920 screen the aspect is 0.5625, so an orthographicSize of 5 gives
  // (2.8125, 5).
  const float a = camera.aspect();
  if (camera.orthographic) return {camera.orthographicSize * a, camera.orthographicSize};
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
  return {tanHalf * a, tanHalf};
}

}  // namespace

Camera::Camera() { live_.push_back(this); }

Camera::~Camera() {
  // The last entry fills the gap, so removal doesn't keep the list's order; lookups get theirs
  // from FindAmong.
  auto it = std::find(live_.begin(), live_.end(), this);
  *it = live_.back();
  live_.pop_back();
}

std::vector<Camera*> Camera::AllActive() {
  if (!World::HasCurrent()) return {};
  return World::Current().FindAmong(live_);
}

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  // The list also holds unattached cameras, hence the gameObject() test before the tag is
  // compared. Unlike AllActive, this also drops disabled cameras.
  std::vector<Camera*> tagged;
  for (Camera* c : live_)
    if (c->gameObject() && c->enabled() && c->CompareTag("MainCamera")) tagged.push_back(c);
  // The first of them a search of the scenes meets.
  const std::vector<Camera*> found = World::Current().FindAmong(tagged);
  return found.empty() ? nullptr : found.front();
}

// The floor of 1 keeps aspect() and the divisions by pixel size from dividing by zero.
float Camera::pixelWidth() const { return static_cast<float>(std::max(1, Screen::width)); }
float Camera::pixelHeight() const { return static_cast<float>(std::max(1, Screen::height)); }
float Camera::aspect() const { return pixelWidth() / pixelHeight(); }

Ray Camera::ViewportPointToRay(Vector2 v) const {
  const Transform* t = transform();
  const Vector2 half = HalfExtent(*this);
  const float nx = v.x * 2.0f - 1.0f;  // -1 .. 1 across the view
  const float ny = v.y * 2.0f - 1.0f;
  const Vector3 across = t->right() * (nx * half.x) + t->up() * (ny * half.y);
  if (orthographic) return Ray(t->position() + across, t->forward());
  // across is the offset at distance 1, so it is added to forward itself: viewport (0.5, 0.5)
  // gives exactly forward.
  return Ray(t->position(), t->forward() + across);
}

Ray Camera::ScreenPointToRay(Vector2 p) const { return ViewportPointToRay({p.x / pixelWidth(), p.y / pixelHeight()}); }

namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

[[gnu::noinline, gnu::cold]] const Camera::View& Camera::NewView(uint64_t placement) const {
  // One counter serves all cameras, so two views never share a version, and 0 stays free for "none
  // computed".
  static uint64_t views = 0;
  const Transform* t = transform();
  view_.version = ++views;
  view_.placement = placement;
  view_.orthographic = orthographic;
  view_.orthographicSize = Bits(orthographicSize);
  view_.fieldOfView = Bits(fieldOfView);
  view_.screenWidth = static_cast<uint32_t>(Screen::width);
  view_.screenHeight = static_cast<uint32_t>(Screen::height);
  view_.inverseRotation = t->rotation().Inverse();
  view_.position = t->position();
  view_.half = HalfExtent(*this);
  return view_;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const View& view = CurrentView();
  const Vector3 local = view.inverseRotation * (world - view.position);
  const Vector2 half = view.half;
  // A perspective view widens with distance; a point on the camera's plane has no place on it.
  const float spread = orthographic ? 1.0f : local.z;
  // Behind a perspective camera the negative spread mirrors the point: local (1, 0, -2) with
  // half.x 0.5 gives x = 0, the left edge. Callers must check the sign of z.
  if (std::fabs(spread) < 1e-7f) return {0.5f, 0.5f, local.z};
  return {(local.x / (half.x * spread) + 1.0f) * 0.5f, (local.y / (half.y * spread) + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Transform* t = transform();
  const Vector2 half = HalfExtent(*this);
  // In perspective, z = 0 collapses every x and y onto the camera's position.
  const float spread = orthographic ? 1.0f : v.z;
  const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  return t->position() + t->right() * (nx * half.x * spread) + t->up() * (ny * half.y * spread) + t->forward() * v.z;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
  return ViewportToWorldPoint({p.x / pixelWidth(), p.y / pixelHeight(), p.z});
}

}  // namespace engine
