#pragma once
// The hero pop-up "HeroWnd": one owned hero at a time, levelled with merit and raised in stars with
// fragments.
#include <cstdint>

#include "engine/Component.h"

class HeroWnd : public engine::Component {
 public:
  // Invests the map's merit into the shown hero's experience, up to the merit its current level row
  // needs; once the need is met the level rises by one and the experience starts again at 0. A row
  // needing 0 or less (the last level) ends levelling. Saves the hero state after an investment.
  void OnUpgrade();
  // Raises the shown hero's star when the fragments of its quality reach the current star row's
  // need (a positive number), taking those fragments. Saves the hero state.
  void OnTuPo();

  // Position of the shown hero among the owned heroes; kept between showings of the pop-up.
  int32_t mCurIndex = 0;
};
