/*
 * Takes a staff member from claiming a work point, through its shift, to going off duty. Init
 * finds a free point by checking the points that other workers of the same kind have registered,
 * so a claim is simply the point uid a role carries. Awake builds the going-to-work routine before
 * Start hands it over. In each frame Update sets the pace and checks the shift, then runs the
 * role's own update. These steps share _isWorking: Init raises it, Dismissal or the end of the
 * shift lowers it, and the pace depends on it.
 */
#include "characters/Worker.h"

#include <algorithm>

#include "characters/CustomAI.h"
#include "characters/RE_GoToWork.h"
#include "characters/WorkManager.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

namespace {

// A hurrying worker's speed above this, or a walking one's below the other, tells which it is.
constexpr float kHurryingAbove = 15;
// Walking runs at 10 and hurrying draws from 16 to 25, so neither falls between 11 and 15. A speed
// set inside that band from elsewhere is left as it is.
constexpr float kWalkingBelow = 11;

}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// RE_GoToWork, which the header just forward declares.
Worker::Worker() = default;
Worker::~Worker() = default;

void Worker::Awake() {
  Role::Awake();
  if (AI) {
    AI->maxSpeed = kWalkSpeed;
    // 10 * 5 = 50, equal to kWalkAcceleration, which UpdateHurry restores when a hurry ends.
    AI->maxAcceleration = kWalkSpeed * 5;
  }
  _goToWork = std::make_unique<RE::RE_GoToWork>(this);
}

void Worker::Start() {
  Role::Start();
  // The role gets a raw pointer while the worker keeps ownership, so the routine has to outlive
  // its use there.
  SetRoleEvent(_goToWork.get());
}

ScheduleType Worker::ScheduleOf(RoleID id) {
  switch (id) {
    case RoleID::KuaiDiYuan:
    case RoleID::GuiTaiYuan:
      return ScheduleType::KuaiDi;
    case RoleID::ShouYinYuan:
      return ScheduleType::GouWu;
    case RoleID::LaoShi:
      return ScheduleType::ShangKe;
    case RoleID::YiSheng:
      return ScheduleType::YiSheng;
    case RoleID::ChuShi:
    case RoleID::DaFan:
      return ScheduleType::ChiFan;
    case RoleID::DengJiYuan:
      return ScheduleType::BaoDao;
    case RoleID::TuShuGuan:
      return ScheduleType::TuShuGuan;
    case RoleID::Swim:
      return ScheduleType::Swim;
    default:
      return ScheduleType::Default;
  }
}

TimeManager::Timeline Worker::GetScheduleByRoleID() const {
  const ScheduleType type = ScheduleOf(RoleId);
  TimeManager* time = TimeManager::GetInstance();
  const TimeManager::Timeline* window =
      time && type != ScheduleType::Default ? time->OpenTimeDic.FindAt(type, _schedulePlace) : nullptr;
  // The default schedule, and one the map's table lacks, is open the whole day.
  return window ? *window : TimeManager::Timeline{0, TimeManager::kHoursPerDay};
}

// At minute 30 the result is 246 - 125 = 121 and at minute 59 about 0.2, so late in the hour even
// a near target makes a worker hurry.
float Worker::HurryThreshold(int32_t minute) { return 246.0f - 250.0f * static_cast<float>(minute) / 60.0f; }

void Worker::Init() {
  Role::Init();
  _isWorking = true;
  GameManager* gm = GameManager::GetInstance();
  const ::RoleConfig* cfg = GameConfigManager::instance().RoleConfig.Find(RoleId);
  Building* building = gm ? gm->GetBuilding(_workBuildingId, _workBuildingIdx) : nullptr;
  // The points the other members of the kind hold; this worker holds none yet.
  auto heldByOther = [&](uint32_t uid) {
    if (!gm) return false;
    for (const Character* other : gm->RoleDic().Of(RoleId))
      if (other != this && other->RegisterPointUid() == uid) return true;
    return false;
  };
  // After a claim this is the item that holds the point; without one it is the last bought item of
  // a matching kind, or null if there was none.
  const Item* lastItem = nullptr;
  uint32_t claimed = 0;
  if (cfg && building) {
    for (int32_t kind : cfg->targetItemIds) {
      for (const engine::Weak<Room>& r : building->rooms) {
        const Room* room = r.Get();
        if (!room || !room->IsBuilt) continue;
        for (const engine::Weak<Item>& i : room->items) {
          const Item* item = i.Get();
          if (!item || item->Lv <= 0 || static_cast<int32_t>(item->id) != kind) continue;
          lastItem = item;
          for (const Item::ItemPoint& point : item->points) {
            if (point.roleId != RoleId || heldByOther(point.uid)) continue;
            claimed = point.uid;
            break;
          }
          // A break leaves just one loop, so each level tests claimed again; 0 stands for no point
          // found.
          if (claimed != 0) break;
        }
        if (claimed != 0) break;
      }
      if (claimed != 0) break;
    }
  }
  if (claimed != 0) {
    SetRegisterPointUid(claimed);
  } else {
    engine::LogError("{}没找到工作点", ToString(RoleId));
    DropSurplusEntry();
    if (gm) gm->RemoveRole(this);
  }
  if (lastItem)
    for (const Item::ItemPoint& point : lastItem->points)
      if (Global::isStudentOrSoldier(point.roleId)) _isToStudentWork = true;
  SetObjectShow("Dj_000");
}

