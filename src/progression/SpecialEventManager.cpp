#include "progression/SpecialEventManager.h"

#include <algorithm>

void SpecialEventManager::ResetSEManager() {
  State = SpecialEventRunState::Idle;
  _timer = 0;
  // The event lists are built from the special-event tables and the world's buildings once the
  // world registry holds them; no event exists until then.
  _goodBuffTyps.clear();
}

// An event can start only at a building that is built, staffed and open at this hour; no building
// is registered with the world yet, so none can start.
void SpecialEventManager::StartGoodSE() { State = SpecialEventRunState::PrePare; }

void SpecialEventManager::StartBadSE() { State = SpecialEventRunState::PrePare; }

void SpecialEventManager::Running() {
  // Only a started event is ticked, and none can start yet.
}

void SpecialEventManager::RemoveBuffType(SpecialAwardType type) {
  auto it = std::find(_goodBuffTyps.begin(), _goodBuffTyps.end(), type);
  if (it != _goodBuffTyps.end()) _goodBuffTyps.erase(it);
}
