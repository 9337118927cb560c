/*
 * Writes small scene and prefab files to a temporary folder, loads them and checks the objects
 * that result. SetUp points Resources at the folder, registers Door so that the JSON can name it,
 * and sets the table that maps build indices to scenes. SceneReadAheadTest runs on the same files
 * with both ways of reading ahead. The root, the cache, the registry and the read-ahead mode are
 * shared beyond one test, so the fixtures set them up each time, and TearDown drops the cache
 * together with the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/PrefabAsset.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Has a member for each kind of binding used here: plain values, a reference to an object, one to
// a component, and a list of references.
struct Door : Component {
  int level = 0;
  std::string label;
  Vector3 offset;
  Weak<GameObject> target;
  Weak<Transform> point;
  std::vector<Weak<Door>> others;
  bool sawTargetInAwake = false;
  // Notes the state at this very moment, since a check made after the load could not tell whether
  // the reference was set before or after Awake.
  void Awake() override { sawTargetInAwake = static_cast<bool>(target); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests in this file do not share files. A
    // parameterised test's name contains a slash, which adds one more folder level.
    root = fs::temp_directory_path() /
           ("academy-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Scenes");
    fs::create_directories(root / "Prefabs/Doors");
    Resources::SetRoot(root);
    ComponentRegistry::Instance()
        .Register<Door>("Door")
        .Field("level", &Door::level)
        .Field("label", &Door::label)
        .Field("offset", &Door::offset)
        .Ref("target", &Door::target)
        .Ref("point", &Door::point)
        .RefList("others", &Door::others);
    // Building_1 refers to Building_2, which comes later in the file, so references can only be
    // resolved once the objects they name are built. The paths start at the scene's top objects.
    Write("Scenes/A.json", R"({"name":"A","objects":[
      {"name":"Environment","children":[
        {"name":"Building_1","tag":"Building","components":[{"type":"Door","fields":{"level":3,"label":"门","offset":[1,2,3],
           "target":"Environment/Building_2","point":"Environment/Building_2/In","others":["Environment/Building_2"]}}]},
        {"name":"Building_2","components":[{"type":"Door","fields":{"level":4}}],
         "children":[{"name":"In","position":[0,0,5]}]}]},
      {"name":"Manager"},
      {"name":"Hidden","active":false,"components":[{"type":"Door"}]}]})");
    Write("Scenes/B.json", R"({"name":"B","objects":[{"name":"OnlyB"}]})");
    // Inside a prefab a path starts below the prefab's own root: "Knob", not "Small/Knob". Big
    // nests Small under the name Inner, so the same path must still be found from there.
    Write("Prefabs/Doors/Small.json", R"({"name":"Small","components":[{"type":"Door","fields":{"target":"Knob"}}],
      "children":[{"name":"Knob","position":[0,1,0]}]})");
    Write("Prefabs/Doors/Big.json", R"({"name":"Big","children":[{"prefab":"Prefabs/Doors/Small","name":"Inner"}]})");
    // The position in the table is the build index: 0 is A, 1 is B, and 2 names a scene that has
    // no file.
    world.scenes().SetBuildTable({"Scenes/A", "Scenes/B", "Scenes/Missing"});
  }
  void TearDown() override {
    Resources::ClearCache();
    fs::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

  fs::path root;
  World world;
};

}  // namespace

TEST_F(SceneTest, HeldLoadReportsAtMostNinetyPercentThenActivates) {
  auto op = world.scenes().LoadSceneAsync(0, LoadSceneMode::Additive);
  // Set before the first tick, so the load has no chance to activate. It then waits at 0.9 however
  // many ticks follow.
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 20; ++i) {
    world.Tick(1.0f / 60);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("Manager"), nullptr);  // not active before activation
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  op->allowSceneActivation = true;
  // One tick after the release is enough to activate the scene, finish the operation and run the
  // callback.
  world.Tick(1.0f / 60);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  ASSERT_NE(GameObject::Find("Manager"), nullptr);
  EXPECT_NE(world.scenes().GetSceneByBuildIndex(0), nullptr);
}

TEST_F(SceneTest, FieldsAndReferencesAreSetBeforeAwake) {
  ASSERT_TRUE(world.scenes().LoadScene(0, LoadSceneMode::Additive));
  GameObject* b1 = GameObject::Find("Environment/Building_1");
  ASSERT_NE(b1, nullptr);
  auto* door = b1->GetComponent<Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->level, 3);
  EXPECT_EQ(door->label, "门");
  EXPECT_EQ(door->offset, (Vector3{1, 2, 3}));
  EXPECT_TRUE(door->sawTargetInAwake);
  EXPECT_EQ(door->target.Get()->name(), "Building_2");
  // The path names an object, and the binding takes that object's transform. In has a local z of 5
  // under parents without a position, so its world z is 5 too.
  EXPECT_FLOAT_EQ(door->point->position().z, 5);
  ASSERT_EQ(door->others.size(), 1u);
  // The list's path also names an object, from which the Door is taken; level 4 shows that it is
  // Building_2's.
  EXPECT_EQ(door->others[0]->level, 4);
  EXPECT_EQ(GameObject::FindWithTag("Building"), b1);
  // The inactive object was built but never woken.
  auto hidden = world.FindObjectsOfType<Door>(true);
  EXPECT_EQ(hidden.size(), 3u);
  EXPECT_FALSE(hidden.back()->awoken());
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  ASSERT_TRUE(world.scenes().LoadScene(0, LoadSceneMode::Single));
  GameObject* boot = GameObject::Create("BootObj");
  DontDestroyOnLoad(boot);
  // Held weakly because the load is about to destroy the object; a plain pointer could not be
  // asked whether it is still there.
  Weak<GameObject> manager(GameObject::Find("Manager"));
  auto op = world.scenes().LoadSceneAsync(1, LoadSceneMode::Single);
  for (int i = 0; i < 5 && !op->isDone(); ++i) world.Tick(0.1f);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(manager);
  EXPECT_NE(GameObject::Find("OnlyB"), nullptr);
  EXPECT_EQ(GameObject::Find("BootObj"), boot);
  EXPECT_EQ(world.activeScene()->name(), "B");

  auto un = world.scenes().UnloadSceneAsync(1);
  world.Tick(0.1f);
  EXPECT_TRUE(un->isDone());
  EXPECT_EQ(GameObject::Find("OnlyB"), nullptr);
}

TEST_F(SceneTest, BadScenesFailWithALogLine) {
  LogCapture capture;
  auto op = world.scenes().LoadSceneAsync(2);
  world.Tick(0.1f);
  // A failed load still reports itself done, so code that waits for isDone does not wait forever
  // and has to ask failed() as well.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(capture.Contains("Scene file not found"));
  EXPECT_FALSE(world.scenes().LoadScene(9));
  EXPECT_TRUE(capture.Contains("not in the build table"));
}

// The reads ahead, on threads of their own (several cores) or made on first use (one core).
class SceneReadAheadTest : public SceneTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Resources::SetReadAheadOnThreads(GetParam());
  }
  void TearDown() override {
    // The base clears the cache and removes the files first; only then is the earlier mode put
    // back.
    SceneTest::TearDown();
    Resources::SetReadAheadOnThreads(threads_);
  }

 private:
  // Read while the fixture is constructed, which is before SetUp changes the mode, so it holds the
  // value to restore.
  bool threads_ = Resources::ReadsAheadOnThreads();
};
INSTANTIATE_TEST_SUITE_P(Ways, SceneReadAheadTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnThreads" : "OnFirstUse"; });

// A scene read ahead loads as one read when it is asked for; one that cannot be parsed fails there with
// the usual line.
TEST_P(SceneReadAheadTest, AScenePrefetchedIsTheSceneLoadedAndABrokenOneFailsAsUsual) {
  Resources::Prefetch("Scenes/A");
  ASSERT_TRUE(world.scenes().LoadScene(0, LoadSceneMode::Additive));
  GameObject* b1 = GameObject::Find("Environment/Building_1");
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(b1->GetComponent<Door>()->target.Get()->name(), "Building_2");
  // The load above has used up the text read ahead, so nothing is left to take.
  EXPECT_FALSE(Resources::TakePrefetched("Scenes/A")) << "taken once";

  Write("Scenes/Broken.json", R"({"name":"Broken","objects":[)");
  // Replaces the table, so that index 1 now means the broken scene instead of B.
  world.scenes().SetBuildTable({"Scenes/A", "Scenes/Broken"});
  Resources::Prefetch("Scenes/Broken");
  Resources::Prefetch("Scenes/Nowhere");  // nothing to read
  LogCapture capture;
  EXPECT_FALSE(world.scenes().LoadScene(1, LoadSceneMode::Additive));
  EXPECT_TRUE(capture.Contains("is not valid JSON"));
  EXPECT_FALSE(Resources::TakePrefetched("Scenes/Nowhere"));
}

// Prefabs read ahead, with a scene that places them or with their folder, are the ones a load gives: one
// loaded meanwhile stays the one the cache holds, and a broken one fails on its load with the usual line.
TEST_P(SceneReadAheadTest, PrefabsReadAheadAreTheOnesALoadGivesAndABrokenOneFailsOnItsLoad) {
  Write("Prefabs/Doors/Broken.json", R"({"name":"Broken",)");
  Write("Scenes/Placed.json", R"({"name":"Placed","objects":[{"prefab":"Prefabs/Doors/Big","name":"Front"},
    {"prefab":"Prefabs/Doors/Broken"}]})");
  world.scenes().SetBuildTable({"Scenes/Placed"});
  Resources::Prefetch("Scenes/Placed");
  // Loads Big itself while the scene's read ahead may already have fetched it. The comparison of
  // pointers further down shows that the scene load did not replace this asset in the cache.
  const auto big = Resources::LoadPrefab("Prefabs/Doors/Big");
  {
    LogCapture capture;
    // The load as a whole succeeds although one of the placed prefabs cannot be parsed; that one
    // only leaves a log line.
    ASSERT_TRUE(world.scenes().LoadScene(0, LoadSceneMode::Additive));
    EXPECT_TRUE(capture.Contains("Prefab \"Prefabs/Doors/Broken\" is not valid JSON"));
  }
  GameObject* inner = GameObject::Find("Front/Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetComponent<Door>()->target.Get()->name(), "Knob");
  EXPECT_EQ(Resources::LoadPrefab("Prefabs/Doors/Big"), big);

  // Without this, the prefabs loaded above would still be cached and the folder's read ahead would
  // not be put to the test.
  Resources::ClearCache();
  Resources::PrefetchPrefabFolder("Prefabs/Doors");
  LogCapture capture;
  const auto all = Resources::LoadAllPrefabs("Prefabs/Doors");
  // The folder holds three files, but the broken one is left out, and the other two are expected
  // in path order.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->path, "Prefabs/Doors/Big");
  EXPECT_EQ(all[1]->path, "Prefabs/Doors/Small");
  EXPECT_EQ(all[1]->root["children"][0]["name"], "Knob");
  EXPECT_EQ(Resources::LoadPrefab("Prefabs/Doors/Small"), all[1]);
  EXPECT_TRUE(capture.Contains("Prefab \"Prefabs/Doors/Broken\" is not valid JSON"));
}

TEST_F(SceneTest, PrefabsInstantiateUnderParentWithInnerReferences) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({10, 0, 0});
  GameObject* big = Instantiate("Prefabs/Doors/Big", holder->transform());
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->transform()->parent(), holder->transform());
  Transform* inner = big->transform()->Find("Inner");
  ASSERT_NE(inner, nullptr);
  auto* door = inner->gameObject()->GetComponent<Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->sawTargetInAwake);
  EXPECT_EQ(door->target->name(), "Knob");
  // Neither Inner nor Knob is shifted in x, so the 10 comes from the holder alone and shows that
  // the prefab was placed in its parent's space.
  EXPECT_FLOAT_EQ(door->target->transform()->position().x, 10);
  EXPECT_EQ(Resources::LoadAllPrefabs("Prefabs/Doors").size(), 2u);
}

TEST(ResourcesTest, RefusesPathsOutsideTheAssetsRoot) {
  LogCapture capture;
  // Covers steps upwards at the start and in the middle, absolute paths, a backslash and a drive
  // letter. "Config/../../x" goes down one level and up two, so it would end above the root.
  for (const char* bad : {"../etc/passwd", "/etc/passwd", "Config\\x", "Config/../../x", "", "C:/x"}) {
    EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
    // LoadText has to refuse such a path by itself, without relying on its caller to have asked
    // IsSafePath.
    EXPECT_FALSE(Resources::LoadText(bad).has_value()) << bad;
  }
  EXPECT_TRUE(Resources::IsSafePath("Config/actionConfig"));
  EXPECT_TRUE(Resources::IsSafePath("Prefabs/Items/1/1"));
  EXPECT_TRUE(capture.Contains("Resource path refused"));
}
