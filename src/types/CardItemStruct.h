#pragma once
// One drawn or shown card of the card pop-ups.
#include <cstdint>

#include "engine/Object.h"

namespace engine {
class GameObject;
}

struct CardItemStruct {
  // The card object the detail view copies (it belongs to the open card bag); empty in a draw
  // result.
  engine::Weak<engine::GameObject> card;
  bool isShowMessage = false;  // show this single entry's detail instead of the level-up sequence
  bool isHad = false;          // the card or hero is owned
  bool isHero = false;         // the entry is a hero
  int32_t id = 0;              // card or hero id
  int32_t lastChipCount = 0;   // cards: chips held before the draw
  int32_t curChipCount = 0;    // cards: chips held after the draw
  int32_t chipAddCount = 0;    // cards: copies drawn; heroes: fragments added
  int32_t lvAdd = 0;           // cards: levels gained by the draw
};
