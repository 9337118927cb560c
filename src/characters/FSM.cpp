/*
 * Drives a character's idle, walk and work through a machine that holds one reusable object per
 * state. A TransitionToState request calls the active state's onExit at once, but the switch
 * waits: the state's onUpdate decides when the animation lets it go, runs its exit callback and
 * calls ChangeToState, which enters the next state. A callback given with a request is kept by the
 * state being entered and runs when that state ends, not when it begins. The machine therefore has
 * to be updated for a request to complete.
 */
#include "characters/FSM.h"

#include <fmt/format.h>

#include "characters/CustomAI.h"
#include "characters/Role.h"
#include "data/ActionName.h"
#include "data/GameConfigManager.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "framework/TextSplit.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "types/Enums.h"
#include "world/Item.h"

namespace FSM {

namespace {

// Item ids whose use changes a student's look: the two toilets flush the face, the shower undresses.
constexpr ItemID kMaTong_JS = static_cast<ItemID>(50422);
constexpr ItemID kMaTong_SS = static_cast<ItemID>(30213);
constexpr ItemID kMuYu_SS = static_cast<ItemID>(30214);

// A character held up on its way: moved less than this from its anchor.
constexpr float kHeldUpDistance = 0.1f;
constexpr float kHeldUpOnScreen = 1;
// Each limit is spent twice, in the unit of dt: once before a new path search, once more before
// the jump to the destination. A character that stays stuck jumps after about 2 in view and about
// 4 out of view.
constexpr float kHeldUpOffScreen = 2;

// Searching backwards from position 0 tests only the start of the text. The match is
// case-sensitive, so "Dj_01" does not match "DJ_01".
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

const std::string& RandomOf(const std::vector<std::string>& names) {
  return engine::World::Current().random().Pick(names);
}

GameManager* Registry() { return GameManager::GetInstance(); }

std::string VectorText(engine::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

// ---- Base state ----

void FSMState::onEnter(Role* role, std::function<void()> cb, int32_t /*actionID*/, const std::string& /*objName*/) {
  _isExiting = false;
  _role = role;
  _nextStateName = StateName::Idle;
  _exitCallBack = std::move(cb);
}

void FSMState::onEnter(Role* role, std::function<void()> cb) { onEnter(role, std::move(cb), -1, std::string()); }

// Only marks the state as leaving; it stays active until a later onUpdate makes the switch.
// Movement stops here already, so the character does not walk on while an animation finishes.
void FSMState::onExit(StateName name) {
  _nextStateName = name;
  _isExiting = true;
  if (_role && _role->AI) _role->AI->canMove = false;
}

// The callback is moved out before it is called, so it runs once even if it leads back here. It
// runs while the old state is still active, so a transition it requests changes _nextStateName in
// time for the ChangeToState that follows.
void FSMState::RunExitCallBack() {
  if (!_exitCallBack) return;
  auto cb = std::move(_exitCallBack);
  _exitCallBack = nullptr;
  cb();
}

// A looping animation has no end of its own, so the state leaves only on request. Without an
// animator the animation counts as looping, with the same result.
void FSMState::onUpdate(float /*dt*/, FiniteStateMachine& machine) {
  engine::Animator* animator = _role ? _role->Animator() : nullptr;
  // The evaluated state (GetCurrentAnimatorStateInfo) read in its parts: this runs for every character
  // in every update, and the name need not be copied to be compared.
  const bool loop = animator ? animator->evaluatedLoop() : true;
  const float normalizedTime = animator ? animator->evaluatedNormalizedTime() : 0.0f;
  // The animation this state asked for has not started yet: the animator still reports the one before,
  // which may be a finished one-shot that would end this state before it began.
  if (_role && (_role->isWishingChangeAni || (animator && animator->currentState() != animator->evaluatedState())))
    return;
  if (loop) {
    if (!_isExiting) return;
  } else {
    // A one-shot plays to its end, at triple speed, before the state leaves.
    if (animator && animator->gameObject()->activeInHierarchy()) {
      animator->speed = 3;
      // Waiting is limited to an active object; for an inactive one the state leaves without
      // waiting for the end.
      if (normalizedTime < 1) return;
    }
    // Nobody asked for a change, so the one-shot ends by itself into _nextStateName, which entry
    // set to Idle. The virtual exit work still has to happen before the switch.
    if (!_isExiting) onExit(_nextStateName);
  }
  RunExitCallBack();
  // Must come last: the next state may be this same object, whose fields its onEnter overwrites.
  machine.ChangeToState(_nextStateName);
}

// ---- Idle ----

void IdleState::onEnter(Role* role, std::function<void()> cb) {
  FSMState::onEnter(role, std::move(cb));
  if (role->AI) role->AI->canMove = false;
  bool sit = false;
  const uint32_t target = role->TargetUid();
  // The item is looked up only when the target has a bit set within 0xFF0: 0x120 passes, 0x1000
  // does not.
  if ((target & 0xFF0u) != 0)
    if (GameManager* gm = Registry())
      if (Item* item = gm->GetItem(target); item && item->isWorkerSit) sit = role->RoleId != RoleID::XueSheng;
  if (sit) {
    role->PlayAni(RandomOf(ActionName::DaiJi_Zuo));
    return;
  }
  // Remembered for isNeedChangeState, which asks for a fresh entry once the role shows another
  // object.
  RoleObjName = role->GetObjectShow();
  if (StartsWith(RoleObjName, "Dj_005"))
    role->PlayAni(ActionName::DaiJi_XiangZi);
  else if (StartsWith(RoleObjName, "Dj_006"))
    role->PlayAni(ActionName::DaiJi_KangBao);
  else
    role->PlayAni(RandomOf(ActionName::DaiJi_Zhan));
}

// ---- Walk ----

void WalkState::onEnter(Role* role, std::function<void()> cb) {
  FSMState::onEnter(role, std::move(cb));
  _roleTransform = role->transform();
  if (role->AI) role->AI->canMove = true;
  RoleObjName = role->GetObjectShow();
  if (StartsWith(RoleObjName, "Dj_001") || StartsWith(RoleObjName, "Dj_009"))
    role->PlayAni(ActionName::BaoZheZou);
  else if (StartsWith(RoleObjName, "DJ_02"))
    role->PlayAni(ActionName::TuoXiang);
  else if (StartsWith(RoleObjName, "DJ_01"))
    role->PlayAni(ActionName::KangBao);
  else
    role->PlayAni(ActionName::Zou);
  // Every walk starts its hold-up watch afresh, so an earlier walk's hold-up never counts against it.
  _timer = 0;
  _correctCount = 0;
  _prePostion = role->transform()->position();
}

// The hold-up clock counts only while the agent should be moving: allowed to move, path ready, end
// not reached and role not in position. Standing still for any other reason is not a hold-up.
bool WalkState::IsHeldUpClockRunning() const {
  const CustomAI* ai = _role->AI;
  if (!ai || !ai->canMove || ai->pathPending() || !ai->hasPath()) return false;
  if (ai->reachedEndOfPath()) return false;
  return !_role->IsInPosition;
}

void WalkState::onUpdate(float dt, FiniteStateMachine& machine) {
  FSMState::onUpdate(dt, machine);
  // The base update may have left this state.
  if (machine.activeState != this || !_role) return;
  engine::Transform* tr = _roleTransform.Get();
  if (!tr) return;
  const engine::Vector3 here = tr->position();
  if (!IsHeldUpClockRunning()) {
    // _correctCount is kept, so a pause such as a pending path does not return the watch to its
    // first stage.
    _timer = 0;
    _prePostion = here;
    return;
  }
  // Distance is measured from the anchor, not from the last frame, so slow progress adds up. At
  // 0.06 per time unit in view, a search is requested after 1, but 0.1 is passed at about 1.7,
  // which clears the count before a jump.
  if (Global::GetDistanceOnYPlane(_prePostion, here) >= kHeldUpDistance) {
    _correctCount = 0;
    _timer = 0;
    _prePostion = here;
    return;
  }
  _timer += dt;
  const bool inView = _role->IsInView;
  if (_timer <= (inView ? kHeldUpOnScreen : kHeldUpOffScreen)) return;
  _timer = 0;
  CustomAI* ai = _role->AI;
  if (_correctCount == 0) {
    _correctCount = 1;
    // First stage: only a new search. The anchor stays where it was, so the second stage still
    // measures from the original spot.
    ai->SearchPath();
    if (inView && Global::IsDebug())
      engine::LogWarning("{}({})卡住了：当前位置在 {} 目的地是:{} 目标点位置是:{} 正在进行:{}。准备重新搜索路径",
                         ToString(_role->RoleId), _role->gameObject()->GetInstanceID(), VectorText(here),
                         static_cast<int32_t>(_role->TargetRoomId), VectorText(ai->destination()),
                         _role->DoThingName());
    return;
  }
  if (inView && Global::IsDebug())
    engine::LogWarning("{}({})卡住了，并且没有搜索到路径，只好瞬移", ToString(_role->RoleId),
                       _role->gameObject()->GetInstanceID());
  tr->SetPosition(ai->destination());
  _prePostion = ai->destination();
  if (inView && EffectManager::HasInstance())
    EffectManager::GetInstance()->PlayParticle(EffectManager::ParticleName::QieHuan, ai->destination(),
                                               engine::Vector3::Forward(), engine::Vector3::One());
}

// ---- Work ----

Item* WorkState::TargetItem() const { return _targetItem.Get(); }

engine::Transform* WorkState::ActPoint() const {
  GameManager* gm = Registry();
  Item::ItemPoint* point = gm ? gm->GetPoint(_workItemUid) : nullptr;
  return point ? point->actPoint.Get() : nullptr;
}

void WorkState::onEnter(Role* role, std::function<void()> cb, int32_t actionID, const std::string& objName) {
  _isExiting = false;
  _role = role;
  _nextStateName = StateName::Idle;
  _exitCallBack = std::move(cb);
  // Fixed at entry, so the exit finds the same act point even if the role's target has changed
  // meanwhile.
  _workItemUid = role->TargetUid();
  if (role->AI) role->AI->canMove = false;
  _actionConfig = ::ActionConfig{};
  // An action id of -1 means using the item at the role's target; any other id plays that action
  // row with the given object and touches no item.
  if (actionID == -1) {
    _isItem = true;
    GameManager* gm = Registry();
    _targetItem = gm ? gm->GetItem(_workItemUid) : nullptr;
    if (Item* item = TargetItem()) {
      engine::Transform* act = ActPoint();
      _actionConfig = item->GetActionConifg(act);
      RoleObjName = item->GetWorkingObj(act);
      role->OnStartItemWork(*item);
    } else {
      // The state is still entered, with a default action row, and its exit then skips the item
      // steps.
      engine::LogError("{} works at {:#x}, where there is no item", ToString(role->RoleId), _workItemUid);
      RoleObjName.clear();
    }
  } else {
    _isItem = false;
    _targetItem = nullptr;
    if (const ::ActionConfig* row = GameConfigManager::instance().ActionConfig.Find(actionID))
      _actionConfig = *row;
    else
      engine::LogError("actionConfig has no action {}", actionID);
    RoleObjName = objName;
  }
  role->SetObjectShow(RoleObjName);
  role->PlayAni(_actionConfig.aniName);
  _source = nullptr;
  // soundPos chooses the moment: 0 plays at entry, 1 plays at entry and is stopped on exit, 3 is
  // prepared here and played on exit. Other values are prepared but not played by this state.
  if (const auto sound = AudioManager::ParseSoundName(_actionConfig.sound); sound && AudioManager::HasInstance()) {
    AudioManager* audio = AudioManager::GetInstance();
    engine::AudioSource* source = audio->PreLoadSound(*sound, role->transform(), _actionConfig.soundPos == 1, true);
    _source = source;
    if (source && (_actionConfig.soundPos == 0 || _actionConfig.soundPos == 1)) audio->PlaySound(source);
  }
}

void WorkState::onUpdate(float dt, FiniteStateMachine& machine) {
  Item* item = _isItem ? TargetItem() : nullptr;
  // The item is held weakly; if it vanishes during use, the base rule takes over and the role's
  // own animation decides.
  if (!item || !item->isStudentFollow) {
    FSMState::onUpdate(dt, machine);
    return;
  }
  // The item's own animation governs the end of a follow use.
  if (!_isExiting) return;
  engine::Animator* itemAnimator = item->GetAnimator();
  if (!itemAnimator) {
    FSMState::onUpdate(dt, machine);
    return;
  }
  const engine::AnimatorStateInfo info = itemAnimator->GetCurrentAnimatorStateInfo();

  Role* role = _role;
  // A looping item animation releases the role at once, ending the follow before the next state is
  // entered. Otherwise the role waits for "New State", and the follow ends after that entry.
  if (info.loop) {
    role->OnEndItemFollow();
    RunExitCallBack();
    machine.ChangeToState(_nextStateName);
  } else if (info.IsName("New State")) {
    RunExitCallBack();
    machine.ChangeToState(_nextStateName);
    role->OnEndItemFollow();
  }
}

// Runs when leaving is requested, so the shown object and the sound may change while a one-shot is
// still playing out.
void WorkState::onExit(StateName name) {
  FSMState::onExit(name);
  if (_isItem)
    if (Item* item = TargetItem()) {
      std::string after = item->GetAfterObj(ActPoint());
      if (after.find('|') != std::string::npos) {
        const std::vector<std::string> parts = text::Split(after, '|');
        // The list holds one object per item level. With "A|B|C", level 2 gives B, level 0 counts
        // as 1 and gives A, and level 4 is logged and gives C.
        const size_t level = static_cast<size_t>(std::max(1, item->Lv));
        if (parts.size() < level) {
          engine::LogError("该物品道具显示数量与等级不一致, 查看Item表:{}", static_cast<int32_t>(item->id));
          after = parts.empty() ? std::string() : parts.back();
        } else {
          after = parts[level - 1];
        }
      }
      _role->SetObjectShow(after);
      _role->OnEndItemWork(*item);
    }
  if (!AudioManager::HasInstance()) return;
  engine::AudioSource* source = _source.Get();
  if (!source) return;
  if (_actionConfig.soundPos == 3)
    AudioManager::GetInstance()->PlaySound(source);
  else if (_actionConfig.soundPos == 1)
    AudioManager::GetInstance()->StopSound(source);
}

// Stops the sound whatever its soundPos, since no exit follows.
void WorkState::onDestroy() {
  if (!AudioManager::HasInstance()) return;
  if (engine::AudioSource* source = _source.Get()) AudioManager::GetInstance()->StopSound(source);
}

// ---- The machine ----

FSMState* FiniteStateMachine::getStateByName(StateName name) {
  switch (name) {
    case StateName::Idle:
      return &idle;
    case StateName::Walk:
      return &walk;
    case StateName::Work:
      return &work;
    case StateName::None:
      break;
  }
  return nullptr;
}

StateName FiniteStateMachine::ActiveStateName() const {
  if (activeState == &idle) return StateName::Idle;
  if (activeState == &walk) return StateName::Walk;
  if (activeState == &work) return StateName::Work;
  return StateName::None;
}

void FiniteStateMachine::Start(Role* role) {
  activeState = &idle;
  m_role = role;
  idle.onEnter(role, _nextAction);
}

void FiniteStateMachine::Update(float dt) {
  if (activeState) activeState->onUpdate(dt, *this);
}

// The active state is not left: neither its onExit nor its exit callback is run here.
void FiniteStateMachine::Destroy() {
  if (activeState) activeState->onDestroy();
}

// Asking for the active state again matters only when the role's shown object differs from the one
// recorded by that state, for example to choose another carrying animation.
bool FiniteStateMachine::isNeedChangeState(StateName name) {
  FSMState* state = getStateByName(name);
  if (!state || state != activeState) return true;
  return state->RoleObjName != (m_role ? m_role->GetObjectShow() : std::string());
}

// A request found unnecessary is dropped together with its callback, which is then never called. A
// later request made before the switch replaces the waiting callback and the next state. With no
// active state, the new one is entered immediately.
void FiniteStateMachine::TransitionToState(StateName name, std::function<void()> cb, bool isForceChange) {
  if (!isForceChange && !isNeedChangeState(name)) return;
  if (activeState) {
    _nextAction = std::move(cb);
    activeState->onExit(name);
    return;
  }
  activeState = getStateByName(name);
  if (activeState) activeState->onEnter(m_role, std::move(cb));
}

void FiniteStateMachine::TransitionToState(StateName name, int32_t actionID, const std::string& objName,
                                           std::function<void()> cb, bool isForceChange) {
  if (!isForceChange && !isNeedChangeState(name)) return;
  if (activeState) {
    _nextAction = std::move(cb);
    _nextActionID = actionID;
    _nextObjName = objName;
    activeState->onExit(name);
    return;
  }
  activeState = getStateByName(name);
  if (activeState) activeState->onEnter(m_role, std::move(cb), actionID, objName);
}

// StateName::None leaves the machine without an active state, so the next request enters its state
// directly.
void FiniteStateMachine::ChangeToState(StateName name) {
  if (activeState) preState = activeState;
  activeState = getStateByName(name);
  if (!activeState) return;
  // Pending values are taken out and cleared before onEnter, so a request made during entry is not
  // overwritten afterwards.
  auto action = std::move(_nextAction);
  _nextAction = nullptr;
  if (_nextActionID == -1) {
    activeState->onEnter(m_role, std::move(action));
  } else {
    const int32_t id = _nextActionID;
    const std::string obj = _nextObjName;
    _nextActionID = -1;
    _nextObjName.clear();
    activeState->onEnter(m_role, std::move(action), id, obj);
  }
}

}  // namespace FSM
