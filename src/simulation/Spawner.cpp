/*
 * Populates the scene in two phases: a routine spread over frames restores saved students and
 * staff, then a timed tick tops up what is missing. IsInit is the gate between them, and the tick
 * also waits for the path manager and the clock. Roles are copied from a template found by name,
 * placed, set up through the world hook and listed with the game manager; a step that fails yields
 * null and leaves the rest of the world as it was. Buses take a separate way, through a pool of
 * finished ones that CreateBus draws from and PoolCar refills.
 */
#include "simulation/Spawner.h"

#include <algorithm>

#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PrefabAsset.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "progression/GuideManager.h"
#include "simulation/Car.h"
#include "simulation/Character.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/TimeManager.h"
#include "types/TrainingDay.h"
#include "types/WorldHooks.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"
#include "world/Tank.h"

namespace {

// Finds a dropped record again in the live list after frames have passed, when a pointer or
// position taken earlier may no longer hold.
bool SameRecord(const StudentData& a, const StudentData& b) {
  return a.registerUid == b.registerUid && a.sex == b.sex && a.property == b.property;
}

// The characters' set-up of a character just made; false when it is not of the kind set up.
bool SetUp(Character& made, const CharacterSetUp& setUp) {
  // Without an installed hook the answer is false, which most callers treat like a template of the
  // wrong kind.
  const WorldHooks& hooks = WorldHooks::Current();
  return hooks.SetUpCharacter && hooks.SetUpCharacter(made, setUp);
}

}  // namespace

void Spawner::Init() {
  // The flag is static and outlives a scene, so it is lowered here to hold back the tick until
  // this scene is restored.
  IsInit = false;
  prefabsDic.clear();
  // The key is the root object's name, with the asset's own name as the fallback; getFileName must
  // produce exactly these keys.
  for (const auto& prefab : engine::Resources::LoadAllPrefabs(RolePrefabsPath))
    prefabsDic[prefab->root.value("name", prefab->name)] = prefab;
  _carsPool.clear();
}

// Until Start has set the active pool, or if that object is gone, copies go under the spawner
// itself.
engine::Transform* Spawner::Pool() { return _activePool ? _activePool.Get() : transform(); }

void Spawner::Start() {
  // A pool object the scene already has is used as it is.
  auto pool = [this](const char* name) -> engine::Transform* {
    // Only direct children are searched, so a pool object nested deeper is not found and a new one
    // is made.
    for (int i = 0; i < transform()->childCount(); ++i)
      if (transform()->GetChild(i)->name() == name) return transform()->GetChild(i);
    engine::GameObject* go = engine::World::Current().CreateGameObject(name, gameObject()->scene());
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalPosition(engine::Vector3{});
    return go->transform();
  };
  _activePool = pool(kActivePool);
  _negativePool = pool(kNegativePool);
  StartRoutine(CreateStudentAndWorker());
}

// ---- Start-up ----

bool Spawner::CanRestore(const StudentData& data, std::string& why) const {
  // The checks on the record itself come first, as they need no world. The bed check needs the
  // placed items, so this is called only once GameManager::IsInit holds.
  if (data.registerUid == 0) {
    why = "no registration point";
    return false;
  }
  if (data.sex != 0 && data.sex != 1) {
    why = "unknown body kind " + std::to_string(data.sex);
    return false;
  }
  GameManager* gm = GameManager::GetInstance();
  Item* bed = gm ? gm->GetItem(data.registerUid) : nullptr;
  if (!bed || bed->id != ItemID::Chuang) {
    why = "no bed in the world";
    return false;
  }
  return true;
}

