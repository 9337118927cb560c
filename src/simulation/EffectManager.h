#pragma once
// Particle effects of the academy, kept across scene loads. Only its readiness flag exists so far.
#include "framework/MonoSingleton.h"

class EffectManager : public MonoSingleton<EffectManager> {
 public:
  // Set at the end of the manager's set-up.
  inline static bool IsInit = false;
};
