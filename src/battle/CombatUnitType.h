#pragma once
// Kinds of unit in a battle; a troop id of the troop tables is its number (1 to 5).
#include <cstdint>

enum class CombatUnitType : int32_t {
  Default = 0,
  Soldier = 1,
  Cannon = 2,
  Tank = 3,
  Ship = 4,
  Fighter = 5,
  Hero = 6,
};
