// The templates the spawner copies: the students', the staff's and the instructor's role templates
// around their models, the soldiers' template, the two buses and the tank.
#include <string>

#include "app/tools/GeneratedFiles.h"
#include "app/tools/RoleModelGenerator.h"
#include "engine/Math.h"
#include "engine/MathJson.h"
#include "engine/MeshShape.h"

namespace {

using engine::Json;
using engine::Vector3;

// A component without settings is written as its type alone, with no "fields" key at all, as for
// the role components below.
Json Component(const std::string& type, Json fields = Json::object()) {
  Json c = Json::object();
  c["type"] = type;
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}

// The path agent settings every walking character uses.
Json CharacterAgentFields() {
  Json f = Json::object();
  f["graphName"] = "Recast Graph";
  f["maxSpeed"] = kCharacterSpeed;
  f["maxAcceleration"] = kCharacterAcceleration;
  f["rotationSpeed"] = 720.0f;
  f["stoppingDistance"] = 0.6f;
  f["endReachedDistance"] = 0.2f;
  f["radius"] = 0.5f;
  return f;
}

// Builds the shape shared by all walking roles: the agent component with the common path settings,
// then the role component without fields, and the model as a prefab reference under
// kRoleModelsFolder rather than a copy of its nodes. The template's name and the model's are
// separate parameters, though each caller here passes the same text for both.
Json RoleTemplate(const std::string& name, const std::string& agentType, const std::string& roleType,
                  const std::string& model) {
  Json prefab = Json::object();
  prefab["name"] = name;
  prefab["components"] = Json::array({Component(agentType, CharacterAgentFields()), Component(roleType)});
  prefab["children"] = Json::array({Json{{"prefab", std::string(kRoleModelsFolder) + "/" + model}}});
  return prefab;
}

// Makes one box of a vehicle. The position is the middle of the shape, not its base, so a part
// that stands on the ground needs y at half its height. The material key is left out when empty.
Json Shape(const std::string& name, Vector3 position, engine::MeshShape::Shape shape, Vector3 size,
           engine::Color colour, const std::string& material = "") {
  Json fields = Json::object();
  fields["shape"] = shape;
  fields["size"] = Round(size);
  fields["color"] = colour;
  if (!material.empty()) fields["material"] = material;
  Json node = RoundedNode(name, position);
  node["components"] = Json::array({Json{{"type", "MeshShape"}, {"fields", std::move(fields)}}});
  return node;
}

// Bus measures: length along z, the front at +z.
constexpr float kBusLength = 10;
constexpr float kBusWidth = 2.6f;
constexpr float kBusHeight = 2.8f;
constexpr float kWheelSize = 0.9f;
constexpr float kFloor = 0.5f;  // the body's underside

constexpr engine::Color kStudentBusColour{0.96f, 0.76f, 0.18f, 1};
constexpr engine::Color kSoldierBusColour{0.36f, 0.45f, 0.22f, 1};
constexpr engine::Color kWindowColour{0.55f, 0.75f, 0.88f, 1};
constexpr engine::Color kWheelColour{0.12f, 0.12f, 0.13f, 1};
constexpr engine::Color kLightColour{1.0f, 0.95f, 0.7f, 1};
constexpr engine::Color kExhaustColour{0.35f, 0.35f, 0.38f, 0.6f};

}  // namespace

// The body number picks the model as well as the name: 3 gives the template XueSheng_3 around the
// model XueSheng_3, so a model file of exactly that name has to exist.
Json StudentTemplatePrefab(int32_t body) {
  const std::string name = "XueSheng_" + std::to_string(body);
  return RoleTemplate(name, "CustomAI", "Student", name);
}

Json WorkerTemplatePrefab(const std::string& name) { return RoleTemplate(name, "CustomAI", "Worker", name); }

Json ChefTemplatePrefab(const std::string& name) { return RoleTemplate(name, "CustomAI", "Chef", name); }
Json TeacherTemplatePrefab(const std::string& name) { return RoleTemplate(name, "CustomAI", "Teacher", name); }
Json SuGuanTemplatePrefab(const std::string& name) { return RoleTemplate(name, "CustomAI", "SuGuan", name); }

Json SoldierTemplatePrefab() { return RoleTemplate("Soldier", "CustomAI", "Soldier", "Soldier"); }

// Unlike the other roles the agent here is a PathAgent, but it gets the same path settings from
// RoleTemplate.
Json JiaoGuanTemplatePrefab() { return RoleTemplate("JiaoGuan", "PathAgent", "JiaoGuan", "JiaoGuan"); }

