#include "characters/Chef.h"

#include <vector>

#include "characters/CustomAI.h"
#include "characters/RE_Chef.h"
#include "data/GameConfigManager.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/TimeManager.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

Chef::Chef() = default;
Chef::~Chef() = default;

void Chef::Awake() {
  Worker::Awake();
  if (AI) {
    AI->maxSpeed = kWalkSpeed;
    AI->maxAcceleration = kWalkAcceleration;
  }
  mReChef = std::make_unique<RE::RE_Chef>(this);
}

void Chef::Start() {
  // The worker's first frame enters the worker's routine; the cook's own takes over in the same frame.
  Worker::Start();
  SetRoleEvent(mReChef.get());
}

uint32_t Chef::FreePointOn(const Item& item) const {
  GameManager* gm = GameManager::GetInstance();
  auto held = [&](uint32_t uid) {
    if (!gm) return false;
    for (const Character* cook : gm->RoleDic().Of(RoleId))
      if (cook->RegisterPointUid() == uid) return true;
    return false;
  };
  for (const Item::ItemPoint& point : item.points)
    if (point.roleId == RoleId && !held(point.uid)) return point.uid;
  return 0;
}

void Chef::NoteServing(const Item* item) {
  if (!item) return;
  for (const Item::ItemPoint& point : item->points)
    if (Global::isStudentOrSoldier(point.roleId)) _isToStudentWork = true;
}

void Chef::Init() {
  Worker::Init();
  // Without a point the worker's claim has already logged it, given up a surplus staff entry and
  // taken the cook out of the world: that is the cook's one way out, so nothing more happens here.
  if (RegisterPointUid() == 0) return;
  _isWorking = true;
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  workRoom = gm->GetRoom(WorkBuildingId(), WorkBuildingIdx(), WorkRoomIdx);

  // The claim once more, now that the cook holds a point: it looks only at the first bought item of
  // the building's first built room, and takes a free point there when that item is of the cook's
  // first kind.
  const Item* examined = nullptr;
  const ::RoleConfig* cfg = GameConfigManager::instance().RoleConfig.Find(RoleId);
  Building* building = gm->GetBuilding(WorkBuildingId(), WorkBuildingIdx());
  if (cfg && building && !cfg->targetItemIds.empty()) {
    const Room* firstRoom = nullptr;
    for (const engine::Weak<Room>& r : building->rooms)
      if (const Room* room = r.Get(); room && room->IsBuilt) {
        firstRoom = room;
        break;
      }
    const Item* firstBought = nullptr;
    if (firstRoom)
      for (const engine::Weak<Item>& i : firstRoom->items)
        if (const Item* item = i.Get(); item && item->Lv > 0) {
          firstBought = item;
          break;
        }
    if (firstBought && static_cast<int32_t>(firstBought->id) == cfg->targetItemIds.front()) {
      examined = firstBought;
      if (const uint32_t point = FreePointOn(*firstBought); point != 0) SetRegisterPointUid(point);
    }
  }
  NoteServing(examined ? examined : gm->GetItem(Global::GetItemUid(RegisterPointUid())));
  SetObjectShow("Dj_000");
}

void Chef::GoToNextWorkPoint() {
  // A cook gives up its point only when its duty is over; it is on its way out then and claims none.
  if (RegisterPointUid() == 0) return;
  const ::RoleConfig* cfg = GameConfigManager::instance().RoleConfig.Find(RoleId);
  const Room* room = workRoom.Get();
  const Item* examined = nullptr;
  const uint32_t before = RegisterPointUid();
  if (cfg && !cfg->targetItemIds.empty() && room && room->IsBuilt) {
    // A random order of the room's items; the room's own list keeps its order, which ties each item to
    // its saved record and its identifier. The cook holds a point, so the search for its first kind
    // stops at the first bought item.
    std::vector<engine::Weak<Item>> order = room->items;
    CardSystem::RandomSort(order);
    for (const engine::Weak<Item>& i : order) {
      const Item* item = i.Get();
      if (!item || item->Lv <= 0) continue;
      if (static_cast<int32_t>(item->id) == cfg->targetItemIds.front()) {
        examined = item;
        if (const uint32_t point = FreePointOn(*item); point != 0) SetRegisterPointUid(point);
      }
      break;
    }
  }
  NoteServing(examined);
  SetObjectShow("Dj_000");
  // A new point is worked at: the work meta-event is entered again there, so the cook stands where it
  // holds its claim and no two cooks work at one point.
  if (RegisterPointUid() != before && mReChef)
    mReChef->EnterEvent(RegisterPointUid(), static_cast<int32_t>(RE::RE_Chef::MetaEventName::Work));
}

void Chef::UpdateChefSpeed() { UpdateHurry(_isComputeSpeed, _isWorking); }

void Chef::Update() {
  if (!Global::IsLoadDone()) return;
  UpdateChefSpeed();
  // The one window rule of every shift: off duty once the hour lies outside the meal schedule.
  if (TimeManager* time = TimeManager::GetInstance(); time && _isWorking)
    if (const TimeManager::Timeline* meals = time->OpenTimeDic.Find(ScheduleType::ChiFan);
        meals && !meals->Contains(time->GetCurrentHour()))
      _isWorking = false;
  Worker::Update();
  if (!mReChef || CurrentRoleEvent() != mReChef.get()) return;
  using Name = RE::RE_Chef::MetaEventName;
  if (mReChef->curMENameEnum() == Name::Work && isWorkStepEnd) {
    isWorkStepEnd = false;
    if (_isReachCondition)
      mReChef->WorkToHangOut(true);
    else
      GoToNextWorkPoint();
  }
  if (mReChef->curMENameEnum() == Name::HangOut && !_isReachCondition) mReChef->HangOutToWork(true);
}
