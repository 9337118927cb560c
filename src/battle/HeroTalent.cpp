#include "battle/HeroTalent.h"

// The talent levels are kept by HeroDataManager (SetCurLevel) and paid with GameDataManager.CostMerit;
// neither exists yet, so no level can be bought.
void HeroTalent::OnBloodClick() {}

void HeroTalent::OnAttackClick() {}

void HeroTalent::OnMoraleClick() {}
