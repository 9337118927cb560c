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
#include <string>

#include "framework/MonoSingleton.h"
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

 private:
  // The day (ticks / ticks per day of the daily resets' clock) of this manager's last reset; -1 before
  // the first.
  int64_t _resetDay = -1;
};
