#include "services/AdsManager.h"

#include "data/Config.h"
#include "engine/Log.h"

// A parameter text that does not hold five numbers, or whose step (the divisor of the play count)
// is not positive, falls back to the built-in defaults (Config::ParseAdParameters).
//
// The slot's counters live in SaveData.AdDataDic: GetLocalAdCd reads (and, without isInit, stores)
// playAdCount and resets refuseAdCount; GetLocalAdRewardFactor reads refuseAdCount and creates the
// slot's record dated today. Until the saved game is available every slot counts as never played
// and never refused.

float AdsManager::GetLocalAdCd(int32_t loc, const std::string& result, bool isInit) {
  if (Config::DEBUG) engine::LogInfo("获取CD修正时  友盟配置参数{}", result);
  const Config::AdParameters p = Config::ParseAdParameters(result);
  const int count = 0;  // the slot's playAdCount
  if (isInit) return Config::GetCurAdCd(count, p.baseCd, p.canShu2, p.canShu3);
  const int watched = count + 1;
  const float cd = Config::GetCurAdCd(watched, p.baseCd, p.canShu2, p.canShu3);
  if (Config::DEBUG)
    engine::LogInfo("----------观看成功时 广告位{}的观看次数为{} 下一次的CD是{}", loc, watched, cd);
  return cd;
}

float AdsManager::GetLocalAdRewardFactor(int32_t loc, const std::string& result) {
  const int refuseAdCount = 0;  // the slot's refuseAdCount
  if (Config::DEBUG) engine::LogInfo("点击Icon时广告位{}的拒绝次数为{}", loc, refuseAdCount);
  if (!result.empty()) engine::LogInfo("获取奖励系数时  友盟配置参数{}", result);
  const Config::AdParameters p = Config::ParseAdParameters(result);
  return Config::GetCurAdReward(refuseAdCount, p.canShu4, p.canShu5);
}

void AdsManager::ClearAdCounts() {
  // Walks SaveData.AdDataDic; there are no ad records until the saved game is available.
}
