#pragma once
// Kinds of task and achievement; a task row's taskType holds the number.
#include <cstdint>

enum class TaskType : int32_t {
  Default = 0,
  BuildBuilding = 1,
  BuildRoom = 2,
  LvUpItem = 3,
  HireWorker = 4,
  CompleteEvent = 5,
  Graduation = 6,
  UnLockMap = 7,
  TrainedSoldier = 11,
};
