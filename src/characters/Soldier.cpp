// The soldier as a character: its making and restoring, its training rooms and gains, the end of its
// training day and its graduation, its head displays and its looks at items.
#include "characters/Soldier.h"

#include <algorithm>
#include <set>

#include "characters/CustomAI.h"
#include "characters/RE_Soldier.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MathJson.h"
#include "engine/MeshShape.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "progression/TaskManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

namespace {

// A barracks material: the name the shapes are grouped by and their colour.
struct SoldierMaterial {
  std::string name;
  engine::Color color;
};
ENGINE_JSON_RECORD(SoldierMaterial, name, color)

bool IsBuiltInBuiltBuilding(Room* room) {
  Building* building = room ? room->Parent() : nullptr;
  return room && room->IsBuilt && building && building->IsBuilt;
}

}  // namespace

Soldier::Soldier() : _soldierRE(std::make_unique<RE::RE_Soldier>(this)) { SetCurrentRoleEvent(_soldierRE.get()); }
Soldier::~Soldier() = default;

// ---- Life ----

void Soldier::Awake() {
  Role::Awake();
  SetLateUpdateIdle(!_isFollowItem);
  SetCurrentRoleEvent(_soldierRE.get());
  // Init(const SoldierData&) fills _targetRooms, so it has to come after Awake, which would
  // otherwise empty the list again.
  _targetRooms.clear();
  _usedRoomIds.clear();
  if (AI) {
    // A speed factor of 1.5 gives a top speed of 15 and an acceleration of 75.
    AI->maxSpeed = CardSystem::SpeedFactor() * 10;
    AI->maxAcceleration = AI->maxSpeed * 5;
  }
  RoleId = RoleID::Soldier;
}

void Soldier::Init() {
  Role::Init();
  IsInRoom = false;
  IsInSchool = true;
  SetObjectShow("Dj_000");
}

void Soldier::Init(const SoldierData& data) {
  Init();
  Id = data.id;
  JunYingId = static_cast<JunYingID>(data.junYingId);
  trainingValue = data.trainingValue;
  // Makes Update keep this soldier to the training hours, and tells AddBiYeValue that there is a
  // record to remove.
  _isInTraining = true;
  if (PathManager* pm = PathManager::GetInstance()) {
    const auto* point = pm->StudentJunYingPointDict.Find(JunYingId);
    if (engine::Transform* at = point ? point->Get() : nullptr) {
      engine::nav::Graph* graph = engine::World::Current().navigation().FindGraph(PathManager::kRecastGraph);
      const engine::Vector3 p = at->position();
      // The arrival point is moved onto the navigation graph; without a graph, or when it has no
      // nearest point, the marker's own position serves.
      transform()->SetPosition(graph ? graph->NearestPoint(p).value_or(p) : p);
      transform()->SetRotation(engine::Quaternion::LookRotation(at->forward()));
    } else {
      engine::LogError("士兵{}: no arrival point of barracks {}", Id, data.junYingId);
    }
  }
  // A snapshot of the rooms that are built at this moment; rooms finished later are not added by
  // it. The references are weak, so a destroyed room drops out in TargetRooms. Clearing first
  // keeps a second Init from listing rooms twice.
  _targetRooms.clear();
  if (GameManager* gm = GameManager::GetInstance())
    for (Room* room : gm->GetRoomsByType(getRoomType(JunYingId)))
      if (IsBuiltInBuiltBuilding(room)) _targetRooms.emplace_back(room);
}

std::vector<Room*> Soldier::TargetRooms() const {
  std::vector<Room*> rooms;
  for (const engine::Weak<Room>& r : _targetRooms)
    if (Room* room = r.Get()) rooms.push_back(room);
  return rooms;
}

void Soldier::Start() {
  Role::Start();
  const int32_t lv = GameDataManager::instance().GetMapData().soldierTrainingLv;
  if (const SoldierTraining* row = GameConfigManager::instance().SoldierTrainingDic.Find(lv)) {
    // A copy of the row: a later change of the map's training level leaves this soldier's
    // graduation value as it was, whereas AddBiYeValue reads the level afresh for the reward.
    training = *row;
    hasTraining = true;
  } else {
    engine::LogError("没有找到士兵训练等级:{}", lv);
  }
  // Choosing a room starts the routine; without one the routine starts here.
  if (!setRoomTarget() && CurrentRoleEvent()) CurrentRoleEvent()->OnEnter();
  ApplyBarracksMaterial();
}

