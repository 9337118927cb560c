/*
 * Drives a character's routine from update to update: OnUpdate finds the current meta-event
 * through CurMEName, ticks it, asks for the next one when it has ended, and steers to the end
 * meta-event once an end is requested. EnterEvent only parks an unforced request in a running
 * meta-event, whose own OnUpdate later performs the hand-over and rewrites CurMEName. Leaving goes
 * through OnExit, which marks the routine completed before the next routine and the end callback
 * get their turn.
 */
#include "characters/RoleEvent.h"

#include "characters/Role.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "simulation/GameManager.h"

namespace RE {

using MetaEvents::MetaEvent;
using MetaEvents::MetaEventState;

RoleEvent::~RoleEvent() = default;

void RoleEvent::AddMetaEvent(int32_t name, std::unique_ptr<MetaEvent> metaEvent) {
  _metaEvents[name] = std::move(metaEvent);
  // Replacing an entry destroys the old meta-event, which the cached pointer may point to; a
  // cached miss would likewise hide a newly added key.
  _lookup.valid = false;
}

MetaEvent* RoleEvent::GetMetaEvent(int32_t name) const {
  if (_lookup.valid && _lookup.name == name) return _lookup.event;
  const auto it = _metaEvents.find(name);
  _lookup = {true, name, it == _metaEvents.end() ? nullptr : it->second.get()};
  return _lookup.event;
}

void RoleEvent::OnEnter() {
  _isCanBreak = true;
  _isCompleted = false;
  _isCompleting = false;
  PublishFlags();
  _nextEvent = nullptr;
  checkTimer = 0;
  waitTimer = 0;
}

void RoleEvent::TickCondition(float dt) {
  checkInterval += dt;
  // The excess is carried over. With dt = 1.0 from zero, one check runs and 0.7 remains; the next
  // update of 0.1 makes 0.8, checks again and leaves 0.5.
  if (checkInterval > CHECK_INTERVAL) {
    checkInterval -= CHECK_INTERVAL;
    RoleActionCondition();
  }
}

void RoleEvent::OnUpdate(float dt) {
  if (_isCompleted) {
    HandOverAndRunEndAction();
    return;
  }
  MetaEvent* cur = CurrentMetaEvent();
  if (!cur) {
    engine::LogError("{} has no meta-event {}", TypeName(), CurMEName);
    return;
  }
  // While _isCanBreak is false an end request changes nothing here: the routine goes on through
  // its normal meta-events until it may be broken off.
  if (!(_isCompleting && _isCanBreak)) {
    switch (cur->RunState) {
      case MetaEventState::Running:
        if (cur->IsActing) TickCondition(dt);
        cur->OnUpdate(dt);
        break;
      case MetaEventState::Ended:
        MoveNextTarget();
        break;
      case MetaEventState::NoInit:
        break;
    }
    return;
  }
  // Walking out: an end is requested and may be acted on now.
  if (cur->IsActing) {
    TickCondition(dt);
    cur->OnUpdate(dt);
    return;
  }
  const int32_t endName = GetEndName();
  if (CurMEName == endName) {
    if (cur->RunState == MetaEventState::Ended)
      OnExit();
    else
      cur->OnUpdate(dt);
    return;
  }
  if (IsEventNotInRoom()) {
    role->OnEndRequestOutsideRoom();
    OnExit();
    return;
  }
  MetaEvent* end = GetMetaEvent(endName);
  if (!end) {
    engine::LogError("{} has no end meta-event {}", TypeName(), endName);
    OnExit();
    return;
  }
  // False means the current meta-event still runs with the request parked in it, so it must be
  // updated to reach its stopping point. After true, cur is already the old one and must not be
  // updated.
  if (!cur->RunNextEvent(end, this, endName, false)) cur->OnUpdate(dt);
}

void RoleEvent::PublishFlags() {
  if (role && role->m_CurrentRE == this) role->SyncRoutineFlags();
}

bool RoleEvent::IsEventNotInRoom() { return !role->IsInRoom; }

void RoleEvent::OnExit() {
  _isCompleted = true;
  PublishFlags();
  // The meta-event stays as it is, but what it held goes back: nobody acts through it any more.
  if (MetaEvent* cur = CurrentMetaEvent(); cur && cur->RunState == MetaEventState::Running) cur->Release();
  HandOverAndRunEndAction();
}

void RoleEvent::HandOverAndRunEndAction() {
  if (_nextEvent) role->SetRoleEvent(_nextEvent);
  if (_endAction) {
    // Taken out first: the callback may set a new end action on this routine.
    auto action = std::move(_endAction);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
    // otherwise the test above could pass again.
    _endAction = nullptr;
    ++_endActionVersion;
    PublishFlags();
    action();
  }
}

void RoleEvent::RoleReachedTarget() {
  if (MetaEvent* cur = CurrentMetaEvent()) cur->OnTargetReached();
}

bool RoleEvent::IsCanChangeRE() const {
  const MetaEvent* cur = CurrentMetaEvent();
  return (!cur || !cur->IsActing) && _isCanBreak;
}

void RoleEvent::EnterEvent(int32_t next, bool isForce) {
  MetaEvent* cur = CurrentMetaEvent();
  MetaEvent* target = GetMetaEvent(next);
  if (!cur || !target) {
    engine::LogError("{} cannot go from meta-event {} to {}: not in its table", TypeName(), CurMEName, next);
    return;
  }
  cur->RunNextEvent(target, this, next, isForce);
}

void RoleEvent::EnterEvent(uint32_t targetUid, int32_t next) {
  // The target changes at once even when the hand-over has to wait, so the outgoing meta-event
  // finishes with the role already aimed at the new place.
  role->SetTargetUid(targetUid);
  EnterEvent(next, false);
}

void RoleEvent::EnterEvent(uint32_t targetUid, int32_t successEvent, int32_t failedEvent, bool isFailHideObj) {
  if (targetUid != 0) {
    role->SetTargetUid(targetUid);
    EnterEvent(successEvent, false);
    return;
  }
  if (isFailHideObj) role->SetObjectShow("Dj_000");
  EnterEvent(failedEvent, false);
}

void RoleEvent::StartEvent(std::function<void()> cb) {
  OnEnter();
  startAction = std::move(cb);
}

void RoleEvent::EndingEvent(std::function<void()> cb) {
  _endAction = std::move(cb);
  ++_endActionVersion;
  _isCompleting = true;
  PublishFlags();
}

void RoleEvent::PrepareExit(RoleEvent* next) {
  _isCompleting = true;
  PublishFlags();
  _nextEvent = next;
}

void RoleEvent::OnDestroy() {
  // The callback and the next routine are both cleared before OnExit, so its hand-over finds
  // nothing to run and nobody to pass the role to.
  _endAction = nullptr;
  ++_endActionVersion;
  PublishFlags();
  _nextEvent = nullptr;
  if (MetaEvent* cur = CurrentMetaEvent()) cur->Release();
  OnExit();
}

namespace {

GameManager* Manager() {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) engine::LogError("RoleEvent: no GameManager to ask");
  return gm;
}

}  // namespace

