/*
 * Finds which box a ray strikes and passes taps on to click handlers. A screen point becomes a ray
 * through the camera, Physics::Raycast asks the active colliders for their entry distance and
 * keeps the smallest, and Tap climbs from the struck object until handlers are found. One slab
 * test, EntryParameter, serves both Bounds and BoxCollider; the collider first takes the ray into
 * its local space, where its box is axis-aligned. Colliders are looked up in the current World on
 * every cast, so no list needs updating when objects change.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-7f;

float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Slab test of the line origin + dir * t against the box [lo, hi]: the t where the line enters the box,
// none when it misses it, when the box lies behind the origin, or when the origin is inside.
std::optional<float> EntryParameter(Vector3 origin, Vector3 dir, Vector3 lo, Vector3 hi) {
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    const float o = Axis(origin, i), d = Axis(dir, i), a = Axis(lo, i), b = Axis(hi, i);
    // A line parallel to this pair of faces never crosses them, and dividing by d would give
    // infinities or NaN. It misses if it runs outside them; otherwise this axis sets no limit.
    if (std::fabs(d) < kEpsilon) {
      if (o < a || o > b) return std::nullopt;
      continue;
    }
    // From z = -5 along +z, a box from -0.5 to 0.5 gives t1 = 4.5 and t2 = 5.5, so the entry is
    // 4.5. A negative d yields them in reverse, hence the swap.
    float t1 = (a - o) / d, t2 = (b - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  if (tmin < 0) return std::nullopt;  // behind the origin, or the origin is inside
  return tmin;
}

// Checks the ancestors too, because a zero scale on any of them flattens the object and leaves its
// transform without an inverse.
bool HasDegenerateScale(const Transform* t) {
  for (; t; t = t->parent()) {
    const Vector3 s = t->localScale();
    if (std::fabs(s.x) < kEpsilon || std::fabs(s.y) < kEpsilon || std::fabs(s.z) < kEpsilon) return true;
  }
  return false;
}

// The pointers are not owning and the list is fixed before the first handler runs.
std::vector<IPointerClickHandler*> ClickHandlers(const GameObject* go) {
  std::vector<IPointerClickHandler*> out;
  for (const auto& c : go->components())
    if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

}  // namespace

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  return EntryParameter(ray.origin, ray.direction, min(), max());
}

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  const Vector3 e = size * 0.5f;
  Vector3 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
             std::numeric_limits<float>::infinity()};
  // Starting inverted, at +infinity and -infinity, lets the first corner set both ends.
  Vector3 hi = -lo;
  // Each bit of corner picks a side on one axis: 5 (binary 101) is +x, -y, +z.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{center.x + (corner & 1 ? e.x : -e.x), center.y + (corner & 2 ? e.y : -e.y),
                        center.z + (corner & 4 ? e.z : -e.z)};
    const Vector3 w = t->TransformPoint(local);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  return Bounds{(lo + hi) * 0.5f, hi - lo};
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  const Transform* t = transform();
  if (HasDegenerateScale(t)) return std::nullopt;
  // The object's transform is affine, so the ray parameter is the same in local and world space.
  const Vector3 localOrigin = t->InverseTransformPoint(ray.origin);
  // Must stay unnormalised, or the parameter would no longer be a world distance. With scale 2 and
  // a unit box 5 units away, the local origin is -2.5 and the step 0.5, so the face at -0.5 is
  // reached at 4, as in the world.
  const Vector3 localDir = t->InverseTransformPoint(ray.origin + ray.direction) - localOrigin;
  const Vector3 e = size * 0.5f;
  const std::optional<float> param = EntryParameter(localOrigin, localDir, center - e, center + e);
  if (!param || *param > maxDistance) return std::nullopt;
  RaycastHit hit;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.distance = *param;
  hit.point = ray.GetPoint(*param);
  return hit;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
  if (!World::HasCurrent()) return std::nullopt;
  std::optional<RaycastHit> best;
  for (BoxCollider* c : World::Current().FindObjectsOfType<BoxCollider>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto hit = c->Raycast(ray, maxDistance); hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

GameObject* Physics::Tap(const Ray& ray) {
  const std::optional<RaycastHit> hit = Raycast(ray);
  if (!hit) return nullptr;
  const PointerEvent event{ray, *hit};
  for (GameObject* go = hit->collider->gameObject(); go; go = go->parentObject()) {
    std::vector<IPointerClickHandler*> handlers = ClickHandlers(go);
    if (handlers.empty()) continue;
    // The handlers are parts of this object, so once it is destroyed the remaining pointers dangle
    // and must not be called.
    Weak<GameObject> target(go);
    for (IPointerClickHandler* h : handlers) {
      h->OnPointerClick(event);
      if (!target) break;  // a handler destroyed the object at once
    }
    return target.Get();
  }
  return nullptr;
}

GameObject* Physics::Tap(const Camera& camera, Vector2 screenPoint) {
  return Tap(ScreenPointToRay(camera, screenPoint));
}

Ray Physics::ScreenPointToRay(const Camera& camera, Vector2 screenPoint) {
  return camera.ScreenPointToRay(screenPoint);
}

void RegisterPhysicsComponents() {
  ComponentRegistry::Instance()
      .Register<BoxCollider>("BoxCollider")
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
}

}  // namespace engine
