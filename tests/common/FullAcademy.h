#pragma once
// A fully built academy for scenario tests and benchmarks: every building, room and item of the
// current map's saved layout is bought, each item at its highest level. The loaded game is changed,
// saved and loaded again, so the totals the load derives (the map's stars) follow the new layout.
#include <map>
#include <vector>

#include "characters/WorkManager.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "framework/EventManager.h"

inline void BuildWholeMap() {
  GameDataManager& data = GameDataManager::instance();
  const GameConfigManager& tables = GameConfigManager::instance();
  for (BuildingData& building : data.GetMapData().buildings) {
    building.isBuilt = 1;
    for (RoomData& room : building.rooms) {
      room.isBuilt = 1;
      for (ItemData& item : room.items) {
        const auto* levels = tables.ItemDataConfigDic.Find(static_cast<ItemID>(item.id));
        item.Lv = levels && !levels->empty() ? static_cast<int32_t>(levels->size()) : 1;
      }
    }
  }
  data.SaveGame();
  GameDataManager::LoadInstance();
}

// Every post of every kind of hired staff filled through the hiring event, as the player's hiring does,
// with the money for the fees given first; how many of each kind were asked for.
inline std::map<RoleID, int32_t> HireEveryPost() {
  GameDataManager& data = GameDataManager::instance();
  data.AddMoney(1e7);
  std::map<RoleID, int32_t> hired;
  for (const auto& [id, config] : GameConfigManager::instance().RoleConfig) {
    if (!config.isNeedZhaoMu) continue;
    const std::vector<BuildingData*> slots = data.GetBuildingsData(config.targetBuildIds);
    for (size_t i = 0; i < slots.size(); ++i)
      for (int32_t p = WorkManager::SlotPosts(*slots[i], config); p > 0; --p) {
        EventManager::OnGuYong.BroadCastEvent(id, static_cast<int32_t>(i));
        ++hired[id];
      }
  }
  return hired;
}
