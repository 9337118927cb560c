#pragma once
// Made-up characters for tests: a role on its own object whose registry answers (graduating, at work,
// the building it works in) are set directly, listed through the game manager like a spawned one; and
// the roster's characters as the roles they are.
#include <string>
#include <vector>

#include "characters/Role.h"
#include "engine/GameObject.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"

struct TestRole : Role {
  bool graduating = false;
  bool working = false;
  BuildingID workBuilding{};
  int32_t workBuildingIdx = -1;

  bool IsGraduation() const override { return graduating; }
  bool IsWorking() const override { return working; }
  BuildingID WorkBuildingId() const override { return workBuilding; }
  int32_t WorkBuildingIdx() const override { return workBuildingIdx; }
};

// A role of the kind heading for target, not listed anywhere yet.
inline TestRole* MakeTestRole(RoleID kind, uint32_t target = 0) {
  auto* role = engine::GameObject::Create(std::string("Test") + ToString(kind))->AddComponent<TestRole>();
  role->RoleId = kind;
  role->SetTargetUid(target);
  return role;
}

// The same, listed in the game manager's roster.
inline TestRole* AddTestRole(GameManager* gm, RoleID kind, uint32_t target = 0) {
  TestRole* role = MakeTestRole(kind, target);
  gm->AddRole(kind, role);
  return role;
}

// The roles of a list of the roster (every character the roster lists is a role), in its order.
inline std::vector<Role*> AsRoles(const std::vector<Character*>& listed) {
  std::vector<Role*> roles;
  roles.reserve(listed.size());
  for (Character* character : listed) roles.push_back(dynamic_cast<Role*>(character));
  return roles;
}
