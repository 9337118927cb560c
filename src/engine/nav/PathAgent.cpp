#include "engine/nav/PathAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"

namespace engine::nav {

namespace {
// Slowest fraction of the maximum speed while stopping, so the end is reached in finite time.
constexpr float kMinStoppingFraction = 0.1f;

// std::fmod(x, 360), with the turn's usual range [0, 1080) done without the library call: there the
// remainder is x less 0, 360 or 720, and that difference is exact (the remainder is representable, and
// Sterbenz's lemma covers 360 <= x < 1440 for the subtraction of 360 or 720).
float Mod360(float x) {
  if (x >= 0.0f && x < 1080.0f) {
    if (x < 360.0f) return x;
    return x < 720.0f ? x - 360.0f : x - 720.0f;
  }
  return std::fmod(x, 360.0f);
}
}  // namespace

void PathAgent::SetDestination(Vector3 point) {
  destination_ = point;
  hasDestination_ = true;
}

void PathAgent::CancelSearch() {
  if (pending_ && World::HasCurrent()) World::Current().navigation().Cancel(pending_);
  pending_ = 0;
}

void PathAgent::SearchPath() {
  if (!hasDestination_) return;
  CancelSearch();
  searchedDestination_ = destination_;
  searchedOnce_ = true;
  Weak<PathAgent> self(this);
  pending_ = World::Current().navigation().RequestPath(graphName, transform()->position(), destination_,
                                                       [self](const Path& path) {
                                                         if (PathAgent* agent = self.Get()) {
                                                           agent->pending_ = 0;
                                                           agent->Follow(path);
                                                         }
                                                       });
}

void PathAgent::SetPath(const Path& path) {
  CancelSearch();
  Follow(path);
}

void PathAgent::ClearPath() {
  CancelSearch();
  path_ = Path{};
  legs_.clear();
  remainingKnown_ = false;
  next_ = 1;
  atEnd_ = false;
}

void PathAgent::Follow(const Path& path) {
  path_ = path;
  legs_.assign(path_.corners.size(), 0.0f);
  for (size_t i = 1; i < path_.corners.size(); ++i)
    legs_[i] = Vector3::Distance(path_.corners[i - 1], path_.corners[i]);
  remainingKnown_ = false;
  next_ = 1;
  if (path_.corners.empty()) {
    atEnd_ = false;
    return;
  }
  if (constrainInsideGraph && World::HasCurrent())
    if (Graph* graph = World::Current().navigation().FindGraph(graphName)) {
      const Vector3 here = transform()->position();
      if (auto onGraph = graph->NearestPoint(here); onGraph && PlanarDistance(*onGraph, here) > 0.01f)
        transform()->SetPosition(*onGraph);
    }
  // A new end out of reach makes the next arrival a new one.
  if (remainingDistance() > endReachedDistance) atEnd_ = false;
}

float PathAgent::remainingDistance() const {
  if (path_.corners.empty()) return std::numeric_limits<float>::infinity();
  const Transform* t = transform();
  const uint64_t placement = t->WorldPlacementVersion();
  if (remainingKnown_ && remainingNext_ == next_ && remainingPlacement_ == placement) return remaining_;
  return RemainingFrom(t->position(), placement);
}

float PathAgent::RemainingFrom(Vector3 here, uint64_t placement) const {
  // The sum depends on the position it is measured from, the corner walked towards and the path's
  // corners and legs; the path is only replaced through Follow and ClearPath, which forget the memo.
  // A position of the same bits read at another placement version gives the same sum.
  remainingPlacement_ = placement;
  if (remainingKnown_ && remainingNext_ == next_ && detail::SameBits(remainingFrom_, here)) return remaining_;
  float sum;
  if (next_ >= path_.corners.size()) {
    sum = Vector3::Distance(here, path_.corners.back());
  } else {
    // Summed from here onwards, leg by leg, as the walk goes.
    sum = Vector3::Distance(here, path_.corners[next_]);
    for (size_t i = next_ + 1; i < path_.corners.size(); ++i) sum += legs_[i];
  }
  remainingKnown_ = true;
  remainingNext_ = next_;
  remainingFrom_ = here;
  remaining_ = sum;
  return sum;
}

bool PathAgent::reachedDestination() const {
  if (!reachedEndOfPath()) return false;
  return !hasDestination_ || PlanarDistance(path_.end(), destination_) <= endReachedDistance;
}

void PathAgent::Move(float dt) {
  Transform* t = transform();
  const uint64_t placement = t->WorldPlacementVersion();
  const Vector3 start = t->position();
  const float remaining = RemainingFrom(start, placement);
  // Speed: up by the acceleration, down near the end.
  float target = maxSpeed;
  if (stoppingDistance > 0 && remaining < stoppingDistance)
    target = maxSpeed * std::max(kMinStoppingFraction, remaining / stoppingDistance);
  if (maxAcceleration > 0)
    speed_ = speed_ < target ? std::min(target, speed_ + maxAcceleration * dt) : target;
  else
    speed_ = target;
  // Along the corners, as far as this frame's step goes.
  float step = speed_ * dt;
  Vector3 p = start;
  while (step > 0 && next_ < path_.corners.size()) {
    const Vector3 corner = path_.corners[next_];
    const float d = Vector3::Distance(p, corner);
    if (d <= step) {
      p = corner;
      step -= d;
      ++next_;
    } else {
      p = Vector3::MoveTowards(p, corner, step);
      step = 0;
    }
  }
  t->SetPosition(p);
  velocity_ = dt > 0 ? (p - start) / dt : Vector3{};
  if (next_ >= path_.corners.size()) speed_ = 0;
  // Turn towards the way it goes, on the horizontal plane.
  Vector3 flat{p.x - start.x, 0, p.z - start.z};
  if (flat.SqrMagnitude() > 1e-10f) {
    // The heading, the facing and the turned rotation are pure functions of their inputs, kept with
    // the bits of those inputs: an agent walking straight meets the same ones frame after frame.
    if (!turn_.headingKnown || !detail::SameBits(turn_.flatX, flat.x) || !detail::SameBits(turn_.flatZ, flat.z)) {
      turn_.flatX = flat.x;
      turn_.flatZ = flat.z;
      turn_.heading = std::atan2(flat.x, flat.z) * kRad2Deg;
      turn_.headingKnown = true;
    }
    const float want = turn_.heading;
    const Quaternion rotation = t->rotation();
    if (!turn_.facingKnown || !detail::SameBits(turn_.faced, rotation)) {
      turn_.faced = rotation;
      turn_.facing = rotation.EulerY();
      turn_.facingKnown = true;
    }
    const float have = turn_.facing;
    float delta = Mod360(want - have + 540.0f) - 180.0f;
    const float most = rotationSpeed * dt;
    if (rotationSpeed > 0) delta = std::clamp(delta, -most, most);
    const float angle = have + delta;
    if (!turn_.turnedKnown || !detail::SameBits(turn_.angle, angle)) {
      turn_.angle = angle;
      turn_.turned = Quaternion::Euler(0, angle, 0);
      turn_.turnedKnown = true;
    }
    t->SetRotation(turn_.turned);
  }
}

void PathAgent::Update() {
  if (canSearch && hasDestination_ && (!searchedOnce_ || !(destination_ == searchedDestination_))) SearchPath();
  velocity_ = {};
  if (canMove && hasPath())
    Move(World::Current().time().deltaTime);
  else
    speed_ = 0;
  // The arrival signal, on the passage from not at the end to at it.
  const bool atEnd = reachedEndOfPath();
  if (atEnd && !atEnd_) {
    atEnd_ = true;
    OnTargetReached();
  } else if (!atEnd) {
    atEnd_ = false;
  }
}

void PathAgent::OnDisable() { CancelSearch(); }
void PathAgent::OnDestroy() { CancelSearch(); }

}  // namespace engine::nav
