#pragma once
// The scene singleton that brings people into the academy. So far its readiness flag and the day's
// student-bus counter that the clock resets at midnight.
#include <cstdint>
#include <functional>

#include "framework/MonoSingletonAuto.h"

class JiaoGuan;

class Spawner : public MonoSingletonAuto<Spawner> {
 public:
  // Set once the saved students and staff have been restored.
  inline static bool IsInit = false;

  // The lowest index of a registration business window that may still send a student bus today; each
  // window sends at most one bus a day. 0 at start and after every midnight.
  int32_t _busSpawnIdx = 0;

  // Scene set-up. Restoring the saved people is still to come, so the spawner is ready at once.
  void Init() override { IsInit = true; }

  // A new day: every registration window may send its bus again.
  void ResetAfterDayIdx() { _busSpawnIdx = 0; }

  // Makes the graduation instructor through the maker that whoever holds his template sets; none while
  // no maker is set.
  std::function<JiaoGuan*()> JiaoGuanMaker;
  JiaoGuan* CreateJiaoGuan() { return JiaoGuanMaker ? JiaoGuanMaker() : nullptr; }
};
