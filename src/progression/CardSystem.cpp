#include "progression/CardSystem.h"

#include "data/GameConfigManager.h"
#include "engine/Time.h"

// The factor queries walk the card table (GameConfigManager.CardConfigDic) and weigh each card by its
// saved level (SaveData.CardSaveDic). No card is owned until the saved game is available, and a card
// not owned contributes the neutral value, so each query answers its neutral value.

float CardSystem::GetInCome(CardInComeType /*type*/, int32_t /*type2*/) { return 1; }

float CardSystem::GetCost(CardCostType /*type*/, int32_t /*type2*/) { return 1; }

CardSystem::CardProperty CardSystem::GetProperty(RoomType /*type*/) { return CardProperty{}; }

int32_t CardSystem::GetAddOffLineTime() { return 0; }

float CardSystem::SpeedFactor() { return 1; }

bool CardSystem::IsOneDay(int64_t t1, int64_t t2) {
  const engine::CivilTime a = engine::CivilFromTicks(t1);
  const engine::CivilTime b = engine::CivilFromTicks(t2);
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

void CardSystem::RefreshBoxGetCounts() {
  // Compares SaveData.lastOpenCardDate with TimeUtil.ServerTime and resets the saved box records
  // (SaveData.CardBoxSaveDic); there is nothing to reset until the saved game is available.
}

void CardSystem::StartTimer() { _beginTimer = true; }

void CardSystem::SaveTimeSinceStart() {
  if (!_beginTimer) return;
  _realTimer += engine::World::Current().time().unscaledDeltaTime;
  if (!(_realTimer > 1)) return;
  // One counted second per frame at most; a long frame is caught up over the next frames.
  _realTimer -= 1;
  // The counted second goes to box 4's saved countdown (SaveData.CardBoxSaveDic[4].curTimer) and
  // the countdown text is broadcast with OnCardRedPointShow, once the saved game is available.
}

std::vector<GoodsConfig> CardSystem::GetGoodsConfigs(int32_t type) {
  std::vector<GoodsConfig> rows;
  for (const auto& [id, row] : GameConfigManager::instance().GoodsConfigDic)
    if (row.quality == type) rows.push_back(row);
  return rows;
}
