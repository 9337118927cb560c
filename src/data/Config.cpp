/*
 * Computes prices, ad cool-downs and rewards, and the litter factor, and reads an ad slot's
 * parameter text. Counts that feed an ad formula are clamped first, and bad ad parameters give way
 * to the defaults as a whole set. The ad functions work on their arguments alone;
 * RefreshRubbishFactor instead stores its result in the shared RubbishFactor.
 */
#include "data/Config.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "framework/Global.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "types/WorldHooks.h"

namespace {

// The value written as fixed-point text with two decimals and read back.
float RoundTwoDecimals(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  return std::strtof(buf, nullptr);
}

// Keeps the cool-down from dividing by zero, and turns away negative steps, infinity and NaN.
bool IsValidStep(float canShu2) { return std::isfinite(canShu2) && canShu2 > 0; }

}  // namespace

float Config::GetBuidlingCost(BuildingID bId, int bIdx) {
  const BuildingConfig* row = GameConfigManager::instance().BuildingConfig.Find(bId);
  if (row == nullptr) {
    engine::LogError("建筑表没有id: {}", static_cast<int>(bId));
    return 0;
  }
  float cost = row->cost;
  // With a factor of 20, index 0 costs the table price, index 1 twenty times and index 2 four
  // hundred times as much.
  if (const float* factor = buildingCostDic.Find(bId)) cost *= std::pow(*factor, static_cast<float>(bIdx));
  return cost * WorldHooks::Current().CardCostOf(CardCostType::CreateBuilding, 0);
}

float Config::GetSuShePrice(float price, int idx, int buildIdx) {
  const float scale = std::pow(5.0f, static_cast<float>(buildIdx));
  // For price 1000 in building 0, bedroom 1 costs 3000 + 1000 - 3000 = 1000, while bedroom 0 gives
  // 1500 + 363.6 - 3000 and is raised to 0.
  const float result = scale * 1500.0f * static_cast<float>(idx + 1) +
                       std::pow(2.75f, static_cast<float>(idx - 1)) * price * scale - 3000.0f;
  // A small table price makes the first bedroom's sum negative; a price is never below 0.
  return std::max(result, 0.0f);
}

float Config::GetCurAdCd(int count, int baseCd, float canShu2, float canShu3) {
  if (!IsValidStep(canShu2)) {
    engine::LogWarning("广告冷却参数错误 step:{}，使用默认值", canShu2);
    const AdParameters defaults;
    baseCd = defaults.baseCd;
    canShu2 = defaults.canShu2;
    canShu3 = defaults.canShu3;
  }
  // With the defaults, 25 plays give 60 + floor(2.5) × 5 = 70 seconds; from 100 plays on it stays
  // at 110.
  const int counted = std::clamp(count, 0, 100);
  return static_cast<float>(baseCd) + std::floor(static_cast<float>(counted) / canShu2) * canShu3;
}

float Config::GetCurAdReward(int refuseCount, float canShu4, float canShu5) {
  const int counted = std::clamp(refuseCount, 0, 10);
  // With the defaults, 4 refusals give 1 + 2 × 0.1 = 1.2.
  return RoundTwoDecimals(1.0f + std::pow(static_cast<float>(counted), canShu5) * canShu4);
}

void Config::RefreshRubbishFactor(int count) {
  const float counted = static_cast<float>(std::max(count, 0));
  RubbishFactor = RoundTwoDecimals(1.0f + std::pow(counted, 0.625f) * 0.035f);
}

int Config::SuGuanTime(int action, int index) {
  if (action < 0 || action > 2 || index < 0 || index > 1) {
    engine::LogError("宿管时间表没有 action:{} index:{}", action, index);
    return 0;
  }
  return SuGuanSchedule[action][index];
}

MapID Config::sceneId() { return Global::curMapID(); }

Config::AdParameters Config::ParseAdParameters(const std::string& text) {
  const AdParameters defaults;
  if (text.empty()) return defaults;
  const std::vector<std::string> fields = text::Split(text, ',');
  std::optional<int32_t> baseCd, step, stepSeconds;
  std::optional<float> canShu4, canShu5;
  if (fields.size() == 5) {
    baseCd = text::ParseInt(fields[0]);
    step = text::ParseInt(fields[1]);
    stepSeconds = text::ParseInt(fields[2]);
    canShu4 = text::ParseFloat(fields[3]);
    canShu5 = text::ParseFloat(fields[4]);
  }
  // One unreadable field, or a field count other than five, which leaves the optionals empty,
  // discards the whole text.
  if (!baseCd || !step || !stepSeconds || !canShu4 || !canShu5 || *step <= 0) {
    engine::LogWarning("广告参数错误:{}，使用默认值", text);
    return defaults;
  }
  AdParameters parsed;
  parsed.baseCd = *baseCd;
  parsed.canShu2 = static_cast<float>(*step);
  parsed.canShu3 = static_cast<float>(*stepSeconds);
  parsed.canShu4 = *canShu4;
  parsed.canShu5 = *canShu5;
  return parsed;
}
