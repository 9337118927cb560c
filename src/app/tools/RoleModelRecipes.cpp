// The looks of the character models and of the held objects.
//
// A figure stands on its origin and faces +z: legs to 0.8, body to 1.4, a large head to about 1.9, hands
// hanging at the sides at 0.8; the whole figure is drawn half as large again (kFigureScale), so that the
// people read from high above at the view's usual zoom. Each kind has its own clothes colour and a mark
// of its own (a cap, a chef's hat, a red cross, an apron). The bones are empty objects: the held objects
// are put at them.
#include <cmath>

#include "app/tools/GeneratedFiles.h"
#include "app/tools/RoleModelGenerator.h"
#include "engine/Math.h"
#include "engine/MathJson.h"
#include "engine/MeshShape.h"
#include "simulation/Spawner.h"

namespace {

using engine::Color;
using engine::Json;
using engine::Vector3;
using Solid = engine::MeshShape::Shape;

constexpr Color kSkin{0.96f, 0.80f, 0.66f};
constexpr Color kHair{0.24f, 0.16f, 0.11f};
constexpr Color kShoes{0.14f, 0.12f, 0.11f};
constexpr Color kWhite{0.96f, 0.96f, 0.95f};
constexpr Color kRed{0.86f, 0.16f, 0.16f};
constexpr Color kEyes{0.12f, 0.1f, 0.1f};
// How much larger than the figure's measures it is drawn; the instructor stands out a little more.
constexpr float kFigureScale = 1.45f;
constexpr float kInstructorScale = 1.6f;
constexpr Color kCheek{0.98f, 0.45f, 0.55f};
constexpr Color kSoldierLu{0.36f, 0.45f, 0.22f};

Json ShapeNode(const std::string& name, Solid solid, Vector3 position, Vector3 size, Color colour,
               const std::string& material = "") {
  Json fields = Json::object();
  fields["shape"] = solid;
  fields["size"] = Round(size);
  fields["color"] = colour;
  fields["material"] = material;
  Json node = RoundedNode(name, position);
  node["components"] = Json::array({Json{{"type", "MeshShape"}, {"fields", std::move(fields)}}});
  return node;
}

Json Box(const std::string& name, Vector3 position, Vector3 size, Color colour, const std::string& material = "") {
  return ShapeNode(name, Solid::Box, position, size, colour, material);
}

Json Cylinder(const std::string& name, Vector3 position, float diameter, float height, Color colour,
              const std::string& material = "") {
  return ShapeNode(name, Solid::Cylinder, position, {diameter, height, diameter}, colour, material);
}

// The bone chain, parents before children, with positions relative to the parent.
struct Bone {
  const char* name;
  int parent;  // index in kBones, -1 for the root of the chain
  Vector3 local;
};
constexpr Bone kBones[] = {
    {"Bip001", -1, {0, 0.78f, 0}},
    {"Bip001 Pelvis", 0, {0, 0, 0}},
    {"Bip001 Spine", 1, {0, 0.12f, 0}},
    {"Bip001 Neck", 2, {0, 0.50f, 0}},
    {"Bip001 Head", 3, {0, 0.17f, 0}},
    {"Bip001 L Clavicle", 3, {-0.08f, 0, 0}},
    {"Bip001 L UpperArm", 5, {-0.28f, -0.02f, 0}},
    {"Bip001 L Forearm", 6, {0, -0.28f, 0}},
    {"Bip001 L Hand", 7, {0, -0.30f, 0}},
    {"Bip001 R Clavicle", 3, {0.08f, 0, 0}},
    {"Bip001 R UpperArm", 9, {0.28f, -0.02f, 0}},
    {"Bip001 R Forearm", 10, {0, -0.28f, 0}},
    {"Bip001 R Hand", 11, {0, -0.30f, 0}},
    {"Bip001 R Finger0", 12, {0, -0.06f, 0.05f}},
};
constexpr int kBoneCount = static_cast<int>(sizeof(kBones) / sizeof(kBones[0]));

Vector3 BoneInModel(const char* name) {
  for (int i = 0; i < kBoneCount; ++i) {
    if (std::string(kBones[i].name) != name) continue;
    Vector3 p{};
    for (int b = i; b >= 0; b = kBones[b].parent) p = p + kBones[b].local;
    return p;
  }
  return {};
}

Json BoneNode(int index) {
  Json node = RoundedNode(kBones[index].name, kBones[index].local);
  Json children = Json::array();
  for (int i = index + 1; i < kBoneCount; ++i)
    if (kBones[i].parent == index) children.push_back(BoneNode(i));
  if (!children.empty()) node["children"] = std::move(children);
  return node;
}

// The bone a held object's folder puts it at.
const char* BoneOfPiece(const std::string& piece) {
  if (piece == "LHAND") return "Bip001 L Hand";
  if (piece == "RHAND") return "Bip001 R Hand";
  if (piece == "SPINE") return "Bip001 Spine";
  if (piece == "HEAD") return "Bip001 Head";
  return nullptr;
}

std::vector<std::string> Pieces(const std::string& name) {
  std::vector<std::string> out(1);
  for (char c : name) {
    if (c == '_')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// The shapes of a held object around its bone, by what the name says after its bone piece.
Json HeldShapes(const std::string& what) {
  const Color wood{0.62f, 0.42f, 0.22f}, steel{0.78f, 0.80f, 0.84f}, dark{0.18f, 0.18f, 0.18f};
  Json s = Json::array();
  if (what == "BaoGuo") {  // parcel
    s.push_back(Box("Box", {0, 0.02f, 0.18f}, {0.34f, 0.26f, 0.28f}, {0.72f, 0.52f, 0.30f}));
    s.push_back(Box("Tape", {0, 0.02f, 0.18f}, {0.35f, 0.27f, 0.06f}, {0.92f, 0.82f, 0.52f}));
  } else if (what == "CanPan") {  // tray with a meal
    s.push_back(Box("Tray", {0, 0.02f, 0.22f}, {0.42f, 0.04f, 0.30f}, {0.74f, 0.76f, 0.80f}));
    s.push_back(Cylinder("Bowl", {-0.06f, 0.08f, 0.22f}, 0.16f, 0.08f, {0.95f, 0.62f, 0.22f}));
    s.push_back(Box("Greens", {0.11f, 0.065f, 0.2f}, {0.1f, 0.05f, 0.1f}, {0.35f, 0.70f, 0.30f}));
  } else if (what == "Shu") {  // book
    s.push_back(Box("Cover", {0, 0.05f, 0.1f}, {0.07f, 0.28f, 0.22f}, {0.80f, 0.22f, 0.20f}));
  } else if (what == "LanZi") {  // shopping basket
    s.push_back(Box("Handle", {0, -0.06f, 0.06f}, {0.04f, 0.16f, 0.04f}, {0.70f, 0.14f, 0.12f}));
    s.push_back(Box("Basket", {0, -0.22f, 0.06f}, {0.34f, 0.18f, 0.24f}, {0.86f, 0.24f, 0.20f}));
    s.push_back(Box("Goods", {0.05f, -0.11f, 0.06f}, {0.12f, 0.06f, 0.12f}, {0.95f, 0.85f, 0.30f}));
  } else if (what == "YaoPing") {  // medicine bottle
    s.push_back(Cylinder("Bottle", {0, 0.1f, 0.06f}, 0.1f, 0.18f, kWhite));
    s.push_back(Cylinder("Cap", {0, 0.21f, 0.06f}, 0.1f, 0.04f, kRed));
  } else if (what == "YinLiao") {  // drink
    s.push_back(Cylinder("Cup", {0, 0.08f, 0.06f}, 0.1f, 0.2f, {0.95f, 0.55f, 0.15f}));
    s.push_back(Box("Straw", {0.02f, 0.22f, 0.06f}, {0.02f, 0.08f, 0.02f}, kWhite));
  } else if (what == "LanQiu") {  // basketball
    s.push_back(Cylinder("Ball", {0, 0, 0.16f}, 0.26f, 0.26f, {0.95f, 0.48f, 0.10f}));
    s.push_back(Cylinder("Seam", {0, 0, 0.16f}, 0.266f, 0.03f, dark));
  } else if (what == "YongMao") {  // swimming cap
    s.push_back(Cylinder("Cap", {0, 0.16f, 0}, 0.44f, 0.16f, {0.15f, 0.50f, 0.95f}));
  } else if (what == "MaoJin") {  // towel on the head
    s.push_back(Box("Towel", {0, 0.21f, 0}, {0.44f, 0.08f, 0.4f}, {0.97f, 0.97f, 0.92f}));
    s.push_back(Box("Flap", {0, 0.08f, -0.2f}, {0.3f, 0.2f, 0.05f}, {0.97f, 0.97f, 0.92f}));
  } else if (what == "QiangXie") {  // training rifle
    s.push_back(Box("Stock", {0, 0, -0.05f}, {0.09f, 0.1f, 0.25f}, wood));
    s.push_back(Box("Body", {0, 0.04f, 0.2f}, {0.08f, 0.12f, 0.5f}, dark));
    s.push_back(Box("Barrel", {0, 0.07f, 0.58f}, {0.04f, 0.04f, 0.3f}, dark));
  } else if (what == "BQ_03") {  // battle rifle, with the muzzle flash
    s.push_back(Box("Stock", {0, 0, -0.05f}, {0.08f, 0.1f, 0.22f}, {0.30f, 0.34f, 0.26f}));
    s.push_back(Box("Body", {0, 0.04f, 0.2f}, {0.08f, 0.12f, 0.46f}, dark));
    s.push_back(Box("Barrel", {0, 0.07f, 0.58f}, {0.04f, 0.04f, 0.34f}, dark));
    Json flash = RoundedNode("FX", {0, 0.07f, 0.78f});
    flash["active"] = false;
    flash["components"] = Json::array({Json{{"type", "ParticleSystem"}}});
    s.push_back(std::move(flash));
  } else if (what == "GuoChan") {  // spatula
    s.push_back(Box("Handle", {0, 0.02f, 0.12f}, {0.04f, 0.04f, 0.3f}, wood));
    s.push_back(Box("Blade", {0, 0.02f, 0.32f}, {0.14f, 0.02f, 0.14f}, steel));
  } else if (what == "FanShao") {  // rice scoop
    s.push_back(Box("Handle", {0, 0.02f, 0.12f}, {0.04f, 0.04f, 0.3f}, wood));
    s.push_back(Cylinder("Scoop", {0, 0.02f, 0.32f}, 0.14f, 0.04f, steel));
  } else if (what == "TingZhenQi") {  // stethoscope
    s.push_back(Cylinder("Chest", {0, 0, 0.12f}, 0.08f, 0.03f, steel));
    s.push_back(Box("Tube", {0, 0, 0.03f}, {0.02f, 0.02f, 0.16f}, dark));
  } else if (what == "JiaoBian") {  // pointer
    s.push_back(Box("Stick", {0, 0.05f, 0.3f}, {0.03f, 0.03f, 0.7f}, wood));
    s.push_back(Box("Tip", {0, 0.05f, 0.66f}, {0.04f, 0.04f, 0.06f}, kRed));
  } else if (what == "YaShua") {  // toothbrush
    s.push_back(Box("Handle", {0, 0.03f, 0.1f}, {0.03f, 0.03f, 0.2f}, {0.35f, 0.65f, 0.95f}));
    s.push_back(Box("Bristles", {0, 0.055f, 0.18f}, {0.04f, 0.03f, 0.05f}, kWhite));
  } else if (what == "MADAI") {  // sack carried on the back
    s.push_back(Box("Sack", {0, 0.26f, -0.31f}, {0.5f, 0.5f, 0.26f}, {0.86f, 0.76f, 0.55f}));
    s.push_back(Box("Tie", {0, 0.53f, -0.31f}, {0.16f, 0.06f, 0.12f}, {0.60f, 0.45f, 0.28f}));
  } else if (what == "LGXIANG") {  // suitcase pulled along on its wheels
    s.push_back(Box("Handle", {0.12f, -0.14f, -0.08f}, {0.04f, 0.3f, 0.04f}, dark));
    s.push_back(Box("Case", {0.2f, -0.54f, -0.1f}, {0.38f, 0.5f, 0.18f}, {0.25f, 0.45f, 0.78f}));
  } else if (what == "ZHONG") {  // hand bell
    s.push_back(Box("Handle", {0, 0, 0.1f}, {0.04f, 0.14f, 0.04f}, wood));
    s.push_back(Cylinder("Bell", {0, -0.13f, 0.1f}, 0.18f, 0.16f, {0.95f, 0.78f, 0.20f}));
  } else if (what == "SAOBA") {  // broom
    s.push_back(Box("Stick", {0, -0.25f, 0.12f}, {0.04f, 1.1f, 0.04f}, wood));
    s.push_back(Box("Brush", {0, -0.72f, 0.16f}, {0.28f, 0.16f, 0.1f}, {0.86f, 0.76f, 0.40f}));
  } else {  // something small in the hand
    s.push_back(Box("Thing", {0, 0, 0.12f}, {0.2f, 0.2f, 0.2f}, {0.6f, 0.6f, 0.6f}));
  }
  return s;
}

// What a held object's name says after its bone piece: "Dj_001_RHAND_BaoGuo" -> "BaoGuo".
std::string HeldWhat(const std::string& name) {
  const std::vector<std::string> pieces = Pieces(name);
  std::string what;
  for (size_t i = 3; i < pieces.size(); ++i) what += (what.empty() ? "" : "_") + pieces[i];
  return what;
}

// The clothes and marks of a kind of person.
struct Outfit {
  Color top;
  Color bottom;
};

Outfit OutfitOf(RoleLook look) {
  switch (look) {
    case RoleLook::Student:
      return {{0.25f, 0.60f, 0.95f}, {0.15f, 0.18f, 0.35f}};
    case RoleLook::Courier:
      return {{0.98f, 0.78f, 0.15f}, {0.42f, 0.30f, 0.18f}};
    case RoleLook::Cashier:
      return {{0.86f, 0.18f, 0.18f}, {0.16f, 0.16f, 0.18f}};
    case RoleLook::Teacher:
      return {{0.45f, 0.28f, 0.62f}, {0.22f, 0.20f, 0.26f}};
    case RoleLook::Doctor:
      return {{0.96f, 0.96f, 0.96f}, {0.55f, 0.75f, 0.86f}};
    case RoleLook::Cook:
      return {{0.98f, 0.98f, 0.94f}, {0.18f, 0.18f, 0.18f}};
    case RoleLook::Supervisor:
      return {{0.64f, 0.50f, 0.28f}, {0.30f, 0.28f, 0.22f}};
    case RoleLook::Registrar:
      return {{0.10f, 0.62f, 0.58f}, {0.20f, 0.22f, 0.26f}};
    case RoleLook::Soldier:
      return {kSoldierLu, kSoldierLu};
    case RoleLook::Instructor:
      return {{0.18f, 0.30f, 0.16f}, {0.16f, 0.24f, 0.14f}};
  }
  return {kWhite, kWhite};
}

// The marks that tell a kind apart besides its colours.
void AddMarks(RoleLook look, Json& c) {
  switch (look) {
    case RoleLook::Courier:
      c.push_back(Cylinder("Cap", {0, 1.9f, 0}, 0.5f, 0.12f, {0.98f, 0.78f, 0.15f}));
      c.push_back(Box("CapPeak", {0, 1.86f, 0.3f}, {0.3f, 0.03f, 0.18f}, {0.85f, 0.62f, 0.10f}));
      break;
    case RoleLook::Cashier:
      c.push_back(Box("Apron", {0, 1.02f, 0.18f}, {0.46f, 0.5f, 0.03f}, {0.22f, 0.62f, 0.32f}));
      break;
    case RoleLook::Teacher:
      c.push_back(Box("Shirt", {0, 1.22f, 0.175f}, {0.16f, 0.34f, 0.02f}, kWhite));
      c.push_back(Box("Tie", {0, 1.18f, 0.185f}, {0.06f, 0.3f, 0.02f}, kRed));
      break;
    case RoleLook::Doctor:
      c.push_back(Box("Npc_CoatTail", {0, 0.68f, 0}, {0.6f, 0.24f, 0.36f}, kWhite));
      c.push_back(Box("CrossV", {-0.14f, 1.26f, 0.175f}, {0.06f, 0.18f, 0.02f}, kRed));
      c.push_back(Box("CrossH", {-0.14f, 1.26f, 0.175f}, {0.18f, 0.06f, 0.02f}, kRed));
      break;
    case RoleLook::Cook:
      c.push_back(Cylinder("HatBand", {0, 1.88f, 0}, 0.48f, 0.1f, kWhite));
      c.push_back(Cylinder("ChefHat", {0, 2.08f, 0}, 0.44f, 0.32f, kWhite));
      c.push_back(Box("Scarf", {0, 1.41f, 0.02f}, {0.3f, 0.06f, 0.3f}, kRed));
      break;
    case RoleLook::Supervisor:
      c.push_back(Box("Armband", {-0.36f, 1.24f, 0}, {0.18f, 0.1f, 0.2f}, kRed));
      break;
    case RoleLook::Registrar:
      c.push_back(Box("Badge", {0.12f, 1.28f, 0.175f}, {0.12f, 0.08f, 0.02f}, kWhite));
      c.push_back(Box("Collar", {0, 1.38f, 0.02f}, {0.32f, 0.05f, 0.3f}, kWhite));
      break;
    case RoleLook::Soldier:
      c.push_back(Cylinder("Npc_Helmet", {0, 1.88f, 0}, 0.54f, 0.18f, kSoldierLu, "NPC_MICAI1"));
      c.push_back(Box("Belt", {0, 0.81f, 0}, {0.58f, 0.06f, 0.36f}, {0.22f, 0.18f, 0.12f}));
      break;
    case RoleLook::Instructor:
      c.push_back(Cylinder("CapBand", {0, 1.86f, 0}, 0.5f, 0.09f, kRed));
      c.push_back(Cylinder("CapTop", {0, 1.94f, 0}, 0.56f, 0.08f, {0.18f, 0.30f, 0.16f}));
      c.push_back(Box("CapPeak", {0, 1.82f, 0.3f}, {0.34f, 0.03f, 0.16f}, kShoes));
      c.push_back(Box("Armband", {-0.36f, 1.24f, 0}, {0.18f, 0.1f, 0.2f}, kRed));
      c.push_back(Box("Belt", {0, 0.81f, 0}, {0.58f, 0.06f, 0.36f}, kShoes));
      break;
    case RoleLook::Student:
      break;
  }
}

// The marks of a kind of staff that shares its model with another kind: the kind's own look over the
// model's clothes.
Json KindMarks(RoleID kind) {
  Json c = Json::array();
  switch (kind) {
    case RoleID::KuaiDiYuan:
      AddMarks(RoleLook::Courier, c);
      break;
    case RoleID::GuiTaiYuan:  // the counter clerk: a green vest and a green visor
      c.push_back(Box("Vest", {0, 1.12f, 0}, {0.6f, 0.52f, 0.38f}, {0.18f, 0.55f, 0.36f}));
      c.push_back(Box("VestBadge", {0.13f, 1.24f, 0.195f}, {0.12f, 0.08f, 0.02f}, kWhite));
      c.push_back(Box("Visor", {0, 1.85f, 0.22f}, {0.5f, 0.04f, 0.22f}, {0.18f, 0.55f, 0.36f}));
      break;
    case RoleID::ShouYinYuan:
      AddMarks(RoleLook::Cashier, c);
      break;
    case RoleID::Swim:  // the pool's attendant: a yellow vest, a blue cap and a whistle
      c.push_back(Box("Vest", {0, 1.12f, 0}, {0.6f, 0.52f, 0.38f}, {0.98f, 0.84f, 0.12f}));
      c.push_back(Box("VestCross", {0, 1.18f, 0.195f}, {0.26f, 0.08f, 0.02f}, kRed));
      c.push_back(Cylinder("SwimCap", {0, 1.86f, 0}, 0.5f, 0.14f, {0.15f, 0.5f, 0.95f}));
      c.push_back(Box("Whistle", {0, 1.34f, 0.2f}, {0.06f, 0.06f, 0.06f}, {0.8f, 0.82f, 0.86f}));
      break;
    case RoleID::ChuShi:
      AddMarks(RoleLook::Cook, c);
      break;
    case RoleID::DaFan:  // the canteen server: a red cap and a red apron
      c.push_back(Box("Cap", {0, 1.87f, 0}, {0.5f, 0.12f, 0.46f}, kRed));
      c.push_back(Box("Apron", {0, 1.0f, 0.18f}, {0.48f, 0.6f, 0.03f}, kRed));
      break;
    case RoleID::DengJiYuan:
      AddMarks(RoleLook::Registrar, c);
      break;
    case RoleID::TuShuGuan:  // the librarian: a brown cardigan and glasses
      c.push_back(Box("Cardigan", {0, 1.12f, 0}, {0.6f, 0.56f, 0.38f}, {0.5f, 0.34f, 0.22f}));
      c.push_back(Box("GlassL", {-0.1f, 1.66f, 0.23f}, {0.14f, 0.11f, 0.02f}, kEyes));
      c.push_back(Box("GlassR", {0.1f, 1.66f, 0.23f}, {0.14f, 0.11f, 0.02f}, kEyes));
      break;
    default:
      break;
  }
  return c;
}

// The student's two switches: blushing cheeks, and bare skin with a towel over the clothes.
void AddStudentSwitches(Json& c) {
  Json blush = RoundedNode("_ExpressionSwitch", {0, 0, 0});
  blush["active"] = false;
  blush["children"] = Json::array({Box("CheekL", {-0.14f, 1.54f, 0.215f}, {0.1f, 0.06f, 0.02f}, kCheek),
                                   Box("CheekR", {0.14f, 1.54f, 0.215f}, {0.1f, 0.06f, 0.02f}, kCheek)});
  c.push_back(std::move(blush));
  Json bare = RoundedNode("_clothT", {0, 0, 0});
  bare["active"] = false;
  bare["children"] = Json::array({Box("Skin", {0, 1.11f, 0}, {0.58f, 0.64f, 0.36f}, kSkin),
                                  Box("SkinArmL", {-0.36f, 1.13f, 0}, {0.17f, 0.56f, 0.19f}, kSkin),
                                  Box("SkinArmR", {0.36f, 1.13f, 0}, {0.17f, 0.56f, 0.19f}, kSkin),
                                  Box("Towel", {0, 0.84f, 0}, {0.6f, 0.22f, 0.38f}, kWhite)});
  c.push_back(std::move(bare));
}

}  // namespace

Json HeldObjectPrefab(const std::string& name) {
  Json prefab = Json::object();
  prefab["name"] = name;
  prefab["children"] = HeldShapes(HeldWhat(name));
  return prefab;
}

Json RoleModelPrefab(const RoleModelTemplate& model) {
  const Outfit outfit = OutfitOf(model.look);
  // The soldier's clothes take their barracks' material; the others' clothes have none.
  const std::string cloth = model.look == RoleLook::Soldier ? "NPC_MICAI1" : "";
  const bool skirt = model.body == 1;

  Json c = Json::array();
  c.push_back(BoneNode(0));
  if (skirt) {
    c.push_back(Box("LegL", {-0.12f, 0.4f, 0}, {0.18f, 0.72f, 0.2f}, kShoes));
    c.push_back(Box("LegR", {0.12f, 0.4f, 0}, {0.18f, 0.72f, 0.2f}, kShoes));
    c.push_back(Box("Npc_Skirt", {0, 0.66f, 0}, {0.62f, 0.3f, 0.4f}, outfit.bottom, cloth));
  } else {
    c.push_back(Box("Npc_LegL", {-0.13f, 0.44f, 0}, {0.22f, 0.72f, 0.24f}, outfit.bottom, cloth));
    c.push_back(Box("Npc_LegR", {0.13f, 0.44f, 0}, {0.22f, 0.72f, 0.24f}, outfit.bottom, cloth));
  }
  c.push_back(Box("ShoeL", {-0.13f, 0.05f, 0.03f}, {0.24f, 0.1f, 0.32f}, kShoes));
  c.push_back(Box("ShoeR", {0.13f, 0.05f, 0.03f}, {0.24f, 0.1f, 0.32f}, kShoes));
  c.push_back(Box("Npc_Body", {0, 1.1f, 0}, {0.56f, 0.62f, 0.34f}, outfit.top, cloth));
  c.push_back(Box("Npc_ArmL", {-0.36f, 1.13f, 0}, {0.16f, 0.54f, 0.18f}, outfit.top, cloth));
  c.push_back(Box("Npc_ArmR", {0.36f, 1.13f, 0}, {0.16f, 0.54f, 0.18f}, outfit.top, cloth));
  c.push_back(Box("HandL", BoneInModel("Bip001 L Hand"), {0.15f, 0.15f, 0.15f}, kSkin));
  c.push_back(Box("HandR", BoneInModel("Bip001 R Hand"), {0.15f, 0.15f, 0.15f}, kSkin));
  c.push_back(Box("Head", {0, 1.62f, 0}, {0.46f, 0.42f, 0.42f}, kSkin));
  // Eyes on the face, hair over the top and the back of the head, so the figure's facing shows from above.
  c.push_back(Box("EyeL", {-0.1f, 1.66f, 0.215f}, {0.06f, 0.09f, 0.02f}, kEyes));
  c.push_back(Box("EyeR", {0.1f, 1.66f, 0.215f}, {0.06f, 0.09f, 0.02f}, kEyes));
  c.push_back(Box("Hair", {0, 1.85f, -0.02f}, {0.5f, 0.12f, 0.46f}, kHair));
  if (skirt)
    c.push_back(Box("HairBack", {0, 1.55f, -0.23f}, {0.5f, 0.56f, 0.08f}, kHair));
  else
    c.push_back(Box("HairBack", {0, 1.7f, -0.22f}, {0.48f, 0.3f, 0.06f}, kHair));
  // A model of several kinds of staff carries each kind's marks as "Look_<kind>"; the first kind's show
  // until the spawner makes the model for another kind.
  std::vector<RoleID> kinds;
  for (RoleID r : model.roles)
    if (r != RoleID::EveryOne) kinds.push_back(r);
  if (kinds.size() > 1) {
    for (size_t k = 0; k < kinds.size(); ++k) {
      Json look = RoundedNode(std::string(Spawner::kKindLookPrefix) + ToString(kinds[k]), {0, 0, 0});
      if (k > 0) look["active"] = false;
      look["children"] = KindMarks(kinds[k]);
      c.push_back(std::move(look));
    }
  } else {
    AddMarks(model.look, c);
  }
  if (model.look == RoleLook::Student) AddStudentSwitches(c);
  for (const std::string& name : model.carried) {
    const std::vector<std::string> pieces = Pieces(name);
    const char* bone = pieces.size() >= 3 ? BoneOfPiece(pieces[2]) : nullptr;
    Json held = RoundedNode(name, bone ? BoneInModel(bone) : Vector3{});
    held["active"] = false;
    held["children"] = HeldShapes(HeldWhat(name));
    c.push_back(std::move(held));
  }

  Json prefab = Json::object();
  prefab["name"] = model.name;
  const float scale = model.look == RoleLook::Instructor ? kInstructorScale : kFigureScale;
  prefab["scale"] = Vector3{scale, scale, scale};
  Json animator = Json::object();
  animator["controller"] = model.controller;
  prefab["components"] = Json::array({Json{{"type", "Animator"}, {"fields", std::move(animator)}}});
  prefab["children"] = std::move(c);
  return prefab;
}
