// The staff at posts on a small academy: workers claim work points of their kind, hurry, go off duty
// when their shift's window closes, work once per service or every 5 s and walk out when done; the
// staff manager hires, dismisses and tops up the automatic staff on the saved staff lists.
//
// The academy: a registration building (slot 0) whose rooms are Room0 (built: two bought desks 20101
// with a registrar's and a student's point, and a desk not bought), Room1 (not built: a bought desk)
// and Room2 (built: a bought counter 20102 with two registrar points and nobody to serve); three clinic
// slots (one doctor post, two doctor posts, not built); and saved shop, library and courier slots with
// one hired member each. Registrars are automatic staff on an 8~18 shift; doctors are hired on a 20~12
// shift, which runs past midnight.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "characters/CustomAI.h"
#include "characters/RE_GoToWork.h"
#include "characters/WorkManager.h"
#include "characters/Worker.h"
#include "common/EventCounter.h"
#include "common/TestRoles.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/nav/Path.h"
#include "framework/EventManager.h"
#include "simulation/PathManager.h"
#include "simulation/clock_fixture.h"
#include "simulation/sim_fixture.h"
#include "world/Item.h"
#include "world/Room.h"

namespace staff_test {

using engine::Json;
using engine::Vector3;
using Name = RE::RE_GoToWork::MetaEventName;

constexpr int32_t kRegistrar = static_cast<int32_t>(RoleID::DengJiYuan);
constexpr int32_t kDoctor = static_cast<int32_t>(RoleID::YiSheng);
constexpr int32_t kCashier = static_cast<int32_t>(RoleID::ShouYinYuan);
constexpr int32_t kLibrarian = static_cast<int32_t>(RoleID::TuShuGuan);
constexpr int32_t kCourier = static_cast<int32_t>(RoleID::KuaiDiYuan);
constexpr float kFee = 100;

inline constexpr const char* kSave = R"({
  "diamond": 0, "money": 1000, "offLineTime": "", "offLineHour": 10, "guideStepId": 0,
  "completeGuideIds": [400, 500],
  "maps": [
    {"id": 1, "money": 0, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0,
     "doubleIncomeTime": 0, "offLineHour": 10,
     "buildings": [
       {"id": 2, "isBuilt": 1, "workers": [11], "rooms": [
         {"id": 201, "isBuilt": 1, "items": [{"id": 20101, "Lv": 1}, {"id": 20101, "Lv": 1}, {"id": 20101, "Lv": 0}]},
         {"id": 201, "isBuilt": 0, "items": [{"id": 20101, "Lv": 1}]},
         {"id": 201, "isBuilt": 1, "items": [{"id": 20102, "Lv": 1}]}]},
       {"id": 6, "isBuilt": 1, "workers": [], "rooms": [{"id": 601, "isBuilt": 1, "items": [{"id": 60101, "Lv": 1}]}]},
       {"id": 6, "isBuilt": 1, "workers": [], "rooms": [
         {"id": 601, "isBuilt": 1, "items": [{"id": 60101, "Lv": 1}, {"id": 60101, "Lv": 1}]}]},
       {"id": 6, "isBuilt": 0, "workers": [], "rooms": [{"id": 601, "isBuilt": 0, "items": [{"id": 60101, "Lv": 0}]}]},
       {"id": 8, "isBuilt": 1, "workers": [4], "rooms": []},
       {"id": 10, "isBuilt": 1, "workers": [12], "rooms": []},
       {"id": 18, "isBuilt": 1, "workers": [2], "rooms": []}]}
  ]
})";

inline Json Mark(const std::string& name, Vector3 at) { return {{"name", name}, {"position", {at.x, at.y, at.z}}}; }

// A building at `at` whose rooms lie 6 apart along z, each with its door points in front of it.
inline Json BuildingAt(const std::string& name, int id, const std::vector<sim_test::RoomSpec>& rooms, Vector3 at) {
  Json node = sim_test::BuildingNode(name, id, rooms);
  node["position"] = {at.x, at.y, at.z};
  for (size_t r = 0; r < rooms.size(); ++r) {
    Json& room = node["children"][r];
    const std::string path = "Environment/" + name + "/" + room["name"].get<std::string>();
    room["position"] = {0.0f, 0.0f, 6.0f * static_cast<float>(r)};
    Json& fields = room["components"][0]["fields"];
    fields["inPoints"] = {path + "/In"};
    fields["outPoints"] = {path + "/Out"};
    room["children"].push_back(Mark("In", {-3, 0, 0}));
    room["children"].push_back(Mark("Out", {-1, 0, 0}));
  }
  return node;
}

