#pragma once
// The path agent of a character: the engine's path-following agent, linked to the role on the same
// object, which hears the arrival signal and hands it to the role's current routine. Vehicles and the
// graduation instructor, which are not roles, use the engine's agent directly.
#include "engine/Object.h"
#include "engine/nav/PathAgent.h"

class Role;

class CustomAI : public engine::nav::PathAgent {
 public:
  // The role on the same object, looked up when the agent comes to life; may be absent.
  engine::Weak<Role> m_role;

  void Awake() override;
  // The speed over the ground plane, in units per second (vertical motion does not count).
  float CurrentSpeed() const;

 protected:
  void OnTargetReached() override;
};
