#include "simulation/GameLoadorCtrl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/Global.h"

void GameLoadorCtrl::Start() {
  if (engine::ProgressBar* bar = progressBar.Get()) bar->SetValue(kStart);
  StartRoutine(Loading());
}

engine::Routine GameLoadorCtrl::Loading() {
  co_await engine::WaitSeconds(0.1f);
  while (!Global::IsLoadDone()) {
    if (engine::ProgressBar* bar = progressBar.Get()) bar->SetTarget(kStart + Global::LoadProgress(0.1f));
    co_await engine::WaitSeconds(0.1f);
  }
  engine::LogInfo("loading Global.IsLoadDone End");
  if (engine::ProgressBar* bar = progressBar.Get()) bar->SetTarget(1, 0.5f);
  co_await engine::WaitSeconds(1);
  // Hidden, it runs nothing more (its routines stop with it), so it goes at the end of this frame.
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
  engine::LogInfo("loading OnProgress End");
}
