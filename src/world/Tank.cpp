/*
 * Moves a tank between its garage and its firing stand with a small state machine: Stop, InRun,
 * Worke, Use while the stand is worked at, OutRun and Stop again. Init has to link both ends
 * before ShangKe or OutRoom do anything. Update lets the path agent move the tank, then compares
 * the state with the hours to start a drive, and OnTargetReached closes each drive. The heading is
 * steered here: RotationStep decides between driving, backing up and turning on the spot, and
 * StartTurn hands the transform to a tween for that turn.
 */
#include "world/Tank.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PointGraph.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/Global.h"
#include "types/WorldHooks.h"
#include "world/Item.h"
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

// Index i holds model Tank_(i+1). A missing model is logged and leaves empty references, which
// ChangeModel and the Play methods skip.
void Tank::Awake() {
  for (int i = 0; i < kModelCount; ++i) {
    engine::Transform* model = transform()->Find("Tank_" + std::to_string(i + 1));
    tanks[i] = model ? model->gameObject() : nullptr;
    m_animator[i] = model ? model->gameObject()->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (!model) engine::LogError("Tank {}: no model Tank_{}", gameObject()->name(), i + 1);
  }
  mTimeline = kTankHours;
}

// Level 0 gives index 0, level 4 gives 3, and level 9 also gives 3.
int32_t Tank::ModelIndex(int32_t level) { return std::clamp(level, 1, kModelCount) - 1; }

bool Tank::Init(Item* item) {
  if (!item) {
    engine::LogError("Tank {}: no firing stand to link to; it does not drive", gameObject()->name());
    return false;
  }
  Item* garage = item->garage.Get();
  if (!garage) {
    engine::LogError("Tank {}: the firing stand {} has no garage; the tank does not drive", gameObject()->name(),
                     item->Uid);
    return false;
  }
  engine::Transform* start = garage->FirstActPoint();
  engine::Transform* stop = item->FirstActPoint();
  if (!start || !stop) {
    engine::LogError("Tank {}: the {} has no spot for the tank; the tank does not drive", gameObject()->name(),
                     start ? "firing stand" : "garage");
    return false;
  }
  mCurItem = item;
  startPositionTarget = start;
  stopPositionTarget = stop;
  // A tank that is linked again may still be following a path, which would carry it off from its
  // new garage spot.
  ClearPath();
  ClearDestination();
  transform()->SetPosition(start->position());
  const Vector3 forward = Flat(start->forward());
  // A garage spot that points straight up or down has no direction once flattened; the tank then
  // keeps its rotation.
  if (forward.SqrMagnitude() > 1e-10f) transform()->SetRotation(Quaternion::LookRotation(forward));
  // Set before ChangeModel, which ends by playing the animation of the current state.
  State = TankState::Stop;
  ChangeModel(garage->Lv);
  return true;
}

// Lv keeps the level as given; just the model index is clamped. The current animator is switched
// before PlayState, so the animation starts on the model now shown.
void Tank::ChangeModel(int32_t level) {
  Lv = level;
  const int32_t shown = ModelIndex(level);
  m_Curanimator = m_animator[shown];
  for (int i = 0; i < kModelCount; ++i)
    if (engine::GameObject* model = tanks[i].Get()) model->SetActive(i == shown);
  PlayState();
}

void Tank::PlayState() {
  switch (State) {
    case TankState::Stop:
    case TankState::Worke:
      PlayStop();
      break;
    case TankState::Use:
      PlayAct();
      break;
    case TankState::InRun:
    case TankState::OutRun:
      PlayRun();
      break;
  }
}

// Disabling the animator halts it where it is instead of playing an idle clip, so PlayAct and
// PlayRun must enable it again first.
void Tank::PlayStop() {
  if (engine::Animator* a = m_Curanimator.Get()) a->SetEnabled(false);
}

void Tank::PlayAct() {
  if (engine::Animator* a = m_Curanimator.Get()) {
    a->SetEnabled(true);
    a->Play(kFire);
  }
}

void Tank::PlayRun() {
  if (engine::Animator* a = m_Curanimator.Get()) {
    a->SetEnabled(true);
    a->Play(kRun);
  }
}

// The graph is named before the search, and Graph() uses the same name, so the steering looks up
// its nodes in the graph being driven on.
void Tank::ShangKe() {
  if (!IsLinked()) return;
  State = TankState::InRun;
  PlayRun();
  graphName = kInPointGraph;
  SetDestination(stopPositionTarget->position());
  SearchPath();
}

