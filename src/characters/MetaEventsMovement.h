#pragma once
// The meta-events that move a character: to a fixed spot (GotoTarget), in through the school gate
// (EnterSchool), into a room and out again, by the building's lift where it has one (EnterRoom,
// OutRoom), into a room's waiting line (QueueInRoom) and about a spot at random (IdleWalk).
//
// Each is a machine of numbered steps; every step says how it ends. isCanStop is false after entry, and
// a step that does not mention it leaves it as it was: only the steps that say so may be taken over by a
// pending hand-over.
#include <cstdint>
#include <optional>

#include "characters/MetaEventSteps.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "world/Building.h"

class Room;
namespace Objects {
class Transport;
}

namespace RE::MetaEvents {

// Walks to a fixed transform (plus an offset), e.g. staff leaving by the worker point.
class GotoTarget : public StepMetaEvent {
 public:
  enum class Step : int32_t { GotoTarget = 0 };
  GotoTarget(Role* role, engine::Transform* target, engine::Vector3 offset);
  void OnEnter() override;
  std::string Name() const override { return "GotoTarget"; }
  void SetTarget(engine::Transform* target) { _target = target; }
  engine::Transform* GetTarget() const { return _target.Get(); }
  void setOffset(engine::Vector3 offset) { _offset = offset; }
  Step stepEnum() const { return static_cast<Step>(_step); }

 private:
  engine::Weak<engine::Transform> _target;
  engine::Vector3 _offset;
};

// Walks in through the school gate.
class EnterSchool : public StepMetaEvent {
 public:
  enum class Step : int32_t { EnterSchool = 0 };
  explicit EnterSchool(Role* role);
  void OnEnter() override;
  std::string Name() const override { return "EnterSchool"; }
};

// The lift steps shared by the walk into a room and the walk out of it: walk to the get-on point, wait
// for the lift and board it, ride and get off at the get-down point. Without a lift each is over at once.
class LiftSteps : public StepMetaEvent {
 public:
  using StepMetaEvent::StepMetaEvent;
  // The lift of the current entry; none outside a building with one.
  Objects::Transport* Lift() const;
  const std::optional<BuildingTransport>& targetTransportEntry() const { return targetTransport; }

 protected:
  // Picks the first lift entry of the target's building with the given direction, in the teaching
  // building only; none elsewhere and when the building has no such entry.
  bool ChooseTransport(bool isOut);
  void WalkToTransport(bool avoidanceOff);
  void WaitTransport();
  void FlowTransport();
  // Off the lift: not a rider and not boarding any more.
  void LeaveLift();
  // Gives back the lift seat and stops a boarding or alighting move.
  void ReleaseLift();
  // Whether the character stands on the floor of the current lift entry's get-on point (a metre of
  // height either way); true without a lift.
  bool OnGetOnFloor() const;

  std::optional<BuildingTransport> targetTransport;
  engine::TweenHandle _liftMove;
};

// From outside to inside the target room.
class EnterRoom : public LiftSteps {
 public:
  enum class Step : int32_t {
    WalkToBuildingDoor = 0,
    EnterBuilding = 1,
    WalkToTransport = 2,
    WaitTransport = 3,
    FlowTransport = 4,
    WalkToRoomDoor = 5,
    EnterRoom = 6,
  };
  explicit EnterRoom(Role* role);
  void OnEnter() override;
  void OnExit() override;
  void Release() override;
  std::string Name() const override { return "EnterRoom"; }
  Step stepEnum() const { return static_cast<Step>(_step); }
};

// From the room to outside: the usual end meta-event of routines.
class OutRoom : public LiftSteps {
 public:
  enum class Step : int32_t {
    WalkToRoomDoor = 0,
    OutRoom = 1,
    WalkToTransport = 2,
    WaitTransport = 3,
    FlowTransport = 4,
    WalkToBuildingDoor = 5,
    OutBuilding = 6,
  };
  explicit OutRoom(Role* role);
  void OnEnter() override;
  void OnExit() override;
  void NextStep() override;
  void Release() override;
  std::string Name() const override { return "OutRoom"; }
  Step stepEnum() const { return static_cast<Step>(_step); }

  bool IsHideObj = true;

 private:
  engine::Weak<Room> _targetRoom;
};

// Stands in the target room's waiting line until first. A successful end keeps the place in line (the
// walk out of the room gives it up); a failed or interrupted one gives it up at once.
class QueueInRoom : public StepMetaEvent {
 public:
  explicit QueueInRoom(Role* role);
  void OnEnter() override;
  void OnExit() override;
  void Release() override;
  std::string Name() const override { return "QueueInRoom"; }

 private:
  void Poll();
  void Fail();

  engine::Weak<Room> _targetRoom;
  bool _isFirst = false;
  engine::TweenHandle _turn;
};

// Strolls to a random spot about a centre, then stands.
class IdleWalk : public StepMetaEvent {
 public:
  enum class Step : int32_t { IdleWalk = 0, Stand = 1 };
  // Draws of a spot before the character gives up and stands instead.
  static constexpr int kMaxDraws = 8;
  static constexpr float kStuckSeconds = 1;

  explicit IdleWalk(Role* role);
  void OnEnter() override;
  void OnUpdate(float dt) override;
  std::string Name() const override { return "IdleWalk"; }
  void SetRandomPosition(engine::Vector3 center, float radius) {
    _center = center;
    _radius = radius;
  }
  Step stepEnum() const { return static_cast<Step>(_step); }
  bool isWaiting() const { return _isWaiting; }

 private:
  float _standTime = 2;
  float _standTimer = 0;
  bool _isWaiting = false;
  engine::Vector3 _prePosition;
  float _stopTimer = 0;
  engine::Vector3 _center;
  float _radius = 0;
};

}  // namespace RE::MetaEvents