inline Json Scene() {
  Json buildings = Json::array({
      BuildingAt("Building2_0", 2,
                 {{201, {{20101, {11, 1}}, {20101, {11, 1}}, {20101, {11, 1}}}},
                  {201, {{20101, {11, 1}}}},
                  {201, {{20102, {11, 11}}}}},
                 {10, 0, -12}),
      BuildingAt("Building6_0", 6, {{601, {{60101, {6, 1}}}}}, {-15, 0, -15}),
      BuildingAt("Building6_1", 6, {{601, {{60101, {6, 1}}, {60101, {6, 1}}}}}, {-15, 0, -5}),
      BuildingAt("Building6_2", 6, {{601, {{60101, {6, 1}}}}}, {-15, 0, 5}),
  });
  Json scene = sim_test::AcademyScene(buildings, {{"root", "Environment"}}, false);
  Json& objects = scene["objects"];
  objects.push_back({{"name", "Recast Graph"}, {"components", {{{"type", "NavMeshGraphBuilder"}}}}});
  objects.push_back(
      {{"name", "PathManager"},
       {"components",
        {{{"type", "PathManager"}, {"fields", {{"Gate", "PathManager/Gate"}, {"WorkerPoint", "PathManager/Staff"}}}}}},
       {"children", {Mark("Gate", {0, 0, 18}), Mark("Staff", {5, 0, 20})}}});
  objects.push_back({{"name", "Ground"},
                     {"tag", "Walkable"},
                     {"position", {0, -0.05f, 0}},
                     {"components", {{{"type", "MeshShape"}, {"fields", {{"shape", 0}, {"size", {60, 0.1f, 60}}}}}}}});
  return scene;
}

inline ::RoleConfig RoleRow(RoleID id, bool hired, float wage, std::vector<int32_t> buildings,
                            std::vector<int32_t> items) {
  ::RoleConfig row;
  row.id = static_cast<int32_t>(id);
  row.isNeedZhaoMu = hired;
  row.guYongCost = hired ? kFee : 0;
  row.hourCost = wage;
  row.targetBuildIds = std::move(buildings);
  row.targetItemIds = std::move(items);
  return row;
}

