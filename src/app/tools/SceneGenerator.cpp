#include "app/tools/SceneGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/tools/AcademyDressing.h"
#include "app/tools/AcademyWayPoints.h"
#include "app/tools/RoleModelGenerator.h"
#include "app/tools/SceneNodes.h"
#include "engine/Math.h"
#include "engine/MathJson.h"
#include "engine/ui/Canvas.h"
#include "services/AdsVisitors.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"
#include "types/Enums.h"
#include "ui/UIPaths.h"

using engine::Json;
using engine::Vector2;
using engine::Vector3;
using scene_nodes::AddChild;
using scene_nodes::AddComponent;
using scene_nodes::Box;
using scene_nodes::Component;
using scene_nodes::Floor;
using scene_nodes::Node;

namespace scene_names {
std::string Building(int32_t buildingId, int32_t index) { return fmt::format("Building{}_{}", buildingId, index); }
std::string Room(int32_t roomIndex) { return fmt::format("Room{}", roomIndex); }
std::string Item(int32_t itemIndex) { return fmt::format("Item{}", itemIndex); }
}  // namespace scene_names

namespace {

// The mixer the music and the sound effects go through.
constexpr const char* kAudioMixer = "Audio/GameMixer";

// Grid of the placement, in world units.
constexpr int kPlotsPerRow = 4;
constexpr int kRoomsPerRow = 3;
constexpr int kItemsPerRow = 4;
constexpr float kRoomSize = 10;
constexpr float kRoomSpacing = 12;
constexpr float kItemSpacing = 2.5f;
constexpr int kRubbishSpotsPerRoom = 4;
constexpr float kRoad = 8;
constexpr float kPlotWidth = kRoomsPerRow * kRoomSpacing + 4;
constexpr float kPlotSpacingX = kPlotWidth + kRoad;
// The teaching building keeps its rooms on an upper floor at this height, reached only by its lifts.
constexpr float kUpperFloorHeight = 6;

// The colours of the scenery: grass, paving, walls, the ground of a plot or room for sale and its marker.
namespace palette {
constexpr engine::Color kGrass{0.49f, 0.69f, 0.37f, 1};
constexpr engine::Color kFields{0.45f, 0.64f, 0.34f, 1};
constexpr engine::Color kPaving{0.83f, 0.81f, 0.75f, 1};
// The square's paving, where graduates gather.
constexpr engine::Color kSquare{0.8f, 0.6f, 0.5f, 1};
constexpr engine::Color kLift{0.95f, 0.9f, 0.8f, 1};
constexpr engine::Color kForSale{0.96f, 0.98f, 1.0f, 0.55f};
// The tappable props: the money prop's stand and its coins, the barracks prop.
constexpr engine::Color kMoneyStand{0.55f, 0.36f, 0.2f, 1};
constexpr engine::Color kCoins{1.0f, 0.84f, 0.2f, 1};
constexpr engine::Color kBarracksProp{0.36f, 0.46f, 0.28f, 1};
}  // namespace palette

Json Inactive(const std::string& name) {
  Json n = Node(name);
  n["active"] = false;
  return n;
}

// The ground that takes the buying taps and carries the name label; ground is "outRoomGround" for a
// building and "inRoomGround" for a room, each with the buy marker "+HAO". A building's is its empty plot,
// marked out; a room's a light sheet over its floor.
Json InteractiveArea(const std::string& ground, float width, float depth, int32_t buildingId, Vector3 at = {}) {
  const bool plot = ground == "outRoomGround";
  Json area = Node("InteractiveArea", at);
  area["tag"] = scene_names::kInteractiveAreaTag;
  Json collider = Json::object();
  collider["center"] = Vector3{0, 0.5f, 0};
  collider["size"] = Vector3{width, 1, depth};
  AddComponent(area, Component("BoxCollider", std::move(collider)));
  Json label = Node("Label", {0, 2, 0});
  AddComponent(label, Component("Text"));
  AddChild(area, std::move(label));
  Json groundNode = Node(ground, {0, 0.05f, 0});
  AddComponent(groundNode,
               Box({width, 0.05f, depth}, "ground", plot ? academy_dressing::EmptyPlotEarth() : palette::kForSale));
  if (plot) academy_dressing::MarkEmptyPlot(groundNode, buildingId, width, depth);
  AddChild(groundNode, academy_dressing::BuyMarker(plot ? 3.5f : 2.0f));
  AddChild(area, std::move(groundNode));
  return area;
}

// The coin burst of the money prop.
constexpr const char* kCoinBurstPrefab = "Prefabs/Effects/ObjectMoney";
// How far in from the campus's front corners the props stand, in the yard between the fence and the
// first row of plots.
constexpr float kPropInset = 6;
constexpr float kPropInFromFence = 5;

// A prop that takes taps: a stand with a collider a little larger than itself.
Json TapProp(const std::string& name, Vector3 position, engine::Color color) {
  Json prop = Node(name, position);
  AddComponent(prop, Box({1.5f, 1.2f, 1.5f}, "prop", color));
  Json collider = Json::object();
  collider["center"] = Vector3{0, 1, 0};
  collider["size"] = Vector3{2, 2, 2};
  AddComponent(prop, Component("BoxCollider", std::move(collider)));
  return prop;
}

// The money prop in the campus's front left corner, whose child "money" is the heap of coins that goes
// away during its pause, and the barracks prop in the front right corner, which opens the troops window.
std::vector<Json> TapProps(const academy_way_points::Campus& campus) {
  const float z = campus.frontZ + kPropInFromFence;
  Json money = TapProp("MoneyProp", {campus.minX + kPropInset, 0, z}, palette::kMoneyStand);
  AddComponent(money, Component("TapMoney", Json{{"particlePrefab", kCoinBurstPrefab}}));
  Json coins = Node("money", {0, 0.8f, 0});
  AddComponent(coins, Box({1.2f, 0.5f, 1.2f}, "prop", palette::kCoins));
  AddChild(money, std::move(coins));
  Json barracks = TapProp("BarracksProp", {campus.maxX - kPropInset, 0, z}, palette::kBarracksProp);
  AddComponent(barracks, Component("TapObject", Json{{"objectType", 0}}));
  return {std::move(money), std::move(barracks)};
}

// Where item i of a room of n items stands: rows of up to four, each centred across the room, the rows
// spread from the front (the door's side) to the back so that the items fill the room; a single row
// stands a little in front of the middle. Each item's spots lie in front of it, inside the room.
constexpr float kItemsFront = -3.0f;
constexpr float kItemsBack = 2.6f;
constexpr float kItemsOneRow = -0.5f;
Vector3 ItemPlace(int32_t index, int32_t count) {
  const int rows = std::max(1, (count + kItemsPerRow - 1) / kItemsPerRow);
  const int row = index / kItemsPerRow, col = index % kItemsPerRow;
  const int inRow = std::min(kItemsPerRow, count - row * kItemsPerRow);
  const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) * 0.5f) * kItemSpacing;
  const float z =
      rows == 1 ? kItemsOneRow
                : kItemsFront + (kItemsBack - kItemsFront) * static_cast<float>(row) / static_cast<float>(rows - 1);
  return {x, 0, z};
}

