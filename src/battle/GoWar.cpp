#include "battle/GoWar.h"

void GoWar::OnKeyBattle() {
  // Heroes come from HeroDataManager.GetCurSortBattleDatas and troops from
  // TroopsDataManager.OneKeyBattle / GetUnLockBattles, which do not exist yet; nothing to deploy.
}