class StaffTest : public sim_test::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    Write("Config/initSaveConfig.json", kSave);
    ResetGameState(root_);
    InstallWorldHooks();
    SetUpTables();
    std::filesystem::create_directories(root_ / "Animations");
    Write("Animations/Role.json", R"({"defaultState": "New State", "states": [
      {"name": "New State", "length": 1.0, "loop": true}, {"name": "XS_zou", "length": 1.0, "loop": true},
      {"name": "XS_daiji_1", "length": 2.0, "loop": true}, {"name": "work", "length": 1.0, "loop": true}]})");
    auto& config = GameConfigManager::instance();
    config.ActionConfig.Set(1, ::ActionConfig{1, "work", true, "", 2, "", 0});
    for (const auto& [id, type] :
         std::vector<std::pair<int, RoomType>>{{201, RoomType::BaoDao}, {601, RoomType::YiWuShi}}) {
      ::RoomConfig row;
      row.id = id;
      row.type = type;
      config.RoomConfig.Set(id, row);
    }
    for (const auto& [id, rooms] : std::vector<std::pair<BuildingID, std::vector<int32_t>>>{
             {BuildingID::BaoDaoChu, {201, 201, 201}}, {BuildingID::Clinic, {601}}}) {
      ::BuildingConfig row;
      row.id = static_cast<int32_t>(id);
      row.roomIds = rooms;
      config.BuildingConfig.Set(id, row);
    }
    // The registration desk serves a student; its use takes 2 s.
    for (const auto& [id, roles, seconds] : std::vector<std::tuple<int, std::vector<int>, float>>{
             {20101, {kRegistrar, 1}, 2}, {20102, {kRegistrar, kRegistrar}, 10}, {60101, {kDoctor, 1}, 10}}) {
      ::ItemConfig item;
      item.id = id;
      for (int role : roles) item.points.push_back(::PointConfig{role, "1", "", ""});
      config.ItemConfig.Set(id, item);
      ::ItemDataConfig level;
      level.itemID = id;
      level.time = seconds;
      config.ItemDataConfigDic[static_cast<ItemID>(id)] = {level};
    }
    // In table order; the students' row names the registration desk to show that students are no staff.
    for (const ::RoleConfig& row : {
             RoleRow(RoleID::XueSheng, false, 0, {2}, {20101}),
             RoleRow(RoleID::DengJiYuan, false, 0, {2}, {20102, 20101}),
             RoleRow(RoleID::YiSheng, true, 50, {6}, {60101}),
             RoleRow(RoleID::ShouYinYuan, true, 80, {8}, {80102}),
             RoleRow(RoleID::TuShuGuan, true, 80, {10}, {100101}),
             RoleRow(RoleID::KuaiDiYuan, true, 999, {18}, {180101}),
         })
      config.RoleConfig.Set(static_cast<RoleID>(row.id), row);
    engine::OrderedDict<ScheduleType, ::ActivitySchedule> schedules;
    for (const ::ActivitySchedule& s :
         {sim_test::Schedule(ScheduleType::BaoDao, {RoomType::BaoDao}, "8~18", {"8~18"}),
          sim_test::Schedule(ScheduleType::YiSheng, {RoomType::YiWuShi}, "20~12", {"20~12"})})
      schedules.Set(static_cast<ScheduleType>(s.id), s);
    config.MapSchedule.Set(MapID::Tavrin, schedules);
    GameDataManager::LoadInstance();
  }

  void Load() {
    world.random().Seed(17);
    gm = LoadAcademy(Scene());
    ASSERT_NE(gm, nullptr);
    Run(3.0 / 60);
    for (int i = 0; i < 240 && !(Global::IsLoadDone() && GameManager::IsInit); ++i) world.Tick(1.0f / 60);
    ASSERT_TRUE(Global::IsLoadDone() && GameManager::IsInit);
    ASSERT_TRUE(PathManager::GetInstance()->IsCalculated());
    // No spawner here: the leavers go at the game manager's next step all the same.
    Spawner::IsInit = true;
    gm->MainCamera = nullptr;
    clock = TimeManager::GetInstance();
    clock->LoadSchedules();
    SetClock(10, 0);
  }
  void SetClock(int32_t hour, int32_t minute) {
    clock->SetHourAndMinute(hour, minute);
    clock->timer = 0;
  }

  // A worker of the kind for the building slot at `at`, listed; claims its point unless told not to.
  Worker* MakeWorker(RoleID kind, BuildingID building, int32_t index, bool claim = true, Vector3 at = {0, 0, 16}) {
    engine::GameObject* go = world.CreateGameObject(std::string("Worker") + ToString(kind));
    go->transform()->SetPosition(at);
    engine::GameObject* model = world.CreateGameObject("Model");
    model->transform()->SetParent(go->transform(), false);
    model->AddComponent<engine::Animator>()->controller = "Role";
    go->AddComponent<CustomAI>()->graphName = PathManager::kRecastGraph;
    auto* worker = go->AddComponent<Worker>();
    worker->RoleId = kind;
    gm->AddRole(kind, worker);
    worker->SetWorkBuilding(building, index);
    if (claim) worker->Init();
    return worker;
  }
  // The point uid of a point of an item of a room of the building slot.
  uint32_t PointOf(BuildingID building, int32_t index, int32_t room, int32_t item, int32_t point) {
    Room* r = gm->GetRoom(Global::GetRoomUid(building, index, room));
    return r->items[static_cast<size_t>(item)]->points[static_cast<size_t>(point)].uid;
  }
  static RE::RE_GoToWork* Routine(Worker* worker) { return dynamic_cast<RE::RE_GoToWork*>(worker->CurrentRoleEvent()); }
  // In the work step of its point and acting.
  static bool Acting(Worker* worker) {
    RE::RE_GoToWork* routine = Routine(worker);
    if (!routine || routine->curMENameEnum() != Name::Work) return false;
    const RE::MetaEvents::MetaEvent* work = routine->CurrentMetaEvent();
    return work->IsActing && work->step() == 3 && !work->isStepCompleted();
  }
  bool RunUntil(const std::function<bool()>& pred, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (pred()) return true;
      world.Tick(1.0f / 60);
    }
    return pred();
  }
  static int32_t Entries(const BuildingData& slot, int32_t role) {
    return static_cast<int32_t>(std::count(slot.workers.begin(), slot.workers.end(), role));
  }
  static BuildingData& Slot(BuildingID id, int32_t index) {
    return GameDataManager::instance().GetBuildingData(id, index);
  }
  static void SetMoney(double money) {
    GameDataManager& data = GameDataManager::instance();
    data.AddMoney(money - data.GetMoney());
  }

  GameManager* gm = nullptr;
  TimeManager* clock = nullptr;
};

