/*
 * Joins the front saved task with its table row and domain, and pays a task's reward at most once.
 * Claim does not trust the call to CompleteTask alone: the task's id appearing in the completed
 * list is what releases the payment.
 */
#include "ui/TaskReward.h"

#include <algorithm>

#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "progression/TaskDomain.h"
#include "progression/TaskManager.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"

namespace task_reward {

std::optional<CurrentTask> Current() {
  const std::vector<TaskData>& tasks = GameDataManager::instance().GetMapData().tasks;
  if (tasks.empty()) return std::nullopt;
  CurrentTask current;
  // Points into the saved task list, so it must not be kept across a change to that list, such as
  // a claim; the domain is shared and stays alive.
  current.data = &tasks.front();
  current.config = GameConfigManager::instance().TaskConfig().Find(current.data->id);
  const std::shared_ptr<TaskDomain>* domain = TaskManager::instance().TaskDic.Find(current.data->id);
  if (!current.config || !domain || !*domain) {
    engine::LogError("任务表里没有任务:{}", current.data->id);
    return std::nullopt;
  }
  current.domain = *domain;
  current.ready = current.data->value >= current.domain->targetValue;
  return current;
}

bool Claim(const TaskConfig& config, float amount, bool diamond, engine::Transform* soundAt) {
  GameDataManager& data = GameDataManager::instance();
  // Held by reference, so the second claimed() sees an id that CompleteTask has just added.
  const std::vector<int32_t>& completed = data.GetMapData().taskCompletedIds;
  const auto claimed = [&completed, &config] {
    return std::find(completed.begin(), completed.end(), config.id) != completed.end();
  };
  if (claimed()) return false;
  TaskManager::instance().CompleteTask(config.id);
  // Still not on the list means the task was not completed, so nothing is paid.
  if (!claimed()) return false;
  if (diamond)
    data.AddDiamond(amount);
  else
    data.AddMoney(amount);
  // A failed save is only logged: the reward stays credited in memory and the claim still returns
  // true.
  if (!data.SaveGame()) engine::LogError("领取任务奖励后保存失败");
  if (AudioManager::HasInstance() && soundAt)
    AudioManager::GetInstance()->PlaySound(AudioManager::SoundName::LingQuJiangLi, soundAt, false, false);
  if (EffectManager::HasInstance())
    EffectManager::GetInstance()->PlayParticle(
        diamond ? EffectManager::ParticleName::UIDiamond : EffectManager::ParticleName::UIMoney, {}, {}, {});
  return true;
}

}  // namespace task_reward
