// The path phase of the frame and the path-following agent, on a 20 x 20 floor with a 6 x 6 block in its
// middle and a separate island east of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PathAgent.h"

namespace engine::nav {
namespace {

constexpr const char* kGraph = "Recast Graph";
constexpr float kFrame = 1.0f / 30;
const Vector3 kIsland{20, 0, 0};

bool InBlock(Vector3 p) { return std::abs(p.x) < 3 && std::abs(p.z) < 3; }

// The fixture as scene objects: floors tagged "Walkable" and the block as a cut on an object.
GameObject* MakeFloor(World& world, const std::string& name, Vector3 at, Vector3 size) {
  GameObject* go = world.CreateGameObject(name);
  go->SetTag("Walkable");
  go->transform()->SetPosition(at);
  go->AddComponent<MeshShape>()->size = size;
  return go;
}

struct Fixture {
  World world{99};
  NavMeshCut* cut = nullptr;
  Fixture() {
    MakeFloor(world, "Ground", {0, -0.05f, 0}, {20, 0.1f, 20});
    MakeFloor(world, "Island", kIsland + Vector3{0, -0.05f, 0}, {4, 0.1f, 4});
    GameObject* block = world.CreateGameObject("Block");
    block->transform()->SetPosition({0, 1, 0});
    cut = block->AddComponent<NavMeshCut>();
    cut->size = {6, 2, 6};
    world.Tick(kFrame);  // wakes the objects
    EXPECT_TRUE(world.navigation().BuildSceneMesh(kGraph, "Walkable"));
  }
};

class Walker : public PathAgent {
 public:
  int reached = 0;
  std::vector<Vector3> trail;
  void Update() override {
    PathAgent::Update();
    trail.push_back(transform()->position());
  }