// ---------------------------------------------------------------- Worker

TEST_F(StaffTest, WorkersClaimFreePointsOfTheirKindInKindOrderAndOneWithoutAPointLeaves) {
  Load();
  const BuildingID reg = BuildingID::BaoDaoChu;
  // Counter kind first (Room2, both points), then the bought desks of the built Room0; never the desk
  // not bought nor the desk of the unbuilt Room1.
  const std::vector<uint32_t> expected = {PointOf(reg, 0, 2, 0, 0), PointOf(reg, 0, 2, 0, 1), PointOf(reg, 0, 0, 0, 0),
                                          PointOf(reg, 0, 0, 1, 0)};
  const std::vector<bool> serving = {false, false, true, true};
  std::vector<Worker*> workers;
  for (size_t i = 0; i < expected.size(); ++i) {
    workers.push_back(MakeWorker(RoleID::DengJiYuan, reg, 0));
    EXPECT_EQ(workers.back()->RegisterPointUid(), expected[i]) << "worker " << i;
    EXPECT_EQ(workers.back()->IsToStudentWork(), serving[i]) << "worker " << i;
    EXPECT_TRUE(workers.back()->IsWorking());
  }
  ASSERT_EQ(Entries(Slot(reg, 0), kRegistrar), 4) << "the start-up topped the list up to the four points";

  // One more finds no point: it goes, and as the list holds no more entries than posts, they stay.
  {
    engine::LogCapture log;
    engine::Weak<Worker> extra = MakeWorker(RoleID::DengJiYuan, reg, 0);
    EXPECT_EQ(extra->RegisterPointUid(), 0u);
    EXPECT_TRUE(log.Contains("DengJiYuan没找到工作点"));
    EXPECT_FALSE(log.Contains("staff entry is dropped"));
    EXPECT_EQ(Entries(Slot(reg, 0), kRegistrar), 4);
    world.Tick(1.0f / 60);
    EXPECT_EQ(extra.Get(), nullptr);
  }
  // With a surplus entry on the list, the one without a point also drops one, so none is sent again.
  Slot(reg, 0).workers.push_back(kRegistrar);
  {
    engine::LogCapture log;
    engine::Weak<Worker> extra = MakeWorker(RoleID::DengJiYuan, reg, 0);
    EXPECT_TRUE(log.Contains("DengJiYuan没找到工作点"));
    EXPECT_EQ(log.Count("staff entry is dropped"), 1u);
    EXPECT_EQ(Entries(Slot(reg, 0), kRegistrar), 4);
    world.Tick(1.0f / 60);
    EXPECT_EQ(extra.Get(), nullptr);
  }
  for (Worker* w : workers) EXPECT_TRUE(gm->RoleDic().Contains(w));
}

