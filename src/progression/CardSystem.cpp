#include "progression/CardSystem.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "framework/TimeUtil.h"

// The factor queries walk the card table (GameConfigManager.CardConfigDic) in table order and weigh
// each matching card by its saved level (SaveData.CardSaveDic). A card that is not owned contributes
// the neutral value of its effect (1 for factors, 0 for sums).

namespace {

const engine::OrderedDict<int32_t, CardConfig>& Cards() { return GameConfigManager::instance().CardConfigDic; }

// A card's value at a level: the base value at level 0; otherwise the base plus one step per level
// above 1, the level capped at maxLv when that is set, never below 0.
float AttributeCurLv(int32_t lv, const CardConfig& config) {
  if (lv == 0) return config.attributeBase;
  const int32_t level = (config.maxLv != 0 && config.maxLv < lv) ? config.maxLv : lv;
  return std::max(config.attributeBase + config.attributeAdd * static_cast<float>(level - 1), 0.0f);
}

// The saved level of an owned card; none when the card is not owned.
std::optional<int32_t> OwnedLevel(int32_t cardId) {
  const auto& saved = GameDataManager::instance().GetData().CardSaveDic;
  const CardData* data = saved.Find(cardId);
  if (data == nullptr) return std::nullopt;
  return data->curLv;
}

// The contribution of one card to an effect of the given main type: the neutral value when the card
// is not owned; otherwise the value (property, time), 1 + value (income, speed) or 1 − value (cost).
float CardAddValue(CardSystem::CardMainType mainType, const CardConfig& config) {
  using Main = CardSystem::CardMainType;
  const std::optional<int32_t> lv = OwnedLevel(config.id);
  if (!lv) return (mainType == Main::Property || mainType == Main::Time) ? 0.0f : 1.0f;
  const float v = AttributeCurLv(*lv, config);
  switch (mainType) {
    case Main::Property:
    case Main::Time:
      return v;
    case Main::Income:
    case Main::Speed:
      return 1 + v;
    case Main::Cost:
      return 1 - v;
  }
  return 1;
}

// The target text of a (type, type2) pair: "type" when type2 is 0, else "type,type2".
std::string TargetText(int32_t type, int32_t type2) {
  if (type2 == 0) return std::to_string(type);
  return std::to_string(type) + "," + std::to_string(type2);
}

}  // namespace

float CardSystem::GetInCome(CardInComeType type, int32_t type2) {
  const std::string target = TargetText(static_cast<int32_t>(type), type2);
  float factor = 1;
  for (const auto& [id, card] : Cards())
    if (card.targetData == target && card.attributeType == "1") factor *= CardAddValue(CardMainType::Income, card);
  return factor;
}

float CardSystem::GetCost(CardCostType type, int32_t type2) {
  const std::string target = TargetText(static_cast<int32_t>(type), type2);
  const std::string everyType2 = std::to_string(static_cast<int32_t>(type)) + ",-1";
  float factor = 1;
  for (const auto& [id, card] : Cards())
    if ((card.targetData == target || card.targetData == everyType2) && card.attributeType == "2")
      factor *= CardAddValue(CardMainType::Cost, card);
  return factor;
}

CardSystem::CardProperty CardSystem::GetProperty(RoomType type) {
  const std::string target = std::to_string(static_cast<int32_t>(type));
  CardProperty property;
  bool found = false;
  for (const auto& [id, card] : Cards()) {
    if (card.targetData != target) continue;
    // The effect key is compared as text like the others: its first part is exactly "0".
    const std::vector<std::string> parts = text::Split(card.attributeType, ',');
    if (text::ParseExactDecimal(parts[0]) != static_cast<int32_t>(CardMainType::Property)) continue;
    if (!found) {
      // Every property card of the room type adds to the value the first one names.
      found = true;
      const std::optional<int32_t> name = parts.size() > 1 ? text::ParseInt(parts[1]) : std::nullopt;
      property.name =
          static_cast<StudentPropertyName>(name.value_or(static_cast<int32_t>(StudentPropertyName::Default)));
    }
    property.value += CardAddValue(CardMainType::Property, card);
  }
  property.addType = CardPropertyAddType::Total;
  return property;
}

int32_t CardSystem::GetAddOffLineTime() {
  float seconds = 0;
  for (const auto& [id, card] : Cards())
    if (card.targetData == "0" && card.attributeType == "3") seconds += CardAddValue(CardMainType::Time, card);
  return static_cast<int32_t>(seconds);
}

float CardSystem::SpeedFactor() {
  // Recomputed on each read: the table is small, and a cached value would miss cards gained later.
  float factor = 1;
  for (const auto& [id, card] : Cards())
    if (card.targetData == "0" && card.attributeType == "4") factor *= CardAddValue(CardMainType::Speed, card);
  return factor;
}

bool CardSystem::IsOneDay(int64_t t1, int64_t t2) { return TimeUtil::IsOneDay(t1, t2); }

void CardSystem::RefreshBoxGetCounts() {
  SaveData& save = GameDataManager::instance().GetData();
  const std::string today = TimeUtil::ShortDate(TimeUtil::ServerTime);
  if (save.lastOpenCardDate.empty()) {
    save.lastOpenCardDate = today;
    engine::LogInfo("第一次打开卡牌  lastOpenCardDate 为空");
    return;
  }
  // A saved text that is no date counts as another day, so the counters are not stuck on a damaged value.
  if (TimeUtil::IsSameShortDate(save.lastOpenCardDate, TimeUtil::ServerTime)) return;
  if (engine::CivilFromTicks(TimeUtil::ServerTime).year < 2020) return;
  engine::LogInfo("第二天刷新");
  for (auto& [id, box] : save.CardBoxSaveDic) {
    box.curTimer = 0;
    box.curTimerIndex = 0;
  }
  save.lastOpenCardDate = today;
  GameDataManager::instance().SaveGame();
}

void CardSystem::StartTimer() { _beginTimer = true; }

void CardSystem::SaveTimeSinceStart() {
  if (!_beginTimer) return;
  _realTimer += engine::World::Current().time().unscaledDeltaTime;
  if (!(_realTimer > 1)) return;
  // One counted second per frame at most; a long frame is caught up over the next frames.
  _realTimer -= 1;
  // The free box's countdown (which box it is, its waits and its broadcast text) is not applied
  // here yet; only the counted seconds are kept.
}

std::vector<GoodsConfig> CardSystem::GetGoodsConfigs(int32_t type) {
  std::vector<GoodsConfig> rows;
  for (const auto& [id, row] : GameConfigManager::instance().GoodsConfigDic)
    if (row.quality == type) rows.push_back(row);
  return rows;
}
