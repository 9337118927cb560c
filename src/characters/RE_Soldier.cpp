/*
 * Runs a soldier through the student routine's steps but supplies its own table, timing and
 * continuations. LoadEventConfig builds a chain of single uses from the training room's items, so
 * the inherited code that walks a table works on it unchanged. IsEnd splits the paths: while it is
 * false a trainee heads for its room, and once GoOut has set it the ends of EnterSchool and
 * OutRoom lead to OutSchool. GoOut has to set the target, IsEnd and _isBiYe before it enters a
 * step, because those continuations read them later.
 */
#include "characters/RE_Soldier.h"

#include <algorithm>

#include "characters/MetaEventsMovement.h"
#include "characters/Soldier.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/TimeManager.h"
#include "world/Item.h"
#include "world/Room.h"

namespace RE {

namespace {

using Name = RE_StudentRoutine::MetaEventName;
using Target = ItemEventDomain::TargetType;

constexpr int32_t N(Name name) { return static_cast<int32_t>(name); }

engine::Transform* BarracksPoint(bool isCommandPost, JunYingID id) {
  PathManager* pm = PathManager::GetInstance();
  if (!pm) return nullptr;
  const auto* point = (isCommandPost ? pm->ZhiHuiSuoPointDict : pm->StudentJunYingPointDict).Find(id);
  return point ? point->Get() : nullptr;
}

}  // namespace

RE_Soldier::RE_Soldier(Soldier* owner) : RE_StudentRoutine(owner), soldier(owner) {}

void RE_Soldier::OnEnter() {
  // RoomID{} is the zero value and counts as no room chosen. With IsEnd set, even a trainee with a
  // room takes the short path below.
  if (soldier->IsInTraining() && !IsEnd && soldier->TargetRoomId != RoomID{}) {
    RE_StudentRoutine::OnEnter();
    return;
  }
  // Calls the RoleEvent entry directly and so skips the student one, which would load a table and
  // count the soldier into a room.
  RoleEvent::OnEnter();
  EnterEvent(N(Name::EnterSchool), false);
}

void RE_Soldier::SetOutSchoolTarget(engine::Transform* target) { _outSchool->SetTarget(target); }

engine::Transform* RE_Soldier::OutSchoolTarget() const { return _outSchool->GetTarget(); }

void RE_Soldier::CompleteDayTraining() { GoOut(BarracksPoint(false, soldier->JunYingId), false); }

void RE_Soldier::BiYe() { GoOut(BarracksPoint(true, soldier->JunYingId), true); }

void RE_Soldier::GoOut(engine::Transform* target, bool isBiYe) {
  // A missing point is logged but does not stop the walk: the state is still reset and a step
  // still entered.
  if (!target)
    engine::LogError("{} of {}: the path manager has no point of barracks {}", TypeName(), role->gameObject()->name(),
                     static_cast<int32_t>(soldier->JunYingId));
  SetOutSchoolTarget(target);
  _endName = N(Name::OutSchool);
  _isBiYe = isBiYe;
  IsEnd = true;
  SetCompletionFlags(false, false);
  _isCanBreak = true;
  _nextEvent = nullptr;
  // Both timers restart so that time gathered in an interrupted use or wait does not shorten the
  // next one.
  checkTimer = 0;
  waitTimer = 0;
  // A trainee in a room leaves it first; leaving the room then leads on to the walk out.
  if (role->IsInRoom) {
    EnterEvent(N(Name::OutRoom), true);
    return;
  }
  EnterEvent(N(Name::OutSchool), false);
}

// Room items of kinds 1001, 1002, 1001 give the chain 1001, 1002, OutRoom, with 1001 as the one
// start item. False, for no room or no item with a soldier's point, makes the student entry end
// the run.
bool RE_Soldier::LoadEventConfig() {
  Room* room = GetRoom();
  if (!room) return false;
  _eventConfig = ::EventConfig{};
  _eventConfig.roomId = static_cast<int32_t>(room->id);
  std::vector<int32_t> kinds;
  for (const engine::Weak<Item>& weak : room->items) {
    const Item* item = weak.Get();
    if (!item || std::find(kinds.begin(), kinds.end(), static_cast<int32_t>(item->id)) != kinds.end()) continue;
    if (std::any_of(item->points.begin(), item->points.end(),
                    [](const Item::ItemPoint& p) { return Global::isStudentOrSoldier(p.roleId); }))
      kinds.push_back(static_cast<int32_t>(item->id));
  }
  if (kinds.empty()) {
    engine::LogError("{} of {}: training room {} has no item for soldiers", TypeName(), role->gameObject()->name(),
                     _eventConfig.roomId);
    return false;
  }
  _eventConfig.startTargetItemIds = {kinds.front()};
  for (size_t i = 0; i < kinds.size(); ++i) {
    ItemEventConfig entry;
    entry.targetItemId = kinds[i];
    entry.useCount = 1;
    entry.itemGetType = static_cast<int32_t>(RoleEventItemGetType::Default);
    // The same number serves as success and failure target, so a kind without a free point is
    // passed over instead of waited for.
    const int32_t next = i + 1 < kinds.size() ? kinds[i + 1] : N(Name::OutRoom);
    entry.successTarget = {next};
    entry.failedTarget = {next};
    entry.conditionType = static_cast<int32_t>(RoleEventItemConditionType::Self);
    entry.headUIType = static_cast<int32_t>(RoleEventItemHeadUIType::Property);
    entry.addValueType = static_cast<int32_t>(RoleEventItemAddValueType::PropertyOneItem);
    _eventConfig.events.push_back(std::move(entry));
  }
  return true;
}

// The student entry reaches this twice, through LoadEventConfig and then for the target room. Both
// calls have to give the same room, so nothing between them may change the head counts.
Room* RE_Soldier::GetRoom() {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->GetMinRoleRoom(role->TargetRoomId) : nullptr;
}

void RE_Soldier::RoleActionCondition() {
  MetaEvents::MetaEvent* cur = CurrentMetaEvent();
  if (!cur) return;
  _isCanBreak = false;
  checkTimer += CHECK_INTERVAL;
  const float checkTime = GameConfigManager::instance().GetItemCheckTime(role->TargetUid());
  ShowHeadUIOnce(checkTime);
  // The comparison is strict: with a use time of 1 s and checks every 0.3 s, the timer reads 0.3,
  // 0.6, 0.9 and 1.2, and the fourth check completes the use.
  if (checkTime < checkTimer) {
    checkTimer = 0;
    cur->SetStepCompleted();
    addValue();
    _isShowObjUI = false;
  }
}

void RE_Soldier::showHeadUI(float checkTime) { soldier->ShowMyPropertyUI(checkTime); }

void RE_Soldier::addValue() {
  GameManager* gm = GameManager::GetInstance();
  const uint32_t target = role->TargetUid();
  // ShowHeadUIOnce passes over an item with isStudentUIHide, so its display appears here, at the
  // moment of the reward.
  if (Item* item = gm ? gm->GetItem(target) : nullptr; item && item->isStudentUIHide) showHeadUI(1);
  soldier->PropertyAddByItem(target);
}

// ---------------------------------------------------------------- continuations

void RE_Soldier::EndEnterSchoolAction() {
  // A trainee restored outside the school walks on into its room; everyone else walks on out.
  if (!IsEnd && soldier->IsInTraining() && _targetRoom.Get()) {
    EnterStep(N(Name::EnterRoom));
    return;
  }
  EnterStep(N(Name::OutSchool));
}

void RE_Soldier::EndOutRoomAction() {
  if (IsEnd) {
    EnterStep(N(Name::OutSchool));
    return;
  }
  OnExit();
}

void RE_Soldier::EndOutSchoolAction() {
  GameDataManager& data = GameDataManager::instance();
  if (_isBiYe) soldier->AddBiYeValue();
  // A trainee walking home for the night stays in training; only graduates and the bus's soldiers
  // join the manpower.
  if (_isBiYe || !soldier->IsInTraining()) data.AddPopulation(1);
  if (GameManager* gm = GameManager::GetInstance()) gm->RemoveRole(role);
  OnExit();
}

void RE_Soldier::EndIdleAction() { randomMultipleItemTarget(); }

void RE_Soldier::EndQueueInRoomAction() {
  const MetaEvents::MetaEvent* queue = GetMetaEvent(N(Name::QueueInRoom));
  if (queue && queue->IsFailed) {
    EnterEvent(N(Name::OutRoom), true);
    return;
  }
  // The place in the queue is given up only once an item is found; otherwise the soldier keeps it
  // and queues again.
  if (const std::optional<int32_t> item = pickFreeStartItem()) {
    if (Room* room = _targetRoom.Get()) room->RemoveQueue(role);
    MoveToItemTarget(*item);
    return;
  }
  // Both end hours are included. Without a time manager the hour counts as 0.
  const int32_t hour = TimeManager::HasInstance() ? TimeManager::GetInstance()->GetCurrentHour() : 0;
  if (hour >= Soldier::kTrainingStartHour && hour <= Soldier::kTrainingEndHour) {
    EnterStep(N(Name::QueueInRoom));
    return;
  }
  _isCanBreak = true;
  EnterEvent(N(Name::OutRoom), true);
}

}  // namespace RE
