/*
 * Ties the name "BattleManager" to its component type in the shared registry.
 */
#include "battle/BattleComponents.h"

#include "battle/BattleManager.h"
#include "engine/ComponentRegistry.h"

void RegisterBattleComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<BattleManager>("BattleManager");
}
