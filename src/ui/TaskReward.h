#pragma once
// The current task as the interface shows it, and the claim of its reward. A claim is credited and
// saved at once, before the reward effect plays: a missing effect, or a quit while it plays, loses
// nothing, and a second claim of the same task pays nothing.
#include <memory>
#include <optional>

#include "data/GameDataManager.h"

namespace engine {
class Transform;
}
struct TaskConfig;
class TaskDomain;

namespace task_reward {

struct CurrentTask {
  const TaskData* data = nullptr;
  const TaskConfig* config = nullptr;
  std::shared_ptr<TaskDomain> domain;
  // The saved progress has reached the domain's target.
  bool ready = false;
};

// The first active task of the current map with its row and domain; none without an active task, or
// (logged) when the tables have no row for it.
std::optional<CurrentTask> Current();

// Completes the task; when that moved it to the completed list, credits amount (diamonds or money),
// saves, plays the claim sound at soundAt (when given) and the reward effect. False when nothing was
// claimed (the task was claimed already, or has not reached its target).
bool Claim(const TaskConfig& config, float amount, bool diamond, engine::Transform* soundAt);

}  // namespace task_reward
