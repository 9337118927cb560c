/*
 * Puts together a fresh academy for each test and gives the test the means to fill it and run it
 * forward. SetUp writes the save and animation files and fills the config tables; Load then builds
 * the scene from Scene(), ticks until it has settled and sets the clock to 10:00. The makers add
 * roles to that running world, so Load has to succeed before them: they use gm and the path graph.
 * Students carry a StandIn as their routine, which a test steers through TestStudent, and RunUntil
 * ticks the world until a condition holds.
 */
#pragma once
// A small academy for the students: a registration room with its desk, a built dormitory with three
// bed points and an unbuilt one, a canteen that needs staff, a classroom, an unbuilt clinic, and the
// square's way-points (the leave point, the graduation point, the instructor's point, the fireworks,
// the army command point and barracks). Students are real students whose room routine is a stand-in
// that does nothing until told to end (the room routine itself is tested on its own); the schedules,
// activities and actions are small tables of the test's own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CustomAI.h"
#include "characters/JiaoGuan.h"
#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/RE_Leave.h"
#include "characters/Student.h"
#include "data/ActionName.h"
#include "data/save/SaveData.h"
#include "engine/Animator.h"
#include "engine/MeshShape.h"
#include "framework/EventManager.h"
#include "simulation/PathManager.h"
#include "simulation/Spawner.h"
#include "simulation/clock_fixture.h"
#include "simulation/sim_fixture.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