// Polls twice a second until the offline check and the game manager are done, because restoring
// needs the beds and the clock. During the registration tutorial no saved student is restored, but
// the staff still are.
engine::Routine Spawner::CreateStudentAndWorker() {
  while (!(TimeManager::IsCheckedOffline && GameManager::IsInit)) co_await engine::WaitSeconds(0.5f);
  GameDataManager& data = GameDataManager::instance();
  if (!GuideManager::InRegistrationTutorial()) {
    // A copy: the list changes while the students are made.
    const std::vector<StudentData> saved = data.GetMapData().students;
    std::vector<StudentData> dropped;
    for (const StudentData& student : saved) {
      std::string why;
      if (!CanRestore(student, why)) {
        engine::LogWarning("Saved student at {} cannot be restored ({}); removed from the save", student.registerUid,
                           why);
        dropped.push_back(student);
        continue;
      }
      CreateStudent(&student, -1);
      // One student per frame spreads the cost of the copies.
      co_await engine::EndOfFrame();
    }
    // The list is fetched afresh, since frames have passed since the copy was taken.
    std::vector<StudentData>& students = GameDataManager::instance().GetMapData().students;
    for (const StudentData& gone : dropped) {
      const auto it =
          std::find_if(students.begin(), students.end(), [&](const StudentData& s) { return SameRecord(s, gone); });
      // One match goes for each dropped record, so two equal records that both failed are both
      // removed.
      if (it != students.end()) students.erase(it);
    }
    EventManager::OnShowPropertyRedPoint.BroadCastEvent();
  }
  EventManager::OnStudentInfoChange.BroadCastEvent();

  // The staff whose shifts run, at their work places.
  std::vector<ScheduleType> open;
  // The open schedules are gathered before the first wait, so the staff restored reflect one
  // moment of the clock even though making them takes many frames.
  if (TimeManager* time = TimeManager::GetInstance())
    for (const auto& [type, schedule] : GameConfigManager::instance().ActivitySchedule())
      if (time->IsOpenedSchedule(type, 1)) open.push_back(type);
  for (ScheduleType type : open)
    for (RoleID role : StaffOf(type)) co_await FillWorkers(role);
  // Raised last, so that the tick does not count staff as missing while they are still being
  // restored.
  IsInit = true;
}

engine::Routine Spawner::FillWorkers(RoleID role) {
  BuildingID id{};
  std::vector<BuildingData*> buildings;
  if (!WorkBuildings(role, id, buildings)) co_return;
  // The positions first: the saved records are not held across frames.
  std::vector<int32_t> indices;
  // One entry is kept for every occurrence of the role. A built building at position 2 that lists
  // it twice gives 2, 2, and so two workers there.
  for (size_t i = 0; i < buildings.size(); ++i)
    if (buildings[i]->isBuilt == 1)
      for (int32_t worker : buildings[i]->workers)
        if (worker == static_cast<int32_t>(role)) indices.push_back(static_cast<int32_t>(i));
  for (int32_t index : indices) {
    CreateWorker(role, id, index, true);
    co_await engine::EndOfFrame();
  }
}

// Tries the role's building ids in config order and stops at the first one the save has: with ids
// 4 and 7 and only 7 saved, it returns the buildings of 7. The pointers lead into the saved data,
// so they must not be kept across frames.
bool Spawner::WorkBuildings(RoleID role, BuildingID& id, std::vector<BuildingData*>& buildings) const {
  const ::RoleConfig* config = GameConfigManager::instance().RoleConfig.Find(role);
  if (!config) return false;
  GameDataManager& data = GameDataManager::instance();
  const std::vector<BuildingData>& saved = data.GetMapData().buildings;
  for (int32_t bid : config->targetBuildIds)
    if (std::any_of(saved.begin(), saved.end(), [bid](const BuildingData& b) { return b.id == bid; })) {
      id = static_cast<BuildingID>(bid);
      buildings = data.GetBuildingsData(id);
      return true;
    }
  return false;
}

// A schedule without staff gives an empty list, so callers loop over it without a special case.
std::vector<RoleID> Spawner::StaffOf(ScheduleType type) {
  switch (type) {
    case ScheduleType::BaoDao:
      return {RoleID::DengJiYuan};
    case ScheduleType::ChiFan:
      return {RoleID::ChuShi, RoleID::DaFan};
    case ScheduleType::ShangKe:
      return {RoleID::LaoShi};
    case ScheduleType::GouWu:
      return {RoleID::ShouYinYuan};
    case ScheduleType::KuaiDi:
      // The counter clerk keeps the couriers' hours; the automatic top-up gives it posts at the shelves.
      return {RoleID::KuaiDiYuan, RoleID::GuiTaiYuan};
    case ScheduleType::YiSheng:
      return {RoleID::YiSheng};
    case ScheduleType::TuShuGuan:
      return {RoleID::TuShuGuan};
    case ScheduleType::Swim:
      return {RoleID::Swim};
    default:
      return {};
  }
}

// ---- The tick ----

