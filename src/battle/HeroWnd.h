#pragma once
// The hero pop-up "HeroWnd": one owned hero at a time, levelled with merit and raised in stars with
// fragments.
#include "engine/Component.h"

class HeroWnd : public engine::Component {
 public:
  // Invests the map's merit into the shown hero's experience; a full level row raises the level.
  void OnUpgrade();
  // Raises the shown hero's star when its quality's fragments reach the star row's need.
  void OnTuPo();
};