// Both buses share all measures and settings; the flag changes just the body colour and the
// prefab's name.
Json BusPrefab(bool isSoldierBus) {
  using S = engine::MeshShape::Shape;
  const engine::Color body = isSoldierBus ? kSoldierBusColour : kStudentBusColour;
  Json children = Json::array();
  // 2.8 - 0.5 = 2.3 high, centred at 0.5 + 1.15 = 1.65, so the body spans 0.5 to 2.8 and leaves
  // room below for the wheels.
  const float bodyHeight = kBusHeight - kFloor;
  children.push_back(
      Shape("Body", {0, kFloor + bodyHeight * 0.5f, 0}, S::Box, {kBusWidth, bodyHeight, kBusLength}, body));
  // A band of windows along both sides and the windscreen at the front.
  children.push_back(Shape("Windows", {0, kBusHeight - 0.75f, -0.3f}, S::Box,
                           {kBusWidth + 0.04f, 0.8f, kBusLength - 1.8f}, kWindowColour));
  // Glass has to stand out from the body or it would be hidden in it: the side band is 0.02 wider
  // on each side, and the windscreen covers z 5.00 to 5.04, just ahead of the front at 5. Both end
  // at the same top edge, 2.45.
  children.push_back(Shape("Windscreen", {0, kBusHeight - 0.9f, kBusLength * 0.5f + 0.02f}, S::Box,
                           {kBusWidth - 0.3f, 1.1f, 0.04f}, kWindowColour));
  for (const auto& [name, x] : {std::pair{"LightLeft", -0.9f}, std::pair{"LightRight", 0.9f}})
    children.push_back(
        Shape(name, {x, kFloor + 0.4f, kBusLength * 0.5f + 0.03f}, S::Box, {0.4f, 0.25f, 0.04f}, kLightColour));
  // Numbers the wheels in loop order: Wheel0 and Wheel1 at the front, Wheel2 and Wheel3 at the
  // back, the -x side first in each pair. A centre at half the wheel size puts their undersides at
  // y = 0.
  int wheel = 0;
  for (float z : {kBusLength * 0.32f, -kBusLength * 0.32f})
    for (float x : {-kBusWidth * 0.5f, kBusWidth * 0.5f})
      children.push_back(Shape("Wheel" + std::to_string(wheel++), {x, kWheelSize * 0.5f, z}, S::Box,
                               {0.35f, kWheelSize, kWheelSize}, kWheelColour));
  // Sits 0.3 behind the bus's back. The Car fields below refer to this child by its name, so the
  // two must change together.
  Json exhaust = RoundedNode("WeiQi", {kBusWidth * 0.3f, 0.4f, -kBusLength * 0.5f - 0.3f});
  // The node starts switched off, so playOnAwake has no effect until the node is activated.
  exhaust["active"] = false;
  // At 12 particles a second living 0.8 seconds each, about 10 are in the air at once.
  exhaust["components"] = Json::array({Component("ParticleSystem", Json{{"loop", true},
                                                                        {"playOnAwake", true},
                                                                        {"duration", 1.0f},
                                                                        {"startLifetime", 0.8f},
                                                                        {"startSpeed", 1.0f},
                                                                        {"startSize", 0.5f},
                                                                        {"startColor", kExhaustColour},
                                                                        {"rateOverTime", 12.0f},
                                                                        {"shapeRadius", 0.2f}})});
  children.push_back(std::move(exhaust));

  Json car = Json::object();
  car["graphName"] = "InPoint Graph";
  car["maxSpeed"] = 15.0f;
  car["maxAcceleration"] = 150.0f;
  car["rotationSpeed"] = 180.0f;
  car["stoppingDistance"] = 4.0f;
  car["endReachedDistance"] = 0.5f;
  car["radius"] = 2.0f;
  // The bus keeps to its own route: it is never put onto the graph's nearest node.
  car["constrainInsideGraph"] = false;
  car["Animator"] = ".";
  car["WeiQi"] = "WeiQi";
  // The same values as maxSpeed and rotationSpeed above, given a second time under the Car's own
  // fields.
  car["CustomSpeed"] = 15.0f;
  car["CustomRotationSpeed"] = 180.0f;

  Json prefab = Json::object();
  prefab["name"] = isSoldierBus ? "SoldierBus" : "StudentBus";
  prefab["components"] =
      Json::array({Component("Animator", Json{{"controller", kBusController}}), Component("Car", std::move(car))});
  prefab["children"] = std::move(children);
  return prefab;
}

Json BusAnimatorControllerJson() {
  Json controller = Json::object();
  controller["defaultState"] = "Idle";
  controller["states"] = Json::array({Json{{"name", "Idle"}, {"length", 1.0f}, {"loop", true}},
                                      Json{{"name", "Run"}, {"length", 0.5f}, {"loop", true}}});
  // One parameter drives both directions: Run set leads from Idle to Run, Run cleared leads back.
  controller["transitions"] = Json::array(
      {Json{{"from", "Idle"}, {"to", "Run"}, {"conditions", Json::array({Json{{"parameter", "Run"}, {"mode", "If"}}})}},
       Json{{"from", "Run"},
            {"to", "Idle"},
            {"conditions", Json::array({Json{{"parameter", "Run"}, {"mode", "IfNot"}}})}}});
  return controller;
}

