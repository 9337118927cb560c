/*
 * Connects the visitors placed in a scene with the ad manager on the scene's first frame, then
 * passes each closed offer on to them.
 */
#include "services/AdsSceneVisitors.h"

#include "framework/EventManager.h"
#include "services/AdsManager.h"

void AdsSceneVisitors::Start() {
  AdsManager* manager = AdsManager::GetInstance();
  manager->SetAdsCar(adsCar.Get());
  manager->SetAdsSchoolMaster(adsSchoolMaster.Get());
  for (AdsBehaviourBase* visitor :
       {static_cast<AdsBehaviourBase*>(adsCar.Get()), static_cast<AdsBehaviourBase*>(adsSchoolMaster.Get()),
        static_cast<AdsBehaviourBase*>(adsHelicopter.Get())})
    if (visitor) visitor->Init(transform());
  // Comes after the Init loop, which sets the root transform that a reset moves.
  manager->ResetPosition();
  _adsClose = EventManager::OnAdsClose.Subscribe(this, &AdsSceneVisitors::OnAdsClose);
}

void AdsSceneVisitors::OnAdsClose(AdType type) {
  if (AdsManager::HasInstance()) AdsManager::GetInstance()->OnAdsClose(type);
  if (AdsHelicopter* helicopter = adsHelicopter.Get(); helicopter && helicopter->behaviourType == type)
    helicopter->PlayOut();
}
