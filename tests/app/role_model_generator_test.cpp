// The character models, held objects, controllers and materials: the shipped files against the generator,
// and what the characters look for in them once the engine has built them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/tools/RoleModelGenerator.h"
#include "data/ActionName.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/PrefabAsset.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/VisualComponents.h"
#include "engine/World.h"
#include "framework/TextSplit.h"
#include "simulation/Spawner.h"

namespace fs = std::filesystem;

namespace {

using engine::GameObject;
using engine::Json;

// Where a character puts what it holds: left hand, right hand, spine, head.
const char* const kBonePaths[] = {
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 L Clavicle/Bip001 L UpperArm/Bip001 L Forearm/Bip001 L Hand",
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand",
    "Bip001/Bip001 Pelvis/Bip001 Spine",
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head",
};
// Where the hand effects of the animations play.
const char* const kRightFinger =
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R "
    "Hand/Bip001 R Finger0";

// The shipped assets and tables, for the tests that read them.
class ShippedRoleContent : public ::testing::Test {
 protected:
  // The cache is emptied after the root is set, so an asset cached by an earlier test cannot stand
  // in for a shipped one. A skip here keeps the test body from running, but TearDown still follows
  // and empties the cache again.
  void SetUp() override {
    engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
    engine::Resources::ClearCache();
    engine::RegisterVisualComponents();
    if (!GameConfigManager::instance().Load()) GTEST_SKIP() << "the shipped tables do not load";
  }
  void TearDown() override { engine::Resources::ClearCache(); }

  // A role template as the characters are made from: the role object with the model as its first child.
  static GameObject* MakeRole(const std::string& name) {
    // Builds the role in memory instead of loading the shipped template, so a test that wants to
    // judge the template file has to load it separately. The model is pulled in through the
    // "prefab" reference. Callers create an engine::World first, since the objects are
    // instantiated into it.
    engine::PrefabAsset role;
    role.path = "Prefabs/Roles/" + name;
    role.name = name;
    role.root = Json{{"name", name}, {"children", Json::array({Json{{"prefab", "Prefabs/RoleModels/" + name}}})}};
    return engine::Instantiate(role);
  }

  // Shows a held-object name as a character does: a "Dj_" child of the model, or a prefab of the folder
  // its third '_' piece names. True when it can be shown.
  static bool Resolves(GameObject* model, const std::string& name) {
    // The prefix test is case sensitive: "Dj_046_LHAND_ZHONG" is first looked for among the
    // model's direct children, while "DJ_01_SPINE_MADAI" goes straight to the prefab folders. A
    // "Dj_" name the model does not carry falls through to the folders too.
    if (name.rfind("Dj_", 0) == 0)
      for (int i = 0; i < model->transform()->childCount(); ++i)
        if (model->transform()->GetChild(i)->name() == name) return true;
    // "Dj_003_RHAND_Shu" splits into Dj, 003, RHAND and Shu, so piece 2 chooses the folder. A name
    // such as "Dj_1" has only two pieces and cannot name one.
    const std::vector<std::string> pieces = text::Split(name, '_');
    if (pieces.size() < 3) return false;
    // The folder is spelled like the piece except for SPINE, whose prefabs lie in SPIN.
    const std::map<std::string, std::string> folders = {
        {"LHAND", "LHAND"}, {"RHAND", "RHAND"}, {"SPINE", "SPIN"}, {"HEAD", "HEAD"}};
    auto folder = folders.find(pieces[2]);
    if (folder == folders.end()) return false;
    const std::string path = "Prefabs/InHandObjects/" + folder->second + "/" + name;
    if (!engine::Resources::Exists(path)) return false;
    auto prefab = engine::Resources::LoadPrefab(path);
    // An existing file is not enough: its root must bear the same name and have at least one
    // child, so an empty prefab counts as not shown.
    return prefab && prefab->root.value("name", "") == name && !prefab->root["children"].empty();
  }
};

}  // namespace

