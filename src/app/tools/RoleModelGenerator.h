#pragma once
// Builds the content the characters are made of, from recipes in code and the tables:
//
// - one model per character template, "Prefabs/RoleModels/<template name>": a little figure of boxes and
//   cylinders about 1.7 tall standing on its origin and facing +z, coloured by its kind of person, with an
//   Animator on its root, the bone chain "Bip001/Bip001 Pelvis/Bip001 Spine/..." (empty objects at the
//   hands, the spine and the head, where held objects are put), its clothes as shapes named "Npc_..."
//   and, where the kind has them, held objects carried as inactive "Dj_..." children. A role template
//   nests the model as its first child. Student models carry two inactive switches: "_ExpressionSwitch"
//   (blushing cheeks) and "_clothT" (the undressed look: bare skin and a towel), shown while the effect
//   is on. The soldier's clothes carry the material of its barracks, "NPC_MICAI1" by default. A model that
//   serves several kinds of staff (the courier's and the counter clerk's, the cashier's and the pool
//   attendant's, the cook's and the canteen server's, the registrar's and the librarian's) carries each
//   kind's marks under "Look_<kind>" (the first kind's shown); the spawner shows the one of the kind it
//   makes.
// - the held objects the tables and the characters ask for, "Prefabs/InHandObjects/<folder>/<name>",
//   the folder chosen by the third '_' piece of the name (LHAND, RHAND, SPINE: SPIN, HEAD); each is put at
//   the bone of its folder with local position zero, so its shapes are placed around that bone.
// - the animation controllers "Animations/Role" (every state a character plays, with the loop flag of the
//   action table) and "Animations/JiaoGuan" (the graduation instructor's walk, stand and speech).
// - the soldiers' materials "Material/Soldier/NPC_MICAI<barracks number>": {"name", "color"}, the colour
//   being what the soldier's "Npc_" shapes take with that material.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/GeneratedFiles.h"
#include "data/GameConfigManager.h"
#include "engine/Json.h"
#include "types/Enums.h"

// How a character template looks.
enum class RoleLook : int32_t {
  Student,
  Courier,
  Cashier,
  Teacher,
  Doctor,
  Cook,
  Supervisor,
  Registrar,
  Soldier,
  Instructor,
};

struct RoleModelTemplate {
  std::string name;           // template name, also the model's file name: "XueSheng_0", "Soldier"
  std::vector<RoleID> roles;  // the kinds of person made from this template (EveryOne: spots for anybody)
  RoleLook look = RoleLook::Student;
  int32_t body = 0;                  // 0: short hair and trousers; 1: long hair and a skirt
  std::string controller;            // under "Animations/"
  std::vector<std::string> carried;  // held objects the model carries as inactive "Dj_" children
};

// The templates, in the order they are written.
const std::vector<RoleModelTemplate>& RoleModelTemplates();

inline constexpr const char* kRoleModelsFolder = "Prefabs/RoleModels";
inline constexpr const char* kInHandObjectsFolder = "Prefabs/InHandObjects";
inline constexpr const char* kRoleController = "Role";
inline constexpr const char* kJiaoGuanController = "JiaoGuan";
// The instructor's states.
inline constexpr const char* kJiaoGuanZou = "zou";
inline constexpr const char* kJiaoGuanDaiJi = "JIAOGUANDAIJI";
inline constexpr const char* kJiaoGuanJiangHua = "JIANGHUA";

// The held-object names of a point's text: '|' separates the choices per item level, ',' the objects
// shown together. The empty text and "Dj_000" (nothing shown) give none.
std::vector<std::string> HeldObjectNamesIn(const std::string& text);

// The resource folder a held object is loaded from, "Prefabs/InHandObjects/RHAND", by the third '_'
// piece of its name; none for a name of fewer pieces or another third piece.
std::optional<std::string> HeldObjectFolder(const std::string& name);

// Every held object that needs a prefab: the names of the item points, then the ones the characters
// name themselves (luggage, the battle rifle), each once. Names that cannot be loaded (no bone piece)
// are reported in problems and left out.
std::vector<std::string> HeldObjectPrefabNames(const GameConfigTables& tables, std::vector<std::string>& problems);