void Spawner::Update() {
  PathManager* paths = PathManager::GetInstance();
  if (!paths || !paths->IsCalculated()) {
    // Said once per wait rather than every frame.
    if (!_waitingForPaths) engine::LogInfo("还在解析路径");
    _waitingForPaths = true;
    return;
  }
  _waitingForPaths = false;
  if (!IsInit || !TimeManager::IsInit) return;
  // The timer is compared before it is increased. With frames of 0.1 s, two frames bring it to 0.2
  // and the third one ticks; time beyond the interval is dropped. The huge starting value makes
  // the first permitted frame tick at once.
  if (_timer < spawnerInterval) {
    _timer += engine::World::Current().time().deltaTime;
    return;
  }
  _timer = 0;
  TimeManager* time = TimeManager::GetInstance();
  GameManager* gm = GameManager::GetInstance();
  if (!time || !gm) return;

  // The flag is set before the soldiers are made, so this runs once a day even when none could
  // come, until ResetAfterDayIdx clears it.
  if (!_isSoldierTrainingDay && TrainingDay::IsTrainingHour(time->GetCurrentHour())) {
    _isSoldierTrainingDay = true;
    CreateTrainingSoldiers();
  }

  // At most one new member of staff a tick, and then no bus.
  for (const auto& [type, schedule] : GameConfigManager::instance().ActivitySchedule()) {
    if (!time->IsOpenedSchedule(type, type == ScheduleType::Swim ? 1 : 0)) continue;
    // A role that is complete or cannot be made returns false, and the search moves on to the next
    // role or schedule, so one missing template does not block the others.
    for (RoleID role : StaffOf(type))
      if (CreateWorker(role)) return;
  }

  if (GuideManager::InRegistrationTutorial()) return;
  int32_t idx = -1;
  // IsBusiness fills in idx with the running window. If window 1 is open and _busSpawnIdx is 0, a
  // bus is sent and _busSpawnIdx becomes 2, which shuts out windows 0 and 1 for the rest of the
  // day.
  if (!time->IsBusiness(RoomType::BaoDao, idx) || idx < _busSpawnIdx) return;
  // Free beds are bed points for students less the students listed. With 3 free, the bus carries 3
  // or BUS_MAX_NUM, whichever is smaller.
  const int32_t free = gm->GetItemPointAmount(ItemID::Chuang, RoleID::XueSheng) - gm->GetRoleAmount(RoleID::XueSheng);
  if (free <= 0) return;
  CreateBus(BusType::StudentBus, std::min(Config::BUS_MAX_NUM, free));
  _busSpawnIdx = idx + 1;
}

// ---- Making characters ----

void Spawner::ShowKindLook(engine::GameObject* role, RoleID id) {
  // Looks two levels down, at the children of each model. DaFan shares the template ChuShi_1, so a
  // DaFan shows Look_DaFan and hides Look_ChuShi; children without the prefix are left alone.
  const std::string own = std::string(kKindLookPrefix) + ToString(id);
  const std::string_view prefix = kKindLookPrefix;
  for (int m = 0; m < role->transform()->childCount(); ++m) {
    engine::Transform* model = role->transform()->GetChild(m);
    for (int i = 0; i < model->childCount(); ++i) {
      engine::GameObject* child = model->GetChild(i)->gameObject();
      if (child->name().starts_with(prefix)) child->SetActive(child->name() == own);
    }
  }
}

std::string Spawner::getFileName(RoleID id, int32_t bodyIdx) {
  // Only -1 asks for a random body, 0 or 1. Other values are clamped, so 5 gives 1 and -3 gives 0.
  auto body = [bodyIdx]() {
    if (bodyIdx == -1) return engine::World::Current().random().Range(0, 2);
    return std::clamp(bodyIdx, 0, 1);
  };
  auto named = [](const char* member, int32_t index) { return std::string(member) + "_" + std::to_string(index); };
  switch (id) {
    case RoleID::XueSheng:
    case RoleID::KuaiDiYuan:
    case RoleID::LaoShi:
    case RoleID::YiSheng:
    case RoleID::ChuShi:
      return named(ToString(id), body());
    // From here on the body index is ignored: these kinds have a fixed template, often borrowed
    // from another kind, and ShowKindLook tells them apart afterwards.
    case RoleID::GuiTaiYuan:
      return named(ToString(RoleID::KuaiDiYuan), 1);
    case RoleID::ShouYinYuan:
    case RoleID::Swim:
      return named(ToString(RoleID::ShouYinYuan), 0);
    case RoleID::SuGuan:
      return named(ToString(RoleID::SuGuan), 1);
    case RoleID::DaFan:
      return named(ToString(RoleID::ChuShi), 1);
    case RoleID::DengJiYuan:
    case RoleID::TuShuGuan:
      return named(ToString(RoleID::DengJiYuan), 1);
    case RoleID::Soldier:
      return ToString(RoleID::Soldier);
    // The empty name tells CreateRole to stop before it looks for a template. A value without a
    // member name is logged as its number.
    default: {
      const std::string member = ToString(id);
      engine::LogError("没有找到该类型:{}", member.empty() ? std::to_string(static_cast<int32_t>(id)) : member);
      return "";
    }
  }
}

