/*
 * Runs a character through a fixed sequence: walk to the speaking point, wait, speak, walk back,
 * disappear. Init resets the sequence and starts the first walk, and Update advances _step one
 * stage at a time. Both walks share WalkTo, which resets the timers, and WalkEnded, which reports
 * the end and forces it when needed. JiangHua may be called at any time but has an effect only in
 * the first two steps.
 */
#include "characters/JiaoGuan.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nav/PathAgent.h"
#include "engine/tween/Tweens.h"
#include "framework/Global.h"
#include "simulation/PathManager.h"

namespace {

engine::Transform* CommandPoint() {
  PathManager* pm = PathManager::GetInstance();
  if (!pm) return nullptr;
  const auto* point = pm->ZhiHuiSuoPointDict.Find(JunYingID::Lu);
  return point ? point->Get() : nullptr;
}

}  // namespace

void JiaoGuan::Init() {
  _ai = GetComponent<engine::nav::PathAgent>();
  _animator = GetComponentInChildren<engine::Animator>(true);
  _step = Step::GoToJiangHua;
  _isStarted = true;
  // Nothing else resets this timer, so without this line a second graduation would skip the pause
  // after the speech.
  _timer = 0;
  _isJiangHuaRequested = false;
  gameObject()->SetActive(true);
  isJiangHuaDone = false;
  PathManager* pm = PathManager::GetInstance();
  _jiaoGUanPoint = pm ? pm->JiaoGuanPoint.Get() : nullptr;
  engine::Transform* point = _jiaoGUanPoint.Get();
  if (!point) engine::LogError("JiaoGuan: the scene has no speaking point");
  if (engine::nav::PathAgent* ai = _ai.Get()) ai->canMove = true;
  // Without a speaking point he walks to where he already stands, a distance of 0, so the sequence
  // still moves on.
  WalkTo(point ? point->position() : transform()->position());
  Play(kWalkAni);
}

// A request made during the speech or on the way back is ignored.
void JiaoGuan::JiangHua() {
  if (_step == Step::Wait) {
    StartSpeech();
    return;
  }
  // Still on his way: the graduates ask once each, so the request is kept for his arrival.
  if (_step == Step::GoToJiangHua) _isJiangHuaRequested = true;
}

void JiaoGuan::StartSpeech() {
  _isJiangHuaRequested = false;
  _step = Step::JiangHua;
  Play(kSpeechAni);
}

void JiaoGuan::Play(const char* state) {
  if (engine::Animator* animator = _animator.Get()) animator->Play(state);
}

void JiaoGuan::WalkTo(engine::Vector3 point) {
  _walkEnd = point;
  _walkTimer = 0;
  _stuckTimer = 0;
  _lastPosition = transform()->position();
  if (engine::nav::PathAgent* ai = _ai.Get()) {
    ai->SetDestination(point);
    ai->SearchPath();
  }
}

// Must be called once per update during a walk, since it also advances the timers. Arrival is
// tested first, by the agent and then by distance, so a walk that ends in time is never reported
// as given up.
bool JiaoGuan::WalkEnded(float dt) {
  engine::Transform* t = transform();
  engine::nav::PathAgent* ai = _ai.Get();
  if (ai && ai->reachedDestination()) return true;
  const float reach = ai ? ai->endReachedDistance : 0.2f;
  if (Global::GetDistanceOnYPlane(t->position(), _walkEnd) <= reach) return true;
  _walkTimer += dt;
  const bool waitingForPath = ai && ai->pathPending();
  // Waiting for a path does not count as being stuck, but it still uses up the 60 seconds of the
  // whole walk. The 0.001 is per update: at 60 updates a second, anything slower than about 0.06
  // units a second is standing still.
  if (!waitingForPath && engine::Vector3::Distance(t->position(), _lastPosition) < 0.001f)
    _stuckTimer += dt;
  else
    _stuckTimer = 0;
  _lastPosition = t->position();
  if (ai && _walkTimer <= kWalkTimeoutSeconds && _stuckTimer <= kStuckSeconds) return false;
  // The walk cannot finish (no agent, no path, stuck or too long): he is put at its end.
  engine::LogWarning("JiaoGuan: the walk to ({}, {}, {}) did not finish; placed there", _walkEnd.x, _walkEnd.y,
                     _walkEnd.z);
  // The old route is dropped before he is moved, so the agent has nothing left to follow from the
  // new position.
  if (ai) ai->ClearPath();
  t->SetPosition(_walkEnd);
  return true;
}

void JiaoGuan::Update() {
  if (!_isStarted) return;
  const float dt = engine::World::Current().time().deltaTime;
  switch (_step) {
    case Step::GoToJiangHua:
      if (!WalkEnded(dt)) return;
      _step = Step::Wait;
      if (engine::nav::PathAgent* ai = _ai.Get()) ai->canMove = false;
      if (engine::Transform* point = _jiaoGUanPoint.Get())
        _turn = engine::tween::DOLookAlong(transform(), point->forward(), kTurnSeconds);
      if (_isJiangHuaRequested) StartSpeech();
      return;
    case Step::Wait:
      // Play is called only when another state is showing; calling it in every update would keep
      // restarting the animation.
      if (engine::Animator* animator = _animator.Get();
          animator && !animator->GetCurrentAnimatorStateInfo().IsName(kWaitAni))
        animator->Play(kWaitAni);
      return;
    case Step::JiangHua: {
      // The name is checked along with the time because just after Play the animator may still
      // report the previous animation, whose time can already be past 1.
      if (!isJiangHuaDone) {
        engine::Animator* animator = _animator.Get();
        const engine::AnimatorStateInfo info =
            animator ? animator->GetCurrentAnimatorStateInfo() : engine::AnimatorStateInfo{};
        // Without a model there is nothing to play through: the speech is over at once.
        if (animator && !(info.IsName(kSpeechAni) && info.normalizedTime >= 1)) return;
        Play(kWaitAni);
        isJiangHuaDone = true;
        return;
      }
      // Counting starts in the update after the speech ended, and isJiangHuaDone is already true
      // during these 5 seconds.
      _timer += dt;
      if (_timer < kAfterSpeechSeconds) return;
      _step = Step::GoBack;
      Play(kWalkAni);
      if (engine::nav::PathAgent* ai = _ai.Get()) ai->canMove = true;
      engine::Transform* back = CommandPoint();
      if (!back) engine::LogError("JiaoGuan: the scene has no army command point");
      WalkTo(back ? back->position() : transform()->position());
      return;
    }
    case Step::GoBack:
      if (WalkEnded(dt)) gameObject()->SetActive(false);
      return;
  }
}

// The turn acts on his transform, so it must not outlive him.
void JiaoGuan::OnDestroy() { _turn.Kill(); }
