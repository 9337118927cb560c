// The game manager's roster of live characters, its frame step and the graduation ceremony.
#include "data/Config.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/Character.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"

// Roster changes are kept apart from the student check: students who arrive while it runs wait in
// one list, every removal waits in another, and Update carries both out once the check is over.
// The same Update then looks for graduates, so a ceremony sees the roster after that frame's
// changes. The waiting lists hold weak references, and entries whose character has gone are
// skipped.
GameManager::GameManager() : _roleDic(std::make_unique<RoleRoster>()) { ++_registryVersion; }
GameManager::~GameManager() { ++_registryVersion; }

bool GameManager::IsCheckingStudents() {
  return TimeManager::HasInstance() && TimeManager::GetInstance()->IsCheckStudentProperty;
}

void GameManager::AddRole(RoleID id, Character* role) {
  if (!role) return;
  if (id == RoleID::XueSheng && IsCheckingStudents()) {
    _willAddStudentList.emplace_back(role);
    return;
  }
  _roleDic->Add(id, role);
}

// The role stays listed until Update takes it out, but its registration point is cleared and its
// routines stop at once. A role whose kind never had a list is left untouched.
void GameManager::RemoveRole(Character* role) {
  if (!role || !_roleDic->HasList(role->RoleId)) return;
  role->SetRegisterPointUid(0);
  role->StopAllRoutines();
  _removeList.emplace_back(role);
}

void GameManager::Update() {
  if (!_willAddStudentList.empty() && !IsCheckingStudents()) {
    // Swapping first empties the member list, so an AddRole that queues again cannot disturb this
    // loop. Additions run before removals, so a student waiting in both lists is listed and then
    // removed.
    std::vector<engine::Weak<Character>> waiting;
    waiting.swap(_willAddStudentList);
    for (const engine::Weak<Character>& w : waiting)
      if (Character* role = w.Get()) AddRole(RoleID::XueSheng, role);
  }
  if (!_removeList.empty() && !IsCheckingStudents() && Spawner::IsInit) {
    std::vector<engine::Weak<Character>> leaving;
    leaving.swap(_removeList);
    for (const engine::Weak<Character>& w : leaving) {
      Character* role = w.Get();
      if (!role) continue;
      _roleDic->Remove(role);
      engine::Destroy(role->gameObject());
    }
  }
  CheckGraduation();
}

int32_t GameManager::GraduatingIndex(const Character* student) const {
  for (size_t i = 0; i < GraduatingStudents.size(); ++i)
    if (GraduatingStudents[i].Get() == student) return static_cast<int32_t>(i);
  return -1;
}

void GameManager::CheckGraduation() {
  if (!Global::IsLoadDone() || !Spawner::IsInit || !_roleDic->HasList(RoleID::XueSheng)) return;
  if (!TimeManager::HasInstance()) return;
  const int32_t hour = TimeManager::GetInstance()->Hour();
  if (hour != kGraduationMorningHour && hour != kGraduationEveningHour) return;
  // A non-empty list means a ceremony is still running; without this check, every frame of the
  // graduation hour would start another.
  if (!GraduatingStudents.empty()) return;
  // Only a student is registered, so the others in the students' list never graduate.
  for (Character* student : _roleDic->Of(RoleID::XueSheng))
    if (student->IsRegistered() && student->StudyValue() >= Config::STUDENT_PORPERTY_MAX && student->isCanChangeRE())
      GraduatingStudents.emplace_back(student);
  if (GraduatingStudents.empty()) return;
  if (!JiaoGuan.Get())
    if (Spawner* spawner = Spawner::GetInstance()) JiaoGuan = spawner->CreateJiaoGuan();
  // The instructor is placed before Init runs; without a command point he starts where he already
  // stands.
  if (Character* instructor = JiaoGuan.Get()) {
    PathManager* pm = PathManager::GetInstance();
    const auto* point = pm ? pm->ZhiHuiSuoPointDict.Find(JunYingID::Lu) : nullptr;
    if (engine::Transform* at = point ? point->Get() : nullptr)
      instructor->transform()->SetPosition(at->position());
    else
      engine::LogError("GameManager: no army command point to start the instructor at");
    instructor->Init();
  } else {
    engine::LogWarning("GameManager: no graduation instructor; the graduates do not wait for a speech");
  }
  // Walked on a copy: the list belongs to the ceremony, which its graduates end.
  const std::vector<engine::Weak<Character>> chosen = GraduatingStudents;
  // Each reference is resolved only at its turn, as an earlier graduate's BiYe may change what is
  // alive.
  for (const engine::Weak<Character>& w : chosen)
    if (Character* student = w.Get()) {
      EventManager::RemoveObjUI.BroadCastEvent(student->transform());
      student->BiYe();
    }
}

// The index mixes all kinds at a point, hence the filter by kind. A role passed to RemoveRole
// stops counting here before it leaves the roster.
bool GameManager::IsRegisteredAt(RoleID roleId, uint32_t pointUid) const {
  for (const Character* r : _roleDic->At(RoleRoster::Index::Register, pointUid))
    if (r->RoleId == roleId) return true;
  return false;
}
