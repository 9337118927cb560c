#pragma once
// Heroes ("Config/heroDataConfig", keyed by id), their levels ("Config/heroUpgradeConfig"), stars
// ("Config/heroStarConfig"), both keyed by id, and the talents shared by all heroes
// ("Config/HeroTalentConfig", keyed by type).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct HeroConfig {
  int32_t id = 0;          // hero id, above 100
  int32_t quality = 0;     // 0, 1 or 2; fragments are counted per quality
  std::string name;        // text key of the name
  std::string desc;        // text key of the description
  std::string skillName;   // text key of the skill's name
  std::string skillDesc;   // text key of the skill's description
  int32_t attrid = 0;      // id of the hero's row in the upgrade table
  int32_t starattrid = 0;  // id of the hero's row in the star table
};
ENGINE_JSON_DECLARE(HeroConfig)

struct UpgradeData {
  int32_t level = 0;
  int32_t experience = 0;  // merit to reach the next level; 0 or less at the highest level
  int32_t life = 0;
  int32_t attack = 0;
  int32_t morale = 0;
  float moralepro = 0;          // a morale rate; carried
  float moraleattack = 0;       // morale attack bonus
  std::vector<int32_t> troops;  // the hero's troop figures, passed to battle
};
ENGINE_JSON_DECLARE(UpgradeData)

struct HeroUpgradeConfig {
  int32_t id = 0;                        // HeroConfig.attrid
  std::vector<UpgradeData> upgradeData;  // element L - 1 is hero level L
};
ENGINE_JSON_DECLARE(HeroUpgradeConfig)

struct StarData {
  int32_t level = 0;
  int32_t num = 0;           // fragments to rise to the next star; 0 or less at the highest star
  int32_t maxhpnum = 0;      // life added
  float maxhpper = 0;        // life fraction added
  int32_t attacknum = 0;     // attack added
  float attackper = 0;       // attack fraction added
  int32_t shiqinum = 0;      // morale added
  float shiqiattacknum = 0;  // morale attack added
};
ENGINE_JSON_DECLARE(StarData)

struct HeroStarConfig {
  int32_t id = 0;              // HeroConfig.starattrid
  std::vector<StarData> data;  // element S is star S, from 0
};
ENGINE_JSON_DECLARE(HeroStarConfig)

struct HeroTalentData {
  int32_t level = 0;
  int32_t cost = 0;   // merit to rise to the next level
  float dataper = 0;  // fraction added to the stat at this level
};
ENGINE_JSON_DECLARE(HeroTalentData)

struct HeroTalentConfig {
  int32_t id = 0;                    // row number; carried
  int32_t type = 0;                  // talent: 0 life, 1 attack, 2 morale (the table's key)
  std::vector<HeroTalentData> data;  // element L is talent level L, from 0
};
ENGINE_JSON_DECLARE(HeroTalentConfig)
