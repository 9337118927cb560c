/*
 * Init adds up from zero, so running it again replaces the total rather than doubling it.
 */
#include "battle/LeveDesignManager.h"

#include "data/GameDataManager.h"

void LeveDesignManager::Init() {
  float sum = 0;
  for (const LevelDesData& level : GameDataManager::instance().GetData().LevelSaveList)
    sum += static_cast<float>(level.ZhengfuMoney);
  KeepHoursMony = sum;
}
