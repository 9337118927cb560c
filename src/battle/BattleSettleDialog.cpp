#include "battle/BattleSettleDialog.h"

void BattleSettleDialog::setAwardUI() {
  // The level fought and whether it was a repeat are carried by LeveDesignManager, set when a level
  // is chosen on the chapter map; until then there is no level whose rewards could be shown.
}