engine::GameObject* Spawner::Copy(const std::string& name) {
  const auto it = prefabsDic.find(name);
  if (it == prefabsDic.end()) {
    // Once per name: the tick asks for the same missing staff every 0.2 s.
    if (_missingLogged.insert(name).second) engine::LogError("缺少预制体:{}", name);
    return nullptr;
  }
  // The template stays shared in prefabsDic; each call makes a new instance of it.
  return engine::Instantiate(*it->second, Pool());
}

// Makes the part common to all roles and leaves set-up and Init to the caller. The role is already
// listed with the game manager on return, so a caller that rejects it must take it out there.
Character* Spawner::CreateRole(RoleID id, bool /*isWorking*/, int32_t /*pointIdx*/, int32_t bodyIdx) {
  const std::string name = getFileName(id, bodyIdx);
  if (name.empty()) return nullptr;
  engine::GameObject* go = Copy(name);
  if (!go) return nullptr;
  Character* role = go->GetComponent<Character>();
  if (!role) {
    engine::LogError("Template {} has no role", name);
    // Nothing has listed this copy yet, so it can be destroyed directly.
    engine::World::Current().Destroy(go);
    return nullptr;
  }
  engine::Transform* at = transform();
  // Students keep the spawner's own position; the other kinds move to the worker point when there
  // is one.
  if (id != RoleID::XueSheng)
    if (PathManager* paths = PathManager::GetInstance(); paths && paths->WorkerPoint) at = paths->WorkerPoint.Get();
  go->transform()->SetPosition(at->position());
  go->transform()->SetRotation(engine::Quaternion::LookRotation(at->forward()));
  // The kind is set before AddRole, so the role is never listed under one kind while still
  // carrying the template's.
  role->RoleId = id;
  ShowKindLook(go, id);
  if (GameManager* gm = GameManager::GetInstance()) gm->AddRole(id, role);
  return role;
}

Character* Spawner::CreateStudent(const StudentData* data, int32_t /*pointIdx*/) {
  if (!data) {
    // Drawn here instead of passing -1, because the set-up must be told the same body the template
    // was chosen with.
    const int32_t body = engine::World::Current().random().Range(0, 2);
    Character* student = CreateRole(RoleID::XueSheng, false, 0, body);
    if (!student) return nullptr;
    if (!SetUp(*student, {.kind = CharacterSetUp::Kind::NewStudent, .body = body})) {
      engine::LogError("Template {} is no student", getFileName(RoleID::XueSheng, body));
      // CreateRole has listed the student by now, so it leaves through the game manager and not by
      // a plain Destroy.
      if (GameManager* gm = GameManager::GetInstance()) gm->RemoveRole(student);
      return nullptr;
    }
    student->RoleId = RoleID::XueSheng;
    student->Init();
    return student;
  }
  // The saved sex doubles as the body index, so 1 selects XueSheng_1.
  const std::string name = getFileName(RoleID::XueSheng, data->sex);
  engine::GameObject* go = Copy(name);
  if (!go) return nullptr;
  Character* student = go->GetComponent<Character>();
  if (student) {
    go->transform()->SetPosition(transform()->position());
    go->transform()->SetRotation(engine::Quaternion::LookRotation(transform()->forward()));
    student->RoleId = RoleID::XueSheng;
  }
  // The set-up restores the record.
  if (!student || !SetUp(*student, {.kind = CharacterSetUp::Kind::SavedStudent, .student = data})) {
    engine::LogError("Template {} is no student", name);
    // A restored student is listed only after its set-up succeeds, unlike a new one, so a failed
    // copy needs no removal from the roster.
    engine::World::Current().Destroy(go);
    return nullptr;
  }
  if (GameManager* gm = GameManager::GetInstance()) gm->AddRole(RoleID::XueSheng, student);
  return student;
}