// Paths of scene references, from the root object's name.
struct Path {
  std::string text;
  Path operator/(const std::string& child) const { return Path{text + "/" + child}; }
};

Json Points(const ::ItemConfig* config, Json& itemNode) {
  Json points = Json::array();
  if (!config) return points;
  const size_t n = config->points.size();
  for (size_t p = 0; p < n; ++p) {
    // Spots side by side in front of the item.
    const float x = (static_cast<float>(p) - static_cast<float>(n - 1) * 0.5f) * 0.6f;
    const std::string name = fmt::format("Point{}", p);
    Json spot = Node(name);
    AddChild(spot, Node("Walk", {x, 0, -1.4f}));
    AddChild(spot, Node("Act", {x, 0, -0.7f}));
    AddChild(itemNode, std::move(spot));
    Json point = Json::object();
    point["roleId"] = config->points[p].RoleId;
    point["walkPoint"] = name + "/Walk";
    point["actPoint"] = name + "/Act";
    points.push_back(std::move(point));
  }
  return points;
}

struct Generator {
  const SceneGeneratorInput& input;
  std::vector<std::string>& problems;
  // The campus ground that Environment laid out: its centre and size on the ground plane.
  Vector3 groundCentre{};
  Vector3 groundSize{};
  // The campus within the ground, before the outside in front of it.
  academy_way_points::Campus campus;
  // The first tank garage of the building being made; "" when it has none.
  std::string garagePath;

  Json MakeItem(int32_t itemId, int32_t itemIndex, int32_t itemCount, int32_t startLevel, const std::string& where) {
    const std::string name = scene_names::Item(itemIndex);
    Json node = Node(name, ItemPlace(itemIndex, itemCount));
    const ::ItemConfig* config = input.tables->ItemConfig.Find(itemId);
    if (!config)
      problems.push_back(fmt::format("{} item {}: item {} has no row in the item table", where, itemIndex, itemId));
    Json fields = Json::object();
    fields["id"] = itemId;
    fields["_index"] = itemIndex;
    fields["points"] = Points(config, node);
    // A firing stand fires with the tank of its building's garage.
    if (itemId == static_cast<int32_t>(ItemID::TanKeWei) && !garagePath.empty()) fields["garage"] = garagePath;
    AddComponent(node, Component("Item", std::move(fields)));
    // The model of the starting level; an item not bought yet carries its first level, hidden.
    if (config && !config->fileName.empty() && input.prefabExists) {
      const std::string model = config->fileName + std::to_string(std::max(1, startLevel));
      const std::string prefab = fmt::format("Prefabs/Items/{}/{}", itemId, model);
      if (input.prefabExists(prefab)) {
        Json ref = Json::object();
        ref["prefab"] = prefab;
        ref["name"] = model;
        AddChild(node, std::move(ref));
      }
    }
    return node;
  }

