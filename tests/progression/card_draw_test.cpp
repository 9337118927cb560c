// Drawing a card box's cards, applying a draw to the saved cards, and the free box's countdown,
// against small card, goods and box tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/game_data_fixture.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "progression/CardOpening.h"
#include "progression/CardSystem.h"

namespace {

using game_data_test::GameDataTest;
using Income = CardSystem::CardInComeType;

// Goods: commons 1 (weight 1) and 2 (weight 3), rares 11 and 12, epic 21. Cards 1, 2, 11, 12 and 21
// with chip factor 2; card 1 is a fund income card, card 2 a speed card, the others admission cards.
class CardDrawTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    GameConfigManager& config = GameConfigManager::instance();
    auto goods = [&config](int32_t id, int32_t quality, int32_t weight) {
      config.GoodsConfigDic.Set(id, GoodsConfig{id, quality, 0, "goods_" + std::to_string(id), weight});
    };
    goods(1, 0, 1);
    goods(2, 0, 3);
    goods(11, 1, 1);
    goods(12, 1, 1);
    goods(21, 2, 1);
    auto card = [&config](int32_t id, int32_t type, const std::string& attributeType, float base,
                          const std::string& targetData = "0") {
      CardConfig row;
      row.id = id;
      row.type = type;
      row.attributeBase = base;
      row.attributeAdd = 0.1f;
      row.chipFactor = 2;
      row.attributeType = attributeType;
      row.targetData = targetData;
      config.CardConfigDic.Set(id, row);
    };
    card(1, 0, "1", 0.2f);
    card(2, 0, "4", 0.5f);
    card(11, 1, "1", 0, "1");
    card(12, 1, "1", 0, "1");
    card(21, 2, "1", 0, "1");
    NewGame();
  }

  static CardBoxConfig Box(std::vector<int32_t> odds, int32_t total, int32_t rares = 0, int32_t epics = 0) {
    CardBoxConfig box;
    box.id = 1;
    box.totalCount = total;
    box.xiYouCount = rares;
    box.shiShiCount = epics;
    box.odds = std::move(odds);
    return box;
  }
  static int32_t CountOf(const std::vector<GoodsConfig>& cards, int32_t quality) {
    return static_cast<int32_t>(
        std::count_if(cards.begin(), cards.end(), [quality](const GoodsConfig& g) { return g.quality == quality; }));
  }
  static SaveData& Save() { return GameDataManager::instance().GetData(); }
};

TEST_F(CardDrawTest, QualitiesFollowTheOddsAndRowsTheirWeights) {
  const CardBoxConfig box = Box({70, 25, 5}, 10);
  std::array<int, 3> qualities{};
  int common2 = 0;
  int commons = 0;
  constexpr int kDraws = 2000;
  for (int i = 0; i < kDraws; ++i) {
    const std::vector<GoodsConfig> cards = CardSystem::DrawCards(box);
    ASSERT_EQ(cards.size(), 10u);
    for (const GoodsConfig& g : cards) {
      ++qualities[static_cast<size_t>(g.quality)];
      ASSERT_NE(g.id, 0);  // every placeholder became a row of its quality
      if (g.quality == 0) {
        ++commons;
        common2 += g.id == 2 ? 1 : 0;
      }
    }
    EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end(),
                               [](const GoodsConfig& a, const GoodsConfig& b) { return a.id > b.id; }));
  }
  const double all = kDraws * 10.0;
  EXPECT_NEAR(qualities[0] / all, 0.70, 0.015);
  EXPECT_NEAR(qualities[1] / all, 0.25, 0.015);
  EXPECT_NEAR(qualities[2] / all, 0.05, 0.01);
  EXPECT_NEAR(static_cast<double>(common2) / commons, 0.75, 0.015);  // weights 1 and 3
}

