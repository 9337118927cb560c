/*
 * Puts a student at the scene of a bad event, keeps it standing there with its animation, and then
 * walks it away. SpecialBad has to be filled in before OnEnter, which reads the place, the room
 * and the animation from it. After that MoveNextTarget picks the following step from two facts:
 * whether the role is in a room and whether its registered point is nonzero. GetEndName weighs the
 * same two facts.
 */
#include "characters/RE_StudentSpecial.h"

#include <algorithm>

#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/Role.h"
#include "engine/GameObject.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "world/Building.h"
#include "world/Room.h"

namespace RE {

namespace {

using Name = RE_StudentSpecial::MetaEventName;

constexpr int32_t Key(Name name) { return static_cast<int32_t>(name); }

}  // namespace

RE_StudentSpecial::RE_StudentSpecial(Role* owner) : RoleEvent(owner) {
  using namespace MetaEvents;
  AddMetaEvent(Key(Name::DoNothing), std::make_unique<DoNothing>(owner));
  AddMetaEvent(Key(Name::OutRoom), std::make_unique<OutRoom>(owner));
  AddMetaEvent(Key(Name::OutSchool), std::make_unique<GotoTarget>(owner, nullptr, engine::Vector3{}));
}

void RE_StudentSpecial::OnEnter() {
  RoleEvent::OnEnter();
  // The constructor registers this step without a target, so the leave point has to be supplied
  // before the step is entered.
  if (PathManager* pm = PathManager::GetInstance())
    static_cast<MetaEvents::GotoTarget*>(GetMetaEvent(Key(Name::OutSchool)))->SetTarget(pm->LeavePoint.Get());
  CurMEName = Key(Name::DoNothing);
  GetMetaEvent(CurMEName)->OnEnter();

  const std::vector<engine::Weak<Role>>& roles = SpecialBad._targetRoles;
  const auto at = std::find_if(roles.begin(), roles.end(), [this](const engine::Weak<Role>& r) { return r == role; });
  // A role missing from the list takes index 0, and n is at least 1, so an empty list counts as a
  // lone participant and the angle is not divided by zero.
  const int32_t i = at == roles.end() ? 0 : static_cast<int32_t>(at - roles.begin());
  const int32_t n = std::max<int32_t>(1, static_cast<int32_t>(roles.size()));
  engine::Transform* t = role->transform();
  if (engine::Transform* point = SpecialBad.hannpenPoint.Get()) {
    if (n == 1) {
      t->SetPosition(point->position());
      t->SetRotation(point->rotation());
    } else {
      // A ring about the incident point, everyone facing its middle.
      const engine::Vector3 d =
          engine::Quaternion::AngleAxis(360.0f / static_cast<float>(n) * static_cast<float>(i), engine::Vector3::Up()) *
          engine::Vector3::Forward();
      // With n = 4, index 1 is turned 360 / 4 * 1 = 90 degrees and stands 1.5 from the point.
      t->SetPosition(point->position() + d * kRingRadius);
      t->SetRotation(engine::Quaternion::LookRotation(d * -1.0f));
    }
  }
  Building* building = SpecialBad.building.Get();
  Room* onlyRoom = building && building->rooms.size() == 1 ? building->rooms.front().Get() : nullptr;
  // IsInRoom set here is what later makes the way out begin with OutRoom.
  if (onlyRoom) {
    role->IsInRoom = true;
    role->SetRoomTarget(onlyRoom->id);
    role->SetTargetUid(onlyRoom->Uid);
  } else {
    role->IsInRoom = false;
  }
  const std::vector<ActionConfig>& actions = SpecialBad.ActionConfigs;
  if (!actions.empty()) {
    // With fewer actions than participants everyone plays the first: 2 actions for 3 students give
    // entry 0, while 3 actions give entries 0, 1 and 2.
    const size_t entry = actions.size() < static_cast<size_t>(n) ? 0 : static_cast<size_t>(i);
    role->PlayAni(actions[std::min(entry, actions.size() - 1)].aniName);
  }
}

// Not a plain getter: in the last case it also exits the standing step if that is still running.
int32_t RE_StudentSpecial::GetEndName() {
  if (role->RegisterPointUid() == 0) return Key(Name::OutSchool);
  if (role->IsInRoom) return Key(Name::OutRoom);
  // Outside every room a student with a bed simply stops standing there.
  if (MetaEvents::MetaEvent* nothing = GetMetaEvent(Key(Name::DoNothing));
      nothing && nothing->RunState == MetaEvents::MetaEventState::Running)
    nothing->OnExit();
  return Key(Name::DoNothing);
}

void RE_StudentSpecial::MoveNextTarget() {
  const bool registered = role->RegisterPointUid() != 0;
  switch (static_cast<Name>(CurMEName)) {
    case Name::OutSchool:
      if (GameManager* gm = GameManager::GetInstance()) gm->RemoveRole(role);
      OnExit();
      return;
    case Name::OutRoom:
      if (registered) {
        OnExit();
        return;
      }
      // No registered point means no life here to return to, so the walk goes on out of the school
      // and ends in RemoveRole.
      EnterEvent(Key(Name::OutSchool), false);
      return;
    case Name::DoNothing:
      if (role->IsInRoom) {
        EnterEvent(Key(Name::OutRoom), false);
      } else if (registered) {
        OnExit();
      } else {
        EnterEvent(Key(Name::OutSchool), false);
      }
      return;
  }
}

}  // namespace RE