Character* Spawner::CreateSolider() {
  Character* role = CreateRole(RoleID::Soldier, false, 0, -1);
  if (!role) return nullptr;
  // A template that makes no soldier still starts as the role it is.
  SetUp(*role, {.kind = CharacterSetUp::Kind::NewSoldier});
  role->Init();
  return role;
}

// Init is not called here, unlike for a new soldier: the set-up alone brings the saved state back.
Character* Spawner::CreateSoldier(const SoldierData& data) {
  Character* soldier = CreateRole(RoleID::Soldier, false, 0, -1);
  if (!soldier) return nullptr;
  if (!SetUp(*soldier, {.kind = CharacterSetUp::Kind::SavedSoldier, .soldier = &data})) {
    engine::LogError("Template {} is no soldier", getFileName(RoleID::Soldier, 0));
    if (GameManager* gm = GameManager::GetInstance()) gm->RemoveRole(soldier);
    return nullptr;
  }
  return soldier;
}

void Spawner::CreateTrainingSoldiers() {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  std::set<int32_t> present;
  // Soldiers in the world who are not in training do not count as present.
  for (const Character* soldier : gm->RoleDic().Of(RoleID::Soldier))
    if (soldier->IsInTraining()) present.insert(soldier->TraineeId());
  // A copy: a soldier made here may write its record.
  const std::vector<SoldierData> saved = GameDataManager::instance().GetMapData().soldiers;
  for (const SoldierData& data : saved) {
    // The insert does two jobs: it skips soldiers already training and a second record with the
    // same id in the save.
    if (!present.insert(data.id).second) continue;
    const std::vector<Room*> rooms =
        gm->GetRoomsByType(TrainingDay::RoomTypeOf(static_cast<JunYingID>(data.junYingId)));
    // One room is enough, but both the room and the building around it must be built.
    const bool canTrain = std::any_of(rooms.begin(), rooms.end(), [](Room* room) {
      Building* building = room ? room->Parent() : nullptr;
      return room && room->IsBuilt && building && building->IsBuilt;
    });
    if (canTrain) CreateSoldier(data);
  }
}

// Compares the saved workers list with the staff in the world, building by building. If the list
// names the role twice and one is there, one more is made. The first building short of staff
// decides the result, so a failed creation returns false without trying the next.
bool Spawner::CreateWorker(RoleID roleID) {
  GameManager* gm = GameManager::GetInstance();
  BuildingID id{};
  std::vector<BuildingData*> buildings;
  if (!gm || !WorkBuildings(roleID, id, buildings)) return false;
  for (size_t i = 0; i < buildings.size(); ++i) {
    if (buildings[i]->isBuilt != 1) continue;
    const auto index = static_cast<int32_t>(i);
    const auto wanted =
        std::count(buildings[i]->workers.begin(), buildings[i]->workers.end(), static_cast<int32_t>(roleID));
    if (gm->GetWorkerAmountInBuilding(roleID, id, index) < wanted)
      return CreateWorker(roleID, id, index, false) != nullptr;
  }
  return false;
}

// The work building is assigned before either start, so both InitAtWork and Init run with it set.
Character* Spawner::CreateWorker(RoleID id, BuildingID workBId, int32_t workBIdx, bool isWorking) {
  Character* role = CreateRole(id, isWorking, 0, -1);
  if (!role) return nullptr;
  role->SetWorkBuilding(workBId, workBIdx);
  if (isWorking)
    role->InitAtWork();
  else
    role->Init();
  return role;
}

// ---- Vehicles and the instructor ----

