/*
 * Gives the steps of a character's routine their shared tools: walking, placing, turning, looking
 * up targets and standing in a queue. The methods report through the flags _isStepCompleted,
 * _isNeedReachTarget and _isReachTarget rather than by waiting. Movement needs two parts to work
 * together: the state machine is asked for Walk, and the path agent receives the route.
 */
#include "characters/MetaEventSteps.h"

#include <cmath>

#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/Role.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "framework/Global.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "world/Item.h"

namespace RE::MetaEvents {

void StepMetaEvent::StepDone() {
  _isRepeat = false;
  _isStepCompleted = true;
  _isNeedReachTarget = false;
}

// The request is not forced, so it does nothing if the role is already walking with the same held
// object.
void StepMetaEvent::StateWalk() { _role->FSM().TransitionToState(FSM::StateName::Walk, nullptr, false); }
void StepMetaEvent::StateIdle() { _role->FSM().TransitionToState(FSM::StateName::Idle, nullptr, false); }

// The step counts as completed straight away, but arrival is still required. Leaving the old state
// turns the agent off, so the route set here is followed once the machine has entered Walk.
void StepMetaEvent::WalkPath(const std::optional<engine::nav::Path>& path, const char* what) {
  _isReachTarget = false;
  _isStepCompleted = true;
  _isNeedReachTarget = true;
  StateWalk();
  if (!path || path->corners.empty() || !_role->AI) {
    engine::LogError("{} of {}: no path for {}", Name(), _role->gameObject()->name(), what);
    // Without a path he could never arrive, so arrival is reported at once to keep the routine
    // from hanging.
    _isReachTarget = true;
    return;
  }
  _role->AI->SetDestination(path->corners.back());
  _role->AI->SetPath(*path);
  if (_role->IsReachDestination()) _isReachTarget = true;
}

void StepMetaEvent::WalkToPoint(engine::Vector3 point) {
  PathManager* pm = PathManager::GetInstance();
  engine::nav::Path path;
  if (pm) {
    path = pm->GetABPath(_role->transform()->position(), point);
  } else {
    // Without a path manager the route is a straight line of two corners.
    path.corners = {_role->transform()->position(), point};
  }
  WalkPath(path, "a point");
}

engine::Vector3 StepMetaEvent::NearestGraphPoint(engine::Vector3 p) {
  if (!engine::World::HasCurrent()) return p;
  engine::nav::Graph* graph = engine::World::Current().navigation().FindGraph(PathManager::kRecastGraph);
  if (!graph) return p;
  // Each missing piece (world, graph or nearby point) gives back `p` unchanged.
  return graph->NearestPoint(p).value_or(p);
}

void StepMetaEvent::PlaceAt(engine::Vector3 to) {
  engine::Transform* t = _role->transform();
  const engine::Vector3 here = t->position();
  GameManager* gm = GameManager::GetInstance();
  engine::Camera* camera = gm ? gm->MainCamera.Get() : nullptr;
  if (camera && engine::Vector3::Distance(here, to) > 1) {
    const engine::Vector3 v = camera->WorldToViewportPoint(here);
    // Viewport coordinates run from 0 to 1 across the screen: a start at (0.5, 1.2) is above it
    // and gets no effect.
    if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)
      if (EffectManager* fx = EffectManager::GetInstance())
        fx->PlayParticle(EffectManager::ParticleName::QieHuan, here, {}, {});
  }
  t->SetPosition(to);
}

void StepMetaEvent::FaceAlong(engine::Vector3 direction) {
  direction.y = 0;
  // A direction that is purely vertical leaves nothing to face once flattened, so the rotation is
  // kept.
  if (direction.x == 0 && direction.z == 0) return;
  _role->transform()->SetRotation(engine::Quaternion::LookRotation(direction));
}

void StepMetaEvent::KeepInsideGraph(bool on) {
  if (_role->AI) _role->AI->constrainInsideGraph = on;
}

Building* StepMetaEvent::TargetBuilding() const {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->GetBuilding(_role->TargetUid()) : nullptr;
}

Room* StepMetaEvent::TargetRoom() const {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->GetRoom(_role->TargetUid()) : nullptr;
}

Item* StepMetaEvent::ItemOfPoint(uint32_t pointUid) const {
  GameManager* gm = GameManager::GetInstance();
  return gm && pointUid != 0 ? gm->GetItem(pointUid) : nullptr;
}

// Returns true only when he is bound for the spot and faces the right way; otherwise it starts a
// walk or a turn and has to be called again.
bool StepMetaEvent::StandInLineAt(const QueuePoint& spot, engine::TweenHandle& turn) {
  CustomAI* ai = _role->AI;
  engine::Transform* t = _role->transform();
  // Compares where he is heading, not where he stands, so a walk already bound for this spot is
  // not restarted.
  const engine::Vector3 destination = ai && ai->hasDestination() ? ai->destination() : t->position();
  if (Global::GetDistanceOnYPlane(destination, spot.pos) > 1) {
    _isCanStop = true;
    WalkToPoint(spot.pos);
    // Overrides the true that WalkPath has just set, because the queue step is not finished by
    // this walk.
    _isStepCompleted = false;
    return false;
  }
  engine::Vector3 forward = t->forward();
  engine::Vector3 dir = spot.dir;
  forward.y = dir.y = 0;
  // The dot product over the lengths is the cosine of the angle: facing (0, 1) with a wanted (1,
  // 0) gives 0, so he turns. A zero length counts as facing correctly.
  const float dot = forward.x * dir.x + forward.z * dir.z;
  const float len = std::sqrt((forward.x * forward.x + forward.z * forward.z) * (dir.x * dir.x + dir.z * dir.z));
  if (len > 0 && dot / len < 0.9961947f) {  // cos 5 degrees: more than 5 degrees off
    StateIdle();
    _isNeedReachTarget = true;
    // An earlier turn is ended first, so two turns never pull at the same transform. The
    // completion captures `this`, so the turn must be killed before the step is destroyed.
    turn.Kill();
    turn = engine::tween::DOLookAlong(t, dir, 0.5f).OnComplete([this] { _isReachTarget = true; });
    return false;
  }
  _isNeedReachTarget = false;
  _isCanStop = true;
  return true;
}

}  // namespace RE::MetaEvents
