// The path manager on a small yard: its floods from the entry points, the legs to and from buildings
// and rooms, the spots at item points and the nearest-point rule.
#include "characters/CustomAI.h"
#include "common/TestRoles.h"
#include "engine/Log.h"
#include "engine/nav/PathAgent.h"
#include "sim_fixture.h"
#include "simulation/PathManager.h"

namespace sim_test {
namespace {

using engine::Vector3;
using engine::nav::Path;
using Dir = PathManager::SeekDir;

// The position is local to whichever node takes the mark as a child. Building3_0 and its room set
// no position of their own, so their marks' numbers can be compared directly with world positions
// in the tests; the bed's marks are offset from the bed.
Json Mark(const std::string& name, Vector3 at) { return {{"name", name}, {"position", {at.x, at.y, at.z}}}; }

// A 60 x 60 yard. Building3_1 first, with no entry points at all; then Building3_0 with two entrances 3
// apart, an exit, and a room with one entrance, one exit and a bed whose first point has a walk and an
// act spot and whose second point has only an act spot.
Json YardScene(bool withEntrances = true) {
  // An explicit empty array keeps the point fields lists even when there is nothing in them.
  const Json noPoints = Json::array();
  Json bed = {{"name", "Item0"},
              {"position", {0, 0, -14}},
              {"components",
               {{{"type", "Item"},
                 {"fields",
                  {{"id", 30101},
                   {"points",
                    {{{"roleId", 1}, {"walkPoint", "W"}, {"actPoint", "A"}}, {{"roleId", 1}, {"actPoint", "A2"}}}}}}}}},
              {"children", {Mark("W", {0, 0, 2}), Mark("A", {0, 0, 1}), Mark("A2", {1, 0, 1})}}};
  // The components name their rooms, items and points by full path from the scene root, so
  // renaming a node means changing these strings too.
  const std::string b0 = "Environment/Building3_0", room = b0 + "/Room0";
  // Without entrances the room keeps its exit, so the flag removes just the places where floods
  // would start.
  Json roomNode = {{"name", "Room0"},
                   {"components",
                    {{{"type", "Room"},
                      {"fields",
                       {{"id", 301},
                        {"index", 0},
                        {"items", {room + "/Item0"}},
                        {"inPoints", withEntrances ? Json{room + "/In"} : noPoints},
                        {"outPoints", {room + "/Out"}}}}}}},
                   {"children", {Mark("In", {0, 0, -10}), Mark("Out", {1, 0, -10}), bed}}};
  Json building0 = {
      {"name", "Building3_0"},
      {"components",
       {{{"type", "Building"},
         {"fields",
          {{"id", 3},
           {"rooms", {room}},
           {"InPoints", withEntrances ? Json{b0 + "/In0", b0 + "/In1"} : noPoints},
           {"OutPoints", {b0 + "/Out0"}}}}}}},
      {"children", {Mark("In0", {-10, 0, 10}), Mark("In1", {-7, 0, 10}), Mark("Out0", {10, 0, 10}), roomNode}}};
  // It shares id 3 with Building3_0 but stands at (20, 0, -20), far from every mark, so a leg that
  // ends there can have come from nothing but the building's own position.
  Json building1 = {{"name", "Building3_1"},
                    {"position", {20, 0, -20}},
                    {"components", {{{"type", "Building"}, {"fields", {{"id", 3}, {"rooms", Json::array()}}}}}}};
  // A slab 0.1 thick centred at y = -0.05 has its top at y = 0, the height of the marks. It
  // reaches from -30 to 30 in x and z, which is why x = 80 lies off the yard.
  Json ground = {{"name", "Ground"},
                 {"tag", "Walkable"},
                 {"position", {0, -0.05, 0}},
                 {"components", {{{"type", "MeshShape"}, {"fields", {{"shape", 0}, {"size", {60, 0.1, 60}}}}}}}};
  Json scene = AcademyScene(Json::array({building1, building0}), {{"root", "Environment"}}, false);
  Json& objects = scene["objects"];
  objects.push_back({{"name", "Recast Graph"}, {"components", {{{"type", "NavMeshGraphBuilder"}}}}});
  // Two points in one list and one in the other give the two maps different sizes, so filling one
  // from the other's list would show.
  objects.push_back(
      {{"name", "PathManager"},
       {"components",
        {{{"type", "PathManager"},
          {"fields",
           {{"Gate", "PathManager/Gate"},
            {"StudentPoints", {"PathManager/S1", "PathManager/S2"}},
            {"ZhiHuiSuoPoints", {"PathManager/Z1"}}}}}}},
       {"children", {Mark("Gate", {0, 0, 25}), Mark("S1", {5, 0, 5}), Mark("S2", {6, 0, 5}), Mark("Z1", {7, 0, 5})}}});
  objects.push_back({{"name", "Yard"}, {"children", {ground}}});
  return scene;
}

class PathManagerTest : public SimTest {
 protected:
  // No frame has run when this returns, so the floods have not been started yet.
  PathManager* Load(bool withEntrances = true) {
    LoadAcademy(YardScene(withEntrances));
    return PathManager::GetInstance();
  }
  // The flood set-up and its return: two frames.
  PathManager* LoadCalculated() {
    // The check below does not stop the test, because gtest's ASSERT macros need a function
    // returning void; a null manager is still handed to the caller.
    PathManager* pm = Load();
    Run(2.0 / 60);
    EXPECT_TRUE(pm && pm->IsCalculated());
    return pm;
  }
  // The found object is used without a null check, so the path has to exist in the loaded scene.
  static engine::Transform* At(const std::string& path) { return engine::GameObject::Find(path)->transform(); }
  static Building* Building0() { return engine::GameObject::Find("Environment/Building3_0")->GetComponent<Building>(); }
};

TEST_F(PathManagerTest, FloodsEveryEntranceOfBuildingsThenRoomsAndIsCalculatedWhenAllAreBack) {
  // The capture opens before the load so that the counts further down cover the manager's whole
  // life.
  engine::LogCapture log;
  PathManager* pm = Load();
  ASSERT_NE(pm, nullptr);
  EXPECT_FALSE(pm->IsCalculated());
  // Two building entrances and one room entrance make three floods; Building3_1 adds none. The
  // size is asserted first because the entries are then read by index.
  Run(1.0 / 60);
  // Started at the first frame, in registry order: the buildings' entrances, then the rooms'.
  ASSERT_EQ(pm->m_FloodPaths.size(), 3u);
  EXPECT_EQ(pm->m_FloodPaths[0].start, (Vector3{-10, 0, 10}));
  EXPECT_EQ(pm->m_FloodPaths[1].start, (Vector3{-7, 0, 10}));
  EXPECT_EQ(pm->m_FloodPaths[2].start, (Vector3{0, 0, -10}));
  EXPECT_FALSE(pm->IsCalculated()) << "floods come back at the next frame";
  Run(1.0 / 60);
  EXPECT_TRUE(pm->IsCalculated());
  EXPECT_EQ(pm->floodPathSum, 3);
  for (const auto& entry : pm->m_FloodPaths) EXPECT_TRUE(entry.flood);
  // Ten more frames would expose a completion line that is logged again on each update.
  Run(10.0 / 60);
  EXPECT_EQ(log.Count("3个路径计算完毕"), 1u);
  // This text is the tail of the one above, so one match for each means that no line with a
  // different count was logged.
  EXPECT_EQ(log.Count("个路径计算完毕"), 1u);

  // The barracks maps: JunYingID i + 1 -> list entry i.
  ASSERT_EQ(pm->StudentJunYingPointDict.size(), 2u);
  // Hai maps to the second student point and Lu, below, to the first entry of its list. The sizes
  // are asserted first because the result of Find is dereferenced.
  EXPECT_EQ(pm->StudentJunYingPointDict.Find(JunYingID::Hai)->Get(), At("PathManager/S2"));
  ASSERT_EQ(pm->ZhiHuiSuoPointDict.size(), 1u);
  EXPECT_EQ(pm->ZhiHuiSuoPointDict.Find(JunYingID::Lu)->Get(), At("PathManager/Z1"));
}

TEST_F(PathManagerTest, AMapWithoutEntrancesIsCalculatedAtItsFirstFrame) {
  engine::LogCapture log;
  PathManager* pm = Load(/*withEntrances=*/false);
  // One frame is enough here: with no flood to wait for, the manager is done in the frame that
  // would have started them.
  Run(1.0 / 60);
  EXPECT_TRUE(pm->m_FloodPaths.empty());
  EXPECT_TRUE(pm->IsCalculated());
  EXPECT_EQ(log.Count("0个路径计算完毕"), 1u);
}

TEST_F(PathManagerTest, AWalkToAnEntranceFollowsTheFirstFloodStartingWithinTwo) {
  PathManager* pm = LoadCalculated();
  engine::GameObject* walker = world.CreateGameObject("Walker");
  walker->transform()->SetPosition({20, 0, 20});
  engine::GameObject* target = world.CreateGameObject("Target");
  // 1.9 from the first entrance and 1.1 from the second: the first flood serves it.
  target->transform()->SetPosition({-8.1f, 0, 10});
  // The path leads to the flood's start and not to the target, so it ends at (-10, 0, 10), 1.9
  // short of where the target stands.
  const Path trace = pm->GetFloodPath(walker->transform(), target->transform());
  EXPECT_EQ(trace.status, Path::Status::Complete);
  EXPECT_LT(engine::nav::PlanarDistance(trace.end(), {-10, 0, 10}), 0.05f);
  // Tracing the same flood directly from the walker's position must give identical corners, which
  // shows the path was read from flood 0 and not searched anew.
  EXPECT_EQ(trace.corners, world.navigation().Trace("Recast Graph", *pm->m_FloodPaths[0].flood, {20, 0, 20}).corners);

  // No flood starts near: a searched path, with the log line.
  engine::LogCapture log;
  // The closest flood start is the room's entrance at (0, 0, -10), about 15.8 away and far beyond
  // the limit of 2. A searched path ends at the target itself.
  target->transform()->SetPosition({15, 0, -15});
  const Path searched = pm->GetFloodPath(walker->transform(), target->transform());
  EXPECT_TRUE(log.Contains("没有找到FLood路径"));
  EXPECT_EQ(searched.status, Path::Status::Complete);
  EXPECT_LT(engine::nav::PlanarDistance(searched.end(), {15, 0, -15}), 0.05f);
  // Off the yard: the path ends at the nearest reachable point, with a log line.
  log.Clear();
  const Path partial = pm->GetABPath(Vector3{20, 0, 20}, Vector3{80, 0, 20});
  EXPECT_EQ(partial.status, Path::Status::Partial);
  // The yard's edge is at x = 30; the extra 0.1 is tolerance.
  EXPECT_LT(partial.end().x, 30.1f);
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(PathManagerTest, LegsToAndFromABuildingTakeTheirPathKindAndKeepInsideSwitch) {
  PathManager* pm = LoadCalculated();
  engine::GameObject* walker = world.CreateGameObject("Walker");
  walker->transform()->SetPosition({0, 0, 20});
  auto* agent = walker->AddComponent<engine::nav::PathAgent>();
  const uint32_t uid = Building0()->Uid;
  // A fixedIdx of -1 asks for the nearest point, and a valid index picks that list entry even when
  // another is nearer. From the walker the entrances are about 14.1 and 12.2 away, so index 0 and
  // -1 give different ends.
  struct Case {
    Dir dir;
    int32_t fixedIdx;
    Vector3 end;
    bool straight, insideGraph;
  };
  // From (0, 0, 20) the second entrance (-7, 0, 10) is the nearer one.
  const Case cases[] = {
      {Dir::ToIn, -1, {-7, 0, 10}, false, true},    {Dir::ToIn, 0, {-10, 0, 10}, false, true},
      {Dir::InToOut, -1, {10, 0, 10}, true, false}, {Dir::OutToIn, -1, {-7, 0, 10}, true, false},
      {Dir::OutToIn, 0, {-10, 0, 10}, true, false}, {Dir::ToOut, -1, {10, 0, 10}, false, true},
      {Dir::ToIn, 5, {-7, 0, 10}, false, true},  // out of range: logged, the nearest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.dir) << " " << c.fixedIdx);
    // Starting from the opposite value means the check after the call passes only if the call
    // itself set the switch.
    agent->constrainInsideGraph = !c.insideGraph;
    const auto path = pm->GetBuildPath(walker->transform(), agent, uid, c.dir, c.fixedIdx);
    ASSERT_TRUE(path.has_value());
    EXPECT_LT(engine::nav::PlanarDistance(path->end(), c.end), 0.05f);
    // A straight leg has corners but no graph nodes, and its first corner is the walker's exact
    // position.
    EXPECT_EQ(path->nodes.empty(), c.straight);
    if (c.straight) {
      EXPECT_EQ(path->corners.front(), (Vector3{0, 0, 20}));
    }
    EXPECT_EQ(agent->constrainInsideGraph, c.insideGraph);
  }
  // A direction outside the four gives no path and leaves the switch alone.
  agent->constrainInsideGraph = false;
  // The switch was set to false just before, so a call that turned it on for an unknown direction
  // would be caught below.
  EXPECT_FALSE(pm->GetBuildPath(walker->transform(), agent, uid, static_cast<Dir>(7), -1));
  EXPECT_FALSE(agent->constrainInsideGraph);
  EXPECT_FALSE(pm->GetBuildPath(walker->transform(), agent, 0, Dir::ToIn, -1)) << "no building at uid 0";

  // The room's legs use the room's points.
  const uint32_t roomUid = Building0()->rooms[0]->Uid;
  EXPECT_LT(engine::nav::PlanarDistance(pm->GetRoomPath(walker->transform(), agent, roomUid, Dir::ToIn, -1)->end(),
                                        {0, 0, -10}),
            0.05f);
  // A straight leg ends exactly on the point, so this compares for equality, while the searched
  // leg above needs a tolerance.
  EXPECT_EQ(pm->GetRoomPath(walker->transform(), agent, roomUid, Dir::InToOut, -1)->end(), (Vector3{1, 0, -10}));

  // A building without entrances: logged, and the leg ends at the building's own position.
  engine::LogCapture log;
  const uint32_t bare = engine::GameObject::Find("Environment/Building3_1")->GetComponent<Building>()->Uid;
  const auto toBare = pm->GetBuildPath(walker->transform(), agent, bare, Dir::OutToIn, -1);
  ASSERT_TRUE(toBare.has_value());
  // OutToIn is a straight leg, so the fallback position comes back exactly.
  EXPECT_EQ(toBare->end(), (Vector3{20, 0, -20}));
  EXPECT_TRUE(log.Contains("Building3_1 has no in point"));
}

TEST_F(PathManagerTest, ItemSpotsAreTheWalkAndActSpotsOrElseTheItem) {
  PathManager* pm = LoadCalculated();
  Item* bed = Building0()->rooms[0]->items[0].Get();
  const uint32_t full = bed->points[0].uid, actOnly = bed->points[1].uid;
  // A zero uid would mean the point was never indexed, and the lookups below would then prove
  // nothing.
  ASSERT_NE(full, 0u);
  const std::string spots = "Environment/Building3_0/Room0/Item0/";
  // ToIn asks for the walk spot and ToOut for the act spot; the other two directions fall back to
  // the item's own transform.
  EXPECT_EQ(pm->GetRoleItemPoint(full, Dir::ToIn), At(spots + "W"));
  EXPECT_EQ(pm->GetRoleItemPoint(full, Dir::ToOut), At(spots + "A"));
  for (Dir dir : {Dir::InToOut, Dir::OutToIn}) EXPECT_EQ(pm->GetRoleItemPoint(full, dir), bed->transform());
  // A missing walk spot falls back to the item, not to the act spot that this point does have.
  EXPECT_EQ(pm->GetRoleItemPoint(actOnly, Dir::ToIn), bed->transform()) << "no walk spot";
  EXPECT_EQ(pm->GetRoleItemPoint(actOnly, Dir::ToOut), At(spots + "A2"));
}

TEST_F(PathManagerTest, ARolesLegsAndSpotsFollowItsTargetAndSwitchItsAgent) {
  PathManager* pm = LoadCalculated();
  Room* room = Building0()->rooms[0].Get();
  TestRole* role = MakeTestRole(RoleID::XueSheng, room->Uid);
  CustomAI* ai = role->gameObject()->AddComponent<CustomAI>();
  // Adding the component has to link it to the role, because the role calls below take no agent
  // argument and the switch is read from this one.
  ASSERT_EQ(role->AI, ai);
  role->transform()->SetPosition({0, 0, 20});
  // The room's uid names its building too.
  const auto toBuilding = pm->GetRoleBuildPath(role, Dir::OutToIn, -1);
  // The straight leg turns the switch off and the searched leg to the room turns it back on, so
  // the two calls in this order show it changing both ways.
  ASSERT_TRUE(toBuilding.has_value());
  EXPECT_EQ(toBuilding->end(), (Vector3{-7, 0, 10}));
  EXPECT_FALSE(ai->constrainInsideGraph);
  const auto toRoom = pm->GetRoleRoomPath(role, Dir::ToIn, -1);
  ASSERT_TRUE(toRoom.has_value());
  EXPECT_LT(engine::nav::PlanarDistance(toRoom->end(), {0, 0, -10}), 0.05f);
  EXPECT_TRUE(ai->constrainInsideGraph);

  Item* bed = room->items[0].Get();
  // The target moves from the room to a point of the bed, since the spot lookup for a role starts
  // from the role's current target.
  role->SetTargetUid(bed->points[0].uid);
  EXPECT_EQ(pm->GetRoleItemPoint(role, Dir::ToOut), At("Environment/Building3_0/Room0/Item0/A"));
  EXPECT_FALSE(pm->GetRoleBuildPath(static_cast<Role*>(nullptr), Dir::ToIn, -1));
}

TEST_F(PathManagerTest, TheNearestPointKeepsTheEarlierOfEquallyNearOnes) {
  PathManager* pm = LoadCalculated();
  // The world holds the objects; the handles returned here are weak, in the form the point list
  // takes.
  auto make = [&](const char* name, Vector3 at) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(at);
    return engine::Weak<engine::Transform>(go->transform());
  };
  engine::Weak<engine::Transform> from = make("From", {0, 5, 0});
  // 5.0024 and 5.0 away: the same to two decimals, so the earlier stays; height does not count.
  auto a = make("A", {3.002f, 0, 4.0015f}), b = make("B", {3, 9, 4}), c = make("C", {0, 0, 4.9f}),
       gone = engine::Weak<engine::Transform>();
  // The empty handle is skipped, and A stays although B is 0.0024 nearer. Were height counted, B
  // would win clearly, at about 6.4 against 7.1.
  EXPECT_EQ(pm->GetNearPoint(from.Get(), {gone, a, b}), a.Get());
  // Swapping the order swaps the answer, so the place in the list decides between them.
  EXPECT_EQ(pm->GetNearPoint(from.Get(), {b, a}), b.Get());
  // C is 4.9 away against 5.00, a difference that survives at two decimals.
  EXPECT_EQ(pm->GetNearPoint(from.Get(), {a, b, c}), c.Get()) << "a strictly nearer later point wins";
  EXPECT_EQ(pm->GetNearPoint(from.Get(), {}), nullptr);
}

}  // namespace
}  // namespace sim_test