TEST_F(StaffTest, AWorkerHurriesWhileItsTargetLiesBeyondTheThresholdOfTheMinute) {
  Load();
  SetClock(10, 30);  // threshold 246 - 250 * 30 / 60 = 121
  EXPECT_FLOAT_EQ(Worker::HurryThreshold(30), 121);
  Worker* worker = MakeWorker(RoleID::DengJiYuan, BuildingID::BaoDaoChu, 0);
  world.Tick(1.0f / 60);  // its first frame: on its way to the room
  ASSERT_FALSE(worker->IsInRoom);
  auto walk = [&](float length) {
    engine::nav::Path path;
    path.status = engine::nav::Path::Status::Complete;
    const Vector3 from = worker->transform()->position();
    path.corners = {from, from + Vector3{length, 0, 0}};
    worker->AI->SetPath(path);
    world.Tick(1.0f / 60);
  };
  walk(100);
  EXPECT_FALSE(worker->IsHurrying());
  EXPECT_FLOAT_EQ(worker->AI->maxSpeed, Worker::kWalkSpeed);
  walk(130);
  EXPECT_TRUE(worker->IsHurrying());
  EXPECT_GE(worker->AI->maxSpeed, Worker::kHurryMinSpeed);
  EXPECT_LE(worker->AI->maxSpeed, Worker::kHurryMaxSpeed);
  EXPECT_FLOAT_EQ(worker->AI->maxAcceleration, worker->AI->maxSpeed * 10);
  walk(100);
  EXPECT_FALSE(worker->IsHurrying());
  EXPECT_FLOAT_EQ(worker->AI->maxSpeed, Worker::kWalkSpeed);
  EXPECT_FLOAT_EQ(worker->AI->maxAcceleration, Worker::kWalkAcceleration);
  // Off duty it walks, however far it has to go.
  walk(130);
  ASSERT_TRUE(worker->IsHurrying());
  ASSERT_TRUE(worker->Dismissal());
  walk(130);
  EXPECT_FALSE(worker->IsHurrying());
  EXPECT_FLOAT_EQ(worker->AI->maxSpeed, Worker::kWalkSpeed);
}

