// Teachers on a small academy: a teaching building with the staff room (two teacher posts) and a
// classroom with one lectern, beside the tank range of the tank fixture, all on one walkable floor.
// The spawner makes the teachers the saved staff list holds once their shift opens. A class window
// counts from half past the hour before it; a teacher at his post takes a free lectern point then,
// keeps the class until the window closes (or his shift ends), and drives the tank when the free point
// is the firing stand's.
#include "characters/Teacher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterComponents.h"
#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsTank.h"
#include "characters/RE_GoToWork.h"
#include "characters/RE_Teacher.h"
#include "engine/Log.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/tank_fixture.h"
#include "world/Room.h"

namespace {

using engine::Json;
using engine::Vector3;
using Objects::TankState;

Json Mark(const std::string& name, Vector3 at) { return {{"name", name}, {"position", {at.x, at.y, at.z}}}; }

// An item at `at` with `points` teacher points side by side, walk spot 2 in front (-z) of the act spot.
Json PostItem(int id, Vector3 at, int points) {
  Json list = Json::array(), children = Json::array();
  for (int p = 0; p < points; ++p) {
    const std::string w = "W" + std::to_string(p), a = "A" + std::to_string(p);
    list.push_back({{"roleId", 5}, {"walkPoint", w}, {"actPoint", a}});
    children.push_back(Mark(w, {2.0f * p, 0, -2}));
    children.push_back(Mark(a, {2.0f * p, 0, 0}));
  }
  return {{"name", "Item0"},
          {"position", {at.x, at.y, at.z}},
          {"components", {{{"type", "Item"}, {"fields", {{"id", id}, {"points", list}}}}}},
          {"children", children}};
}

Json TeachingBuilding() {
  const std::string b = "Environment/Building5_0";
  auto room = [&](int index, int id, Json item, float z) {
    const std::string path = b + "/Room" + std::to_string(index);
    return Json{{"name", "Room" + std::to_string(index)},
                {"components",
                 {{{"type", "Room"},
                   {"fields",
                    {{"id", id},
                     {"index", index},
                     {"items", {path + "/Item0"}},
                     {"inPoints", {path + "/In"}},
                     {"outPoints", {path + "/Out"}}}}}}},
                {"children", {Mark("In", {-20, 0, z - 4}), Mark("Out", {-18, 0, z - 4}), std::move(item)}}};
  };
  return {{"name", "Building5_0"},
          {"components",
           {{{"type", "Building"},
             {"fields",
              {{"id", 5},
               {"rooms", {b + "/Room0", b + "/Room1"}},
               {"InPoints", {b + "/In0"}},
               {"OutPoints", {b + "/Out0"}}}}}}},
          {"children",
           {Mark("In0", {-20, 0, 2}), Mark("Out0", {-18, 0, 2}), room(0, 505, PostItem(50525, {-20, 0, 16}, 2), 16),
            room(1, 501, PostItem(50101, {-20, 0, -12}, 1), -12)}}};
}

class TeacherTest : public tank_test::TankTest {
 protected:
  void SetUp() override {
    TankTest::SetUp();
    RegisterCharacterComponents();
    std::filesystem::create_directories(root_ / "Prefabs/Roles");
    Write("Animations/Role.json", R"({"defaultState": "New State", "states": [
      {"name": "New State", "length": 1.0, "loop": true}, {"name": "XS_zou", "length": 1.0, "loop": true},
      {"name": "XS_daiji_1", "length": 2.0, "loop": true}, {"name": "work", "length": 1.0, "loop": true}]})");
    Write("Prefabs/Roles/LaoShi_0.json", R"({"name": "LaoShi_0", "components": [
      {"type": "CustomAI", "fields": {"graphName": "Recast Graph", "maxSpeed": 10, "maxAcceleration": 50,
       "rotationSpeed": 720, "radius": 0.5}},
      {"type": "Teacher"}],
      "children": [{"name": "Model", "components": [{"type": "Animator", "fields": {"controller": "Role"}}]}]})");
    Write("Prefabs/Roles/LaoShi_1.json", R"({"name": "LaoShi_1", "components": [
      {"type": "CustomAI", "fields": {"graphName": "Recast Graph", "maxSpeed": 10, "maxAcceleration": 50,
       "rotationSpeed": 720, "radius": 0.5}},
      {"type": "Teacher"}],
      "children": [{"name": "Model", "components": [{"type": "Animator", "fields": {"controller": "Role"}}]}]})");
    GameConfigManager& config = GameConfigManager::instance();
    config.ActionConfig.Set(1, ::ActionConfig{1, "work", true, "", 2, "", 0});
    ::RoleConfig teacher;
    teacher.id = static_cast<int32_t>(RoleID::LaoShi);
    teacher.isNeedZhaoMu = true;
    teacher.targetBuildIds = {5};
    teacher.targetItemIds = {50525};
    config.RoleConfig.Set(RoleID::LaoShi, teacher);
    ::BuildingConfig building;
    building.id = 5;
    building.roomIds = {505, 501};
    config.BuildingConfig.Set(BuildingID::Teaching, building);
    for (auto [room, item, type] :
         {std::tuple{505, 50525, RoomType::BanGongShi}, std::tuple{501, 50101, RoomType::JiaoShi}}) {
      ::RoomConfig row;
      row.id = room;
      row.type = type;
      row.itemIDs = {item};
      config.RoomConfig.Set(room, row);
      ::ItemConfig itemRow;
      itemRow.id = item;
      itemRow.points = std::vector<::PointConfig>(item == 50525 ? 2 : 1, ::PointConfig{5, "1", "", ""});
      config.ItemConfig.Set(item, itemRow);
      ::ItemDataConfig level;
      level.itemID = item;
      level.time = 10;
      config.ItemDataConfigDic[static_cast<ItemID>(item)] = std::vector<::ItemDataConfig>(3, level);
    }
    Shift("7~17", {"8~10", "14~16"});
  }

  // The teachers' shift and class windows.
  static void Shift(const std::string& open, std::vector<std::string> classes) {
    SetSchedules({sim_test::Schedule(ScheduleType::ShangKe, {RoomType::JiaoShi}, open, std::move(classes))});
  }

  // Loads the academy with `teachers` hired and the lectern at its level, the clock at 7:00, and waits
  // until every teacher works at his post.
  void LoadWithTeachers(int teachers, int lecternLv = 1, int standLv = 1) {
    std::string workers;
    for (int i = 0; i < teachers; ++i) workers += i ? ", 5" : "5";
    const std::string save =
        R"({"diamond": 0, "money": 100000, "offLineTime": "", "offLineHour": 6, "guideStepId": 1,
      "completeGuideIds": [], "maps": [{"id": 1, "money": 0, "merit": 0, "population": 0, "isUnLocked": 1,
      "graduationNum": 0, "doubleIncomeTime": 0, "offLineHour": 6, "buildings": [
      {"id": 5, "isBuilt": 1, "workers": [)" +
        workers + R"(], "rooms": [{"id": 505, "isBuilt": 1, "items": [{"id": 50525, "Lv": 1}]},
        {"id": 501, "isBuilt": 1, "items": [{"id": 50101, "Lv": )" +
        std::to_string(lecternLv) + R"(}]}]},
      {"id": 16, "isBuilt": 1, "rooms": [{"id": 1601, "isBuilt": 1, "items": [{"id": 160101, "Lv": 1}]},
        {"id": 1602, "isBuilt": 1, "items": [{"id": 160203, "Lv": )" +
        std::to_string(standLv) + "}]}]}]}]}";
    Write("Config/initSaveConfig.json", save);
    engine::Storage::InitInMemory();
    GameDataManager::LoadInstance();
    Json scene = sim_test::AcademyScene(Json::array({TeachingBuilding(), tank_test::TankBuilding()}));
    for (Json& object : scene["objects"])
      if (object["name"] == "Spawner") object["components"][0]["fields"] = {{"TankPrefab", "Prefabs/Vehicles/Tank"}};
    scene["objects"].push_back({{"name", "Recast Graph"}, {"components", {{{"type", "NavMeshGraphBuilder"}}}}});
    scene["objects"].push_back({{"name", "PathManager"},
                                {"components",
                                 {{{"type", "PathManager"},
                                   {"fields", {{"Gate", "PathManager/Gate"}, {"WorkerPoint", "PathManager/Staff"}}}}}},
                                {"children", {Mark("Gate", {0, 0, 30}), Mark("Staff", {4, 0, 30})}}});
    scene["objects"].push_back({{"name", "Ground"},
                                {"tag", "Walkable"},
                                {"position", {0, -0.05, 0}},
                                {"components", {{{"type", "MeshShape"}, {"fields", {{"size", {80, 0.1, 80}}}}}}}});
    gm = LoadAcademy(scene);
    ASSERT_NE(gm, nullptr);
    gm->MainCamera = nullptr;
    AddGraph(Objects::Tank::kInPointGraph,
             {tank_test::kGarage, tank_test::kGarageFront, tank_test::kStandFront, tank_test::kStand});
    AddGraph(Objects::Tank::kOutPointGraph,
             {tank_test::kStand, tank_test::kStandFront, tank_test::kGarageFront, tank_test::kGarage});
    RunUntil([] { return TimeManager::IsCheckedOffline && Global::IsLoadDone(); }, 3);
    ASSERT_TRUE(Global::IsLoadDone());
    SetClock(7, 0);
    garage = gm->GetItem(BuildingID::Lu_Tank, 0, 0, 0);
    stand = gm->GetItem(BuildingID::Lu_Tank, 0, 1, 0);
    lectern = gm->GetItem(BuildingID::Teaching, 0, 1, 0);
    ASSERT_TRUE(garage && stand && lectern);
    ASSERT_TRUE(RunUntil(
        [&] {
          if (static_cast<int>(Teachers().size()) < teachers) return false;
          for (Teacher* t : Teachers())
            if (!Doing<RE::MetaEvents::Work>(*t, t->WorkRoutine())) return false;
          return true;
        },
        60));
  }

  std::vector<Teacher*> Teachers() const {
    std::vector<Teacher*> out;
    for (Character* role : gm->RoleDic().Of(RoleID::LaoShi))
      if (auto* t = dynamic_cast<Teacher*>(role)) out.push_back(t);
    return out;
  }
  // The teacher is in that routine, acting in a meta-event of that kind.
  template <class ME>
  static bool Doing(const Teacher& t, const RE::RoleEvent* routine) {
    const RE::RoleEvent* current = t.CurrentRoleEvent();
    if (current != routine || !current || current->isCompleted()) return false;
    const auto* me = dynamic_cast<const ME*>(current->CurrentMetaEvent());
    return me && me->IsActing;
  }
  uint32_t LecternPoint() const { return lectern->points.front().uid; }
  bool Taught() const {
    uint32_t at = 0;
    return gm->isHaveTeachInJiangTai(gm->GetRoom(BuildingID::Teaching, 0, 1)->Uid, at);
  }

  Item* lectern = nullptr;
};

TEST(TeacherWindow, AClassCountsFromHalfPastTheHourBeforeUntilItClosesWrappingOrNot) {
  struct Case {
    TimeManager::Timeline window;
    int hour, minute;
    bool counts;
  };
  for (const Case c : {Case{{8, 10}, 7, 30, false}, Case{{8, 10}, 7, 31, true}, Case{{8, 10}, 9, 59, true},
                       Case{{8, 10}, 10, 0, false}, Case{{8, 10}, 6, 45, false}, Case{{22, 2}, 21, 30, false},
                       Case{{22, 2}, 21, 31, true}, Case{{22, 2}, 23, 0, true}, Case{{22, 2}, 1, 59, true},
                       Case{{22, 2}, 2, 0, false}, Case{{0, 6}, 23, 31, true}, Case{{0, 6}, 23, 30, false}}) {
    EXPECT_EQ(Teacher::WindowCounts(c.window, c.hour, c.minute), c.counts)
        << c.window.startTime << "~" << c.window.endTime << " at " << c.hour << ":" << c.minute;
  }
}

TEST_F(TeacherTest, ATeacherEarlyAtTheLecternKeepsTheClassUntilItsWindowCloses) {
  LoadWithTeachers(1);
  Teacher& t = *Teachers().front();
  SetClock(7, 30);
  RunUntil([] { return false; }, 2);
  EXPECT_EQ(t.CurrentRoleEvent(), t.WorkRoutine()) << "7:30 is too early";
  SetClock(7, 31);
  ASSERT_TRUE(RunUntil([&] { return Doing<RE::MetaEvents::ShangKe>(t, t.ShangKeRoutine()); }, 60));
  EXPECT_EQ(t.TargetUid(), LecternPoint());
  EXPECT_TRUE(Taught());
  // Still before the window: he waits at the lectern.
  RunUntil([] { return false; }, 5);
  EXPECT_LT(Vector3::Distance(t.transform()->position(), lectern->FirstActPoint()->position()), 0.1f)
      << "he stands at the lectern's act spot";
  EXPECT_TRUE(Doing<RE::MetaEvents::ShangKe>(t, t.ShangKeRoutine()));
  EXPECT_TRUE(lectern->IsWorking);
  SetClock(9, 59);
  RunUntil([] { return false; }, 2);
  EXPECT_TRUE(Doing<RE::MetaEvents::ShangKe>(t, t.ShangKeRoutine()));
  // The window closes: out of the classroom and back to his post.
  SetClock(10, 0);
  ASSERT_TRUE(RunUntil([&] { return Doing<RE::MetaEvents::Work>(t, t.WorkRoutine()); }, 60));
  EXPECT_FALSE(Taught());
  EXPECT_FALSE(lectern->IsWorking);
}

TEST_F(TeacherTest, WithEveryLecternPointTakenTheOtherTeacherStaysAtHisPost) {
  LoadWithTeachers(2, /*lecternLv=*/1, /*standLv=*/0);
  SetClock(8, 0);
  RunUntil([] { return false; }, 20);
  int teaching = 0, atPost = 0;
  for (Teacher* t : Teachers()) {
    teaching += t->CurrentRoleEvent() == t->ShangKeRoutine();
    atPost += Doing<RE::MetaEvents::Work>(*t, t->WorkRoutine());
  }
  EXPECT_EQ(teaching, 1);
  EXPECT_EQ(atPost, 1);
}

TEST_F(TeacherTest, ATeacherWhoseShiftEndsDuringClassStopsAndWalksOutOfTheSchool) {
  Shift("7~9", {"8~10"});
  LoadWithTeachers(1);
  Teacher* t = Teachers().front();
  SetClock(8, 0);
  ASSERT_TRUE(RunUntil([&] { return Doing<RE::MetaEvents::ShangKe>(*t, t->ShangKeRoutine()); }, 60));
  SetClock(9, 0);
  RunUntil([] { return false; }, 1);
  EXPECT_FALSE(Doing<RE::MetaEvents::ShangKe>(*t, t->ShangKeRoutine())) << "he stops at once";
  EXPECT_FALSE(lectern->IsWorking);
  ASSERT_TRUE(RunUntil([&] { return Teachers().empty(); }, 60)) << "removed at the staff point";
}

// The only free teacher point is the firing stand's: the teacher boards the tank in the garage, waits
// there while it is parked, is put at the stand with it, fires while the class lasts, and gets off
// once the tank is parked in the garage again.
TEST_F(TeacherTest, ATeacherAtTheFiringStandDrivesTheTankAndGetsOffOnlyOnceItIsParked) {
  LoadWithTeachers(1, /*lecternLv=*/0);
  Teacher& t = *Teachers().front();
  Objects::Tank* tank = garage->tank();
  ASSERT_NE(tank, nullptr);
  SetClock(7, 31);
  ASSERT_TRUE(RunUntil([&] { return t.Vehicle.Get() == tank; }, 60));
  EXPECT_EQ(t.CurrentRoleEvent(), t.DriveRoutine());
  EXPECT_EQ(tank->Rider(), &t);
  // Before 8:00 the tank stays parked and the teacher waits in the garage; he is not put at the stand.
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(tank->State, TankState::Stop);
  EXPECT_NE(dynamic_cast<RE::MetaEvents::EnterGarage*>(t.CurrentRoleEvent()->CurrentMetaEvent()), nullptr);
  EXPECT_LT(Vector3::Distance(t.transform()->position(), tank_test::kGarage), 4.0f);
  SetClock(8, 0);
  ASSERT_TRUE(RunUntil([&] { return Doing<RE::MetaEvents::DriveTank>(t, t.DriveRoutine()); }, 60));
  EXPECT_LT(Vector3::Distance(t.transform()->position(), stand->FirstActPoint()->position()), 0.1f);
  EXPECT_TRUE(stand->IsWorking);
  EXPECT_EQ(tank->State, TankState::Use);
  // The class is over: the tank drives back with him aboard; he gets off once it is parked.
  SetClock(10, 0);
  ASSERT_TRUE(RunUntil([&] { return tank->State == TankState::OutRun; }, 5));
  EXPECT_FALSE(stand->IsWorking);
  EXPECT_EQ(t.Vehicle.Get(), tank);
  EXPECT_FALSE(t.DriveRoutine()->isCompleted());
  ASSERT_TRUE(RunUntil([&] { return !t.Vehicle; }, 30));
  EXPECT_LT(Vector3::Distance(tank->transform()->position(), tank_test::kGarage), 1.0f);
  EXPECT_FALSE(t.IsInRoom);
  ASSERT_TRUE(RunUntil([&] { return Doing<RE::MetaEvents::Work>(t, t.WorkRoutine()); }, 60));
  // Released, the tank goes back to its stand within its hours.
  EXPECT_NE(tank->State, TankState::Stop);
  EXPECT_EQ(tank->Rider(), nullptr);
}

}  // namespace