  // A bedroom's rubbish spots, in a row along the back wall behind the furniture.
  static Json RubbishSpots(int32_t roomIndex) {
    Json group = Node("RubbishPoints");
    for (int i = 0; i < kRubbishSpotsPerRoom; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(kRubbishSpotsPerRoom - 1) * 0.5f) * 2;
      Json spot = Node(fmt::format("RubbishPoint{}", i), {x, 0, kRoomSize * 0.5f - 1});
      Json fields = Json::object();
      fields["buildingID"] = static_cast<int32_t>(BuildingID::Dormitory);
      fields["id"] = static_cast<int32_t>(RoomID::BedRoom);
      fields["roomIndex"] = roomIndex;
      AddComponent(spot, Component("RubbishPoint", std::move(fields)));
      AddChild(group, std::move(spot));
    }
    return group;
  }

  // The dormitory supervisor in his room: his bed point in front of his bed, the point where he rings the
  // bell in the yard in front of the rooms, facing the yard, and the supervisor himself.
  Json SupervisorPlace(Vector3 bed) {
    Json holder = Node("SuGuan");
    AddChild(holder, Node("bedPoint", bed + Vector3{0, 0, -1.0f}));
    Json call = Node("huhanPoint", {0, 0, -kRoomSize * 0.5f - 2.5f});
    call["rotation"] = Vector3{0, 180, 0};
    AddChild(holder, std::move(call));
    const std::string prefab = std::string(kRoleTemplatesFolder) + "/" + kSuGuanTemplates[0];
    if (input.prefabExists && input.prefabExists(prefab)) {
      Json supervisor = Json::object();
      supervisor["prefab"] = prefab;
      supervisor["name"] = kSuGuanTemplates[0];
      supervisor["position"] = Vector3{0, 0, 1};
      AddChild(holder, std::move(supervisor));
    }
    return holder;
  }

  Json MakeRoom(int32_t buildingId, int32_t roomId, int32_t roomIndex, const LayoutRoom* slot, const Path& buildingPath,
                const std::string& where, float height) {
    const std::string name = scene_names::Room(roomIndex);
    const Path path = buildingPath / name;
    const int col = roomIndex % kRoomsPerRow, row = roomIndex / kRoomsPerRow;
    Json node = Node(name, {(static_cast<float>(col) - (kRoomsPerRow - 1) * 0.5f) * kRoomSpacing, height,
                            static_cast<float>(row) * kRoomSpacing + kRoomSpacing * 0.5f});
    AddChild(node, InteractiveArea("inRoomGround", kRoomSize, kRoomSize, buildingId));
    AddChild(node, Inactive("Tips_01"));
    // The room's look shows once it is bought; the walkable floor under it has the plot's paving.
    AddChild(node, academy_dressing::RoomDressing(buildingId, roomId, kRoomSize));
    AddChild(node,
             Floor("Floor", {0, 0, 0}, kRoomSize, kRoomSize, academy_dressing::LookOfBuilding(buildingId).paving));
    const float door = -kRoomSize * 0.5f;
    AddChild(node, Node("In", {-0.5f, 0, door}));
    AddChild(node, Node("Out", {0.5f, 0, door}));
    // The waiting line runs out of the door, front first.
    AddChild(node, Node("Queue0", {0, 0, door - 0.5f}));
    AddChild(node, Node("Queue1", {0, 0, door - 0.5f - 4}));
    Json items = Json::array();
    const ::RoomConfig* config = input.tables->RoomConfig.Find(roomId);
    if (!config)
      problems.push_back(fmt::format("{} room {}: room {} has no row in the room table", where, roomIndex, roomId));
    const auto itemCount = static_cast<int32_t>(config ? config->itemIDs.size() : 0);
    // The supervisor's bed: where his own bed stands, else the middle of the room.
    Vector3 bed{};
    for (int32_t i = 0; i < itemCount; ++i) {
      const int32_t level = slot && static_cast<size_t>(i) < slot->levels.size() ? slot->levels[i] : 0;
      AddChild(node, MakeItem(config->itemIDs[i], i, itemCount, level, fmt::format("{} room {}", where, roomIndex)));
      items.push_back((path / scene_names::Item(i)).text);
      if (config->itemIDs[i] == static_cast<int32_t>(ItemID::SuGuanChuang)) bed = ItemPlace(i, itemCount);
    }
    if (roomId == static_cast<int32_t>(RoomID::BedRoom)) AddChild(node, RubbishSpots(roomIndex));
    if (roomId == static_cast<int32_t>(RoomID::SuGuanShi)) AddChild(node, SupervisorPlace(bed));
    Json fields = Json::object();
    fields["id"] = roomId;
    fields["index"] = roomIndex;
    fields["items"] = std::move(items);
    fields["inPoints"] = Json::array({(path / "In").text});
    fields["outPoints"] = Json::array({(path / "Out").text});
    fields["queuePoints"] = Json::array({(path / "Queue0").text, (path / "Queue1").text});
    AddComponent(node, Component("Room", std::move(fields)));
    return node;
  }

  // Depth of a building's plot: its rows of rooms and the yard in front.
  static float PlotDepth(size_t rooms) {
    const size_t rows = std::max<size_t>(1, (rooms + kRoomsPerRow - 1) / kRoomsPerRow);
    return static_cast<float>(rows) * kRoomSpacing + 4;
  }

  // The upper floor over the rows of rooms, and two lifts in the strip beside it: one up from the
  // ground floor, one down. Each has doors at both floors and a point to get on and one to get off.
  static void AddUpperFloor(Json& node, Json& transports, size_t rooms, const Path& path) {
    const size_t rows = std::max<size_t>(1, (rooms + kRoomsPerRow - 1) / kRoomsPerRow);
    const float depth = static_cast<float>(rows) * kRoomSpacing;
    const float width = kRoomsPerRow * kRoomSpacing - 1;
    // It reaches out over the front of the plot, where the first row's waiting lines run out of the doors.
    AddChild(node, Floor("UpperFloor", {0, kUpperFloorHeight, depth * 0.5f - 2}, width, depth + 4,
                         academy_dressing::LookOfBuilding(static_cast<int32_t>(BuildingID::Teaching)).paving));
    const float shaftX = width * 0.5f + (kPlotWidth - width) * 0.25f;  // the middle of the side strip
    const float edgeX = width * 0.5f - 2;                              // on the upper floor, by the lift
    struct Lift {
      const char* name;
      bool isOut;
      float z;
    };
    for (const Lift& lift : {Lift{"LiftUp", false, depth * 0.25f}, Lift{"LiftDown", true, depth * 0.75f}}) {
      const Vector3 ground{shaftX, 0, lift.z}, upper{shaftX, kUpperFloorHeight, lift.z};
      const Vector3 start = lift.isOut ? upper : ground, end = lift.isOut ? ground : upper;
      const Path liftPath = path / lift.name;
      Json liftNode = Node(lift.name, start);
      AddComponent(liftNode, Box({2, 0.2f, 2}, "lift", palette::kLift));
      Json doors = Json::array({(liftPath / "StartDoor").text}), endDoors = Json::array({(liftPath / "EndDoor").text});
      Json startDoor = Node("StartDoor"), endDoor = Node("EndDoor");
      AddComponent(startDoor, Component("Animator", Json::object()));
      AddComponent(endDoor, Component("Animator", Json::object()));
      AddChild(liftNode, std::move(startDoor));
      AddChild(liftNode, std::move(endDoor));
      Json fields = Json::object();
      fields["StartDoors"] = std::move(doors);
      fields["EndDoors"] = std::move(endDoors);
      fields["startPos"] = start;
      fields["endPos"] = end;
      AddComponent(liftNode, Component("Transport", std::move(fields)));
      AddChild(node, std::move(liftNode));
      // Getting on in front of the lift, getting off onto the other floor's walkable side.
      const std::string on = std::string(lift.name) + "On", down = std::string(lift.name) + "Down";
      const Vector3 upperSide{edgeX, kUpperFloorHeight, lift.z};
      const Vector3 groundSide{shaftX, 0, lift.z + (lift.isOut ? 4.0f : -4.0f)};
      AddChild(node, Node(on, lift.isOut ? upperSide : groundSide));
      AddChild(node, Node(down, lift.isOut ? groundSide : upperSide));
      transports.push_back(
          Json{{"MyTransport", lift.name}, {"IsOut", lift.isOut}, {"GetOnPoint", on}, {"GetDownPoint", down}});
    }
  }

  Json MakeBuilding(const LayoutBuilding& slot, int32_t index, Vector3 position, const std::string& where) {
    const std::string name = scene_names::Building(slot.id, index);
    const Path path = Path{scene_names::kEnvironment} / name;
    const ::BuildingConfig* config = input.tables->BuildingConfig.Find(static_cast<BuildingID>(slot.id));
    if (!config) problems.push_back(fmt::format("{}: building {} has no row in the building table", where, slot.id));
    const size_t roomCount = config ? config->roomIds.size() : 0;
    const float depth = PlotDepth(roomCount);
    Json node = Node(name, position);
    // The plot's paving runs from 2 in front of the building's origin to its back.
    constexpr float kPlotFront = -2;
    AddChild(node, InteractiveArea("outRoomGround", kPlotWidth, depth, slot.id, {0, 0, kPlotFront + depth * 0.5f}));
    AddChild(node, Inactive("Tips_01"));
    for (const char* fx : {"FXBUFF1", "FXBUFF2", "FXBUFF3"}) AddChild(node, Inactive(fx));
    Json se = Node("SEPoints");
    Json good = Node("Good");
    AddChild(good, Node("Point0", {-2, 0, -1}));
    AddChild(good, Node("Show", {0, 0, -1}));
    Json bad = Node("Bad");
    AddChild(bad, Node("Point0", {2, 0, -1}));
    AddChild(se, std::move(good));
    AddChild(se, std::move(bad));
    AddChild(node, std::move(se));
    const bool square = slot.id == static_cast<int32_t>(BuildingID::GuangChang);
    AddChild(node, Floor("Floor", {0, 0, kPlotFront + depth * 0.5f}, kPlotWidth, depth,
                         square ? palette::kSquare : academy_dressing::LookOfBuilding(slot.id).paving));
    AddChild(node, Node("In", {-1, 0, -2}));
    AddChild(node, Node("Out", {1, 0, -2}));
    const bool upstairs = slot.id == static_cast<int32_t>(BuildingID::Teaching) && roomCount > 0;
    Json transports = Json::array();
    if (upstairs) AddUpperFloor(node, transports, roomCount, path);
    garagePath.clear();
    for (size_t r = 0; r < roomCount && garagePath.empty(); ++r)
      if (const ::RoomConfig* room = input.tables->RoomConfig.Find(config->roomIds[r]))
        for (size_t i = 0; i < room->itemIDs.size() && garagePath.empty(); ++i)
          if (room->itemIDs[i] == static_cast<int32_t>(ItemID::TanKeCheKu))
            garagePath =
                (path / scene_names::Room(static_cast<int32_t>(r)) / scene_names::Item(static_cast<int32_t>(i))).text;
    Json rooms = Json::array();
    for (size_t r = 0; r < roomCount; ++r) {
      const LayoutRoom* roomSlot = r < slot.rooms.size() ? &slot.rooms[r] : nullptr;
      AddChild(node, MakeRoom(slot.id, config->roomIds[r], static_cast<int32_t>(r), roomSlot, path, where,
                              upstairs ? kUpperFloorHeight : 0));
      rooms.push_back((path / scene_names::Room(static_cast<int32_t>(r))).text);
    }
    // The building's own look, shown once it is bought: roofs over the cells of its grid without rooms.
    academy_dressing::RoomGrid grid;
    grid.columns = kRoomsPerRow;
    grid.rows = static_cast<int>(std::max<size_t>(1, (roomCount + kRoomsPerRow - 1) / kRoomsPerRow));
    grid.cellSize = kRoomSize;
    grid.pitch = kRoomSpacing;
    grid.firstRowZ = kRoomSpacing * 0.5f;
    grid.height = upstairs ? kUpperFloorHeight : 0;
    Json dressing =
        academy_dressing::BuildingDressing(slot.id, grid, static_cast<int>(roomCount), kPlotWidth, depth, kPlotFront);
    if (upstairs) {
      const float width = kRoomsPerRow * kRoomSpacing - 1;
      const float shaftX = width * 0.5f + (kPlotWidth - width) * 0.25f;
      const float storeyDepth = static_cast<float>(grid.rows) * kRoomSpacing + 4;
      AddChild(dressing, academy_dressing::UpperStorey(
                             slot.id, width, storeyDepth, -4, kUpperFloorHeight,
                             {{shaftX, 0, (storeyDepth - 4) * 0.25f}, {shaftX, 0, (storeyDepth - 4) * 0.75f}}));
    }
    AddChild(node, std::move(dressing));
    Json fields = Json::object();
    fields["id"] = slot.id;
    fields["rooms"] = std::move(rooms);
    fields["InPoints"] = Json::array({(path / "In").text});
    fields["OutPoints"] = Json::array({(path / "Out").text});
    if (upstairs) fields["Transports"] = std::move(transports);
    AddComponent(node, Component("Building", std::move(fields)));
    return node;
  }

  Json Environment() {
    Json env = Node(scene_names::kEnvironment);
    const LayoutMap* map = nullptr;
    for (const LayoutMap& m : input.layout->maps)
      if (m.id == input.mapId) map = &m;
    if (!map) {
      problems.push_back(fmt::format("the layout has no map {}", input.mapId));
      return env;
    }
    std::map<int32_t, int32_t> perId;  // buildings of each id placed so far: the next one's index
    float rowZ = 0, rowDepth = 0, width = 0;
    for (size_t k = 0; k < map->buildings.size(); ++k) {
      const LayoutBuilding& slot = map->buildings[k];
      const int col = static_cast<int>(k % kPlotsPerRow);
      if (col == 0 && k > 0) {
        rowZ += rowDepth + kRoad;
        rowDepth = 0;
      }
      const ::BuildingConfig* config = input.tables->BuildingConfig.Find(static_cast<BuildingID>(slot.id));
      rowDepth = std::max(rowDepth, PlotDepth(config ? config->roomIds.size() : 0));
      width = std::max(width, static_cast<float>(col + 1) * kPlotSpacingX);
      const Vector3 position{static_cast<float>(col) * kPlotSpacingX, 0, rowZ};
      AddChild(env, MakeBuilding(slot, perId[slot.id]++, position,
                                 fmt::format("map {} building slot {} (building {})", input.mapId, k, slot.id)));
    }
    const float depth = rowZ + rowDepth + kRoad;
    // The campus ground under every plot and road, slightly below the floors; in front of it the road
    // with the fence and the gate, which the ground reaches. The gate faces the second plot of the first
    // row (the registration office), or the first when the row has one plot.
    groundCentre = {width * 0.5f - kPlotSpacingX * 0.5f, 0, depth * 0.5f - kRoad};
    groundSize = {width + kRoad, 0, depth + kRoad};
    campus = {groundCentre.x - groundSize.x * 0.5f, groundCentre.x + groundSize.x * 0.5f,
              groundCentre.z - groundSize.z * 0.5f, width > kPlotSpacingX ? kPlotSpacingX : 0};
    groundCentre.z -= academy_way_points::kOutsideDepth * 0.5f;
    groundSize.z += academy_way_points::kOutsideDepth;
    env["children"].insert(env["children"].begin(), Floor("Ground", {groundCentre.x, -0.1f, groundCentre.z},
                                                          groundSize.x, groundSize.z, palette::kGrass));
    for (Json& node : academy_way_points::Outside(campus)) AddChild(env, std::move(node));
    for (Json& node : TapProps(campus)) AddChild(env, std::move(node));
    // Fields round the campus as far as the camera can go, below the ground and not walkable, so the
    // view never looks past the world's edge.
    constexpr float kFields = 150;
    Json fields = Node("Fields", {groundCentre.x, -0.16f, groundCentre.z});
    AddComponent(fields,
                 Box({groundSize.x + 2 * kFields, 0.05f, groundSize.z + 2 * kFields}, "ground", palette::kFields));
    AddChild(env, std::move(fields));
    return env;
  }
};

