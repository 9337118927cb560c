/*
 * Drives the supervisor as a small state machine whose choices depend on the hour, the room he
 * targets and the progress flags kept in SuGuan. MoveNextTarget runs when a step ends and picks
 * the next one; enterSushe and enterSuGuanShi pick a room and start EnterRoom with its Uid.
 * DoNothing hands control to his own script, which gives it back through StopDoNothing.
 */
#include "characters/RE_SuGuan.h"

#include <memory>

#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/SuGuan.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "simulation/GameManager.h"
#include "world/Building.h"
#include "world/Room.h"

namespace RE {

namespace {

template <typename Name>
constexpr int32_t Key(Name name) {
  return static_cast<int32_t>(name);
}

}  // namespace

// The cast gives null for an owner of another type, which is why the methods test _suGuan before
// using it.
RE_SuGuan::RE_SuGuan(Role* owner) : RoleEvent(owner), _suGuan(dynamic_cast<::SuGuan*>(owner)) {
  using namespace MetaEvents;
  AddMetaEvent(Key(MetaEventName::Idle), std::make_unique<IdleWalk>(role));
  AddMetaEvent(Key(MetaEventName::EnterRoom), std::make_unique<EnterRoom>(role));
  AddMetaEvent(Key(MetaEventName::DoNothing), std::make_unique<DoNothing>(role));
  AddMetaEvent(Key(MetaEventName::OutRoom), std::make_unique<OutRoom>(role));
}

void RE_SuGuan::StrollInWorkRoom() {
  Room* room = _suGuan ? _suGuan->WorkRoom.Get() : nullptr;
  auto* idle = static_cast<MetaEvents::IdleWalk*>(GetMetaEvent(Key(MetaEventName::Idle)));
  if (!room || !idle) return;
  // The stroll is centred on the room's focus transform when it has one, else on the room's own
  // transform.
  engine::Transform* centre = room->FocusTransform ? room->FocusTransform.Get() : room->transform();
  idle->SetRandomPosition(centre->position(), ::SuGuan::kStrollRadius);
}

void RE_SuGuan::OnEnter() {
  RoleEvent::OnEnter();
  StrollInWorkRoom();
  CurMEName = Key(MetaEventName::Idle);
  GetMetaEvent(CurMEName)->OnEnter();
}

void RE_SuGuan::EnterStep(MetaEventName name) { EnterEvent(Key(name), false); }

void RE_SuGuan::StopDoNothing() {
  // A call that comes during another step is ignored, so a late call cannot cut short a walk.
  if (CurME() != MetaEventName::DoNothing) return;
  MetaEvents::MetaEvent* waiting = CurrentMetaEvent();
  if (waiting && waiting->RunState == MetaEvents::MetaEventState::Running) waiting->OnExit();
  MoveNextTarget();
}

void RE_SuGuan::enterSushe() {
  Building* building = _suGuan ? _suGuan->mBuilding.Get() : nullptr;
  if (!building) {
    enterSuGuanShi();
    return;
  }
  // The flag is raised before the search for a bedroom and taken back below when the search finds
  // none.
  building->suGuanIsDaSao = true;
  if (Room* room = _suGuan->GetDaSaoSuShe()) {
    EnterEvent(room->Uid, Key(MetaEventName::EnterRoom));
    return;
  }
  // Marks the sweep as done, so that the Idle case no longer sends him out between 7 and 19;
  // rubbish creation is started again at the same time.
  _suGuan->IsEndDaSao = true;
  building->suGuanIsDaSao = false;
  building->StartCreateRubbish();
  enterSuGuanShi();
}

void RE_SuGuan::enterSuGuanShi() {
  Room* room = _suGuan ? _suGuan->WorkRoom.Get() : nullptr;
  if (!room) return;
  EnterEvent(room->Uid, Key(MetaEventName::EnterRoom));
  // Sets the stroll area now, so that it is ready when EnterRoom ends and Idle follows.
  StrollInWorkRoom();
}

void RE_SuGuan::MoveNextTarget() {
  if (!_suGuan) return;
  const int32_t h = _suGuan->Hour();
  GameManager* gm = GameManager::GetInstance();
  Room* target = gm ? gm->GetRoom(role->TargetUid()) : nullptr;
  Room* workRoom = _suGuan->WorkRoom.Get();
  switch (CurME()) {
    case MetaEventName::Idle:
      if (target && target == workRoom) {
        // Leaves his room when a duty of this hour is still open: at 8 with IsEndDaSao false he
        // goes out, with it true he strolls on. At 6 no duty applies and he strolls; at 3 he falls
        // through to DoNothing.
        if ((h == 5 && !_suGuan->IsEndQihuang) || (h >= 7 && h <= 19 && !_suGuan->IsEndDaSao) ||
            (h >= 23 && !_suGuan->IsEndShuiJiao))
          EnterStep(MetaEventName::OutRoom);
        else if (h >= 5)
          EnterStep(MetaEventName::Idle);
        else
          EnterStep(MetaEventName::DoNothing);
      } else {
        EnterStep(MetaEventName::DoNothing);
      }
      return;
    case MetaEventName::EnterRoom:
      if (!target) return;
      // A bedroom is handed to the script at once; the flags below matter just for other rooms.
      if (target->id == RoomID::BedRoom) {
        EnterStep(MetaEventName::DoNothing);
        _suGuan->SetAction(::SuGuan::SuGuanAction::ReachRoom);
        return;
      }
      _suGuan->SetAction(::SuGuan::SuGuanAction::Default);
      if (_suGuan->IsEndShuiJiao) {
        EnterStep(MetaEventName::DoNothing);
      } else if (!_suGuan->IsEndQihuang || _suGuan->isEndLaShi) {
        EnterStep(MetaEventName::Idle);
      } else {
        _suGuan->SetAction(::SuGuan::SuGuanAction::ToLaShi);
        EnterStep(MetaEventName::DoNothing);
      }
      return;
    case MetaEventName::DoNothing:
      if (!role->IsInRoom) {
        // The same hours as in the OutRoom case: from 7 to 19 he heads for a bedroom, otherwise
        // for his own room.
        if (h < 7 || h >= 20)
          enterSuGuanShi();
        else
          enterSushe();
      } else if (_suGuan->isEndLaShi && target && target == workRoom) {
        EnterStep(MetaEventName::Idle);
      } else {
        EnterStep(MetaEventName::OutRoom);
      }
      return;
    case MetaEventName::OutRoom:
      if (h < 7 || h >= 20)
        EnterStep(MetaEventName::DoNothing);
      else
        enterSushe();
      return;
  }
}

}  // namespace RE
