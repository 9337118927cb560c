#pragma once
// The talent pop-up "HeroTalent": three army-wide talents (life, attack, morale) bought up with merit.
#include <cstdint>

#include "engine/Component.h"

class HeroTalent : public engine::Component {
 public:
  // Each raises its talent one level for the merit cost of the current level row and stores the
  // three levels. Nothing happens at the last level, or when the map's merit is 0 or below the cost
  // (the pop-up offers no raise then).
  void OnBloodClick();
  void OnAttackClick();
  void OnMoraleClick();

 private:
  // type: 0 life, 1 attack, 2 morale.
  static void Raise(int32_t type);
};
