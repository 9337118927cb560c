/*
 * Computes what the player's cards are worth to the rest of the game, and how chips turn into
 * levels. A factor query selects table rows by effect and target text, then passes each id to
 * GetCardAddValue, which reads the saved level and values it through GetAttributeCurLv. Results
 * are multiplied for income, cost and speed, and added for property and time. The speed product
 * alone is kept, in _speedFactor, so GetStudentSpeedFactor has to run again after saved card
 * levels change.
 */
#include "progression/CardSystem.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "framework/TimeUtil.h"

// The factor queries walk the card table (GameConfigManager.CardConfigDic) in table order and weigh
// each matching card by its saved level (SaveData.CardSaveDic). Effect and target keys are compared as
// whole texts with the decimal texts written here.

namespace {

const engine::OrderedDict<int32_t, CardConfig>& Cards() { return GameConfigManager::instance().CardConfigDic; }

// The target text of a (type, type2) pair: "type" when type2 is 0, else "type,type2".
std::string TargetText(int32_t type, int32_t type2) {
  if (type2 == 0) return std::to_string(type);
  return std::to_string(type) + "," + std::to_string(type2);
}

bool IsPropertyCard(const CardConfig& card) { return text::Split(card.attributeType, ',')[0] == "0"; }

}  // namespace

float CardSystem::GetAttributeCurLv(int32_t lv, const CardConfig& config) {
  if (lv == 0) return config.attributeBase;
  // A maxLv of 0 means no cap. With base 0.1, add 0.05 and maxLv 5, level 8 counts as 5 and gives
  // 0.1 + 0.05 × 4 = 0.3.
  const int32_t level = (config.maxLv != 0 && config.maxLv < lv) ? config.maxLv : lv;
  return std::max(config.attributeBase + config.attributeAdd * static_cast<float>(level - 1), 0.0f);
}

float CardSystem::GetCardAddValue(CardMainType mainType, int32_t cardId) {
  using Main = CardMainType;
  const bool neutralOne = mainType == Main::Income || mainType == Main::Cost || mainType == Main::Speed;
  if (!neutralOne && mainType != Main::Property && mainType != Main::Time) return 0;
  // The neutral value has to suit how the callers combine results: 1 leaves a product unchanged, 0
  // leaves a sum unchanged. They can therefore include cards that are not owned without testing
  // for it.
  const float neutral = neutralOne ? 1.0f : 0.0f;
  const CardData* owned = GameDataManager::instance().GetData().CardSaveDic.Find(cardId);
  if (owned == nullptr) return neutral;
  const CardConfig* config = Cards().Find(cardId);
  // A saved card whose table row is gone is logged and counts as neutral, so it does not disturb
  // the other cards' factors.
  if (config == nullptr) {
    engine::LogError("卡牌配置里没有id:{}", cardId);
    return neutral;
  }
  const float v = GetAttributeCurLv(owned->curLv, *config);
  switch (mainType) {
    case Main::Income:
    case Main::Speed:
      return 1 + v;
    case Main::Cost:
      // A card worth more than the whole price makes it free, never negative.
      return std::max(1 - v, 0.0f);
    default:
      return v;
  }
}

float CardSystem::GetInCome(CardInComeType type, int32_t type2) {
  const std::string target = TargetText(static_cast<int32_t>(type), type2);
  float factor = 1;
  for (const auto& [id, card] : Cards())
    if (card.targetData == target && card.attributeType == "1") factor *= GetCardAddValue(CardMainType::Income, id);
  return factor;
}

float CardSystem::GetCost(CardCostType type, int32_t type2) {
  const std::string target = TargetText(static_cast<int32_t>(type), type2);
  // A card aimed at "3,-1" matches type 3 with whatever type2 is asked for, 0 included, while one
  // aimed at "3,7" matches only type2 7. The single condition counts a card once even if both
  // texts match.
  const std::string everyType2 = std::to_string(static_cast<int32_t>(type)) + ",-1";
  float factor = 1;
  for (const auto& [id, card] : Cards())
    if ((card.targetData == target || card.targetData == everyType2) && card.attributeType == "2")
      factor *= GetCardAddValue(CardMainType::Cost, id);
  return factor;
}

