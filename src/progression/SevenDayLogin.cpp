#include "progression/SevenDayLogin.h"

#include "data/HeroDataManager.h"
#include "progression/HeroCards.h"

void SevenDayLogin::RewardCard(int32_t id, int32_t count) {
  // The fragments are saved at once: a joining hero saves by itself, but fragments added to an owned
  // hero's quality would otherwise wait for an unrelated save.
  if (GrantHeroCards(id, count) > 0) HeroDataManager::instance().SaveData();
}