TEST_F(CardDrawTest, GuaranteesTurnCommonsAsFarAsTheCommonsGo) {
  struct Case {
    std::vector<int32_t> odds;
    int32_t total, rares, epics;
  };
  // Mostly commons; mostly rares (commons run out); nothing but epics (no common to turn).
  for (const Case& c : {Case{{80, 18, 2}, 5, 2, 1}, Case{{10, 85, 5}, 3, 1, 2}, Case{{0, 0, 1}, 4, 3, 0}}) {
    SCOPED_TRACE(c.odds[0]);
    const CardBoxConfig box = Box(c.odds, c.total, c.rares, c.epics);
    for (int i = 0; i < 500; ++i) {
      const std::vector<GoodsConfig> cards = CardSystem::DrawCards(box);
      ASSERT_EQ(static_cast<int32_t>(cards.size()), c.total);
      // A common left over means the guarantees did not need it.
      const bool commonsLeft = CountOf(cards, 0) > 0;
      if (commonsLeft) {
        EXPECT_GE(CountOf(cards, 1), c.rares);
        EXPECT_GE(CountOf(cards, 2), c.epics);
      }
    }
  }
  // Nothing but epics: the rare guarantee finds no common.
  const std::vector<GoodsConfig> epics = CardSystem::DrawCards(Box({0, 0, 1}, 4, 3, 0));
  EXPECT_EQ(CountOf(epics, 2), 4);
}

TEST_F(CardDrawTest, TheSameSeedDrawsTheSameCards) {
  auto draw = [this](uint64_t seed) {
    engine::World world(seed);
    std::vector<int32_t> ids;
    for (int i = 0; i < 20; ++i)
      for (const GoodsConfig& g : CardSystem::DrawCards(Box({40, 45, 15}, 8, 2, 1))) ids.push_back(g.id);
    return ids;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
}

TEST_F(CardDrawTest, AnEmptyBoxDrawsNothingAndShortOddsStopTheDraw) {
  EXPECT_TRUE(CardSystem::DrawCards(Box({70, 25, 5}, 0)).empty());
  engine::LogCapture log;
  EXPECT_TRUE(CardSystem::DrawCards(Box({70, 30}, 5)).empty());
  EXPECT_TRUE(log.Contains("odds"));
}

TEST_F(CardDrawTest, ApplyingADrawLevelsTheCardsAndChangesTheFactorsAtOnce) {
  // Card 11 owned at level 1 with 1 chip: 3 more reach level 2 with 2 left (2 for level 2, 4 needed next).
  Save().CardSaveDic.Set(11, CardData{1, 1});
  EXPECT_FLOAT_EQ(CardSystem::GetInCome(Income::Fund, 0), 1);
  EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), 1);
  const std::vector<GoodsConfig> drawn = {GoodsConfig{12, 1, 0, "", 1}, GoodsConfig{11, 1, 0, "", 1},
                                          GoodsConfig{11, 1, 0, "", 1}, GoodsConfig{1, 0, 0, "", 1},
                                          GoodsConfig{11, 1, 0, "", 1}, GoodsConfig{2, 0, 0, "", 1}};
  const std::vector<CardItemStruct> entries = CardOpening::ApplyAndSave(drawn);

  struct Want {
    int32_t id, chipAdd, lastChip, curChip, lvAdd, lv;
  };
  // In the order the ids first occur.
  const std::vector<Want> want = {{12, 1, 0, 0, 1, 1}, {11, 3, 1, 2, 1, 2}, {1, 1, 0, 0, 1, 1}, {2, 1, 0, 0, 1, 1}};
  ASSERT_EQ(entries.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].id);
    EXPECT_EQ(entries[i].id, want[i].id);
    EXPECT_FALSE(entries[i].isHero);
    EXPECT_EQ(entries[i].chipAddCount, want[i].chipAdd);
    EXPECT_EQ(entries[i].lastChipCount, want[i].lastChip);
    EXPECT_EQ(entries[i].curChipCount, want[i].curChip);
    EXPECT_EQ(entries[i].lvAdd, want[i].lvAdd);
    EXPECT_EQ(Save().CardSaveDic.Find(want[i].id)->curLv, want[i].lv);
  }
  // The fund card at level 1 and the speed card (its cache computed anew) count at once.
  EXPECT_FLOAT_EQ(CardSystem::GetInCome(Income::Fund, 0), 1.2f);
  EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), 1.5f);

  // The draw is in the stored game: a new run of the program reads it back.
  Load();
  ASSERT_NE(Save().CardSaveDic.Find(11), nullptr);
  EXPECT_EQ(Save().CardSaveDic.Find(11)->curLv, 2);
  EXPECT_EQ(Save().CardSaveDic.Find(11)->curChip, 2);
}

