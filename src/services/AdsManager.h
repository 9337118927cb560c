#pragma once
// The ad offers' daily counters per ad slot and the cool-down and reward factor derived from them,
// and the ad pop-up's page of each slot. The counters (SaveData.AdDataDic) belong to the saved game;
// none of these functions saves, the next save of the game keeps them. Kept across scene loads.
//
// A slot's record is made on first use, dated with today by the daily resets' clock (the server's time
// once it has arrived, else the device's; undated while neither names a day). The daily reset runs on
// the first frame that sees a new calendar day of that clock (and whenever the loading screen's time
// request answers); it dates an undated record with today without clearing it, so counts made before
// the day was known stay with today.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "services/AdsVisitors.h"
#include "types/Enums.h"

class AdsManager : public MonoSingleton<AdsManager> {
 public:
  // Cool-down in seconds of ad slot loc from its parameter text ("base,step,stepSeconds,
  // coefficient,exponent"). With isInit it only reads the slot's play count; otherwise it first
  // counts one played ad (and clears the slot's refusals) and answers for the new count. A requester
  // counts a play from its WatchSuccess: an ad that failed or was skipped is no play.
  static float GetLocalAdCd(int32_t loc, const std::string& result, bool isInit);
  // Counts one refusal of ad slot loc's offer.
  static void SaveRefuseCount(int32_t loc);
  // Reward factor of ad slot loc from its refusals and its parameter text.
  static float GetLocalAdRewardFactor(int32_t loc, const std::string& result);
  // Daily reset of the counters, once the day is known: every slot of an earlier (or unreadable) day is
  // dated today and cleared; an undated slot is dated today.
  static void ClearAdCounts();

  // The ad pop-up's page of a slot (0 for a slot without a page) and the slot of a page (Default for
  // a page that does not exist).
  static int32_t GetAdsBtnIndex(AdType type);
  static AdType GetAdTypeByIndex(int32_t index);

  // Runs the daily reset when the daily resets' clock has moved into a day this manager has not reset
  // yet.
  void Update() override;

  // ---- The ad visitors ----
  // The visitors live where the scene places them; the academy's scene hands them over (AdsSceneVisitors)
  // and they go with it. The manager routes the slots' requests to them.

  // The root the manager keeps for visitors (made under the manager when none is set).
  engine::Weak<engine::Transform> adsVehicleContent;
  engine::Weak<AdsCar> _adsCar;
  engine::Weak<AdsSchoolMaster> _adsSchoolMaster;
  engine::Weak<AdsHelicopter> _adsHelicopter;

  AdsCar* adsCar() const { return _adsCar.Get(); }
  void SetAdsCar(AdsCar* car) { _adsCar = car; }
  AdsSchoolMaster* adsSchoolMaster() const { return _adsSchoolMaster.Get(); }
  void SetAdsSchoolMaster(AdsSchoolMaster* master) { _adsSchoolMaster = master; }

  // Makes the visitors' root when none is set.
  void Init() override;
  // Starts the tutorial's announcement of the first money offer.
  void Start() override;

  // Sets off the visitor of the slot: Right_AD_Money_1 the headmaster, Right_AD_Money_2 the car; any
  // other slot nothing.
  void PlayAd(AdType type);
  // The ad pop-up closed its offer of the slot: that slot's visitor leaves (the headmaster for
  // Right_AD_Money_1, the car for Right_AD_Money_2; any other slot nothing).
  void OnAdsClose(AdType type);
  void CarLeave();
  void SchoolMasterLeave();
  // The helicopter has no slot of the manager's: nothing.
  void HelicopterLeave() {}
  // The car, then the headmaster, back at their start positions of the current map.
  void ResetPosition();
  // Makes a copy of the template at path and answers the component T of its first child; none (logged)
  // when the template or the component is missing.
  template <typename T>
  static T* LoadTemplate(const std::string& path) {
    return dynamic_cast<T*>(LoadTemplateComponent(
        path, [](engine::GameObject* child) -> engine::Component* { return child->GetComponent<T>(); }));
  }

 private:
  static engine::Component* LoadTemplateComponent(const std::string& path,
                                                  const std::function<engine::Component*(engine::GameObject*)>& pick);
  engine::Routine StartUpAnnouncement();

  // The day (ticks / ticks per day of the daily resets' clock) of this manager's last reset; -1 before
  // the first.
  int64_t _resetDay = -1;
};
