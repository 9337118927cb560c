// The scene generator, and the shipped academy scene against the shipped initial save.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/tools/InitSaveGenerator.h"
#include "app/tools/SceneGenerator.h"
#include "engine/Resources.h"

namespace {

using engine::Json;

// Tables just large enough for the generators: building 3 with rooms 301 and 302, building 4 with
// room 401. The tests rely on these ids and on the order of the lists.
GameConfigTables SmallTables() {
  GameConfigTables t;
  t.MapConfig[static_cast<MapID>(1)] = MapConfig{1, "text_10", "text_11", 0, 0};
  ::BuildingConfig dorm;
  dorm.id = 3;
  dorm.roomIds = {301, 302};
  t.BuildingConfig[static_cast<BuildingID>(3)] = dorm;
  ::BuildingConfig canteen;
  canteen.id = 4;
  canteen.roomIds = {401};
  t.BuildingConfig[static_cast<BuildingID>(4)] = canteen;
  ::RoomConfig bedroom;
  bedroom.id = 301;
  // The same item twice gives two beds with one id, so they can only be told apart by their place
  // in the room.
  bedroom.itemIDs = {30101, 30101};
  t.RoomConfig[301] = bedroom;
  ::RoomConfig wash;
  wash.id = 302;
  wash.itemIDs = {30201};
  t.RoomConfig[302] = wash;
  ::RoomConfig kitchen;
  kitchen.id = 401;
  kitchen.itemIDs = {40101};
  t.RoomConfig[401] = kitchen;
  ::ItemConfig bed;
  bed.id = 30101;
  bed.fileName = "Chuang";
  bed.points = {PointConfig{1, "1", "", ""}};
  t.ItemConfig[30101] = bed;
  ::ItemConfig stove;
  stove.id = 40101;
  stove.fileName = "Zao";
  // Two points with different roles, so a test can see that the second one keeps its own role, 7.
  stove.points = {PointConfig{1, "1", "", ""}, PointConfig{7, "1", "", ""}};
  t.ItemConfig[40101] = stove;
  ::ItemConfig basin;
  // The basin has no file name and no points, which covers an item with nothing to model or use.
  basin.id = 30201;
  t.ItemConfig[30201] = basin;
  // Gives each item three data rows, so that the level 2 used by the layout below has a row.
  for (int item : {30101, 30201, 40101})
    t.ItemDataConfigDic[static_cast<ItemID>(item)] = std::vector<::ItemDataConfig>(3);
  return t;
}

// The building, room and item order of a scene's environment, as (id, position) lists per level.
struct Walk {
  struct RoomOrder {
    int id;
    std::vector<int> items;
  };
  struct BuildingOrder {
    int id;
    // Counts buildings of the same id from 0; it is not the slot in the list.
    int index;
    std::vector<RoomOrder> rooms;
  };
  std::vector<BuildingOrder> buildings;
};

// Returns the first component of the type, or null. The pointer leads into the given node, so it
// is valid only as long as that node lives.
const Json* Component(const Json& node, const std::string& type) {
  if (auto c = node.find("components"); c != node.end())
    for (const Json& comp : *c)
      if (comp.value("type", "") == type) return &comp;
  return nullptr;
}

// Follows the scene's references (paths from the root) the way the world does.
const Json* Resolve(const Json& scene, const std::string& path) {
  // "Environment/Building3_0/Room0" is followed one name at a time: first among the scene's
  // objects, then among the children of each node found. The result points into the scene, nothing
  // is copied.
  size_t start = 0;
  const Json* node = nullptr;
  const Json* list = &scene["objects"];
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Reset at each level, so a name that is not found gives null and not the node of the level
    // above.
    node = nullptr;
    // The first sibling with the name wins, so siblings need different names to be reachable.
    for (const Json& n : *list)
      if (n.value("name", "") == part) {
        node = &n;
        break;
      }
    if (!node) return nullptr;
    // The last part has been found; the loop ends with node set to it.
    if (slash == std::string::npos) break;
    if (!node->contains("children")) return nullptr;
    list = &(*node)["children"];
    start = slash + 1;
  }
  return node;
}

