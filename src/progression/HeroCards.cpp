/*
 * Checks the hero row before paying, then turns cards into a new hero, fragments or both.
 */
#include "progression/HeroCards.h"

#include "data/HeroDataManager.h"
#include "engine/Log.h"

int32_t GrantHeroCards(int32_t id, int32_t count) {
  if (count <= 0) return 0;
  HeroDataManager& heroes = HeroDataManager::instance();
  const HeroConfig* config = heroes.GetHeroConfig(id);
  if (config == nullptr) {
    engine::LogWarning("hero card {} has no hero row; nothing granted", id);
    return 0;
  }
  const int32_t quality = config->quality;
  int32_t fragments = count * HeroDataManager::kSuipianPerCard;
  if (heroes.GetHeroDataByID(id) == nullptr) {
    if (heroes.AddHero(id) == nullptr) return 0;
    // The joining hero uses up one card: three cards give 10 fragments for a new hero, 15 for an
    // owned one.
    fragments -= HeroDataManager::kSuipianPerCard;
    if (fragments <= 0) return 0;
  }
  heroes.AddSuiPianByQuality(quality, fragments);
  return fragments;
}