void Tank::OutRoom() {
  // A parked tank is in the garage already.
  if (!IsLinked() || State == TankState::Stop) return;
  State = TankState::OutRun;
  PlayRun();
  graphName = kOutPointGraph;
  SetDestination(startPositionTarget->position());
  SearchPath();
  // Without this hold, a tank sent back during its hours would leave again as soon as Update saw
  // it parked.
  _holdForRider = _rider.Get() != nullptr;
}

// Ignored while the tank is still on its way; OnTargetReached makes up for it by reading the
// stand's IsWorking.
void Tank::StartWorke() {
  if (State != TankState::Worke) return;
  State = TankState::Use;
  PlayAct();
}

// A tank already driving back is no longer in Use, so a late end of work does not stop its
// animation.
void Tank::EndWorke() {
  if (State != TankState::Use) return;
  State = TankState::Worke;
  PlayStop();
}

void Tank::AddRole(engine::Component* role) { _rider = role; }

void Tank::RemoveRole() {
  _rider.Reset();
  _holdForRider = false;
}

// With no hour to read this is false, so Update keeps a parked tank in and sends a waiting one
// back.
bool Tank::InHours() const {
  const WorldHooks& hooks = WorldHooks::Current();
  const std::optional<int32_t> hour = hooks.GetCurrentHour ? hooks.GetCurrentHour() : std::nullopt;
  return hour && mTimeline.Contains(*hour);
}

void Tank::OnTargetReached() {
  if (State == TankState::OutRun) {
    State = TankState::Stop;
    PlayStop();
    return;
  }
  // An arrival counts as reaching the stand just for a tank driving there; in other states it
  // changes nothing.
  if (State != TankState::InRun) return;
  State = TankState::Worke;
  if (engine::Transform* stop = stopPositionTarget.Get())
    engine::tween::DOLookAlong(transform(), Flat(stop->forward()), kArriveTurnSeconds);
  Item* stand = mCurItem.Get();
  if (stand && stand->IsWorking) {
    State = TankState::Use;
    PlayAct();
  } else {
    PlayStop();
  }
}

void Tank::Update() {
  engine::Transform* t = transform();
  const float dt = engine::World::Current().time().deltaTime;
  if (pathPending()) {
    // Waiting for its path, the tank moves as any agent does.
    PathAgent::Update();
  } else {
    // The agent follows the path; the tank does its own steering below.
    const Quaternion heading = t->rotation();
    PathAgent::Update();
    // Undoes whatever turn the agent made in its update, leaving RotationStep or a running tween
    // to set the heading.
    t->SetRotation(heading);
    if (dt > 1e-5f && canMove && !_isTurning) RotationStep(dt, Flat(velocity()));
  }

  if (!IsLinked()) {
    if (!_unlinkedLogged) {
      _unlinkedLogged = true;
      engine::LogError("Tank {}: not linked to a firing stand and its garage; it does not drive", gameObject()->name());
    }
    return;
  }
  // A rider that is gone no longer holds the tank in the garage.
  if (_holdForRider && !_rider) _holdForRider = false;
  // Use is not tested here: a tank whose stand is still worked at when the hours end stays until
  // EndWorke puts it back to Worke, and leaves on a later update.
  if (State == TankState::Worke && !InHours())
    OutRoom();
  else if (State == TankState::Stop && !_holdForRider && InHours())
    ShangKe();
}

engine::nav::PointGraph* Tank::Graph() const {
  if (!engine::World::HasCurrent()) return nullptr;
  return engine::World::Current().navigation().FindPointGraph(graphName);
}

// On a path 4, 7, 9 the node before 7 is 4, and 4 has none. The test against begin() keeps it - 1
// inside the list.
std::optional<uint32_t> Tank::PreNode(uint32_t node) const {
  const std::vector<uint32_t>& nodes = path().nodes;
  const auto it = std::find(nodes.begin(), nodes.end(), node);
  if (it == nodes.end() || it == nodes.begin()) return std::nullopt;
  return *(it - 1);
}

std::optional<uint32_t> Tank::NextNode(uint32_t node) const {
  const std::vector<uint32_t>& nodes = path().nodes;
  const auto it = std::find(nodes.begin(), nodes.end(), node);
  if (it == nodes.end() || it + 1 == nodes.end()) return std::nullopt;
  return *(it + 1);
}

