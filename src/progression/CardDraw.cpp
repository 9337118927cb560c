// Drawing the cards of an opened card box from the goods table, and applying them to the saved cards
// and heroes.
#include <algorithm>
#include <utility>
#include <vector>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"
#include "engine/Log.h"
#include "progression/CardSystem.h"
#include "progression/HeroCards.h"

// Rolls a quality for each of the totalCount cards, raises commons to meet the guarantees, and
// only then lets GetCard swap these placeholders for rows of the goods table. A box with fewer
// than three odds logs an error and yields an empty list.
std::vector<GoodsConfig> CardSystem::DrawCards(const CardBoxConfig& boxStruct) {
  if (boxStruct.odds.size() < 3) {
    engine::LogError("卡包{}的odds少于3个: {}", boxStruct.id, boxStruct.odds.size());
    return {};
  }
  const int32_t w0 = boxStruct.odds[0];
  const int32_t w1 = boxStruct.odds[1];
  int32_t sum = 0;
  for (int32_t w : boxStruct.odds) sum += w;
  engine::Random& random = engine::World::Current().random();

  // The quality of each card by the odds.
  std::vector<GoodsConfig> list;
  for (int32_t i = 0; i < boxStruct.totalCount; ++i) {
    const int32_t r = sum > 0 ? random.Range(0, sum) : 0;
    // With odds 70, 25 and 5 the sum is 100: r from 0 to 69 gives quality 0, 70 to 94 gives 1, and
    // 95 upwards gives 2.
    const int32_t quality = r < w0 ? 0 : r < w0 + w1 ? 1 : 2;
    list.push_back(GoodsConfig{0, quality, 0, "", 0});
  }
  // The guarantees turn commons, from the start of the list: a box whose guarantees exceed its
  // commons gets fewer.
  auto guarantee = [&list](int32_t quality, int32_t count) {
    const auto have = static_cast<int32_t>(
        std::count_if(list.begin(), list.end(), [quality](const GoodsConfig& g) { return g.quality == quality; }));
    int32_t turn = count - have;
    for (GoodsConfig& g : list) {
      if (turn <= 0) break;
      if (g.quality != 0) continue;
      g.quality = quality;
      --turn;
    }
  };
  // Both calls turn only entries of quality 0, so the second does not take back what the first
  // raised. A roll of 0,0,1,0,0 with guarantees of 2 and 1 becomes 1,0,1,0,0 and then 1,2,1,0,0.
  guarantee(1, boxStruct.xiYouCount);
  guarantee(2, boxStruct.shiShiCount);

  std::vector<GoodsConfig> result = GetCard(list, 0);
  for (int32_t quality = 1; quality <= 2; ++quality)
    for (GoodsConfig& g : GetCard(list, quality)) result.push_back(std::move(g));
  RandomSort(result);
  // Entries with equal ids are the same row, so the order among them does not matter.
  std::stable_sort(result.begin(), result.end(),
                   [](const GoodsConfig& a, const GoodsConfig& b) { return a.id > b.id; });
  return result;
}

std::vector<GoodsConfig> CardSystem::GetGoodsConfigs(int32_t type) {
  std::vector<GoodsConfig> rows;
  for (const auto& [id, row] : GameConfigManager::instance().GoodsConfigDic)
    if (row.quality == type) rows.push_back(row);
  return rows;
}

int32_t CardSystem::GetWeightSum(int32_t type) {
  int32_t sum = 0;
  for (const GoodsConfig& row : GetGoodsConfigs(type)) sum += row.probWeight;
  return sum;
}

// Adds the weights of the first index rows: 0 for index 0, and the full total once index reaches
// the list's size.
int32_t CardSystem::GetSum(const std::vector<GoodsConfig>& list, int32_t index) {
  int32_t sum = 0;
  for (int32_t i = 0; i < index && i < static_cast<int32_t>(list.size()); ++i)
    sum += list[static_cast<size_t>(i)].probWeight;
  return sum;
}

