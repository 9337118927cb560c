#pragma once
// The seven-day login pop-up "SevenLogin": one reward a day for the first seven login days.
#include <cstdint>

#include "engine/Component.h"

class SevenDayLogin : public engine::Component {
 public:
  // Grants count cards of hero id as the card draw does: 5 fragments per card, 5 of them taken by a
  // hero that joins.
  void RewardCard(int32_t id, int32_t count);
};
