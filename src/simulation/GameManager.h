#pragma once
// The scene-bound manager of the academy map. Only its readiness flag exists so far; the loading
// screen and Global poll it.
#include "framework/MonoSingletonAuto.h"

class GameManager : public MonoSingletonAuto<GameManager> {
 public:
  // Set at the end of the manager's set-up.
  inline static bool IsInit = false;
};
