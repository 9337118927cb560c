#pragma once
// The steering sums the academy's vehicles (the bus and the tank) share: directions seen from above,
// their angles, and the turn of a vehicle's heading towards a direction at its turning speed.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace Objects::steering {

// Angles are compared with this much slack, so a turn built as exactly 160° counts as 160°.
inline constexpr float kAngleSlack = 1e-3f;

inline engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

inline float Yaw(engine::Vector3 v) { return std::atan2(v.x, v.z) * engine::kRad2Deg; }

// The angle (0..180 degrees) between two directions seen from above.
inline float PlanarAngle(engine::Vector3 a, engine::Vector3 b) {
  const float d = std::fmod(Yaw(a) - Yaw(b) + 540.0f, 360.0f) - 180.0f;
  return std::fabs(d);
}

// Turns the heading towards the desired direction by at most rotationSpeed × dt degrees (at once when
// the turning speed is not positive).
inline void TurnTowards(engine::Transform* t, engine::Vector3 desired, float rotationSpeed, float dt) {
  const float want = Yaw(desired);
  const float have = t->eulerAngles().y;
  float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
  const float most = rotationSpeed * dt;
  if (rotationSpeed > 0) delta = std::clamp(delta, -most, most);
  t->SetRotation(engine::Quaternion::Euler(0, have + delta, 0));
}

}  // namespace Objects::steering
