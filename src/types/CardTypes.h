#pragma once
// What a card can raise or cut, as the economy asks the cards' factors.
#include <cstdint>

// Incomes a card can raise; Building takes a room type, Map a map id and AD an ad type as type2.
enum class CardInComeType : int32_t {
  Fund = 0,
  Admission = 1,
  Graduation = 2,
  OffLine = 3,
  AD = 4,
  Building = 5,
  Map = 6,
};
// Prices a card can cut; LvUpItem takes a room type as type2.
enum class CardCostType : int32_t {
  CreateBuilding = 0,
  CreateRoom = 1,
  LvUpItem = 2,
};
