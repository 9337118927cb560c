#pragma once
// The tasks and achievements of the current map: the parsed task and achievement tables, and the
// progress updates that the world and the characters push in. The active entries and their progress
// belong to the current map's saved record (MapData.tasks and MapData.achievements).
#include <cstdint>
#include <memory>

#include "data/config/TaskConfig.h"
#include "engine/JsonFwd.h"
#include "framework/SingletonBase.h"
#include "progression/TaskDomain.h"
#include "progression/TaskType.h"
#include "types/Enums.h"

class TaskManager : public SingletonBase<TaskManager> {
 public:
  enum class DataType : int32_t {
    Task = 0,
    Achievement = 1,
  };

  // ResetTask(true).
  void Init() override;

  // Rebinds to the current map: parses its task and achievement tables and binds its saved active
  // lists; unless isFirst, refills both lists.
  void ResetTask(bool isFirst);

  // Recompute the active tasks of their type from the world; each raises the task marker
  // (OnTaskRedPointShow true) the first time a target is reached and ends with OnRefreshTaskUI.
  void UpdateBuildBuildingTask();
  void UpdateBuildRoomTask();
  void UpdateLvUpItemTask();
  void UpdateHireWorkerTask();
  // One finished use of an item.
  void UpdateCompleteEventTask(ItemID itemID);
  // Sets the progress of the active tasks of a type (for Graduation: the map's graduation count).
  void UpdateNormalTask(TaskType type, int32_t value);
  // One soldier finished training while the training standard was at soldLv.
  void UpdateTrainedSoldier(int32_t soldLv);

  // One domain per table row, by its taskType.
  static engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> parseConfig(
      const engine::OrderedDict<int32_t, TaskConfig>& dic);

  engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> TaskDic;
  engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> AchievementDic;

 private:
  bool _isHaveCompleted = false;
};