 protected:
  void OnTargetReached() override { ++reached; }
};

Walker* MakeWalker(World& world, Vector3 at) {
  GameObject* go = world.CreateGameObject("Walker");
  go->transform()->SetPosition(at);
  auto* w = go->AddComponent<Walker>();
  w->graphName = kGraph;
  w->maxSpeed = 4;
  return w;
}

TEST(NavigationTest, RequestsCompleteAtThePathPhaseOfTheNextFrameInOrder) {
  Fixture f;
  Navigation& nav = f.world.navigation();
  std::vector<std::string> order;
  int64_t frameOfSecond = -1;
  nav.RequestPath(kGraph, {-8, 0, 0}, {8, 0, 0}, [&](const Path& p) {
    order.push_back("search");
    EXPECT_EQ(p.status, Path::Status::Complete);
    // Made during the phase: completes at the next one, not in this one.
    nav.RequestPath(kGraph, {-8, 0, 0}, {0, 0, 8},
                    [&](const Path&) { frameOfSecond = static_cast<int64_t>(f.world.time().frameCount); });
  });
  std::shared_ptr<const FloodPath> flood;
  nav.RequestFlood(kGraph, {8, 0, 0}, [&](const std::shared_ptr<const FloodPath>& fl) {
    order.push_back("flood");
    flood = fl;
  });
  const auto cancelled = nav.RequestPath(kGraph, {0, 0, 0}, {1, 0, 1}, [&](const Path&) { order.push_back("x"); });
  nav.Cancel(cancelled);
  EXPECT_EQ(nav.pendingCount(), 2u);
  EXPECT_TRUE(order.empty());  // nothing completes before the frame
  f.world.Tick(kFrame);
  const auto firstFrame = static_cast<int64_t>(f.world.time().frameCount);
  EXPECT_EQ(order, (std::vector<std::string>{"search", "flood"}));
  EXPECT_EQ(frameOfSecond, -1);
  f.world.Tick(kFrame);
  EXPECT_EQ(frameOfSecond, firstFrame + 1);
  ASSERT_TRUE(flood);
  EXPECT_EQ(nav.Trace(kGraph, *flood, {-8, 0, 0}).status, Path::Status::Complete);

  // An unknown graph answers with a failed path and a log line, never silence.
  LogCapture log;
  bool answered = false;
  nav.RequestPath("Nothing", {}, {1, 0, 0}, [&](const Path& p) { answered = !p.ok(); });
  f.world.Tick(kFrame);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(log.Contains("no graph \"Nothing\""));
}

TEST(NavigationTest, AgentWalksAroundTheBlockAndSignalsArrivalOnce) {
  Fixture f;
  Walker* w = MakeWalker(f.world, {-8, 0, 0});
  w->SetDestination({8, 0, 0});
  f.world.Tick(kFrame);  // the agent asks (canSearch)
  EXPECT_TRUE(w->pathPending());
  EXPECT_FALSE(w->hasPath());
  f.world.Tick(kFrame);  // the path arrives at the phase and the agent starts along it
  EXPECT_FALSE(w->pathPending());
  ASSERT_TRUE(w->hasPath());
  EXPECT_GT(w->remainingDistance(), 16);
  for (int i = 0; i < 300 && !w->reachedEndOfPath(); ++i) f.world.Tick(kFrame);
  EXPECT_TRUE(w->reachedDestination());
  for (int i = 0; i < 30; ++i) f.world.Tick(kFrame);
  EXPECT_EQ(w->reached, 1);
  EXPECT_LT(PlanarDistance(w->transform()->position(), {8, 0, 0}), 0.05f);
  for (Vector3 p : w->trail) EXPECT_FALSE(InBlock(p)) << p.x << ", " << p.z;
  // Faces the way it walked (east at the end).
  EXPECT_NEAR(w->transform()->eulerAngles().y, 90, 45);

  // A new path that moves the end away makes a new arrival.
  w->SetDestination({8, 0, 8});
  for (int i = 0; i < 120; ++i) f.world.Tick(kFrame);
  EXPECT_EQ(w->reached, 2);
  // Movement off: the agent stands still with its path kept.
  w->canMove = false;
  w->SetPath(Path::Straight(w->transform()->position(), {8, 0, -8}));
  const Vector3 before = w->transform()->position();
  for (int i = 0; i < 10; ++i) f.world.Tick(kFrame);
  EXPECT_EQ(w->transform()->position(), before);
  EXPECT_EQ(w->velocity(), Vector3{});
}

TEST(NavigationTest, UnreachableDestinationEndsAtTheNearestReachablePointWithALogLine) {
  Fixture f;
  LogCapture log;
  Walker* w = MakeWalker(f.world, {-8, 0, 0});
  w->SetDestination(kIsland);
  for (int i = 0; i < 300 && !w->reached; ++i) f.world.Tick(kFrame);
  EXPECT_EQ(w->reached, 1);  // it arrives where it can, and says so
  EXPECT_FALSE(w->reachedDestination());
  EXPECT_GT(w->transform()->position().x, 9);
  EXPECT_EQ(w->path().status, Path::Status::Partial);
  EXPECT_TRUE(log.Contains("cannot be reached"));
}

TEST(NavigationTest, SwitchingACutRebuildsTheMeshAndItsFloods) {
  Fixture f;
  Navigation& nav = f.world.navigation();
  std::shared_ptr<const FloodPath> flood;
  nav.RequestFlood(kGraph, {8, 0, 0}, [&](const auto& fl) { flood = fl; });
  f.world.Tick(kFrame);
  ASSERT_TRUE(flood);
  const float around = nav.FindMesh(kGraph)->Search({-8, 0, 0}, {8, 0, 0}).Length();
  EXPECT_GT(around, 16.5f);
  f.cut->SetEnabled(false);
  f.world.Tick(kFrame);
  EXPECT_NEAR(nav.FindMesh(kGraph)->Search({-8, 0, 0}, {8, 0, 0}).Length(), 16, 0.05f);
  // The flood was made again on the new mesh: its trace goes straight through where the block was.
  const Path trace = nav.Trace(kGraph, *flood, {-8, 0, 0});
  EXPECT_EQ(trace.status, Path::Status::Complete);
  EXPECT_NEAR(trace.Length(), 16, 0.1f);
}

// The remaining distance as worked out afresh from the agent's world position and the corner it walks to.
float FreshRemaining(const PathAgent& a) {
  const std::vector<Vector3>& c = a.path().corners;
  const Vector3 here = a.transform()->position();
  if (a.nextCorner() >= c.size()) return Vector3::Distance(here, c.back());
  float sum = Vector3::Distance(here, c[a.nextCorner()]);
  for (size_t i = a.nextCorner() + 1; i < c.size(); ++i) sum += Vector3::Distance(c[i - 1], c[i]);
  return sum;
}

// The remaining distance kept between calls, against a fresh one after each way the agent's position,
// corner or path can change: its walk, a warp, its parent moving and turning (also while it stands),
// new and cleared paths.
TEST(NavigationTest, KeptRemainingDistanceEqualsAFreshOneAcrossMovesWarpsAndNewPaths) {
  World world{7};
  GameObject* holder = world.CreateGameObject("Holder");
  holder->transform()->SetPosition({1.5f, 0, -2.25f});
  holder->transform()->SetEulerAngles({0, 30, 0});
  GameObject* go = world.CreateGameObject("Walker");
  go->transform()->SetParent(holder->transform(), false);
  auto* w = go->AddComponent<Walker>();
  w->maxSpeed = 6;
  w->maxAcceleration = 0;  // at full speed at once: past two corners before the warp
  Path path;
  path.status = Path::Status::Complete;
  path.corners = {{0, 0, 0}, {2.3f, 0, 0.1f}, {2.4f, 0, 3.7f}, {-1.9f, 0, 4.2f}, {-2, 0, 0.3f}};
  go->transform()->SetPosition(path.corners[0]);
  w->SetPath(path);
  auto check = [&](const std::string& when) {
    const float first = w->remainingDistance(), second = w->remainingDistance();
    EXPECT_EQ(std::bit_cast<uint32_t>(first), std::bit_cast<uint32_t>(FreshRemaining(*w))) << when;
    EXPECT_EQ(std::bit_cast<uint32_t>(second), std::bit_cast<uint32_t>(first)) << when;
  };
  const std::vector<std::pair<int, std::function<void()>>> changes = {
      {40,
       [&] {
         go->transform()->SetPosition({0.5f, 0, 2});
       }},  // a warp
      {50,
       [&] {
         holder->transform()->SetPosition({-0.75f, 0, 1});
       }},  // the parent moves
      {55,
       [&] {
         holder->transform()->SetEulerAngles({0, -45, 0});
       }},  // and turns
      {60,
       [&] {
         w->SetPath(Path::Straight(go->transform()->position(), {3, 0, 3}));
       }},                              // a new path
      {61, [&] { w->SetPath(path); }},  // back to the first path, from its first corner again
      {70,
       [&] {
         w->ClearPath();
         EXPECT_TRUE(std::isinf(w->remainingDistance()));
         w->SetPath(path);
       }},
      {75, [&] { w->canMove = false; }},
      {77,
       [&] {
         holder->transform()->SetPosition({0.25f, 0, -0.5f});
       }},  // the parent moves the standing agent
      {78,
       [&] {
         holder->transform()->SetEulerAngles({0, 10, 0});
       }},  // and turns it
      {80,
       [&] {
         w->SetPath(Path::Straight(go->transform()->position(), {-3, 0, -3}));
       }},  // standing still
      {85, [&] { w->canMove = true; }},
  };
  size_t at = 0;
  size_t furthest = 0;  // the walk passes corners of the first path, not only the straight ends
  for (int frame = 0; frame < 200; ++frame) {
    if (at < changes.size() && changes[at].first == frame) {
      changes[at++].second();
      check("after the change at frame " + std::to_string(frame));
    }
    world.Tick(kFrame);
    furthest = std::max(furthest, w->nextCorner());
    check("frame " + std::to_string(frame));
  }
  EXPECT_GE(furthest, 3u);
  EXPECT_TRUE(w->reachedEndOfPath());
}

// Agents that wander between random points of the world's seeded source.
std::vector<Vector3> Wander(uint64_t seed) {
  Fixture f;
  f.world.random().Seed(seed);
  std::vector<Walker*> walkers;
  for (int i = 0; i < 8; ++i) walkers.push_back(MakeWalker(f.world, {-8.0f + static_cast<float>(i) * 2, 0, -8}));
  NavMesh* mesh = f.world.navigation().FindMesh(kGraph);
  for (int frame = 0; frame < 600; ++frame) {
    for (Walker* w : walkers)
      if (!w->hasDestination() || w->reachedEndOfPath())
        w->SetDestination(*mesh->RandomPointInCircle(w->transform()->position(), 8, f.world.random()));
    f.world.Tick(kFrame);
  }
  std::vector<Vector3> out;
  for (Walker* w : walkers) out.push_back(w->transform()->position());
  return out;
}

TEST(NavigationTest, TheSameSeedWalksTheSameWays) {
  const auto a = Wander(5), b = Wander(5);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Wander(6));
}

}  // namespace
}  // namespace engine::nav
