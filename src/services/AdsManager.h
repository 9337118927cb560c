#pragma once
// The ad offers' daily counters per ad slot and the cool-down and reward factor derived from them.
// The counters (SaveData.AdDataDic) belong to the saved game. Kept across scene loads.
#include <cstdint>
#include <string>

#include "framework/MonoSingleton.h"

class AdsManager : public MonoSingleton<AdsManager> {
 public:
  // Cool-down in seconds of ad slot loc from its parameter text ("base,step,stepSeconds,
  // coefficient,exponent"). With isInit it only reads the slot's play count; otherwise it first
  // counts one watched ad (and clears the slot's refusals) and answers for the new count.
  static float GetLocalAdCd(int32_t loc, const std::string& result, bool isInit);
  // Reward factor of ad slot loc from its refusals and its parameter text.
  static float GetLocalAdRewardFactor(int32_t loc, const std::string& result);
  // Daily reset of the counters, once the first server time has arrived.
  static void ClearAdCounts();
};
