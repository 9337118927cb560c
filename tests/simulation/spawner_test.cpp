// The spawner on a small academy: the saved students and staff it restores at start, the tick that
// fills in missing staff one at a time and sends at most one student bus per registration window, and
// the bus that unloads its passengers at the stop and is parked at the end of its route.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "characters/CharacterComponents.h"
#include "characters/Role.h"
#include "characters/Student.h"
#include "clock_fixture.h"
#include "common/TestRoles.h"
#include "data/save/SaveData.h"
#include "engine/ComponentRegistry.h"
#include "simulation/Car.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"

namespace sim_test {
namespace {

// Staff made from the test templates: it remembers the building it was given and how it started.
struct TestWorker : Role {
  BuildingID building{};
  int32_t index = -1;
  bool atWork = false;
  bool IsWorking() const override { return true; }
  BuildingID WorkBuildingId() const override { return building; }
  int32_t WorkBuildingIdx() const override { return index; }
  void SetWorkBuilding(BuildingID id, int32_t idx) override {
    building = id;
    index = idx;
  }
  void InitAtWork() override {
    Role::Init();
    atWork = true;
  }
};

constexpr int kBeds = 15;  // bed items of two places each: 30 places

class SpawnerTest : public ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    RegisterCharacterComponents();
    engine::ComponentRegistry::Instance().Register<TestWorker>("TestWorker");
    for (const char* dir : {"Prefabs/Roles", "Prefabs/Vehicles"}) std::filesystem::create_directories(root_ / dir);
    for (const char* student : {"XueSheng_0", "XueSheng_1"})
      WriteTemplate(student, R"([{"type": "CustomAI", "fields": {"graphName": "Recast Graph"}}, {"type": "Student"}])",
                    R"([{"name": "Model"}])");
    for (const char* staff : {"ChuShi_0", "ChuShi_1", "DengJiYuan_1"})
      WriteTemplate(staff, R"([{"type": "CustomAI"}, {"type": "TestWorker"}])");
    Write("Prefabs/Vehicles/StudentBus.json", R"({"name": "StudentBus", "components": [
      {"type": "Car", "fields": {"maxSpeed": 20, "maxAcceleration": 0, "stoppingDistance": 0, "radius": 1,
        "constrainInsideGraph": false, "WeiQi": "WeiQi", "CustomSpeed": 20}}],
      "children": [{"name": "WeiQi", "active": false}]})");

    GameConfigManager& config = GameConfigManager::instance();
    ::RoomConfig bedroom = *config.RoomConfig.Find(301);
    bedroom.itemIDs.assign(kBeds, 30101);
    config.RoomConfig.Set(301, bedroom);
    for (RoleID role : {RoleID::DengJiYuan, RoleID::ChuShi, RoleID::DaFan}) {
      ::RoleConfig row;
      row.id = static_cast<int32_t>(role);
      row.targetBuildIds = {4, 5};  // the map has no canteen: the teaching block is the first it has
      config.RoleConfig.Set(role, row);
    }
    SetSchedules({
        Schedule(ScheduleType::BaoDao, {RoomType::BaoDao}, "6~20", {"6~10", "14~16"}),
        Schedule(ScheduleType::ChiFan, {RoomType::ShiTangHC}, "6~20", {"6~8"}),
    });
    // A map with 30 bed places and a teaching block whose staff list the tests fill.
    std::string beds;
    for (int i = 0; i < kBeds; ++i) beds += std::string(i ? "," : "") + R"({"id": 30101, "Lv": 1})";
    Write("Config/initSaveConfig.json", R"({"diamond": 0, "money": 100, "offLineTime": "", "offLineHour": 8,
      "guideStepId": 99, "completeGuideIds": [], "maps": [{"id": 1, "money": 0, "merit": 0, "population": 0,
      "isUnLocked": 1, "graduationNum": 0, "doubleIncomeTime": 0, "offLineHour": 8, "students": [], "buildings": [
        {"id": 3, "isBuilt": 1, "rooms": [{"id": 301, "isBuilt": 1, "items": [)" +
                                            beds + R"(]}]},
        {"id": 5, "isBuilt": 1, "workers": [], "rooms": [{"id": 501, "isBuilt": 1, "items": []}]}]}]})");
    engine::Storage::InitInMemory();  // nothing stored: the game starts from this save
    GameDataManager::LoadInstance();
    // The start-up waits for the clock's offline check; the tests let it go once the save is set.
    TimeManager::IsCheckedOffline = false;
  }

  void WriteTemplate(const std::string& name, const std::string& components, const std::string& children = "[]") {
    Write("Prefabs/Roles/" + name + ".json",
          R"({"name": ")" + name + R"(", "components": )" + components + R"(, "children": )" + children + "}");
  }

  static std::vector<int32_t>& Workers() { return GameDataManager::instance().GetMapData().buildings[1].workers; }
  static uint32_t BedPoint(int item, int point) {
    return Global::GetPointUid(Global::GetItemUid(Global::GetRoomUid(BuildingID::Dormitory, 0, 0), item), point);
  }

  // The academy with a path manager (no entry points, so calculated at once), the bus road on
  // "InPoint Graph" from x 40 to the stop at x 20 and on to x 0, and the spawner with its own
  // "ActivePool" already in the scene.
  GameManager* Load(int hour) {
    const std::vector<ItemSpec> beds(kBeds, ItemSpec{30101, {1, 1}});
    Json dorm = BuildingNode("Building3_0", 3, {{301, beds}});
    Json scene = AcademyScene(Json::array({dorm, BuildingNode("Building5_0", 5, {{501, {}}})}),
                              Json{{"root", "Environment"}}, false);
    auto marker = [](const std::string& name, float x, float z) {
      return Json{{"name", name}, {"position", {x, 0.0f, z}}, {"rotation", {0.0f, -90.0f, 0.0f}}};
    };
    Json objects = scene["objects"];
    objects.push_back(
        {{"name", "Spawner"},
         {"position", {20.0f, 0.0f, 4.0f}},
         {"components",
          {{{"type", "Spawner"},
            {"fields", {{"BusPrefabs", {"Prefabs/Vehicles/StudentBus", "Prefabs/Vehicles/SoldierBus"}}}}}}},
         {"children", {{{"name", "ActivePool"}}}}});
    objects.push_back(
        {{"name", "PathManager"},
         {"components",
          {{{"type", "PathManager"},
            {"fields",
             {{"WorkerPoint", "PathManager/Worker"},
              {"BusSpawnerPoint", "PathManager/BusStart"},
              {"BusGetOffPoint", "PathManager/BusStop"},
              {"BusEndPoint", "PathManager/BusEnd"}}}}}},
         {"children",
          {marker("Worker", 10, 10), marker("BusStart", 40, 0), marker("BusStop", 20, 0), marker("BusEnd", 0, 0)}}});
    objects.push_back(
        {{"name", "InPoint Graph"},
         {"components",
          {{{"type", "PointGraphBuilder"},
            {"fields",
             {{"graphName", "InPoint Graph"}, {"routes", {{{"nodes", {"A", "B", "C"}}, {"oneWay", true}}}}}}}}},
         {"children", {marker("A", 40, 0), marker("B", 20, 0), marker("C", 0, 0)}}});
    scene["objects"] = objects;
    _hour = hour;
    return LoadAcademy(scene);
  }

  // Lets the start-up go at the hour given to Load and runs until the spawner is ready. The clock
  // first takes its hour from the save; the spawner looks at the clock only every 0.5 s until then.
  void Start() {
    for (int i = 0; i < 10; ++i) Frame();
    Clock().SetHourAndMinute(_hour, 0);
    TimeManager::IsCheckedOffline = true;
    for (int i = 0; i < 120 && !Spawner::IsInit; ++i) Frame();
    ASSERT_TRUE(Spawner::IsInit);
  }

  int _hour = 0;
  static Spawner& TheSpawner() { return *Spawner::GetInstance(); }
  std::vector<Objects::Car*> Buses() { return world.FindObjectsOfType<Objects::Car>(true); }
  static std::vector<Role*> Of(GameManager* gm, RoleID id) { return AsRoles(gm->RoleDic().Of(id)); }
};