// The templates the spawner copies, nesting the models above:
// - the students' role templates "Prefabs/Roles/XueSheng_<body>": a root with the character path agent
//   and the Student component, and the model of that body kind as its child;
// - the templates of the staff at posts (kWorkerTemplates): the same with the Worker component, and the
//   cooks' (kChefTemplates) with the Chef component;
// - the graduation instructor's template "Prefabs/Roles/JiaoGuan": a path agent, the JiaoGuan component
//   and the instructor's model (with the "JiaoGuan" controller);
// - the buses "Prefabs/Vehicles/StudentBus" and "Prefabs/Vehicles/SoldierBus": a bus of boxes about 10
//   long facing +z, coloured by what it carries, with an Animator (controller "Animations/Bus", bool
//   "Run"), an inactive exhaust "WeiQi" at the back and the Car component.
// - the teachers' templates (kTeacherTemplates): a path agent, the Teacher component and the model;
// - the dormitory supervisors' templates (kSuGuanTemplates): a path agent, the SuGuan component and the
//   model;
// - the tank "Prefabs/Vehicles/Tank": the Tank component and four models "Tank_1".."Tank_4" (one per
//   garage level, larger and darker each level), each a tank of boxes facing +z with its own Animator
//   (controller "Animations/Tank", states "zou" and "kaipao").
inline constexpr const char* kRoleTemplatesFolder = "Prefabs/Roles";
inline constexpr const char* kVehiclesFolder = "Prefabs/Vehicles";
inline constexpr const char* kStudentBusPrefab = "Prefabs/Vehicles/StudentBus";
inline constexpr const char* kSoldierBusPrefab = "Prefabs/Vehicles/SoldierBus";
inline constexpr const char* kJiaoGuanPrefab = "Prefabs/Roles/JiaoGuan";
inline constexpr const char* kTankPrefab = "Prefabs/Vehicles/Tank";
inline constexpr const char* kTankController = "Tank";
inline constexpr const char* kBusController = "Bus";
// The walking settings of the characters' path agent.
inline constexpr float kCharacterSpeed = 10;
inline constexpr float kCharacterAcceleration = 50;

engine::Json StudentTemplatePrefab(int32_t body);
engine::Json JiaoGuanTemplatePrefab();
// The staff at posts who are plain workers: a path agent, the Worker component and the model of that name.
engine::Json WorkerTemplatePrefab(const std::string& name);
// The names of those templates (each one of the role models).
inline constexpr const char* kWorkerTemplates[] = {"DengJiYuan_1",  "KuaiDiYuan_0", "KuaiDiYuan_1",
                                                   "ShouYinYuan_0", "YiSheng_0",    "YiSheng_1"};
// The cooks: a path agent, the Chef component and the model of that name. "ChuShi_1" is the canteen
// server's too, who works as a cook of the meal schedule at the serving counter.
engine::Json ChefTemplatePrefab(const std::string& name);
inline constexpr const char* kChefTemplates[] = {"ChuShi_0", "ChuShi_1"};
// The teachers: a path agent, the Teacher component and the model of that name.
engine::Json TeacherTemplatePrefab(const std::string& name);
inline constexpr const char* kTeacherTemplates[] = {"LaoShi_0", "LaoShi_1"};
// The soldiers' template "Prefabs/Roles/Soldier": a path agent, the Soldier component and its model.
engine::Json SoldierTemplatePrefab();
// The dormitory supervisors: a path agent, the SuGuan component and the model of that name.
engine::Json SuGuanTemplatePrefab(const std::string& name);
inline constexpr const char* kSuGuanTemplates[] = {"SuGuan_1"};
engine::Json TankPrefab();
engine::Json TankAnimatorControllerJson();
// isSoldierBus: the soldiers' bus, else the students'.
engine::Json BusPrefab(bool isSoldierBus);
engine::Json BusAnimatorControllerJson();

// One generated file: its resource path ("Prefabs/RoleModels/XueSheng_0") and its JSON.
struct RoleAsset {
  std::string path;
  engine::Json json;
};

engine::Json RoleModelPrefab(const RoleModelTemplate& model);
// The ad visitors' templates under kAdsObjsFolder and their controllers (AdsVisitorGenerator.cpp).
inline constexpr const char* kAdsObjsFolder = "Prefabs/AdsObjs";
std::vector<RoleAsset> AdsVisitorAssets();
engine::Json HeldObjectPrefab(const std::string& name);
// The characters' controller: "New State" first (the default), the walks, the idles and the other named
// states, then every animation of the action table, each once, looping as the table says.
engine::Json RoleAnimatorControllerJson(const GameConfigTables& tables, std::vector<std::string>& problems);
engine::Json JiaoGuanAnimatorControllerJson();

// Every model, held object, controller and material, in that order.
std::vector<RoleAsset> BuildRoleAssets(const GameConfigTables& tables, std::vector<std::string>& problems);

// Writes the files under assetsRoot (only those whose text changes) and removes the models, held objects
// and soldier materials that nothing makes any more; other controllers under "Animations" are left alone.
// With checkOnly nothing is touched. Paths in the result are resource paths.
GeneratedFilesSync SyncRoleAssets(const std::filesystem::path& assetsRoot, const std::vector<RoleAsset>& assets,
                                  bool checkOnly);
