/*
 * Two button handlers spend a resource on the hero at mCurIndex, change its record in place
 * through the pointer the hero manager hands out, and then save. Levelling draws on the map's
 * merit, star raising on the fragments counted for the hero's quality.
 */
#include "battle/HeroWnd.h"

#include <optional>

#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"

void HeroWnd::OnUpgrade() {
  HeroDataManager& heroes = HeroDataManager::instance();
  HeroData* hero = heroes.GetHeroDataByIndex(mCurIndex);
  if (hero == nullptr) return;
  const std::optional<UpgradeData> row = heroes.GetUpgradeConfig(hero->attrid, hero->level);
  if (!row) return;
  const int32_t need = row->experience;
  if (need <= 0 || hero->curexperience >= need) return;
  GameDataManager& data = GameDataManager::instance();
  const float merit = data.GetMapData().merit;
  if (merit <= 0) return;  // nothing to invest
  if (merit < static_cast<float>(need - hero->curexperience)) {
    // Too little for the level: all the merit goes in, its whole part counted as experience.
    hero->curexperience += static_cast<int32_t>(merit);
    data.AddMerit(-merit);
  } else {
    // The argument is zero or negative: a need of 100 with 30 already invested charges 70 merit.
    data.AddMerit(static_cast<float>(hero->curexperience - need));
    hero->level += 1;
    hero->curexperience = 0;
  }
  // Looked up after a possible level rise, so the stored need follows the current level; without a
  // row the old figure stays.
  if (const std::optional<UpgradeData> next = heroes.GetUpgradeConfig(hero->attrid, hero->level))
    hero->experience = next->experience;
  heroes.SaveData();
}

void HeroWnd::OnTuPo() {
  HeroDataManager& heroes = HeroDataManager::instance();
  HeroData* hero = heroes.GetHeroDataByIndex(mCurIndex);
  if (hero == nullptr) return;
  const HeroConfig* config = heroes.GetHeroConfig(hero->id);
  if (config == nullptr) return;
  const std::optional<StarData> star = heroes.GeStarConfig(config->starattrid, hero->star);
  if (!star || star->num <= 0) return;
  if (heroes.GetSuiPianByQuality(config->quality) >= star->num) {
    hero->star += 1;
    // The row was fetched before the star rose, so the price is still that of the old star.
    heroes.AddSuiPianByQuality(config->quality, -star->num);
  }
  heroes.SaveData();
}
