/*
 * Builds academies as JSON and loads them into a fresh world for each test. The node helpers nest:
 * items go into rooms, rooms into buildings, and AcademyScene puts these beside the managers;
 * LoadAcademy writes the result to disk and loads it like any other scene. The save, the scene and
 * the config tables describe the same rooms separately, so a change to one usually needs the other
 * two changed with it. SetUp writes the files before it loads the save, and a derived fixture
 * calls it before adding its own.
 */
#pragma once
// A headless academy for each test: a temporary assets root with a small initial save, the interface
// prefabs, scene files written by the test, small tables, in-memory storage and the registered components.
//
// The standard academy (map 1), in scene order:
//   Building3_1  Dormitory slot 1, not built: Room0 (301) with a bed.
//   Building3_0  Dormitory slot 0, built: Room0 (301, built) beds Item0 (Lv 1, two student points) and
//                Item1 (Lv 0, one student point); Room1 (301, not built) a bed.
//   Building5_0  Teaching, built: Room0 (501, built) lectern Item0 50101 (teacher point, Lv 1), desk
//                Item1 50112 (two student points, Lv 1), stove-like pair Item2 40101 (student + cook, Lv 1),
//                tank stand Item3 160203 (Lv 0).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/WorldHooksInstall.h"
#include "common/EventCounter.h"
#include "common/GameState.h"
#include "common/TestRoles.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIComponents.h"
#include "framework/FEvent.h"
#include "framework/Global.h"
#include "framework/TimeUtil.h"
#include "progression/GuideManager.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/SimulationComponents.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "ui/UILvUpPanelCtrl.h"
#include "world/WorldComponents.h"

namespace sim_test {

using ::EventCounter;

using engine::Json;

// Rooms and items are matched by position as well as id, since 30101 stands twice in one room. The
// built dormitory, slot 0, comes first here, whereas StandardBuildings lists slot 1 first.
inline constexpr const char* kInitSave = R"({
  "diamond": 0, "money": 100, "offLineTime": "", "offLineHour": 8, "guideStepId": 1, "completeGuideIds": [],
  "maps": [
    {"id": 1, "money": 0, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0,
     "doubleIncomeTime": 0, "offLineHour": 8,
     "buildings": [
       {"id": 3, "isBuilt": 1, "rooms": [
         {"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}, {"id": 30101, "Lv": 0}]},
         {"id": 301, "isBuilt": 0, "items": [{"id": 30101, "Lv": 0}]}]},
       {"id": 3, "isBuilt": 0, "rooms": [
         {"id": 301, "isBuilt": 0, "items": [{"id": 30101, "Lv": 0}]}]},
       {"id": 5, "isBuilt": 1, "rooms": [
         {"id": 501, "isBuilt": 1, "items": [{"id": 50101, "Lv": 1}, {"id": 50112, "Lv": 1},
                                             {"id": 40101, "Lv": 1}, {"id": 160203, "Lv": 0}]}]}]}
  ]
})";

// Scene nodes with the world's components. Paths are from the scene root.
inline Json ItemNode(const std::string& name, int id, const std::vector<int>& roles) {
  // Each entry of roles becomes one point with its own child node, used both to walk to and to act
  // at. Roles {1, 1} give P0 at x 0 and P1 at x 1; an empty list gives an item without points.
  Json points = Json::array(), children = Json::array();
  for (size_t p = 0; p < roles.size(); ++p) {
    const std::string spot = "P" + std::to_string(p);
    points.push_back({{"roleId", roles[p]}, {"walkPoint", spot}, {"actPoint", spot}});
    children.push_back({{"name", spot}, {"position", {static_cast<float>(p), 0.0f, 0.0f}}});
  }
  return {{"name", name},
          {"components", {{{"type", "Item"}, {"fields", {{"id", id}, {"points", points}}}}}},
          {"children", children}};
}

struct ItemSpec {
  int id;
  std::vector<int> roles;
};