TEST_F(CardDrawTest, ADrawnIdThatNamesNoCardIsLoggedAndPassedOver) {
  engine::LogCapture log;
  const std::vector<CardItemStruct> entries =
      CardOpening::ApplyAndSave({GoodsConfig{0, 0, 0, "", 0}, GoodsConfig{1, 0, 0, "", 1}});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].id, 1);
  EXPECT_FALSE(Save().CardSaveDic.Contains(0));
  EXPECT_TRUE(log.Contains("不在卡牌表里"));
}

TEST(CardCountdownText, FormatTimeDropsWholeDaysAndEmptyUnits) {
  struct Case {
    int32_t seconds;
    const char* text;
  };
  for (const Case& c : {Case{3723, "01:02:03"}, Case{123, "02:03"}, Case{7, "00:07"}, Case{0, "00:00"},
                        Case{90000, "01:00:00"}, Case{300, "05:00"}}) {
    EXPECT_EQ(CardSystem::FormatTime(c.seconds), c.text) << c.seconds;
  }
}

// Box 4, the free box, with countdowns of 300 and 600 s.
class FreeBoxTest : public CardDrawTest {
 protected:
  void SetUp() override {
    CardDrawTest::SetUp();
    CardBoxConfig free = Box({85, 14, 1}, 2);
    free.id = CardSystem::kFreeBoxId;
    free.type = 3;
    free.time = {300, 600};
    GameConfigManager::instance().CardBoxConfigDic.Set(free.id, free);
    Save().CardBoxSaveDic.Clear();
    CardSystem::CreateBoxRecords();
  }
  // Runs frames of 0.25 s, ticking the countdown as the clock does every frame.
  void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 4); ++i) {
      world_.Tick(0.25f);
      CardSystem::SaveTimeSinceStart();
    }
  }
  CardBoxData& FreeRecord() { return Save().CardBoxSaveDic[CardSystem::kFreeBoxId]; }
};

TEST_F(FreeBoxTest, TheCountdownBroadcastsEachSecondStopsWhenReadyAndIsEmptyWhenUsedUp) {
  std::vector<std::string> texts;
  Subscription sub = EventManager::OnCardRedPointShow.Subscribe(
      Callback<std::string>::Bind(this, [&texts](const std::string& t) { texts.push_back(t); }));
  EXPECT_EQ(CardSystem::FreeBoxCanGet(true), "05:00");
  CardSystem::StartTimer();
  RunSeconds(310);
  ASSERT_EQ(texts.size(), 300u);
  EXPECT_EQ(texts.front(), "04:59");
  EXPECT_EQ(texts[298], "00:01");
  EXPECT_EQ(texts.back(), "00:00");
  EXPECT_FALSE(CardSystem::TimerRunning());
  EXPECT_EQ(FreeRecord().curTimer, 300);  // no second counted once it stopped

  // The claim as the card-box pop-up takes it: the next countdown of 600 s.
  FreeRecord().curTimerIndex = 1;
  FreeRecord().curTimer = 0;
  CardSystem::StartTimer();
  texts.clear();
  RunSeconds(1.5f);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "09:59");

  // Today's last free box claimed: empty text, and the countdown stops at its next second.
  FreeRecord().curTimerIndex = 2;
  RunSeconds(1.5f);
  EXPECT_EQ(texts.back(), "");
  EXPECT_FALSE(CardSystem::TimerRunning());
}

TEST_F(FreeBoxTest, AnUnfinishedCountdownGoesOnInTheNextRun) {
  CardSystem::StartTimer();
  RunSeconds(120.5f);
  EXPECT_EQ(FreeRecord().curTimer, 120);
  ASSERT_TRUE(GameDataManager::instance().SaveGame());

  // A new run of the program: the countdown's own state starts over, the saved seconds stay.
  CardSystem::ResetTimer();
  Load();
  EXPECT_EQ(CardSystem::FreeBoxCanGet(true), "03:00");
  CardSystem::StartTimer();
  RunSeconds(1.5f);
  EXPECT_EQ(CardSystem::BoxFreeTime, "02:59");
}

}  // namespace