void Worker::DropSurplusEntry() {
  if (_workBuildingIdx < 0) return;
  const ::RoleConfig* cfg = GameConfigManager::instance().RoleConfig.Find(RoleId);
  BuildingData& slot = GameDataManager::instance().GetBuildingData(_workBuildingId, _workBuildingIdx);
  const auto entries = std::count(slot.workers.begin(), slot.workers.end(), static_cast<int32_t>(RoleId));
  // Only an entry beyond the building's posts goes; without a point for another reason (the point's
  // holder is still on its way out) the post stays and the spawner sends someone again.
  if (!cfg || entries <= WorkManager::SlotPosts(slot, *cfg)) return;
  // The reverse search finds the last such entry, and next(...).base() gives a forward iterator to
  // that same element. One exists, because entries is above the post count here.
  slot.workers.erase(
      std::next(std::find(slot.workers.rbegin(), slot.workers.rend(), static_cast<int32_t>(RoleId))).base());
  engine::LogWarning("{} of building {} index {} is beyond the building's posts: its staff entry is dropped",
                     ToString(RoleId), static_cast<int32_t>(_workBuildingId), _workBuildingIdx);
}

void Worker::InitBySaveData() {
  Init();
  IsInRoom = true;
  IsInSchool = true;
  if (RegisterPointUid() == 0) return;
  GameManager* gm = GameManager::GetInstance();
  const Item* item = gm ? gm->GetItem(Global::GetItemUid(RegisterPointUid())) : nullptr;
  if (!item) return;
  const engine::Vector3 at = item->transform()->position();
  engine::nav::Graph* graph = engine::World::Current().navigation().FindGraph(PathManager::kRecastGraph);
  // Without a graph, or without a nearest point on it, the worker stands at the item's own
  // position.
  transform()->SetPosition(graph ? graph->NearestPoint(at).value_or(at) : at);
}

bool Worker::Dismissal() {
  if (!_isWorking) return false;
  _isWorking = false;
  return true;
}

void Worker::UpdateSpeed() { UpdateHurry(_isComputeSpeed, _isWorking); }

void Worker::UpdateHurry(bool& hurrying, bool onDuty) {
  if (!AI) return;
  if (!IsInRoom && onDuty) {
    TimeManager* time = TimeManager::GetInstance();
    const float threshold = HurryThreshold(time ? time->GetCurrentMinute() : 0);
    // Flag and speed must agree before anything changes. At minute 30 a walker with 150 left to go
    // exceeds 121 and speeds up; once less than 121 remains it drops back to 10. A distance equal
    // to the threshold changes nothing.
    if (hurrying && AI->maxSpeed > kHurryingAbove) {
      if (AI->remainingDistance() < threshold) {
        hurrying = false;
        AI->maxSpeed = kWalkSpeed;
        AI->maxAcceleration = kWalkAcceleration;
      }
    } else if (!hurrying && AI->maxSpeed < kWalkingBelow) {
      if (AI->remainingDistance() > threshold) {
        hurrying = true;
        AI->maxSpeed = engine::World::Current().random().Range(kHurryMinSpeed, kHurryMaxSpeed);
        AI->maxAcceleration = AI->maxSpeed * 10;
      }
    }
    return;
  }
  hurrying = false;
  if (AI->maxSpeed > kHurryingAbove) {
    AI->maxSpeed = kWalkSpeed;
    AI->maxAcceleration = kWalkAcceleration;
  }
}

void Worker::UpdateWorker() {
  if (!Global::IsLoadDone()) return;
  // The pace is set before the shift check, so a worker whose shift ends in this frame slows down
  // in the next one.
  UpdateSpeed();
  // One window rule for every shift: off duty as soon as the hour lies outside the shift's window,
  // whether or not the window runs past midnight. (Off duty already, there is nothing to look at.)
  TimeManager* time = TimeManager::GetInstance();
  if (_isWorking && time && !GetScheduleByRoleID().Contains(time->GetCurrentHour())) _isWorking = false;
}

void Worker::Update() {
  UpdateWorker();
  Role::Update();
}