// The audio manager's content: every music track and sound effect with the clip of its name, and the
// mixer. Sounds of the world are heard up to 150 units from the listener (the camera looks down from about
// 80) and are not doubled within 3 units of the same sound; interface sounds play in 2D without that rule.
Json AudioManagerFields() {
  Json music = Json::array();
  for (int32_t m = 0; m < AudioManager::kMusicCount; ++m) {
    const auto name = static_cast<AudioManager::MusicName>(m);
    music.push_back(Json{{"Name", m}, {"Clip", AudioManager::ToString(name)}});
  }
  Json sounds = Json::array();
  for (int32_t s = 0; s < AudioManager::kSoundCount; ++s) {
    const auto name = static_cast<AudioManager::SoundName>(s);
    const bool interface = name >= AudioManager::SoundName::TanChuJieMian;
    sounds.push_back(Json{{"Name", s},
                          {"MaxDistance", interface ? 500.0f : 150.0f},
                          {"OnlyOneDistance", interface ? 0.0f : 3.0f},
                          {"Clip", AudioManager::ToString(name)}});
  }
  Json fields = Json::object();
  fields["MusicList"] = std::move(music);
  fields["SoundList"] = std::move(sounds);
  fields["Mixer"] = kAudioMixer;
  return fields;
}

Json ManagerNode(const std::string& type, Json fields = Json::object()) {
  Json n = Node(type);
  AddComponent(n, Component(type, std::move(fields)));
  return n;
}

