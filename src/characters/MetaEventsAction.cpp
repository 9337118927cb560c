#include "characters/MetaEventsAction.h"

#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/Role.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/Global.h"
#include "progression/TaskManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "world/Item.h"

namespace RE::MetaEvents {

namespace {

using Dir = PathManager::SeekDir;

engine::Transform* PointSpot(uint32_t pointUid, Dir dir) {
  PathManager* pm = PathManager::GetInstance();
  return pm ? pm->GetRoleItemPoint(pointUid, dir) : nullptr;
}

void AskWork(Role* role, std::function<void()> cb = nullptr) {
  role->FSM().TransitionToState(FSM::StateName::Work, -1, "", std::move(cb), false);
}

}  // namespace

// ---------------------------------------------------------------- UseItem

UseItem::UseItem(Role* role, bool isLasting) : StepMetaEvent(role, isLasting) {
  // Step 0 Queue (polling): waits in the item's line until a point is free for the character and it is
  // first; fails at once when the line is full.
  _stepActions[0] = [this] { Queue(); };
  // Step 1 WalkToItem (walk to the point's walk spot, must finish): ends on arrival.
  _stepActions[1] = [this] {
    _isReachTarget = false;
    _isCanStop = false;
    Item* item = _targetItem.Get();
    if (item) {
      item->RemoveQueue(_role);
      _isUsingItem = true;
      item->StartUsePoint(_targetPointUid);
    }
    KeepInsideGraph(false);
    engine::Transform* walk = PointSpot(_targetPointUid, Dir::ToIn);
    if (walk)
      WalkToPoint(walk->position());
    else
      WalkPath(std::nullopt, "the item's walk spot");
  };
  // Step 2 UseItem (acting, at the act spot): ends when the routine says the use is over.
  _stepActions[2] = [this] {
    _isReachTarget = false;
    _role->IsInPosition = true;
    if (engine::Transform* act = PointSpot(_targetPointUid, Dir::ToOut)) {
      PlaceAt(act->position());
      FaceAlong(act->forward());
    }
    if (Item* item = _targetItem.Get()) {
      item->StartItemWork(_targetPointUid);
      _isWorkOn = true;
      if (item->isStudentHide) _role->HideModelAtItem(true);
    }
    IsActing = true;
    _isStepCompleted = false;
    _isNeedReachTarget = false;
    if (_isLasting)
      AskWork(_role);
    else
      StateIdle();
  };
  // Step 3 StopUse (back onto the mesh): a looping use ends at the next update; a one-shot one plays
  // its action once and ends the meta-event when it has played.
  _stepActions[3] = [this] {
    _isReachTarget = false;
    KeepInsideGraph(true);
    engine::Transform* act = PointSpot(_targetPointUid, Dir::ToOut);
    PlaceAt(NearestGraphPoint(act ? act->position() : _role->transform()->position()));
    if (_isLasting) {
      _isNeedReachTarget = false;
      _role->IsInPosition = false;
    } else {
      _isCanExit = false;
      if (_role->IsReachDestination()) _isReachTarget = true;
      _isNeedReachTarget = true;
      AskWork(_role, [this] {
        _role->IsInPosition = false;
        _isCanExit = true;
        _isReachTarget = true;
        OnExit();
      });
    }
    _isStepCompleted = true;
    IsActing = false;
    Item* item = _targetItem.Get();
    if (item) {
      item->EndItemWork(_targetPointUid);
      _isWorkOn = false;
      TaskManager::instance().UpdateCompleteEventTask(item->id);
    }
  };
}

void UseItem::OnEnter() {
  MetaEvent::OnEnter();
  _targetPointUid = _role->TargetUid();
  _targetItem = ItemOfPoint(_targetPointUid);
  _isCanExit = true;
  _isUsingItem = false;
  _isWorkOn = false;
  if (Item* item = _targetItem.Get())
    _isLasting = item->GetActionConifg(PointSpot(_targetPointUid, Dir::ToOut)).aniLoop;
  RunStep();
}

bool UseItem::TakeFreePoint(Item& item) {
  Item::ItemPoint* point = nullptr;
  if (!item.IsHaveNoUsingPoint(_role->RoleId, point) || !item.IsFirstQueueRole(_role)) return false;
  if (point && !item.queueSpots().empty()) {
    _targetPointUid = point->uid;
    _role->SetTargetUid(point->uid);
  }
  return true;
}

void UseItem::Queue() {
  _isReachTarget = false;
  Item* item = _targetItem.Get();
  if (!item) {
    engine::LogError("UseItem of {}: no item at {:#x}", _role->gameObject()->name(), _targetPointUid);
    StepDone();
    IsFailed = true;
    OnExit();
    return;
  }
  if (item->queueSpots().empty()) {
    if (TakeFreePoint(*item))
      StepDone();
    else
      StepPolling();
    return;
  }
  QueuePoint spot;
  if (!item->StartQueue(_role, spot)) {
    StepDone();
    IsFailed = true;
    OnExit();
    return;
  }
  IsFailed = false;
  if (TakeFreePoint(*item)) {
    StepDone();
    return;
  }
  StepPolling();
  StandInLineAt(spot, _turn);
}

void UseItem::OnExit() {
  if (!_isCanExit) return;
  MetaEvent::OnExit();
}

void UseItem::Release() {
  _turn.Kill();
  Item* item = _targetItem.Get();
  if (!item) return;
  if (item->isStudentHide) _role->HideModelAtItem(false);
  item->RemoveQueue(_role);
  if (_isWorkOn) {
    item->EndItemWork(_targetPointUid);
    _isWorkOn = false;
  }
  if (_isUsingItem && _targetPointUid != 0) {
    if (item->IsWorkPoint)
      if (GameManager* gm = GameManager::GetInstance())
        if (auto* staff = dynamic_cast<Role*>(gm->GetOtherRole(_role->RoleId, _targetPointUid));
            staff && staff->CheckRole.Get() == _role) {
          staff->CheckRole = nullptr;
          staff->IsChecked = false;
        }
    item->EndUsePoint(_targetPointUid);
    if (_role->TargetUid() == _targetPointUid) _role->SetTargetUid(Global::GetRoomUid(_targetPointUid));
    _role->IsInPosition = false;
    _isUsingItem = false;
  }
}

// ---------------------------------------------------------------- Work

Work::Work(Role* role, bool isLasting) : StepMetaEvent(role, isLasting) {
  // Step 0 WalkToItem (walk to the walk spot; put there when within 1): ends on arrival.
  _stepActions[0] = [this] {
    _isReachTarget = false;
    KeepInsideGraph(true);
    engine::Transform* walk = PointSpot(_targetPointUid, Dir::ToIn);
    if (!walk) {
      WalkPath(std::nullopt, "the work point");
      return;
    }
    if (Global::GetDistanceOnYPlane(_role->transform()->position(), walk->position()) <= 1) {
      StateWalk();
      PlaceAt(walk->position());
      if (_role->AI) _role->AI->SetDestination(walk->position());
      _isStepCompleted = true;
      _isNeedReachTarget = true;
      _isReachTarget = true;
      return;
    }
    PathManager* pm = PathManager::GetInstance();
    if (pm)
      WalkPath(pm->GetABPath(_role->transform(), walk), "the work point");
    else
      WalkToPoint(walk->position());
  };
  // Step 1 WalkToAct (put at the act spot, must finish): over at once.
  _stepActions[1] = [this] {
    _isReachTarget = false;
    _isCanStop = false;
    KeepInsideGraph(false);
    if (engine::Transform* act = PointSpot(_targetPointUid, Dir::ToOut)) {
      PlaceAt(act->position());
      FaceAlong(act->forward());
      if (Item* item = _targetItem.Get()) {
        _targetPointUid = item->GetPointUid(act);
        _role->SetTargetUid(_targetPointUid);
      }
    }
    _role->IsInPosition = true;
    StepDone();
  };
  // Step 2 Idle (polling, open to a hand-over): leaves for step 4 when the working time is over and
  // nobody is served; a serving worker waits for a new person at the paired point; others go on at once.
  _stepActions[2] = [this] {
    _isCanStop = true;
    IsActing = false;
    if (!_role->IsWorking() && !_role->CheckRole) {
      _step = static_cast<int32_t>(Step::StopUse);
      RunStep();
      return;
    }
    if (_role->IsToStudentWork()) {
      if (_role->FSM().ActiveStateName() != FSM::StateName::Idle) StateIdle();
      GameManager* gm = GameManager::GetInstance();
      Role* other = gm ? dynamic_cast<Role*>(gm->GetOtherRole(_role->RoleId, _targetPointUid)) : nullptr;
      if (other && other != _role->CheckRole.Get() && other->IsInPosition) {
        _role->CheckRole = other;
        StepDone();
      } else {
        StepPolling();
      }
      return;
    }
    StepDone();
  };
  // Step 3 Work (acting): ends when the routine says the service move is over.
  _stepActions[3] = [this] {
    IsActing = true;
    _isReachTarget = _isStepCompleted = _isNeedReachTarget = false;
    if (engine::Transform* act = PointSpot(_targetPointUid, Dir::ToOut)) {
      PlaceAt(act->position());
      FaceAlong(act->forward());
    }
    if (_isLasting)
      AskWork(_role);
    else
      StateIdle();
    if (Item* item = _targetItem.Get()) {
      item->StartItemWork(0);
      _isWorkOn = true;
    }
  };
  // Step 4 StopUse (back onto the mesh, the point given up when off work): over at once, and with it
  // the meta-event.
  _stepActions[4] = [this] {
    _isReachTarget = false;
    KeepInsideGraph(true);
    engine::Transform* act = PointSpot(_targetPointUid, Dir::ToOut);
    PlaceAt(NearestGraphPoint(act ? act->position() : _role->transform()->position()));
    _role->SetTargetUid(Global::GetRoomUid(_targetPointUid));
    IsActing = false;
    if (Item* item = _targetItem.Get(); item && _isWorkOn) {
      item->EndItemWork(0);
      _isWorkOn = false;
    }
    _role->IsInPosition = false;
    StepDone();
    if (!_role->IsWorking()) _role->SetRegisterPointUid(0);
  };
}

void Work::OnEnter() {
  MetaEvent::OnEnter();
  _targetPointUid = _role->TargetUid();
  _targetItem = ItemOfPoint(_targetPointUid);
  _isWorkOn = false;
  RunStep();
}

void Work::NextStep() {
  if (_step != static_cast<int32_t>(Step::Work)) {
    MetaEvent::NextStep();
    return;
  }
  _role->IsChecked = true;
  if (_isLasting) {
    _step = static_cast<int32_t>(Step::Idle);
    RunStep();
    return;
  }
  _isStepCompleted = false;
  IsActing = false;
  AskWork(_role, [this] {
    if (RunState != MetaEventState::Running) return;
    _step = static_cast<int32_t>(Step::Idle);
    RunStep();
    _role->OnWorkStepEnd();
  });
}

void Work::Release() {
  if (Item* item = _targetItem.Get(); item && _isWorkOn) item->EndItemWork(0);
  _isWorkOn = false;
  _role->IsInPosition = false;
}

// ---------------------------------------------------------------- ShangKe

ShangKe::ShangKe(Role* role) : StepMetaEvent(role, true) {
  // Step 0 WalkToItem (walk to the lectern's walk spot): ends on arrival.
  _stepActions[0] = [this] {
    engine::Transform* walk = PointSpot(_role->TargetUid(), Dir::ToIn);
    PathManager* pm = PathManager::GetInstance();
    if (walk && pm)
      WalkPath(pm->GetABPath(_role->transform(), walk), "the lectern");
    else
      WalkPath(std::nullopt, "the lectern");
  };
  // Step 1 WalkToAct (put at the act spot, turning to face the class): over at once.
  _stepActions[1] = [this] {
    if (engine::Transform* act = PointSpot(_role->TargetUid(), Dir::ToOut)) {
      // He stands at the act spot now: the walk's path would pull him back to the walk spot.
      if (_role->AI) _role->AI->ClearPath();
      PlaceAt(act->position());
      _turn.Kill();
      _turn = engine::tween::DOLookAlong(_role->transform(), act->forward(), 0.5f);
      if (Item* item = _targetItem.Get()) _role->SetTargetUid(item->GetPointUid(act));
    }
    StepDone();
  };
  // Step 2 ShangKe (acting): ends when the routine says the class is over.
  _stepActions[2] = [this] {
    IsActing = true;
    _isStepCompleted = _isNeedReachTarget = false;
    AskWork(_role);
    if (Item* item = _targetItem.Get()) {
      item->StartItemWork(0);
      _isWorkOn = true;
    }
  };
  // Step 3 StopUse (back onto the mesh): over at once, and with it the meta-event.
  _stepActions[3] = [this] {
    engine::Transform* act = PointSpot(_role->TargetUid(), Dir::ToOut);
    PlaceAt(NearestGraphPoint(act ? act->position() : _role->transform()->position()));
    IsActing = false;
    Release();
    StepDone();
  };
}

void ShangKe::OnEnter() {
  MetaEvent::OnEnter();
  _targetItem = ItemOfPoint(_role->TargetUid());
  _isWorkOn = false;
  RunStep();
}

void ShangKe::Release() {
  _turn.Kill();
  if (Item* item = _targetItem.Get(); item && _isWorkOn) item->EndItemWork(0);
  _isWorkOn = false;
}

// ---------------------------------------------------------------- DoAction

DoAction::DoAction(Role* role, engine::Transform* target, int32_t actionID, std::string objName)
    : StepMetaEvent(role, true), _target(target), _actionID(actionID), _objName(std::move(objName)) {
  // Step 0 DoAction (acting, facing the target's forward): ends when the routine says so.
  _stepActions[0] = [this] {
    IsActing = true;
    _isStepCompleted = _isNeedReachTarget = false;
    if (engine::Transform* target = _target.Get()) FaceAlong(target->forward());
    _role->FSM().TransitionToState(
        FSM::StateName::Work, _actionID, _objName, [] {}, true);
  };
  // Step 1 EndAction: over at once, and with it the meta-event.
  _stepActions[1] = [this] {
    _role->IsInPosition = false;
    IsActing = false;
    StepDone();
  };
}

void DoAction::OnEnter() {
  MetaEvent::OnEnter();
  _isCanStop = false;
  RunStep();
}

// ---------------------------------------------------------------- DoNothing

DoNothing::DoNothing(Role* role) : StepMetaEvent(role, true) {
  // Step 0 DoNothing (polling, doing nothing): never ends by itself.
  _stepActions[0] = [this] { StepPolling(); };
}

void DoNothing::OnEnter() {
  MetaEvent::OnEnter();
  _role->FSM().ChangeToState(FSM::StateName::Idle);
  _isCanStop = true;
  RunStep();
}

}  // namespace RE::MetaEvents
