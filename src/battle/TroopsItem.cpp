/*
 * Buys one level for a troop kind; the old level's row sets the price and is kept to tell whether
 * the new level brings a new model.
 */
#include "battle/TroopsItem.h"

#include <optional>

#include "data/GameDataManager.h"
#include "data/TroopsDataManager.h"
#include "framework/EventManager.h"

void TroopsItem::UpgradeClick() {
  TroopsDataManager& troops = TroopsDataManager::instance();
  Troops* data = troops.GetCurTroops(id);
  if (data == nullptr || data->lv <= 0) return;
  const std::optional<TroopsData> old = troops.GetTroopsCfg(id, data->lv);
  if (!old || old->cost == 0) return;
  GameDataManager& game = GameDataManager::instance();
  if (game.GetMapData().merit < static_cast<float>(old->cost)) return;
  data->lv += 1;
  game.CostMerit(static_cast<float>(old->cost));
  const std::optional<TroopsData> next = troops.GetTroopsCfg(id, data->lv);
  troops.SaveData();
  // Sent after the save, and only when the model level grows, say from 1 to 2; a missing next row
  // stays silent.
  if (next && next->modellevel > old->modellevel) EventManager::OnShowUnLocking.BroadCastEvent(false, id);
}
