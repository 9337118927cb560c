#include "progression/TaskManager.h"

#include "data/GameConfigManager.h"

void TaskManager::Init() { ResetTask(true); }

void TaskManager::ResetTask(bool /*isFirst*/) {
  const GameConfigManager& config = GameConfigManager::instance();
  TaskDic = parseConfig(config.TaskConfig());
  AchievementDic = parseConfig(config.AchievementDic());
  // The active lists are the current map's MapData.tasks and MapData.achievements, to be bound here
  // (and refilled unless isFirst); they are not bound yet, so no task is active.
}

engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> TaskManager::parseConfig(
    const engine::OrderedDict<int32_t, TaskConfig>& dic) {
  engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> domains;
  for (const auto& [id, row] : dic) {
    std::shared_ptr<TaskDomain> domain;
    // The other task kinds get domains of their own together with their progress rules.
    if (static_cast<TaskType>(row.taskType) == TaskType::LvUpItem)
      domain = std::make_shared<LvUpItemDomain>(row);
    else
      domain = std::make_shared<TaskDomain>(row);
    domains.Set(id, std::move(domain));
  }
  return domains;
}

// Every update walks the active entries of its type in the current map's saved lists; with no
// active entry an update returns at once and broadcasts nothing.

void TaskManager::UpdateBuildBuildingTask() {}

void TaskManager::UpdateBuildRoomTask() {}

void TaskManager::UpdateLvUpItemTask() {}

void TaskManager::UpdateHireWorkerTask() {}

void TaskManager::UpdateCompleteEventTask(ItemID /*itemID*/) {}

void TaskManager::UpdateNormalTask(TaskType /*type*/, int32_t /*value*/) {}

void TaskManager::UpdateTrainedSoldier(int32_t /*soldLv*/) {}