// The spawner with its bus, instructor and tank templates, on the verge just outside the gate and facing into
// the school: new students made without a bus stand there, and the buses stop in front of it.
Json SpawnerNode(const academy_way_points::Campus& campus) {
  Json fields = Json::object();
  fields["BusPrefabs"] = Json::array({kStudentBusPrefab, kSoldierBusPrefab});
  fields["JiaoGuanPrefab"] = kJiaoGuanPrefab;
  fields["TankPrefab"] = kTankPrefab;
  Json n = ManagerNode("Spawner", std::move(fields));
  n["position"] = Vector3{campus.gateX, 0, campus.frontZ - academy_way_points::kVerge * 0.5f};
  return n;
}

// The effect manager with its materials by role and one template per effect, "Prefabs/Effects/<name>".
Json EffectManagerNode() {
  using Type = EffectManager::MaterialType;
  using Name = EffectManager::ParticleName;
  Json fields = Json::object();
  fields["GreenLvItemMaterial"] = EffectManager::Material{"GreenLvItem", engine::Color{0.3f, 1.0f, 0.4f, 0.5f}};
  // Item shapes blink and turn green; the campus ground and floors darken fully at night, walls to a fifth.
  fields["MaterialMaps"] = Json::array({EffectManager::MaterialMap{Type::LvUpItem, {"LvUpItem", "GreenLvItem"}},
                                        EffectManager::MaterialMap{Type::Hard, {"ground", "floor"}},
                                        EffectManager::MaterialMap{Type::HalfHard, {"wall"}}});
  Json particles = Json::array();
  const std::pair<Name, const char*> kEffects[] = {{Name::QieHuan, "QieHuan"},         {Name::UIMoney, "UIMoney"},
                                                   {Name::ObjectMoney, "ObjectMoney"}, {Name::PaiQiu, "PaiQiu"},
                                                   {Name::TouLan, "TouLan"},           {Name::YanWu, "YanWu"},
                                                   {Name::UIDiamond, "UIDiamond"},     {Name::UICard, "UICard"}};
  for (const auto& [name, file] : kEffects)
    particles.push_back(EffectManager::ParticleMap{name, std::string("Prefabs/Effects/") + file});
  fields["ParticleMaps"] = std::move(particles);
  return ManagerNode("EffectManager", std::move(fields));
}

