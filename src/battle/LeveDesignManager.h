#pragma once
// Carries the level being fought and its line-up between the chapter map and the battle scene, and
// holds the hourly garrison pay of the held levels.
#include "framework/SingletonBase.h"

class LeveDesignManager : public SingletonBase<LeveDesignManager> {
 public:
  // Computes KeepHoursMony.
  void Init() override;

  // The merit the garrisoned levels yield per game hour: the sum of ZhengfuMoney over the saved
  // level list, computed when the manager is made.
  float KeepHoursMony = 0;
};
