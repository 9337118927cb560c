#include "progression/CardOpening.h"

#include <utility>

#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"
#include "engine/Log.h"
#include "progression/CardSystem.h"

namespace {
std::vector<int32_t> Ids(const std::vector<GoodsConfig>& cards) {
  std::vector<int32_t> ids;
  ids.reserve(cards.size());
  for (const GoodsConfig& g : cards) ids.push_back(g.id);
  return ids;
}
}  // namespace

std::vector<GoodsConfig> CardOpening::Open(const CardBoxConfig& box) {
  std::vector<GoodsConfig> cards = CardSystem::DrawCards(box);
  ApplyAndSave(cards);
  return cards;
}

std::vector<CardItemStruct> CardOpening::ApplyAndSave(const std::vector<GoodsConfig>& cards) {
  std::vector<CardItemStruct> entries = CardSystem::ApplyDraw(cards);
  // The hero state first: cut off between the two writes, a run keeps the price and the cards
  // unspent and ungiven rather than spent without the heroes.
  bool heroes = false;
  for (const CardItemStruct& e : entries) heroes = heroes || e.isHero;
  if (heroes && !HeroDataManager::instance().SaveData()) engine::LogError("抽卡后英雄存档失败");
  if (!GameDataManager::instance().SaveGame()) engine::LogError("抽卡后存档失败");
  _applied = Applied{Ids(cards), entries};
  return entries;
}

std::optional<std::vector<CardItemStruct>> CardOpening::TakeApplied(const std::vector<GoodsConfig>& cards) {
  if (!_applied || _applied->ids != Ids(cards)) return std::nullopt;
  std::vector<CardItemStruct> entries = std::move(_applied->entries);
  _applied.reset();
  return entries;
}

void CardOpening::Reset() { _applied.reset(); }
