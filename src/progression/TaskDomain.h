#pragma once
// The parsed form of one task or achievement row: the numbers its progress rule needs, and the way to
// lead the player to where the task can be advanced.
#include <cstdint>
#include <string>
#include <vector>

#include "data/config/TaskConfig.h"
#include "progression/TaskType.h"
#include "types/Enums.h"

class TaskDomain {
 public:
  // taskId, type and datas (targetData split at each ","); a targetData of one part is also the
  // target value. Parts that are not integers are a configuration error, logged, and read as 0.
  explicit TaskDomain(const TaskConfig& config);
  virtual ~TaskDomain() = default;

  // Shows the player the place of the task's target; false when nothing was shown.
  virtual bool GotoTarget() { return false; }

  int32_t taskId = 0;
  TaskType type = TaskType::Default;
  int32_t targetValue = 0;
  std::vector<std::string> datas;

 protected:
  // The integer in datas[index]; 0 with an error log when it is missing or not an integer.
  int32_t IntPart(size_t index) const;
};

// Raise the items of one id in the rooms of one id to a level: datas = room id, item id, count, level.
class LvUpItemDomain : public TaskDomain {
 public:
  explicit LvUpItemDomain(const TaskConfig& config);

  // Opens the level-up drawer at the first item still below the needed level; else moves the camera
  // to the first such room that is not built.
  bool GotoTarget() override;
  // The same search limited to one building index and room index; no camera move.
  bool GotoTarget(int32_t bId, int32_t rId);

  RoomID roomID = static_cast<RoomID>(0);
  ItemID itemID = static_cast<ItemID>(0);
  int32_t needLv = 0;
};
