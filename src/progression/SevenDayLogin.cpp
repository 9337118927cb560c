#include "progression/SevenDayLogin.h"

void SevenDayLogin::RewardCard(int32_t /*id*/, int32_t /*count*/) {
  // The hero and its fragments are kept by HeroDataManager (GetHeroDataByID, AddHero,
  // AddSuiPianByQuality, SaveData), which does not exist yet; nothing can be granted.
}
