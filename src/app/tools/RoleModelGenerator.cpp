/*
 * Turns the role templates and the game config tables into a list of resource paths with their
 * JSON, then brings the files under an assets root in line with that list. BuildRoleAssets gathers
 * everything in memory: models, held objects, controllers, prefabs and materials, with the shapes
 * themselves made by the prefab functions it calls. Faults in the tables do not stop it; they are
 * appended to the caller's problems list while the rest is still built. SyncRoleAssets takes the
 * finished list, sorts it by folder and hands each group to SyncGeneratedFiles, so a build has to
 * come before a sync.
 */
#include "app/tools/RoleModelGenerator.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/ActionName.h"
#include "engine/MathJson.h"
#include "framework/TextSplit.h"

namespace {

using engine::Json;

// Held objects the characters name themselves: the new student's luggage, and the battle soldier's rifle.
const std::vector<std::string> kCharacterHeldObjects = {"DJ_01_SPINE_MADAI", "DJ_02_RHAND_LGXIANG",
                                                        "DJ_15_RHAND_BQ_03"};

// Seconds per cycle of the states whose length is not the default one.
const std::map<std::string, float, std::less<>>& StateLengths() {
  // Built on the first call, when the ActionName keys are read. A key listed twice would silently
  // keep its first length.
  static const std::map<std::string, float, std::less<>> lengths = {
      {"New State", 1.0f},
      {ActionName::Zou, 1.0f},
      {ActionName::BaoZheZou, 1.0f},
      {ActionName::TuoXiang, 1.0f},
      {ActionName::KangBao, 1.0f},
      {ActionName::Pao, 0.7f},
      {"XS_daiji_1", 3.0f},
      {"XS_daiji_2", 2.5f},
      {"XS_daiji_4", 3.5f},
      {"XS_daiji_5", 4.0f},
      {"XS_zuodaiji_1", 3.0f},
      {"XS_zuodaiji_2", 3.5f},
      {"XS_zhengzuo_1", 3.0f},
      {ActionName::DaiJi_KangBao, 2.5f},
      {ActionName::DaiJi_XiangZi, 2.5f},
      {ActionName::ShuiJiao, 6.0f},
      {"XueSheng_yiwushi_shuye", 6.0f},
      {ActionName::HuHan, 2.0f},
      {ActionName::DaSao, 2.0f},
      {"XueSheng_caochang_paobu", 0.7f},
      {"XueSheng_jianshen_paobuji", 0.7f},
      // One-shots play at three times their speed in the work state: these last 2 s, 2 s, 1.5 s and 1 s.
      {"ChuShi_chaocai", 6.0f},
      {"ChuShi_kaoxiang", 6.0f},
      {"ChuShi_dafan", 4.5f},
      {"KuaiDiYuan_dijian", 3.0f},
  };
  return lengths;
}
constexpr float kDefaultStateLength = 3.0f;

// A name missing from the table is no error: it gets 3 seconds, so a new action needs an entry
// only when its cycle differs.
float StateLength(const std::string& name) {
  auto it = StateLengths().find(name);
  return it == StateLengths().end() ? kDefaultStateLength : it->second;
}

// The basketball clip bounces the ball twice and then throws it; the model's hand effects hear these.
constexpr const char* kBasketball = "XueSheng_caochang_lanqiu";

// The function is the same for each event; the parameter is what tells a bounce from the throw.
Json AnimationEvent(float time, const char* parameter) {
  Json e = Json::object();
  e["time"] = time;
  e["function"] = "TriggerEvent";
  e["parameter"] = parameter;
  return e;
}

Json State(const std::string& name, bool loop, float length) {
  Json state = Json::object();
  state["name"] = name;
  state["length"] = length;
  state["loop"] = loop;
  return state;
}

}  // namespace