TEST_F(StaffTest, AWorkerGoesOffDutyAtTheFirstUpdateOutsideItsShiftWindow) {
  Load();
  struct Case {
    RoleID kind;
    BuildingID building;
    std::vector<std::pair<int, int>> onDuty;
    std::pair<int, int> off;
  };
  const std::vector<Case> cases = {
      {RoleID::DengJiYuan, BuildingID::BaoDaoChu, {{10, 0}, {17, 59}}, {18, 0}},
      // 20~12 runs past midnight: on duty late at night and in the morning, off at noon.
      {RoleID::YiSheng, BuildingID::Clinic, {{10, 0}, {23, 0}, {0, 30}, {11, 59}}, {12, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    SetClock(10, 0);
    Worker* worker = MakeWorker(c.kind, c.building, 0);
    ASSERT_NE(worker->RegisterPointUid(), 0u);
    for (const auto& [hour, minute] : c.onDuty) {
      SetClock(hour, minute);
      world.Tick(1.0f / 60);
      EXPECT_TRUE(worker->IsWorking()) << hour << ":" << minute;
    }
    SetClock(c.off.first, c.off.second);
    world.Tick(1.0f / 60);
    EXPECT_FALSE(worker->IsWorking());
    // Already off duty: a dismissal answers false and changes nothing.
    EXPECT_FALSE(worker->Dismissal());
    EXPECT_FALSE(worker->IsWorking());
  }
}

// ---------------------------------------------------------------- Going to work

TEST_F(StaffTest, AWorkerWithoutAPointWalksStraightToTheStaffPointAndIsRemoved) {
  Load();
  engine::Weak<Worker> worker = MakeWorker(RoleID::DengJiYuan, BuildingID::BaoDaoChu, 0, false);
  world.Tick(1.0f / 60);
  ASSERT_NE(Routine(worker.Get()), nullptr);
  EXPECT_EQ(Routine(worker.Get())->curMENameEnum(), Name::OutSchool);
  const Vector3 staffPoint = PathManager::GetInstance()->WorkerPoint->position();
  Vector3 last;
  bool wasInRoom = false;
  EXPECT_TRUE(RunUntil(
      [&] {
        Worker* w = worker.Get();
        if (!w) return true;
        last = w->transform()->position();
        wasInRoom |= w->IsInRoom;
        return false;
      },
      30));
  EXPECT_FALSE(wasInRoom);
  EXPECT_LT(Global::GetDistanceOnYPlane(last, staffPoint), 1.5f);
}

TEST_F(StaffTest, AServingWorkerCompletesItsWorkStepOnceTheItemsUseTimeHasPassed) {
  GameConfigManager::instance().RoleConfig.Find(RoleID::DengJiYuan)->targetItemIds = {20101};
  Load();
  Worker* worker = MakeWorker(RoleID::DengJiYuan, BuildingID::BaoDaoChu, 0);
  const uint32_t desk = PointOf(BuildingID::BaoDaoChu, 0, 0, 0, 0);
  ASSERT_EQ(worker->RegisterPointUid(), desk);
  ASSERT_TRUE(worker->IsToStudentWork());
  // A student stands at the desk's student point.
  TestRole* student = AddTestRole(gm, RoleID::XueSheng, PointOf(BuildingID::BaoDaoChu, 0, 0, 0, 1));
  student->IsInPosition = true;
  ASSERT_TRUE(RunUntil([&] { return Acting(worker); }, 40));
  EXPECT_EQ(worker->CheckRole.Get(), student);

  // The checks by hand: 0.3 s each, the desk's use is 2 s.
  worker->SetEnabled(false);
  RE::RE_GoToWork* routine = Routine(worker);
  routine->checkTimer = 0;
  for (int check = 1; check <= 6; ++check) {
    routine->RoleActionCondition();
    EXPECT_FALSE(routine->CurrentMetaEvent()->isStepCompleted()) << "check " << check;
  }
  routine->RoleActionCondition();
  EXPECT_TRUE(routine->CurrentMetaEvent()->isStepCompleted()) << "the seventh check, at 2.1 s";
}

TEST_F(StaffTest, AWorkerServingNobodyActsEveryFiveSecondsAndWhenDismissedStopsAtTheNextCheckAndLeaves) {
  Load();
  engine::Weak<Worker> worker = MakeWorker(RoleID::DengJiYuan, BuildingID::BaoDaoChu, 0);
  const uint32_t counter = PointOf(BuildingID::BaoDaoChu, 0, 2, 0, 0);
  ASSERT_EQ(worker->RegisterPointUid(), counter);
  ASSERT_FALSE(worker->IsToStudentWork());
  ASSERT_TRUE(RunUntil([&] { return Acting(worker.Get()); }, 40));

  worker->SetEnabled(false);
  RE::RE_GoToWork* routine = Routine(worker.Get());
  routine->checkTimer = 0;
  for (int check = 1; check <= 16; ++check) routine->RoleActionCondition();
  EXPECT_FALSE(routine->CurrentMetaEvent()->isStepCompleted()) << "4.8 s";
  routine->RoleActionCondition();
  EXPECT_TRUE(routine->CurrentMetaEvent()->isStepCompleted()) << "5.1 s";
  worker->SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return Acting(worker.Get()); }, 5)) << "it works again";

  ASSERT_TRUE(worker->Dismissal());
  worker->SetEnabled(false);
  routine->RoleActionCondition();
  EXPECT_TRUE(routine->CurrentMetaEvent()->isStepCompleted()) << "at the next check";
  worker->SetEnabled(true);
  std::vector<Name> seen;
  EXPECT_TRUE(RunUntil(
      [&] {
        Worker* w = worker.Get();
        if (!w) return true;
        const Name now = Routine(w)->curMENameEnum();
        if (seen.empty() || seen.back() != now) seen.push_back(now);
        return false;
      },
      60));
  EXPECT_EQ(seen, (std::vector<Name>{Name::Work, Name::OutRoom, Name::OutSchool}));
  // The point is free again for the next registrar.
  EXPECT_EQ(MakeWorker(RoleID::DengJiYuan, BuildingID::BaoDaoChu, 0)->RegisterPointUid(), counter);
}

// ---------------------------------------------------------------- Hiring and dismissal

