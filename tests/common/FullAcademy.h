#pragma once
// A fully built academy for scenario tests and benchmarks: every building, room and item of the
// current map's saved layout is bought, each item at its highest level. The loaded game is changed,
// saved and loaded again, so the totals the load derives (the map's stars) follow the new layout.
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"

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
