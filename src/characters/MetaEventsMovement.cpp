#include "characters/MetaEventsMovement.h"

#include <algorithm>
#include <cmath>

#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/Role.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "framework/Global.h"
#include "simulation/PathManager.h"
#include "simulation/Transport.h"
#include "world/Room.h"

namespace RE::MetaEvents {

namespace {

using Dir = PathManager::SeekDir;

PathManager* Paths() {
  PathManager* pm = PathManager::GetInstance();
  if (!pm) engine::LogError("MetaEvents: no PathManager for a walk");
  return pm;
}

std::optional<engine::nav::Path> BuildPath(Role* role, Dir dir, int32_t idx = -1) {
  PathManager* pm = Paths();
  return pm ? pm->GetRoleBuildPath(role, dir, idx) : std::nullopt;
}

std::optional<engine::nav::Path> RoomPath(Role* role, Dir dir, int32_t idx = -1) {
  PathManager* pm = Paths();
  return pm ? pm->GetRoleRoomPath(role, dir, idx) : std::nullopt;
}

// A random spot within 3 of `at` on the horizontal plane.
engine::Vector3 AboutLift(engine::Vector3 at) {
  const engine::Vector3 r = engine::World::Current().random().InsideUnitSphere();
  return at + engine::Vector3{3 * r.x, 0, 3 * r.z};
}

}  // namespace

// ---------------------------------------------------------------- GotoTarget

GotoTarget::GotoTarget(Role* role, engine::Transform* target, engine::Vector3 offset)
    : StepMetaEvent(role, true), _target(target), _offset(offset) {
  // Step 0 GotoTarget (walk): ends on arrival.
  _stepActions[static_cast<int32_t>(Step::GotoTarget)] = [this] {
    engine::Transform* target = _target.Get();
    if (!target) {
      engine::LogError("GotoTarget of {}: no target", _role->gameObject()->name());
      StepDone();
      return;
    }
    engine::Vector3 p = target->position();
    if (!(_offset == engine::Vector3{})) {
      p = p + _offset;
      engine::LogInfo("({}, {}, {})真实位置是:({}, {}, {})", _offset.x, _offset.y, _offset.z, p.x, p.y, p.z);
    }
    WalkToPoint(NearestGraphPoint(p));
    _role->IsInSchool = false;
  };
}

void GotoTarget::OnEnter() {
  MetaEvent::OnEnter();
  RunStep();
}

// ---------------------------------------------------------------- EnterSchool

EnterSchool::EnterSchool(Role* role) : StepMetaEvent(role, true) {
  // Step 0 EnterSchool (walk to the gate): ends on arrival.
  _stepActions[0] = [this] {
    PathManager* pm = Paths();
    engine::Transform* gate = pm ? pm->Gate.Get() : nullptr;
    if (gate)
      WalkPath(pm->GetABPath(_role->transform(), gate), "the gate");
    else
      WalkPath(std::nullopt, "the gate");
    _role->IsInSchool = true;
  };
}

void EnterSchool::OnEnter() {
  MetaEvent::OnEnter();
  RunStep();
}

// ---------------------------------------------------------------- the lift steps

Objects::Transport* LiftSteps::Lift() const {
  if (!targetTransport) return nullptr;
  engine::GameObject* go = targetTransport->MyTransport.Get();
  return go ? go->GetComponent<Objects::Transport>() : nullptr;
}

bool LiftSteps::ChooseTransport(bool isOut) {
  // A building without a matching entry rides no lift (nothing is kept from an earlier entry).
  targetTransport.reset();
  if (Global::GetBuildingID(_role->TargetUid()) != BuildingID::Teaching) return false;
  Building* building = TargetBuilding();
  if (!building) return false;
  for (const BuildingTransport& t : building->Transports)
    if (t.IsOut == isOut) {
      targetTransport = t;
      break;
    }
  if (!targetTransport)
    engine::LogWarning("{} of {}: the teaching building has no lift for this way", Name(), _role->gameObject()->name());
  return true;
}

void LiftSteps::WalkToTransport(bool avoidanceOff) {
  // Without a lift over at once and open to a hand-over; with one a walk to the get-on point that must
  // finish. (The agent has no local avoidance to switch off.)
  (void)avoidanceOff;
  Objects::Transport* lift = Lift();
  engine::Transform* on = targetTransport ? targetTransport->GetOnPoint.Get() : nullptr;
  if (!lift || !on) {
    _isCanStop = true;
    _isReachTarget = true;
    StepDone();
    return;
  }
  WalkToPoint(on->position());
  _isCanStop = false;
}

void LiftSteps::WaitTransport() {
  // Polling: waits (open to a hand-over) while the lift is away; boards when it stands at the start,
  // and ends when the boarding move has brought the character aboard.
  if (_role->AI) _role->AI->ClearPath();
  Objects::Transport* lift = Lift();
  if (!lift) {
    StepDone();
    return;
  }
  if (lift->State != Objects::TransportState::Start) {
    StepPolling();
    _isNeedReachTarget = false;
    _isCanStop = true;
    if (_role->FSM().ActiveStateName() != FSM::StateName::Idle) StateIdle();
    FaceAlong(lift->transform()->position() - _role->transform()->position());
    return;
  }
  lift->OpenDoor(true);
  lift->BeginBoarding(_role);
  StateWalk();
  _isRepeat = false;
  _isStepCompleted = true;
  _isNeedReachTarget = true;
  _isReachTarget = false;
  _isCanStop = false;
  // The ride moves the character off the mesh's ground; it must not be pulled back onto it.
  KeepInsideGraph(false);
  engine::Transform* t = _role->transform();
  const engine::Vector3 to = AboutLift(lift->transform()->position());
  const float speed = _role->AI && _role->AI->maxSpeed > 0 ? _role->AI->maxSpeed : 1;
  _liftMove = engine::tween::DOMove(t, to, engine::Vector3::Distance(t->position(), to) / speed)
                  .OnComplete([this, lift = engine::Weak<Objects::Transport>(lift)] {
                    if (Objects::Transport* l = lift.Get()) l->AddRole(_role);
                    _isReachTarget = true;
                  });
}

void LiftSteps::FlowTransport() {
  // Polling (not open to a hand-over) until the lift stands at the end; then a move off to the
  // get-down point, which ends the step when it completes.
  Objects::Transport* lift = Lift();
  if (!lift) {
    StepDone();
    return;
  }
  if (lift->State != Objects::TransportState::End) {
    StepPolling();
    _isNeedReachTarget = false;
    _isCanStop = false;
    if (_role->FSM().ActiveStateName() != FSM::StateName::Idle) StateIdle();
    return;
  }
  lift->OpenDoor(false);
  StateWalk();
  _isRepeat = false;
  _isStepCompleted = true;
  _isNeedReachTarget = true;
  _isReachTarget = false;
  engine::Transform* t = _role->transform();
  engine::Transform* down = targetTransport->GetDownPoint.Get();
  const engine::Vector3 to = down ? AboutLift(down->position()) : t->position();
  const float speed = _role->AI && _role->AI->maxSpeed > 0 ? _role->AI->maxSpeed : 1;
  _liftMove = engine::tween::DOMove(t, to, engine::Vector3::Distance(t->position(), to) / speed).OnComplete([this] {
    _isReachTarget = true;
  });
}

void LiftSteps::LeaveLift() {
  if (Objects::Transport* lift = Lift()) lift->RemoveRole(_role);
  KeepInsideGraph(true);
}

bool LiftSteps::OnGetOnFloor() const {
  const engine::Transform* on = targetTransport ? targetTransport->GetOnPoint.Get() : nullptr;
  return !on || std::abs(_role->transform()->position().y - on->position().y) < 1.0f;
}

void LiftSteps::ReleaseLift() {
  _liftMove.Kill();
  if (Objects::Transport* lift = Lift()) lift->RemoveRole(_role);
}

// ---------------------------------------------------------------- EnterRoom

EnterRoom::EnterRoom(Role* role) : LiftSteps(role, true) {
  // Step 0 WalkToBuildingDoor (walk to the building's in-point, open to a hand-over): ends on arrival.
  _stepActions[0] = [this] {
    _isCanStop = true;
    WalkPath(BuildPath(_role, Dir::ToIn), "the building door");
  };
  // Step 1 EnterBuilding (walk inside, must finish): ends on arrival; the character is in from now.
  _stepActions[1] = [this] {
    _isCanStop = false;
    WalkPath(BuildPath(_role, Dir::InToOut), "inside the building");
    _role->IsInRoom = true;
  };
  // Step 2 WalkToTransport: ends on arrival at the get-on point (at once without a lift).
  _stepActions[2] = [this] { WalkToTransport(true); };
  // Step 3 WaitTransport (polling): ends when the boarding move has completed.
  _stepActions[3] = [this] { WaitTransport(); };
  // Step 4 FlowTransport (polling): ends when the move off the lift has completed.
  _stepActions[4] = [this] { FlowTransport(); };
  // Step 5 WalkToRoomDoor (walk to the room's in-point, open to a hand-over): ends on arrival.
  _stepActions[5] = [this] {
    LeaveLift();
    _isCanStop = true;
    WalkPath(RoomPath(_role, Dir::ToIn), "the room door");
  };
  // Step 6 EnterRoom (walk inside, must finish): ends on arrival, and with it the meta-event.
  _stepActions[6] = [this] {
    _isCanStop = false;
    WalkPath(RoomPath(_role, Dir::InToOut), "inside the room");
    _role->IsInRoom = true;
  };
}

void EnterRoom::OnEnter() {
  MetaEvent::OnEnter();
  _step = ChooseTransport(false) ? static_cast<int32_t>(Step::WalkToBuildingDoor)
                                 : static_cast<int32_t>(Step::WalkToRoomDoor);
  RunStep();
}

void EnterRoom::OnExit() {
  MetaEvent::OnExit();
  KeepInsideGraph(true);
}

void EnterRoom::Release() {
  ReleaseLift();
  KeepInsideGraph(true);
}

// ---------------------------------------------------------------- OutRoom

OutRoom::OutRoom(Role* role) : LiftSteps(role, true) {
  // Step 0 WalkToRoomDoor (walk to the room's out-point): ends on arrival.
  _stepActions[0] = [this] {
    Room* room = _targetRoom.Get();
    const bool registerRoom = room && room->id == RoomID::RegisterRoom && _role->IsRegistered();
    WalkPath(RoomPath(_role, Dir::ToOut, registerRoom ? 0 : -1), "the room door");
  };
  // Step 1 OutRoom (walk out of the room, hands emptied): ends on arrival; outside the teaching
  // building the meta-event ends with it.
  _stepActions[1] = [this] {
    if (IsHideObj) _role->SetObjectShow("Dj_000");
    WalkPath(RoomPath(_role, Dir::OutToIn), "out of the room");
  };
  // Steps 2 to 4: the ride down, as on the way in.
  _stepActions[2] = [this] { WalkToTransport(false); };
  _stepActions[3] = [this] { WaitTransport(); };
  _stepActions[4] = [this] { FlowTransport(); };
  // Step 5 WalkToBuildingDoor (walk to the building's out-point): ends on arrival.
  _stepActions[5] = [this] {
    LeaveLift();
    WalkPath(BuildPath(_role, Dir::ToOut), "the building door");
  };
  // Step 6 OutBuilding (walk out of the building, must finish): ends on arrival, and the meta-event.
  _stepActions[6] = [this] {
    _isCanStop = false;
    WalkPath(BuildPath(_role, Dir::OutToIn), "out of the building");
    _role->IsInRoom = true;
  };
}

void OutRoom::OnEnter() {
  MetaEvent::OnEnter();
  ChooseTransport(true);
  Room* room = TargetRoom();
  _targetRoom = room;
  if (room) {
    room->RemoveQueue(_role);
    _role->SetTargetUid(room->Uid);
  }
  // Someone sent out of a room upstairs before the lift took them up (still at the ground floor's lift)
  // has no room door and no ride down: they walk straight out of the building.
  if (targetTransport && !OnGetOnFloor()) _step = static_cast<int32_t>(Step::WalkToBuildingDoor);
  RunStep();
}

void OutRoom::NextStep() {
  if (!targetTransport && _step == static_cast<int32_t>(Step::OutRoom)) {
    OnExit();
    return;
  }
  MetaEvent::NextStep();
}

void OutRoom::OnExit() {
  MetaEvent::OnExit();
  _role->IsInRoom = false;
  KeepInsideGraph(true);
}

void OutRoom::Release() {
  ReleaseLift();
  if (Room* room = _targetRoom.Get()) room->RemoveQueue(_role);
  KeepInsideGraph(true);
}

// ---------------------------------------------------------------- QueueInRoom

QueueInRoom::QueueInRoom(Role* role) : StepMetaEvent(role, true) {
  // Step 0 (polling): walks to its spot in line, turns to face the front and waits there; ends when
  // the character is first in line, or at once (failed) without a line or with a full one.
  _stepActions[0] = [this] { Poll(); };
}

void QueueInRoom::OnEnter() {
  _targetRoom = TargetRoom();
  MetaEvent::OnEnter();
  _isFirst = false;
  RunStep();
}

void QueueInRoom::Fail() {
  StepDone();
  IsFailed = true;
}

void QueueInRoom::Poll() {
  _isReachTarget = false;
  Room* room = _targetRoom.Get();
  if (!room || room->queueSpots().empty()) {
    Fail();
    return;
  }
  StepPolling();
  QueuePoint spot;
  if (!room->StartQueue(_role, spot)) {
    Fail();
    OnExit();
    return;
  }
  if (!StandInLineAt(spot, _turn)) return;
  if (room->IsFirstQueueRole(_role)) {
    StepDone();
    IsFailed = false;
    _isFirst = true;
  }
}

void QueueInRoom::OnExit() { MetaEvent::OnExit(); }

void QueueInRoom::Release() {
  _turn.Kill();
  // First in line, the character keeps its place for what it does in the room.
  if (_isFirst && !IsFailed) return;
  if (Room* room = _targetRoom.Get()) room->RemoveQueue(_role);
}

// ---------------------------------------------------------------- IdleWalk

IdleWalk::IdleWalk(Role* role) : StepMetaEvent(role, true) {
  // Step 0 IdleWalk (walk to a random spot): ends on arrival, or after 1 s without moving. When no
  // reachable spot is drawn, the character stands for the stand time instead.
  _stepActions[0] = [this] {
    engine::Transform* t = _role->transform();
    engine::Random& random = engine::World::Current().random();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
      const engine::Vector3 r = random.InsideUnitSphere();
      const engine::Vector3 q = NearestGraphPoint(_center + engine::Vector3{r.x * _radius, 0, r.z * _radius});
      if (Global::GetDistanceOnYPlane(t->position(), q) <= _role->GetMinPointDistance()) continue;
      StateWalk();
      WalkToPoint(q);
      return;
    }
    engine::LogWarning("IdleWalk of {}: no spot to walk to about ({}, {}) within {}; it stands instead",
                       _role->gameObject()->name(), _center.x, _center.z, _radius);
    StateIdle();
    _isWaiting = true;
    StepDone();
  };
  // Step 1 Stand: ends after the stand time.
  _stepActions[1] = [this] {
    StateIdle();
    _isWaiting = true;
    StepDone();
  };
}

void IdleWalk::OnEnter() {
  MetaEvent::OnEnter();
  _standTimer = 0;
  _stopTimer = 0;
  _isWaiting = false;
  _prePosition = _role->transform()->position();
  _isCanStop = true;
  RunStep();
}

void IdleWalk::OnUpdate(float dt) {
  if (RunState != MetaEventState::Running) {
    if (_isPreParingToNext) HandOver();
    return;
  }
  if (_isCanStop && _isPreParingToNext) {
    OnExit();
    HandOver();
    return;
  }
  if (_isWaiting) {
    _standTimer += dt;
    if (_standTimer >= _standTime) {
      _isWaiting = false;
      _standTimer = 0;
    }
    return;
  }
  const engine::Vector3 here = _role->transform()->position();
  if (engine::Vector3::Distance(here, _prePosition) < 0.1f) {
    _stopTimer += dt;
  } else {
    _stopTimer = 0;
    _prePosition = here;
  }
  if (_isNeedReachTarget) {
    if ((_isReachTarget || _stopTimer > kStuckSeconds) && _isStepCompleted) {
      _stopTimer = 0;
      NextStep();
    }
  } else if (_isStepCompleted) {
    NextStep();
  }
}

}  // namespace RE::MetaEvents