TEST_F(SpawnerTest, AtTutorialStepOneNoStudentIsRestoredAndNoBusComesButStaffDo) {
  GameDataManager::instance().SetGuideStepId(1);
  Workers() = {static_cast<int32_t>(RoleID::DengJiYuan)};
  GameDataManager::instance().GetMapData().students = {StudentData{BedPoint(0, 0), {}, 0}};
  GameManager* gm = Load(8);
  Start();
  Minutes(4);
  EXPECT_TRUE(Of(gm, RoleID::XueSheng).empty());
  EXPECT_TRUE(Buses().empty());
  ASSERT_EQ(Of(gm, RoleID::DengJiYuan).size(), 1u);
  auto* clerk = dynamic_cast<TestWorker*>(Of(gm, RoleID::DengJiYuan)[0]);
  EXPECT_TRUE(clerk->atWork) << "restored at its desk: registration is open an hour later too";
  EXPECT_EQ(clerk->building, BuildingID::Teaching);
  EXPECT_EQ(clerk->index, 0);
  // Roles go under the pool the scene already had, never to the top of the scene.
  engine::Transform* pool = TheSpawner().transform()->Find("ActivePool");
  EXPECT_EQ(clerk->transform()->parent(), pool);
  EXPECT_EQ(TheSpawner().transform()->childCount(), 2) << "ActivePool and NegativePool, once each";
  EXPECT_EQ(GameDataManager::instance().GetMapData().students.size(), 1u) << "the save keeps its student";
}

