// The shipped configuration tables: they load without a single complaint, hold the rows that the
// game asks for by id, and the game reads every number in their texts. The content validator checks
// the references between the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/WorldHooksInstall.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/TextManager.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "progression/CardSystem.h"
#include "progression/FollowGuide.h"
#include "progression/GuideFactroy.h"
#include "progression/TaskDomain.h"
#include "world/Item.h"

namespace {

template <class Map>
std::set<int> Keys(const Map& map) {
  std::set<int> keys;
  for (const auto& [key, row] : map) keys.insert(static_cast<int>(key));
  return keys;
}

class ShippedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLayerHooks();  // the text table and the card factors are read through the program's hooks
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
    GameConfigManager& config = Config();  // the first use loads once already
    engine::LogCapture capture;
    loaded_ = config.Load();
    lines_ = capture.Lines();
  }
  void TearDown() override { engine::Resources::SetRoot(previousRoot_); }

  static GameConfigManager& Config() { return GameConfigManager::instance(); }

  std::filesystem::path previousRoot_;
  bool loaded_ = false;
  std::vector<std::string> lines_;
};

TEST_F(ShippedTables, LoadWithoutErrorsOrWarnings) {
  EXPECT_TRUE(loaded_);
  EXPECT_FALSE(Config().LoadError().has_value()) << Config().LoadError().value_or("");
  // The only line of a clean load is its completion; a repeated item id or a bad table would add one.
  EXPECT_EQ(lines_, std::vector<std::string>{"config init finish"});
}

TEST_F(ShippedTables, HoldTheRowsTheGameAsksForById) {
  ASSERT_TRUE(loaded_);
  const GameConfigManager& c = Config();

  const auto* map1Tasks = c.MapTaskConfig.Find(MapID::Tavrin);
  ASSERT_NE(map1Tasks, nullptr);
  EXPECT_TRUE(map1Tasks->Contains(33)) << "the money guide waits for task 33 of map 1";

  // The first guides chain 1, 2, 3; each function guide stands alone, so no guide follows it by number.
  EXPECT_EQ(Keys(c.GuideConfig), (std::set<int>{1, 2, 3, 100, 200, 300, 303, 400, 500}));

  EXPECT_EQ(Keys(c.CardBoxConfigDic), (std::set<int>{1, 2, 3, 4}));
  EXPECT_GE(c.SevenDayLoginConfigs.size(), 7u);

  std::set<int> levels;
  for (const LevelDesConfig& level : c.m_LeveDesConfig) levels.insert(level.ID);
  std::set<int> oneTo25;
  for (int id = 1; id <= 25; ++id) oneTo25.insert(id);
  EXPECT_EQ(levels, oneTo25);

  EXPECT_TRUE(c.mHeroDataDic.Contains(101)) << "every new game owns hero 101";
  EXPECT_EQ(Keys(c.TroopsConfigDic), (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Keys(c.mHeroTalenDic), (std::set<int>{0, 1, 2}));
}

TEST_F(ShippedTables, OnlyTheFirstMapIsOpenFromTheStart) {
  ASSERT_TRUE(loaded_);
  const ::MapConfig* first = Config().MapConfig.Find(MapID::Tavrin);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->needStar, 0);
  EXPECT_EQ(first->unlockCost, 0);
  ASSERT_GE(Config().MapConfig.size(), 2u);
  for (const auto& [id, map] : Config().MapConfig) {
    if (id == MapID::Tavrin) continue;
    EXPECT_GT(map.needStar, 0) << "map " << static_cast<int>(id) << " must be earned";
  }
}