Json MainCamera(Vector3 position, Vector3 rotation, float size) {
  Json camera = Node("Main Camera", position);
  camera["tag"] = "MainCamera";
  camera["rotation"] = rotation;
  Json fields = Json::object();
  fields["orthographic"] = true;
  fields["orthographicSize"] = size;
  AddComponent(camera, Component("Camera", std::move(fields)));

  // ---- Audio: the camera hears the world, and its child "Music" plays the background music ----
  AddComponent(camera, Component("AudioListener"));
  Json music = Node("Music");
  Json source = Json::object();
  source["loop"] = true;
  source["outputAudioMixerGroup"] = Json{{"mixer", kAudioMixer}, {"group", "Music"}};
  AddComponent(music, Component("AudioSource", std::move(source)));
  AddChild(camera, std::move(music));
  // ---- end of the audio block ----
  return camera;
}

// The academy's camera looks down at this angle from this height; its zoom runs between the limits.
constexpr float kAcademyCameraPitch = 50;
constexpr float kAcademyCameraHeight = 60;
// The first view shows the registration office whole, its people large enough to be told apart.
constexpr float kAcademyCameraSize = 32;
constexpr float kAcademyZoomMin = 15;
constexpr float kAcademyZoomMax = 60;
// How much the allowed area grows at the widest zoom.
constexpr float kAcademyMaxExtand = 40;
// The ground point in the middle of the first view, from the near left corner of the area: over the
// back of the registration office's plot (the second of the first row), with the gate in front of it;
// far enough in that the view at the start zoom lies inside the area on a portrait phone and a
// landscape desktop screen alike.
constexpr float kStartViewInX = 76;
constexpr float kStartViewInZ = 40;

// The main camera of the academy, with the camera controller, drag and pinch, the effects camera
// and the sound listener. The allowed area (the ground's rectangle) is the box collider on the
// camera's object; since the collider turns with the camera, its box is the flat slab whose
// world-aligned bounds are that rectangle.
Json AcademyCamera(Vector3 areaCentre, Vector3 areaSize) {
  const engine::Quaternion rotation = engine::Quaternion::Euler(kAcademyCameraPitch, 0, 0);
  const Vector3 forward = rotation * Vector3::Forward();
  const Vector3 viewCentre{areaCentre.x - areaSize.x * 0.5f + kStartViewInX, 0,
                           areaCentre.z - areaSize.z * 0.5f + kStartViewInZ};
  const Vector3 position = viewCentre - forward * (kAcademyCameraHeight / -forward.y);
  Json camera = MainCamera(position, {kAcademyCameraPitch, 0, 0}, kAcademyCameraSize);

  Json collider = Json::object();
  collider["center"] = rotation.Inverse() * (areaCentre - position);
  collider["size"] = Vector3{areaSize.x, 0, areaSize.z / std::cos(kAcademyCameraPitch * engine::kDeg2Rad)};
  AddComponent(camera, Component("BoxCollider", std::move(collider)));
  Json ctrl = Json::object();
  ctrl["StartPos"] = position;
  ctrl["MaxExtand"] = kAcademyMaxExtand;
  ctrl["AudioListener"] = "Main Camera/AudioListener";
  AddComponent(camera, Component("CameraCtrl", std::move(ctrl)));
  AddComponent(camera, Component("DragCamera"));
  Json pinch = Json::object();
  pinch["zoomMin"] = kAcademyZoomMin;
  pinch["zoomMax"] = kAcademyZoomMax;
  AddComponent(camera, Component("PinchCamera", std::move(pinch)));

  Json fx = Node("FXCamera");
  Json fxFields = Json::object();
  fxFields["orthographic"] = true;
  fxFields["orthographicSize"] = kAcademyCameraSize;
  fxFields["depth"] = 1;
  AddComponent(fx, Component("Camera", std::move(fxFields)));
  AddChild(camera, std::move(fx));
  // The listener rides on the ground under the view's centre, which the camera controller keeps it at.
  Json& components = camera["components"];
  for (auto it = components.begin(); it != components.end(); ++it)
    if ((*it)["type"] == "AudioListener") {
      components.erase(it);
      break;
    }
  Json listener = Node("AudioListener");
  AddComponent(listener, Component("AudioListener"));
  AddChild(camera, std::move(listener));
  return camera;
}

}  // namespace

namespace {
Json AcademyInterface();
Json AdsVisitors();
}  // namespace

engine::Json BuildAcademyScene(const SceneGeneratorInput& input, std::vector<std::string>& problems) {
  Json scene = Json::object();
  scene["name"] = "Academy";
  Json objects = Json::array();
  Json gm = Json::object();
  gm["FrameRate"] = 60;
  gm["root"] = scene_names::kEnvironment;
  objects.push_back(ManagerNode("GameManager", std::move(gm)));
  for (const char* manager : {"TimeManager", "AudioManager"}) objects.push_back(ManagerNode(manager));
  objects.push_back(EffectManagerNode());
  for (Json& node : objects)
    if (node["name"] == "AudioManager") node["components"][0]["fields"] = AudioManagerFields();
  Generator g{input, problems};
  Json environment;
  if (input.layout && input.tables) {
    environment = g.Environment();
  } else {
    problems.push_back("no layout or tables to build the academy from");
  }
  // Without a laid-out ground the camera keeps a square around the origin.
  const bool laidOut = g.groundSize.x > 0 && g.groundSize.z > 0;
  objects.insert(objects.begin() + 4, SpawnerNode(g.campus));
  objects.push_back(AcademyCamera(laidOut ? g.groundCentre : Vector3{}, laidOut ? g.groundSize : Vector3{200, 0, 200}));
  if (!environment.is_null()) {
    // The graphs come to life before the world's objects, so the mesh holds every floor whatever is
    // bought; the path manager reads its markers' places from the laid-out environment.
    objects.push_back(academy_way_points::NavigationNode(g.campus, environment));
    objects.push_back(academy_way_points::PathManagerNode(g.campus, environment));
    objects.push_back(std::move(environment));
  }
  objects.push_back(AdsVisitors());
  objects.push_back(AcademyInterface());
  scene["objects"] = std::move(objects);
  return scene;
}

