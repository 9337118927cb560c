#include "battle/GoWar.h"

#include <limits>

#include "data/GameDataManager.h"

void GoWar::OnKeyBattle() {
  mHeroList = HeroDataManager::instance().GetCurSortBattleDatas();
  const TroopsDataManager& troops = TroopsDataManager::instance();
  const float population = GameDataManager::instance().GetPopulation();
  // Whole people only, held within the 32-bit range (a negative or absent population deploys none).
  int32_t maxpeo = 0;
  if (population >= 2147483647.0f)
    maxpeo = std::numeric_limits<int32_t>::max();
  else if (population > 0)
    maxpeo = static_cast<int32_t>(population);
  mTroopsList = troops.OneKeyBattle(maxpeo);
  mLockList = troops.GetUnLockBattles();
}