Walk WalkScene(const Json& scene) {
  Walk w;
  const Json* env = Resolve(scene, "Environment");
  if (!env) return w;
  // value returns a copy of the list, which lives until the loop ends. Pointers into b must not be
  // kept beyond it, so ids and names are copied into the walk.
  for (const Json& b : env->value("children", Json::array())) {
    const Json* building = Component(b, "Building");
    // The environment also holds other things, such as the ground, which do not count as slots.
    if (!building) continue;
    const std::string name = b["name"];
    // The index is read from the name: "Building3_1" gives 1. A name without '_' would hand the
    // whole text to stoi, which throws when it does not start with a number.
    Walk::BuildingOrder order{building->at("fields").value("id", -1), std::stoi(name.substr(name.find('_') + 1)), {}};
    // The order comes from the component's list of paths, not from the order of the child nodes.
    for (const Json& roomPath : building->at("fields").value("rooms", Json::array())) {
      const Json* roomNode = Resolve(scene, roomPath.get<std::string>());
      const Json* room = roomNode ? Component(*roomNode, "Room") : nullptr;
      if (!room) {
        // A path that leads nowhere keeps its slot with id -1, so later rooms do not move up and
        // the comparison points at the right place.
        order.rooms.push_back({-1, {}});
        continue;
      }
      Walk::RoomOrder r{room->at("fields").value("id", -1), {}};
      for (const Json& itemPath : room->at("fields").value("items", Json::array())) {
        const Json* itemNode = Resolve(scene, itemPath.get<std::string>());
        const Json* item = itemNode ? Component(*itemNode, "Item") : nullptr;
        r.items.push_back(item ? item->at("fields").value("id", -1) : -1);
      }
      order.rooms.push_back(std::move(r));
    }
    w.buildings.push_back(std::move(order));
  }
  return w;
}

// The same order in the initial save's map: building i is the index-th of its id.
Walk WalkSave(const SaveData& save, int mapId) {
  Walk w;
  for (const MapData& map : save.maps) {
    if (map.id != mapId) continue;
    std::map<int, int> perId;
    for (const BuildingData& b : map.buildings) {
      // The counter starts at 0 for each new id and is raised after use: buildings 3, 4, 3 get the
      // indices 0, 0, 1.
      Walk::BuildingOrder order{b.id, perId[b.id]++, {}};
      for (const RoomData& r : b.rooms) {
        Walk::RoomOrder room{r.id, {}};
        for (const ItemData& i : r.items) room.items.push_back(i.id);
        order.rooms.push_back(std::move(room));
      }
      w.buildings.push_back(std::move(order));
    }
  }
  return w;
}

void ExpectSameOrder(const Walk& scene, const Walk& save) {
  // The sizes are asserted before the loops, which index both walks by the save's size. A fatal
  // failure here leaves only this function; the calling test goes on.
  ASSERT_EQ(scene.buildings.size(), save.buildings.size());
  for (size_t b = 0; b < save.buildings.size(); ++b) {
    const auto& sb = scene.buildings[b];
    const auto& vb = save.buildings[b];
    EXPECT_EQ(sb.id, vb.id) << "building slot " << b;
    EXPECT_EQ(sb.index, vb.index) << "building slot " << b;
    ASSERT_EQ(sb.rooms.size(), vb.rooms.size()) << "building slot " << b;
    for (size_t r = 0; r < vb.rooms.size(); ++r) {
      EXPECT_EQ(sb.rooms[r].id, vb.rooms[r].id) << "building slot " << b << " room " << r;
      // Comparing the whole vectors covers the number of items as well as their order.
      EXPECT_EQ(sb.rooms[r].items, vb.rooms[r].items) << "building slot " << b << " room " << r;
    }
  }
}

}  // namespace