namespace {

// An interface element: a rect transform placed by anchors, pivot, size and position, and one component.
Json UIRect(const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Vector2 position,
            const std::string& type, Json fields, Vector2 pivot = {0.5f, 0.5f}) {
  Json n = Node(name, {position.x, position.y, 0});
  Json rect = Json::object();
  rect["anchorMin"] = anchorMin;
  rect["anchorMax"] = anchorMax;
  rect["pivot"] = pivot;
  rect["sizeDelta"] = size;
  AddComponent(n, Component("RectTransform", std::move(rect)));
  AddComponent(n, Component(type, std::move(fields)));
  return n;
}

// The loading screen's logo: the academy's emblem over its name in one language.
Json Logo(const std::string& name, const std::string& title) {
  const Vector2 mid{0.5f, 0.5f};
  Json logo = UIRect(name, mid, mid, {420, 420}, {0, 330}, "Image",
                     Json{{"sprite", "UI/Icon/merit"}, {"preserveAspect", true}, {"raycastTarget", false}});
  AddChild(logo, UIRect("Title", mid, mid, {1000, 150}, {0, -310}, "Text",
                        Json{{"text", title},
                             {"fontSize", 96},
                             {"fontStyle", 1},
                             {"alignment", 4},
                             {"color", engine::Color{1, 1, 1, 1}},
                             {"raycastTarget", false}}));
  return logo;
}

// A canvas over the whole screen, scaled from the portrait reference screen by its width; an expanding one
// by its height on screens wider than the reference (a landscape window), so that all of it fits.
Json ScreenCanvas(const std::string& name, bool expand = false) {
  Json canvas = Node(name);
  AddComponent(canvas, Component("RectTransform"));
  AddComponent(canvas, Component("Canvas"));
  Json scaler = Json::object();
  scaler["referenceResolution"] = engine::Vector2{1080, 1920};
  if (expand) scaler["screenMatchMode"] = static_cast<int32_t>(engine::CanvasScaler::ScreenMatchMode::Expand);
  scaler["matchWidthOrHeight"] = 0.0f;
  AddComponent(canvas, Component("CanvasScaler", std::move(scaler)));
  return canvas;
}

// One counter of the top bar: its icon and its number, in a slot of the bar's row.
Json TopCounter(const std::string& name, const std::string& icon, float x) {
  Json slot = UIRect(
      name, {0, 1}, {0, 1}, {250, 80}, {x, -50}, "Image",
      Json{
          {"sprite", "UI/panel_dark"}, {"type", 1}, {"color", engine::Color{1, 1, 1, 0.55f}}, {"raycastTarget", false}},
      {0, 1});
  AddChild(slot, UIRect("Icon", {0, 0.5f}, {0, 0.5f}, {64, 64}, {12, 0}, "Image",
                        Json{{"sprite", icon}, {"preserveAspect", true}, {"raycastTarget", false}}, {0, 0.5f}));
  AddChild(slot, UIRect("Text", {0, 0}, {1, 1}, {-96, 0}, {40, 0}, "Text",
                        Json{{"fontSize", 40},
                             {"fontStyle", 1},
                             {"alignment", 3},
                             {"color", engine::Color{1, 1, 1, 1}},
                             {"raycastTarget", false}}));
  return slot;
}

// The panel of the elements that follow the characters over the world (rings, bars, faces, money
// amounts, bubbles): the whole canvas, under the canvas's views, with its element templates.
Json ObjectUI() {
  Json panel = Node("ObjectUIPanel");
  Json rect = Json::object();
  rect["anchorMin"] = Vector2{0, 0};
  rect["anchorMax"] = Vector2{1, 1};
  rect["sizeDelta"] = Vector2{0, 0};
  AddComponent(panel, Component("RectTransform", std::move(rect)));
  AddComponent(panel, Component("ObjectUIPanel", Json{{"InitCirleNum", 10},
                                                      {"circleProgressorTemplate", ui_paths::kCircleProgress},
                                                      {"propertyProgressorTemplate", ui_paths::kPropertyProgress},
                                                      {"expressionTemplate", ui_paths::kExpression},
                                                      {"moneyNumTemplate", ui_paths::kMoneyNum},
                                                      {"dialogBubbleTemplate", ui_paths::kDialogBubble}}));
  return panel;
}

// The academy's interface canvas with the world-following panel, the head-up display, the top bar (money,
// the hourly net earning, diamonds, merit and the map's stars) and the room drawer.
Json AcademyInterface() {
  Json canvas = ScreenCanvas("UICanvas", true);
  AddChild(canvas, ObjectUI());
  AddChild(canvas, Json{{"prefab", ui_paths::kMainUI}});

  Json top = UIRect("TopUI", {0, 1}, {1, 1}, {0, 230}, {0, 0}, "UIView", Json{{"viewCategory", "Main"}}, {0.5f, 1});
  const std::string root = "UICanvas/TopUI/";
  AddComponent(
      top, Component("UITopUICtrl",
                     Json{{"MoneyText", root + "Money/Text"},
                          {"EarnText", root + "Earn/Text"},
                          {"DiamondText", root + "Diamond/Text"},
                          {"MeritText", root + "Merit/Text"},
                          {"StarProgress", root + "Stars/Progress"},
                          {"StarList", Json::array({root + "Stars/Star0", root + "Stars/Star1", root + "Stars/Star2",
                                                    root + "Stars/Star3", root + "Stars/Star4"})}}));
  AddChild(top, TopCounter("Money", "UI/Icon/coin", 20));
  AddChild(top, TopCounter("Earn", "UI/Icon/clock", 285));
  AddChild(top, TopCounter("Diamond", "UI/Icon/diamond", 550));
  AddChild(top, TopCounter("Merit", "UI/Icon/merit", 815));

  Json stars = UIRect(
      "Stars", {0, 1}, {0, 1}, {520, 70}, {20, -145}, "Image",
      Json{
          {"sprite", "UI/panel_dark"}, {"type", 1}, {"color", engine::Color{1, 1, 1, 0.55f}}, {"raycastTarget", false}},
      {0, 1});
  for (int i = 0; i < 5; ++i)
    AddChild(stars, UIRect("Star" + std::to_string(i), {0, 0.5f}, {0, 0.5f}, {54, 54}, {12.0f + 58.0f * i, 0}, "Image",
                           Json{{"sprite", "UI/Icon/star_tint"}, {"preserveAspect", true}, {"raycastTarget", false}},
                           {0, 0.5f}));
  Json bar = UIRect("Progress", {0, 0.5f}, {0, 0.5f}, {200, 26}, {306, 0}, "ProgressBar",
                    Json{{"value", 0.0f}, {"fill", root + "Stars/Progress/Fill"}}, {0, 0.5f});
  AddComponent(bar, Component("Image", Json{{"sprite", "UI/progress_bg"}, {"type", 1}, {"raycastTarget", false}}));
  AddChild(bar,
           UIRect("Fill", {0, 0}, {1, 1}, {-6, -6}, {0, 0}, "Image",
                  Json{{"sprite", "UI/progress_fill"}, {"type", 3}, {"fillAmount", 0.0f}, {"raycastTarget", false}}));
  AddChild(stars, std::move(bar));
  AddChild(top, std::move(stars));
  AddChild(canvas, std::move(top));
  AddChild(canvas, Json{{"prefab", "Prefabs/UI/LvUpPanel"}});
  return canvas;
}

// The ad visitors as the academy places them: the car, the headmaster and the helicopter from their
// templates, handed to the ad manager by the scene's AdsSceneVisitors.
Json AdsVisitors() {
  Json n = Node("AdsVisitors");
  AddComponent(n, Component("AdsSceneVisitors", Json{{"adsCar", "AdsVisitors/VCAR1/Car"},
                                                     {"adsSchoolMaster", "AdsVisitors/XiaoZhang/SchoolMaster"},
                                                     {"adsHelicopter", "AdsVisitors/直升机/Helicopter"}}));
  for (const char* path : {AdsCar::ResPath, AdsSchoolMaster::ResPath, AdsHelicopter::ResPath})
    AddChild(n, Json{{"prefab", path}});
  return n;
}

}  // namespace

