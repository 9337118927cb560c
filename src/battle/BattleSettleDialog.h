#pragma once
// The battle settlement pop-up "BattleSettleDialog": losses, rewards and the way back.
#include "engine/Component.h"

class BattleSettleDialog : public engine::Component {
 public:
  // Shows the rewards of the level fought from its LevelDesConfig row (first or repeated victory;
  // 0 money, 1 merit, 2 hero, 3 card); more than two kinds, or none, logs "战斗奖励种类数量配置错误".
  void setAwardUI();
};
