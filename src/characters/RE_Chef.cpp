/*
 * Runs a cook's working day as a chain of meta-events keyed by MetaEventName. OnEnter picks the
 * link to start from by the registered point and by where the cook stands, and MoveNextTarget goes
 * from each link to the following one. During Work, RoleActionCondition hands the pacing of the
 * actions to the check shared with the other staff. The chain ends at the staff point, where the
 * cook is taken out of the game manager.
 */
#include "characters/RE_Chef.h"

#include "characters/Chef.h"
#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/RE_GoToWork.h"
#include "data/GameConfigManager.h"
#include "simulation/GameManager.h"
#include "world/Room.h"

namespace RE {

namespace {

using Name = RE_Chef::MetaEventName;

constexpr int32_t Key(Name name) { return static_cast<int32_t>(name); }

}  // namespace

// _chef stays null when the owner is no Chef, and the work check then does nothing.
RE_Chef::RE_Chef(Role* owner) : RoleEvent(owner), _chef(dynamic_cast<::Chef*>(owner)) {
  using namespace MetaEvents;
  AddMetaEvent(Key(Name::EnterSchool), std::make_unique<EnterSchool>(role));
  AddMetaEvent(Key(Name::EnterRoom), std::make_unique<EnterRoom>(role));
  AddMetaEvent(Key(Name::Work), std::make_unique<Work>(role, true));
  AddMetaEvent(Key(Name::OutRoom), std::make_unique<OutRoom>(role));
  MakeOutSchool();
}

void RE_Chef::MakeOutSchool() { AddMetaEvent(Key(Name::OutSchool), RE_GoToWork::ToStaffPoint(role)); }

void RE_Chef::OnEnter() {
  RoleEvent::OnEnter();
  MakeOutSchool();
  // Every action of a cook plays once.
  GetMetaEvent(Key(Name::Work))->SetActionLasting(false);
  // A point of 0 means no post: the cook skips the room and walks straight to the staff point.
  // Otherwise it joins the chain as far along as it already is.
  const uint32_t point = role->RegisterPointUid();
  if (point == 0) {
    EnterEvent(Key(Name::OutSchool), false);
  } else if (!role->IsInSchool) {
    EnterEvent(point, Key(Name::EnterSchool));
  } else if (role->IsInRoom) {
    EnterEvent(point, Key(Name::Work));
  } else {
    EnterEvent(point, Key(Name::EnterRoom));
  }
}

void RE_Chef::RoleActionCondition() {
  // The check completes the step of whichever meta-event is current, so outside Work it would
  // complete a step of a walk instead.
  if (curMENameEnum() != Name::Work || !_chef) return;
  RE_GoToWork::CheckWorkStep(*this, _chef->ChefIsToStudentWork(), _chef->ChefIsWorking());
}

void RE_Chef::MoveNextTarget() {
  switch (curMENameEnum()) {
    case Name::EnterSchool:
      EnterEvent(Key(Name::EnterRoom), false);
      return;
    case Name::EnterRoom:
      EnterEvent(Key(Name::Work), false);
      return;
    case Name::Work:
      if (_isLoopStep) {
        _isLoopStep = false;
        ChefHangOut();
        return;
      }
      EnterEvent(Key(Name::OutRoom), false);
      return;
    case Name::HangOut:
      if (_isLoopStep) {
        _isLoopStep = false;
        EnterEvent(Key(Name::Work), false);
        return;
      }
      EnterEvent(Key(Name::OutRoom), false);
      return;
    case Name::OutRoom:
      EnterEvent(Key(Name::OutSchool), false);
      return;
    case Name::OutSchool:
      // Leaving the manager comes before the routine's own exit; without a manager the routine
      // still ends.
      if (GameManager* gm = GameManager::GetInstance()) gm->RemoveRole(role);
      OnExit();
      return;
  }
}

void RE_Chef::WorkToHangOut(bool isEnd) {
  setCurMENameEnum(Name::Work);
  _isLoopStep = isEnd;
  MoveNextTarget();
}

void RE_Chef::HangOutToWork(bool isEnd) {
  setCurMENameEnum(Name::HangOut);
  _isLoopStep = isEnd;
  MoveNextTarget();
}

void RE_Chef::ChefHangOut() {
  auto* stroll = dynamic_cast<MetaEvents::IdleWalk*>(GetMetaEvent(Key(Name::HangOut)));
  Room* room = _chef ? _chef->WorkRoom() : nullptr;
  if (!stroll || !room || !room->FocusTransform) return;
  stroll->SetRandomPosition(room->FocusTransform->position(), kHangOutRadius);
}

}  // namespace RE
