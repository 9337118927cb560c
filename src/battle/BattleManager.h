#pragma once
// The manager of the battle scene. It belongs to that scene: GetInstance finds it only while the
// battle scene is loaded, and HasInstance stays false until something has looked it up there.
#include <deque>
#include <map>

#include "battle/CombatUnitType.h"
#include "engine/Math.h"
#include "framework/MonoSingletonAuto.h"

class BattleManager : public MonoSingletonAuto<BattleManager> {
 public:
  // One unit waiting to be spawned.
  struct UnitDomain {
    CombatUnitType type = CombatUnitType::Default;
    int32_t modelsLevel = 0;  // model level of a troop unit, hero id of a hero unit
    bool isMe = false;        // the player's side
    engine::Vector3 des;      // destination
    engine::Vector3 dir;      // facing direction at the destination
  };

  // The manager is found by the scene search only: its creation step neither caches it nor runs the
  // base's set-up.
  void Awake() override {}

  // True when neither side has Cannon units still waiting to be created (a side without a Cannon
  // queue counts as empty); the scene change waits for it before hiding.
  bool IsStaticUnitCreated() const;

 protected:
  // Units waiting to spawn, by type and side.
  std::map<CombatUnitType, std::deque<UnitDomain>> _myAIUnitDomainDict;
  std::map<CombatUnitType, std::deque<UnitDomain>> _enemyAIUnitDomainDict;
};