// The parent's path is needed because items are referred to by full path: Item1 exists in several
// rooms, but Environment/Building3_0/Room0/Item1 only once.
inline Json RoomNode(const std::string& parentPath, const std::string& name, int id, int index,
                     const std::vector<ItemSpec>& items) {
  const std::string path = parentPath + "/" + name;
  Json refs = Json::array(), children = Json::array();
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string itemName = "Item" + std::to_string(i);
    refs.push_back(path + "/" + itemName);
    children.push_back(ItemNode(itemName, items[i].id, items[i].roles));
  }
  return {{"name", name},
          {"components", {{{"type", "Room"}, {"fields", {{"id", id}, {"index", index}, {"items", refs}}}}}},
          {"children", children}};
}

struct RoomSpec {
  int id;
  std::vector<ItemSpec> items;
  int index = -1;  // -1: the position in the building
};

// parentPath must name the node the building is really hung under, or the room references point
// nowhere. The default fits AcademyScene, which puts the buildings under Environment.
inline Json BuildingNode(const std::string& name, int id, const std::vector<RoomSpec>& rooms,
                         const std::string& parentPath = "Environment") {
  const std::string path = parentPath + "/" + name;
  Json refs = Json::array(), children = Json::array();
  for (size_t r = 0; r < rooms.size(); ++r) {
    const std::string roomName = "Room" + std::to_string(r);
    refs.push_back(path + "/" + roomName);
    children.push_back(RoomNode(path, roomName, rooms[r].id, rooms[r].index < 0 ? static_cast<int>(r) : rooms[r].index,
                                rooms[r].items));
  }
  return {{"name", name},
          {"components", {{{"type", "Building"}, {"fields", {{"id", id}, {"rooms", refs}}}}}},
          {"children", children}};
}

// The order matters to callers that index the result, such as the door tests, which take 1 for the
// built dormitory and 2 for the teaching block.
inline Json StandardBuildings() {
  return Json::array({
      BuildingNode("Building3_1", 3, {{301, {{30101, {1}}}}}),
      BuildingNode("Building3_0", 3, {{301, {{30101, {1, 1}}, {30101, {1}}}}, {301, {{30101, {1}}}}}),
      BuildingNode("Building5_0", 5, {{501, {{50101, {5}}, {50112, {1, 1}}, {40101, {1, 7}}, {160203, {13}}}}}),
  });
}

// The academy scene: the managers, a main camera and the environment. gmFields are the game manager's fields.
inline Json AcademyScene(Json buildings, Json gmFields = {{"root", "Environment"}}, bool withSpawner = true) {
  // Pass withSpawner as false to add a Spawner object with its own fields and children, as the
  // spawner tests do; otherwise the scene would hold two.
  Json objects = Json::array();
  objects.push_back({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}, {"fields", gmFields}}}}});
  for (const char* m : {"TimeManager", "AudioManager", "EffectManager"})
    objects.push_back({{"name", m}, {"components", {{{"type", m}}}}});
  if (withSpawner) objects.push_back({{"name", "Spawner"}, {"components", {{{"type", "Spawner"}}}}});
  objects.push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}});
  objects.push_back({{"name", "Environment"}, {"children", std::move(buildings)}});
  return {{"name", "Academy"}, {"objects", objects}};
}

