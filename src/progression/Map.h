#pragma once
// The map pop-up "Map": every map of the map table with its stars and whether it can be unlocked.
#include "engine/Component.h"

class Map : public engine::Component {
 public:
  // Rebuilds every map item from the map table, in table order; a map whose needStar is above
  // 99998 is shown greyed and cannot be unlocked.
  void OnShow();
};