Room* RoleEvent::GetMinRoleNumRoom(RoomID id) {
  GameManager* gm = Manager();
  return gm ? gm->GetMinRoleRoom(id) : nullptr;
}

uint32_t RoleEvent::GetNoRoleTargetItemPoint(ItemID id) {
  GameManager* gm = Manager();
  return gm ? gm->GetNoStudentTargetItemPointInRoom(role->TargetUid(), id) : 0;
}

uint32_t RoleEvent::GetMinQueueitemPoint(ItemID id) {
  GameManager* gm = Manager();
  return gm ? gm->GetMinQueueItemPoint(*role, id) : 0;
}

uint32_t RoleEvent::GetRandomZeroQueueItem(const std::vector<uint32_t>& uids) {
  std::vector<uint32_t> candidates;
  for (uint32_t uid : uids)
    if (uid != 0) candidates.push_back(uid);
  // Zeros are dropped first so that the rest are equally likely: {0, 12, 0, 40} gives 12 or 40.
  // With no candidates there is no index to draw, hence the early return.
  if (candidates.empty()) return 0;
  const int pick = engine::World::Current().random().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(pick)];
}

ItemEventDomain::ItemEventDomain(const ItemEventConfig& row)
    : targetItemId(static_cast<ItemID>(row.targetItemId)),
      useCount(row.useCount),
      itemGetType(static_cast<RoleEventItemGetType>(row.itemGetType)),
      successTarget(row.successTarget),
      failedTarget(row.failedTarget),
      itemConditionType(static_cast<RoleEventItemConditionType>(row.conditionType)),
      headUIType(static_cast<RoleEventItemHeadUIType>(row.headUIType)),
      addValueType(static_cast<RoleEventItemAddValueType>(row.addValueType)) {}

