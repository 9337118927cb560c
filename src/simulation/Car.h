#pragma once
// A bus: it drives new students or soldiers along its route on the way-point graph "InPoint Graph"
// (from the bus start to the stop, where its passengers get off one every 0.5 s, and on to the end of
// the road), and is then parked by the spawner. It follows its path like any path agent but steers
// itself: facing the way it drives, or away from it while it backs up. Forward driving that meets a
// turn of more than 160° backs up along the next leg; backing up that meets a bend of more than 1°
// and at most 160° turns the bus round on the spot in one second and drives on forwards.
//
// Scene fields: the agent's settings, "Animator" (bool parameter "Run" while driving), "WeiQi" (the
// exhaust shown while driving), "CustomSpeed" and "CustomRotationSpeed" (the normal speeds, restored
// after a manoeuvre).
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/nav/PathAgent.h"
#include "types/Enums.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
namespace nav {
class PointGraph;
}
}  // namespace engine

namespace Objects {

class Car : public engine::nav::PathAgent {
 public:
  // What the bus does at a point of its route.
  enum class EventType : int32_t {
    DoNothing = 0,
    PassengerGetOff = 1,
    PassengerGetOn = 2,
    WaitPeople = 3,
    WaitTime = 4
  };
  struct PointEvent {
    engine::Weak<engine::Transform> point;  // where to drive
    EventType type = EventType::DoNothing;  // what to do there
  };

  // The graph buses drive on.
  static constexpr const char* kInPointGraph = "InPoint Graph";
  // The animator's bool while the bus drives.
  static constexpr const char* Run = "Run";
  // The speeds while backing up.
  static constexpr float kReverseSpeed = 10;
  static constexpr float kReverseAcceleration = 30;
  static constexpr float kReverseRotationSpeed = 1;
  // A bend above this (degrees) while backing up turns the bus round...
  static constexpr float kMinTurnAngle = 1;
  // ... unless it is above this; a turn above it while driving forwards starts backing up.
  static constexpr float kMaxTurnAngle = 160;
  // The turn on the spot: its length, and how far back along the next leg it leaves the bus.
  static constexpr float kTurnSeconds = 1;
  static constexpr float kTurnSetBack = 5;

  bool IsReversing = false;
  engine::Weak<engine::Animator> Animator;
  engine::Weak<engine::GameObject> WeiQi;
  float CustomSpeed = 15;
  float CustomRotationSpeed = 180;
  // Seconds between two passengers getting off.
  float public_cdTime = 0.5f;

  void Awake() override;
  void Update() override;

  // Starts the bus at startPoint (placed there, looking along it) on its route with its passengers.
  void Init(RoleID passengerID, int32_t passengerNum, engine::Transform* startPoint,
            const std::vector<PointEvent>* pointEvents);
  // Empties the bus and its route and drops its path.
  void Release();
  // Drives to the current route entry.
  void StartPath();
  // The next route entry, or after the last the spawner's car park.
  void NextEvent();

  // The node before / after the node on the current path; the node itself when it is the first / last
  // one or is not on the path.
  uint32_t getPreGraphNode(uint32_t node) const;
  uint32_t getNextGraphNode(uint32_t node) const;

  RoleID passengerID() const { return _passengerID; }
  int32_t passengerNum() const { return _passengerNum; }
  int32_t eventIdx() const { return _eventIdx; }
  const std::vector<PointEvent>& pointEvents() const { return _pointEvents; }
  // The turn on the spot is under way.
  bool IsTurning() const { return _isTurning; }

 protected:
  void OnTargetReached() override;

 private:
  // Steers towards the way the bus drives (away from it while backing up) and starts or ends backing
  // up where the path turns.
  void RotationStep(float dt, engine::Vector3 planarVelocity);
  void StartTurn(engine::Vector3 nodePosition, engine::Vector3 nextDir);
  void SetDriving(bool driving);
  engine::nav::PointGraph* Graph() const;
  // At the stop: one passenger gets off every public_cdTime; then the route goes on.
  void PassengerGetOff(float dt);

  std::vector<PointEvent> _pointEvents;
  RoleID _passengerID = RoleID::EveryOne;
  int32_t _passengerNum = 0;
  int32_t _eventIdx = 0;
  float _timer = 0;
  bool _isTurning = false;
};

}  // namespace Objects