Objects::Car* Spawner::CreateBus(BusType busType, int32_t roleNum) {
  // The value becomes an index into BusPrefabs below, so anything outside the enum is turned away
  // first.
  if (busType != BusType::StudentBus && busType != BusType::SoldierBus) {
    engine::LogError("Unknown bus type {}", static_cast<int32_t>(busType));
    return nullptr;
  }
  const auto index = static_cast<size_t>(busType);
  // A scene that lists fewer buses than there are types gives an empty path, which is then logged
  // under a made-up name such as Bus1.
  const std::string path = index < BusPrefabs.size() ? BusPrefabs[index] : std::string();
  auto asset = path.empty() ? nullptr : engine::Resources::LoadPrefab(path);
  if (!asset) {
    const std::string name = path.empty() ? "Bus" + std::to_string(index) : path;
    if (_missingLogged.insert(name).second) engine::LogError("缺少预制体:{}", name);
    return nullptr;
  }
  PathManager* paths = PathManager::GetInstance();
  // Checked before a bus is taken or made, so a missing point leaves no idle bus behind and the
  // pool untouched.
  if (!paths || !paths->BusSpawnerPoint || !paths->BusGetOffPoint || !paths->BusEndPoint) {
    engine::LogError("The bus has no route: the path manager lacks its bus points");
    return nullptr;
  }
  const RoleID passengers = busType == BusType::SoldierBus ? RoleID::Soldier : RoleID::XueSheng;
  // A bus of the same kind back from its route is sent again, so the academy keeps no more buses than
  // were ever on the road at once.
  Objects::Car* car = nullptr;
  // Buses destroyed meanwhile leave empty weak references; clearing them first lets the loop below
  // use Get() without a null check.
  std::erase_if(_carsPool, [](const engine::Weak<Objects::Car>& pooled) { return !pooled.Get(); });
  for (auto it = _carsPool.begin(); it != _carsPool.end(); ++it)
    if (it->Get()->passengerID() == passengers) {
      car = it->Get();
      // Erasing invalidates the iterator, so the pointer is taken beforehand and the loop ends
      // right after.
      _carsPool.erase(it);
      car->gameObject()->SetActive(true);
      break;
    }
  if (!car) {
    engine::GameObject* go = engine::Instantiate(*asset, transform());
    car = go ? go->GetComponent<Objects::Car>() : nullptr;
    if (!car) {
      engine::LogError("Template {} is no bus", path);
      if (go) engine::World::Current().Destroy(go);
      return nullptr;
    }
  }
  // The passengers leave at the first stop; the second only takes the empty bus off the road.
  const std::vector<Objects::Car::PointEvent> route = {
      {paths->BusGetOffPoint, Objects::Car::EventType::PassengerGetOff},
      {paths->BusEndPoint, Objects::Car::EventType::DoNothing},
  };
  // A reused bus and a new one both start through this call, which gives them their passengers and
  // starting point.
  car->Init(passengers, roleNum, paths->BusSpawnerPoint.Get(), &route);
  return car;
}

void Spawner::PoolCar(Objects::Car* car) {
  if (!car) return;
  // The bus is released and hidden before it enters the pool; CreateBus shows it again and calls
  // Init when it is next needed.
  car->Release();
  car->gameObject()->SetActive(false);
  _carsPool.push_back(car);
}

// The instructor is placed under the spawner and is not listed with the game manager here, so the
// roster does not count him.
Character* Spawner::CreateJiaoGuan() {
  auto asset = JiaoGuanPrefab.empty() ? nullptr : engine::Resources::LoadPrefab(JiaoGuanPrefab);
  if (!asset) {
    const std::string name = JiaoGuanPrefab.empty() ? "JiaoGuan" : JiaoGuanPrefab;
    if (_missingLogged.insert(name).second) engine::LogError("缺少预制体:{}", name);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*asset, transform());
  Character* jiaoGuan = go ? go->GetComponent<Character>() : nullptr;
  // The set-up runs only when the copy has a character; either failure ends in the same removal.
  if (!jiaoGuan || !SetUp(*jiaoGuan, {.kind = CharacterSetUp::Kind::Instructor})) {
    engine::LogError("Template {} is no instructor", JiaoGuanPrefab);
    if (go) engine::World::Current().Destroy(go);
    return nullptr;
  }
  return jiaoGuan;
}

Objects::Tank* Spawner::GetTank(int32_t /*lv*/) {
  auto asset = TankPrefab.empty() ? nullptr : engine::Resources::LoadPrefab(TankPrefab);
  if (!asset) {
    const std::string name = TankPrefab.empty() ? "Tank" : TankPrefab;
    if (_missingLogged.insert(name).second) engine::LogError("缺少预制体:{}", name);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*asset, transform());
  auto* tank = go ? go->GetComponent<Objects::Tank>() : nullptr;
  // After the copy is removed, tank is still null, so the return below reports the failure.
  if (!tank) {
    engine::LogError("Template {} is no tank", TankPrefab);
    if (go) engine::World::Current().Destroy(go);
  }
  return tank;
}
