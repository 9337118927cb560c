/*
 * Checks the parts of CardSystem that work from their arguments, a seeded world or one config
 * table, with no saved game loaded. The shuffle tests create an engine::World before calling
 * RandomSort, because the call takes no generator and the seed is given to the world. The goods
 * test swaps the rows of the shared config table and puts them back at the end. The day and chip
 * tests are plain tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "progression/CardSystem.h"

TEST(CardSystemTest, IsOneDayComparesTheCalendarDayOnly) {
  using engine::TicksFromDate;
  struct Case {
    int64_t a, b;
    bool same;
  };
  // The first pair lies almost 24 hours apart and the second only two minutes, so comparing the
  // elapsed time instead of the date would fail both.
  const Case cases[] = {
      {TicksFromDate(2024, 5, 6, 0, 0, 1), TicksFromDate(2024, 5, 6, 23, 59, 59), true},
      {TicksFromDate(2024, 5, 6, 23, 59, 0), TicksFromDate(2024, 5, 7, 0, 1, 0), false},
      {TicksFromDate(2023, 5, 6, 12, 0, 0), TicksFromDate(2024, 5, 6, 12, 0, 0), false},  // other year
      {TicksFromDate(2024, 4, 6, 12, 0, 0), TicksFromDate(2024, 5, 6, 12, 0, 0), false},  // other month
      {TicksFromDate(2024, 2, 29, 8, 0, 0), TicksFromDate(2024, 2, 29, 9, 0, 0), true},
  };
  for (const Case& c : cases) EXPECT_EQ(CardSystem::IsOneDay(c.a, c.b), c.same);
}

TEST(CardSystemTest, RandomSortKeepsTheElementsAndRepeatsWithTheSameSeed) {
  std::vector<int> a = {1, 2, 3, 4, 5, 6, 7};
  std::vector<int> b = a;
  {
    // Each world lives in its own block, so the second shuffle starts from a fresh seed 99 rather
    // than from where the first one stopped.
    engine::World world(99);
    CardSystem::RandomSort(a);
  }
  {
    engine::World world(99);
    CardSystem::RandomSort(b);
  }
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

  engine::World world;
  std::vector<int> empty;
  CardSystem::RandomSort(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<std::string> one = {"only"};
  CardSystem::RandomSort(one);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST(CardSystemTest, RandomSortGivesEveryOrderAlike) {
  // Every one of the six orders of three elements comes up about equally often; in particular the
  // first element does not always end last, and two elements are not always swapped.
  engine::World world(7);
  std::map<std::vector<char>, int> seen;
  const int rounds = 6000;
  for (int i = 0; i < rounds; ++i) {
    std::vector<char> list = {'a', 'b', 'c'};
    CardSystem::RandomSort(list);
    ++seen[list];
  }
  // An order that never came up has no entry in the map, so the loop below could not notice it.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    // 6000 / 6 = 1000 expected, so counts from 851 to 1149 pass. The fixed seed keeps the counts
    // the same on each run.
    EXPECT_GT(count, rounds / 6 - 150) << std::string(order.begin(), order.end());
    EXPECT_LT(count, rounds / 6 + 150) << std::string(order.begin(), order.end());
  }

  int unchanged = 0;
  for (int i = 0; i < 1000; ++i) {
    std::vector<int> pair = {1, 2};
    CardSystem::RandomSort(pair);
    if (pair == std::vector<int>{1, 2}) ++unchanged;
  }
  // About 500 are expected; a shuffle that always swapped would give 0, one that never did 1000.
  EXPECT_GT(unchanged, 400);
  EXPECT_LT(unchanged, 600);
}

TEST(CardSystemTest, GoodsOfOneQualityInTableOrder) {
  auto& goods = GameConfigManager::instance().GoodsConfigDic;
  // A copy, since goods refers to the table other tests share. The checks below are EXPECT, which
  // carries on after a failure, so the restore is still reached.
  const auto saved = goods;
  goods.Clear();
  goods.Set(7, GoodsConfig{7, 0, 1, "text_7", 10});
  goods.Set(101, GoodsConfig{101, 1, 2, "text_101", 5});
  goods.Set(3, GoodsConfig{3, 0, 1, "text_3", 20});
  goods.Set(102, GoodsConfig{102, 2, 2, "text_102", 1});

  std::vector<int32_t> ids;
  for (const GoodsConfig& row : CardSystem::GetGoodsConfigs(0)) ids.push_back(row.id);
  // 7 was set before 3, so sorting by id would fail here.
  EXPECT_EQ(ids, (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(CardSystem::GetGoodsConfigs(2).size(), 1u);
  EXPECT_TRUE(CardSystem::GetGoodsConfigs(3).empty());
  goods = saved;
}

TEST(CardSystemTest, ChipsRaiseTheLevelStepByStepAndKeepTheRest) {
  // Level 0 costs one chip although 0 × 2 is 0; level 3 costs 3 × 2 = 6.
  EXPECT_EQ(CardSystem::GetCurLvTotalChip(0, 2), 1);
  EXPECT_EQ(CardSystem::GetCurLvTotalChip(3, 2), 6);
  struct Case {
    int32_t lv, chip, add, factor;
    // The level reached, then the chips left over.
    std::array<int32_t, 2> result;
  };
  const Case cases[] = {
      {0, 0, 6, 2, {2, 3}},     // 1 chip for level 1, 2 for level 2, 3 left (4 needed for level 3)
      {3, 5, 1, 2, {4, 0}},     // the 6 chips of level 3 paid exactly
      {1, 0, 0, 3, {1, 0}},     // nothing added
      {10, 0, 46, 1, {14, 0}},  // not capped at a maxLv: 10 + 11 + 12 + 13 chips for four levels
      {2, 0, 5, 0, {4, 0}},     // a chip factor below 1 is read as 1, so the loop always ends
  };
  for (const Case& c : cases)
    EXPECT_EQ(CardSystem::GetLvUpLvAndChip(c.lv, c.chip, c.add, c.factor), c.result)
        << c.lv << " " << c.chip << " " << c.add << " " << c.factor;
}