int32_t ItemEventDomain::GetRandomTargetID(RoleEvent& routine, TargetType type) const {
  const std::vector<int32_t>& list = type == TargetType::Success ? successTarget : failedTarget;
  if (list.empty()) {
    engine::LogError("{}: item {} has no {} targets", routine.TypeName(), static_cast<int32_t>(targetItemId),
                     type == TargetType::Success ? "success" : "failed");
    return 0;
  }
  if (list.size() == 1) return list.front();
  std::vector<int32_t> free;
  for (int32_t id : list)
    if (routine.GetNoRoleTargetItemPoint(static_cast<ItemID>(id)) != 0) free.push_back(id);
  // With entries 5, 7 and 9, of which 7 and 9 have a free point, the draw is between those two;
  // with none free it is among all three. An id listed twice counts twice in the draw.
  const std::vector<int32_t>& from = free.empty() ? list : free;
  engine::Random& random = engine::World::Current().random();
  return from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))];
}

namespace MetaEvents {

void MetaEvent::OnEnter() {
  RunState = MetaEventState::Running;
  _isCanStop = false;
  IsFailed = false;
  IsActing = false;
  _isPreParingToNext = false;
  _isStepCompleted = false;
  _isNeedReachTarget = false;
  _isReachTarget = false;
  _isRepeat = false;
  if (!_nextEvent) _nextEvent = this;
  _step = 0;
}

std::map<int32_t, std::function<void()>>::iterator MetaEvent::FindStep(int32_t step) {
  if (_hasFoundStep && _foundStep->first == step) return _foundStep;
  const auto it = _stepActions.find(step);
  if (it != _stepActions.end()) {
    _foundStep = it;
    _hasFoundStep = true;
  }
  return it;
}

void MetaEvent::RunStep() {
  auto it = FindStep(_step);
  if (it == _stepActions.end()) {
    if (_stepActions.empty()) return;
    // A step past the table runs the last one rather than leaving the character with nothing to do.
    it = std::prev(_stepActions.end());
    engine::LogError("{} has no step {}; it runs its last step {}", Name(), _step, it->first);
    // Written back so that NextStep counts on from the step really run: with steps 0 to 2 and
    // _step at 5, step 2 runs, and the following NextStep looks for 3 and ends the meta-event.
    _step = it->first;
  }
  if (it->second) it->second();
}

void MetaEvent::HandOver() {
  _isPreParingToNext = false;
  _nextEvent->OnEnter();
  // Set after the next one's OnEnter: during that entry the routine's current meta-event is still
  // the old one.
  if (_re) _re->CurMEName = _nextMeName;
}

void MetaEvent::OnUpdate(float /*dt*/) {
  if (RunState == MetaEventState::Running) {
    const bool arrived = !_isNeedReachTarget || _isReachTarget;
    // A pending hand-over goes first once stopping is allowed, even in the middle of a step. A
    // repeating step is never advanced here, so its action has to end the repetition.
    if (_isCanStop && _isPreParingToNext) {
      OnExit();
      HandOver();
    } else if (_isRepeat) {
      if (arrived) RunStep();
    } else if (arrived && _isStepCompleted) {
      // The base NextStep does not clear the completed and arrival flags, so a step action that
      // has to wait must reset them itself.
      NextStep();
    }
  } else if (_isPreParingToNext) {
    HandOver();
  }
}

void MetaEvent::NextStep() {
  // A gap in the numbering counts as the end: with steps 0, 1 and 3, the meta-event ends after
  // step 1.
  ++_step;
  if (FindStep(_step) != _stepActions.end())
    RunStep();
  else
    OnExit();
}

void MetaEvent::OnExit() {
  RunState = MetaEventState::Ended;
  _isCanStop = true;
  Release();
}

bool MetaEvent::RunNextEvent(MetaEvent* next, RoleEvent* curRE, int32_t meName, bool isForce) {
  if (isForce) {
    OnExit();
    // A forced change takes the character away even where the meta-event would hold on.
    Release();
    next->OnEnter();
    curRE->CurMEName = meName;
    return true;
  }
  if (RunState == MetaEventState::Running) {
    _nextEvent = next;
    _isPreParingToNext = true;
    _re = curRE;
    _nextMeName = meName;
    return false;
  }
  next->OnEnter();
  curRE->CurMEName = meName;
  return true;
}

}  // namespace MetaEvents

}  // namespace RE