const std::vector<RoleModelTemplate>& RoleModelTemplates() {
  using R = RoleID;
  using L = RoleLook;
  // The order of the roles matters: with two or more kinds besides EveryOne, RoleModelPrefab gives
  // each kind its own marks node and leaves only the first active. So KuaiDiYuan_1 starts out as
  // KuaiDiYuan with the GuiTaiYuan marks hidden, while XueSheng_0 counts as one kind and gets no
  // such nodes. The instructor has no roles at all and takes its marks from its look.
  static const std::vector<RoleModelTemplate> templates = {
      {"XueSheng_0", {R::XueSheng, R::EveryOne}, L::Student, 0, kRoleController, {}},
      {"XueSheng_1", {R::XueSheng, R::EveryOne}, L::Student, 1, kRoleController, {}},
      {"KuaiDiYuan_0", {R::KuaiDiYuan}, L::Courier, 0, kRoleController, {}},
      {"KuaiDiYuan_1", {R::KuaiDiYuan, R::GuiTaiYuan}, L::Courier, 1, kRoleController, {}},
      {"ShouYinYuan_0", {R::ShouYinYuan, R::Swim}, L::Cashier, 0, kRoleController, {}},
      {"LaoShi_0", {R::LaoShi}, L::Teacher, 0, kRoleController, {}},
      {"LaoShi_1", {R::LaoShi}, L::Teacher, 1, kRoleController, {}},
      {"YiSheng_0", {R::YiSheng}, L::Doctor, 0, kRoleController, {}},
      {"YiSheng_1", {R::YiSheng}, L::Doctor, 1, kRoleController, {}},
      {"ChuShi_0", {R::ChuShi}, L::Cook, 0, kRoleController, {}},
      {"ChuShi_1", {R::ChuShi, R::DaFan}, L::Cook, 1, kRoleController, {}},
      // The supervisor's bell and broom are his alone, so his model carries them.
      {"SuGuan_1", {R::SuGuan}, L::Supervisor, 1, kRoleController, {"Dj_046_LHAND_ZHONG", "Dj_012_LHAND_SAOBA"}},
      {"DengJiYuan_1", {R::DengJiYuan, R::TuShuGuan}, L::Registrar, 1, kRoleController, {}},
      {"Soldier", {R::Soldier, R::EveryOne}, L::Soldier, 0, kRoleController, {}},
      {"JiaoGuan", {}, L::Instructor, 0, kJiaoGuanController, {}},
  };
  return templates;
}

// The choices are flattened into one list, since each of them needs a prefab whatever the item's
// level: "A,Dj_000|B" gives A and B. Repeated names are kept here; HeldObjectPrefabNames drops
// them.
std::vector<std::string> HeldObjectNamesIn(const std::string& text) {
  std::vector<std::string> names;
  for (const std::string& choice : text::Split(text, '|'))
    for (const std::string& name : text::Split(choice, ','))
      if (!name.empty() && name != "Dj_000") names.push_back(name);
  return names;
}

// Only the third piece counts, and its case matters: "DJ_01_SPINE_MADAI" gives
// "Prefabs/InHandObjects/SPIN", where the folder is spelled without the E of the piece.
std::optional<std::string> HeldObjectFolder(const std::string& name) {
  const std::vector<std::string> pieces = text::Split(name, '_');
  // Guards the read of pieces[2] below.
  if (pieces.size() < 3) return std::nullopt;
  static const std::map<std::string, std::string, std::less<>> kFolders = {
      {"LHAND", "LHAND"}, {"RHAND", "RHAND"}, {"SPINE", "SPIN"}, {"HEAD", "HEAD"}};
  auto it = kFolders.find(pieces[2]);
  if (it == kFolders.end()) return std::nullopt;
  return std::string(kInHandObjectsFolder) + "/" + it->second;
}

std::vector<std::string> HeldObjectPrefabNames(const GameConfigTables& tables, std::vector<std::string>& problems) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  auto add = [&](const std::string& name, const std::string& where) {
    // The name is marked as seen before its folder is tested, so a bad name used by many items is
    // reported once, with the first place that names it.
    if (!seen.insert(name).second) return;
    if (!HeldObjectFolder(name)) {
      problems.push_back(where + " names the held object \"" + name + "\", which names no hand, spine or head");
      return;
    }
    names.push_back(name);
  };
  for (const auto& [id, item] : tables.ItemConfig) {
    for (size_t p = 0; p < item.points.size(); ++p) {
      const std::string where = "item " + std::to_string(id) + " point " + std::to_string(p);
      for (const std::string* text : {&item.points[p].WorkingObj, &item.points[p].AfterObj})
        for (const std::string& name : HeldObjectNamesIn(*text)) add(name, where);
    }
  }
  // Added after the tables, so a name that both use keeps its place from the item that names it
  // first.
  for (const std::string& name : kCharacterHeldObjects) add(name, "the characters");
  return names;
}

