// Money and diamonds (global), merit and population (the current map's).
#include <algorithm>
#include <cmath>

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "types/WorldHooks.h"

namespace {
// The money guide (GuideManager::GuideId::UpToMoney).
constexpr int32_t kUpToMoneyGuide = 100;
}  // namespace

// Adds to the global balance and returns the new total. A negative amount is not filtered out, and
// the change event goes out even for zero.
double GameDataManager::AddMoney(double money) {
  _data.money += money;
  EventManager::OnMoneyChanged.BroadCastEvent();
  // After the event, so the money guide sees the new amount.
  if (const WorldHooks& hooks = WorldHooks::Current(); hooks.TriggerGuideInGame)
    hooks.TriggerGuideInGame(kUpToMoneyGuide);
  return _data.money;
}

// Subtracts without comparing the cost to the balance, so a caller that must not overspend checks
// first.
void GameDataManager::CostMoney(double cost) {
  _data.money -= cost;
  EventManager::OnMoneyChanged.BroadCastEvent();
}

float GameDataManager::AddDiamond(float diamond) {
  _data.diamond += diamond;
  EventManager::OnDiamondChanged.BroadCastEvent();
  return _data.diamond;
}

// Returns false with the balance untouched and no event sent when the diamonds fall short; true
// means the cost has been taken.
bool GameDataManager::CostDiamond(int32_t cost) {
  // Rounded to the nearest whole number, halves to even (9.5 reaches 10).
  if (std::nearbyint(static_cast<double>(_data.diamond)) < cost) {
    engine::LogInfo("钻石不够");
    return false;
  }
  // The rounding above can accept a cost slightly over the real balance: 9.5 diamonds pass for a
  // cost of 10, and the floor turns the resulting -0.5 into 0.
  _data.diamond = std::max(0.0f, _data.diamond - static_cast<float>(cost));
  EventManager::OnDiamondChanged.BroadCastEvent();
  if (const WorldHooks& hooks = WorldHooks::Current(); hooks.AppendCostDiamondBehavior)
    hooks.AppendCostDiamondBehavior(cost);
  return true;
}

float GameDataManager::AddMerit(float num) {
  // Held by reference, so the addition lands in the map's own record and not in a copy.
  MapData& map = GetMapData();
  map.merit += num;
  EventManager::OnMeritChanged.BroadCastEvent();
  return map.merit;
}

float GameDataManager::CostMerit(float num) {
  MapData& map = GetMapData();
  map.merit -= num;
  EventManager::OnMeritChanged.BroadCastEvent();
  return map.merit;
}

float GameDataManager::GetPopulation() { return GetMapData().population; }

float GameDataManager::AddPopulation(float population) {
  MapData& map = GetMapData();
  map.population += population;
  // Population shares the student info event; it has no event of its own here.
  EventManager::OnStudentInfoChange.BroadCastEvent();
  return map.population;
}

void GameDataManager::CostPopulation(float cost) {
  GetMapData().population -= cost;
  EventManager::OnStudentInfoChange.BroadCastEvent();
}
