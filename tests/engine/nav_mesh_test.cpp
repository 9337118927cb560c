// The walkable mesh and its queries on a small fixture: a 20 x 20 floor with a 6 x 6 block in its middle,
// and a separate 4 x 4 island east of it that no path reaches.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/nav/NavMesh.h"

namespace engine::nav {
namespace {

const Vector3 kBlockCenter{0, 1, 0}, kBlockSize{6, 2, 6};
const Vector3 kIsland{20, 0, 0};

bool InBlock(Vector3 p, float margin = 0) { return std::abs(p.x) < 3 + margin && std::abs(p.z) < 3 + margin; }

std::unique_ptr<NavMesh> FixtureMesh() {
  Geometry g;
  g.AddBoxTop({0, -0.05f, 0}, {20, 0.1f, 20});
  g.AddBoxTop(kIsland + Vector3{0, -0.05f, 0}, {4, 0.1f, 4});
  return NavMesh::Build(g, {Obstacle::Box(kBlockCenter, kBlockSize)});
}

// Every segment of the path stays clear of the block (sampled along the segment).
void ExpectClearOfBlock(const Path& path) {
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (int k = 0; k <= 20; ++k) {
      const Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], static_cast<float>(k) / 20);
      EXPECT_FALSE(InBlock(p)) << "segment " << i << " passes (" << p.x << ", " << p.z << ")";
    }
}

TEST(NavMeshTest, SearchedPathGoesAroundTheBlock) {
  auto mesh = FixtureMesh();
  ASSERT_TRUE(mesh);
  const Path path = mesh->Search({-8, 0, 0}, {8, 0, 0});
  ASSERT_EQ(path.status, Path::Status::Complete);
  ASSERT_GE(path.corners.size(), 3u);  // at least one corner beside the block
  EXPECT_LT(PlanarDistance(path.corners.front(), {-8, 0, 0}), 0.05f);
  EXPECT_LT(PlanarDistance(path.end(), {8, 0, 0}), 0.05f);
  EXPECT_GT(path.Length(), 16.5f);  // longer than the straight line through the block
  EXPECT_LT(path.Length(), 22.0f);  // but a tight way round, not a detour
  EXPECT_FALSE(path.nodes.empty());
  ExpectClearOfBlock(path);
}

TEST(NavMeshTest, NearestPoint) {
  auto mesh = FixtureMesh();
  ASSERT_TRUE(mesh);
  struct Case {
    const char* what;
    Vector3 query;
  };
  for (const Case& c : {Case{"above the floor", {5, 3, 5}}, Case{"inside the block", {0.5f, 0, 0.5f}},
                        Case{"beyond the floor's edge", {-14, 0, 2}}, Case{"far away", {-200, 30, 0}}}) {
    SCOPED_TRACE(c.what);
    const auto p = mesh->NearestPoint(c.query);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0, 0.2f);
    EXPECT_FALSE(InBlock(*p));
    EXPECT_LE(std::abs(p->x), 10.01f);
    EXPECT_LE(std::abs(p->z), 10.01f);
  }
  // A point over the open floor stays where it is.
  EXPECT_LT(PlanarDistance(*mesh->NearestPoint({5, 3, 5}), {5, 0, 5}), 0.01f);
  // The floor edge is eroded by the agents' radius.
  const float edge = mesh->NearestPoint({-14, 0, 2})->x;
  EXPECT_GT(edge, -10 + mesh->settings().agentRadius - 0.05f);
  EXPECT_LT(edge, -8.9f);
}

