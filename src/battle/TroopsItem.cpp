#include "battle/TroopsItem.h"

void TroopsItem::UpgradeClick() {
  // The troop kind's level is kept by TroopsDataManager and paid with GameDataManager.CostMerit;
  // neither exists yet, so nothing can be raised.
}