TEST_F(ShippedRoleContent, ShippedFilesAreTheGeneratorsOutput) {
  // The streamed front() calls below run only when their expectation fails, which is when the list
  // has an element. On an empty list they are not evaluated.
  std::vector<std::string> problems;
  const auto files = BuildRoleAssets(GameConfigManager::instance(), problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Passing true asks for a comparison with the shipped folder; changed lists files whose content
  // differs, stale those the generator no longer produces.
  const GeneratedFilesSync check = SyncRoleAssets(ACADEMY_ASSETS_DIR, files, true);
  EXPECT_TRUE(check.changed.empty()) << check.changed.size() << " files differ, first " << check.changed.front()
                                     << "; run academy-rolemodels";
  EXPECT_TRUE(check.stale.empty()) << check.stale.front();
}

TEST_F(ShippedRoleContent, EveryTemplateBuildsItsModelWithBonesAnimatorAndHiddenHeldObjects) {
  // The capture starts before the world and the first prefab, so whatever is logged while the
  // templates are built reaches the check at the end.
  engine::LogCapture logs;
  engine::World world;
  // Keyed by look, not by template: templates that share a look overwrite one another and leave a
  // single colour for the comparison after the loop.
  std::map<RoleLook, engine::Color> bodyColours;
  for (const RoleModelTemplate& t : RoleModelTemplates()) {
    SCOPED_TRACE(t.name);
    GameObject* role = MakeRole(t.name);
    ASSERT_TRUE(role);
    // The other tests take child 0 for the model, which holds only while the role has exactly this
    // one child.
    ASSERT_EQ(role->transform()->childCount(), 1);
    GameObject* model = role->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(model->name(), t.name);
    for (const char* path : kBonePaths) EXPECT_TRUE(model->transform()->Find(path)) << path;
    EXPECT_TRUE(model->transform()->Find(kRightFinger));

    auto* animator = model->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->controller, t.controller);
    // The name matching the template does not show that the controller can be loaded, so that is
    // tested separately.
    EXPECT_TRUE(engine::LoadAnimatorController(t.controller));

    // Held objects start hidden; the ones the model carries are there.
    std::set<std::string> carried;
    // Only direct children are visited, as in Resolves, because a held object deeper in the bones
    // would not be found by its name there.
    for (int i = 0; i < model->transform()->childCount(); ++i) {
      GameObject* child = model->transform()->GetChild(i)->gameObject();
      if (child->name().rfind("Dj_", 0) != 0) continue;
      EXPECT_FALSE(child->activeSelf()) << child->name();
      carried.insert(child->name());
    }
    // Comparing sets catches a missing object as well as an extra one, and makes the order in the
    // template's list irrelevant.
    EXPECT_EQ(carried, std::set<std::string>(t.carried.begin(), t.carried.end()));

    // A figure of about 1.9 drawn half as large again, standing on the ground, of shapes that are drawn.
    float top = 0, bottom = 10;
    for (auto* shape : model->GetComponentsInChildren<engine::MeshShape>()) {
      // Half the world height: the shape's own height times the scale accumulated from its
      // parents. A height of 0.4 at scale 1.5 gives 0.3 above and below the position. Rotation is
      // not considered.
      const float half = shape->size.y * shape->transform()->lossyScale().y * 0.5f;
      top = std::max(top, shape->transform()->position().y + half);
      // bottom starts at 10, well above the tallest figure accepted below, so the first shape
      // already replaces it. With no shapes at all top would stay 0 and fail the next check.
      bottom = std::min(bottom, shape->transform()->position().y - half);
    }
    // 1.9 times 1.5 is 2.85; the bounds leave room around it for hair, hats and differing builds.
    EXPECT_GT(top, 2.5f);
    EXPECT_LT(top, 3.6f);
    EXPECT_NEAR(bottom, 0.0f, 0.01f);
    engine::Transform* body = model->transform()->Find("Npc_Body");
    ASSERT_TRUE(body);
    bodyColours[t.look] = body->gameObject()->GetComponent<engine::MeshShape>()->color;

    // Only students have these two switch objects. They are inactive, so their shapes have to be
    // searched for with true, which includes inactive objects.
    if (t.look == RoleLook::Student)
      for (const char* name : {"_ExpressionSwitch", "_clothT"}) {
        engine::Transform* sw = model->transform()->Find(name);
        ASSERT_TRUE(sw) << name;
        EXPECT_FALSE(sw->gameObject()->activeSelf());
        EXPECT_FALSE(sw->gameObject()->GetComponentsInChildren<engine::MeshShape>(true).empty());
      }
  }
  // Every kind wears its own colour.
  std::set<std::vector<float>> distinct;
  // Alpha is left out, so two looks that differ only in transparency count as the same colour. The
  // three channels go into a vector because a set needs an ordering.
  for (const auto& [look, c] : bodyColours) distinct.insert({c.r, c.g, c.b});
  // The set is smaller than the map as soon as two looks share a colour.
  EXPECT_EQ(distinct.size(), bodyColours.size());
  EXPECT_TRUE(logs.Lines().empty()) << logs.Lines().front();
}

