#pragma once
// The chapter map pop-up "LevelDesign": five chapters of five levels, their saved state and the
// battle cool-down.
#include "engine/Component.h"

class LevelDesign : public engine::Component {
 public:
  // Copies the level rows (LevelDesConfig by ID = position + 1) into the chapter's level nodes and
  // logs "关卡奖励表数据传输完毕".
  void ViewData();
};