CardSystem::CardProperty CardSystem::GetProperty(RoomType type) {
  const std::string target = std::to_string(static_cast<int32_t>(type));
  CardProperty property;
  bool found = false;
  for (const auto& [id, card] : Cards()) {
    if (card.targetData != target || !IsPropertyCard(card)) continue;
    if (!found) {
      // Every property card of the room type adds to the value the first one names.
      found = true;
      const std::vector<std::string> parts = text::Split(card.attributeType, ',');
      // The name comes from the table row whether or not that card is owned, so a result can carry
      // a name with a value of 0. A missing or unreadable second part gives Default.
      const std::optional<int32_t> name = parts.size() > 1 ? text::ParseInt(parts[1]) : std::nullopt;
      property.name =
          static_cast<StudentPropertyName>(name.value_or(static_cast<int32_t>(StudentPropertyName::Default)));
    }
    property.value += GetCardAddValue(CardMainType::Property, id);
  }
  property.addType = CardPropertyAddType::Total;
  return property;
}

int32_t CardSystem::GetAddOffLineTime() {
  float seconds = 0;
  for (const auto& [id, card] : Cards())
    if (card.targetData == "0" && card.attributeType == "3") seconds += GetCardAddValue(CardMainType::Time, id);
  // Truncated once, after the sum, so fractions of several cards can add up: 90.5 and 30.5 give
  // 121, not 120.
  return static_cast<int32_t>(seconds);
}

float CardSystem::SpeedFactor() {
  if (_speedFactor != 0) return _speedFactor;
  return GetStudentSpeedFactor();
}

float CardSystem::GetStudentSpeedFactor() {
  // Read for every moving student in every frame, so the product is kept until the next draw.
  bool any = false;
  float factor = 1;
  for (const auto& [id, card] : Cards())
    if (card.targetData == "0" && card.attributeType == "4") {
      any = true;
      factor *= GetCardAddValue(CardMainType::Speed, id);
    }
  // Here 0 marks an empty cache, so without speed cards SpeedFactor walks the table on each call.
  // When speed cards exist but none is owned, the product 1 is cached.
  _speedFactor = any ? factor : 0;
  return factor;
}

std::vector<CardConfig> CardSystem::GetCardConfigs(int32_t type) {
  std::vector<CardConfig> rows;
  for (const auto& [id, card] : Cards())
    if (card.type == type) rows.push_back(card);
  return rows;
}

int32_t CardSystem::GetCurLvTotalChip(int32_t curLv, int32_t chipFactor) {
  // Without this case the product would make the step from level 0 cost nothing.
  if (curLv == 0) return 1;
  return curLv * chipFactor;
}

std::array<int32_t, 2> CardSystem::GetLvUpLvAndChip(int32_t curLv, int32_t curChip, int32_t chipAdd,
                                                    int32_t chipFactor) {
  const int32_t factor = std::max(chipFactor, 1);
  int32_t chips = curChip + chipAdd;
  while (true) {
    // A need of at least 1 makes chips shrink on each pass, which is what ends the loop. From
    // level 1 with 2 chips, adding 5 at factor 2 makes 7: 2 pay for level 2, 4 for level 3, and
    // the 1 left is short of 6, giving {3, 1}.
    const int32_t need = std::max(GetCurLvTotalChip(curLv, factor), 1);
    if (chips < need) break;
    chips -= need;
    ++curLv;
  }
  return {curLv, chips};
}

bool CardSystem::IsOneDay(int64_t t1, int64_t t2) { return TimeUtil::IsOneDay(t1, t2); }
