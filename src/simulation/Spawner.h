#pragma once
// The scene singleton that brings people into the academy. Only its readiness flag exists so far.
#include "framework/MonoSingletonAuto.h"

class Spawner : public MonoSingletonAuto<Spawner> {
 public:
  // Set once the saved students and staff have been restored.
  inline static bool IsInit = false;

  // Scene set-up. Restoring the saved people is still to come, so the spawner is ready at once.
  void Init() override { IsInit = true; }
};