// Every field of the shipped tables that the validator reads as a number or a member name is read by
// the game's own readers: the validator passes these tables, so the game must read all of them.
TEST_F(ShippedTables, TheGameReadsEveryNumberTheValidatorChecks) {
  ASSERT_TRUE(loaded_);
  GameConfigManager& c = Config();

  for (const auto& [id, guide] : c.GuideConfig)
    for (size_t s = 0; s < guide.steps.size(); ++s) {
      const GuideStepConfig& step = guide.steps[s];
      const std::string where = "guide " + std::to_string(id) + ", step " + std::to_string(s + 1);
      const std::optional<Guide::GuideType> type = GuideFactroy::ParseGuideType(step.guideType);
      ASSERT_TRUE(type.has_value()) << where;
      if (*type != Guide::GuideType::Flow) continue;
      engine::LogCapture log;
      const auto follow = std::dynamic_pointer_cast<Guide::FollowGuide>(
          GuideFactroy::instance().CreateGuide(step.guideType, step.data));
      ASSERT_NE(follow, nullptr) << where;
      EXPECT_NE(follow->targetType, Guide::FollowTargetType::Default) << where;
      EXPECT_EQ(follow->targetType, GuideFactroy::ParseFollowTargetType(step.data[0])) << where;
      EXPECT_TRUE(log.Lines().empty()) << where << ": " << log.Lines().front();
    }

  for (const auto* table : {&c.MapTaskConfig, &c.MapAchievementDic})
    for (const auto& [map, tasks] : *table)
      for (const auto& [taskId, task] : tasks) {
        engine::LogCapture log;
        if (task.taskType == static_cast<int>(TaskType::LvUpItem))
          LvUpItemDomain{task};
        else
          TaskDomain{task};
        EXPECT_TRUE(log.Lines().empty()) << "map " << static_cast<int>(map) << ", task " << taskId << ": "
                                         << log.Lines().front();
      }

  engine::World world;
  Item* item = engine::GameObject::Create("Item")->AddComponent<Item>();
  for (const auto& [id, row] : c.ItemConfig)
    for (const PointConfig& point : row.points)
      for (const std::string& entry : text::Split(point.ActionName, ','))
        for (const std::string& choice : text::Split(entry, '|')) {
          const std::optional<int32_t> action = text::ParseInt(choice);
          ASSERT_TRUE(action.has_value()) << "item " << id << " action \"" << choice << "\"";
          EXPECT_EQ(item->GetActionConfig({choice}).id, *action) << "item " << id;
        }

  TextManager::instance().Init();
  for (const auto& [id, room] : c.RoomConfig) EXPECT_NE(TextManager::instance().GetString(room.name), room.name);
  for (const auto& [id, row] : c.ItemConfig) EXPECT_NE(TextManager::instance().GetString(row.name), row.name);
  for (const auto& [id, card] : c.CardConfigDic) EXPECT_NE(TextManager::instance().GetString(card.name), card.name);

  // Each card, owned alone, changes the factor that its keys name.
  auto& owned = GameDataManager::instance().GetData().CardSaveDic;
  const auto savedCards = owned;
  using Card = CardSystem;
  for (const auto& [id, card] : c.CardConfigDic) {
    owned = {};
    const float unowned = 0;
    const std::vector<std::string> target = text::Split(card.targetData, ',');
    const int32_t kind = text::ParseExactDecimal(target[0]).value_or(-99);
    const int32_t sub = target.size() > 1 ? text::ParseExactDecimal(target[1]).value_or(-99) : 0;
    const auto factor = [&]() -> float {
      const std::string main = text::Split(card.attributeType, ',')[0];
      if (main == "0") return Card::GetProperty(static_cast<RoomType>(kind)).value;
      if (main == "1") return Card::GetInCome(static_cast<Card::CardInComeType>(kind), sub) - 1;
      if (main == "2") return Card::GetCost(static_cast<Card::CardCostType>(kind), sub == -1 ? 0 : sub) - 1;
      if (main == "3") return static_cast<float>(Card::GetAddOffLineTime());
      if (main == "4") return Card::GetStudentSpeedFactor() - 1;  // as a draw refreshes it
      return unowned;
    };
    EXPECT_EQ(factor(), unowned) << "card " << id << " not owned";
    owned.Set(id, CardData{0, 1});
    EXPECT_NE(factor(), unowned) << "card " << id << " \"" << card.attributeType << "\" \"" << card.targetData
                                 << "\" changes nothing";
  }
  owned = savedCards;
}

}  // namespace
