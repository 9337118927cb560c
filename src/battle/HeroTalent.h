#pragma once
// The talent pop-up "HeroTalent": three army-wide talents (life, attack, morale) bought up with merit.
#include "engine/Component.h"

class HeroTalent : public engine::Component {
 public:
  // Each raises its talent one level for the merit cost of the current level row.
  void OnBloodClick();
  void OnAttackClick();
  void OnMoraleClick();
};
