// The limit counters keep the kinds the game knows in a flat table and any other number in a map: the
// same sequence of reads and writes gives what one ordered map would. Their stamp names the contents for
// the walk that is skipped while nothing it reads has changed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "characters/ActivityLimits.h"

namespace {

TEST(ActivityLimitsTest, ReadsAndWritesAsOneMapForKnownAndOtherKinds) {
  ActivityLimits limits;
  std::map<RoomType, int32_t> expected;
  // The first and last known kinds, the one past them, and a negative number.
  const RoomType kinds[] = {RoomType::Default, RoomType::SuGuanShi, static_cast<RoomType>(19),
                            static_cast<RoomType>(-3), RoomType::JiaoShi};
  const auto same = [&] {
    EXPECT_EQ(limits.empty(), expected.empty());
    EXPECT_EQ(limits.size(), expected.size());
    for (RoomType kind : kinds) {
      SCOPED_TRACE(static_cast<int32_t>(kind));
      ASSERT_EQ(limits.count(kind), expected.count(kind));
      if (expected.count(kind))
        EXPECT_EQ(limits.at(kind), expected.at(kind));
      else
        EXPECT_THROW((void)limits.at(kind), std::out_of_range);
    }
  };
  const std::vector<std::function<void()>> steps = {
      [&] { limits[RoomType::SuGuanShi] = 2, expected[RoomType::SuGuanShi] = 2; },
      [&] { limits[static_cast<RoomType>(19)] = 7, expected[static_cast<RoomType>(19)] = 7; },
      [&] { limits[static_cast<RoomType>(-3)], expected[static_cast<RoomType>(-3)]; },
      [&] { --*limits.Find(RoomType::SuGuanShi), --expected[RoomType::SuGuanShi]; },
      [&] { limits[RoomType::Default] = -1, expected[RoomType::Default] = -1; },
      [&] { limits.clear(), expected.clear(); },
      // A kind made again after a clear starts from 0, not from its old value.
      [&] { limits[RoomType::SuGuanShi] += 1, expected[RoomType::SuGuanShi] += 1; },
  };
  same();
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const uint64_t before = limits.Stamp();
    steps[i]();
    EXPECT_NE(limits.Stamp(), before) << "every writing access moves the stamp";
    const uint64_t written = limits.Stamp();
    same();
    EXPECT_EQ(limits.Stamp(), written) << "reads leave it";
  }
  // A copy carries the stamp of the contents it holds; a table written since, or another one written
  // to the same contents, has another.
  const ActivityLimits copy = limits;
  EXPECT_EQ(copy.Stamp(), limits.Stamp());
  ActivityLimits other;
  other[RoomType::SuGuanShi] = 1;
  EXPECT_NE(other.Stamp(), limits.Stamp());
  EXPECT_EQ(ActivityLimits().Stamp(), 0u) << "never written: empty";
  // Made from a list, a repeated kind keeps its first value, as a map made from the list does.
  limits = {{RoomType::JiaoShi, 3}, {RoomType::JiaoShi, 5}, {static_cast<RoomType>(19), 1}};
  expected = {{RoomType::JiaoShi, 3}, {RoomType::JiaoShi, 5}, {static_cast<RoomType>(19), 1}};
  same();
}

}  // namespace
