#include "services/AdsManager.h"

#include <string>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/TimeUtil.h"

// A parameter text that does not hold five numbers, or whose step (the divisor of the play count)
// is not positive, falls back to the built-in defaults (Config::ParseAdParameters).
//
// The slot's counters live in SaveData.AdDataDic: GetLocalAdCd reads (and, without isInit, stores)
// playAdCount and resets refuseAdCount; GetLocalAdRewardFactor reads refuseAdCount and creates the
// slot's record dated today. None of them saves; the next save of the game keeps the counters.

namespace {

engine::OrderedDict<int32_t, AdData>& AdRecords() { return GameDataManager::instance().GetData().AdDataDic; }

// The slot's record, created dated today when it is missing.
AdData& SlotRecord(int32_t loc) {
  auto& records = AdRecords();
  if (AdData* found = records.Find(loc)) return *found;
  AdData fresh;
  fresh.lastOpenDate = TimeUtil::ShortDate(TimeUtil::ServerTime);
  records.Set(loc, fresh);
  return *records.Find(loc);
}

}  // namespace

float AdsManager::GetLocalAdCd(int32_t loc, const std::string& result, bool isInit) {
  if (Config::DEBUG) engine::LogInfo("获取CD修正时  友盟配置参数{}", result);
  const Config::AdParameters p = Config::ParseAdParameters(result);
  AdData& record = SlotRecord(loc);
  if (isInit) return Config::GetCurAdCd(record.playAdCount, p.baseCd, p.canShu2, p.canShu3);
  record.playAdCount += 1;
  record.refuseAdCount = 0;
  const int watched = record.playAdCount;
  const float cd = Config::GetCurAdCd(watched, p.baseCd, p.canShu2, p.canShu3);
  if (Config::DEBUG) engine::LogInfo("----------观看成功时 广告位{}的观看次数为{} 下一次的CD是{}", loc, watched, cd);
  return cd;
}

float AdsManager::GetLocalAdRewardFactor(int32_t loc, const std::string& result) {
  const int refuseAdCount = SlotRecord(loc).refuseAdCount;
  if (Config::DEBUG) engine::LogInfo("点击Icon时广告位{}的拒绝次数为{}", loc, refuseAdCount);
  if (!result.empty()) engine::LogInfo("获取奖励系数时  友盟配置参数{}", result);
  const Config::AdParameters p = Config::ParseAdParameters(result);
  return Config::GetCurAdReward(refuseAdCount, p.canShu4, p.canShu5);
}

void AdsManager::ClearAdCounts() {
  auto& records = AdRecords();
  if (records.empty()) return;
  if (engine::CivilFromTicks(TimeUtil::ServerTime).year < 2020) return;
  const std::string today = TimeUtil::ShortDate(TimeUtil::ServerTime);
  for (auto& [loc, record] : records) {
    // An empty or unreadable saved date counts as another day.
    if (TimeUtil::IsSameShortDate(record.lastOpenDate, TimeUtil::ServerTime)) continue;
    record.lastOpenDate = today;
    record.playAdCount = 0;
    record.refuseAdCount = 0;
  }
}