// Every kind of person the spawner makes has its template with its model, and wears a look of its own:
// kinds that share a model wear their own marks on it, the others differ by their model.
TEST_F(ShippedRoleContent, EveryKindOfPersonHasItsModelAndALookOfItsOwn) {
  engine::World world;
  Spawner* spawner = engine::GameObject::Create("Spawner")->AddComponent<Spawner>();
  std::map<std::pair<std::string, std::string>, RoleID> looks;  // (model, marks shown) -> kind
  // The loop relies on the RoleID values lying without gaps between XueSheng and Swim. A kind
  // added outside that range is not tested until the bounds are moved.
  for (int32_t n = static_cast<int32_t>(RoleID::XueSheng); n <= static_cast<int32_t>(RoleID::Swim); ++n) {
    const auto kind = static_cast<RoleID>(n);
    if (kind == RoleID::XiaoZhang) continue;  // nobody makes a principal
    SCOPED_TRACE(ToString(kind));
    // Gathers the looks of both bodies first; if both give the same model and mark, the set keeps
    // one entry.
    std::set<std::pair<std::string, std::string>> ownLooks;
    for (int32_t body : {0, 1}) {
      const std::string name = spawner->getFileName(kind, body);
      ASSERT_FALSE(name.empty());
      // The shipped template is loaded here because MakeRole does not read it. The next check ties
      // its first child to the model that MakeRole then uses.
      auto templ = engine::Resources::LoadPrefab(std::string(kRoleTemplatesFolder) + "/" + name);
      ASSERT_TRUE(templ) << name;
      EXPECT_EQ(templ->root["children"][0].value("prefab", ""), std::string(kRoleModelsFolder) + "/" + name);
      GameObject* role = MakeRole(name);
      ASSERT_TRUE(role);
      // Has to run before the children are inspected, since it decides which mark is active for
      // this kind.
      Spawner::ShowKindLook(role, kind);
      GameObject* model = role->transform()->GetChild(0)->gameObject();
      EXPECT_FALSE(model->GetComponentsInChildren<engine::MeshShape>().empty());
      std::string shown;
      for (int i = 0; i < model->transform()->childCount(); ++i) {
        GameObject* child = model->transform()->GetChild(i)->gameObject();
        if (child->name().rfind(Spawner::kKindLookPrefix, 0) != 0) continue;
        // Exactly the mark named by the prefix and the kind may be active; another kind's mark on
        // a shared model must be off. A model without marks leaves shown empty, and the model name
        // alone then forms the look.
        EXPECT_EQ(child->activeSelf(), child->name() == std::string(Spawner::kKindLookPrefix) + ToString(kind))
            << child->name();
        if (child->activeSelf()) shown = child->name();
      }
      ownLooks.insert({name, shown});
    }
    for (const auto& look : ownLooks) {
      // emplace leaves an existing entry alone, so when the pair is already taken, it points to
      // the kind that claimed it first and the message can name that kind.
      auto [it, fresh] = looks.emplace(look, kind);
      EXPECT_TRUE(fresh || it->second == kind)
          << look.first << " " << look.second << " is also " << ToString(it->second) << "'s look";
    }
  }
}

