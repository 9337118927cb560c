// Way-point graphs searched with A*.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/nav/PointGraph.h"

namespace engine::nav {
namespace {

// A square 0-1-2-3 with a shortcut 0-2 that is one way (2 cannot go back to 0), a detached node 4,
// and a long way round 0-5-2.
//   3 ---- 2
//   |    / |
//   |  /   |     5 far to the east
//   0 ---- 1
PointGraph Fixture() {
  PointGraph g;
  g.AddNode({0, 0, 0});    // 0
  g.AddNode({10, 0, 0});   // 1
  g.AddNode({10, 0, 10});  // 2
  g.AddNode({0, 0, 10});   // 3
  g.AddNode({50, 0, 50});  // 4, no links
  g.AddNode({40, 0, 5});   // 5
  g.AddLink(0, 1);
  g.AddLink(1, 2);
  g.AddLink(2, 3);
  g.AddLink(3, 0);
  g.AddLink(0, 2, /*oneWay=*/true);
  g.AddLink(0, 5);
  g.AddLink(5, 2);
  return g;
}

TEST(PointGraphTest, SearchTakesTheCheapestLinksTheirWayOnly) {
  const PointGraph g = Fixture();
  struct Case {
    uint32_t from, to;
    std::vector<uint32_t> nodes;
  };
  for (const Case& c : {Case{0, 2, {0, 2}}, Case{2, 0, {2, 1, 0}}, Case{1, 3, {1, 0, 3}}, Case{3, 3, {3}}}) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    const Path p = g.SearchNodes(c.from, c.to);
    EXPECT_EQ(p.status, Path::Status::Complete);
    EXPECT_EQ(p.nodes, c.nodes);
    ASSERT_EQ(p.corners.size(), c.nodes.size());
    EXPECT_EQ(p.corners.back(), g.nodePosition(c.to));
  }
  // Two ways of equal length (1 -> 3 via 0 or via 2) always give the same one.
  EXPECT_EQ(g.SearchNodes(1, 3).nodes, g.SearchNodes(1, 3).nodes);
}

TEST(PointGraphTest, SearchByPositionUsesTheNearestNodes) {
  const PointGraph g = Fixture();
  EXPECT_EQ(g.NearestNode({9, 3, 1}), 1u);
  EXPECT_EQ(*g.NearestPoint({1, 0, 9}), g.nodePosition(3));
  const Path p = g.Search({0.5f, 0, 0.5f}, {9.5f, 0, 9.8f});
  EXPECT_EQ(p.nodes, (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(p.requestedEnd, (Vector3{9.5f, 0, 9.8f}));
  EXPECT_FALSE(PointGraph{}.Search({}, {1, 0, 0}).ok());
}

TEST(PointGraphTest, UnreachableNodeEndsAtTheNearestReachedNodeWithALogLine) {
  const PointGraph g = Fixture();
  LogCapture log;
  const Path p = g.SearchNodes(0, 4);
  EXPECT_EQ(p.status, Path::Status::Partial);
  EXPECT_EQ(p.nodes, (std::vector<uint32_t>{0, 5}));  // 5 is the reached node nearest to 4
  EXPECT_TRUE(log.Contains("cannot be reached"));
  EXPECT_FALSE(PointGraph(g).AddLink(0, 9));
  EXPECT_TRUE(log.Contains("names a node it does not have"));
}

}  // namespace
}  // namespace engine::nav
