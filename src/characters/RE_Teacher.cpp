/*
 * Runs a teacher through a class, either at a lectern or on a tank. Both routines get their point
 * from TakeClassPoint, enter the room with it, and go through EnterRoom, ShangKe and OutRoom in
 * that order as MoveNextTarget is called. RoleActionCondition ends the lesson step once its
 * condition fails. Without a point the routine finishes inside OnEnter and names the teacher's
 * work routine as its successor.
 */
#include "characters/RE_Teacher.h"

#include <memory>

#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/MetaEventsTank.h"
#include "characters/RE_GoToWork.h"
#include "characters/Role.h"
#include "characters/Teacher.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "simulation/GameManager.h"
#include "world/Room.h"

namespace RE {

namespace {

template <typename Name>
constexpr int32_t Key(Name name) {
  return static_cast<int32_t>(name);
}

// The entry both class routines share: the lectern point the teacher chose, or a free one now; the
// choice is cleared and the room checks its missing-staff tip. 0 when there is no point.
uint32_t TakeClassPoint(Role* role) {
  GameManager* gm = GameManager::GetInstance();
  uint32_t target = role->WishTargetUid();
  if (target == 0 && gm) target = gm->GetNoTeacherTargetJiangTaiPoint();
  // Cleared before the check for 0, so a chosen point serves one run and the next starts from a
  // fresh choice or a free point.
  role->SetWishTargetUid(0);
  if (target == 0) {
    engine::LogWarning("{}: no free lectern point for the class; back to the post", role->gameObject()->name());
    return 0;
  }
  if (Room* room = gm ? gm->GetRoom(target) : nullptr) room->CheckLackWorker();
  return target;
}

}  // namespace

// ---------------------------------------------------------------- RE_GoToShangKe

RE_GoToShangKe::RE_GoToShangKe(Role* owner) : RoleEvent(owner), _teacher(dynamic_cast<::Teacher*>(owner)) {
  using namespace MetaEvents;
  AddMetaEvent(Key(MetaEventName::EnterRoom), std::make_unique<EnterRoom>(role));
  AddMetaEvent(Key(MetaEventName::ShangKe), std::make_unique<ShangKe>(role));
  AddMetaEvent(Key(MetaEventName::OutRoom), std::make_unique<OutRoom>(role));
  MakeOutSchool();
}

// Called by the constructor and again by OnEnter, so that ToStaffPoint is asked anew for a run
// that has a class to hold.
void RE_GoToShangKe::MakeOutSchool() { AddMetaEvent(Key(MetaEventName::OutSchool), RE_GoToWork::ToStaffPoint(role)); }

void RE_GoToShangKe::OnEnter() {
  RoleEvent::OnEnter();
  const uint32_t target = TakeClassPoint(role);
  if (target == 0) {
    // The successor is set before OnExit, so that it is already in place when the routine ends.
    _nextEvent = _teacher ? _teacher->WorkRoutine() : nullptr;
    OnExit();
    return;
  }
  MakeOutSchool();
  EnterEvent(target, Key(MetaEventName::EnterRoom));
}

void RE_GoToShangKe::RoleActionCondition() {
  if (curMENameEnum() != MetaEventName::ShangKe) return;
  MetaEvents::MetaEvent* lesson = CurrentMetaEvent();
  if (!lesson || !_teacher) return;
  // Off duty, or no class counts any more (one that is about to open keeps the teacher at the lectern).
  if (!_teacher->IsWorking() || !_teacher->AnyWindowCounts()) lesson->SetStepCompleted();
}

void RE_GoToShangKe::MoveNextTarget() {
  switch (curMENameEnum()) {
    case MetaEventName::EnterRoom:
      EnterEvent(Key(MetaEventName::ShangKe), false);
      return;
    case MetaEventName::ShangKe:
      EnterEvent(Key(MetaEventName::OutRoom), false);
      return;
    case MetaEventName::OutRoom:
      // Duty is read again after the walk out of the room, so a shift that ended during the lesson
      // or the walk sends the teacher on to OutSchool.
      if (role->IsWorking())
        OnExit();
      else
        EnterEvent(Key(MetaEventName::OutSchool), false);
      return;
    case MetaEventName::OutSchool:
      // The role is taken off the game's list before the routine closes.
      if (GameManager* gm = GameManager::GetInstance()) gm->RemoveRole(role);
      OnExit();
      return;
  }
}

// ---------------------------------------------------------------- RE_GoToDrive

RE_GoToDrive::RE_GoToDrive(Role* owner) : RoleEvent(owner), _teacher(dynamic_cast<::Teacher*>(owner)) {
  using namespace MetaEvents;
  // The same three step names as in the classroom routine, but backed by garage and tank events;
  // there is no OutSchool step here.
  AddMetaEvent(Key(MetaEventName::EnterRoom), std::make_unique<EnterGarage>(role));
  AddMetaEvent(Key(MetaEventName::ShangKe), std::make_unique<DriveTank>(role));
  AddMetaEvent(Key(MetaEventName::OutRoom), std::make_unique<OutGarage>(role));
}

void RE_GoToDrive::OnEnter() {
  RoleEvent::OnEnter();
  const uint32_t target = TakeClassPoint(role);
  if (target == 0) {
    _nextEvent = _teacher ? _teacher->WorkRoutine() : nullptr;
    OnExit();
    return;
  }
  EnterEvent(target, Key(MetaEventName::EnterRoom));
}

void RE_GoToDrive::RoleActionCondition() {
  if (curMENameEnum() != MetaEventName::ShangKe) return;
  MetaEvents::MetaEvent* drive = CurrentMetaEvent();
  // Unlike the classroom routine this does not look at duty, so a shift that ends does not stop
  // the drive while a window counts.
  if (drive && _teacher && !_teacher->AnyWindowCounts()) drive->SetStepCompleted();
}

void RE_GoToDrive::MoveNextTarget() {
  switch (curMENameEnum()) {
    case MetaEventName::EnterRoom:
      EnterEvent(Key(MetaEventName::ShangKe), false);
      return;
    case MetaEventName::ShangKe:
      EnterEvent(Key(MetaEventName::OutRoom), false);
      return;
    case MetaEventName::OutRoom:
      // Out of the garage: the routine is over; the tank is still on its way back otherwise.
      if (!role->IsInRoom) OnExit();
      return;
  }
}

}  // namespace RE