// The nearest polygon of a point asked before is remembered: asked again, also after thousands of
// other points (the table starts afresh) and for the signed zero, the answers are those of a mesh
// that never saw the point.
TEST(NavMeshTest, APointAskedAgainGetsTheAnswerOfAFreshMesh) {
  auto mesh = FixtureMesh();
  ASSERT_TRUE(mesh);
  const std::vector<Vector3> points{{5, 3, 5},     {0.5f, 0, 0.5f}, {-14, 0, 2}, {-200, 30, 0},
                                    {-0.0f, 0, 4}, {0.0f, 0, 4},    kIsland,     {-8, 0, 0}};
  auto same = [](Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  auto expectFresh = [&](const char* when) {
    SCOPED_TRACE(when);
    auto fresh = FixtureMesh();
    for (Vector3 p : points) {
      const auto kept = mesh->NearestPoint(p), first = fresh->NearestPoint(p);
      ASSERT_EQ(kept.has_value(), first.has_value());
      if (kept) {
        EXPECT_TRUE(same(*kept, *first)) << p.x << " " << p.z;
      }
      const Path a = mesh->Search(p, {8, 0, 8}), b = fresh->Search(p, {8, 0, 8});
      EXPECT_EQ(a.status, b.status);
      ASSERT_EQ(a.corners.size(), b.corners.size());
      for (size_t i = 0; i < a.corners.size(); ++i) EXPECT_TRUE(same(a.corners[i], b.corners[i]));
    }
  };
  expectFresh("first");
  expectFresh("again");
  for (int i = 0; i < 5000; ++i) mesh->NearestPoint({-9.5f + 0.0037f * static_cast<float>(i), 0, 1});
  expectFresh("after many other points");
}

TEST(NavMeshTest, RandomPointsLieWithinTheRadiusOnReachableGround) {
  auto mesh = FixtureMesh();
  ASSERT_TRUE(mesh);
  Random random(7);
  const Vector3 center{-4, 0, 0};
  std::vector<Vector3> first;
  for (int i = 0; i < 200; ++i) {
    const auto p = mesh->RandomPointInCircle(center, 3, random);
    ASSERT_TRUE(p);
    EXPECT_LE(PlanarDistance(*p, center), 3.0f);
    EXPECT_FALSE(InBlock(*p));
    first.push_back(*p);
  }
  // Spread over the circle, not stuck at its centre.
  float farthest = 0;
  for (Vector3 p : first) farthest = std::max(farthest, PlanarDistance(p, center));
  EXPECT_GT(farthest, 2.0f);
  // The same seed draws the same points.
  Random again(7);
  for (Vector3 p : first) EXPECT_EQ(*mesh->RandomPointInCircle(center, 3, again), p);
  // A circle around the island never yields a point on the main floor, even when it reaches over it.
  for (int i = 0; i < 50; ++i) EXPECT_GT(mesh->RandomPointInCircle(kIsland, 12, random)->x, 17.5f);
}

TEST(NavMeshTest, FloodTraceMatchesASearchedPath) {
  auto mesh = FixtureMesh();
  ASSERT_TRUE(mesh);
  const Vector3 start{8, 0, 1};
  auto flood = mesh->Flood(start);
  ASSERT_TRUE(flood);
  EXPECT_EQ(flood->reachedCount(), static_cast<size_t>(mesh->polygonCount()) - 1);  // all but the island
  for (Vector3 from : {Vector3{-8, 0, 0}, Vector3{-8, 0, -8}, Vector3{0, 0, 8}, Vector3{7, 0, -9}, Vector3{8, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "from " << from.x << ", " << from.z);
    const Path trace = mesh->Trace(*flood, from);
    const Path searched = mesh->Search(from, start);
    ASSERT_EQ(trace.status, Path::Status::Complete);
    EXPECT_LT(PlanarDistance(trace.corners.front(), from), 0.05f);
    EXPECT_LT(PlanarDistance(trace.end(), start), 0.05f);
    EXPECT_NEAR(trace.Length(), searched.Length(), 0.05f * searched.Length() + 0.1f);
    ExpectClearOfBlock(trace);
  }
}

TEST(NavMeshTest, UnreachableEndsAtTheNearestReachablePointWithALogLine) {
  auto mesh = FixtureMesh();
  ASSERT_TRUE(mesh);
  LogCapture log;
  const Path path = mesh->Search({-8, 0, 0}, kIsland);
  EXPECT_EQ(path.status, Path::Status::Partial);
  ASSERT_TRUE(path.ok());
  EXPECT_GT(path.end().x, 9.0f);  // at the main floor's east edge, the nearest it gets
  EXPECT_TRUE(log.Contains("cannot be reached"));
  // An end off every floor is not reached either: the path ends at the floor's nearest point.
  log.Clear();
  const Path off = mesh->Search({-8, 0, 0}, {-8, 0, 30});
  EXPECT_EQ(off.status, Path::Status::Partial);
  EXPECT_GT(off.end().z, 9.0f);
  EXPECT_TRUE(log.Contains("cannot be reached"));
  // A trace from the island along a flood of the main floor falls back to that search.
  log.Clear();
  auto flood = mesh->Flood({-8, 0, 0});
  const Path trace = mesh->Trace(*flood, kIsland);
  EXPECT_EQ(trace.status, Path::Status::Partial);
  EXPECT_TRUE(log.Contains("does not reach it"));
}

TEST(NavMeshTest, NothingWalkableBuildsNoMesh) {
  LogCapture log;
  EXPECT_FALSE(NavMesh::Build(Geometry{}));
  EXPECT_TRUE(log.Contains("no walkable surface"));
  // A wall (upright surface) is not walkable either.
  Geometry wall;
  wall.AddQuad({0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0});
  log.Clear();
  EXPECT_FALSE(NavMesh::Build(wall));
  EXPECT_TRUE(log.Contains("too steep"));
}

}  // namespace
}  // namespace engine::nav
