// The card boxes' daily reset and free-box countdown, and the goods lists of the draws.
#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/TimeUtil.h"
#include "progression/CardSystem.h"

void CardSystem::RefreshBoxGetCounts() {
  SaveData& save = GameDataManager::instance().GetData();
  const int64_t now = TimeUtil::DayClock();
  const std::string today = TimeUtil::ShortDate(now);
  if (save.lastOpenCardDate.empty()) {
    save.lastOpenCardDate = today;
    engine::LogInfo("第一次打开卡牌  lastOpenCardDate 为空");
    return;
  }
  engine::LogInfo("------------卡牌存档日期------------- {}", save.lastOpenCardDate);
  // A saved text that is no date counts as another day, so the counters are not stuck on a damaged
  // value; a saved day after today (the clock was set back) is not a new day.
  if (!TimeUtil::IsNewDay(save.lastOpenCardDate, now)) return;
  engine::LogInfo("第二天刷新");
  for (auto& [id, box] : save.CardBoxSaveDic) {
    box.curTimer = 0;
    box.curTimerIndex = 0;
  }
  save.lastOpenCardDate = today;
  GameDataManager::instance().SaveGame();
}

void CardSystem::StartTimer() { _beginTimer = true; }

void CardSystem::SaveTimeSinceStart() {
  if (!_beginTimer) return;
  _realTimer += engine::World::Current().time().unscaledDeltaTime;
  if (!(_realTimer > 1)) return;
  // One counted second per frame at most; a long frame is caught up over the next frames.
  _realTimer -= 1;
  // The free box's countdown (which box it is, its waits and its broadcast text) comes with the card
  // boxes; only the counted seconds are kept.
}

std::vector<GoodsConfig> CardSystem::GetGoodsConfigs(int32_t type) {
  std::vector<GoodsConfig> rows;
  for (const auto& [id, row] : GameConfigManager::instance().GoodsConfigDic)
    if (row.quality == type) rows.push_back(row);
  return rows;
}