TEST_F(ShippedRoleContent, SoldiersWearTheMaterialOfTheirBarracks) {
  engine::World world;
  std::set<std::vector<float>> colours;
  std::map<std::string, engine::Color> byName;
  // The barracks number is the suffix of the material's file name, so 1 loads NPC_MICAI1.
  for (int barracks = 1; barracks <= 3; ++barracks) {
    auto text = engine::Resources::LoadText("Material/Soldier/NPC_MICAI" + std::to_string(barracks));
    ASSERT_TRUE(text) << barracks;
    const Json material = Json::parse(*text);
    const Json& c = material.at("color");
    colours.insert({c[0].get<float>(), c[1].get<float>(), c[2].get<float>()});
    // Stored under the name written inside the file, with alpha this time, because the clothes are
    // compared with the full colour below.
    byName[material.at("name")] = engine::Color{c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3]};
  }
  EXPECT_EQ(colours.size(), 3u) << "the three services look apart";

  // The spawner's soldiers belong to the army: their clothes start with its material.
  GameObject* model = MakeRole("Soldier")->transform()->GetChild(0)->gameObject();
  size_t clothes = 0;
  for (auto* shape : model->GetComponentsInChildren<engine::MeshShape>(true)) {
    // Only shapes whose object name starts with "Npc" are clothes; skin, hair and held objects
    // keep their own materials.
    if (shape->gameObject()->name().rfind("Npc", 0) != 0) continue;
    ++clothes;
    EXPECT_EQ(shape->material, "NPC_MICAI1") << shape->gameObject()->name();
    EXPECT_EQ(shape->color, byName["NPC_MICAI1"]) << shape->gameObject()->name();
  }
  // Without a minimum the loop would also pass on a model where no shape has the "Npc" prefix.
  EXPECT_GE(clothes, 4u);
}

TEST_F(ShippedRoleContent, EveryHeldObjectTheTablesAskForCanBeShownByEveryoneWhoMayAsk) {
  engine::World world;
  // A role may be played by several templates and a template may serve several roles, so each role
  // keeps a list of models.
  std::map<RoleID, std::vector<GameObject*>> modelsByRole;
  std::map<std::string, GameObject*> modelsByName;
  for (const RoleModelTemplate& t : RoleModelTemplates()) {
    GameObject* model = MakeRole(t.name)->transform()->GetChild(0)->gameObject();
    modelsByName[t.name] = model;
    for (RoleID r : t.roles) modelsByRole[r].push_back(model);
  }
  size_t checked = 0;
  for (const auto& [id, item] : GameConfigManager::instance().ItemConfig) {
    for (const PointConfig& point : item.points) {
      const auto who = modelsByRole.find(static_cast<RoleID>(point.RoleId));
      // Stops the test here, because who is dereferenced below and would be the end iterator.
      ASSERT_NE(who, modelsByRole.end()) << "item " << id << ": no template for role " << point.RoleId;
      // Both fields use the same format: '|' separates levels and ',' separates the objects of one
      // level.
      for (const std::string* text : {&point.WorkingObj, &point.AfterObj})
        for (const std::string& level : text::Split(*text, '|'))
          for (const std::string& name : text::Split(level, ',')) {
            // An empty piece and "Dj_000" both mean that nothing is held, so there is nothing to
            // show.
            if (name.empty() || name == "Dj_000") continue;
            // One model of the role that can show the object is not enough, since any of them may
            // use the point.
            for (GameObject* model : who->second) {
              EXPECT_TRUE(Resolves(model, name)) << "item " << id << ", " << model->name() << ": " << name;
              ++checked;
            }
          }
    }
  }
  // Guards against tables that name no objects, with which the loops above would pass without
  // testing anything.
  EXPECT_GT(checked, 0u);
  // The luggage of a new student, and the supervisor's bell and broom.
  for (const char* student : {"XueSheng_0", "XueSheng_1"})
    for (const char* luggage : {"DJ_01_SPINE_MADAI", "DJ_02_RHAND_LGXIANG"})
      EXPECT_TRUE(Resolves(modelsByName[student], luggage)) << luggage;
  for (const char* tool : {"Dj_046_LHAND_ZHONG", "Dj_012_LHAND_SAOBA"})
    EXPECT_TRUE(Resolves(modelsByName["SuGuan_1"], tool)) << tool;
}

