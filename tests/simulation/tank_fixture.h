#pragma once
// A tank range on the clock fixture: the tank building (16) with its garage (160101, one teacher point)
// in Room0 at the origin and its firing stand (160203, one teacher point, its garage set) in Room1 at
// (20, 0, 0); the spawner with a tank template of four models, each with its own animator; and the
// tank's way-point graphs: in from the garage through (0, 0, -6) and (20, 0, -6) to the stand, and the
// same way back. The clock stands still at the hour a test sets.
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PointGraph.h"
#include "simulation/clock_fixture.h"
#include "world/Item.h"
#include "world/Tank.h"

namespace tank_test {

using engine::Json;
using engine::Vector3;

inline constexpr const char* kGaragePath = "Environment/Building16_0/Room0/Item0";
inline const Vector3 kGarage{0, 0, 0}, kGarageFront{0, 0, -6}, kStandFront{20, 0, -6}, kStand{20, 0, 0};

// An item with one teacher point: walk spot 2 in front of it (-z), act spot on it.
inline Json TeacherItem(int id, Vector3 at, Json extra = Json::object()) {
  Json fields = {{"id", id}, {"points", {{{"roleId", 5}, {"walkPoint", "W"}, {"actPoint", "A"}}}}};
  for (auto& [key, value] : extra.items()) fields[key] = value;
  return {{"name", "Item0"},
          {"position", {at.x, at.y, at.z}},
          {"components", {{{"type", "Item"}, {"fields", fields}}}},
          {"children", {{{"name", "W"}, {"position", {0, 0, -2}}}, {{"name", "A"}, {"position", {0, 0, 0}}}}}};
}

inline Json TankRoom(int index, int id, Json item) {
  const std::string path = "Environment/Building16_0/Room" + std::to_string(index);
  return {
      {"name", "Room" + std::to_string(index)},
      {"components", {{{"type", "Room"}, {"fields", {{"id", id}, {"index", index}, {"items", {path + "/Item0"}}}}}}},
      {"children", {std::move(item)}}};
}

// The tank building; withGarage false leaves the stand without a garage.
inline Json TankBuilding(bool withGarage = true) {
  Json standExtra = withGarage ? Json{{"garage", kGaragePath}} : Json::object();
  return {
      {"name", "Building16_0"},
      {"components",
       {{{"type", "Building"},
         {"fields", {{"id", 16}, {"rooms", {"Environment/Building16_0/Room0", "Environment/Building16_0/Room1"}}}}}}},
      {"children",
       {TankRoom(0, 1601, TeacherItem(160101, kGarage)), TankRoom(1, 1602, TeacherItem(160203, kStand, standExtra))}}};
}

inline std::string TankSave(int garageLv, int standLv) {
  return R"({"diamond": 0, "money": 100000, "offLineTime": "", "offLineHour": 6, "guideStepId": 1,
    "completeGuideIds": [], "maps": [{"id": 1, "money": 0, "merit": 0, "population": 0, "isUnLocked": 1,
    "graduationNum": 0, "doubleIncomeTime": 0, "offLineHour": 6, "buildings": [{"id": 16, "isBuilt": 1,
    "rooms": [{"id": 1601, "isBuilt": 1, "items": [{"id": 160101, "Lv": )" +
         std::to_string(garageLv) + R"(}]}, {"id": 1602, "isBuilt": 1, "items": [{"id": 160203, "Lv": )" +
         std::to_string(standLv) + "}]}]}]}]}";
}

class TankTest : public sim_test::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    std::filesystem::create_directories(root_ / "Prefabs/Vehicles");
    std::filesystem::create_directories(root_ / "Animations");
    Write("Animations/Tank.json", R"({"defaultState": "zou", "states": [
      {"name": "zou", "length": 1.0, "loop": true}, {"name": "kaipao", "length": 1.0, "loop": true}]})");
    Json models = Json::array();
    for (int i = 1; i <= 4; ++i)
      models.push_back({{"name", "Tank_" + std::to_string(i)},
                        {"components", {{{"type", "Animator"}, {"fields", {{"controller", "Tank"}}}}}}});
    Json tank = {{"name", "Tank"},
                 {"components",
                  {{{"type", "Tank"},
                    {"fields",
                     {{"maxSpeed", 10},
                      {"maxAcceleration", 100},
                      {"rotationSpeed", 180},
                      {"stoppingDistance", 0.5},
                      {"endReachedDistance", 0.3},
                      {"radius", 1},
                      {"constrainInsideGraph", false}}}}}},
                 {"children", models}};
    Write("Prefabs/Vehicles/Tank.json", tank.dump());
    GameConfigManager& config = GameConfigManager::instance();
    ::BuildingConfig building;
    building.id = 16;
    building.roomIds = {1601, 1602};
    config.BuildingConfig.Set(BuildingID::Lu_Tank, building);
    for (auto [room, item] : {std::pair{1601, 160101}, std::pair{1602, 160203}}) {
      ::RoomConfig row;
      row.id = room;
      row.type = RoomType::LuJun;
      row.itemIDs = {item};
      config.RoomConfig.Set(room, row);
      ::ItemConfig itemRow;
      itemRow.id = item;
      itemRow.fileName = item == 160101 ? "TanKeCheKu" : "TanKeWei";
      itemRow.points = {::PointConfig{5, "1", "", ""}};
      config.ItemConfig.Set(item, itemRow);
      ::ItemDataConfig level;
      level.itemID = item;
      level.time = 10;
      config.ItemDataConfigDic[static_cast<ItemID>(item)] = std::vector<::ItemDataConfig>(6, level);
    }
  }

  // Loads the range with the garage and the stand at those saved levels, the clock stopped at the hour.
  void Load(int garageLv, int standLv, int hour, bool withGarage = true, Json extraBuildings = Json::array()) {
    // A new save of the range in place of the one the fixture started with.
    Write("Config/initSaveConfig.json", TankSave(garageLv, standLv));
    engine::Storage::InitInMemory();
    GameDataManager::LoadInstance();
    Json buildings = Json::array({TankBuilding(withGarage)});
    for (Json& b : extraBuildings) buildings.push_back(b);
    Json scene = sim_test::AcademyScene(buildings);
    for (Json& object : scene["objects"])
      if (object["name"] == "Spawner") object["components"][0]["fields"] = {{"TankPrefab", "Prefabs/Vehicles/Tank"}};
    gm = LoadAcademy(scene);
    ASSERT_NE(gm, nullptr);
    AddGraph(Objects::Tank::kInPointGraph, {kGarage, kGarageFront, kStandFront, kStand});
    AddGraph(Objects::Tank::kOutPointGraph, {kStand, kStandFront, kGarageFront, kGarage});
    // The clock's own start (the time away, the first tutorial's hour) is over before the test sets it.
    RunUntil([] { return TimeManager::IsCheckedOffline; }, 3);
    SetClock(hour, 0);
    garage = gm->GetItem(BuildingID::Lu_Tank, 0, 0, 0);
    stand = gm->GetItem(BuildingID::Lu_Tank, 0, 1, 0);
    ASSERT_TRUE(garage && stand);
  }

  void AddGraph(const char* name, const std::vector<Vector3>& route) {
    auto graph = std::make_shared<engine::nav::PointGraph>();
    uint32_t previous = graph->AddNode(route.front());
    for (size_t i = 1; i < route.size(); ++i) {
      const uint32_t node = graph->AddNode(route[i]);
      graph->AddLink(previous, node, true);
      previous = node;
    }
    world.navigation().AddGraph(name, graph);
  }

  void SetClock(int hour, int minute) {
    TimeManager& clock = Clock();
    clock.SetTimePause(true);
    clock.SetHourAndMinute(hour, minute);
  }

  // Frames of 1/60 s until pred holds or `seconds` pass.
  bool RunUntil(const std::function<bool()>& pred, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }

  static std::string Shown(Objects::Tank& tank) {
    std::string shown;
    for (const auto& model : tank.tanks)
      if (model && model->activeSelf()) shown += model->name();
    return shown;
  }
  static std::string Playing(Objects::Tank& tank) {
    engine::Animator* a = tank.m_Curanimator.Get();
    if (!a) return "none";
    return a->enabled() ? a->GetCurrentAnimatorStateInfo().name : "frozen";
  }

  GameManager* gm = nullptr;
  Item* garage = nullptr;
  Item* stand = nullptr;
};

}  // namespace tank_test
