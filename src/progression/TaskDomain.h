#pragma once
// The parsed form of one task or achievement row: the numbers its progress rule needs, and the way to
// lead the player to where the task can be advanced. Going to a target only broadcasts on the event
// bus (the purchase pop-ups, the level-up drawer, the camera, named pop-ups); the world is read
// through the world hooks.
#include <cstdint>
#include <string>
#include <vector>

#include "data/config/TaskConfig.h"
#include "progression/TaskType.h"
#include "types/Enums.h"

class TaskDomain {
 public:
  // taskId, type and datas (targetData split at each ","); a targetData of one part is also the
  // target value. The tables are checked when they load (TaskTargetDataError); a part that is still
  // missing or not an integer (a row made by hand) is logged and read as 0.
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

// Buy buildings of one id: datas = building id, count.
class BuildBuildingDomain : public TaskDomain {
 public:
  explicit BuildBuildingDomain(const TaskConfig& config);
  // Opens the purchase pop-up of the first building of the id not yet built.
  bool GotoTarget() override;

  BuildingID buildingId{};
};

// Buy rooms of one id: datas = room id, count.
class BuildRoomDomain : public TaskDomain {
 public:
  explicit BuildRoomDomain(const TaskConfig& config);
  // Opens the purchase pop-up of the first room of the id not yet built (its building's state is not
  // looked at).
  bool GotoTarget() override;

  RoomID roomId{};
};

// Raise the items of one id in the rooms of one id to a level: datas = room id, item id, count, level.
class LvUpItemDomain : public TaskDomain {
 public:
  explicit LvUpItemDomain(const TaskConfig& config);

  // Opens the level-up drawer at the first item still below the needed level in a built room; else
  // moves the camera to the first such room that is not built.
  bool GotoTarget() override;
  // The drawer at the first such item in the room of that room index in the building of that building
  // index; no camera move.
  bool GotoTarget(int32_t bId, int32_t rId);

  RoomID roomID{};
  ItemID itemID{};
  int32_t needLv = 0;
};

// Hire staff of one role: datas = role id, count.
class HireWorkerDomain : public TaskDomain {
 public:
  explicit HireWorkerDomain(const TaskConfig& config);
  // Opens the staff recruitment pop-up.
  bool GotoTarget() override;

  RoleID roleId{};
};

// Finish uses of the listed items: datas = item ids joined by "|", count.
class CompleteEventDomain : public TaskDomain {
 public:
  explicit CompleteEventDomain(const TaskConfig& config);
  // Moves the camera to the first listed item not yet bought in a built room of a built building;
  // else to the one at the lowest level (the first seen among equals).
  bool GotoTarget() override;

  std::vector<ItemID> eventItemIDs;
};

// Unlock a map: datas = map id; the target is always 1.
class UnLockMapDomain : public TaskDomain {
 public:
  explicit UnLockMapDomain(const TaskConfig& config);
  // Opens the map pop-up.
  bool GotoTarget() override;

  MapID targetMapId{};
};

// Train soldiers while the training standard is at a level: datas = count, soldier level.
class TrainedSoldierDomain : public TaskDomain {
 public:
  explicit TrainedSoldierDomain(const TaskConfig& config);
  // Opens the training standard pop-up.
  bool GotoTarget() override;

  int32_t soldierLv = 0;
};