Json RoleAnimatorControllerJson(const GameConfigTables& tables, std::vector<std::string>& problems) {
  // Names in order with their loop flags; the action table's flag holds for the names it has.
  std::vector<std::string> order;
  std::map<std::string, bool> loops;
  // The first call for a name fixes its place in the order; later calls change neither place nor
  // flag.
  auto add = [&](const std::string& name, bool loop) {
    if (loops.emplace(name, loop).second) order.push_back(name);
  };
  add("New State", true);
  for (const char* walk :
       {ActionName::Zou, ActionName::BaoZheZou, ActionName::TuoXiang, ActionName::KangBao, ActionName::Pao})
    add(walk, true);
  for (const std::string& idle : ActionName::DaiJi_Zhan) add(idle, true);
  for (const std::string& idle : ActionName::DaiJi_Zuo) add(idle, true);
  for (const char* name :
       {ActionName::DaiJi_KangBao, ActionName::DaiJi_XiangZi, ActionName::DaRen, ActionName::DaSao,
        ActionName::ShuiJiao, ActionName::HuHan, ActionName::XiShu, ActionName::LaShi, ActionName::DiDongXi,
        ActionName::NaDongXi, ActionName::JieZhang, ActionName::ShouYin, ActionName::DunXiaNa})
    add(name, true);
  // Kept apart from loops, which also holds the names added in code above: only a clash between
  // two table rows is a problem, not a row that differs from the code.
  std::map<std::string, int32_t> fromTable;  // name -> the action row that set its flag
  for (const auto& [id, action] : tables.ActionConfig) {
    if (action.aniName.empty()) {
      problems.push_back("action " + std::to_string(id) + " has no animation");
      continue;
    }
    // The first row that names an animation wins. If rows 5 and 9 share one but disagree on
    // looping, row 5's flag stays and the clash is reported.
    if (auto it = fromTable.find(action.aniName); it != fromTable.end()) {
      if (loops[action.aniName] != action.aniLoop)
        problems.push_back("actions " + std::to_string(it->second) + " and " + std::to_string(id) + " play \"" +
                           action.aniName + "\" with different loop flags");
      continue;
    }
    fromTable.emplace(action.aniName, id);
    add(action.aniName, action.aniLoop);
    // Needed because add does nothing for a name already listed in code. A row with aniLoop false
    // for such a state turns its looping off here, while the state keeps its earlier place.
    loops[action.aniName] = action.aniLoop;
  }

  Json states = Json::array();
  // Runs after all the rows, since a row may still change the flag of a state listed long before
  // it.
  for (const std::string& name : order) {
    Json state = State(name, loops[name], StateLength(name));
    if (name == kBasketball)
      state["events"] =
          Json::array({AnimationEvent(0.5f, "PaiQiu"), AnimationEvent(1.1f, "PaiQiu"), AnimationEvent(2.2f, "TouLan")});
    states.push_back(std::move(state));
  }
  Json controller = Json::object();
  controller["defaultState"] = "New State";
  controller["states"] = std::move(states);
  return controller;
}

Json JiaoGuanAnimatorControllerJson() {
  Json controller = Json::object();
  controller["defaultState"] = kJiaoGuanDaiJi;
  // The speech is the one state here that does not loop.
  controller["states"] = Json::array(
      {State(kJiaoGuanDaiJi, true, 3.0f), State(kJiaoGuanZou, true, 1.0f), State(kJiaoGuanJiangHua, false, 6.0f)});
  return controller;
}