TEST_F(ShippedRoleContent, EveryAnimationACharacterPlaysIsAStateWithTheTablesLoopFlag) {
  auto role = engine::LoadAnimatorController(kRoleController);
  ASSERT_TRUE(role);
  // The default state is only a name in the controller, so it must also be found among the states.
  ASSERT_TRUE(role->FindState(role->defaultState));
  for (const auto& [id, action] : GameConfigManager::instance().ActionConfig) {
    const engine::AnimatorStateData* state = role->FindState(action.aniName);
    // Fatal, because the next two lines dereference the state.
    ASSERT_TRUE(state) << "action " << id << ": " << action.aniName;
    EXPECT_EQ(state->loop, action.aniLoop) << action.aniName;
    EXPECT_GT(state->length, 0.0f) << action.aniName;
  }
  // These names are played from code or are named here directly, so they are checked apart from
  // the table rows above.
  std::vector<std::string> named = {ActionName::Zou,           ActionName::BaoZheZou, ActionName::TuoXiang,
                                    ActionName::KangBao,       ActionName::Pao,       ActionName::DaiJi_KangBao,
                                    ActionName::DaiJi_XiangZi, ActionName::HuHan,     ActionName::DaSao,
                                    ActionName::DiDongXi,      "XueSheng_sushe_shui", "XueSheng_dunkeng_2"};
  named.insert(named.end(), ActionName::DaiJi_Zhan.begin(), ActionName::DaiJi_Zhan.end());
  named.insert(named.end(), ActionName::DaiJi_Zuo.begin(), ActionName::DaiJi_Zuo.end());
  for (const std::string& name : named) {
    const engine::AnimatorStateData* state = role->FindState(name);
    ASSERT_TRUE(state) << name;
    EXPECT_TRUE(state->loop) << name << ": walks, idles and the supervisor's actions last until changed";
    EXPECT_GT(state->length, 0.0f) << name;
  }
  // The basketball bounces and is thrown from the right hand.
  const engine::AnimatorStateData* ball = role->FindState("XueSheng_caochang_lanqiu");
  ASSERT_TRUE(ball);
  std::set<std::string> effects;
  for (const engine::AnimationEvent& e : ball->events) {
    EXPECT_EQ(e.function, "TriggerEvent");
    // A set, so an event that occurs several times in one animation counts once and only the kinds
    // of effect are compared.
    effects.insert(e.parameter);
  }
  EXPECT_EQ(effects, (std::set<std::string>{"PaiQiu", "TouLan"}));

  // The instructor walks and stands in loops; his speech plays once, so its end can be waited for.
  auto instructor = engine::LoadAnimatorController(kJiaoGuanController);
  ASSERT_TRUE(instructor);
  for (const char* loop : {kJiaoGuanZou, kJiaoGuanDaiJi}) {
    ASSERT_TRUE(instructor->FindState(loop)) << loop;
    EXPECT_TRUE(instructor->FindState(loop)->loop);
  }
  const engine::AnimatorStateData* speech = instructor->FindState(kJiaoGuanJiangHua);
  ASSERT_TRUE(speech);
  EXPECT_FALSE(speech->loop);
  EXPECT_GT(speech->length, 1.0f);
}