TEST_F(SpawnerTest, SavedStudentsThatCannotBeRestoredAreDroppedFromTheSaveWithALogLine) {
  const uint32_t noBed = Global::GetPointUid(Global::GetItemUid(Global::GetRoomUid(BuildingID::Dormitory, 4, 0), 0), 0);
  GameDataManager::instance().GetMapData().students = {StudentData{BedPoint(0, 0), {150, 150, 150, 150, 20}, 1},
                                                       StudentData{0, {}, 0}, StudentData{BedPoint(1, 0), {}, 5},
                                                       StudentData{noBed, {}, 0}};
  GameManager* gm = Load(3);
  engine::LogCapture logs;
  Start();
  Frame();
  ASSERT_EQ(Of(gm, RoleID::XueSheng).size(), 1u);
  auto* student = dynamic_cast<Student*>(Of(gm, RoleID::XueSheng)[0]);
  ASSERT_NE(student, nullptr);
  EXPECT_EQ(student->Sex, 1);
  EXPECT_EQ(student->RoleId, RoleID::XueSheng);
  const auto& saved = GameDataManager::instance().GetMapData().students;
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].registerUid, BedPoint(0, 0));
  EXPECT_EQ(logs.Count("cannot be restored"), 3u);
  EXPECT_TRUE(logs.Contains("no registration point"));
  EXPECT_TRUE(logs.Contains("unknown body kind 5"));
  EXPECT_TRUE(logs.Contains("no bed in the world"));
}

TEST_F(SpawnerTest, EachRegistrationWindowSendsOneBusOfAtMost24AndTheNextDayAgain) {
  Load(8);
  Start();
  Minutes(2);
  ASSERT_EQ(Buses().size(), 1u);
  EXPECT_EQ(Buses()[0]->passengerNum(), 24) << "30 free beds, 24 seats";
  Clock().SetHourAndMinute(9, 0);  // the same window, beds still free
  Minutes(2);
  EXPECT_EQ(Buses().size(), 1u);
  Clock().SetHourAndMinute(12, 0);  // between the windows
  Minutes(2);
  EXPECT_EQ(Buses().size(), 1u);
  Clock().SetHourAndMinute(14, 0);
  Minutes(2);
  ASSERT_EQ(Buses().size(), 2u);
  EXPECT_GT(Buses()[1]->passengerNum(), 0);
  EXPECT_LE(Buses()[1]->passengerNum(), 24);
  // Midnight: the first window may send again.
  Clock().SetHourAndMinute(23, 0);
  Clock().DebugAddHour(1);
  EXPECT_EQ(TheSpawner()._busSpawnIdx, 0);
  Clock().SetHourAndMinute(8, 0);
  Minutes(2);
  EXPECT_EQ(Buses().size(), 3u);
}

TEST_F(SpawnerTest, ABusComesWhenBedsFreeUpLateInTheWindowAndNotBefore) {
  GameManager* gm = Load(8);
  Start();
  std::vector<TestRole*> full;
  for (int i = 0; i < 2 * kBeds; ++i) full.push_back(AddTestRole(gm, RoleID::XueSheng));
  Minutes(20);
  EXPECT_TRUE(Buses().empty()) << "no free bed";
  Clock().SetHourAndMinute(9, 50);
  for (int i = 0; i < 5; ++i) gm->RemoveRole(full[i]);
  Minutes(1);
  ASSERT_EQ(Buses().size(), 1u);
  EXPECT_EQ(Buses()[0]->passengerNum(), 5);
}