// Each training room is chosen at most once until Awake clears _usedRoomIds. With rooms 1, 2 and 3
// and 1 already used, CompareTo decides between 2 and 3; equal rooms keep their order in
// _targetRooms. False means no unused room is left, and the routine is not started.
bool Soldier::setRoomTarget() {
  std::vector<Room*> free;
  for (Room* room : TargetRooms())
    if (std::find(_usedRoomIds.begin(), _usedRoomIds.end(), room->id) == _usedRoomIds.end()) free.push_back(room);
  if (free.empty()) return false;
  std::stable_sort(free.begin(), free.end(), [](Room* a, Room* b) { return a->CompareTo(*b) < 0; });
  Room* chosen = free.front();
  ++chosen->WillEnterRoleNum;
  // Must precede StartEvent, which runs the routine's OnEnter at once. It is a different function
  // from setRoomTarget, apart by one capital.
  SetRoomTarget(chosen->id);
  _usedRoomIds.push_back(chosen->id);
  if (CurrentRoleEvent()) CurrentRoleEvent()->StartEvent(nullptr);
  return true;
}

void Soldier::Update() {
  Role::Update();
  // Nothing moves on before loading is done and the spawner is ready, nor once the routine has
  // IsEnd set. Until then, the day's end below is asked for again at every update.
  if (!Global::IsLoadDone() || !Spawner::IsInit || _soldierRE->IsEnd) return;
  if (!_isInTraining) {
    _soldierRE->CompleteDayTraining();
    return;
  }
  const int32_t hour = TimeManager::HasInstance() ? TimeManager::GetInstance()->GetCurrentHour() : 0;
  if (!IsTrainingHour(hour)) {
    soldierBackJunYing();
    return;
  }
  // A room run has ended: on to the next training room of the day, if one is left.
  if (CurrentRoleEvent() && CurrentRoleEvent()->isCompleted()) setRoomTarget();
}

void Soldier::LateUpdate() {
  if (!_isFollowItem) return;
  Item* item = _followItem.Get();
  engine::Transform* follow = item ? item->followTrans.Get() : nullptr;
  // If the item or its follow point is gone, the soldier stays where it last stood.
  if (!follow) return;
  transform()->SetPosition(follow->position());
  transform()->SetRotation(follow->rotation());
}

void Soldier::PropertyAddByItem(uint32_t itemUid) {
  const ItemPropertyValues values = GameDataManager::instance().GetItemRealValue(itemUid);
  // An item without a training value adds nothing, but the record is still written. The stored
  // number is the new total, not the gain: 40 plus 2.5 saves 42.5.
  if (const float* amount = values.Find(StudentPropertyName::Training)) trainingValue += *amount;
  GameDataManager::instance().UpdateSoldierData(Id, trainingValue);
}

// Reaching the value exactly is enough: with a graduation value of 100, a soldier at 100 takes the
// BiYe path and one at 99.5 only completes its day.
void Soldier::soldierBackJunYing() {
  // Without the level's row there is no graduation value to have reached.
  if (hasTraining && trainingValue >= static_cast<float>(training.graduationValue))
    _soldierRE->BiYe();
  else
    _soldierRE->CompleteDayTraining();
}

void Soldier::AddBiYeValue() {
  GameDataManager& data = GameDataManager::instance();
  MapData& map = data.GetMapData();
  // The row is looked up before anything is changed: without it no merit, task progress or tally
  // is given and the soldier's record stays.
  const SoldierTraining* row = GameConfigManager::instance().SoldierTrainingDic.Find(map.soldierTrainingLv);
  if (!row) {
    engine::LogError("没有找到士兵训练等级:{}", map.soldierTrainingLv);
    return;
  }
  data.AddMerit(static_cast<float>(row->merit));
  TaskManager::instance().UpdateTrainedSoldier(row->lv);
  if (int32_t* count = map.lvSoldierNumDic.Find(row->lv))
    *count += 1;
  else
    map.lvSoldierNumDic.Set(row->lv, 1);
  // A graduate is in training no more: its record goes, so it does not come back to train.
  if (_isInTraining) data.RemoveSoldierData(Id);
}

