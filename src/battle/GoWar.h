#pragma once
// The battle preparation panel: heroes and troops for the level about to be fought.
#include <cstdint>
#include <vector>

#include "data/HeroDataManager.h"
#include "data/TroopsDataManager.h"
#include "engine/Component.h"

class GoWar : public engine::Component {
 public:
  // One-key deployment: the owned heroes in battle order, troops for the current map's population
  // (cut to a whole number), and the troop kinds still locked shown as such.
  void OnKeyBattle();

  // The line-up the panel shows.
  std::vector<HeroBattleData> mHeroList;
  std::vector<TroopsBattleData> mTroopsList;
  std::vector<int32_t> mLockList;  // ids of the troop kinds still locked
};