TEST_F(SpawnerTest, StaffComeOneATickChefsBeforeServersAndATickThatMakesStaffSendsNoBus) {
  Workers() = {static_cast<int32_t>(RoleID::DaFan), static_cast<int32_t>(RoleID::ChuShi),
               static_cast<int32_t>(RoleID::ChuShi)};
  // 6:00: the canteen and registration open now, but not an hour late, so nobody is restored.
  GameManager* gm = Load(6);
  Start();
  EXPECT_TRUE(Of(gm, RoleID::ChuShi).empty());
  struct Seen {
    size_t chefs, servers, buses;
  };
  std::vector<Seen> changes;
  Seen last{0, 0, 0};
  for (int i = 0; i < 120; ++i) {
    Frame();
    const Seen now{Of(gm, RoleID::ChuShi).size(), Of(gm, RoleID::DaFan).size(), Buses().size()};
    if (now.chefs != last.chefs || now.servers != last.servers || now.buses != last.buses) changes.push_back(now);
    last = now;
  }
  // One change per tick, in this order.
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ((std::vector<size_t>{changes[0].chefs, changes[0].servers, changes[0].buses}),
            (std::vector<size_t>{1, 0, 0}));
  EXPECT_EQ((std::vector<size_t>{changes[1].chefs, changes[1].servers, changes[1].buses}),
            (std::vector<size_t>{2, 0, 0}));
  EXPECT_EQ((std::vector<size_t>{changes[2].chefs, changes[2].servers, changes[2].buses}),
            (std::vector<size_t>{2, 1, 0}));
  EXPECT_EQ((std::vector<size_t>{changes[3].chefs, changes[3].servers, changes[3].buses}),
            (std::vector<size_t>{2, 1, 1}));
  for (Role* chef : Of(gm, RoleID::ChuShi)) {
    EXPECT_FALSE(dynamic_cast<TestWorker*>(chef)->atWork) << "made by the tick: it walks in to its shift";
    EXPECT_LT(engine::Vector3::Distance(chef->transform()->position(), {10, 0, 10}), 1e-3f) << "at the worker point";
  }
}

TEST_F(SpawnerTest, AtStartUpTheStaffOfSchedulesOpenAnHourLateAreRestoredAtWork) {
  Workers() = {static_cast<int32_t>(RoleID::ChuShi)};
  GameManager* gm = Load(7);
  Start();
  ASSERT_EQ(Of(gm, RoleID::ChuShi).size(), 1u);
  EXPECT_TRUE(dynamic_cast<TestWorker*>(Of(gm, RoleID::ChuShi)[0])->atWork);
}

TEST_F(SpawnerTest, AMissingTemplateIsLoggedOnceAndTheCallerGetsNobody) {
  std::filesystem::remove(root_ / "Prefabs/Roles/DengJiYuan_1.json");
  Workers() = {static_cast<int32_t>(RoleID::DengJiYuan)};
  GameManager* gm = Load(6);  // registration open, not yet an hour late: the tick looks for the clerk
  engine::LogCapture logs;
  Start();
  Minutes(6);
  EXPECT_TRUE(Of(gm, RoleID::DengJiYuan).empty());
  EXPECT_EQ(logs.Count("缺少预制体:DengJiYuan_1"), 1u);
  EXPECT_EQ(Buses().size(), 1u) << "a tick that makes nobody may send the bus";
  EXPECT_EQ(TheSpawner().CreateSolider(), nullptr);
  EXPECT_EQ(TheSpawner().CreateJiaoGuan(), nullptr);
  EXPECT_EQ(TheSpawner().CreateBus(static_cast<Spawner::BusType>(2), 3), nullptr);
  EXPECT_EQ(TheSpawner().getFileName(RoleID::XiaoZhang, 0), "");
  EXPECT_TRUE(logs.Contains("没有找到该类型:XiaoZhang"));
}

TEST_F(SpawnerTest, ACharacterOfAnotherKindThanAskedForIsLoggedAndRemoved) {
  // Students, soldiers and the instructor whose templates carry a member of staff.
  for (const char* name : {"XueSheng_0", "XueSheng_1", "Soldier", "JiaoGuan"})
    WriteTemplate(name, R"([{"type": "CustomAI"}, {"type": "TestWorker"}])");
  GameManager* gm = Load(3);
  Start();
  Spawner& spawner = TheSpawner();
  spawner.JiaoGuanPrefab = "Prefabs/Roles/JiaoGuan";
  engine::LogCapture logs;
  const StudentData student{BedPoint(0, 0), {140, 140, 140, 140, 0}, 0};
  const SoldierData trainee{7, static_cast<int32_t>(JunYingID::Lu), 0};
  EXPECT_EQ(spawner.CreateStudent(nullptr, -1), nullptr) << "a new arrival";
  EXPECT_EQ(spawner.CreateStudent(&student, -1), nullptr) << "a saved student";
  EXPECT_EQ(spawner.CreateSoldier(trainee), nullptr) << "a saved trainee";
  EXPECT_EQ(spawner.CreateJiaoGuan(), nullptr) << "the instructor";
  EXPECT_EQ(logs.Count(" is no student"), 2u);
  EXPECT_TRUE(logs.Contains("Template Soldier is no soldier"));
  EXPECT_TRUE(logs.Contains("Template Prefabs/Roles/JiaoGuan is no instructor"));
  Frame();
  EXPECT_TRUE(Of(gm, RoleID::XueSheng).empty());
  EXPECT_TRUE(Of(gm, RoleID::Soldier).empty());
  EXPECT_TRUE(world.FindObjectsOfType<TestWorker>().empty()) << "every copy is gone";
}

