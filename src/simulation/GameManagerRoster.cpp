// The game manager's roster of live characters and its frame step.
#include "characters/Role.h"
#include "characters/RoleRoster.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "simulation/GameManager.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"

GameManager::GameManager() : _roleDic(std::make_unique<RoleRoster>()) {}
GameManager::~GameManager() = default;

bool GameManager::IsCheckingStudents() {
  return TimeManager::HasInstance() && TimeManager::GetInstance()->IsCheckStudentProperty;
}

void GameManager::AddRole(RoleID id, Role* role) {
  if (!role) return;
  if (id == RoleID::XueSheng && IsCheckingStudents()) {
    _willAddStudentList.emplace_back(role);
    return;
  }
  _roleDic->Add(id, role);
}

void GameManager::RemoveRole(Role* role) {
  if (!role || !_roleDic->HasList(role->RoleId)) return;
  role->SetRegisterPointUid(0);
  role->StopAllRoutines();
  _removeList.emplace_back(role);
}

void GameManager::Update() {
  if (!_willAddStudentList.empty() && !IsCheckingStudents()) {
    std::vector<engine::Weak<Role>> waiting;
    waiting.swap(_willAddStudentList);
    for (const engine::Weak<Role>& w : waiting)
      if (Role* role = w.Get()) AddRole(RoleID::XueSheng, role);
  }
  if (!_removeList.empty() && !IsCheckingStudents() && Spawner::IsInit) {
    std::vector<engine::Weak<Role>> leaving;
    leaving.swap(_removeList);
    for (const engine::Weak<Role>& w : leaving) {
      Role* role = w.Get();
      if (!role) continue;
      _roleDic->Remove(role);
      engine::Destroy(role->gameObject());
    }
  }
}

bool GameManager::IsRegisteredAt(RoleID roleId, uint32_t pointUid) const {
  for (const Role* r : _roleDic->At(RoleRoster::Index::Register, pointUid))
    if (r->RoleId == roleId) return true;
  return false;
}
