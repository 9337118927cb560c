// The clock's income sums.
#include "data/Config.h"
#include "data/GameDataManager.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "simulation/TimeManager.h"

double TimeManager::GetSumEarnAllMap() {
  GameDataManager& data = GameDataManager::instance();
  // Every map's fund follows the stars of the map being played.
  const double stars = data.GetStarByMap(static_cast<int32_t>(Global::curMapID()));
  const double fundFactor = CardSystem::GetInCome(CardSystem::CardInComeType::Fund, 0);
  double total = 0;
  int64_t doubleIncomeTime = 0;
  for (const MapData& map : data.GetData().maps) {
    if (map.isUnLocked == 0) continue;
    double dormitories = 0;
    for (const BuildingData& building : map.buildings)
      if (building.id == static_cast<int32_t>(BuildingID::Dormitory) && building.isBuilt == 1)
        dormitories += data.GetBuildEarn(building);
    const double fund =
        fundFactor * static_cast<double>(Config::FUND) * (1 + stars * 0.08) * static_cast<double>(map.students.size());
    total += dormitories + fund;
    doubleIncomeTime += map.doubleIncomeTime;
  }
  return doubleIncomeTime > 0 ? total * 2 : total;
}