// ---- Displays over the head ----

void Soldier::ShowMyCircleUI(float checkTime) {
  // Zero stands for no time given and is replaced by the check time of the targeted item.
  if (checkTime == 0) checkTime = GameConfigManager::instance().GetItemCheckTime(TargetUid());
  EventManager::OnShowObjUI.BroadCastEvent(transform(), std::make_shared<CircleProgressParameter>(checkTime));
}

void Soldier::ShowMyPropertyUI(float checkTime) {
  if (checkTime == 0) checkTime = GameConfigManager::instance().GetItemCheckTime(TargetUid());
  PropertyBars bars = GetPropertyUIDomain(TargetUid());
  // With no property to draw, the plain circle is shown instead, using the time already worked out
  // above.
  if (bars.empty()) {
    ShowMyCircleUI(checkTime);
    return;
  }
  EventManager::OnShowObjUI.BroadCastEvent(transform(),
                                           std::make_shared<PropertyProgressParameter>(std::move(bars), checkTime));
}

Soldier::PropertyBars Soldier::GetPropertyUIDomain(uint32_t itemUid) {
  PropertyBars bars;
  for (const auto& [name, amount] : GameDataManager::instance().GetItemRealValue(itemUid)) {
    PropertyProgressParameter::PropertyProgressDomain bar;
    // At 40, with an item worth 5 and a graduation value of 100, the bar spans 0 to 100 and goes
    // from 40 to 45. trainingValue is only read here; PropertyAddByItem does the adding.
    bar.name = name;
    bar.minValue = 0;
    bar.maxValue = static_cast<float>(training.graduationValue);
    bar.curValue = trainingValue;
    bar.targetValue = trainingValue + amount;
    bars.push_back(bar);
  }
  return bars;
}

// ---- Looks ----

void Soldier::ApplyBarracksMaterial() {
  _renderers.clear();
  for (engine::MeshShape* shape : gameObject()->GetComponentsInChildren<engine::MeshShape>(true))
    if (shape->gameObject()->name().rfind("Npc", 0) == 0) _renderers.emplace_back(shape);
  const std::string path = kMaterialPath + std::to_string(static_cast<int32_t>(JunYingId));
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  const std::optional<SoldierMaterial> material =
      text ? engine::FromJsonText<SoldierMaterial>(*text) : std::optional<SoldierMaterial>();
  // A missing text and one that does not parse end up alike: the shapes keep the look they had.
  if (!material) {
    engine::LogError("缺少材质:{}", path);
    return;
  }
  for (const engine::Weak<engine::MeshShape>& r : _renderers)
    if (engine::MeshShape* shape = r.Get()) {
      shape->material = material->name;
      shape->color = material->color;
    }
}

void Soldier::StartIn() {
  GameManager* gm = GameManager::GetInstance();
  _followItem = gm ? gm->GetItem(TargetUid()) : nullptr;
  _isFollowItem = _followItem.Get() != nullptr;
  // The late step only keeps the body on the item it follows: out of the frame while it follows none.
  SetLateUpdateIdle(!_isFollowItem);
}

void Soldier::EndIn() {
  _isFollowItem = false;
  _followItem = nullptr;
  SetLateUpdateIdle(true);
}

// The qualified call is needed: Soldier's own ShowModel without an argument hides the base one
// that takes a bool.
void Soldier::HideModel() { Role::ShowModel(false); }
void Soldier::ShowModel() { Role::ShowModel(true); }

void Soldier::OnStartItemWork(Item& item) {
  if (item.isStudentFollow) StartIn();
}

void Soldier::OnEndItemFollow() { EndIn(); }

void Soldier::HideModelAtItem(bool hide) {
  if (hide)
    HideModel();
  else
    ShowModel();
}