TEST_F(SpawnerTest, TemplateNamesByKindAndBody) {
  Load(3);
  Spawner& s = TheSpawner();
  const std::vector<std::tuple<RoleID, int32_t, std::string>> cases = {
      {RoleID::XueSheng, 1, "XueSheng_1"},     {RoleID::XueSheng, 7, "XueSheng_1"}, {RoleID::LaoShi, -3, "LaoShi_0"},
      {RoleID::GuiTaiYuan, 0, "KuaiDiYuan_1"}, {RoleID::Swim, 1, "ShouYinYuan_0"},  {RoleID::DaFan, 0, "ChuShi_1"},
      {RoleID::TuShuGuan, 0, "DengJiYuan_1"},  {RoleID::SuGuan, 0, "SuGuan_1"},     {RoleID::Soldier, 1, "Soldier"}};
  for (const auto& [id, body, name] : cases) EXPECT_EQ(s.getFileName(id, body), name) << ToString(id) << " " << body;
  const std::string drawn = s.getFileName(RoleID::ChuShi, -1);
  EXPECT_TRUE(drawn == "ChuShi_0" || drawn == "ChuShi_1") << drawn;
}

// ---- The bus on its route ----

class BusTest : public SpawnerTest {
 protected:
  // Frames of 1/64 s, which add up exactly, until the predicate holds; the seconds taken.
  double RunUntil(const std::function<bool()>& done, double limit = 60) {
    double t = 0;
    while (!done() && t < limit) {
      Frame(1.0f / 64);
      t += 1.0 / 64;
    }
    return t;
  }
};

TEST_F(BusTest, StudentsGetOffOneEveryHalfSecondAndTheBusDrivesOnHalfASecondAfterTheLast) {
  // In the morning registration window, whose own bus has come already: new arrivals stay to register.
  GameManager* gm = Load(9);
  Start();
  TheSpawner()._busSpawnIdx = 1;
  std::set<Objects::Car*> buses;
  for (const auto& [passengers, stop] : {std::pair{24, 12.5}, std::pair{0, 0.5}}) {
    SCOPED_TRACE(passengers);
    const size_t before = Of(gm, RoleID::XueSheng).size();
    Objects::Car* bus = TheSpawner().CreateBus(Spawner::BusType::StudentBus, passengers);
    ASSERT_NE(bus, nullptr);
    buses.insert(bus);
    EXPECT_TRUE(bus->gameObject()->activeSelf());
    EXPECT_LT(engine::Vector3::Distance(bus->transform()->position(), {40, 0, 0}), 1e-3f);
    RunUntil([bus] { return bus->reachedEndOfPath() && !bus->pathPending(); });
    EXPECT_NEAR(bus->transform()->position().x, 20, 0.01f);
    EXPECT_FALSE(bus->WeiQi->activeSelf()) << "no exhaust while standing";
    const double stood = RunUntil([bus] { return bus->eventIdx() == 1; });
    EXPECT_NEAR(stood, stop, 1.5 / 64);
    EXPECT_TRUE(bus->WeiQi->activeSelf());
    const std::vector<Role*>& students = Of(gm, RoleID::XueSheng);
    ASSERT_EQ(students.size(), before + passengers);
    for (size_t i = before; i < students.size(); ++i) EXPECT_FALSE(students[i]->IsInSchool);
    // At the end of the road the bus is parked and hidden.
    RunUntil([bus] { return !bus->gameObject()->activeSelf(); });
    EXPECT_FALSE(bus->gameObject()->activeSelf());
    EXPECT_TRUE(bus->pointEvents().empty());
    EXPECT_EQ(TheSpawner()._carsPool.back().Get(), bus);
  }
  // The parked bus made the second trip: one bus, back in the pool.
  EXPECT_EQ(buses.size(), 1u);
  EXPECT_EQ(TheSpawner()._carsPool.size(), 1u);
}

}  // namespace
}  // namespace sim_test