// Picks a row for each entry of the given quality, by weight and independently, so the same row
// can come up several times. Pool and weight sum both come from GetGoodsConfigs, which keeps the
// roll in step with the rows searched.
std::vector<GoodsConfig> CardSystem::GetCard(const std::vector<GoodsConfig>& resultList, int32_t type) {
  std::vector<GoodsConfig> picks;
  for (const GoodsConfig& g : resultList)
    if (g.quality == type) picks.push_back(g);
  const std::vector<GoodsConfig> pool = GetGoodsConfigs(type);
  const int32_t weights = GetWeightSum(type);
  engine::Random& random = engine::World::Current().random();
  for (GoodsConfig& pick : picks) {
    const int32_t r = weights > 0 ? random.Range(0, weights) : 0;
    // Row j owns the rolls from the sum before it up to, but not including, the sum with it.
    // Weights 30, 50, 20 give the bounds 30, 80, 100, so r = 45 picks the second row. A row of
    // weight 0 has an empty span and is not picked.
    for (int32_t j = 1; j <= static_cast<int32_t>(pool.size()); ++j)
      if (GetSum(pool, j - 1) <= r && GetSum(pool, j) > r) {
        pick = pool[static_cast<size_t>(j - 1)];
        pick.quality = type;
        break;
      }
  }
  return picks;
}

// Merges repeated ids into one entry each, then adds them to the saved heroes or cards. Ids
// without a config row are logged and left out of the returned list, so it can be shorter than the
// set of drawn ids.
std::vector<CardItemStruct> CardSystem::ApplyDraw(const std::vector<GoodsConfig>& cards) {
  // The drawn ids with how often each was drawn, in the order they first occur.
  std::vector<CardItemStruct> entries;
  for (const GoodsConfig& goods : cards) {
    auto found =
        std::find_if(entries.begin(), entries.end(), [&goods](const CardItemStruct& e) { return e.id == goods.id; });
    if (found != entries.end()) {
      ++found->chipAddCount;
      continue;
    }
    CardItemStruct entry;
    entry.id = goods.id;
    entry.chipAddCount = 1;
    entries.push_back(entry);
  }

  auto& saved = GameDataManager::instance().GetData().CardSaveDic;
  const auto& table = GameConfigManager::instance().CardConfigDic;
  std::vector<CardItemStruct> applied;
  for (CardItemStruct entry : entries) {
    if (entry.id > kMaxCardId) {
      if (HeroDataManager::instance().GetHeroConfig(entry.id) == nullptr) {
        engine::LogError("抽到的英雄{}不在英雄表里, 未发放", entry.id);
        continue;
      }
      entry.isHero = true;
      // From here on the count is what GrantHeroCards returns, which can differ from the number
      // drawn; the level-up panel shows it beside the fragment icon.
      entry.chipAddCount = GrantHeroCards(entry.id, entry.chipAddCount);
      applied.push_back(entry);
      continue;
    }
    const CardConfig* row = table.Find(entry.id);
    if (row == nullptr) {
      engine::LogError("抽到的卡牌{}不在卡牌表里, 未发放", entry.id);
      continue;
    }
    // Copied before Set overwrites the entry, because the old chips and level are still needed for
    // the result below. A card not yet saved starts from a default CardData.
    const CardData old = saved.Contains(entry.id) ? *saved.Find(entry.id) : CardData{};
    const std::array<int32_t, 2> now = GetLvUpLvAndChip(old.curLv, old.curChip, entry.chipAddCount, row->chipFactor);
    saved.Set(entry.id, CardData{.curChip = now[1], .curLv = now[0]});
    entry.lastChipCount = old.curChip;
    entry.curChipCount = now[1];
    // The level-up panel works out the old level as the saved level minus lvAdd, so this must
    // match what was just stored: from level 2 to 4 it is 2.
    entry.lvAdd = now[0] - old.curLv;
    applied.push_back(entry);
  }
  GetStudentSpeedFactor();
  return applied;
}
