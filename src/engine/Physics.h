#pragma once
// Taps on world objects: box colliders, ray casts against them, and the delivery of a tap to the object
// that was hit.
//
// A BoxCollider is a box (centre and size in its object's local space) that turns and scales with its
// object. Physics::Raycast finds the nearest collider that a ray enters, over the enabled colliders of
// active objects in the loaded scenes. Physics::Tap casts the ray and hands the tap to the hit object's
// click handlers: the components that also derive from IPointerClickHandler. When the hit object has
// none, its parent is asked, and so on up to the root, so a collider on a child (a floor, a label) can
// serve a handler on an ancestor. Every enabled handler of the first object that has one is called, in
// component order. The desktop front end turns a pointer release without drag into Tap(camera, point);
// tests call Tap with a ray.
#include <limits>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera;
class BoxCollider;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 size;
  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  bool Contains(Vector3 p) const;
  // Distance along the ray to where it enters the box; none when it misses or starts inside.
  std::optional<float> IntersectRay(const Ray& ray) const;
};

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vector3 point;
  float distance = 0;
};

class BoxCollider : public Component {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();

  // The world-space box that holds the turned and scaled collider.
  Bounds bounds() const;
  // Where the ray enters this collider within maxDistance; none when it misses, starts inside, or the
  // object is scaled to nothing on some axis.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity()) const;
};

// What a click handler learns of the tap: the ray it came along and what it hit.
struct PointerEvent {
  Ray ray;
  RaycastHit hit;
};

// Implemented by components that react to taps on their object (or on a child without handlers).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class Physics {
 public:
  Physics() = delete;

  // The nearest hit of the ray; ties go to the collider met first in hierarchy order.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());

  // Casts the ray and delivers the tap as described above. Returns the object whose handlers took it,
  // or nullptr when nothing was hit or no object up the hierarchy has a handler.
  static GameObject* Tap(const Ray& ray);
  // The same for a point on the screen (pixels, origin bottom left) seen through a camera.
  static GameObject* Tap(const Camera& camera, Vector2 screenPoint);

  // The ray from a camera through a screen point (pixels, origin bottom left; the screen size is
  // Screen::width x Screen::height): Camera::ScreenPointToRay. Orthographic cameras cast parallel rays
  // along their forward axis.
  static Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint);
};

// Registers BoxCollider with the component registry ("BoxCollider": center, size). Safe to call again.
void RegisterPhysicsComponents();

}  // namespace engine
