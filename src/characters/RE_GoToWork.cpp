/*
 * Takes a member of staff from the room door to work and off to the staff point, one meta-event
 * after another. OnEnter chooses the first of them, RoleActionCondition completes work steps by
 * timer or at once when off duty, and MoveNextTarget picks the successor and finally removes the
 * role. ToStaffPoint and CheckWorkStep are static and keep their state in the role and routine
 * passed in, so another staff routine can use them too.
 */
#include "characters/RE_GoToWork.h"

#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/Worker.h"
#include "data/GameConfigManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"

namespace RE {

namespace {

using Name = RE_GoToWork::MetaEventName;

constexpr int32_t Key(Name name) { return static_cast<int32_t>(name); }

}  // namespace

RE_GoToWork::RE_GoToWork(Role* owner) : RoleEvent(owner), _worker(dynamic_cast<::Worker*>(owner)) {
  using namespace MetaEvents;
  AddMetaEvent(Key(Name::EnterRoom), std::make_unique<EnterRoom>(role));
  AddMetaEvent(Key(Name::Work), std::make_unique<Work>(role, true));
  AddMetaEvent(Key(Name::OutRoom), std::make_unique<OutRoom>(role));
  MakeOutSchool();
}

// WorkerPoint is read once, when the walk is made; a routine that must follow a changed point has
// to make the walk again. Without a path manager the target is null.
std::unique_ptr<MetaEvents::MetaEvent> RE_GoToWork::ToStaffPoint(Role* role) {
  PathManager* pm = PathManager::GetInstance();
  return std::make_unique<MetaEvents::GotoTarget>(role, pm ? pm->WorkerPoint.Get() : nullptr, engine::Vector3{});
}

void RE_GoToWork::MakeOutSchool() { AddMetaEvent(Key(Name::OutSchool), ToStaffPoint(role)); }

void RE_GoToWork::OnEnter() {
  RoleEvent::OnEnter();
  MakeOutSchool();
  // A courier's and a server's action plays once per service; the others loop theirs.
  const bool oneShot = role->RoleId == RoleID::DaFan || role->RoleId == RoleID::KuaiDiYuan;
  GetMetaEvent(Key(Name::Work))->SetActionLasting(!oneShot);
  const uint32_t point = role->RegisterPointUid();
  if (point == 0) {
    CurMEName = Key(Name::OutSchool);
    GetMetaEvent(CurMEName)->OnEnter();
  } else if (role->IsInSchool && role->IsInRoom) {
    // Both flags must be set to start at work; otherwise the worker goes through EnterRoom first.
    EnterEvent(point, Key(Name::Work));
  } else {
    EnterEvent(point, Key(Name::EnterRoom));
  }
}

void RE_GoToWork::RoleActionCondition() {
  if (curMENameEnum() != Name::Work) return;
  CheckWorkStep(*this, role->IsToStudentWork(), role->IsWorking());
}

// Serving takes precedence over working. Both count on the same checkTimer, so time gathered in
// one state carries over when the worker changes to the other.
void RE_GoToWork::CheckWorkStep(RoleEvent& routine, bool serving, bool working) {
  MetaEvents::MetaEvent* work = routine.CurrentMetaEvent();
  if (!work) return;
  if (serving) {
    const float useTime = GameConfigManager::instance().GetItemCheckTime(routine.role->RegisterPointUid());
    routine.checkTimer += CHECK_INTERVAL;
    if (routine.checkTimer > useTime) {
      routine.checkTimer = 0;
      work->SetStepCompleted();
    }
  } else if (working) {
    routine.checkTimer += CHECK_INTERVAL;
    // With checks 0.3 s apart, 16 of them give 4.8 s and the 17th gives 5.1 s, so a move ends
    // about every 5.1 s. Resetting to 0 drops the excess.
    if (routine.checkTimer >= kWorkMoveSeconds) {
      routine.checkTimer = 0;
      work->SetStepCompleted();
    }
  } else {
    // Off duty there is no waiting: the step is completed on this very check, whatever the timer
    // holds.
    work->SetStepCompleted();
  }
}

void RE_GoToWork::MoveNextTarget() {
  switch (curMENameEnum()) {
    case Name::EnterRoom:
      EnterEvent(Key(Name::Work), false);
      return;
    case Name::Work:
      EnterEvent(Key(Name::OutRoom), false);
      return;
    case Name::OutRoom:
      EnterEvent(Key(Name::OutSchool), false);
      return;
    case Name::OutSchool:
      if (GameManager* gm = GameManager::GetInstance()) gm->RemoveRole(role);
      OnExit();
      return;
  }
}

}  // namespace RE