std::vector<RoleAsset> BuildRoleAssets(const GameConfigTables& tables, std::vector<std::string>& problems) {
  std::vector<RoleAsset> out;
  for (const RoleModelTemplate& model : RoleModelTemplates())
    out.push_back({std::string(kRoleModelsFolder) + "/" + model.name, RoleModelPrefab(model)});
  // Dereferencing the folder relies on HeldObjectPrefabNames having left out each name that has
  // none.
  for (const std::string& name : HeldObjectPrefabNames(tables, problems))
    out.push_back({*HeldObjectFolder(name) + "/" + name, HeldObjectPrefab(name)});
  out.push_back({std::string("Animations/") + kRoleController, RoleAnimatorControllerJson(tables, problems)});
  out.push_back({std::string("Animations/") + kJiaoGuanController, JiaoGuanAnimatorControllerJson()});
  // The two body kinds, matching the models XueSheng_0 and XueSheng_1.
  for (int32_t body : {0, 1})
    out.push_back(
        {std::string(kRoleTemplatesFolder) + "/XueSheng_" + std::to_string(body), StudentTemplatePrefab(body)});
  for (const char* name : kWorkerTemplates)
    out.push_back({std::string(kRoleTemplatesFolder) + "/" + name, WorkerTemplatePrefab(name)});
  for (const char* name : kChefTemplates)
    out.push_back({std::string(kRoleTemplatesFolder) + "/" + name, ChefTemplatePrefab(name)});
  for (const char* name : kTeacherTemplates)
    out.push_back({std::string(kRoleTemplatesFolder) + "/" + name, TeacherTemplatePrefab(name)});
  for (const char* name : kSuGuanTemplates)
    out.push_back({std::string(kRoleTemplatesFolder) + "/" + name, SuGuanTemplatePrefab(name)});
  out.push_back({kJiaoGuanPrefab, JiaoGuanTemplatePrefab()});
  out.push_back({std::string(kRoleTemplatesFolder) + "/Soldier", SoldierTemplatePrefab()});
  out.push_back({kStudentBusPrefab, BusPrefab(false)});
  out.push_back({kSoldierBusPrefab, BusPrefab(true)});
  out.push_back({std::string("Animations/") + kBusController, BusAnimatorControllerJson()});
  out.push_back({kTankPrefab, TankPrefab()});
  out.push_back({std::string("Animations/") + kTankController, TankAnimatorControllerJson()});
  for (RoleAsset& asset : AdsVisitorAssets()) out.push_back(std::move(asset));
  // One material per barracks: army, navy, air force.
  const engine::Color kBarracks[] = {{0.36f, 0.45f, 0.22f}, {0.12f, 0.18f, 0.42f}, {0.50f, 0.60f, 0.72f}};
  // Numbers start at 1: the first pass makes "NPC_MICAI1", the name RoleModelPrefab puts on the
  // soldier's clothes, in the same colour as kSoldierLu. Renaming one side alone would break that
  // link.
  for (int i = 0; i < 3; ++i) {
    const std::string name = "NPC_MICAI" + std::to_string(i + 1);
    Json material = Json::object();
    material["name"] = name;
    material["color"] = kBarracks[i];
    out.push_back({"Material/Soldier/" + name, std::move(material)});
  }
  return out;
}

GeneratedFilesSync SyncRoleAssets(const std::filesystem::path& assetsRoot, const std::vector<RoleAsset>& assets,
                                  bool checkOnly) {
  // The folders this tool fills alone are kept free of stale files; the controllers share theirs.
  const std::vector<std::string> folders = {kRoleModelsFolder,
                                            kInHandObjectsFolder,
                                            kRoleTemplatesFolder,
                                            kVehiclesFolder,
                                            kAdsObjsFolder,
                                            "Material/Soldier",
                                            ""};
  // One group of files per folder, under the same index; each maps a file path to its text.
  std::vector<std::map<std::string, std::string>> wanted(folders.size());
  for (const RoleAsset& asset : assets) {
    // Takes the first folder that is a prefix of the path. The added slash makes whole folder
    // names match, and the empty entry ends the search, so it must stay last:
    // "Prefabs/Roles/Soldier" stops at index 2, "Animations/Role" runs on to index 6. If a path
    // comes twice, emplace keeps the first asset's text.
    size_t f = 0;
    while (!folders[f].empty() && asset.path.rfind(folders[f] + "/", 0) != 0) ++f;
    wanted[f].emplace(asset.path + ".json", GeneratedJsonText(asset.json));
  }
  GeneratedFilesSync result;
  // Folders with nothing wanted are passed on too, so that files left in them from earlier runs
  // can still be found stale.
  for (size_t f = 0; f < folders.size(); ++f) {
    GeneratedFilesSync part = SyncGeneratedFiles(assetsRoot, wanted[f], folders[f], ".json", checkOnly);
    // Appends the three lists of each part to the total and cuts the extension, turning
    // "Prefabs/Roles/Soldier.json" back into the resource path "Prefabs/Roles/Soldier".
    for (auto [to, from] : {std::pair{&result.changed, &part.changed}, std::pair{&result.stale, &part.stale},
                            std::pair{&result.failed, &part.failed}})
      for (std::string& path : *from) to->push_back(std::filesystem::path(path).replace_extension().generic_string());
  }
  return result;
}
