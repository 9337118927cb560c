#include "characters/MetaEventsTank.h"

#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/Role.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "world/Item.h"
#include "world/Tank.h"

namespace RE::MetaEvents {

namespace {

using Dir = PathManager::SeekDir;

bool IsTeacher(const Role* role) { return role->RoleId == RoleID::LaoShi; }

engine::Transform* Spot(uint32_t pointUid, Dir dir) {
  PathManager* pm = PathManager::GetInstance();
  return pm ? pm->GetRoleItemPoint(pointUid, dir) : nullptr;
}

// The tank stands at its firing stand, idle or firing.
bool ParkedAtStand(const Objects::Tank& tank) {
  return tank.State == Objects::TankState::Worke || tank.State == Objects::TankState::Use;
}

}  // namespace

// ---------------------------------------------------------------- EnterGarage

EnterGarage::EnterGarage(Role* role) : StepMetaEvent(role, true) {
  // Step 0 WalkToCheku (walk to the garage's teacher spot, must finish): ends on arrival; at once when
  // the stand has no garage.
  _stepActions[static_cast<int32_t>(Step::WalkToCheku)] = [this] {
    Item* stand = Stand();
    Item* garage = stand ? stand->garage.Get() : nullptr;
    Item::ItemPoint* point = garage ? garage->GetPoint(RoleID::LaoShi) : nullptr;
    engine::Transform* walk = point ? point->walkPoint.Get() : nullptr;
    if (!walk) {
      _isCanStop = true;
      _isReachTarget = true;
      StepDone();
      return;
    }
    WalkToPoint(walk->position());
    _isCanStop = false;
  };
  // Step 1 DriveToItem: boards the garage's tank and waits, standing, until the tank is parked at the
  // stand (the meta-event's update ends it then). Without a tank that drives, over at once, and with it
  // the meta-event.
  _stepActions[static_cast<int32_t>(Step::DriveToItem)] = [this] {
    Item* stand = Stand();
    Item* garage = stand ? stand->garage.Get() : nullptr;
    Objects::Tank* tank = garage ? garage->tank() : nullptr;
    // A tank is linked when it is made; one made before its stand was known is linked now.
    if (tank && !tank->IsLinked() && !tank->Init(stand)) tank = nullptr;
    if (!tank) {
      engine::LogWarning("EnterGarage of {}: no tank to drive at stand {}", _role->gameObject()->name(),
                         _role->TargetUid());
      _isReachTarget = true;
      _isCanStop = true;
      StepDone();
      return;
    }
    _tank = tank;
    _role->Vehicle = tank;
    tank->AddRole(_role);
    if (_role->AI) _role->AI->ClearPath();
    StateIdle();
    _isNeedReachTarget = true;
    _isReachTarget = false;
    _isCanStop = false;
    _isStepCompleted = false;
  };
}

Item* EnterGarage::Stand() const {
  if (!IsTeacher(_role)) return nullptr;
  Item* stand = ItemOfPoint(_role->TargetUid());
  return stand && stand->id == ItemID::TanKeWei ? stand : nullptr;
}

void EnterGarage::OnEnter() {
  MetaEvent::OnEnter();
  _tank.Reset();
  if (!IsTeacher(_role) || Global::GetBuildingID(_role->TargetUid()) != BuildingID::Lu_Tank) {
    // Only a teacher boards a tank, and only at the tank range's stand.
    engine::LogError("EnterGarage of {}: target {} is no tank stand for a teacher", _role->gameObject()->name(),
                     _role->TargetUid());
    OnExit();
    return;
  }
  RunStep();
}

void EnterGarage::OnUpdate(float dt) {
  MetaEvent::OnUpdate(dt);
  if (RunState != MetaEventState::Running) return;
  Objects::Tank* tank = _tank.Get();
  if (!tank) {
    // The tank went away while the teacher waited on it: there is nothing to ride.
    if (_step == static_cast<int32_t>(Step::DriveToItem) && !_isStepCompleted) {
      _role->Vehicle.Reset();
      OnExit();
    }
    return;
  }
  if (!ParkedAtStand(*tank)) return;
  // The tank is at the stand: the teacher is put there with it.
  PlaceAt(NearestGraphPoint(tank->transform()->position()));
  _role->IsInRoom = true;
  _tank.Reset();
  OnExit();
}

void EnterGarage::OnExit() {
  MetaEvent::OnExit();
  KeepInsideGraph(true);
}

void EnterGarage::Release() {
  // Taken away while waiting on the tank: he gets off, and the tank no longer waits for him.
  if (Objects::Tank* tank = _tank.Get()) {
    tank->RemoveRole();
    _role->Vehicle.Reset();
  }
  _tank.Reset();
}

// ---------------------------------------------------------------- DriveTank

DriveTank::DriveTank(Role* role) : StepMetaEvent(role, true) {
  // Step 0 WalkToItem (walk to the stand's teacher walk spot): ends on arrival.
  _stepActions[static_cast<int32_t>(Step::WalkToItem)] = [this] {
    _isReachTarget = false;
    if (engine::Transform* walk = Spot(_role->TargetUid(), Dir::ToIn))
      WalkToPoint(walk->position());
    else
      WalkPath(std::nullopt, "the firing stand");
  };
  // Step 1 WalkToAct (put at the act spot; he and the tank turn along it): over at once.
  _stepActions[static_cast<int32_t>(Step::WalkToAct)] = [this] {
    if (engine::Transform* act = Spot(_role->TargetUid(), Dir::ToOut)) {
      // He stands at the act spot now, not on his way to the walk spot.
      if (_role->AI) _role->AI->ClearPath();
      PlaceAt(act->position());
      _turn.Kill();
      _turn = engine::tween::DOLookAlong(_role->transform(), act->forward(), 0.5f);
      if (Objects::Tank* tank = _role->Vehicle.Get()) {
        _vehicleTurn.Kill();
        _vehicleTurn = engine::tween::DOLookAlong(tank->transform(), act->forward(), 0.5f);
      }
    }
    StepDone();
  };
  // Step 2 ShangKe (acting): the stand works, so the tank fires; ends when the routine says the class
  // is over.
  _stepActions[static_cast<int32_t>(Step::ShangKe)] = [this] {
    IsActing = true;
    _isStepCompleted = _isNeedReachTarget = false;
    _role->FSM().TransitionToState(FSM::StateName::Work, -1, "", nullptr, false);
    if (Item* item = _targetItem.Get()) {
      item->StartItemWork(0);
      _isWorkOn = true;
    }
  };
  // Step 3 StopUse (back onto the mesh, the stand idle): over at once, and with it the meta-event.
  _stepActions[static_cast<int32_t>(Step::StopUse)] = [this] {
    engine::Transform* act = Spot(_role->TargetUid(), Dir::ToOut);
    PlaceAt(NearestGraphPoint(act ? act->position() : _role->transform()->position()));
    IsActing = false;
    Release();
    StepDone();
  };
}

void DriveTank::OnEnter() {
  MetaEvent::OnEnter();
  _targetItem = ItemOfPoint(_role->TargetUid());
  _isWorkOn = false;
  RunStep();
}

void DriveTank::Release() {
  _turn.Kill();
  _vehicleTurn.Kill();
  if (Item* item = _targetItem.Get(); item && _isWorkOn) item->EndItemWork(0);
  _isWorkOn = false;
}

// ---------------------------------------------------------------- OutGarage

OutGarage::OutGarage(Role* role) : StepMetaEvent(role, true) {
  // Step 0 WalkToCheku: sends the tank back to the garage; the meta-event's update ends it once the
  // tank is parked there.
  _stepActions[static_cast<int32_t>(Step::WalkToCheku)] = [this] {
    if (Objects::Tank* tank = _role->Vehicle.Get(); tank && IsTeacher(_role)) tank->OutRoom();
    _isCanStop = true;
    _isReachTarget = true;
  };
}

void OutGarage::OnEnter() {
  MetaEvent::OnEnter();
  RunStep();
}

void OutGarage::OnUpdate(float dt) {
  MetaEvent::OnUpdate(dt);
  if (RunState != MetaEventState::Running) return;
  Objects::Tank* tank = _role->Vehicle.Get();
  // Without a tank there is nothing to wait for.
  if (tank && tank->State != Objects::TankState::Stop) return;
  _isStepCompleted = true;
  if (tank) tank->RemoveRole();
  _role->Vehicle.Reset();
  OnExit();
}

void OutGarage::OnExit() {
  MetaEvent::OnExit();
  _role->IsInRoom = false;
}

}  // namespace RE::MetaEvents
