#pragma once
// One troop kind in the troops window, with its upgrade button.
#include "engine/Component.h"

class TroopsItem : public engine::Component {
 public:
  // Raises the troop kind one level for the merit cost of its old level's row; a new model level
  // broadcasts OnShowUnLocking(false, id).
  void UpgradeClick();
};