TEST(SceneGenerator, TheAcademyFollowsTheInitialSaveOrderWithPointsAndModels) {
  AcademyLayout layout;
  // Three slots in the order 3, 4, 3. Only the first has bought content: room 301 with one item
  // level, 2, for its first bed; the second bed has none.
  layout.maps = {LayoutMap{
      1, 1, 8, {LayoutBuilding{3, 1, {LayoutRoom{1, {2}}}}, LayoutBuilding{4, 0, {}}, LayoutBuilding{3, 0, {}}}}};
  GameConfigTables tables = SmallTables();
  std::set<std::string> prefabs = {"Prefabs/Items/30101/Chuang1", "Prefabs/Items/30101/Chuang2"};
  // The input holds pointers to the layout and the tables, and the callback refers to prefabs, so
  // these must outlive the call that builds the scene.
  SceneGeneratorInput input{&layout, &tables, 1, [&](const std::string& p) { return prefabs.count(p) > 0; }};
  std::vector<std::string> problems;
  Json scene = BuildAcademyScene(input, problems);
  EXPECT_TRUE(problems.empty());
  std::vector<std::string> initProblems;
  // Both generators get the same layout and tables, so a difference in order between them shows
  // here.
  ExpectSameOrder(WalkScene(scene), WalkSave(BuildInitialSave(layout, tables, initProblems), 1));

  // The second dormitory is index 1 though it is the third slot.
  ASSERT_NE(Resolve(scene, "Environment/Building3_1"), nullptr);
  // Every point has its walk and act transforms below its item, with the table's role.
  const Json* stove = Resolve(scene, "Environment/Building4_0/Room0/Item0");
  ASSERT_NE(stove, nullptr);
  const Json& points = Component(*stove, "Item")->at("fields").at("points");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].value("roleId", -1), 7);
  // A point's path is relative to its item, so the item's own path is put in front of it before it
  // is resolved.
  EXPECT_NE(Resolve(scene, "Environment/Building4_0/Room0/Item0/" + points[1].value("actPoint", std::string())),
            nullptr);
  // Rooms and buildings carry their doors and the rooms their waiting line, all resolvable.
  const Json* room = Component(*Resolve(scene, "Environment/Building3_0/Room0"), "Room");
  for (const char* list : {"inPoints", "outPoints", "queuePoints"})
    for (const Json& path : room->at("fields").at(list))
      EXPECT_NE(Resolve(scene, path.get<std::string>()), nullptr) << path;
  EXPECT_EQ(room->at("fields").at("queuePoints").size(), 2u);
  // A bought bed carries its level's model, one not bought its first level's; without a prefab none.
  auto model = [&](const std::string& item) -> std::string {
    // Takes the first child that refers to a prefab; children such as the point transforms have
    // none and are passed over.
    for (const Json& c : Resolve(scene, item)->value("children", Json::array()))
      if (c.contains("prefab")) return c["prefab"];
    return "";
  };
  // The layout gives this bed level 2, hence Chuang2. The next one is missing from the level list
  // and shows Chuang1.
  EXPECT_EQ(model("Environment/Building3_0/Room0/Item0"), "Prefabs/Items/30101/Chuang2");
  EXPECT_EQ(model("Environment/Building3_0/Room0/Item1"), "Prefabs/Items/30101/Chuang1");
  // The stove has a file name, Zao, but the callback knows no such prefab, so no reference is
  // written.
  EXPECT_EQ(model("Environment/Building4_0/Room0/Item0"), "");
  // The managers, the main camera and walkable ground.
  for (const char* manager : {"GameManager", "TimeManager", "AudioManager", "EffectManager", "Spawner"})
    EXPECT_NE(Resolve(scene, manager), nullptr) << manager;
  EXPECT_EQ(Resolve(scene, "Main Camera")->value("tag", ""), "MainCamera");
  EXPECT_EQ(Resolve(scene, "Environment/Ground")->value("tag", ""), scene_names::kWalkableTag);
  EXPECT_EQ(Resolve(scene, "Environment/Building3_0/Room0/Floor")->value("tag", ""), scene_names::kWalkableTag);
}

