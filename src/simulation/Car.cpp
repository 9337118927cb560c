/*
 * Drives a bus through its route one entry at a time: Init copies the route and StartPath sends
 * the path agent to the current entry's point. Update lets the agent move the bus, steers it
 * through RotationStep, and once the path's end is reached runs the entry's event, which may call
 * NextEvent to start the next leg or retire the bus. A turn on the spot runs as a tween; meanwhile
 * canMove and _isTurning keep the normal steering out until the tween's callback resets them.
 */
#include "simulation/Car.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PointGraph.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/Global.h"
#include "simulation/PathManager.h"
#include "simulation/Spawner.h"
#include "types/WorldHooks.h"
#include "world/VehicleSteering.h"

namespace Objects {

namespace {

using engine::Quaternion;
using engine::Vector3;
using steering::Flat;
using steering::kAngleSlack;
using steering::PlanarAngle;
using steering::Yaw;

}  // namespace

void Car::Awake() {
  if (!Animator) Animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

engine::nav::PointGraph* Car::Graph() const {
  if (!engine::World::HasCurrent()) return nullptr;
  return engine::World::Current().navigation().FindPointGraph(graphName);
}

void Car::Init(RoleID passengerID, int32_t passengerNum, engine::Transform* startPoint,
               const std::vector<PointEvent>* pointEvents) {
  _passengerID = passengerID;
  _passengerNum = passengerNum;
  // The route is copied, so the caller's list need not outlive the call; a null list becomes an
  // empty route, for which StartPath logs an error and sets no destination.
  _pointEvents = pointEvents ? *pointEvents : std::vector<PointEvent>{};
  if (startPoint) {
    transform()->SetPosition(startPoint->position());
    transform()->SetRotation(Quaternion::LookRotation(Flat(startPoint->forward())));
  }
  _eventIdx = 0;
  _timer = 0;
  StartPath();
}

void Car::StartPath() {
  if (_eventIdx < 0 || static_cast<size_t>(_eventIdx) >= _pointEvents.size() || !_pointEvents[_eventIdx].point) {
    engine::LogError("Car {}: no route point {} to drive to", gameObject()->name(), _eventIdx);
    return;
  }
  graphName = kInPointGraph;
  SetDestination(_pointEvents[_eventIdx].point->position());
  SearchPath();
  SetDriving(true);
}

void Car::SetDriving(bool driving) {
  if (engine::GameObject* fx = WeiQi.Get()) fx->SetActive(driving);
  if (engine::Animator* animator = Animator.Get()) animator->SetBool(Run, driving);
}

void Car::OnTargetReached() { SetDriving(false); }

void Car::Update() {
  engine::Transform* t = transform();
  // The agent follows the path; the bus does its own steering below.
  const Quaternion heading = t->rotation();
  PathAgent::Update();
  t->SetRotation(heading);
  const float dt = engine::World::Current().time().deltaTime;
  if (dt > 1e-5f && canMove && !_isTurning) RotationStep(dt, Flat(velocity()));

  if (pathPending() || !reachedEndOfPath()) return;
  if (_eventIdx < 0 || static_cast<size_t>(_eventIdx) >= _pointEvents.size()) return;
  switch (_pointEvents[_eventIdx].type) {
    case EventType::PassengerGetOn:
    case EventType::WaitPeople:
    case EventType::WaitTime:
      break;  // the bus stays at the point
    case EventType::PassengerGetOff:
      PassengerGetOff(dt);
      break;
    case EventType::DoNothing:
      NextEvent();
      break;
    default:
      engine::LogError("Car {}: route event {} is out of range", gameObject()->name(),
                       static_cast<int32_t>(_pointEvents[_eventIdx].type));
      break;
  }
}

void Car::PassengerGetOff(float dt) {
  // The time left over after one passenger counts towards the next, so the stop lasts the same game
  // time whatever the frame length.
  _timer += dt;
  // At most one passenger leaves per call. With 0.5 s and frames of 0.2 s, the third frame brings
  // the timer to 0.6, one gets off and 0.1 stays. After the last passenger one more full interval
  // passes before the route goes on.
  if (_timer < public_cdTime) return;
  _timer -= public_cdTime;
  if (_passengerNum <= 0) {
    _timer = 0;
    NextEvent();
    return;
  }
  const WorldHooks& hooks = WorldHooks::Current();
  if (engine::Transform* passenger = hooks.CreatePassenger ? hooks.CreatePassenger(_passengerID) : nullptr) {
    if (engine::nav::Graph* mesh = engine::World::Current().navigation().FindGraph(PathManager::kRecastGraph))
      if (auto at = mesh->NearestPoint(transform()->position())) passenger->SetPosition(*at);
  }
  // The count goes down even when no passenger was created, so the stop also ends without the
  // hook.
  --_passengerNum;
}

void Car::NextEvent() {
  // With three entries, index 2 is the last: 2 + 1 >= 3 retires the bus instead of advancing.
  if (_pointEvents.empty() || static_cast<size_t>(_eventIdx) + 1 >= _pointEvents.size()) {
    if (Spawner* spawner = Spawner::GetInstance()) {
      spawner->PoolCar(this);
    } else {
      Release();
      gameObject()->SetActive(false);
    }
    return;
  }
  ++_eventIdx;
  StartPath();
}

void Car::Release() {
  _passengerNum = 0;
  _pointEvents.clear();
  _eventIdx = 0;
  _timer = 0;
  ClearPath();
  ClearDestination();
  SetDriving(false);
}

// Returning the node itself stands for having no neighbour, which RotationStep detects by
// comparing the result with the current node.
uint32_t Car::getPreGraphNode(uint32_t node) const {
  const std::vector<uint32_t>& nodes = path().nodes;
  const auto it = std::find(nodes.begin(), nodes.end(), node);
  if (it == nodes.end() || it == nodes.begin()) return node;
  return *(it - 1);
}

uint32_t Car::getNextGraphNode(uint32_t node) const {
  const std::vector<uint32_t>& nodes = path().nodes;
  const auto it = std::find(nodes.begin(), nodes.end(), node);
  if (it == nodes.end() || it + 1 == nodes.end()) return node;
  return *(it + 1);
}

void Car::RotationStep(float dt, Vector3 planarVelocity) {
  if (planarVelocity.SqrMagnitude() < 1e-10f) return;
  engine::Transform* t = transform();
  Vector3 desired = IsReversing ? -planarVelocity : planarVelocity;
  engine::nav::PointGraph* graph = Graph();
  if (graph && !path().nodes.empty()) {
    const Vector3 here = t->position();
    if (const auto nearest = graph->NearestNode(here)) {
      const uint32_t cur = *nearest;
      const uint32_t pre = getPreGraphNode(cur), next = getNextGraphNode(cur);
      const Vector3 forward = Flat(t->forward());
      const Vector3 curPos = graph->nodePosition(cur);
      const Vector3 nextDir = next == cur ? forward : Flat(graph->nodePosition(next) - curPos);
      if (IsReversing) {
        const Vector3 preDir = pre == cur ? forward : Flat(curPos - graph->nodePosition(pre));
        const float bend = PlanarAngle(preDir, nextDir);
        // Example while backing up: arriving along +z with the next leg along +x bends 90°,
        // between 1° and 160°, so the turn starts; a straight 0° keeps the bus backing up.
        if (bend > kMinTurnAngle + kAngleSlack && bend <= kMaxTurnAngle + kAngleSlack) {
          StartTurn(curPos, nextDir);
          return;
        }
      } else if (next != cur && Global::LineCircleIntersection(here, curPos, graph->nodePosition(next), radius) >= 0 &&
                 PlanarAngle(forward, nextDir) > kMaxTurnAngle + kAngleSlack) {
        // A 175° difference between heading and next leg starts backing up here. The flag and the
        // reversing speeds stay set until StartTurn's callback resets them.
        IsReversing = true;
        maxSpeed = kReverseSpeed;
        maxAcceleration = kReverseAcceleration;
        rotationSpeed = kReverseRotationSpeed;
        // The flip has to apply in this same frame, otherwise one more step would turn the bus
        // towards its velocity.
        desired = -planarVelocity;
      }
    }
  }
  steering::TurnTowards(t, desired, rotationSpeed, dt);
}

void Car::StartTurn(Vector3 nodePosition, Vector3 nextDir) {
  _isTurning = true;
  canMove = false;
  const Vector3 along = nextDir.Normalized();
  // With the node at x = 0 and the next leg along +x, the bus ends at x = -5 facing +x, so it then
  // drives forwards over the node.
  const Vector3 end = nodePosition - along * kTurnSetBack;
  const Quaternion look = Quaternion::LookRotation(along);
  engine::Transform* t = transform();
  // The callback runs after the turn, when the bus may already be gone; the weak reference lets it
  // do nothing in that case.
  engine::Weak<Car> self(this);
  engine::tween::Sequence()
      .Append(engine::tween::DORotateQuaternion(t, look, kTurnSeconds).SetEase(engine::Ease::InOutSine))
      .Join(engine::tween::DOMove(t, end, kTurnSeconds).SetEase(engine::Ease::InOutSine))
      .AppendCallback([self, end, look] {
        Car* car = self.Get();
        if (!car) return;
        car->transform()->SetPosition(end);
        car->transform()->SetRotation(look);
        car->maxSpeed = car->CustomSpeed;
        // With the default CustomSpeed of 15 this gives an acceleration of 150.
        car->maxAcceleration = car->maxSpeed * 10;
        car->rotationSpeed = car->CustomRotationSpeed;
        car->IsReversing = false;
        car->canMove = true;
        car->_isTurning = false;
      })
      .SetTarget(t);
}

}  // namespace Objects