namespace {

// Tank measures of the first model, the front at +z; each garage level makes the model larger.
constexpr float kTankLength = 3.6f;
constexpr float kTankWidth = 2.2f;
constexpr float kTankHullHeight = 0.9f;
// Added per level, not compounded: levels 1 to 4 are scaled by 1, 1.12, 1.24 and 1.36, so the
// length goes from 3.6 to about 4.9.
constexpr float kTankGrowth = 0.12f;
// One colour per level, read at level - 1. A level added to the loop in TankPrefab needs an entry
// here too, or the read runs past the end.
constexpr engine::Color kTankColours[] = {
    {0.45f, 0.52f, 0.30f, 1}, {0.38f, 0.46f, 0.26f, 1}, {0.32f, 0.40f, 0.22f, 1}, {0.26f, 0.33f, 0.18f, 1}};
constexpr engine::Color kTrackColour{0.15f, 0.15f, 0.14f, 1};

// Takes levels from 1 to 4. Each offset and size is scaled by k, directly or through length, width
// and hull, so the parts keep touching at every level; a new measure has to be scaled as well.
Json TankModel(int32_t level) {
  using S = engine::MeshShape::Shape;
  const float k = 1 + kTankGrowth * static_cast<float>(level - 1);
  const float length = kTankLength * k, width = kTankWidth * k, hull = kTankHullHeight * k;
  const engine::Color colour = kTankColours[level - 1];
  Json node = RoundedNode("Tank_" + std::to_string(level), {0, 0, 0});
  // Each level's model has its own Animator, all with the same controller; the tank's root has
  // none.
  node["components"] = Json::array({Component("Animator", Json{{"controller", kTankController}})});
  Json children = Json::array();
  // At level 1 the tracks are centred at x = ±0.5 * (2.2 - 0.4) = ±0.9 and reach from the ground
  // to 0.6.
  for (const auto& [name, x] : {std::pair{"TrackLeft", -0.5f}, std::pair{"TrackRight", 0.5f}})
    children.push_back(
        Shape(name, {x * (width - 0.4f * k), 0.3f * k, 0}, S::Box, {0.45f * k, 0.6f * k, length}, kTrackColour));
  // The hull starts at the tracks' mid-height. At level 1 it is 1.3 wide, so its sides at ±0.65
  // just clear the tracks' inner faces at ±0.675.
  children.push_back(
      Shape("Hull", {0, 0.3f * k + hull * 0.5f, 0}, S::Box, {width - 0.9f * k, hull, length * 0.9f}, colour));
  // Hull top plus half the turret's height: at level 1, 0.3 + 0.9 + 0.3 = 1.5, so the turret rests
  // on the hull at 1.2.
  const float turretY = 0.3f * k + hull + 0.3f * k;
  children.push_back(Shape("Turret", {0, turretY, -0.2f * k}, S::Box, {1.2f * k, 0.6f * k, 1.4f * k}, colour));
  // The barrel begins at the turret's front face: at level 1 it is 2.16 long and centred at z =
  // 1.58, reaching from 0.5 to 2.66.
  children.push_back(
      Shape("Barrel", {0, turretY, 0.5f * k + length * 0.3f}, S::Box, {0.18f * k, 0.18f * k, length * 0.6f}, colour));
  node["children"] = std::move(children);
  return node;
}

}  // namespace

// The Tank component sits on the root and the four models are its children in level order, Tank_1
// first, with one active at the start.
Json TankPrefab() {
  Json tank = Json::object();
  tank["graphName"] = "InPoint Graph";
  tank["maxSpeed"] = 10.0f;
  tank["maxAcceleration"] = 100.0f;
  tank["rotationSpeed"] = 180.0f;
  tank["stoppingDistance"] = 1.0f;
  tank["endReachedDistance"] = 0.3f;
  tank["radius"] = 1.5f;
  // The tank keeps to its own routes: it is never put onto the graph's nearest node.
  tank["constrainInsideGraph"] = false;
  Json children = Json::array();
  for (int32_t level = 1; level <= 4; ++level) {
    Json model = TankModel(level);
    // The first model shows until the tank is linked to its garage.
    if (level > 1) model["active"] = false;
    children.push_back(std::move(model));
  }
  Json prefab = Json::object();
  prefab["name"] = "Tank";
  prefab["components"] = Json::array({Component("Tank", std::move(tank))});
  prefab["children"] = std::move(children);
  return prefab;
}

// There are no transitions, so nothing in this data leads from "zou" to "kaipao"; a change of
// state has to be asked for from outside the controller.
Json TankAnimatorControllerJson() {
  Json controller = Json::object();
  controller["defaultState"] = "zou";
  controller["states"] = Json::array({Json{{"name", "zou"}, {"length", 1.0f}, {"loop", true}},
                                      Json{{"name", "kaipao"}, {"length", 1.5f}, {"loop", true}}});
  return controller;
}
