#pragma once
// Collectible cards ("Config/cardConfig", keyed by id) and card boxes ("Config/cardBoxConfig",
// keyed by id, 1 to 4).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct CardConfig {
  int32_t id = 0;             // card id
  int32_t maxLv = 0;          // highest card level
  int32_t type = 0;           // quality tier 0, 1 or 2
  std::string name;           // text key of the card's name
  std::string des;            // text key of its description
  std::string attributeIcon;  // icon of the effect
  float attributeBase = 0;    // effect value at level 1
  float attributeAdd = 0;     // effect value added per further level
  int32_t chipFactor = 0;     // chips per level: level L to L + 1 takes L x chipFactor
  int32_t probWeight = 0;     // a weight; the draws use the goods table's weights
  std::string attributeType;  // effect kind as the decimal CardMainType ("0,<property>" for values)
  std::string targetData;     // what the effect applies to, optionally "," and a sub-target
};
ENGINE_JSON_DECLARE(CardConfig)

struct CardBoxConfig {
  int32_t id = 0;             // box id 1 to 4
  int32_t type = 0;           // box kind 0 to 3
  std::string name;           // text key of the box's name
  int32_t costType = 0;       // kind of the price
  int32_t costCount = 0;      // price in diamonds
  int32_t costAdCount = 0;    // rewarded ads that open the box instead of paying
  int32_t totalCount = 0;     // cards per opening
  int32_t xiYouCount = 0;     // guaranteed cards of quality 1 per opening
  int32_t shiShiCount = 0;    // guaranteed cards of quality 2 per opening
  std::vector<int32_t> time;  // boxes 1-3: time[0] daily ad claims; box 4: waits in seconds
  std::vector<int32_t> odds;  // weights of the qualities 0, 1 and 2 per drawn card
};
ENGINE_JSON_DECLARE(CardBoxConfig)
