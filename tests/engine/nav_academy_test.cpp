// The mesh of the shipped academy, built from its walkable floors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ComponentRegistry.h"
#include "engine/SceneBuilder.h"
#include "engine/VisualComponents.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"

namespace engine::nav {
namespace {

// Keeps the scenery of a node tree (its shapes and cuts) and drops the game's components and prefabs,
// which the engine's tests do not know; counts the floors tagged "Walkable".
void KeepScenery(Json& node, size_t& walkable) {
  if (node.value("tag", "") == "Walkable") ++walkable;
  if (node.contains("components")) {
    Json kept = Json::array();
    for (auto& c : node["components"])
      if (c.value("type", "") == "MeshShape" || c.value("type", "") == "NavMeshCut") kept.push_back(c);
    node["components"] = kept;
  }
  if (!node.contains("children")) return;
  Json kept = Json::array();
  for (auto& child : node["children"]) {
    if (child.contains("prefab")) continue;
    KeepScenery(child, walkable);
    kept.push_back(child);
  }
  node["children"] = kept;
}

TEST(NavAcademyTest, TheMeshBuildsFromTheWalkableFloorsAndJoinsEveryEntrance) {
  const std::filesystem::path file = std::filesystem::path(ACADEMY_ASSETS_DIR) / "Scenes/Academy.json";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shipped academy";
  std::ifstream in(file);
  Json scene = Json::parse(in);
  RegisterVisualComponents();
  RegisterNavigationComponents();
  World world;
  BuildContext ctx([](std::string_view) { return nullptr; }, "Scenes/Academy");
  size_t walkable = 0;
  for (auto& node : scene["objects"]) {
    KeepScenery(node, walkable);
    world.AwakeHierarchy(SceneBuilder::BuildNode(node, world.activeScene(), nullptr, ctx));
  }
  ctx.Finish();

  const Geometry floors = Navigation::CollectWalkable(world.loadedScenes(), "Walkable");
  ASSERT_GT(walkable, 1u);
  EXPECT_EQ(floors.indices.size() / 6, walkable) << "two triangles for each floor tagged Walkable";
  NavMesh* mesh = world.navigation().BuildSceneMesh("Recast Graph", "Walkable");
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->polygonCount(), 0);

  // Every entrance of a building and a room ("In") lies on the mesh.
  std::vector<Vector3> entrances;
  GameObject* environment = GameObject::Find("Environment");
  ASSERT_TRUE(environment);
  std::vector<Transform*> stack{environment->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->name() == "In") entrances.push_back(t->position());
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
  ASSERT_GT(entrances.size(), 10u);
  // The ground floor is one walk; an upper floor (reached by lift) is a walk of its own, which the
  // ground's flood does not reach.
  std::vector<Vector3> ground, upper;
  for (Vector3 e : entrances) (e.y > 3 ? upper : ground).push_back(e);
  ASSERT_FALSE(ground.empty());
  ASSERT_FALSE(upper.empty());
  auto groundFlood = mesh->Flood(ground.front());
  auto upperFlood = mesh->Flood(upper.front());
  ASSERT_TRUE(groundFlood && upperFlood);
  for (Vector3 e : entrances) {
    const auto onMesh = mesh->NearestPoint(e);
    ASSERT_TRUE(onMesh);
    EXPECT_LT(PlanarDistance(*onMesh, e), 0.01f) << e.x << ", " << e.z;
    EXPECT_NEAR(onMesh->y, e.y, 0.5f) << e.x << ", " << e.z;
    const bool up = e.y > 3;
    EXPECT_EQ(mesh->Trace(up ? *upperFlood : *groundFlood, e).status, Path::Status::Complete);
    EXPECT_NE(mesh->Trace(up ? *groundFlood : *upperFlood, e).status, Path::Status::Complete);
  }
}

}  // namespace
}  // namespace engine::nav