TEST_F(StaffTest, HiringTakesAFreePostOrTheGivenSlotAndNeedsTheFee) {
  Load();
  struct Case {
    const char* what;
    std::vector<int32_t> slot0, slot1;  // clinic slot 0 has one doctor post, slot 1 two
    double money;
    int32_t bIdx;
    std::vector<int32_t> want0, want1;
  };
  const std::vector<Case> cases = {
      {"the first slot with a free post", {kDoctor}, {kDoctor}, 1000, -1, {kDoctor}, {kDoctor, kDoctor}},
      {"all full: slot 0 anyway", {kDoctor}, {kDoctor, kDoctor}, 1000, -1, {kDoctor, kDoctor}, {kDoctor, kDoctor}},
      {"the slot asked for", {}, {}, 1000, 1, {}, {kDoctor}},
      {"money below the fee", {}, {}, kFee - 1, -1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Slot(BuildingID::Clinic, 0).workers = c.slot0;
    Slot(BuildingID::Clinic, 1).workers = c.slot1;
    SetMoney(c.money);
    EventCounter<> earn(EventManager::OnEarnChanged), lack(EventManager::OnCheckLackWorker);
    WorkManager::OnGuYong(RoleID::YiSheng, c.bIdx);
    const bool hired = c.want0.size() + c.want1.size() > c.slot0.size() + c.slot1.size();
    EXPECT_EQ(Slot(BuildingID::Clinic, 0).workers, c.want0);
    EXPECT_EQ(Slot(BuildingID::Clinic, 1).workers, c.want1);
    EXPECT_TRUE(Slot(BuildingID::Clinic, 2).workers.empty()) << "the unbuilt slot";
    EXPECT_DOUBLE_EQ(GameDataManager::instance().GetMoney(), hired ? c.money - kFee : c.money);
    EXPECT_EQ(earn.count, hired ? 1 : 0);
    EXPECT_EQ(lack.count, hired ? 1 : 0);
  }
}

TEST_F(StaffTest, ADismissalTakesTheLastHiredEntryOfTheSlotWithTheMostHiredStaff) {
  Load();
  const std::vector<int32_t> two = {kDoctor, kDoctor}, three = {kDoctor, kDoctor, kDoctor};
  struct Case {
    const char* what;
    std::vector<std::vector<int32_t>> slots;
    std::vector<int32_t> built;
    int32_t bIdx;
    std::vector<std::vector<int32_t>> want;
  };
  const std::vector<Case> cases = {
      {"ties keep the earlier slot", {two, three, three}, {1, 1, 1}, -1, {two, two, three}},
      {"an unbuilt slot is passed over", {two, two, three}, {1, 1, 0}, -1, {{kDoctor}, two, three}},
      {"the last hired kind's first entry",
       {{kRegistrar, kCashier, kDoctor, kCashier}, {}, {}},
       {1, 1, 0},
       0,
       {{kRegistrar, kDoctor, kCashier}, {}, {}}},
      {"no hired staff: nothing", {{kRegistrar}, two, {}}, {1, 1, 0}, 0, {{kRegistrar}, two, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t i = 0; i < 3; ++i) {
      Slot(BuildingID::Clinic, i).workers = c.slots[static_cast<size_t>(i)];
      Slot(BuildingID::Clinic, i).isBuilt = c.built[static_cast<size_t>(i)];
    }
    EventCounter<> earn(EventManager::OnEarnChanged), lack(EventManager::OnCheckLackWorker);
    WorkManager::OnJieGu({static_cast<int32_t>(BuildingID::Clinic)}, c.bIdx);
    for (int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(Slot(BuildingID::Clinic, i).workers, c.want[static_cast<size_t>(i)]) << "slot " << i;
    const bool dismissed = c.want != c.slots;
    EXPECT_EQ(earn.count, dismissed ? 1 : 0);
    EXPECT_EQ(lack.count, dismissed ? 1 : 0);
  }
}

TEST_F(StaffTest, ADismissalOverSeveralBuildingKindsTakesItsSlotAndIndexFromTheSameChoice) {
  Load();
  // The clinic's first slot has the most hired staff; the shop, built and last in the list, has one.
  Slot(BuildingID::Clinic, 0).workers = {kDoctor, kDoctor, kDoctor};
  Slot(BuildingID::Clinic, 1).workers = {kDoctor};
  Slot(BuildingID::Shop, 0).workers = {kCashier};
  ASSERT_EQ(Slot(BuildingID::Shop, 0).isBuilt, 1);
  WorkManager::OnJieGu({static_cast<int32_t>(BuildingID::Clinic), static_cast<int32_t>(BuildingID::Shop)}, -1);
  EXPECT_EQ(Slot(BuildingID::Clinic, 0).workers, (std::vector<int32_t>{kDoctor, kDoctor}));
  EXPECT_EQ(Slot(BuildingID::Clinic, 1).workers, std::vector<int32_t>{kDoctor});
  EXPECT_EQ(Slot(BuildingID::Shop, 0).workers, std::vector<int32_t>{kCashier});
}

TEST_F(StaffTest, ADismissalStopsAMemberOfThatBuildingSlotOnly) {
  Load();
  Slot(BuildingID::Clinic, 0).workers = {kDoctor};
  Slot(BuildingID::Clinic, 1).workers = {kDoctor};
  // The member of slot 0 is listed last, where the search from the end comes first.
  Worker* atSlot1 = MakeWorker(RoleID::YiSheng, BuildingID::Clinic, 1);
  Worker* atSlot0 = MakeWorker(RoleID::YiSheng, BuildingID::Clinic, 0);
  ASSERT_TRUE(atSlot1->IsWorking() && atSlot0->IsWorking());
  WorkManager::Init();
  EventManager::OnJieGu.BroadCastEvent({static_cast<int32_t>(BuildingID::Clinic)}, 1);
  EXPECT_FALSE(atSlot1->IsWorking());
  EXPECT_TRUE(atSlot0->IsWorking());
  EXPECT_TRUE(Slot(BuildingID::Clinic, 1).workers.empty());
  EXPECT_EQ(Slot(BuildingID::Clinic, 0).workers, std::vector<int32_t>{kDoctor});
}

TEST_F(StaffTest, WhenWagesCannotBePaidTheBestPaidHiredKindPresentIsDismissed) {
  Load();
  // Wages 50, 80, 80 present; the courier's 999 has nobody in the world.
  for (RoleID kind : {RoleID::YiSheng, RoleID::ShouYinYuan, RoleID::TuShuGuan}) AddTestRole(gm, kind);
  engine::LogCapture log;
  WorkManager::OnJieGuCostHighest();
  EXPECT_TRUE(Slot(BuildingID::Shop, 0).workers.empty()) << "the first kind of wage 80";
  EXPECT_EQ(Slot(BuildingID::TuShuGuan, 0).workers, std::vector<int32_t>{kLibrarian});
  EXPECT_EQ(Slot(BuildingID::KuaiDiZhan, 0).workers, std::vector<int32_t>{kCourier});
  // The stand-in in the roster is no worker: that is said, and the entry goes all the same.
  EXPECT_TRUE(log.Contains("ShouYinYuan in the roster is no member of staff"));
}

TEST_F(StaffTest, TheTopUpFillsEveryWorkPointOfTheAutomaticStaffOnce) {
  Load();
  BuildingData& reg = Slot(BuildingID::BaoDaoChu, 0);
  // Three bought items of the registrar's kinds in built rooms, with four registrar points among them.
  EXPECT_EQ(WorkManager::WorkerPosNum(BuildingID::BaoDaoChu, 0, RoleID::DengJiYuan), 4);
  reg.workers = {kRegistrar};
  WorkManager::CheckWorker();
  EXPECT_EQ(reg.workers, std::vector<int32_t>(4, kRegistrar)) << "students and hired staff gain nothing";
  WorkManager::CheckWorker();
  EXPECT_EQ(reg.workers.size(), 4u);
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(Slot(BuildingID::Clinic, i).workers.empty());

  // Buying the desk of Room0 adds its point through the buildings' top-up.
  EventManager::OnItemLevelUp.BroadCastEvent(BuildingID::BaoDaoChu, 0, 0, 2);
  EXPECT_EQ(gm->GetItem(BuildingID::BaoDaoChu, 0, 0, 2)->Lv, 1);
  EXPECT_EQ(Entries(reg, kRegistrar), 5);
  // A surplus stays.
  reg.workers = std::vector<int32_t>(7, kRegistrar);
  WorkManager::CheckWorker();
  EXPECT_EQ(reg.workers.size(), 7u);
}

}  // namespace staff_test
