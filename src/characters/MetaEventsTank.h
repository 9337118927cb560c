#pragma once
// The meta-events of a teacher who holds class at the tank's firing stand: into the garage and onto the
// tank, waiting there until the tank is parked at the stand (EnterGarage); at the stand, firing while
// the class lasts (DriveTank); and sending the tank back, waiting until it is parked in the garage
// again before getting off (OutGarage). The tank drives by itself during its hours; these attach the
// teacher to it (Role::Vehicle), wait for it and release it.
//
// They are entered with role.TargetUid = the teacher point of the firing stand.
#include <cstdint>
#include <string>

#include "characters/MetaEventSteps.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

class Item;
namespace Objects {
class Tank;
}

namespace RE::MetaEvents {

class EnterGarage : public StepMetaEvent {
 public:
  enum class Step : int32_t { WalkToCheku = 0, DriveToItem = 1, WalkToRoomDoor = 2, EnterRoom = 3 };
  explicit EnterGarage(Role* role);
  void OnEnter() override;
  void OnUpdate(float dt) override;
  void OnExit() override;
  void Release() override;
  std::string Name() const override { return "EnterGarage"; }
  Step stepEnum() const { return static_cast<Step>(_step); }
  // The tank the teacher waits on; none once it is at the stand (or when there is no tank).
  Objects::Tank* tank() const { return _tank.Get(); }

 private:
  // The firing stand of the target and its garage; none (with the garage) when either is missing.
  Item* Stand() const;

  engine::Weak<Objects::Tank> _tank;
};

class DriveTank : public StepMetaEvent {
 public:
  enum class Step : int32_t { WalkToItem = 0, WalkToAct = 1, ShangKe = 2, StopUse = 3 };
  explicit DriveTank(Role* role);
  void OnEnter() override;
  void Release() override;
  std::string Name() const override { return "DriveTank"; }
  Step stepEnum() const { return static_cast<Step>(_step); }

 private:
  engine::Weak<Item> _targetItem;
  bool _isWorkOn = false;
  engine::TweenHandle _turn;
  engine::TweenHandle _vehicleTurn;
};

class OutGarage : public StepMetaEvent {
 public:
  enum class Step : int32_t { WalkToCheku = 0, OutCheku = 1, OutBuilding = 2 };
  explicit OutGarage(Role* role);
  void OnEnter() override;
  void OnUpdate(float dt) override;
  void OnExit() override;
  std::string Name() const override { return "OutGarage"; }
};

}  // namespace RE::MetaEvents
