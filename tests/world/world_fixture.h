/*
 * Gives each world test its own files on disk and its own game state. SetUp writes the save and
 * prefabs under a fresh temporary root, and only then resets the state to that root, fills the
 * configuration tables and loads the save. LoadAcademy is a separate step for tests that need a
 * scene: the node helpers build it as JSON, which is written to disk and loaded through the
 * fixture's world. The lookup helpers at the end find buildings, rooms and beds in that scene, and
 * their saved data. Configuration, save data, hooks and cached resources are reached through
 * global access points, so SetUp and TearDown renew them around each test.
 */
#pragma once
// A small academy for the world tests: a temporary assets root with an initial save, a few item model
// prefabs and the good-event actor, hand-set configuration tables, and a scene of three dormitories
// built from the same parts as the real map.
//
// Save of map 1 (the current map), dormitory (3) slots:
//   0 built:     room 0 built (beds Lv 1 and Lv 0), room 1 not built (bed Lv 1), room 2 not built (bed Lv 0)
//   1 not built: room 0 built (bed Lv 1)   -- the building's own room comes with it
//   2 not built: room 0 built (bed Lv 1)
// The bed (30101, file name "Chuang") has three level rows; models Chuang1..Chuang3 exist, with
// "FX", "FX2" and "FX3" children. The level-up smoke "Prefabs/Effects/YanWu" exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/GameState.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/UIComponents.h"
#include "framework/FEvent.h"
#include "framework/Global.h"
#include "simulation/EffectManager.h"
#include "types/WorldHooks.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"
#include "world/WorldComponents.h"

