#pragma once
// Tasks ("Config/taskConfig") and achievements ("Config/achievement"): per map, keyed by map id,
// each map's rows keyed by task id and offered in file order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct TaskConfig {
  int32_t id = 0;          // task number, unique within its map and table
  int32_t taskType = 0;    // TaskType
  std::string des;         // text key of the task text
  std::string minDes;      // text key of the short task text
  std::string targetData;  // the goal, ","-separated by task type
  int32_t awardType = 0;   // 1 money, 2 diamonds; anything else pays nothing
  float awardValue = 0;    // amount paid
};
ENGINE_JSON_DECLARE(TaskConfig)

// What is wrong with the parameters a row's targetData gives its taskType, as the task rules read
// them (parts separated by ",", each a decimal integer; the item ids of a finished-use row joined by
// "|"); none when the row reads. A targetData of one part is always the row's count. Parts beyond
// those the type reads are not looked at.
std::optional<std::string> TaskTargetDataError(const TaskConfig& row);

struct MapTaskConfig {
  int32_t id = 0;                 // MapID the tasks belong to
  std::vector<TaskConfig> tasks;  // the map's tasks (or achievements) in file order
};
ENGINE_JSON_DECLARE(MapTaskConfig)
