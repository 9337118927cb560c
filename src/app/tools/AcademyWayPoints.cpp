#include "app/tools/AcademyWayPoints.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/SceneNodes.h"
#include "types/Enums.h"

namespace academy_way_points {

namespace {

using engine::Json;
using engine::Vector3;
using scene_nodes::AddChild;
using scene_nodes::AddComponent;
using scene_nodes::Box;
using scene_nodes::Component;
using scene_nodes::Floor;
using scene_nodes::Node;

namespace palette {
constexpr engine::Color kAsphalt{0.38f, 0.39f, 0.42f, 1};
constexpr engine::Color kRoadLine{0.96f, 0.95f, 0.88f, 1};
constexpr engine::Color kFence{0.47f, 0.5f, 0.55f, 1};
constexpr engine::Color kGate{0.72f, 0.24f, 0.18f, 1};
constexpr engine::Color kGatePaving{0.86f, 0.8f, 0.66f, 1};
constexpr engine::Color kFireworks{1.0f, 0.78f, 0.35f, 1};
}  // namespace palette

// ---- The outside: fence, gate and road ----

constexpr float kGateWidth = 6;
constexpr float kFenceHeight = 1.2f;
constexpr float kFenceThickness = 0.3f;
// The fence's cut in the walkable mesh is deeper than the fence, so that it covers whole cells of the
// mesh and no one slips between them.
constexpr float kFenceCutDepth = 1.2f;
constexpr float kPostSize = 0.6f;
constexpr float kPostHeight = 2.5f;
// How far into the campus the gate's paving reaches.
constexpr float kGatePathInside = 4;
// The bus route starts and ends this far in from the ends of the road.
constexpr float kRoadEndMargin = 4;

float FenceZ(const Campus& c) { return c.frontZ - kVerge * 0.5f; }
float RoadZ(const Campus& c) { return c.frontZ - kVerge - kRoadWidth * 0.5f; }
float NearLaneZ(const Campus& c) { return c.frontZ - kVerge - kRoadWidth * 0.25f; }
float FarLaneZ(const Campus& c) { return c.frontZ - kVerge - kRoadWidth * 0.75f; }

// A stretch of fence from x0 to x1 that nobody walks through.
Json FenceStretch(const std::string& name, const Campus& c, float x0, float x1) {
  const float length = x1 - x0;
  Json n = Node(name, {(x0 + x1) * 0.5f, kFenceHeight * 0.5f, FenceZ(c)});
  AddComponent(n, Box({length, kFenceHeight, kFenceThickness}, "wall", palette::kFence));
  AddComponent(n, Component("NavMeshCut", Json{{"size", Vector3{length, kFenceHeight, kFenceCutDepth}}}));
  return n;
}

// ---- Places read from the generated environment ----

// A node's list under key, or an empty one; a reference into the node, so that pointers into it stay.
const Json& ListOf(const Json& node, const char* key) {
  static const Json empty = Json::array();
  auto it = node.find(key);
  return it != node.end() && it->is_array() ? *it : empty;
}

Vector3 PositionOf(const Json& node) { return node.contains("position") ? node["position"].get<Vector3>() : Vector3{}; }

const Json* ComponentOf(const Json& node, const char* type) {
  for (const Json& c : ListOf(node, "components"))
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

int32_t IdOf(const Json& component) { return component.contains("fields") ? component["fields"].value("id", -1) : -1; }

// The position of the first building of the id (of any id when id is none); none when there is none.
std::optional<Vector3> FirstBuilding(const Json& environment, std::optional<BuildingID> id) {
  for (const Json& child : ListOf(environment, "children"))
    if (const Json* b = ComponentOf(child, "Building"); b && (!id || IdOf(*b) == static_cast<int32_t>(*id)))
      return PositionOf(child);
  return std::nullopt;
}

// The world position of the node at the path of child names below node, which lies at `at`.
std::optional<Vector3> Below(const Json& node, Vector3 at, const std::string& path) {
  const Json* here = &node;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Json* next = nullptr;
    for (const Json& child : ListOf(*here, "children"))
      if (child.value("name", "") == name) next = &child;
    if (!next) return std::nullopt;
    here = next;
    at = at + PositionOf(*here);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

// The act spots of the first points of the items of the id below node (which lies at origin's offset).
void FirstActSpots(const Json& node, Vector3 origin, ItemID id, std::vector<Vector3>& out) {
  const Vector3 at = origin + PositionOf(node);
  if (const Json* item = ComponentOf(node, "Item"); item && IdOf(*item) == static_cast<int32_t>(id)) {
    const Json& points = ListOf(item->at("fields"), "points");
    if (!points.empty())
      if (auto act = Below(node, at, points[0].value("actPoint", ""))) out.push_back(*act);
  }
  for (const Json& child : ListOf(node, "children")) FirstActSpots(child, at, id, out);
}

// A tank's way between its garage and its stand, in a building that has both.
struct TankWay {
  std::string prefix;
  Vector3 garage, garageFront, standFront, stand;
};

// The tank drives out of the garage into the yard in front of the rooms, along it and into the stand.
constexpr float kTankYard = 2;

std::vector<TankWay> TankWays(const Json& environment) {
  std::vector<TankWay> ways;
  for (const Json& building : ListOf(environment, "children")) {
    if (!ComponentOf(building, "Building")) continue;
    std::vector<Vector3> garages, stands;
    FirstActSpots(building, {}, ItemID::TanKeCheKu, garages);
    FirstActSpots(building, {}, ItemID::TanKeWei, stands);
    if (garages.empty() || stands.empty()) continue;
    const Vector3 g = garages.front(), s = stands.front();
    const float yard = std::min(g.z, s.z) - kTankYard;
    ways.push_back({fmt::format("Tank{}", ways.size()), g, {g.x, g.y, yard}, {s.x, s.y, yard}, s});
  }
  return ways;
}

// ---- Markers ----

// A way-point; a turn about the vertical axis gives its forward direction (0: +z, 90: +x).
Json Marker(const std::string& name, Vector3 position, float yaw = 0) {
  Json n = Node(name, position);
  if (yaw != 0) n["rotation"] = Vector3{0, yaw, 0};
  return n;
}

constexpr float kFacingWest = -90;
constexpr float kFacingSouth = 180;

Vector3 BusStart(const Campus& c) { return {c.maxX - kRoadEndMargin, 0, NearLaneZ(c)}; }
Vector3 BusStop(const Campus& c) { return {c.gateX, 0, NearLaneZ(c)}; }
Vector3 BusEnd(const Campus& c) { return {c.minX + kRoadEndMargin, 0, NearLaneZ(c)}; }

Json Route(std::vector<std::string> nodes) { return Json{{"nodes", std::move(nodes)}, {"oneWay", true}}; }

// The graduation gathering point in the square's yard, beside its first room: graduates stand in rows
// behind it (towards the front of the plot), the instructor faces them from further in.
const Vector3 kGraduationInSquare{6, 0, 8};
const Vector3 kJiaoGuanInSquare{6, 0, 12};
// The barracks' arrival and command-post points, on the way in front of the barracks' plot.
const Vector3 kArrivalAtBarracks{-6, 0, -5};
const Vector3 kCommandPostAtBarracks{6, 0, -5};
// For a barracks the map lacks, its points stand in front of the first building, one pair per barracks.
constexpr float kMissingBarracksSpacing = 4;

// The celebration effect: fireworks over the square, switched on by the leaving routine.
Json Fireworks(Vector3 at) {
  Json n = Node("LiHua", at + Vector3{0, 3, 0});
  n["active"] = false;
  AddComponent(n, Component("ParticleSystem", Json{{"loop", true},
                                                   {"playOnAwake", true},
                                                   {"duration", 2.0f},
                                                   {"startLifetime", 1.2f},
                                                   {"startSpeed", 6.0f},
                                                   {"startSize", 0.5f},
                                                   {"startColor", palette::kFireworks},
                                                   {"rateOverTime", 40.0f},
                                                   {"shapeRadius", 4.0f}}));
  return n;
}

}  // namespace

Json Outside(const Campus& c) {
  Json nodes = Json::array();
  const float width = c.maxX - c.minX;
  const float midX = (c.minX + c.maxX) * 0.5f;
  nodes.push_back(Floor("Road", {midX, 0, RoadZ(c)}, width, kRoadWidth, palette::kAsphalt));
  Json line = Node("RoadLine", {midX, 0.06f, RoadZ(c)});
  AddComponent(line, Box({width, 0.02f, 0.2f}, "floor", palette::kRoadLine));
  nodes.push_back(std::move(line));

  const float gateWest = c.gateX - kGateWidth * 0.5f, gateEast = c.gateX + kGateWidth * 0.5f;
  nodes.push_back(FenceStretch("FenceWest", c, c.minX, gateWest));
  nodes.push_back(FenceStretch("FenceEast", c, gateEast, c.maxX));
  Json gate = Node("SchoolGate", {c.gateX, 0, FenceZ(c)});
  for (const auto& [name, x] : {std::pair{"PostWest", -kGateWidth * 0.5f}, std::pair{"PostEast", kGateWidth * 0.5f}}) {
    Json post = Node(name, {x, kPostHeight * 0.5f, 0});
    AddComponent(post, Box({kPostSize, kPostHeight, kPostSize}, "wall", palette::kGate));
    AddChild(gate, std::move(post));
  }
  Json sign = Node("Sign", {0, kPostHeight + 0.2f, 0});
  AddComponent(sign, Box({kGateWidth + 2 * kPostSize, 0.4f, kPostSize}, "wall", palette::kGate));
  AddChild(gate, std::move(sign));
  nodes.push_back(std::move(gate));
  // The paving from the road through the gate into the campus.
  const float pathNear = c.frontZ - kVerge, pathFar = c.frontZ + kGatePathInside;
  nodes.push_back(Floor("GatePath", {c.gateX, 0, (pathNear + pathFar) * 0.5f}, kGateWidth, pathFar - pathNear,
                        palette::kGatePaving));
  return nodes;
}

Json NavigationNode(const Campus& c, const Json& environment) {
  Json navigation = Node("Navigation");
  Json mesh = Node("Recast Graph");
  AddComponent(mesh, Component("NavMeshGraphBuilder",
                               Json{{"graphName", "Recast Graph"}, {"walkableTag", scene_names::kWalkableTag}}));
  AddChild(navigation, std::move(mesh));

  const std::vector<TankWay> tanks = TankWays(environment);
  Json in = Node("InPoint Graph");
  Json inRoutes = Json::array({Route({"BusStart", "BusStop", "BusEnd"})});
  AddChild(in, Marker("BusStart", BusStart(c)));
  AddChild(in, Marker("BusStop", BusStop(c)));
  AddChild(in, Marker("BusEnd", BusEnd(c)));
  Json out = Node("OutPoint Graph");
  Json outRoutes = Json::array();
  for (const TankWay& t : tanks) {
    const std::string garage = t.prefix + "Garage", garageFront = t.prefix + "GarageFront",
                      standFront = t.prefix + "StandFront", stand = t.prefix + "Stand";
    for (Json* graph : {&in, &out}) {
      AddChild(*graph, Marker(garage, t.garage));
      AddChild(*graph, Marker(garageFront, t.garageFront));
      AddChild(*graph, Marker(standFront, t.standFront));
      AddChild(*graph, Marker(stand, t.stand));
    }
    inRoutes.push_back(Route({garage, garageFront, standFront, stand}));
    outRoutes.push_back(Route({stand, standFront, garageFront, garage}));
  }
  AddComponent(in, Component("PointGraphBuilder", Json{{"graphName", "InPoint Graph"}, {"routes", inRoutes}}));
  AddComponent(out, Component("PointGraphBuilder", Json{{"graphName", "OutPoint Graph"}, {"routes", outRoutes}}));
  AddChild(navigation, std::move(in));
  AddChild(navigation, std::move(out));
  return navigation;
}

Json PathManagerNode(const Campus& c, const Json& environment) {
  const std::string root = "PathManager";
  Json node = Node(root);
  Json fields = Json::object();
  auto mark = [&](const std::string& field, const std::string& name, Vector3 at, float yaw = 0) {
    AddChild(node, Marker(name, at, yaw));
    if (!field.empty()) fields[field] = root + "/" + name;
  };
  mark("Gate", "Gate", {c.gateX, 0, c.frontZ});
  mark("LeavePoint", "LeavePoint", {c.gateX - 20, 0, FarLaneZ(c)}, kFacingWest);
  mark("BusSpawnerPoint", "BusSpawnerPoint", BusStart(c), kFacingWest);
  mark("BusGetOffPoint", "BusGetOffPoint", BusStop(c), kFacingWest);
  mark("BusEndPoint", "BusEndPoint", BusEnd(c), kFacingWest);
  mark("WorkerPoint", "WorkerPoint", {c.gateX + 4, 0, c.frontZ + 4});

  const Vector3 first = FirstBuilding(environment, std::nullopt).value_or(Vector3{c.gateX, 0, c.frontZ + 10});
  const Vector3 square = FirstBuilding(environment, BuildingID::GuangChang).value_or(first);
  mark("Graduation", "Graduation", square + kGraduationInSquare);
  mark("JiaoGuanPoint", "JiaoGuanPoint", square + kJiaoGuanInSquare, kFacingSouth);
  AddChild(node, Fireworks(square + kGraduationInSquare));
  fields["LiHua"] = root + "/LiHua";

  // One pair per barracks, in JunYingID order.
  Json arrivals = Json::array(), commandPosts = Json::array();
  const BuildingID barracks[] = {BuildingID::Lu_JunYing, BuildingID::Hai_JunYing, BuildingID::Kong_JunYing};
  for (size_t i = 0; i < std::size(barracks); ++i) {
    const auto at = FirstBuilding(environment, barracks[i]);
    const Vector3 aside{static_cast<float>(i) * kMissingBarracksSpacing, 0, 0};
    const std::string n = std::to_string(i + 1);
    mark("", "StudentPoint" + n, at ? *at + kArrivalAtBarracks : first + kArrivalAtBarracks - aside);
    mark("", "ZhiHuiSuoPoint" + n, at ? *at + kCommandPostAtBarracks : first + kCommandPostAtBarracks + aside);
    arrivals.push_back(root + "/StudentPoint" + n);
    commandPosts.push_back(root + "/ZhiHuiSuoPoint" + n);
  }
  fields["StudentPoints"] = std::move(arrivals);
  fields["ZhiHuiSuoPoints"] = std::move(commandPosts);
  AddComponent(node, Component("PathManager", std::move(fields)));
  return node;
}

}  // namespace academy_way_points