namespace world_test {

using engine::Json;

// Room and bed counts here match the scene built in LoadAcademy: beds of 2, 1 and 1 in the first
// dormitory, 1 in each of the others. Change both together. Ids repeat within a list, so entries
// are told apart by position.
inline constexpr const char* kInitSave = R"({
  "diamond": 0, "money": 0, "offLineTime": "", "offLineHour": 8, "guideStepId": 1,
  "maps": [{"id": 1, "money": 0, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0,
    "doubleIncomeTime": 0, "offLineHour": 8,
    "buildings": [
      {"id": 3, "isBuilt": 1, "workers": [], "rooms": [
        {"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}, {"id": 30101, "Lv": 0}]},
        {"id": 301, "isBuilt": 0, "items": [{"id": 30101, "Lv": 1}]},
        {"id": 301, "isBuilt": 0, "items": [{"id": 30101, "Lv": 0}]}]},
      {"id": 3, "isBuilt": 0, "workers": [], "rooms": [{"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}]}]},
      {"id": 3, "isBuilt": 0, "workers": [], "rooms": [{"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}]}]}]}]
})";

// The process id keeps parallel test processes apart and the counter keeps calls within one
// process apart: the second call in process 4242 gives "academy-world-4242-1".
inline std::filesystem::path MakeTempRoot() {
  static std::atomic<int> counter{0};
  auto root = std::filesystem::temp_directory_path() /
              ("academy-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids get reused, so a folder left by an earlier run may have this name; it is emptied
  // first.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Config");
  return root;
}

// Creates missing parent folders, so callers can pass nested paths. The temporary stream closes at
// the end of its statement, so the text is written out before the function returns.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Counts the broadcasts of an event and keeps the last arguments.
template <class... Args>
class EventSpy {
 public:
  // The callback writes through this object's address, which is why copying is deleted below.
  explicit EventSpy(FEvent<Args...>& event)
      : release_(event.Subscribe(Callback<Args...>::Bind(this, [this](const Args&... a) {
          ++count;
          last = std::make_tuple(a...);
        }))) {}
  EventSpy(const EventSpy&) = delete;
  EventSpy& operator=(const EventSpy&) = delete;
  int count = 0;
  // Holds value-initialised arguments until the first broadcast, so check count before reading it.
  std::tuple<Args...> last{};

 private:
  // Declared last so that count and last are initialised before the subscription starts, and still
  // exist when it ends, since members are destroyed in reverse order.
  Subscription release_;  // ends the subscription with this object
};

// ---- Scene nodes ----

inline Json Node(const std::string& name, Json children = Json::array()) {
  return Json{{"name", name}, {"children", std::move(children)}};
}

// Works on its own copy of the node and returns it. Assigning "components" on the result
// afterwards would drop the collider.
inline Json Collider(Json node, engine::Vector3 size) {
  node["components"].push_back({{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}});
  return node;
}

// A bed with one student spot, its level-0 model child and its spot transforms.
inline Json BedNode(const std::string& name, float x) {
  Json bed =
      Node(name, Json::array({Json{{"name", "Chuang0"}, {"position", {0.5, 0, 0}}}, Node("Walk0"), Node("Act0")}));
  bed["position"] = {x, 0, 0};
  // walkPoint and actPoint name the children made above, so rename them together. roleId 1 is also
  // the first value of the bed's point in SetUpTables.
  bed["components"] = Json::array(
      {{{"type", "Item"},
        {"fields",
         {{"id", 30101}, {"points", Json::array({{{"roleId", 1}, {"walkPoint", "Walk0"}, {"actPoint", "Act0"}}})}}}}});
  return bed;
}

// path is the parent building's path from the scene root. With "Environment/Dormitory" and
// "Room0", the second bed is listed as "Environment/Dormitory/Room0/Bed1", and these strings must
// match the node names.
inline Json RoomNode(const std::string& path, const std::string& name, int index, int beds, float x) {
  Json area = Collider(Node("Area", Json::array({Node("Label"), Node("inRoomGround", Json::array({Node("+HAO")}))})),
                       {4, 0.1f, 4});
  area["tag"] = "InteractiveArea";
  // Lifts the room's thin collider clear of the building's wide one, which stays at height 0.
  area["position"] = {0, 5, 0};
  // Index 0 is Label, so Label has to stay the first child of Area.
  area["children"][0]["components"] = Json::array({{{"type", "Text"}}});
  // The array takes a copy of area, so every change to area must come before this line.
  Json children = Json::array({area, Node("环境"), Json{{"name", "Tips_01"}, {"active", false}}});
  Json items = Json::array();
  for (int i = 0; i < beds; ++i) {
    children.push_back(BedNode("Bed" + std::to_string(i), static_cast<float>(i)));
    items.push_back(path + "/" + name + "/Bed" + std::to_string(i));
  }
  Json room = Node(name, children);
  room["position"] = {x, 0, 0};
  room["components"] = Json::array({{{"type", "Room"}, {"fields", {{"id", 301}, {"index", index}, {"items", items}}}}});
  return room;
}

// A dormitory at x with rooms of the given bed counts; the first also has special-event points.
inline Json DormitoryNode(const std::string& name, float x, const std::vector<int>& bedsPerRoom, bool withSEPoints) {
  // Assumes the building is placed directly under a root node called "Environment", as LoadAcademy
  // does.
  const std::string path = "Environment/" + name;
  Json area = Collider(Node("Area", Json::array({Node("Label"), Node("outRoomGround", Json::array({Node("+HAO")}))})),
                       {40, 0.1f, 40});
  area["tag"] = "InteractiveArea";
  area["children"][0]["components"] = Json::array({{{"type", "Text"}}});
  Json children =
      Json::array({area, Json{{"name", "Tips_01"}, {"active", false}}, Json{{"name", "FXBUFF1"}, {"active", false}},
                   Json{{"name", "FXBUFF2"}, {"active", false}}, Json{{"name", "FXBUFF3"}, {"active", false}}});
  // Good gets a moved point and a turned Show node, so a test can tell their placement from the
  // defaults. Bad gets two numbered points and a node with an unrelated name.
  if (withSEPoints) {
    Json show = Node("Show");
    show["position"] = {0, 0, 3};
    show["rotation"] = {0, 90, 0};
    Json point = Node("Point1");
    point["position"] = {2, 0, 0};
    children.push_back(
        Node("SEPoints", Json::array({Node("Good", Json::array({point, show})),
                                      Node("Bad", Json::array({Node("Point1"), Node("Point2"), Node("Other")}))})));
  }
  Json rooms = Json::array();
  for (size_t r = 0; r < bedsPerRoom.size(); ++r) {
    const std::string roomName = "Room" + std::to_string(r);
    // Rooms stand 10 apart: three rooms get x 0, 10 and 20 within their building. The index passed
    // is the room's place in the rooms list.
    children.push_back(RoomNode(path, roomName, static_cast<int>(r), bedsPerRoom[r], 10.0f * static_cast<float>(r)));
    rooms.push_back(path + "/" + roomName);
  }
  Json building = Node(name, children);
  building["position"] = {x, 0, 0};
  building["components"] = Json::array({{{"type", "Building"}, {"fields", {{"id", 3}, {"rooms", rooms}}}}});
  return building;
}

// A model prefab: a body shape, the effect children and, when perSpot, one effect per spot.
inline Json ModelPrefab(const std::string& name, bool perSpot, bool withAnimator) {
  // Effects() maps the LvUpItem material to a replacement but has no entry for Shadow_Floor, so
  // each model carries one shape of either kind.
  Json body{{"name", "Body"},
            {"components", Json::array({{{"type", "MeshShape"}, {"fields", {{"material", "LvUpItem"}}}}})}};
  Json shadow{{"name", "Shadow"},
              {"components", Json::array({{{"type", "MeshShape"}, {"fields", {{"material", "Shadow_Floor"}}}}})}};
  Json children = Json::array({body, shadow});
  // The two numbered effects match the two points of the stove in SetUpTables.
  if (perSpot) {
    children.push_back(Json{{"name", "FX_0"}, {"active", false}});
    children.push_back(Json{{"name", "FX_1"}, {"active", false}});
  } else {
    children.push_back(Json{{"name", "FX"}, {"active", false}});
  }
  children.push_back(Json{{"name", "FX2"}});
  children.push_back(Json{{"name", "FX3"}, {"position", {0, 2, 0}}, {"scale", {2, 2, 2}}});
  Json prefab{{"name", name}, {"children", children}};
  if (withAnimator) prefab["components"] = Json::array({{{"type", "Animator"}}});
  return prefab;
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTempRoot();
    WriteFile(root_ / "Config" / "initSaveConfig.json", kInitSave);
    // File names are the item's configured fileName plus the level, and only the level 3 bed has
    // an Animator.
    for (int lv = 1; lv <= 3; ++lv)
      WriteFile(root_ / ("Prefabs/Items/30101/Chuang" + std::to_string(lv) + ".json"),
                ModelPrefab("Chuang" + std::to_string(lv), false, lv == 3).dump());
    for (int lv = 1; lv <= 2; ++lv)
      WriteFile(root_ / ("Prefabs/Items/40101/Zao" + std::to_string(lv) + ".json"),
                ModelPrefab("Zao" + std::to_string(lv), true, true).dump());
    WriteFile(
        root_ / "Prefabs/SERole/DanceFish.json",
        R"({"name":"DanceFish","children":[{"name":"npc_yu","components":[{"type":"Animator"}]},{"name":"Gantanhao","active":false}]})");
    WriteFile(root_ / "Prefabs/Effects/YanWu.json",
              R"({"name": "YanWu", "active": false, "components": [{"type": "ParticleSystem",
                  "fields": {"loop": false, "playOnAwake": false, "duration": 1, "startLifetime": 0.5}}]})");
    // The files must already exist, and the tables must be filled before the save is loaded.
    ResetGameState(root_);
    SetUpTables();
    GameDataManager::LoadInstance();
    // A fatal failure here makes the test framework skip the test body; TearDown still runs.
    ASSERT_TRUE(GameDataManager::IsInit);
  }

  void TearDown() override {
    // Puts default hooks back, so that those installed by one test do not reach the next. world_
    // is still alive here, as the fixture is destroyed after TearDown.
    WorldHooks::Current() = WorldHooks{};
    // The next test uses the same relative prefab paths under another root, so cached entries must
    // not carry over.
    engine::Resources::ClearCache();
    std::filesystem::remove_all(root_);
  }

  static void SetUpTables() {
    GameConfigManager& config = GameConfigManager::instance();
    // Assigns only the GameConfigTables part of the manager, so rows from an earlier test
    // disappear while its other members stay as they are.
    static_cast<GameConfigTables&>(config) = GameConfigTables{};
    BuildingConfig dorm;
    dorm.id = 3;
    dorm.name = "text_dorm";
    config.BuildingConfig.Set(BuildingID::Dormitory, dorm);
    RoomConfig bedroom;
    bedroom.id = 301;
    bedroom.type = RoomType::SuShe;
    bedroom.name = "text_bedroom";
    config.RoomConfig.Set(301, bedroom);
    RoomConfig classroom;
    classroom.id = 501;
    classroom.type = RoomType::JiaoShi;
    config.RoomConfig.Set(501, classroom);
    ItemConfig bed;
    bed.id = 30101;
    bed.fileName = "Chuang";
    // The numbers 3, 5 and 7 in this text all have rows in ActionConfig, added at the end of this
    // method.
    bed.points = {PointConfig{1, "3|5,7", "Book", "Pillow"}};
    config.ItemConfig.Set(30101, bed);
    ItemConfig stove;
    stove.id = 40101;
    stove.fileName = "Zao";
    stove.points = {PointConfig{7, "x", "", ""}, PointConfig{1, "", "", ""}};
    config.ItemConfig.Set(40101, stove);
    // One default row per level: three for the bed and two for the stove, the same counts as the
    // model files written in SetUp.
    config.ItemDataConfigDic[ItemID::Chuang] = std::vector<ItemDataConfig>(3);
    config.ItemDataConfigDic[static_cast<ItemID>(40101)] = std::vector<ItemDataConfig>(2);
    for (int actionId : {1, 3, 5, 7}) {
      ActionConfig action;
      action.id = actionId;
      action.aniName = "ani" + std::to_string(actionId);
      config.ActionConfig.Set(actionId, action);
    }
  }

  // Writes and loads the three-dormitory scene; Dormitory has rooms of 2, 1 and 1 beds.
  void LoadAcademy() {
    // The dormitories stand 100 apart, wider than their 40-wide areas, so the areas do not
    // overlap.
    Json scene{
        {"name", "Academy"},
        {"objects", Json::array({Node("Environment", Json::array({DormitoryNode("Dormitory", 0, {2, 1, 1}, true),
                                                                  DormitoryNode("Dormitory_1", 100, {1}, false),
                                                                  DormitoryNode("Dormitory_2", 200, {1}, false)}))})}};
    WriteFile(root_ / "Scenes/Academy.json", scene.dump());
    world_.scenes().SetBuildTable({"Scenes/Academy"});
    // On failure this returns from LoadAcademy only; the calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(world_.scenes().LoadScene(0));
  }

  // The effect manager with the item materials and the level-up smoke, as the academy scene sets it up.
  static EffectManager* Effects() {
    EffectManager* effects = EffectManager::GetInstance();
    // The set-up runs only while this dictionary is empty, so repeated calls return the manager as
    // it is. The maps are filled before Init.
    if (effects->_lvUpMatertrialDic.empty()) {
      effects->GreenLvItemMaterial = {"GreenLvItem", engine::Color{0.3f, 1.0f, 0.4f, 0.5f}};
      effects->MaterialMaps = {{EffectManager::MaterialType::LvUpItem, {"LvUpItem", "GreenLvItem"}}};
      effects->ParticleMaps = {{EffectManager::ParticleName::YanWu, "Prefabs/Effects/YanWu"}};
      effects->Init();
    }
    return effects;
  }

  // Returns null when the object is not found or has no Building, so check the result before
  // passing it to RoomOf or ItemOf.
  static Building* FindBuilding(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find("Environment/" + name);
    return go ? go->GetComponent<Building>() : nullptr;
  }
  // Indices are not checked: r must be below the building's room count, and i in ItemOf below the
  // room's item count.
  static Room* RoomOf(Building* b, int r) { return b->rooms[static_cast<size_t>(r)].Get(); }
  static Item* ItemOf(Building* b, int r, int i) { return RoomOf(b, r)->items[static_cast<size_t>(i)].Get(); }
  // Returns a reference, so a test can change the saved entry in place.
  static BuildingData& Saved(int slot) {
    return GameDataManager::instance().GetBuildingData(BuildingID::Dormitory, slot);
  }
  // Reads the child's own flag, not its parents'. A missing child also gives false, so false alone
  // does not show that the child exists.
  static bool ActiveChild(engine::Component* c, const std::string& path) {
    engine::Transform* t = c->transform()->Find(path);
    return t && t->gameObject()->activeSelf();
  }

  std::filesystem::path root_;
  // Built with the fixture, before SetUp has chosen root_, so scenes can be loaded only from the
  // test body onwards.
  engine::World world_;
};

}  // namespace world_test
