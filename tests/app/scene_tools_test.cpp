/*
 * Runs the scene-editing functions on small scenes parsed from JSON text, with no files involved.
 * Each function changes the scene it is given in place, and the tests then look objects up by
 * slash-separated paths such as Root/Child and compare their fields. The steps inside a test build
 * on one another, so a later expectation often depends on what earlier calls left in the scene.
 */
#include <gtest/gtest.h>

#include "app/tools/SceneTools.h"
#include "engine/Log.h"
#include "engine/MathJson.h"

namespace {

using engine::Json;
using engine::Vector3;

// An object without a position counts as lying at the origin, as A does in ChainScene.
Vector3 PositionOf(const Json& node) { return node.value("position", Json::array({0, 0, 0})).get<Vector3>(); }

// The tolerance is absolute and per axis, so results of float arithmetic such as 10/3 need not
// match to the last bit.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A chain A -> B -> C under "Road": A at the origin, B 10 further along x, C 3 beyond B.
Json ChainScene() {
  // The leg from B to C is exactly 3 long, the same as the gap used below, which puts it on the
  // boundary between needing points and not.
  return Json::parse(R"({"name": "S", "objects": [
    {"name": "Road", "children": [
      {"name": "A"},
      {"name": "B", "position": [10, 0, 0]},
      {"name": "C", "position": [13, 0, 0], "children": [{"name": "Sign"}]}]}]})");
}

}  // namespace

TEST(SceneTools, RoundingSendsHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    int decimals;
    float expected;
  };
  // 0.125, 0.375, 2.5 and 3.5 are exact in binary, so they are true ties: 12.5 hundredths go down
  // to 12 and 37.5 go up to 38. The last case may yield minus zero, which compares equal to 0.
  for (const Case& c : {Case{0.125f, 2, 0.12f}, Case{0.375f, 2, 0.38f}, Case{1.2345f, 2, 1.23f}, Case{2.5f, 0, 2},
                        Case{3.5f, 0, 4}, Case{-2.5f, 0, -2}, Case{89.6f, 0, 90}, Case{-0.004f, 2, 0}})
    EXPECT_FLOAT_EQ(scene_tools::RoundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(SceneTools, ResetsRoundRootsAndTheirDirectChildrenOnly) {
  Json scene = Json::parse(R"({"objects": [
    {"name": "Root", "position": [1.005, 2.125, 3.999], "rotation": [10.5, 33.3, 11.5], "scale": [1.125, 1, 0.333],
     "children": [
       {"name": "Child", "position": [0.375, 0, 0], "rotation": [0, -45, 0], "children": [
         {"name": "Grandchild", "position": [0.125, 0, 0], "rotation": [0, 45, 0]}]},
       {"name": "Plain"}]},
    {"name": "Other", "position": [0.125, 0, 0], "rotation": [0, 10, 0]}]})");
  // For the named root and its direct children, x and z round to whole degrees, so 10.5 gives 10
  // and 11.5 gives 12, while y becomes 90 whatever it was, 33.3 and -45 alike.
  scene_tools::ResetRotate(scene, {"Root"});
  ExpectNear(scene_tools::FindObject(scene, "Root")->at("rotation").get<Vector3>(), {10, 90, 12});
  ExpectNear(scene_tools::FindObject(scene, "Root/Child")->at("rotation").get<Vector3>(), {0, 90, 0});
  // A child without a rotation is turned as well.
  ExpectNear(scene_tools::FindObject(scene, "Root/Plain")->at("rotation").get<Vector3>(), {0, 90, 0});
  ExpectNear(scene_tools::FindObject(scene, "Root/Child/Grandchild")->at("rotation").get<Vector3>(), {0, 45, 0});
  ExpectNear(scene_tools::FindObject(scene, "Other")->at("rotation").get<Vector3>(), {0, 10, 0});

  scene_tools::ResetScale(scene, {"Root"});
  ExpectNear(scene_tools::FindObject(scene, "Root")->at("scale").get<Vector3>(), {1.12f, 1, 0.33f});
  // Unlike the rotation, the scale is changed on the root alone, and a child without one does not
  // gain the key.
  EXPECT_FALSE(scene_tools::FindObject(scene, "Root/Plain")->contains("scale"));

  // A name that matches nothing must not stop the roots that do exist from being handled.
  scene_tools::ResetPosition(scene, false, {"Root", "Missing"});
  ExpectNear(PositionOf(*scene_tools::FindObject(scene, "Root/Child")), {0.38f, 0, 0});
  ExpectNear(PositionOf(*scene_tools::FindObject(scene, "Root/Child/Grandchild")), {0.125f, 0, 0});
  ExpectNear(PositionOf(*scene_tools::FindObject(scene, "Other")), {0.125f, 0, 0});
  // Every object of the scene, at any depth.
  scene_tools::ResetPosition(scene, true, {});
  ExpectNear(PositionOf(*scene_tools::FindObject(scene, "Root/Child/Grandchild")), {0.12f, 0, 0});
  ExpectNear(PositionOf(*scene_tools::FindObject(scene, "Other")), {0.12f, 0, 0});
  // 2.125 is a tie and goes to the even 2.12; 1.005 ends at 1.0 whether it is taken as a tie or as
  // just below one.
  ExpectNear(PositionOf(*scene_tools::FindObject(scene, "Root")), {1.0f, 2.12f, 4.0f});
}