// Builds a small table by hand to test splitting, removal of duplicates and reports, so it needs
// neither the shipped assets nor the fixture.
TEST(RoleModelGenerator, HeldObjectNamesComeFromEveryLevelAndListAndBadNamesAreReported) {
  GameConfigTables t;
  ::ItemConfig shelf;
  shelf.id = 100102;
  // The first point has two levels: one with the book, one with two objects. The book returns in
  // the next point, "Dj_1" has too few pieces, and FOOT is no known folder.
  shelf.points = {PointConfig{1, "35", "Dj_000", "Dj_003_RHAND_Shu|Dj_004_RHAND_LanZi,Dj_008_RHAND_YinLiao"},
                  PointConfig{1, "35", "Dj_003_RHAND_Shu", "Dj_1"}, PointConfig{5, "45", "Dj_2_FOOT_X", ""}};
  t.ItemConfig.Set(100102, shelf);
  std::vector<std::string> problems;
  const std::vector<std::string> names = HeldObjectPrefabNames(t, problems);
  // Dj_000 is dropped and the repeated book appears once. Table names come first in the order they
  // are met, and the three DJ_ names follow although no row mentions them.
  EXPECT_EQ(names, (std::vector<std::string>{"Dj_003_RHAND_Shu", "Dj_004_RHAND_LanZi", "Dj_008_RHAND_YinLiao",
                                             "DJ_01_SPINE_MADAI", "DJ_02_RHAND_LGXIANG", "DJ_15_RHAND_BQ_03"}));
  // Fatal, so that the two indexed reads below stay inside the vector.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("item 100102 point 1 names the held object \"Dj_1\""), std::string::npos);
  EXPECT_NE(problems[1].find("\"Dj_2_FOOT_X\""), std::string::npos);
  EXPECT_EQ(HeldObjectFolder("DJ_01_SPINE_MADAI"), "Prefabs/InHandObjects/SPIN");

  // Two actions that play one animation with different loop flags cannot both be right.
  t.ActionConfig.Set(1, ActionConfig{1, "XS_daiji_1", true, "", 2, "", 0});
  t.ActionConfig.Set(2, ActionConfig{2, "XS_daiji_1", false, "", 2, "", 0});
  // Clears the two reports about names, so that the comparison below sees only what the controller
  // adds.
  problems.clear();
  RoleAnimatorControllerJson(t, problems);
  EXPECT_EQ(problems, (std::vector<std::string>{"actions 1 and 2 play \"XS_daiji_1\" with different loop flags"}));
}

TEST(RoleModelGenerator, SyncRemovesStaleModelsButLeavesOtherControllersAlone) {
  // The process id in the folder name keeps test processes that run at the same time apart.
  const fs::path root = fs::temp_directory_path() / ("academy-rolemodels-" + std::to_string(::getpid()));
  fs::remove_all(root);
  GameConfigTables t;
  std::vector<std::string> problems;
  const auto files = BuildRoleAssets(t, problems);
  // With false the files are written into the empty folder, and each one written is reported as
  // changed. Even empty tables give some files.
  EXPECT_FALSE(SyncRoleAssets(root, files, false).changed.empty());
  fs::create_directories(root / "Prefabs/InHandObjects/RHAND");
  // The temporary stream is destroyed at the end of the statement, so the file is closed and
  // complete before the next sync reads the folder.
  std::ofstream(root / "Prefabs/InHandObjects/RHAND/Dj_099_RHAND_Old.json") << "{}";
  // Item.json is not among the generated files but shares the folder with Role.json, which is. It
  // must be neither reported as stale nor removed.
  std::ofstream(root / "Animations/Item.json") << "{}";
  std::ofstream(root / "Animations/Role.json") << "{}";

  // The check sees both disturbances at once: the overwritten Role controller as changed and the
  // extra prefab as stale. Item.json appears in neither list.
  const GeneratedFilesSync check = SyncRoleAssets(root, files, true);
  EXPECT_EQ(check.changed, (std::vector<std::string>{"Animations/Role"}));
  EXPECT_EQ(check.stale, (std::vector<std::string>{"Prefabs/InHandObjects/RHAND/Dj_099_RHAND_Old"}));
  // The writing run restores Role.json and removes the old prefab, which the second check confirms
  // by finding nothing left to do.
  SyncRoleAssets(root, files, false);
  const GeneratedFilesSync after = SyncRoleAssets(root, files, true);
  EXPECT_TRUE(after.changed.empty());
  EXPECT_TRUE(after.stale.empty());
  EXPECT_TRUE(fs::exists(root / "Animations/Item.json"));
  fs::remove_all(root);
}
