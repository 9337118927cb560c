#pragma once
// Battle levels of the chapters ("Config/LevelDesign", a list in file order, also keyed by ID).
#include <cstdint>
#include <vector>

#include "engine/JsonFwd.h"

struct LevelDesConfig {
  int32_t ID = 0;                       // level number; the chapter view reads position + 1
  int32_t Blood = 0;                    // the enemy side's life
  int32_t Attack = 0;                   // the enemy side's attack
  int32_t AbilityNum = 0;               // the enemy side's morale
  std::vector<int32_t> HeroLevel;       // enemy hero levels, parallel to HeroCount
  int32_t HeroIconPath = 0;             // an icon number; carried
  std::vector<int32_t> HeroCount;       // enemy hero ids per position; 0 leaves it empty
  std::vector<int32_t> FirstRewardNum;  // first-victory rewards by kind: money, merit, hero, card
  std::vector<int32_t> AgainRewardNum;  // repeated-victory rewards, same form
  bool isGarrison = false;              // can be garrisoned once won
  int32_t GarrisonCount = 0;            // people in a full garrison
  int32_t GetGarrison = 0;              // merit per game hour without extra garrison
  int32_t MaxGarrison = 0;              // merit per game hour with a full garrison
  std::vector<int32_t> HeroChance;      // percent chance of the hero reward: first, repeat
  int32_t FirstHeroId = 0;              // hero of the first-victory reward
  int32_t AgainHeroId = 0;              // hero of the repeat reward
  std::vector<int32_t> SoldierLevel;    // enemy troop levels, parallel to SoldierIcon
  std::vector<int32_t> SoldierCount;    // enemy unit numbers, parallel to SoldierIcon
  std::vector<int32_t> SoldierIcon;     // icon numbers of the enemy troops
};
ENGINE_JSON_DECLARE(LevelDesConfig)
