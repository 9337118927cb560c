#include <gtest/gtest.h>

#include "engine/Log.h"
#include "progression/TaskDomain.h"

namespace {
TaskConfig Row(int32_t id, TaskType type, std::string targetData) {
  TaskConfig row;
  row.id = id;
  row.taskType = static_cast<int32_t>(type);
  row.targetData = std::move(targetData);
  return row;
}
}  // namespace

TEST(TaskDomainTest, ParsesTheTargetOfEachShapeOfRow) {
  const LvUpItemDomain item(Row(12, TaskType::LvUpItem, "301,30101,5,3"));
  EXPECT_EQ(item.taskId, 12);
  EXPECT_EQ(item.type, TaskType::LvUpItem);
  EXPECT_EQ(item.roomID, RoomID::BedRoom);
  EXPECT_EQ(item.itemID, ItemID::Chuang);
  EXPECT_EQ(item.targetValue, 5);
  EXPECT_EQ(item.needLv, 3);
  EXPECT_EQ(item.datas, (std::vector<std::string>{"301", "30101", "5", "3"}));

  EXPECT_EQ(TaskDomain(Row(1, TaskType::Graduation, "7")).targetValue, 7);        // one part: the target
  EXPECT_EQ(TaskDomain(Row(2, static_cast<TaskType>(9), "4,5")).targetValue, 0);  // no rule for two parts
}

TEST(TaskDomainTest, AMalformedRowIsLoggedAndReadsZero) {
  engine::LogCapture capture;
  const LvUpItemDomain item(Row(40, TaskType::LvUpItem, "301,abc,5"));
  EXPECT_EQ(item.roomID, RoomID::BedRoom);
  EXPECT_EQ(static_cast<int32_t>(item.itemID), 0);
  EXPECT_EQ(item.targetValue, 5);
  EXPECT_EQ(item.needLv, 0);  // the fourth part is missing
  EXPECT_EQ(capture.Count("task 40"), 2u);
}
