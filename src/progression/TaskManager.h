#pragma once
// The tasks and achievements of the current map. Tasks form a chain drawn from the map's task table
// in table order, one active at a time; achievements run beside them, up to three at a time, from the
// map's achievement table. The world and the characters push their progress in (purchases, hires,
// item uses, graduations, map unlocks, trained soldiers); the manager raises the task red point
// (OnTaskRedPointShow) when a task reaches its target, asks for a redraw (OnRefreshTaskUI), and moves
// claimed entries to the completed lists. It pays nothing itself: the panel with the claim button
// pays the reward. Main thread only.
//
// The active entries and their progress are the current map's saved record (MapData.tasks,
// achievements and their completed ids), looked up anew on every change, so every change is a change
// of the saved state and progress always lands in the record of the map that is current at that
// moment. The manager never saves by itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/config/TaskConfig.h"
#include "data/save/SaveData.h"
#include "engine/OrderedDict.h"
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

  // The most active tasks and achievements.
  static constexpr size_t kTaskCapacity = 1;
  static constexpr size_t kAchievementCapacity = 3;

  // ResetTask(true).
  void Init() override;

  // Rebinds to the current map: parses its task and achievement tables; unless isFirst, refills both
  // active lists (which recomputes the tasks' progress and redraws).
  void ResetTask(bool isFirst);
  // One domain per table row, by its taskType, in table order.
  static engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> parseConfig(
      const engine::OrderedDict<int32_t, TaskConfig>& dic);

  // fresh(Task) and fresh(Achievement).
  void FreshTasks();
  void FreshAchievement();
  // Tops the active list up to its capacity with the first rows of the table that are neither
  // completed nor active; for tasks it then recomputes every kind of progress and, when none is
  // reached, lowers the red point and asks for a redraw. A value other than Task and Achievement is
  // logged and changes nothing.
  void fresh(DataType dataType);

  // Recompute the active tasks of their type from the world (or the saved staff and maps); each
  // raises the red point the first time a target is reached since the last refill and ends with
  // OnRefreshTaskUI. With no active task of the type nothing is broadcast.
  void UpdateBuildBuildingTask();
  void UpdateBuildRoomTask();
  void UpdateLvUpItemTask();
  void UpdateHireWorkerTask();
  void UpdateUnLockMap();
  // Sets the progress of the active tasks of a type: the map's graduation count for Graduation, else
  // value.
  void UpdateNormalTask(TaskType type, int32_t value);
  // One finished use of an item: +1 for the active tasks that list it.
  void UpdateCompleteEventTask(ItemID itemID);
  // One soldier finished training at the standard level soldLv: +1 for the active achievements that
  // ask for that level or lower. No red point, no redraw.
  void UpdateTrainedSoldier(int32_t soldLv);

  // Claims the active task: records the claim in the behaviour log, then complete(Task, taskId).
  void CompleteTask(int32_t taskId);
  void CompleteAchievement(int32_t taskId);
  // Moves an active entry that has reached its target to the completed list and refills; an entry
  // that is not active or not reached stays as it is.
  void complete(DataType dataType, int32_t taskId);

  // The active entries whose row has that type, in list order. The pointers are the saved entries
  // and hold until the list changes.
  std::vector<TaskData*> GetCurTaskDataByType(TaskType type);
  std::vector<TaskData*> GetCurAchievementDataByType(TaskType type);

  // The parsed tables of the current map.
  engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> TaskDic;
  engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> AchievementDic;

 private:
  // The current map's active lists and completed ids.
  std::vector<TaskData>& CurTaskDatas();
  std::vector<TaskData>& CurAchievementDatas();
  // Parses the current map's tables when the bound ones are another map's.
  void FollowCurrentMap();
  void BindTables();
  // Entries of a type in a list whose rows are in dic.
  static std::vector<TaskData*> EntriesOf(std::vector<TaskData>& list,
                                          const engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>>& dic,
                                          TaskType type);
  // The domain of an active task entry of type T; null, logged, when the table lacks the id.
  template <class T>
  const T* DomainOf(const TaskData& entry, const engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>>& dic);
  // Raises the red point once when reached, then asks for a redraw.
  void Announce(bool reached);

  bool _isHaveCompleted = false;
  MapID _boundMap{};
  bool _bound = false;
};