TEST(SceneGenerator, ReportsRowsTheTablesLackButKeepsTheOrder) {
  AcademyLayout layout;
  // Building 99 is in no table and comes first, so the known building shows whether its slot is
  // kept.
  layout.maps = {LayoutMap{1, 1, 8, {LayoutBuilding{99, 1, {}}, LayoutBuilding{3, 0, {}}}}};
  GameConfigTables tables = SmallTables();
  // Building 3 still lists room 302, which now has no row.
  tables.RoomConfig.Erase(302);
  SceneGeneratorInput input{&layout, &tables, 1, nullptr};
  std::vector<std::string> problems;
  Json scene = BuildAcademyScene(input, problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("building 99 has no row"), std::string::npos);
  EXPECT_NE(problems[1].find("room 302 has no row"), std::string::npos);
  Walk w = WalkScene(scene);
  // The unknown building still takes slot 0, otherwise building 3 would not be at index 1.
  ASSERT_EQ(w.buildings.size(), 2u);
  ASSERT_EQ(w.buildings[1].rooms.size(), 2u);
  // Room 302 stays as the second room, but without its row there are no items to place.
  EXPECT_TRUE(w.buildings[1].rooms[1].items.empty());

  // The input points to this layout, so the change takes effect without building a new input.
  layout.maps[0].id = 2;
  problems.clear();
  BuildAcademyScene(input, problems);
  EXPECT_EQ(problems, std::vector<std::string>{"the layout has no map 1"});
}

TEST(SceneGenerator, TheShippedAcademyHoldsTheInitialSavesPlacesInOrder) {
  engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
  auto sceneText = engine::Resources::LoadText("Scenes/Academy");
  auto saveText = engine::Resources::LoadText("Config/initSaveConfig");
  if (!sceneText || !saveText) GTEST_SKIP() << "no shipped academy scene or initial save yet";
  auto save = engine::FromJsonText<SaveData>(*saveText);
  ASSERT_TRUE(save.has_value());
  const Json scene = Json::parse(*sceneText);
  const Walk walk = WalkScene(scene);
  // An empty walk would point to a scene without its environment, so that is reported on its own.
  EXPECT_FALSE(walk.buildings.empty());
  ExpectSameOrder(walk, WalkSave(*save, 1));
}

TEST(SceneGenerator, TheShippedScenesAreTheGeneratorsOutput) {
  auto layout = LoadAcademyLayout(ACADEMY_SOURCE_DIR "/src/app/tools/layout/academy.json");
  if (!layout) GTEST_SKIP() << "no layout yet";
  engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
  GameConfigManager& config = GameConfigManager::instance();
  ASSERT_TRUE(config.Load()) << config.LoadError().value_or("");
  // The layout stays inside the optional and the tables inside the manager; the input only points
  // to them. The callback tests for a prefab by trying to load its text.
  SceneGeneratorInput input{&*layout, &config, 1,
                            [](const std::string& p) { return engine::Resources::LoadText(p).has_value(); }};
  std::vector<std::string> problems;
  const Json academy = BuildAcademyScene(input, problems);
  // Each problem becomes a failure of its own and the test goes on, so one run lists them together
  // with the scenes that differ.
  for (auto& p : problems) ADD_FAILURE() << p;
  for (const auto& [path, scene] : {std::pair<const char*, Json>{"Scenes/Loading", BuildLoadingScene()},
                                    std::pair<const char*, Json>{"Scenes/Academy", academy},
                                    std::pair<const char*, Json>{"Scenes/Battle", BuildBattleScene()}}) {
    auto shipped = engine::Resources::LoadText(path);
    // Fatal, because the comparison below dereferences the loaded text.
    ASSERT_TRUE(shipped.has_value()) << path;
    // Compared as a whole: the academy's text is too long to print.
    EXPECT_TRUE(*shipped == SceneText(scene)) << path << " differs: run build/.../academy-scenegen to regenerate";
  }
}
