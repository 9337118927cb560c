#pragma once
// What the buildings' and rooms' tap handlers share.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "framework/Global.h"
#include "progression/GuideManager.h"

namespace world_taps {

// Taps open nothing while the tutorial guide runs.
inline bool IsGuideRunning() {
  GuideManager* guide = GuideManager::HasInstance() ? GuideManager::GetInstance()
                                                    : engine::World::Current().FindObjectOfType<GuideManager>();
  return guide != nullptr && guide->IsRunning;
}

// In debug mode the debug panel can switch the interface off; a tap on the world switches it on again.
inline void ReviveMasterCanvasInDebug() {
  if (!Global::IsDebug()) return;
  if (engine::Canvas* master = engine::Canvas::Master(); master && !master->gameObject()->activeSelf())
    master->gameObject()->SetActive(true);
}

}  // namespace world_taps
