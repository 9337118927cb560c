// The clock's hourly economy: the income sums and the hour's settlement.
#include <cmath>
#include <string>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"

namespace {

// Below this change of the hour's net the head-up display keeps the earning it shows.
constexpr double kEarnChangeEpsilon = 0.01;

}  // namespace

double TimeManager::GetSumEarn(double& sheshi, double& sushe, double& fund) {
  sheshi = sushe = fund = 0;
  GameDataManager& data = GameDataManager::instance();
  const MapData& map = data.GetMapData();
  for (const BuildingData& building : map.buildings) {
    if (building.isBuilt != 1) continue;
    const auto id = static_cast<BuildingID>(building.id);
    if (id == BuildingID::Dormitory) {
      sushe += data.GetBuildEarnMulCardCoefficient(building);
    } else if (IsBusinessSchedule(id, 0)) {
      // Meals and the doctor are paid per visit, which counts three times a building's earning.
      const double factor = id == BuildingID::Canteen || id == BuildingID::Clinic ? 3 : 1;
      sheshi += data.GetBuildEarnMulCardCoefficient(building) * factor;
    }
  }
  // The fund follows the stars of the map whose schedules are loaded.
  const double stars = data.GetStarByMap(static_cast<int32_t>(_curMapID));
  fund = CardSystem::GetInCome(CardSystem::CardInComeType::Fund, 0) * Config::FUND * (1 + stars * 0.1) *
         static_cast<double>(map.students.size());
  // The facility income is reported, not paid.
  double total = sushe + fund;
  if (map.doubleIncomeTime > 0) {
    sheshi *= 2;
    sushe *= 2;
    fund *= 2;
    total *= 2;
  }
  return total + static_cast<double>(WorldHooks::Current().KeepHoursMonyOf());
}

void TimeManager::CheckEarn() {
  GameDataManager& data = GameDataManager::instance();
  double sheshi = 0, sushe = 0, fund = 0;
  const double earn = GetSumEarn(sheshi, sushe, fund);
  const double cost = data.GetSumCost();
  const double net =
      (earn - cost) * CardSystem::GetInCome(CardSystem::CardInComeType::Map, static_cast<int32_t>(Global::curMapID()));
  if (net > 0) {
    data.AddMoney(net);
  } else {
    // The staff manager dismisses the costliest worker first when the money cannot pay the hour; the
    // loss is spent all the same.
    if (data.GetMoney() < std::abs(net)) EventManager::OnJieGuCostHighest.BroadCastEvent();
    data.CostMoney(std::abs(net));
  }
  if (std::abs(preEarn - net) > kEarnChangeEpsilon) {
    preEarn = net;
    EventManager::OnEarnChanged.BroadCastEvent();
  }
  // The head-up display's bars show the amounts before the map's card factor.
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, static_cast<float>(earn), std::string("text_1"));
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Money, static_cast<float>(-cost), std::string("text_2"));
  const float keep = WorldHooks::Current().KeepHoursMonyOf();
  if (keep > 0) {
    data.AddMerit(keep);
    EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Merit, keep, std::string("text_3008"));
  }
}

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
    const double fund = fundFactor * Config::FUND * (1 + stars * 0.08) * static_cast<double>(map.students.size());
    total += dormitories + fund;
    doubleIncomeTime += map.doubleIncomeTime;
  }
  return doubleIncomeTime > 0 ? total * 2 : total;
}