// The paths in LoadCtrl's fields repeat the names of the children below, so the two are renamed
// together.
inline Json LoadingScene() {
  return Json::parse(R"({"name": "Loading", "objects": [
    {"name": "LoadCanvas", "components": [
      {"type": "Canvas"},
      {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}},
      {"type": "LoadCtrl", "fields": {"logo_cn": "LoadCanvas/Logo_cn", "logo_en": "LoadCanvas/Logo_en",
        "TipText": "LoadCanvas/TipText", "version": "LoadCanvas/Version", "progressBar": "LoadCanvas/Bar"}}],
     "children": [
      {"name": "Logo_cn", "components": [{"type": "Image"}]},
      {"name": "Logo_en", "components": [{"type": "Image"}]},
      {"name": "TipText", "components": [{"type": "Text"}]},
      {"name": "Version", "components": [{"type": "Text"}]},
      {"name": "Bar", "components": [{"type": "ProgressBar"}]}]}]})");
}

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the counter does so for
    // the tests within one process.
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("academy-sim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    for (const char* dir : {"Config", "Scenes", "Prefabs/UI"}) std::filesystem::create_directories(root_ / dir);
    Write("Config/initSaveConfig.json", kInitSave);
    Write("Prefabs/UI/MasterCanvas.json",
          R"({"name": "MasterCanvas", "components": [{"type": "Canvas", "fields": {"isMasterCanvas": true}}]})");
    Write("Prefabs/UI/GuideCanvas.json",
          R"({"name": "GuideCanvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 10}}]})");
    Write("Prefabs/UI/UICamera.json",
          R"({"name": "UICamera", "components": [{"type": "Camera", "fields": {"depth": 10}}]})");
    ResetGameState(root_);
    InstallWorldHooks();
    SetUpTables();
    // Reads the save written above. A test that replaces the save file afterwards has to load
    // again, as SpawnerTest does once it has emptied the storage.
    GameDataManager::LoadInstance();
    // The position is the build index: LoadAcademy loads index 1. No scene file exists yet, so a
    // test writes one before loading it.
    world.scenes().SetBuildTable({"Scenes/Loading", "Scenes/Academy", "Scenes/Battle"});
  }

  void TearDown() override {
    engine::Resources::ClearCache();
    std::filesystem::remove_all(root_);
  }

  static void SetUpTables() {
    GameConfigManager& config = GameConfigManager::instance();
    ::RoomConfig bedroom;
    bedroom.id = 301;
    bedroom.type = RoomType::SuShe;
    bedroom.itemIDs = {30101, 30101};
    config.RoomConfig.Set(301, bedroom);
    ::RoomConfig classroom;
    classroom.id = 501;
    classroom.type = RoomType::JiaoShi;
    classroom.itemIDs = {50101, 50112, 40101, 160203};
    config.RoomConfig.Set(501, classroom);
    // Item 30101 gets three equal rows and the others one each.
    for (int item : {30101, 50101, 50112, 40101, 160203}) {
      ::ItemDataConfig row;
      row.itemID = item;
      row.time = 10;
      config.ItemDataConfigDic[static_cast<ItemID>(item)] = std::vector<::ItemDataConfig>(item == 30101 ? 3 : 1, row);
    }
    GameConfigManager::IsInit = true;
  }

  // Replaces an existing file, which lets a test swap the initial save. The directory has to exist
  // already, since ofstream creates none.
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream out(root_ / rel, std::ios::binary | std::ios::trunc);
    out << text;
  }
  void WriteScene(const std::string& name, const Json& scene) { Write("Scenes/" + name + ".json", scene.dump()); }

  // Loads the academy (build index 1) at once, in place of whatever is loaded.
  GameManager* LoadAcademy(const Json& scene) {
    WriteScene("Academy", scene);
    // EXPECT, because ASSERT cannot be used in a function that returns a value; callers that need
    // the manager check the result for null.
    EXPECT_TRUE(world.scenes().LoadScene(1, engine::LoadSceneMode::Single));
    return GameManager::GetInstance();
  }

  // Runs frames of 1/60 s for that many seconds of game time.
  void Run(double seconds) {
    // The small tolerance absorbs rounding in the sum: without it, sixty steps adding up to just
    // under 1 would run a 61st frame for Run(1). A part of a frame counts as a whole one, so
    // Run(0.02) ticks twice.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world.Tick(1.0f / 60);
  }

  std::filesystem::path root_;
  // Lives until the fixture object is destroyed, which is after TearDown has deleted the assets
  // root.
  engine::World world;
};

}  // namespace sim_test
