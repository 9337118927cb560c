#pragma once
// The battle preparation panel: heroes and troops for the level about to be fought.
#include "engine/Component.h"

class GoWar : public engine::Component {
 public:
  // One-key deployment: the owned heroes in battle order, troops for the map's population, and the
  // troop kinds still locked shown as such.
  void OnKeyBattle();
};
