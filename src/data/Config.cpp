#include "data/Config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"

namespace {

// The value written as fixed-point text with two decimals and read back.
float RoundTwoDecimals(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  return std::strtof(buf, nullptr);
}

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

bool IsValidStep(float canShu2) { return std::isfinite(canShu2) && canShu2 > 0; }

}  // namespace

float Config::GetBuidlingCost(BuildingID bId, int bIdx) {
  const BuildingConfig* row = GameConfigManager::instance().BuildingConfig.Find(bId);
  if (row == nullptr) {
    engine::LogError("建筑表没有id: {}", static_cast<int>(bId));
    return 0;
  }
  float cost = row->cost;
  if (const float* factor = buildingCostDic.Find(bId)) cost *= std::pow(*factor, static_cast<float>(bIdx));
  return cost * CardSystem::GetCost(CardSystem::CardCostType::CreateBuilding, 0);
}

float Config::GetSuShePrice(float price, int idx, int buildIdx) {
  const float scale = std::pow(5.0f, static_cast<float>(buildIdx));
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
  const int counted = std::clamp(count, 0, 100);
  return static_cast<float>(baseCd) + std::floor(static_cast<float>(counted) / canShu2) * canShu3;
}

float Config::GetCurAdReward(int refuseCount, float canShu4, float canShu5) {
  const int counted = std::clamp(refuseCount, 0, 10);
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
  std::vector<std::string_view> fields;
  std::string_view rest(text);
  while (true) {
    const size_t comma = rest.find(',');
    fields.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  AdParameters parsed;
  int step = 0;
  int stepSeconds = 0;
  const bool ok = fields.size() == 5 && ParseNumber(fields[0], parsed.baseCd) && ParseNumber(fields[1], step) &&
                  ParseNumber(fields[2], stepSeconds) && ParseNumber(fields[3], parsed.canShu4) &&
                  ParseNumber(fields[4], parsed.canShu5) && step > 0;
  if (!ok) {
    engine::LogWarning("广告参数错误:{}，使用默认值", text);
    return defaults;
  }
  parsed.canShu2 = static_cast<float>(step);
  parsed.canShu3 = static_cast<float>(stepSeconds);
  return parsed;
}
