#pragma once
// One troop kind in the troops window, with its upgrade button.
#include <cstdint>

#include "engine/Component.h"

class TroopsItem : public engine::Component {
 public:
  // Raises the troop kind one level for the merit cost of its old level's row and saves the troop
  // state; a new model level broadcasts OnShowUnLocking(false, id). Nothing happens for a locked
  // kind, at the last level (cost 0), or when the map's merit is below the cost (the window offers
  // no upgrade then).
  void UpgradeClick();

  // The troop kind shown.
  int32_t id = 0;
};
