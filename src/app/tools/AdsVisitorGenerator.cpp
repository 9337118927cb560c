// The ad visitors' templates and their animation controllers, from recipes in code (written by
// academy-rolemodels with the other character and vehicle content):
//
// - the car "Prefabs/AdsObjs/Cars/VCAR1": a blue car of boxes facing +z that drives along the road's far
//   lane up to the gate ("CarIn"), waits ("Parked") and drives on ("CarOut");
// - the headmaster "Prefabs/AdsObjs/SchoolMasters/XiaoZhang": the teacher's figure with a tie, standing
//   inside the gate in one of four idle poses, taking a phone call ("Call", then "Calling") while his
//   offer is up;
// - the helicopter "Prefabs/AdsObjs/Helicopters/直升机": flies in and lands across the road ("HeliIn"),
//   waits ("Landed") and takes off ("HeliOut"), its rotors turning (their own controller).
//
// Each template's root is the visitor's root; its first child carries the visitor component, its
// Animator (the "Status" integer), the ClipMotion of its clips, its tap collider, an inactive dust or fog
// effect and an inactive sparkle shown while its offer is up. The clips' own events switch the collider
// and the sparkle; the code adds the arrival and the next wait.
#include <string>
#include <vector>

#include "app/tools/GeneratedFiles.h"
#include "app/tools/RoleModelGenerator.h"
#include "engine/MathJson.h"
#include "engine/MeshShape.h"
#include "engine/ui/UIJson.h"
#include "services/AdsVisitors.h"