namespace student_test {

using engine::Json;
using engine::Vector3;

// The room routine's stand-in: stands doing nothing until told to end, then walks out of the room it
// is in (at once outside every room). The start callback of a switch runs at its first update, as the
// room routine runs it on entering the room.
struct StandIn : RE::RoleEvent {
  // The values double as keys of the meta events added in the constructor and as what CurMEName
  // and GetEndName carry.
  enum Name : int32_t { Nothing = 0, Out = 1 };
  // Counts entries, so a test can tell a routine entered again from one that merely went on.
  int enters = 0;
  explicit StandIn(Role* role) : RoleEvent(role) {
    AddMetaEvent(Nothing, std::make_unique<RE::MetaEvents::DoNothing>(role));
    AddMetaEvent(Out, std::make_unique<RE::MetaEvents::OutRoom>(role));
  }
  // The base runs first; whatever it leaves in CurMEName is then replaced by Nothing, whose own
  // OnEnter has to be called by hand here.
  void OnEnter() override {
    RoleEvent::OnEnter();
    ++enters;
    CurMEName = Nothing;
    GetMetaEvent(Nothing)->OnEnter();
  }
  void OnUpdate(float dt) override {
    if (startAction && !isCompleted()) {
      // The callback is taken out of the field before it runs, so it may set a new startAction
      // without overwriting the one being executed. The explicit null is what makes it run once,
      // since a move alone need not leave the field empty.
      auto action = std::move(startAction);
      startAction = nullptr;
      action();
    }
    RoleEvent::OnUpdate(dt);
  }
  int32_t GetEndName() override { return Out; }
  void RoleActionCondition() override {}
  // There is no further target to go to, so a request for one ends the routine.
  void MoveNextTarget() override { OnExit(); }
  std::string TypeName() const override { return "test::StandIn"; }
};

struct TestStudent : Student {
  TestStudent() {
    _reDic[REName::Routine] = std::make_unique<StandIn>(this);
    SetCurrentRoleEvent(_reDic[REName::Routine].get());
  }
  // The cast holds only while the Routine entry is the object stored by the constructor; a test
  // that puts another type there must not call this.
  StandIn& standIn() const { return static_cast<StandIn&>(*_reDic.at(REName::Routine)); }
  // Mid-use: the room routine may not be left.
  void SetBusy(bool busy) { standIn()._isCanBreak = !busy; }
  void SetLimit(RoomType type, int32_t value) { _LimitDic[type] = value; }
  void ClearRanking() { SetPriorityList({}); }
};

// The earn bar's entries (amount, text) while alive.
struct EarnLog {
  std::vector<std::pair<float, std::string>> entries;
  Subscription sub;
  // The handler captures this, so the log must stay where it was built: a copy or a move would
  // leave the handler writing to the old address.
  EarnLog()
      : sub(EventManager::OnShowEarnUI.Subscribe(Callback<CurrencyType, float, std::string>::Bind(
            this, [this](const CurrencyType&, const float& num, const std::string& text) {
              entries.emplace_back(num, text);
            }))) {}
};

// Ids nest by prefix: item 20101 sits in room 201 of building 2. They have to agree with the nodes
// in Scene() and with the room ids SetUp derives. Building 3 appears twice, once for each of its
// two nodes.
inline constexpr const char* kSave = R"({
  "diamond": 0, "money": 1000, "offLineTime": "", "offLineHour": 8, "guideStepId": 0,
  "completeGuideIds": [400, 500],
  "maps": [
    {"id": 1, "money": 0, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0,
     "doubleIncomeTime": 0, "offLineHour": 8,
     "buildings": [
       {"id": 2, "isBuilt": 1, "rooms": [{"id": 201, "isBuilt": 1, "items": [{"id": 20101, "Lv": 1}]}]},
       {"id": 3, "isBuilt": 1, "rooms": [
         {"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}, {"id": 30101, "Lv": 1}]}]},
       {"id": 3, "isBuilt": 1, "rooms": [{"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}]}]},
       {"id": 4, "isBuilt": 1, "rooms": [{"id": 401, "isBuilt": 1, "items": [{"id": 40101, "Lv": 1}]}]},
       {"id": 5, "isBuilt": 1, "rooms": [{"id": 501, "isBuilt": 1, "items": [{"id": 50112, "Lv": 1}]}]},
       {"id": 6, "isBuilt": 0, "rooms": [{"id": 601, "isBuilt": 0, "items": [{"id": 60102, "Lv": 0}]}]}]}
  ]
})";

inline Json Mark(const std::string& name, Vector3 at) { return {{"name", name}, {"position", {at.x, at.y, at.z}}}; }

inline Json Scene() {
  using sim_test::BuildingNode;
  Json buildings = Json::array({
      BuildingNode("Building2_0", 2, {{201, {{20101, {1}}}}}),
      BuildingNode("Building3_0", 3, {{301, {{30101, {1, 1}}, {30101, {1}}}}}),
      BuildingNode("Building3_1", 3, {{301, {{30101, {1}}}}}),
      BuildingNode("Building4_0", 4, {{401, {{40101, {1, 7}}}}}),
      BuildingNode("Building5_0", 5, {{501, {{50112, {1}}}}}),
      BuildingNode("Building6_0", 6, {{601, {{60102, {1}}}}}),
  });
  // objects is a reference into scene, so the pushes below change the scene that is returned.
  Json scene = sim_test::AcademyScene(buildings);
  Json& objects = scene["objects"];
  objects.push_back({{"name", "Recast Graph"}, {"components", {{{"type", "NavMeshGraphBuilder"}}}}});
  // The fields find their points by path, so each path must match the name of a child listed
  // below. Braces around a single path make a list of one, as the two Points fields need.
  objects.push_back({{"name", "PathManager"},
                     {"components",
                      {{{"type", "PathManager"},
                        {"fields",
                         {{"Gate", "PathManager/Gate"},
                          {"LeavePoint", "PathManager/Leave"},
                          {"Graduation", "PathManager/Square"},
                          {"JiaoGuanPoint", "PathManager/Speak"},
                          {"LiHua", "PathManager/LiHua"},
                          {"ZhiHuiSuoPoints", {"PathManager/Command"}},
                          {"StudentPoints", {"PathManager/Barracks"}}}}}}},
                     {"children",
                      {Mark("Gate", {0, 0, 18}),
                       Mark("Leave", {0, 0, 24}),
                       Mark("Square", {10, 0, 0}),
                       Mark("Speak", {10, 0, 4}),
                       {{"name", "LiHua"}, {"active", false}},
                       Mark("Command", {20, 0, 4}),
                       Mark("Barracks", {20, 0, -6})}}});
  // Centred at y = -0.05 and 0.1 high, the ground has its top at 0, level with the marks. Its 60
  // by 60 extent reaches 30 each way, which takes in the farthest mark, Leave at z = 24.
  objects.push_back({{"name", "Ground"},
                     {"tag", "Walkable"},
                     {"position", {0, -0.05f, 0}},
                     {"components", {{{"type", "MeshShape"}, {"fields", {{"shape", 0}, {"size", {60, 0.1f, 60}}}}}}}});
  return scene;
}

using sim_test::Schedule;

inline ::RoomCondition Activity(RoomType type, int32_t priority, std::vector<int32_t> properties,
                                Constant::StudentActivityLimitType limit) {
  // Filled by position, so the order here must follow the fields of RoomCondition.
  return {type, priority, std::move(properties), static_cast<int32_t>(limit)};
}

class StudentTest : public sim_test::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // This academy's own save, read afresh.
    Write("Config/initSaveConfig.json", kSave);
    // Has to follow the write above, or the state would be reset from a save other than kSave.
    ResetGameState(root_);
    InstallWorldHooks();
    SetUpTables();
    std::filesystem::create_directories(root_ / "Animations");
    Write("Animations/Role.json", R"({"defaultState": "New State", "states": [
      {"name": "New State", "length": 1.0, "loop": true}, {"name": "XS_zou", "length": 1.0, "loop": true},
      {"name": "XS_daiji_1", "length": 2.0, "loop": true}, {"name": "idle", "length": 1.0, "loop": true},
      {"name": "cheer", "length": 1.0, "loop": true}]})");
    Write("Animations/JiaoGuan.json", R"({"defaultState": "zou", "states": [
      {"name": "zou", "length": 1.0, "loop": true}, {"name": "JIAOGUANDAIJI", "length": 1.0, "loop": true},
      {"name": "JIANGHUA", "length": 2.0, "loop": false}]})");
    auto& config = GameConfigManager::instance();
    // Each row starts from defaults and sets only id and type. Rooms 301 and 501 get no row in
    // this loop.
    for (const auto& [id, type] : std::vector<std::pair<int, RoomType>>{
             {201, RoomType::BaoDao}, {401, RoomType::ShiTangHC}, {601, RoomType::YiWuShi}}) {
      ::RoomConfig row;
      row.id = id;
      row.type = type;
      config.RoomConfig.Set(id, row);
    }
    // One room per building, numbered id * 100 + 1: building 2 gets room 201, building 6 gets room
    // 601.
    for (int id : {2, 3, 4, 5, 6}) {
      ::BuildingConfig row;
      row.id = id;
      row.roomIds = {id * 100 + 1};
      config.BuildingConfig.Set(static_cast<BuildingID>(id), row);
    }
    for (int id : {20101, 60102}) {
      ::ItemDataConfig row;
      row.itemID = id;
      row.time = 10;
      config.ItemDataConfigDic[static_cast<ItemID>(id)] = {row};
    }
    // Only HuanHuID plays "cheer"; the other two share "idle". Both names must exist as states in
    // Role.json above.
    for (int id : {ActionName::IdleID, ActionName::BiYeID, ActionName::HuanHuID})
      config.ActionConfig.Set(id,
                              ::ActionConfig{id, id == ActionName::HuanHuID ? "cheer" : "idle", true, "", 2, "", 0});
    // The table is keyed by the id inside each schedule. "22~6" runs past midnight, and meals have
    // three windows within their wider 6 to 20 span.
    engine::OrderedDict<ScheduleType, ::ActivitySchedule> schedules;
    for (const ::ActivitySchedule& s :
         {Schedule(ScheduleType::BaoDao, {RoomType::BaoDao}, "8~18", {"8~18"}),
          Schedule(ScheduleType::ShuiJiao, {RoomType::SuShe}, "22~6", {"22~6"}),
          Schedule(ScheduleType::ChiFan, {RoomType::ShiTangHC}, "6~20", {"6~9", "11~13", "17~19"}),
          Schedule(ScheduleType::ShangKe, {RoomType::JiaoShi}, "8~12", {"8~12"})})
      schedules.Set(static_cast<ScheduleType>(s.id), s);
    config.MapSchedule.Set(MapID::Tavrin, schedules);
    // Comes last, when the save is written and the tables above are filled.
    GameDataManager::LoadInstance();
  }
  // The config manager is a singleton that outlives the test, so rows set through Activities would
  // otherwise reach the next one.
  void TearDown() override {
    GameConfigManager::instance().StudentActivity.Clear();
    SimTest::TearDown();
  }

  void Load(uint64_t seed = 11) {
    // Seeded before the academy loads, so random draws made during loading repeat from run to run
    // as well.
    world.random().Seed(seed);
    gm = LoadAcademy(Scene());
    ASSERT_NE(gm, nullptr);
    Run(3.0 / 60);
    // Students live once the spawner has restored the saved ones, as in the game.
    for (int i = 0; i < 240 && !(Global::IsLoadDone() && Spawner::IsInit); ++i) world.Tick(1.0f / 60);
    // The wait above gives up after 240 ticks, 4 s of game time. A failed assert returns from Load
    // only, leaving clock null while the calling test carries on.
    ASSERT_TRUE(Global::IsLoadDone());
    ASSERT_TRUE(Spawner::IsInit);
    ASSERT_TRUE(PathManager::GetInstance()->IsCalculated());
    clock = TimeManager::GetInstance();
    clock->LoadSchedules();
    // At 10:00 the registration (8 to 18) and class (8 to 12) windows are running, while meals
    // fall between 9 and 11 and sleep starts at 22. A test that needs another activity moves the
    // clock itself.
    SetClock(10, 0);
  }
  void SetClock(int32_t hour, int32_t minute) {
    clock->SetHourAndMinute(hour, minute);
    // Clears what earlier ticks gathered, so it does not carry over into the new time.
    clock->timer = 0;
  }
  // Sets the activity table.
  static void Activities(const std::vector<::RoomCondition>& rows) {
    auto& table = GameConfigManager::instance().StudentActivity;
    // Each call replaces the whole table instead of adding to it. Rows are keyed by room type, so
    // give one row per type.
    table.Clear();
    for (const ::RoomCondition& row : rows) table.Set(row.roomType, row);
  }

  // A new arrival at `at`: two body variants with their "Npc" shapes, an agent on the mesh, listed.
  TestStudent* MakeStudent(Vector3 at = {0, 0, 0}, const std::string& name = "Student") {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(at);
    for (const char* body : {"Body0", "Body1"}) {
      engine::GameObject* model = world.CreateGameObject(body);
      model->transform()->SetParent(go->transform(), false);
      model->AddComponent<engine::Animator>()->controller = "Role";
      for (const char* part : {"Npc_Body", "Hair"}) {
        engine::GameObject* shape = world.CreateGameObject(part);
        shape->transform()->SetParent(model->transform(), false);
        shape->AddComponent<engine::MeshShape>();
      }
    }
    auto* ai = go->AddComponent<CustomAI>();
    ai->graphName = PathManager::kRecastGraph;
    // Added after the bodies and the agent, so these are already in place when the student is set
    // up. It is then listed with gm before Init runs.
    auto* student = go->AddComponent<TestStudent>();
    student->RoleId = RoleID::XueSheng;
    gm->AddRole(RoleID::XueSheng, student);
    student->Init();
    return student;
  }
  // A student registered at the desk, after its first frame.
  TestStudent* MakeRegistered(Vector3 at = {0, 0, 0}, const std::string& name = "Student") {
    TestStudent* s = MakeStudent(at, name);
    s->Register();
    // This ticks the whole world, so students made earlier also advance one frame with each new
    // one.
    world.Tick(1.0f / 60);
    return s;
  }
  // Unlike a student, the instructor is neither listed with gm nor initialised here, and it gets a
  // plain PathAgent with its speed set by hand.
  JiaoGuan* MakeInstructor(Vector3 at) {
    engine::GameObject* go = world.CreateGameObject("JiaoGuan");
    go->transform()->SetPosition(at);
    engine::GameObject* model = world.CreateGameObject("Model");
    model->transform()->SetParent(go->transform(), false);
    model->AddComponent<engine::Animator>()->controller = "JiaoGuan";
    auto* ai = go->AddComponent<engine::nav::PathAgent>();
    ai->graphName = PathManager::kRecastGraph;
    ai->maxSpeed = 6;
    return go->AddComponent<JiaoGuan>();
  }
  // The condition is tested before each tick and once more after the last, so one met by the final
  // tick still counts. With 1 s and a dt of 0.25 that is four ticks and up to five tests. dt must
  // be above zero or the loop would not end.
  bool RunUntil(const std::function<bool()>& pred, double seconds, float dt = 1.0f / 60) {
    for (double t = 0; t < seconds; t += dt) {
      if (pred()) return true;
      world.Tick(dt);
    }
    return pred();
  }
  // Take the weak reference while the student is alive; the raw pointer from MakeStudent cannot
  // tell whether it has been destroyed.
  static bool Gone(const engine::Weak<Student>& s) { return s.Get() == nullptr; }

  // Both stay null until Load has set them.
  GameManager* gm = nullptr;
  TimeManager* clock = nullptr;
};

}  // namespace student_test
