#pragma once
// The game clock, kept across scene loads. Only its readiness flag exists so far.
#include "framework/MonoSingleton.h"

class TimeManager : public MonoSingleton<TimeManager> {
 public:
  // Set at the end of the clock's set-up.
  inline static bool IsInit = false;
};
