#include "characters/CustomAI.h"

#include <cmath>

#include "characters/Role.h"

void CustomAI::Awake() {
  engine::nav::PathAgent::Awake();
  m_role = GetComponent<Role>();
  // Whichever of the two comes to life second links them both ways.
  if (Role* role = m_role.Get()) role->AI = this;
}

float CustomAI::CurrentSpeed() const {
  const engine::Vector3 v = velocity();
  return std::sqrt(v.x * v.x + v.z * v.z);
}

void CustomAI::OnTargetReached() {
  engine::nav::PathAgent::OnTargetReached();
  if (Role* role = m_role.Get()) role->ReachedCurrentTargetNode();
}