engine::Json BuildLoadingScene() {
  const Vector2 mid{0.5f, 0.5f};
  Json canvas = ScreenCanvas("LoadCanvas");
  Json ctrl = Json::object();
  ctrl["logo_cn"] = "LoadCanvas/Logo_cn";
  ctrl["logo_en"] = "LoadCanvas/Logo_en";
  ctrl["TipText"] = "LoadCanvas/TipText";
  ctrl["version"] = "LoadCanvas/Version";
  ctrl["progressBar"] = "LoadCanvas/ProgressBar";
  AddComponent(canvas, Component("LoadCtrl", std::move(ctrl)));
  AddChild(canvas, UIRect("Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "Image",
                          Json{{"sprite", "UI/white"}, {"color", engine::Color{0.18f, 0.38f, 0.56f, 1}}}));
  AddChild(canvas, Logo("Logo_cn", "学院"));
  AddChild(canvas, Logo("Logo_en", "The Academy"));
  AddChild(canvas, UIRect("TipText", mid, mid, {920, 180}, {0, -560}, "Text",
                          Json{{"fontSize", 40}, {"alignment", 4}, {"color", engine::Color{1, 1, 1, 0.9f}}}));
  AddChild(canvas, UIRect("Version", {1, 0}, {1, 0}, {420, 56}, {-28, 28}, "Text",
                          Json{{"fontSize", 30}, {"alignment", 8}, {"color", engine::Color{1, 1, 1, 0.7f}}}, {1, 0}));
  Json bar = UIRect("ProgressBar", mid, mid, {820, 52}, {0, -740}, "ProgressBar",
                    Json{{"value", 0.0f}, {"fill", "LoadCanvas/ProgressBar/Fill"}});
  AddComponent(bar, Component("Image", Json{{"sprite", "UI/progress_bg"}, {"type", 1}}));
  AddChild(bar, UIRect("Fill", {0, 0}, {1, 1}, {-8, -8}, {0, 0}, "Image",
                       Json{{"sprite", "UI/progress_fill"}, {"type", 3}, {"fillAmount", 0.0f}}));
  AddChild(canvas, std::move(bar));
  Json scene = Json::object();
  scene["name"] = "Loading";
  scene["objects"] = Json::array({std::move(canvas)});
  return scene;
}

engine::Json BuildBattleScene() {
  Json scene = Json::object();
  scene["name"] = "Battle";
  // The field the battle is fought on, and its manager, which the scene change waits for.
  Json field = Node("Battlefield");
  AddComponent(field, Box({160, 0.1f, 160}, "floor", engine::Color{0.62f, 0.56f, 0.42f, 1}));
  Json manager = Node("BattleManager");
  AddComponent(manager, Component("BattleManager"));
  scene["objects"] = Json::array({MainCamera({0, 40, -40}, {45, 0, 0}, 30), std::move(field), std::move(manager)});
  return scene;
}

std::string SceneText(const engine::Json& scene) { return scene.dump(1) + "\n"; }
