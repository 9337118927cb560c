/*
 * Drives a role through one visit to a room by following the room's event table. OnEnter loads the
 * table, picks the room and enters the first step; when a step ends, MoveNextTarget calls the
 * matching End method, which chooses the next step or item. While a step acts, RoleActionCondition
 * tests the condition of the entry at _useItemEventIdx and completes the step, so that index has
 * to be set before a step that depends on it is entered. Table targets share one number space of
 * steps and item ids, split at kMaxStepTarget. Table errors end in LeaveOnTableError, and OnExit
 * undoes the room's head count.
 */
#include "characters/RE_StudentRoutine.h"

#include <memory>

#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/Student.h"
#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/TimeManager.h"
#include "world/Item.h"
#include "world/Room.h"

namespace RE {

namespace {

using Name = RE_StudentRoutine::MetaEventName;
using Target = ItemEventDomain::TargetType;
using Condition = RoleEventItemConditionType;
using AddValue = RoleEventItemAddValueType;

constexpr int32_t N(Name name) { return static_cast<int32_t>(name); }
constexpr float kIdleRadius = 5;
// Game hours a wait for a free point, or for a member of staff, lasts before the student gives up.
constexpr float kWaitTargetHours = 2;
constexpr float kWaitWorkerHours = 0.5f;
// The admission fee shown at the registration desk; registration itself pays it.
constexpr float kRegisterShownFee = 100;

// Relies on Idle and OutSchool being the first and last steps of the enum; a step added outside
// them would be refused as a table error.
bool IsStep(int32_t target) { return target >= N(Name::Idle) && target <= N(Name::OutSchool); }

}  // namespace

RE_StudentRoutine::RE_StudentRoutine(Role* owner) : RoleEvent(owner) {
  auto idle = std::make_unique<MetaEvents::IdleWalk>(owner);
  // The raw pointer is taken before the move, which leaves the local pointer empty. The event list
  // owns the step; _idle and _outSchool only serve to aim their steps later.
  _idle = idle.get();
  AddMetaEvent(N(Name::Idle), std::move(idle));
  AddMetaEvent(N(Name::EnterSchool), std::make_unique<MetaEvents::EnterSchool>(owner));
  AddMetaEvent(N(Name::EnterRoom), std::make_unique<MetaEvents::EnterRoom>(owner));
  AddMetaEvent(N(Name::QueueInRoom), std::make_unique<MetaEvents::QueueInRoom>(owner));
  AddMetaEvent(N(Name::UseItem), std::make_unique<MetaEvents::UseItem>(owner, true));
  AddMetaEvent(N(Name::OutRoom), std::make_unique<MetaEvents::OutRoom>(owner));
  // The leave point is looked up at each entry: the routine is made with its student, before the map.
  auto out = std::make_unique<MetaEvents::GotoTarget>(owner, nullptr, engine::Vector3::Zero());
  _outSchool = out.get();
  AddMetaEvent(N(Name::OutSchool), std::move(out));
}

RE_StudentRoutine::~RE_StudentRoutine() = default;

Student* RE_StudentRoutine::AsStudent() const {
  // The flag is kept apart from the pointer so that a failed cast is remembered too. Callers have
  // to handle null, which is the answer for an owner that is not a Student.
  if (!_isStudentKnown) {
    _student = dynamic_cast<Student*>(role);
    _isStudentKnown = true;
  }
  return _student;
}

// ---------------------------------------------------------------- entry and exit

void RE_StudentRoutine::OnEnter() {
  RoleEvent::OnEnter();
  _useItemEventIdx = 0;
  _isShowObjUI = false;
  _targetRoom = nullptr;
  // Stays false until the count is really raised at the end, so an early OnExit below takes
  // nothing off a room.
  _isCountedInRoom = false;

  // The table has to come before GetRoom, which reads its roomGetType.
  if (!LoadEventConfig()) {
    OnExit();
    return;
  }
  _useItemDomains.clear();
  // The entries are rebuilt for each run, so use counts lowered in the last run start afresh.
  for (const ItemEventConfig& row : _eventConfig.events) _useItemDomains.emplace_back(row);

  Room* room = GetRoom();
  if (!room) {
    engine::LogError("{} of {}: no room of kind {} to go to", TypeName(), role->gameObject()->name(),
                     static_cast<int32_t>(role->TargetRoomId));
    OnExit();
    return;
  }
  _targetRoom = room;
  role->SetTargetUid(room->Uid);
  engine::Transform* focus = room->FocusTransform.Get();
  // A room without a focus transform uses its own position as the centre of the stroll.
  _idle->SetRandomPosition(focus ? focus->position() : room->transform()->position(), kIdleRadius);
  if (PathManager* pm = PathManager::GetInstance()) _outSchool->SetTarget(pm->LeavePoint.Get());

  // A fresh run takes over from whatever the last run left running.
  const MetaEvents::MetaEvent* cur = CurrentMetaEvent();
  const bool force = cur && cur->RunState == MetaEvents::MetaEventState::Running;
  // The starting step follows from where the role already is: outside it enters the school, in the
  // school it goes to the room, and in a room it goes straight to idling or to an item.
  if (!role->IsInSchool) {
    EnterStep(N(Name::EnterSchool), force);
  } else if (role->IsInRoom) {
    if (startAction) {
      // Moved out and cleared before the call, so the action runs once and may itself set a new
      // startAction. Here it runs before the first step is chosen; after EnterRoom it runs once
      // the next step has been entered.
      auto action = std::move(startAction);
      startAction = nullptr;
      action();
    }
    if (_eventConfig.isHaveIdle)
      EnterStep(N(Name::Idle), force);
    else
      randomMultipleItemTarget();
  } else {
    EnterStep(N(Name::EnterRoom), force);
  }
  ++room->RoleNum;
  _isCountedInRoom = true;
  room->ShowItemsEffect();
}

void RE_StudentRoutine::OnExit() {
  // The flag makes a repeated OnExit harmless to the count. The last role to go, taking RoleNum
  // from 1 to 0, also switches the item effects off, and WillEnterRoleNum is kept from falling
  // below 0.
  if (Room* room = _targetRoom.Get(); room && _isCountedInRoom) {
    _isCountedInRoom = false;
    --room->RoleNum;
    if (room->WillEnterRoleNum > 0) --room->WillEnterRoleNum;
    if (room->RoleNum <= 0) room->HideItemsEffect();
  }
  // A wish left standing would send the next run to a point found in this one, since endUseItem
  // puts it before the table.
  role->SetWishTargetUid(0);
  RoleEvent::OnExit();
}

bool RE_StudentRoutine::LoadEventConfig() {
  const ::EventConfig* table = GameConfigManager::instance().EventConfig.Find(role->TargetRoomId);
  if (!table) {
    engine::LogError("没有找到关于此房间的事件表:{}", static_cast<int32_t>(role->TargetRoomId));
    return false;
  }
  // The run works on its own copy of the table, so a subclass can fill _eventConfig by other
  // means, as the soldier does.
  _eventConfig = *table;
  return true;
}

Room* RE_StudentRoutine::GetRoom() {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return nullptr;
  switch (_eventConfig.roomGetType) {
    case 1:  // the room of the student's bed
      return gm->GetRoom(role->RegisterPointUid());
    case 2:  // the least crowded room of the kind in the student's own building
      return gm->GetMinRoleRoomInBuilding(role->TargetRoomId, role->RegisterPointUid());
    default:
      return gm->GetMinRoleRoom(role->TargetRoomId);
  }
}

// ---------------------------------------------------------------- steps and targets

void RE_StudentRoutine::EnterStep(int32_t step, bool isForce) {
  if (!IsStep(step)) {
    LeaveOnTableError("target " + std::to_string(step) + " names no step");
    return;
  }
  EnterEvent(step, isForce);
}

// Enters OutRoom through EnterEvent and not EnterStep, whose own error path leads back here.
void RE_StudentRoutine::LeaveOnTableError(const std::string& reason) {
  engine::LogError("{} of {} in room {}: {}; it leaves the room", TypeName(), role->gameObject()->name(),
                   _eventConfig.roomId, reason);
  _isCanBreak = true;
  EnterEvent(N(Name::OutRoom), true);
}

// The first match wins when two entries name the same item, and later ones are not reached by item
// id. EndIdleAction therefore passes an index, to get the very entry it found.
std::optional<size_t> RE_StudentRoutine::FindEntry(int32_t itemId) const {
  for (size_t i = 0; i < _useItemDomains.size(); ++i)
    if (static_cast<int32_t>(_useItemDomains[i].targetItemId) == itemId) return i;
  return std::nullopt;
}

// An empty list gives nullopt before the random draw is made, and each caller decides what that
// means. Two draws on the same entry may differ, so callers keep the result instead of drawing
// again.
std::optional<int32_t> RE_StudentRoutine::Draw(const ItemEventDomain& domain, Target type) {
  const std::vector<int32_t>& list = type == Target::Success ? domain.successTarget : domain.failedTarget;
  if (list.empty()) return std::nullopt;
  return domain.GetRandomTargetID(*this, type);
}

// A target above kMaxStepTarget is an item id and anything else a step number, which EnterStep
// then checks.
void RE_StudentRoutine::GoToTarget(int32_t target, int32_t depth) {
  if (target > kMaxStepTarget) {
    MoveToItemTarget(target, depth);
    return;
  }
  _isCanBreak = true;
  EnterStep(target);
}

// Called when a step has ended. The End methods are the points where a subclass changes the order
// of steps; the branch after EnterRoom is fixed here.
void RE_StudentRoutine::MoveNextTarget() {
  switch (static_cast<Name>(CurMEName)) {
    case Name::Idle:
      EndIdleAction();
      break;
    case Name::EnterSchool:
      EndEnterSchoolAction();
      break;
    case Name::EnterRoom:
      if (_eventConfig.isHaveIdle)
        EnterStep(N(Name::Idle));
      else
        randomMultipleItemTarget();
      if (startAction) {
        auto action = std::move(startAction);
        startAction = nullptr;
        action();
      }
      break;
    case Name::QueueInRoom:
      EndQueueInRoomAction();
      break;
    case Name::UseItem:
      EndUseItemAction();
      break;
    case Name::OutRoom:
      EndOutRoomAction();
      break;
    case Name::OutSchool:
      EndOutSchoolAction();
      break;
    default:
      engine::LogError("{}: step {} past the known steps; it leaves the room", TypeName(), CurMEName);
      EnterEvent(N(Name::OutRoom), true);
      break;
  }
}

void RE_StudentRoutine::EndIdleAction() {
  TimeManager* tm = TimeManager::GetInstance();
  // In sleeping hours the first entry with the SleepTime condition goes before the start items,
  // and if it has no free point its failure targets apply. Without such an entry the student picks
  // an item as by day.
  if (tm && tm->IsBusinessSchedule(ScheduleType::ShuiJiao))
    for (size_t i = 0; i < _useItemDomains.size(); ++i)
      if (_useItemDomains[i].itemConditionType == Condition::SleepTime) {
        MoveToItemTargetByEntry(i, 0);
        return;
      }
  randomMultipleItemTarget();
}

void RE_StudentRoutine::EndEnterSchoolAction() { EnterStep(N(Name::EnterRoom)); }

void RE_StudentRoutine::EndOutRoomAction() {
  // A role with a registered point stays in the academy and only ends this run. One without, such
  // as a newcomer who found no bed, goes on to the leave point.
  if (role->RegisterPointUid() != 0) {
    OnExit();
    return;
  }
  if (PathManager* pm = PathManager::GetInstance()) _outSchool->SetTarget(pm->LeavePoint.Get());
  EnterStep(N(Name::OutSchool));
}

void RE_StudentRoutine::EndOutSchoolAction() {
  if (GameManager* gm = GameManager::GetInstance()) gm->RemoveRole(role);
  OnExit();
}

std::optional<int32_t> RE_StudentRoutine::pickFreeStartItem() {
  const std::vector<int32_t> free = getNoUsingItems();
  if (free.empty()) return std::nullopt;
  // The index relies on Range leaving out its upper bound: three free items give 0, 1 or 2.
  const int pick = engine::World::Current().random().Range(0, static_cast<int>(free.size()));
  return free[static_cast<size_t>(pick)];
}

// When no start item is free, the failure targets of the first start item decide for the whole
// list: a step such as queueing, or another item.
void RE_StudentRoutine::randomMultipleItemTarget() {
  if (const std::optional<int32_t> item = pickFreeStartItem()) {
    MoveToItemTarget(*item);
    return;
  }
  if (_eventConfig.startTargetItemIds.empty()) {
    LeaveOnTableError("the table has no start items");
    return;
  }
  const int32_t first = _eventConfig.startTargetItemIds.front();
  const std::optional<size_t> idx = FindEntry(first);
  if (!idx) {
    LeaveOnTableError("start item " + std::to_string(first) + " has no entry");
    return;
  }
  const std::optional<int32_t> t = Draw(_useItemDomains[*idx], Target::Fail);
  if (!t) {
    LeaveOnTableError("item " + std::to_string(first) + " has no failure targets");
    return;
  }
  if (*t <= kMaxStepTarget) {
    _isCanBreak = true;
    // The entry is recorded even though its item is not used, because RoleActionCondition tests
    // this entry's condition during the step entered next.
    _useItemEventIdx = static_cast<int32_t>(*idx);
    EnterStep(*t);
  } else {
    // Starts at depth 1 because the failure draw just made is already the first hop of the chain.
    MoveToItemTarget(*t, 1);
  }
}

std::vector<int32_t> RE_StudentRoutine::getNoUsingItems() {
  std::vector<int32_t> free;
  GameManager* gm = GameManager::GetInstance();
  for (int32_t id : _eventConfig.startTargetItemIds) {
    const std::optional<size_t> idx = FindEntry(id);
    if (!idx) continue;
    const ItemEventDomain& domain = _useItemDomains[*idx];
    const int32_t t = Draw(domain, Target::Fail).value_or(0);
    // A start item is left out while a student is using the item that its failure draw names, even
    // if it has a free point of its own.
    if (t > kMaxStepTarget && gm && gm->isHaveStudentUsing(role->TargetUid(), static_cast<ItemID>(t))) continue;
    // A useCount of -1 means no limit and 0 means used up. An entry with a count of 2 is offered
    // for two uses in a run and then drops out of the start items.
    if (getItemPointUid(domain) != 0 && (domain.useCount == -1 || domain.useCount > 0)) free.push_back(id);
  }
  return free;
}

void RE_StudentRoutine::MoveToItemTarget(int32_t itemId, int32_t depth) {
  const std::optional<size_t> idx = FindEntry(itemId);
  if (!idx) {
    LeaveOnTableError("target " + std::to_string(itemId) + " names no step and no entry of the table");
    return;
  }
  MoveToItemTargetByEntry(*idx, depth);
}

void RE_StudentRoutine::MoveToItemTargetByEntry(size_t idx, int32_t depth) {
  // Each hop of a failure chain goes to another entry; more hops than entries is a chain that comes
  // back on itself.
  if (depth > static_cast<int32_t>(_useItemDomains.size())) {
    // With three entries, depths 0 to 3 are tried and the hop to depth 4 leaves the room. Without
    // this limit, two full items naming each other would recurse without end.
    LeaveOnTableError("the failure targets form a chain of items without free points");
    return;
  }
  ItemEventDomain& domain = _useItemDomains[idx];
  if (const uint32_t point = getItemPointUid(domain); point != 0) {
    // Paid when the use begins, not when it ends, so a use that fails still counts. The test
    // leaves the unlimited -1 untouched.
    if (domain.useCount > 0) --domain.useCount;
    _useItemEventIdx = static_cast<int32_t>(idx);
    EnterEvent(point, N(Name::UseItem));
    return;
  }
  const std::optional<int32_t> t = Draw(domain, Target::Fail);
  if (!t) {
    LeaveOnTableError("item " + std::to_string(static_cast<int32_t>(domain.targetItemId)) +
                      " has no point and no failure targets");
    return;
  }
  if (*t > kMaxStepTarget) {
    MoveToItemTarget(*t, depth + 1);
    return;
  }
  _isCanBreak = true;
  // Keeps the entry that failed, so that the step entered next waits under its condition.
  _useItemEventIdx = static_cast<int32_t>(idx);
  EnterStep(*t);
}

// This overload takes the uid of a point, while the int32_t one takes an item id. The argument's
// type alone selects between them, so a change of signedness in a caller changes the meaning
// without an error.
void RE_StudentRoutine::MoveToItemTarget(uint32_t pointUid) {
  GameManager* gm = GameManager::GetInstance();
  Item* item = gm ? gm->GetItem(pointUid) : nullptr;
  const std::optional<size_t> idx = item ? FindEntry(static_cast<int32_t>(item->id)) : std::nullopt;
  if (!idx) {
    LeaveOnTableError("the point found names no item of the table");
    return;
  }
  ItemEventDomain& domain = _useItemDomains[*idx];
  if (domain.useCount > 0) --domain.useCount;
  _useItemEventIdx = static_cast<int32_t>(*idx);
  EnterEvent(pointUid, N(Name::UseItem));
}

// Returns 0 for no point, which callers treat as a failed attempt. Register returns the role's own
// registered point without looking for a free one.
uint32_t RE_StudentRoutine::getItemPointUid(const ItemEventDomain& domain) {
  switch (domain.itemGetType) {
    case RoleEventItemGetType::Default:
    case RoleEventItemGetType::NoStudent:
      return GetNoRoleTargetItemPoint(domain.targetItemId);
    case RoleEventItemGetType::MinQueue:
      return GetMinQueueitemPoint(domain.targetItemId);
    case RoleEventItemGetType::Register:
      return role->RegisterPointUid();
  }
  engine::LogError("{}发现错误itemgetType:{}", static_cast<int32_t>(domain.targetItemId),
                   static_cast<int32_t>(domain.itemGetType));
  return 0;
}

// ---------------------------------------------------------------- waiting and using

void RE_StudentRoutine::ShowHeadUIOnce(float checkTime) {
  GameManager* gm = GameManager::GetInstance();
  Item* item = gm ? gm->GetItem(role->TargetUid()) : nullptr;
  // The flag keeps the repeated checks from opening the display again. Whoever completes the use
  // has to reset it, or the next item would show nothing.
  if (!item || item->isStudentUIHide || _isShowObjUI) return;
  _isShowObjUI = true;
  showHeadUI(checkTime);
}

void RE_StudentRoutine::WaitWithLimit(float hours) {
  TimeManager* tm = TimeManager::GetInstance();
  int32_t window = -1;
  // The limit runs only while the room is open; once it is closed the role leaves at the first
  // check. Callers set waitTimer back to 0 when the wait succeeds, so that a later wait gets its
  // full time.
  if (tm && tm->IsBusiness(static_cast<RoomID>(_eventConfig.roomId), window)) {
    waitTimer += CHECK_INTERVAL;
    if (waitTimer > TimeManager::GetRealTimeByGameHour(hours)) {
      waitTimer = 0;
      EnterEvent(N(Name::OutRoom), true);
    }
    return;
  }
  _isCanBreak = true;
  EnterEvent(N(Name::OutRoom), true);
}

void RE_StudentRoutine::RoleActionCondition() {
  // A run whose table has no entries, or an index out of range, has no condition to test, and the
  // step is left as it is.
  if (_useItemEventIdx < 0 || static_cast<size_t>(_useItemEventIdx) >= _useItemDomains.size()) return;
  ItemEventDomain& domain = _useItemDomains[static_cast<size_t>(_useItemEventIdx)];
  MetaEvents::MetaEvent* cur = CurrentMetaEvent();
  GameManager* gm = GameManager::GetInstance();
  GameConfigManager& config = GameConfigManager::instance();
  switch (domain.itemConditionType) {
    case Condition::Self: {
      _isCanBreak = false;
      checkTimer += CHECK_INTERVAL;
      const float checkTime = config.GetItemCheckTime(role->TargetUid());
      ShowHeadUIOnce(checkTime);
      // The timer has to pass the use time, while Study below is content to reach it. The step is
      // completed before the reward, and both flags and timer are then ready for the next item.
      if (checkTime < checkTimer) {
        checkTimer = 0;
        cur->SetStepCompleted();
        addValue();
        _isShowObjUI = false;
      }
      break;
    }
    case Condition::SleepTime: {
      // Asleep while the hour lies in a sleep window, whether or not the window runs past midnight.
      TimeManager* tm = TimeManager::GetInstance();
      // Stays false without a time manager or a sleep window, so the student gets up at the first
      // check instead of sleeping for good.
      bool asleep = false;
      if (tm)
        if (const auto* windows = tm->BusinessTimeDic.Find(ScheduleType::ShuiJiao))
          for (const TimeManager::Timeline& window : *windows)
            if (tm->IsBusiness(window)) asleep = true;
      if (!asleep) {
        cur->SetStepCompleted();
        addValue();
      }
      if (auto* student = AsStudent()) student->ClearLimitDic();
      break;
    }
    case Condition::CheckTarget: {
      uint32_t point = 0;
      // Only a target that is an item can satisfy this condition. When the draw gives a step, or
      // an item without a free point, the wait goes on and the next check draws again.
      if (const std::optional<int32_t> t = Draw(domain, Target::Success); t && *t > kMaxStepTarget)
        if (const std::optional<size_t> idx = FindEntry(*t)) point = getItemPointUid(_useItemDomains[*idx]);
      if (point != 0) {
        // Remembers the point that was found, because a fresh draw in endUseItem could name
        // another item that is full.
        role->SetWishTargetUid(point);
        cur->SetStepCompleted();
        waitTimer = 0;
      } else {
        WaitWithLimit(kWaitTargetHours);
      }
      break;
    }
    case Condition::WaitWoker: {
      _isCanBreak = false;
      Role* other = gm ? dynamic_cast<Role*>(gm->GetOtherRole(role->RoleId, role->TargetUid())) : nullptr;
      if (other) {
        ShowHeadUIOnce(0);
        // The member of staff has to have finished with this very student; a check done for
        // someone else does not count.
        if (other->CheckRole.Get() == role && other->IsChecked) {
          cur->SetStepCompleted();
          addValue();
          _isShowObjUI = false;
        }
        // Time is counted only while nobody is at the post, so a student being served never runs
        // into the limit.
        waitTimer = 0;
      } else {
        WaitWithLimit(kWaitWorkerHours);
      }
      break;
    }
    case Condition::Study: {
      _isCanBreak = false;
      checkTimer += CHECK_INTERVAL;
      const float checkTime = config.GetItemCheckTime(role->TargetUid());
      auto* student = AsStudent();
      const uint32_t roomUid = _targetRoom.Get() ? _targetRoom.Get()->Uid : 0;
      uint32_t lectern = 0;
      // Looked up at each check and filled in together with lectern. The display keeps what held
      // when it was opened, while the reward follows what holds at the end: a teacher who arrives
      // midway still adds the lectern's share.
      const bool taught = gm && gm->isHaveTeachInJiangTai(roomUid, lectern);
      if (!_isShowObjUI && student) {
        _isShowObjUI = true;
        if (taught)
          student->ShowMyPropertyUIByItems({role->TargetUid(), lectern}, 0);
        else
          student->ShowMyPropertyUI(checkTime, false);
      }
      if (checkTime <= checkTimer) {
        checkTimer = 0;
        cur->SetStepCompleted();
        // Study gives its reward here and not through addValue, so the entry's addValueType has no
        // effect and no money is earned.
        if (student) {
          if (taught)
            student->PropertyAddByItems({role->TargetUid(), lectern});
          else
            student->PropertyAddByItem(role->TargetUid());
        }
        _isShowObjUI = false;
      }
      break;
    }
    case Condition::CheckAllStartItems: {
      // Goes through the start items in table order and takes the first with a point, without a
      // random pick and without looking at use counts.
      for (int32_t id : _eventConfig.startTargetItemIds) {
        const std::optional<size_t> idx = FindEntry(id);
        const uint32_t point = idx ? getItemPointUid(_useItemDomains[*idx]) : 0;
        if (point != 0) {
          role->SetWishTargetUid(point);
          cur->SetStepCompleted();
          waitTimer = 0;
          return;
        }
      }
      WaitWithLimit(kWaitTargetHours);
      break;
    }
    default:
      LeaveOnTableError("item " + std::to_string(static_cast<int32_t>(domain.targetItemId)) + " has condition " +
                        std::to_string(static_cast<int32_t>(domain.itemConditionType)));
      break;
  }
}

void RE_StudentRoutine::EndQueueInRoomAction() {
  const MetaEvents::MetaEvent* queue = GetMetaEvent(N(Name::QueueInRoom));
  auto* student = AsStudent();
  if (queue && queue->IsFailed) {
    if (student) student->ShowDialogBubble(Constant::DialogBubbleType::QueueTooLong);
    EnterEvent(N(Name::OutRoom), true);
    return;
  }
  if (const std::optional<int32_t> item = pickFreeStartItem()) {
    // Leaves the queue before walking to the item, so that the others do not wait behind a student
    // who has gone.
    if (Room* room = _targetRoom.Get()) room->RemoveQueue(role);
    MoveToItemTarget(*item);
    return;
  }
  TimeManager* tm = TimeManager::GetInstance();
  int32_t window = -1;
  if (tm && tm->IsBusiness(static_cast<RoomID>(_eventConfig.roomId), window)) {
    // Nothing is free but the room is still open, so the queue step starts over. This repeats
    // until an item is free, the step fails or the room closes.
    EnterStep(N(Name::QueueInRoom));
    return;
  }
  _isCanBreak = true;
  EnterEvent(N(Name::OutRoom), true);
}

void RE_StudentRoutine::EndUseItemAction() {
  const MetaEvents::MetaEvent* use = GetMetaEvent(N(Name::UseItem));
  if (use && use->IsFailed) {
    if (auto* student = AsStudent()) student->ShowDialogBubble(Constant::DialogBubbleType::QueueTooLong);
    _isCanBreak = true;
    EnterEvent(N(Name::OutRoom), true);
    return;
  }
  // The index is tested before the entry is taken, as a step may have been entered without any
  // item having been chosen.
  if (_useItemEventIdx < 0 || static_cast<size_t>(_useItemEventIdx) >= _useItemDomains.size()) {
    LeaveOnTableError("no entry for the item just used");
    return;
  }
  endUseItem(_useItemDomains[static_cast<size_t>(_useItemEventIdx)]);
}

void RE_StudentRoutine::endUseItem(ItemEventDomain& domain) {
  // The registration desk comes before the general case because its success targets hold only for
  // a student who can be registered.
  if (_eventConfig.roomId == static_cast<int32_t>(RoomID::RegisterRoom) && domain.targetItemId == ItemID::BaoDaoDian) {
    GameManager* gm = GameManager::GetInstance();
    _isCanBreak = true;
    // With no idle bed left the student leaves unregistered, and EndOutRoomAction then sends it
    // away from the academy.
    if (!gm || gm->GetIdleItemPointAmount(ItemID::Chuang, RoleID::XueSheng) == 0) {
      EnterEvent(N(Name::OutRoom), true);
      return;
    }
    if (auto* student = AsStudent()) student->Register();
    const std::optional<int32_t> t = Draw(domain, Target::Success);
    if (!t) {
      LeaveOnTableError("the registration desk has no success targets");
      return;
    }
    GoToTarget(*t, 0);
    return;
  }
  if (const uint32_t wish = role->WishTargetUid(); wish != 0) {
    // Cleared before the move so that the wish is used once; otherwise the end of the next item
    // would lead back to the same point.
    role->SetWishTargetUid(0);
    MoveToItemTarget(wish);
    return;
  }
  const std::optional<int32_t> t = Draw(domain, Target::Success);
  if (!t) {
    LeaveOnTableError("item " + std::to_string(static_cast<int32_t>(domain.targetItemId)) + " has no success targets");
    return;
  }
  // Depth starts at 0 again because a success begins a new chain of failures.
  GoToTarget(*t, 0);
}

// ---------------------------------------------------------------- displays and rewards

void RE_StudentRoutine::showHeadUI(float checkTime) {
  auto* student = AsStudent();
  if (!student || _useItemEventIdx < 0 || static_cast<size_t>(_useItemEventIdx) >= _useItemDomains.size()) return;
  const ItemEventDomain& domain = _useItemDomains[static_cast<size_t>(_useItemEventIdx)];
  switch (domain.headUIType) {
    // The second argument is true when the reward comes from the whole room, so the display
    // matches what addValue will grant.
    case RoleEventItemHeadUIType::Property:
      student->ShowMyPropertyUI(checkTime, domain.addValueType == AddValue::PropertyRoom ||
                                               domain.addValueType == AddValue::MoneyAndPropertyRoom);
      break;
    case RoleEventItemHeadUIType::Progress:
      student->ShowMyCircleUI(checkTime);
      break;
    case RoleEventItemHeadUIType::Nothing:
      break;
  }
}

void RE_StudentRoutine::addValue() {
  auto* student = AsStudent();
  if (!student || _useItemEventIdx < 0 || static_cast<size_t>(_useItemEventIdx) >= _useItemDomains.size()) return;
  GameManager* gm = GameManager::GetInstance();
  // An item with isStudentUIHide was passed over by ShowHeadUIOnce, so its display is shown now,
  // with a time of 1.
  if (Item* item = gm ? gm->GetItem(role->TargetUid()) : nullptr; item && item->isStudentUIHide) showHeadUI(1);
  const uint32_t target = role->TargetUid();
  switch (_useItemDomains[static_cast<size_t>(_useItemEventIdx)].addValueType) {
    case AddValue::PropertyOneItem:
      student->PropertyAddByItem(target);
      break;
    case AddValue::PropertyRoom:
      student->PropertyAddByRoom(target);
      break;
    case AddValue::MoneyAndPropertyOneItem:
      student->PropertyAddByItem(target);
      PlayMoneyEffect();
      break;
    case AddValue::MoneyAndPropertyRoom:
      student->PropertyAddByRoom(target);
      PlayMoneyEffect();
      break;
    case AddValue::Money:
      PlayMoneyEffect();
      break;
    default:
      break;
  }
}

void RE_StudentRoutine::PlayMoneyEffect() {
  const uint32_t target = role->TargetUid();
  // An entry that gives only money in the registration room shows the fee without adding it to the
  // balance.
  const bool onlyShowFee = _eventConfig.roomId == static_cast<int32_t>(RoomID::RegisterRoom) &&
                           _useItemDomains[static_cast<size_t>(_useItemEventIdx)].addValueType == AddValue::Money;
  // Held weakly, as the role can be removed while the particle plays. The money is still added
  // then, and only the floating number is dropped.
  engine::Weak<engine::Transform> follow = role->transform();
  // What the payment needs is taken now: the student may be gone when the particle has played.
  auto pay = [target, onlyShowFee, follow] {
    float amount = kRegisterShownFee;
    if (!onlyShowFee) {
      GameDataManager& data = GameDataManager::instance();
      // The room is looked up when the payment is made, not when the effect starts. If it has no
      // data by then, neither money nor number appears.
      RoomData* roomData = data.GetRoomData(target);
      if (!roomData) {
        engine::LogError("RE.RE_StudentRoutine: no saved room at {:#x} to earn from", target);
        return;
      }
      // The room's earning times the addition at this point: 20 at an addition of 1.5 pays 30. The
      // number shown is the same amount that was added.
      amount = static_cast<float>(data.GetRoomEarn(*roomData) * Global::MoneyAddition(target));
      data.AddMoney(amount);
    }
    if (engine::Transform* t = follow.Get())
      EventManager::OnShowObjUI.BroadCastEvent(t, std::make_shared<MoneyNumParameter>(amount));
  };
  // The payment is handed to the particle as its callback. Without an effect manager it is made at
  // once, so the income does not depend on the display.
  if (EffectManager* effects = EffectManager::GetInstance())
    effects->PlayParticle(EffectManager::ParticleName::ObjectMoney, role->transform()->position() + Config::ROLE_OFFSET,
                          engine::Vector3::Zero(), engine::Vector3::Zero(), std::move(pay));
  else
    pay();
}

}  // namespace RE
