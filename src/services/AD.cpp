#include "services/AD.h"

#include <cmath>

#include "engine/Log.h"
#include "services/AdsManager.h"
#include "services/NativeBridgeManager.h"
#include "types/WorldHooks.h"

void AD::SetPage(int32_t page, float incomeFactor) {
  factor = incomeFactor;
  _page = page;
}

AD::AdDomain* AD::CurrentDomain() {
  if (_page < 0 || static_cast<size_t>(_page) >= Domains.size()) return nullptr;
  return &Domains[static_cast<size_t>(_page)];
}

void AD::WatchSuccess() {
  AdDomain* domain = CurrentDomain();
  if (!domain) return;
  // A money offer's play counts once its ad was watched; a failed or skipped ad is no play.
  if (domain->adsType != AdType::AddSoldier) {
    const auto slot = static_cast<int32_t>(domain->adsType);
    AdsManager::GetLocalAdCd(slot, NativeBridgeManager::GetAdParam(slot), false);
  }
  if (domain->adsType == AdType::AddSoldier) {
    engine::LogInfo("获得士兵");
    const int soldiers = static_cast<int>(std::floor(domain->awardValue));
    // Outside the academy there is no spawner and the reward brings no bus.
    if (const WorldHooks& hooks = WorldHooks::Current(); hooks.CreateSoldierBus) hooks.CreateSoldierBus(soldiers);
  }
  // The money pages pay through the interface money effect once the effects exist.
}

void AD::getData(float value) {
  if (AdDomain* domain = CurrentDomain()) domain->awardValue = value;
}

void AD::failure(float value) {
  if (AdDomain* domain = CurrentDomain()) domain->awardValue = value;
}
