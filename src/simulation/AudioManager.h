#pragma once
// Music and sound playback, kept across scene loads. Only its readiness flag exists so far.
#include "framework/MonoSingleton.h"

class AudioManager : public MonoSingleton<AudioManager> {
 public:
  // Set at the end of the manager's set-up.
  inline static bool IsInit = false;

  // Set-up when the component comes to life; it ends by declaring the manager ready.
  void Init() override { IsInit = true; }
};
