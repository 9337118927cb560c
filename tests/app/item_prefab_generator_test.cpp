/*
 * Checks the generator that turns the item tables into model prefabs, one for each level row of an
 * item. Building is separate from writing: the build step returns prefabs with their paths and a
 * list of problems, and the sync step compares them with a folder and either only reports
 * differences or writes and deletes files. The tests inspect the generated JSON, load written
 * models into a live item, and compare the shipped models with fresh output. The resource root and
 * the configuration manager are shared by the whole process, so tests that depend on them set them
 * up first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/tools/ItemPrefabGenerator.h"
#include "app/tools/ItemRecipes.h"
#include "data/Config.h"
#include "engine/MeshShape.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "world/Item.h"
#include "world/WorldComponents.h"

namespace fs = std::filesystem;

namespace {

// Two items can be built and two cannot. The bed's three level rows and the flag's two give the
// five prefabs the tests count on.
GameConfigTables SmallTables() {
  GameConfigTables t;
  ::ItemConfig bed;
  bed.id = 30101;
  bed.fileName = "Chuang";
  // Two points, so the bed gets the effects FX_0 and FX_1; the flag has none and gets the single
  // FX.
  bed.points = {PointConfig{1, "", "", ""}, PointConfig{1, "", "", ""}};
  t.ItemConfig.Set(30101, bed);
  ::ItemConfig flag;
  flag.id = 10103;
  flag.fileName = "QiGan";
  t.ItemConfig.Set(10103, flag);
  ::ItemConfig nameless;
  nameless.id = 10104;
  // This item has level rows but no file name, and the next has a name but no rows, so each is
  // left out for one reason only.
  t.ItemConfig.Set(10104, nameless);
  ::ItemConfig noRows;
  noRows.id = 10105;
  noRows.fileName = "Nothing";
  t.ItemConfig.Set(10105, noRows);
  t.ItemDataConfigDic[static_cast<ItemID>(30101)] = std::vector<::ItemDataConfig>(3);
  t.ItemDataConfigDic[static_cast<ItemID>(10103)] = std::vector<::ItemDataConfig>(2);
  t.ItemDataConfigDic[static_cast<ItemID>(10104)] = std::vector<::ItemDataConfig>(2);
  return t;
}

// Searches direct children only and returns null when none has the name. The pointer leads into
// the node passed in, which has to outlive it.
const engine::Json* Child(const engine::Json& node, const std::string& name) {
  for (const auto& c : node["children"])
    if (c["name"] == name) return &c;
  return nullptr;
}

// The process id and the test name keep parallel runs and tests apart, and the removal clears what
// an earlier process with the same id left. Call it only inside a running test, since
// current_test_info() is null elsewhere.
fs::path TempRoot() {
  fs::path root = fs::temp_directory_path() / ("academy-itemprefabs-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

}  // namespace

TEST(ItemPrefabGenerator, OneModelPerLevelRowWithTheNamesTheItemsLookFor) {
  std::vector<std::string> problems;
  const auto prefabs = BuildItemPrefabs(SmallTables(), problems);
  ASSERT_EQ(prefabs.size(), 5u);
  // Prefabs follow the order in which the items were set, not their ids: the bed fills indexes 0
  // to 2 and the flag 3 and 4, although 10103 is the smaller id.
  EXPECT_EQ(prefabs[0].path, "Prefabs/Items/30101/Chuang1");
  EXPECT_EQ(prefabs[2].path, "Prefabs/Items/30101/Chuang3");
  EXPECT_EQ(prefabs[4].path, "Prefabs/Items/10103/QiGan2");
  EXPECT_EQ(problems, (std::vector<std::string>{"item 10104 has no file name", "item 10105 has no level rows"}));

  // Two spots: one effect per spot. No spots: one shared effect.
  const engine::Json& bed = prefabs[0].prefab;
  EXPECT_EQ(bed["name"], "Chuang1");
  for (const char* name : {"Body", "FX_0", "FX_1", "FX2", "FX3", "followTrans1"}) EXPECT_TRUE(Child(bed, name)) << name;
  EXPECT_FALSE(Child(bed, "FX"));
  const engine::Json& flag = prefabs[3].prefab;
  EXPECT_TRUE(Child(flag, "FX"));

  // The recipe's shapes under the body, all of the level-up material; a higher level is larger and of
  // other colours.
  auto colours = [&](size_t i) {
    std::set<std::string> out;
    for (const auto& part : (*Child(prefabs[i].prefab, "Body"))["children"]) {
      const auto& fields = part["components"][0]["fields"];
      EXPECT_EQ(fields["material"], "LvUpItem");
      out.insert(fields["color"].dump());
    }
    return out;
  };
  EXPECT_GT((*Child(bed, "Body"))["children"].size(), 5u) << "a bunk bed of several pieces";
  EXPECT_NE(colours(0), colours(2));
  auto scale = [&](size_t i) { return (*Child(prefabs[i].prefab, "Body"))["scale"][0].get<float>(); };
  EXPECT_GT(scale(2), scale(0));
  // The work effects are a few soft motes a second, not a cloud.
  const auto& fx = (*Child(bed, "FX_0"))["components"][0]["fields"];
  // Rate times lifetime is about the number of particles alive at once: 2 a second living 3
  // seconds would make 6, just within the limit.
  EXPECT_LE(fx["rateOverTime"].get<float>() * fx["startLifetime"].get<float>(), 6.0f);
  EXPECT_LT(fx["startSize"].get<float>(), 0.6f);
}

namespace {

// How wide a model stands: its body's parts across, by the body's scale (a turned part by its diagonal).
float Width(const engine::Json& model) {
  const engine::Json& body = *Child(model, "Body");
  float half = 0;
  for (const auto& part : body["children"]) {
    const auto& size = part["components"][0]["fields"]["size"];
    const float sx = size[0].get<float>(), sz = size[2].get<float>();
    // Half the diagonal is the furthest a box reaches from its centre however it is turned about
    // the upright axis. A part of 3 by 4 counts as 2.5.
    const float reach = part.contains("rotation") ? 0.5f * std::sqrt(sx * sx + sz * sz) : 0.5f * sx;
    // The absolute value folds left and right together, so the result is twice the furthest reach
    // from the middle. A part 1 wide at x = 0.5 reaches 1 and gives a width of 2 before scaling.
    half = std::max(half, std::abs(part["position"][0].get<float>()) + reach);
  }
  return 2 * half * body["scale"][0].get<float>();
}

}  // namespace

// Every item of the shipped tables is drawn by a recipe of its own, and its look changes from level to
// level: its trim takes another colour at every level and it gains pieces at the fourth and the seventh.
// At no level is it wider than its place in a room, where items stand 2.5 apart.
TEST(ItemPrefabGenerator, EveryShippedItemHasItsRecipeAndEveryLevelItsModel) {
  engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
  GameConfigManager& config = GameConfigManager::instance();
  if (!config.Load()) GTEST_SKIP() << "the shipped tables do not load yet";
  // A multiset keeps identical pieces apart, so one more copy of a piece counts as a new look.
  // Positions and the body's scale are not part of it: a level that only grows counts as
  // unchanged.
  auto look = [](const engine::Json& model) {
    std::multiset<std::string> parts;
    for (const auto& c : model["children"])
      if (c["name"] == "Body")
        for (const auto& part : c["children"]) parts.insert(part["components"][0]["fields"].dump());
    return parts;
  };
  for (const auto& [id, item] : config.ItemConfig) {
    SCOPED_TRACE(item.fileName);
    item_recipes::Model probe(1, 10);
    EXPECT_TRUE(item_recipes::Draw(item.fileName, probe)) << "no recipe";
    const auto* rows = config.ItemDataConfigDic.Find(static_cast<ItemID>(id));
    // Fatal on failure, because the row count is read through this pointer next.
    ASSERT_TRUE(rows && !rows->empty());
    const auto max = static_cast<int32_t>(rows->size());
    std::set<std::multiset<std::string>> looks;
    for (int32_t lv = 1; lv <= max; ++lv) {
      const std::string path = "Prefabs/Items/" + std::to_string(id) + "/" + item.fileName + std::to_string(lv);
      EXPECT_TRUE(engine::Resources::LoadPrefab(path)) << path;
      // The stored prefab is only checked for being there; look and width are measured on a
      // freshly generated model.
      const engine::Json model = ItemModelPrefab(item, lv, max);
      looks.insert(look(model));
      // Items stand 2.5 apart, so 2.4 leaves a gap of 0.1 between neighbours. The extra 0.01
      // absorbs float rounding.
      EXPECT_LE(Width(model), 2.4f + 0.01f) << "level " << lv;
    }
    // The set merges equal looks, so it holds one entry per level only if no two levels match.
    EXPECT_EQ(looks.size(), static_cast<size_t>(max)) << "two levels look the same";
    // The minimum keeps the level within the item's rows: an item with three levels asks for level
    // 3, and the comparison below is then skipped.
    const auto first = ItemModelPrefab(item, 1, max), fourth = ItemModelPrefab(item, std::min(4, max), max);
    if (max >= 4) {
      EXPECT_GE((*Child(fourth, "Body"))["children"].size(), (*Child(first, "Body"))["children"].size());
    }
  }
}

TEST(ItemPrefabGenerator, GeneratedModelsLoadAsItemModels) {
  const fs::path root = TempRoot();
  std::vector<std::string> problems;
  GameConfigManager& config = GameConfigManager::instance();
  // Assigning through the base class replaces the tables of the shared manager and leaves its
  // other state alone. The small tables stay in place after this test.
  static_cast<GameConfigTables&>(config) = SmallTables();
  SyncItemPrefabs(root, BuildItemPrefabs(config, problems), false);
  engine::Resources::SetRoot(root);
  // Drops what earlier tests loaded under another root, so the models come from the temporary
  // folder.
  engine::Resources::ClearCache();
  RegisterWorldComponents();
  {
    // The inner block ends the world and its objects before the cache is cleared and the folder
    // deleted.
    engine::World world;
    engine::GameObject* go = engine::GameObject::Create("Bed");
    Item* bed = go->AddComponent<Item>();
    bed->id = ItemID::Chuang;
    // The number of points matches the bed's two point effects, which PointFXDict is expected to
    // pick up below.
    bed->points.resize(2);
    bed->ChangeModel(2);
    ASSERT_TRUE(bed->Model());
    EXPECT_EQ(bed->Model()->name(), "Chuang2");
    EXPECT_EQ(bed->PointFXDict.size(), 2u);
    EXPECT_TRUE(bed->FX2);
    EXPECT_EQ(bed->YanWuTransform->name(), "FX3");
    EXPECT_TRUE(bed->GetAnimator());
    EXPECT_GT(bed->Model()->gameObject()->GetComponentsInChildren<engine::MeshShape>(true).size(), 5u);
  }
  engine::Resources::ClearCache();
  fs::remove_all(root);
}

// The last argument of SyncItemPrefabs selects a check: true only reports, false writes changed
// models and removes stale ones.
TEST(ItemPrefabGenerator, SyncWritesChangedModelsAndRemovesStaleOnes) {
  const fs::path root = TempRoot();
  std::vector<std::string> problems;
  const auto prefabs = BuildItemPrefabs(SmallTables(), problems);
  EXPECT_EQ(SyncItemPrefabs(root, prefabs, false).changed.size(), 5u);
  EXPECT_TRUE(SyncItemPrefabs(root, prefabs, true).changed.empty());

  // Valid JSON with the wrong content, so the difference has to be found by comparing content and
  // not by a missing file.
  std::ofstream(root / "Prefabs/Items/30101/Chuang2.json") << "{}";
  fs::create_directories(root / "Prefabs/Items/99999");
  std::ofstream(root / "Prefabs/Items/99999/Gone1.json") << "{}";
  const ItemPrefabSync check = SyncItemPrefabs(root, prefabs, true);
  EXPECT_EQ(check.changed, (std::vector<std::string>{"Prefabs/Items/30101/Chuang2"}));
  EXPECT_EQ(check.stale, (std::vector<std::string>{"Prefabs/Items/99999/Gone1"}));
  EXPECT_TRUE(fs::exists(root / "Prefabs/Items/99999/Gone1.json")) << "a check touches nothing";

  // One writing run repairs the altered Chuang2 and deletes Gone1 together with the folder it
  // leaves empty.
  SyncItemPrefabs(root, prefabs, false);
  EXPECT_FALSE(fs::exists(root / "Prefabs/Items/99999"));
  const ItemPrefabSync after = SyncItemPrefabs(root, prefabs, true);
  EXPECT_TRUE(after.changed.empty());
  EXPECT_TRUE(after.stale.empty());
  fs::remove_all(root);
}

TEST(ItemPrefabGenerator, ShippedModelsAreTheGeneratorsOutput) {
  engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
  GameConfigManager& config = GameConfigManager::instance();
  if (!config.Load()) GTEST_SKIP() << "the shipped tables do not load yet";
  std::vector<std::string> problems;
  const auto prefabs = BuildItemPrefabs(config, problems);
  EXPECT_TRUE(problems.empty());
  // A check only, as this is the real assets folder and a test must not rewrite it.
  const ItemPrefabSync check = SyncItemPrefabs(ACADEMY_ASSETS_DIR, prefabs, true);
  // The message is evaluated only when the expectation fails, and then the list has at least one
  // entry for front() to return.
  EXPECT_TRUE(check.changed.empty()) << check.changed.size() << " models differ, first " << check.changed.front()
                                     << "; run academy-itemprefabs";
  EXPECT_TRUE(check.stale.empty());
}

TEST(ItemPrefabGenerator, ShippedRubbishIsTheGeneratorsOutputOneLookPerKind) {
  const auto pieces = BuildRubbishPrefabs(Config::RubbishTypeCounts);
  ASSERT_EQ(pieces.size(), static_cast<size_t>(Config::RubbishTypeCounts));
  std::set<std::string> looks;
  // Only the children are compared, so a different name on the root does not pass for a different
  // look.
  for (const ItemPrefab& piece : pieces) looks.insert(piece.prefab["children"].dump());
  EXPECT_EQ(looks.size(), pieces.size()) << "two kinds of rubbish look the same";
  const ItemPrefabSync check = SyncRubbishPrefabs(ACADEMY_ASSETS_DIR, pieces, true);
  EXPECT_TRUE(check.changed.empty()) << check.changed.size() << " pieces differ; run academy-itemprefabs";
  EXPECT_TRUE(check.stale.empty());
}