TEST(SceneTools, WayPointsFillLongLegsEvenlyAndOnlyOnce) {
  Json scene = ChainScene();
  // Ten units with a gap of at most 3 need four equal steps of 2.5, hence three points between A
  // and B. They become children of the leg's start.
  scene_tools::GenerateWayPoints(scene, {"Road/A", "Road/B", "Road/C"}, 3);
  const Json& a = *scene_tools::FindObject(scene, "Road/A");
  ASSERT_EQ(a["children"].size(), 3u);
  const float expected[] = {2.5f, 5, 7.5f};
  for (int j = 1; j <= 3; ++j) {
    const Json& p = a["children"][static_cast<size_t>(j - 1)];
    EXPECT_EQ(p["name"], "Point_" + std::to_string(j) + ">B");
    EXPECT_EQ(p["tag"], scene_tools::kPointPathTag);
    ExpectNear(PositionOf(p), {expected[j - 1], 0, 0});
  }
  // B to C is exactly maxSpace: one step, nothing in between.
  EXPECT_FALSE(scene_tools::FindObject(scene, "Road/B")->contains("children"));

  // The capture begins after the first run, so it counts only the messages of the second.
  engine::LogCapture log;
  const Json once = scene;
  scene_tools::GenerateWayPoints(scene, {"Road/A", "Road/B", "Road/C"}, 3);
  EXPECT_EQ(scene, once);
  // One message for each of the three points whose name is already taken under A.
  EXPECT_EQ(log.Count("A节点里有同名子节点，清先清除"), 3u);
}

TEST(SceneTools, WayPointsLieOnTheLegWhateverTheStartsPlacement) {
  Json scene = Json::parse(R"({"objects": [
    {"name": "Group", "position": [100, 0, 0], "children": [
      {"name": "A", "rotation": [0, 90, 0], "scale": [2, 2, 2]}]},
    {"name": "B", "position": [110, 0, 0]}]})");
  scene_tools::GenerateWayPoints(scene, {"Group/A", "Nowhere", "B"}, 4);
  // The leg to the missing point and the one from it are passed over with the log; nothing is made.
  EXPECT_FALSE(scene_tools::FindObject(scene, "Group/A")->contains("children"));

  engine::LogCapture log;
  // A stands at world x 100 and B at 110, so a gap of 4 gives three steps of 10/3 each.
  scene_tools::GenerateWayPoints(scene, {"Group/A", "B"}, 4);
  EXPECT_EQ(log.Count("列表有节点为空，请检查"), 0u);
  // The pointer leads into the scene, so it is used before the next call changes the scene.
  const Json* middle = scene_tools::FindObject(scene, "Group/A/Point_1>B");
  ASSERT_NE(middle, nullptr);
  // World x 100 + 10/3 is 10/3 along A's forward axis (turned to world x), halved by A's scale.
  ExpectNear(PositionOf(*middle), {0, 0, 10.0f / 3 / 2});

  engine::LogCapture missing;
  scene_tools::GenerateWayPoints(scene, {"Group/A", "Nowhere"}, 4);
  EXPECT_EQ(missing.Count("列表有节点为空，请检查"), 1u);
  // Nothing for a gap that is not positive.
  const Json before = scene;
  // The points made with gap 4 are still there, so the comparison also shows that they are neither
  // removed nor doubled.
  scene_tools::GenerateWayPoints(scene, {"Group/A", "B"}, 0);
  EXPECT_EQ(scene, before);
}

TEST(SceneTools, SelectableMarksAndClearing) {
  Json scene = ChainScene();
  scene_tools::GenerateWayPoints(scene, {"Road/A", "Road/B"}, 3);
  const Json generated = scene;
  scene_tools::CheckSelectable(scene);
  // The second call must find the existing mark and add no other, which the component count of 1
  // checks.
  scene_tools::CheckSelectable(scene);
  for (const Json& p : scene_tools::FindObject(scene, "Road/A")->at("children")) {
    ASSERT_EQ(p["components"].size(), 1u);
    EXPECT_EQ(p["components"][0]["type"], scene_tools::kSelectableType);
  }
  // Objects not tagged as path points get no mark.
  EXPECT_FALSE(scene_tools::FindObject(scene, "Road/B")->contains("components"));
  scene_tools::RemoveSelectable(scene);
  // Whole scenes are compared, so even an empty components array left where there was none would
  // fail.
  EXPECT_EQ(scene, generated);

  // Clearing takes every child of the chain's points, made by the generator or not.
  scene_tools::ClearWayPoints(scene, {"Road/A", "Road/C"});
  EXPECT_FALSE(scene_tools::FindObject(scene, "Road/A")->contains("children"));
  EXPECT_EQ(scene_tools::FindObject(scene, "Road/C/Sign"), nullptr);
  EXPECT_NE(scene_tools::FindObject(scene, "Road/B"), nullptr);
}
