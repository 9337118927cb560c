/*
 * Tells whether cannon units are still queued on either side; the lookups use find, so asking
 * never creates an empty queue.
 */
#include "battle/BattleManager.h"

namespace {

bool HasWaitingCannons(const std::map<CombatUnitType, std::deque<BattleManager::UnitDomain>>& queues) {
  auto it = queues.find(CombatUnitType::Cannon);
  return it != queues.end() && !it->second.empty();
}

}  // namespace

bool BattleManager::IsStaticUnitCreated() const {
  return !HasWaitingCannons(_myAIUnitDomainDict) && !HasWaitingCannons(_enemyAIUnitDomainDict);
}
