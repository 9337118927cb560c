// The scene components that make a scene's graphs when the scene comes to life.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/VisualComponents.h"
#include "engine/World.h"
#include "engine/nav/GraphBuilders.h"
#include "engine/nav/Navigation.h"

namespace engine::nav {
namespace {

namespace fs = std::filesystem;

// Made before the builders in the scene: what it finds at its first frame, and the flood it asks for then.
struct GraphProbe : Component {
  bool meshAtStart = false, roadAtStart = false;
  std::shared_ptr<const FloodPath> flood;
  bool floodBack = false;
  void Start() override {
    Navigation& nav = World::Current().navigation();
    meshAtStart = nav.FindMesh("Recast Graph") != nullptr;
    roadAtStart = nav.FindPointGraph("Road") != nullptr;
    nav.RequestFlood("Recast Graph", {5, 0, 5}, [self = Weak<GraphProbe>(this)](const auto& f) {
      if (GraphProbe* probe = self.Get()) {
        probe->flood = f;
        probe->floodBack = true;
      }
    });
  }
};

// A 20 x 20 yard, and a road of four way-points under an object at (0, 0, -20): A -> B -> C one way,
// C - D both ways, and a link to a node the road does not have.
constexpr const char* kScene = R"({"name":"Yard","objects":[
  {"name":"Probe","components":[{"type":"GraphProbe"}]},
  {"name":"Ground","tag":"Walkable","position":[0,-0.05,0],
   "components":[{"type":"MeshShape","fields":{"shape":0,"size":[20,0.1,20]}}]},
  {"name":"Navigation","children":[
    {"name":"Recast Graph","components":[{"type":"NavMeshGraphBuilder","fields":{"settings":{"agentRadius":0.6}}}]},
    {"name":"Road","position":[0,0,-20],
     "components":[{"type":"PointGraphBuilder","fields":{"graphName":"Road","routes":[
       {"nodes":["A","B","C"],"oneWay":true},{"nodes":["C","D"]},{"nodes":["D","Nowhere"]}]}}],
     "children":[{"name":"A","position":[-10,0,0]},{"name":"B","position":[0,0,0]},
                 {"name":"C","position":[10,0,0]},{"name":"D","position":[10,0,10]}]}]}]})";

class GraphBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("academy-graphs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Scenes");
    Resources::SetRoot(root);
    std::ofstream(root / "Scenes/Yard.json") << kScene;
    RegisterVisualComponents();
    RegisterNavigationComponents();
    ComponentRegistry::Instance().Register<GraphProbe>("GraphProbe");
    world.scenes().SetBuildTable({"Scenes/Yard"});
  }
  void TearDown() override {
    Resources::ClearCache();
    fs::remove_all(root);
  }

  fs::path root;
  World world;
};

TEST_F(GraphBuilderTest, TheGraphsAreThereAtTheFirstFrameOfEveryComponent) {
  LogCapture log;
  ASSERT_TRUE(world.scenes().LoadScene(0, LoadSceneMode::Additive));
  world.Tick(1.0f / 30);
  auto* probe = GameObject::Find("Probe")->GetComponent<GraphProbe>();
  EXPECT_TRUE(probe->meshAtStart);
  EXPECT_TRUE(probe->roadAtStart);
  EXPECT_FALSE(probe->floodBack) << "a flood asked for at the first frame comes back at the next";
  world.Tick(1.0f / 30);
  ASSERT_TRUE(probe->flood);
  EXPECT_GT(probe->flood->reachedCount(), 0u);

  Navigation& nav = world.navigation();
  EXPECT_FLOAT_EQ(nav.FindMesh("Recast Graph")->settings().agentRadius, 0.6f);
  // Nodes in child order at their world positions; links as the routes say, the bad one left out.
  const PointGraph* road = nav.FindPointGraph("Road");
  ASSERT_TRUE(road);
  ASSERT_EQ(road->nodeCount(), 4u);
  EXPECT_EQ(road->nodePosition(0), (Vector3{-10, 0, -20}));
  EXPECT_EQ(road->nodePosition(3), (Vector3{10, 0, -10}));
  EXPECT_EQ(road->links(0), (std::vector<uint32_t>{1}));
  EXPECT_EQ(road->links(1), (std::vector<uint32_t>{2}));
  EXPECT_EQ(road->links(2), (std::vector<uint32_t>{3}));
  EXPECT_EQ(road->links(3), (std::vector<uint32_t>{2}));
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_EQ(road->Search({-10, 0, -20}, {10, 0, -10}).nodes, (std::vector<uint32_t>{0, 1, 2, 3}));
}

TEST_F(GraphBuilderTest, UnloadingTheSceneTakesItsGraphsButNotOnesThatReplacedThem) {
  ASSERT_TRUE(world.scenes().LoadScene(0, LoadSceneMode::Additive));
  world.Tick(1.0f / 30);
  Navigation& nav = world.navigation();
  auto other = std::make_shared<PointGraph>();
  nav.AddGraph("Road", other);
  world.scenes().UnloadSceneAsync(0);
  world.Tick(1.0f / 30);
  EXPECT_EQ(nav.FindGraph("Recast Graph"), nullptr);
  EXPECT_EQ(nav.FindGraph("Road"), other.get());
}

}  // namespace
}  // namespace engine::nav
