/*
 * Checks when BattleManager reports its static units as created, judged from both sides' spawn
 * queues, and when its single instance becomes known. The first test fills and empties the queues
 * through a derived type; the second follows a plain manager from creation to destruction. Each
 * makes its own world before any game object.
 */
#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "engine/World.h"

namespace {

// Gives the test the battle's spawn queues.
struct QueuedBattle : BattleManager {
  void Queue(bool isMe, CombatUnitType type) {
    UnitDomain unit;
    unit.type = type;
    unit.isMe = isMe;
    (isMe ? _myAIUnitDomainDict : _enemyAIUnitDomainDict)[type].push_back(unit);
  }
  // Empties the list but keeps the kind's entry, so an empty queue can be told from a missing one.
  void ClearQueue(bool isMe, CombatUnitType type) {
    (isMe ? _myAIUnitDomainDict : _enemyAIUnitDomainDict)[type].clear();
  }
};

}  // namespace

TEST(BattleManagerTest, StaticUnitsAreCreatedOnceNoSideHasCannonsWaiting) {
  engine::World world;
  auto* battle = engine::GameObject::Create("Battle")->AddComponent<QueuedBattle>();
  EXPECT_TRUE(battle->IsStaticUnitCreated());  // no queues at all

  battle->Queue(true, CombatUnitType::Soldier);
  battle->Queue(false, CombatUnitType::Tank);
  EXPECT_TRUE(battle->IsStaticUnitCreated());  // only other kinds wait

  // One Cannon on either side is enough; here only the enemy has one.
  battle->Queue(false, CombatUnitType::Cannon);
  EXPECT_FALSE(battle->IsStaticUnitCreated());
  battle->ClearQueue(false, CombatUnitType::Cannon);
  EXPECT_TRUE(battle->IsStaticUnitCreated());  // an empty Cannon queue counts as none

  battle->Queue(true, CombatUnitType::Cannon);
  EXPECT_FALSE(battle->IsStaticUnitCreated());
}

TEST(BattleManagerTest, KnownOnlyOnceLookedUpInTheBattleScene) {
  engine::World world;
  EXPECT_EQ(BattleManager::GetInstance(), nullptr);
  BattleManager* battle = engine::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
  // Must precede the GetInstance call below, whose lookup registers the manager.
  EXPECT_FALSE(BattleManager::HasInstance());  // its creation does not register it
  EXPECT_EQ(BattleManager::GetInstance(), battle);
  EXPECT_TRUE(BattleManager::HasInstance());
  engine::Destroy(battle->gameObject());
  // Runs one 16 ms frame after Destroy before the registration is checked.
  world.Tick(0.016f);
  EXPECT_FALSE(BattleManager::HasInstance());
}