// Steers for one frame. The node nearest to the tank stands for its place on the path; if that
// node is not on the path or is its last one, the tank just turns along its velocity.
void Tank::RotationStep(float dt, Vector3 planarVelocity) {
  if (planarVelocity.SqrMagnitude() < 1e-10f) return;
  engine::Transform* t = transform();
  Vector3 desired = IsReversing ? -planarVelocity : planarVelocity;
  if (!IsReversing) _positiveTimer -= dt;
  engine::nav::PointGraph* graph = Graph();
  const std::optional<uint32_t> nearest =
      graph && !path().nodes.empty() ? graph->NearestNode(t->position()) : std::nullopt;
  const std::optional<uint32_t> next = nearest ? NextNode(*nearest) : std::nullopt;
  // Without a next node the manoeuvre tests are skipped.
  if (next) {
    const Vector3 here = t->position();
    const Vector3 curPos = graph->nodePosition(*nearest), nextPos = graph->nodePosition(*next);
    const Vector3 nextDir = Flat(nextPos - curPos);
    if (IsReversing) {
      if (_positiveTimer <= 0) {
        _reverseTimer += dt;
        const std::optional<uint32_t> pre = PreNode(*nearest);
        // The bend is measured between the leg into the node and the leg out of it. A right-angled
        // corner gives 90 and starts the turn; a straight run (0) or a hairpin of 170 does not,
        // and neither does the first node, which has no leg before it. Those cases wait for the
        // time limit.
        const float bend = pre ? PlanarAngle(Flat(curPos - graph->nodePosition(*pre)), nextDir) : 0;
        const bool bends = bend > kMinTurnAngle + kAngleSlack && bend <= kMaxTurnAngle + kAngleSlack;
        if (bends || _reverseTimer > kMaxReverseSeconds) {
          StartTurn(curPos, nextDir);
          return;
        }
      }
    } else if (Global::LineCircleIntersection(here, curPos, nextPos, radius) >= 0 &&
               PlanarAngle(Flat(t->forward()), nextDir) > kMaxTurnAngle + kAngleSlack) {
      IsReversing = true;
      maxSpeed = kReverseSpeed;
      maxAcceleration = kReverseAcceleration;
      rotationSpeed = kReverseRotationSpeed;
      // The direction was worked out before IsReversing changed, so it is flipped here to hold
      // from this frame on.
      desired = -planarVelocity;
    }
  }
  // At the backing-up speed of 1 a 0.02 s frame turns at most 0.02°, so the tank nearly keeps its
  // heading; at 480 it may turn 9.6°.
  steering::TurnTowards(t, desired, rotationSpeed, dt);
}

// Holds the agent still while the tween moves and turns the tank. RotationStep does not run
// meanwhile, so the forward time set here starts counting down after the turn.
void Tank::StartTurn(Vector3 nodePosition, Vector3 nextDir) {
  _isTurning = true;
  canMove = false;
  _positiveTimer = kForwardSecondsAfterTurn;
  const Vector3 along = nextDir.Normalized();
  // The turn ends short of the node, already facing the next leg: for a node at z = 20 and a leg
  // along +z, at z = 15.
  const Vector3 end = nodePosition - along * kTurnSetBack;
  const Quaternion look = Quaternion::LookRotation(along);
  engine::Transform* t = transform();
  engine::Weak<Tank> self(this);
  engine::tween::Sequence()
      .Append(engine::tween::DORotateQuaternion(t, look, kTurnSeconds).SetEase(engine::Ease::InOutSine))
      .Join(engine::tween::DOMove(t, end, kTurnSeconds).SetEase(engine::Ease::InOutSine))
      .AppendCallback([self, end, look] {
        Tank* tank = self.Get();
        // The tank may be destroyed during the turn, hence the weak reference.
        if (!tank) return;
        tank->transform()->SetPosition(end);
        tank->transform()->SetRotation(look);
        tank->maxAcceleration = kAfterTurnAcceleration;
        tank->rotationSpeed = kAfterTurnRotationSpeed;
        tank->_reverseTimer = 0;
        tank->IsReversing = false;
        tank->canMove = true;
        tank->_isTurning = false;
      })
      .SetTarget(t);
}

}  // namespace Objects