namespace {

using engine::Json;
using engine::Vector3;
using S = engine::MeshShape::Shape;

Json Component(const std::string& type, Json fields = Json::object()) {
  return Json{{"type", type}, {"fields", std::move(fields)}};
}

Json Part(const std::string& name, Vector3 position, Vector3 size, engine::Color colour, S shape = S::Box) {
  Json node = RoundedNode(name, position);
  node["components"] =
      Json::array({Component("MeshShape", Json{{"shape", shape}, {"size", Round(size)}, {"color", colour}})});
  return node;
}

Json Effect(const std::string& name, float y, engine::Color colour, float size, float rate, float radius,
            float lifetime, float speed) {
  Json node = RoundedNode(name, {0, y, 0});
  node["active"] = false;
  node["components"] = Json::array({Component("ParticleSystem", Json{{"loop", true},
                                                                     {"playOnAwake", true},
                                                                     {"duration", 1.0f},
                                                                     {"startLifetime", lifetime},
                                                                     {"startSpeed", speed},
                                                                     {"startSize", size},
                                                                     {"startColor", colour},
                                                                     {"rateOverTime", rate},
                                                                     {"shapeRadius", radius}})});
  return node;
}
Json Dust(const std::string& name, engine::Color colour, float size, float rate, float radius) {
  return Effect(name, 0.3f, colour, size, rate, radius, 0.9f, 1.2f);
}
// Shown while the visitor's offer is up.
Json Sparkle(float y) { return Effect("Sparkle", y, {1.0f, 0.88f, 0.3f, 0.9f}, 0.35f, 10, 0.8f, 1.0f, 0.8f); }

Json Key(float time, Vector3 position, Vector3 rotation = {}) {
  return Json{{"time", time}, {"position", position}, {"rotation", rotation}};
}
Json Clip(const std::string& state, Json keys) { return Json{{"state", state}, {"keys", std::move(keys)}}; }

Json Event(float time, const std::string& function, const std::string& parameter) {
  return Json{{"time", time}, {"function", function}, {"parameter", parameter}};
}
Json State(const std::string& name, float length, bool loop, Json events = Json::array()) {
  Json s{{"name", name}, {"length", length}, {"loop", loop}};
  if (!events.empty()) s["events"] = std::move(events);
  return s;
}
// Into `to` when "Status" equals value (from any state when from is empty).
Json OnStatus(const std::string& to, int value, const std::string& from = "") {
  Json t = Json::object();
  if (!from.empty()) t["from"] = from;
  t["to"] = to;
  t["conditions"] = Json::array({Json{{"parameter", "Status"}, {"mode", "Equals"}, {"threshold", value}}});
  return t;
}
Json AfterEnd(const std::string& from, const std::string& to) {
  return Json{{"from", from}, {"to", to}, {"exitTime", 1.0f}};
}
// The collider and the sparkle on or off.
Json Offer(float time, bool on) {
  const char* p = on ? "true" : "false";
  return Json::array({Event(time, "EnableCollider", p), Event(time, "ShowArriveParticle", p)});
}

Json Controller(const std::string& defaultState, Json states, Json transitions) {
  return Json{{"defaultState", defaultState}, {"states", std::move(states)}, {"transitions", std::move(transitions)}};
}

// A visit of arrive, stay and leave clips: the stay begins where the arrival ends, and the visitor is
// away again where the leaving ends.
Json VisitController(const std::string& in, float inLength, const std::string& stay, const std::string& out,
                     float outLength) {
  return Controller("Away",
                    Json::array({State("Away", 1, true), State(in, inLength, false, Offer(inLength, true)),
                                 State(stay, 1, true), State(out, outLength, false, Offer(0, false))}),
                    Json::array({OnStatus(in, 1, "Away"), AfterEnd(in, stay), OnStatus(out, 2, stay),
                                 OnStatus(out, 2, in), AfterEnd(out, "Away")}));
}

Json Template(const std::string& name, Json visitor) {
  Json prefab = Json::object();
  prefab["name"] = name;
  prefab["children"] = Json::array({std::move(visitor)});
  return prefab;
}

// The visitor's first child: its place before its first visit, components and parts.
Json Visitor(const std::string& name, Vector3 position, Json components, Json children) {
  Json node = RoundedNode(name, position);
  node["components"] = std::move(components);
  node["children"] = std::move(children);
  return node;
}

Json Fields(const std::string& self, int32_t slot, float firstDelay, const std::string& in, const std::string& out,
            Vector3 start, float facing) {
  return Json{{"delayTime", firstDelay},
              {"behaviourType", slot},
              {"ani", self},
              {"aniArriveName", in},
              {"levelAniName", out},
              {"startPos", start},
              {"startRotation", Vector3{0, facing, 0}},
              {"collider", self},
              {"arriveParticle", self + "/Sparkle"}};
}

// Places of the visitors on the academy of map 1: the road's far lane east of the gate, inside the gate,
// and across the road.
constexpr Vector3 kCarPlace{60, 0, -20.5f};
constexpr Vector3 kMasterPlace{43, 0, -9};
constexpr Vector3 kHelicopterPlace{30, 0, -32};

Json Car() {
  const engine::Color blue{0.22f, 0.42f, 0.84f, 1}, tyre{0.12f, 0.12f, 0.13f, 1}, lamp{1, 0.95f, 0.7f, 1};
  Json parts = Json::array({Part("Body", {0, 0.75f, 0}, {1.9f, 0.9f, 4.4f}, blue),
                            Part("Cabin", {0, 1.5f, -0.3f}, {1.7f, 0.7f, 2.3f}, blue),
                            Part("Windows", {0, 1.5f, -0.3f}, {1.74f, 0.5f, 2.0f}, {0.65f, 0.85f, 0.95f, 1}),
                            Part("LightLeft", {-0.6f, 0.8f, 2.21f}, {0.35f, 0.2f, 0.04f}, lamp),
                            Part("LightRight", {0.6f, 0.8f, 2.21f}, {0.35f, 0.2f, 0.04f}, lamp)});
  const Vector3 wheels[] = {{-0.95f, 0.38f, 1.4f}, {0.95f, 0.38f, 1.4f}, {-0.95f, 0.38f, -1.4f}, {0.95f, 0.38f, -1.4f}};
  for (int i = 0; i < 4; ++i) parts.push_back(Part("Wheel" + std::to_string(i), wheels[i], {0.3f, 0.76f, 0.76f}, tyre));
  parts.push_back(Part("Shadow", {0, 0.01f, 0}, {2.1f, 0.02f, 4.8f}, {0, 0, 0, 0.35f}));
  parts.push_back(Dust("Dust", {0.55f, 0.5f, 0.45f, 0.6f}, 0.8f, 16, 1));
  parts.push_back(Sparkle(2.6f));
  Json fields = Fields("Car", 2, 20, "CarIn", "CarOut", kCarPlace, 90);
  fields["_startPos"] = Json{{"1", kCarPlace}};
  fields["particle"] = "Car/Dust";
  fields["bone"] = "Car";
  fields["comeSound"] = "YiDong";
  fields["leaveSound"] = "YiDong";
  // Local z runs along the road (the root turns the car to face east).
  Json motion =
      Json::array({Clip("CarIn", Json::array({Key(0, {0, 0, -120}), Key(0.8f, {0, 0, -8}), Key(1, {0, 0, 0})})),
                   Clip("CarOut", Json::array({Key(0, {0, 0, 0}), Key(0.2f, {0, 0, 6}), Key(1, {0, 0, 130})}))});
  return Template("VCAR1", Visitor("Car", {0, 0, -120},
                                   Json::array({Component("Animator", Json{{"controller", "AdsCar"}}),
                                                Component("ClipMotion", Json{{"clips", std::move(motion)}}),
                                                Component("BoxCollider", Json{{"center", Vector3{0, 1, 0}},
                                                                              {"size", Vector3{2.4f, 2.4f, 5}}}),
                                                Component("AdsCar", std::move(fields))}),
                                   std::move(parts)));
}

Json SchoolMaster() {
  Json phone = Part("CellPhone", {0.3f, 1.55f, 0.12f}, {0.08f, 0.16f, 0.03f}, {0.15f, 0.17f, 0.2f, 1});
  phone["active"] = false;
  Json parts = Json::array({Json{{"name", "Model"}, {"prefab", std::string(kRoleModelsFolder) + "/LaoShi_0"}},
                            Part("Tie", {0, 1.25f, 0.16f}, {0.09f, 0.3f, 0.02f}, {0.78f, 0.16f, 0.16f, 1}),
                            std::move(phone), Sparkle(2.4f)});
  Json fields = Fields("SchoolMaster", 4, 30, "Call", "", kMasterPlace, 180);
  fields["_startPos"] = Json{{"1", kMasterPlace}};
  fields["callSound"] = "LingSheng";
  fields["cellPhone"] = "SchoolMaster/CellPhone";
  auto sway = [](float degrees) {
    return Json::array({Key(0, {}, {0, -degrees, 0}), Key(0.5f, {}, {0, degrees, 0}), Key(1, {}, {0, -degrees, 0})});
  };
  Json motion = Json::array({Clip("Idle2", sway(15)),
                             Clip("Idle3", Json::array({Key(0, {}), Key(0.5f, {0, 0.06f, 0}), Key(1, {})})),
                             Clip("Calling", sway(8))});
  return Template("XiaoZhang", Visitor("SchoolMaster", {0, 0, 0},
                                       Json::array({Component("Animator", Json{{"controller", "AdsSchoolMaster"}}),
                                                    Component("ClipMotion", Json{{"clips", std::move(motion)}}),
                                                    Component("BoxCollider", Json{{"center", Vector3{0, 1, 0}},
                                                                                  {"size", Vector3{1.4f, 2.2f, 1.4f}}}),
                                                    Component("AdsSchoolMaster", std::move(fields))}),
                                       std::move(parts)));
}

Json SchoolMasterController() {
  Json states = Json::array();
  Json transitions = Json::array();
  for (int i = 1; i <= 4; ++i) {
    states.push_back(State("Idle" + std::to_string(i), 2, true, Offer(0, false)));
    transitions.push_back(OnStatus("Idle" + std::to_string(i), i));
  }
  for (int i = 1; i <= 4; ++i)
    transitions.push_back(OnStatus("Call", AdsSchoolMaster::kCallStatus, "Idle" + std::to_string(i)));
  states.push_back(State("Call", 1, false, Offer(0.2f, true)));
  states.push_back(State("Calling", 2, true));
  transitions.push_back(AfterEnd("Call", "Calling"));
  return Controller("Idle1", std::move(states), std::move(transitions));
}

Json Helicopter() {
  const engine::Color green{0.3f, 0.45f, 0.3f, 1}, dark{0.15f, 0.15f, 0.16f, 1}, blur{0.2f, 0.2f, 0.22f, 0.35f},
      metal{0.2f, 0.2f, 0.2f, 1};
  Json turn = Json::array();
  for (const char* state : {"Spin", "Slow"})
    turn.push_back(
        Clip(state, Json::array({Key(0, {}, {0, 0, 0}), Key(0.5f, {}, {0, 180, 0}), Key(1, {}, {0, 360, 0})})));
  Json rotor = RoundedNode("Rotor", {0, 2.6f, 0});
  rotor["components"] = Json::array({Component("Animator", Json{{"controller", "AdsHelicopterFan"}}),
                                     Component("ClipMotion", Json{{"clips", std::move(turn)}})});
  // The blurred discs stand for spinning rotors: a helicopter at rest shows its blades only.
  Json fanBlur = Part("FanShadow", {}, {7.5f, 0.02f, 7.5f}, blur, S::Cylinder);
  fanBlur["active"] = false;
  rotor["children"] = Json::array({Part("Fan", {}, {7.5f, 0.06f, 0.35f}, dark), std::move(fanBlur)});
  Json tail = RoundedNode("TailRotor", {0.25f, 1.9f, -5.2f});
  Json tailBlur = Part("SmallFanShadow", {}, {0.02f, 1.5f, 1.5f}, blur, S::Cylinder);
  tailBlur["rotation"] = Vector3{0, 0, 90};
  tailBlur["active"] = false;
  tail["children"] = Json::array({Part("SmallFan", {}, {0.05f, 1.5f, 0.2f}, dark), std::move(tailBlur)});
  Json parts = Json::array({Part("Body", {0, 1.4f, 0}, {2.0f, 1.9f, 4.0f}, green),
                            Part("Cockpit", {0, 1.6f, 1.9f}, {1.7f, 1.2f, 0.6f}, {0.6f, 0.8f, 0.9f, 1}),
                            Part("Tail", {0, 1.8f, -3.6f}, {0.5f, 0.5f, 3.6f}, green),
                            Part("Fin", {0, 2.3f, -5.2f}, {0.15f, 1.1f, 0.7f}, green),
                            Part("SkidLeft", {-0.9f, 0.1f, 0}, {0.12f, 0.12f, 3.6f}, metal),
                            Part("SkidRight", {0.9f, 0.1f, 0}, {0.12f, 0.12f, 3.6f}, metal),
                            Part("Mast", {0, 2.45f, 0}, {0.2f, 0.3f, 0.2f}, metal), std::move(rotor), std::move(tail),
                            Part("Shadow", {0, 0.01f, 0}, {2.4f, 0.02f, 4.6f}, {0, 0, 0, 0.3f}),
                            Dust("Fog", {0.8f, 0.78f, 0.72f, 0.55f}, 1.4f, 24, 3), Sparkle(3.6f)});
  // The soldiers' offer: a helicopter of new recruits.
  Json fields = Fields("Helicopter", 14, 45, "HeliIn", "HeliOut", kHelicopterPlace, 90);
  fields["helicoptersFan"] = "Helicopter/Rotor";
  fields["fan"] = "Helicopter/Rotor/Fan";
  fields["smalFan"] = "Helicopter/TailRotor/SmallFan";
  fields["fanShadow"] = "Helicopter/Rotor/FanShadow";
  fields["smallFanShadow"] = "Helicopter/TailRotor/SmallFanShadow";
  fields["comeSound"] = "FeiJi";
  fields["leaveSound"] = "FeiJi";
  fields["fogParticle"] = "Helicopter/Fog";
  Json motion = Json::array({Clip("HeliIn", Json::array({Key(0, {0, 70, -60}), Key(0.7f, {0, 6, -4}), Key(1, {})})),
                             Clip("HeliOut", Json::array({Key(0, {}), Key(0.25f, {0, 5, 0}), Key(1, {0, 80, 70})}))});
  return Template(
      "直升机",
      Visitor("Helicopter", {0, 80, -60},
              Json::array({Component("Animator", Json{{"controller", "AdsHelicopter"}}),
                           Component("ClipMotion", Json{{"clips", std::move(motion)}}),
                           Component("BoxCollider", Json{{"center", Vector3{0, 1.5f, 0}}, {"size", Vector3{3, 3, 6}}}),
                           Component("AdsHelicopter", std::move(fields))}),
              std::move(parts)));
}

}  // namespace

std::vector<RoleAsset> AdsVisitorAssets() {
  return {
      {AdsCar::ResPath, Car()},
      {"Animations/AdsCar", VisitController("CarIn", 6, "Parked", "CarOut", 5)},
      {AdsSchoolMaster::ResPath, SchoolMaster()},
      {"Animations/AdsSchoolMaster", SchoolMasterController()},
      {AdsHelicopter::ResPath, Helicopter()},
      {"Animations/AdsHelicopter", VisitController("HeliIn", 8, "Landed", "HeliOut", 7)},
      {"Animations/AdsHelicopterFan",
       Controller("Spin", Json::array({State("Spin", 0.3f, true), State("Slow", 1.2f, true)}),
                  Json::array({OnStatus("Slow", 1), OnStatus("Spin", 2)}))},
  };
}
