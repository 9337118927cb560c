// The rings of items that a routine table's failure targets make: each knot is found once, as its
// shortest way round from its first entry; steps, targets without entries and repeated entries of an
// item lead nowhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/RoutineTableGraph.h"

namespace {

using routine_table::FailureRings;

// Each entry also gets the success target 5, which none of the expected rings contains, so the
// rings come from the failure targets alone.
ItemEventConfig Entry(int32_t item, std::vector<int32_t> failed) {
  ItemEventConfig e;
  e.targetItemId = item;
  e.failedTarget = std::move(failed);
  e.successTarget = {5};
  return e;
}

// Writes the rings one after another in the order received, such as "[entry 0: 2001 2002 2001]",
// so comparing the text also checks their order and first entries. No rings give an empty string.
std::string Text(const std::vector<routine_table::FailureRing>& rings) {
  std::string text;
  for (const auto& ring : rings) {
    text += "[entry " + std::to_string(ring.entry) + ":";
    for (int32_t item : ring.items) text += " " + std::to_string(item);
    text += "]";
  }
  return text;
}

TEST(RoutineTableGraph, FindsEachKnotOfFailureTargetsOnce) {
  struct Case {
    const char* name;
    std::vector<ItemEventConfig> events;
    std::string rings;
  };
  // In the knot of three, 2002 to 2003 and back takes two hops and the way through 2004 takes
  // three, so the shorter is expected; entry 0 leads only to 5 and stays outside. 1000 would close
  // a ring with 2001 if it counted as an item, and the second entry of 2001 would close one with
  // 2002 if it were not ignored.
  const std::vector<Case> cases = {
      {"chains that end in steps", {Entry(2001, {2002}), Entry(2002, {2003, 3}), Entry(2003, {5})}, ""},
      {"a ring of two", {Entry(2001, {2002}), Entry(2002, {2001})}, "[entry 0: 2001 2002 2001]"},
      {"an item naming itself beside a step", {Entry(2001, {0, 2001})}, "[entry 0: 2001 2001]"},
      {"a knot of three with a short cut is one ring, the shortest from its first entry",
       {Entry(2001, {5}), Entry(2002, {2003}), Entry(2003, {2004, 2002}), Entry(2004, {2002})},
       "[entry 1: 2002 2003 2002]"},
      {"a ring entered from outside starts at its own first entry",
       {Entry(2001, {2003}), Entry(2002, {2003}), Entry(2003, {2002})},
       "[entry 1: 2002 2003 2002]"},
      {"two separate rings, in table order",
       {Entry(2003, {2004}), Entry(2001, {2002}), Entry(2002, {2001}), Entry(2004, {2003})},
       "[entry 0: 2003 2004 2003][entry 1: 2001 2002 2001]"},
      {"targets without an entry and the 1000 boundary lead nowhere",
       {Entry(2001, {9999, 1000}), Entry(1000, {2001})},
       ""},
      {"only the first entry of an item counts", {Entry(2001, {5}), Entry(2002, {2001}), Entry(2001, {2002})}, ""},
  };
  for (const Case& c : cases) {
    EventConfig table;
    table.events = c.events;
    EXPECT_EQ(Text(FailureRings(table)), c.rings) << c.name;
  }
}

}  // namespace
