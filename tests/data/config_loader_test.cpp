// The configuration loader on small tables of its own, written to a temporary assets root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/Global.h"

namespace fs = std::filesystem;
using engine::LogCapture;

namespace {

// Every table the manager reads, each as an empty array unless a test writes it.
const std::vector<std::string> kTables = {
    "Config/actionConfig",      "Config/meshConfig",        "Config/roomConfig",         "Config/itemConfig",
    "Config/buildingConfig",    "Config/schedule",          "Config/roleConfig",         "Config/mapConfig",
    "Config/taskConfig",        "Config/guideConfig",       "Config/tipsConfig",         "Config/eventConfig",
    "Config/studentActivities", "Config/cardConfig",        "Config/LevelDesign",        "Config/cardBoxConfig",
    "Config/sevenLoginConfig",  "Config/goodSpecialConfig", "Config/badSpecialConfig",   "Config/dialogBubbleConfig",
    "Config/textConfig",        "Config/itemDataConfig",    "Config/soldierTraining",    "Config/junYingUnlockInfo",
    "Config/achievement",       "Config/heroDataConfig",    "Config/heroUpgradeConfig",  "Config/heroStarConfig",
    "Config/HeroTalentConfig",  "Config/goodsConfig",       "Config/SoldierLevelConfig",
};

// Saved-record shapes for the level-up panel's item-time lookup.
struct SavedItem {
  // Tests fill these by position, id then level, so {30102, 1} is item 30102 at level 1. Swapping
  // the two fields would still compile and silently change every record.
  int32_t id = 0;
  int32_t Lv = 0;
};
// In room{{{30101, 0}}} the outer braces make the room, the middle ones the vector and the inner
// ones a single item.
struct SavedRoom {
  std::vector<SavedItem> items;
};

// Gives each test a private assets root full of empty tables and points the resource system at it.
// The manager is one object shared by the whole process, so whatever a test loads stays in it
// until the next Load(). That is why a test writes its tables first, calls Load() and only then
// checks anything.
class ConfigLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test binaries running at the same time apart, and the test name keeps
    // the tests of one process apart.
    root_ = fs::temp_directory_path() / ("config_loader_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a run that was cut short could have left files here, which would
    // otherwise mix with this test's tables.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Config");
    // An absent table fails the whole load, so all of them must exist before a test replaces the
    // few it cares about. The Config directory has to be made first, because opening a file for
    // writing does not create its parent directory.
    for (const std::string& table : kTables) Write(table, "[]");
    previousRoot_ = engine::Resources::Root();
    // The switch comes before the first Config() call below, so that call's load reads the empty
    // tables and not the previous root.
    engine::Resources::SetRoot(root_);
    Config();  // the first use loads once; each test then loads its own tables
  }
  void TearDown() override {
    // Hooks set by a test may capture its local variables by reference. Those locals are gone once
    // the test body ends, so the hooks must not outlive it.
    WorldHooks::Current() = WorldHooks{};
    // The old root goes back before the directory is deleted, so the resource system is not left
    // pointing at a removed path.
    engine::Resources::SetRoot(previousRoot_);
    fs::remove_all(root_);
  }

  // Replaces the whole table, since opening the stream truncates the file. The stream is a
  // temporary that is flushed and closed at the end of the statement, so a Load() on the next line
  // sees the full text. Binary mode writes the bytes unchanged.
  void Write(const std::string& table, const std::string& text) {
    std::ofstream(root_ / (table + ".json"), std::ios::binary) << text;
  }
  // Leaves the table absent, which the loader treats differently from a table holding "[]": the
  // first is an error, the second loads with no rows.
  void Remove(const std::string& table) { fs::remove(root_ / (table + ".json")); }
  static GameConfigManager& Config() { return GameConfigManager::instance(); }

  fs::path root_;
  fs::path previousRoot_;
};

// Loads a sample of every table in one go, then checks key order, field mapping, defaults for
// absent fields, nested blocks and grouping. Several samples put the higher id first, because rows
// already in ascending order could not tell file order from sorted order.
TEST_F(ConfigLoaderTest, LoadsEveryTableKeyedAndInFileOrder) {
  const std::map<std::string, std::string> tables = {
      {"Config/actionConfig", R"([{"id":7,"aniName":"ZuoXia","aniLoop":true,"sound":"Chuang","soundPos":1},
                                  {"id":2,"aniName":"ZhanLi"}])"},
      {"Config/meshConfig", R"([{"id":1,"markName":"m","names":["a","b"]}])"},
      {"Config/roomConfig", R"([{"id":302,"type":3,"name":"room_302","cost":12.5,"properties":[0,2],
                                 "itemIDs":[30201],"notAField":"ignored"},
                                {"id":301}])"},
      {"Config/itemConfig", R"([{"id":30101,"name":"bed","points":[{"RoleId":1,"ActionName":"3|7,5","AfterObj":"a|b"}],
                                 "interactID":[30102]}])"},
      {"Config/buildingConfig", R"([{"id":3,"name":"b","cost":100,"roomIds":[301,302],"properties":[1]}])"},
      {"Config/schedule", R"([{"id":1,"schedule":[{"id":3,"impactRoomTypes":[3],"openCLoseTime":"21~7",
                                                   "businessTime":["21~24","0~7"]},{"id":1}]}])"},
      {"Config/roleConfig", R"([{"id":8,"isNeedZhaoMu":true,"guYongCost":50,"hourCost":5,"targetBuildIds":[3]}])"},
      {"Config/mapConfig", R"([{"id":2,"needStar":99999},{"id":1,"name":"map_1","unlockCost":0}])"},
      {"Config/taskConfig", R"([{"id":1,"tasks":[{"id":12,"taskType":6,"targetData":"3","awardType":1,
                                                  "awardValue":1500},{"id":11,"targetData":"1"}]}])"},
      {"Config/guideConfig", R"([{"id":100,"steps":[{"guideType":"Dialog","data":["a","b"]}]}])"},
      {"Config/tipsConfig", R"([{"id":4,"tips":["tip_1"]}])"},
      {"Config/eventConfig", R"([{"roomId":301,"roomGetType":2,"isHaveIdle":true,"startTargetItemIds":[30101],
                                  "events":[{"targetItemId":30101,"useCount":1,"itemGetType":3,"successTarget":[3],
                                             "failedTarget":[20101],"conditionType":2,"headUIType":1,
                                             "addValueType":2}]}])"},
      {"Config/studentActivities", R"([{"roomType":7,"priority":10,"targetProperties":[4],"roomLimitType":1}])"},
      {"Config/cardConfig", R"([{"id":1,"maxLv":10,"attributeBase":0.1,"chipFactor":2,"attributeType":"1",
                                 "targetData":"0,3"}])"},
      {"Config/LevelDesign", R"([{"ID":2,"Blood":2000,"FirstRewardNum":[500,0,1,0],"isGarrison":true,
                                  "HeroChance":[50,10]},{"ID":1}])"},
      {"Config/cardBoxConfig", R"([{"id":4,"type":3,"time":[60,120],"odds":[70,25,5]}])"},
      {"Config/sevenLoginConfig", R"([{"id":1,"rewardType":2,"rewardId":[101],"count":2}])"},
      {"Config/goodSpecialConfig", R"([{"id":1,"buildingIds":[3],"normal":{"title":"t","imageId":2,
                                                                            "awardList":["5|2|text_1"]}}])"},
      {"Config/badSpecialConfig", R"([{"id":1,"roleID":1,"roleCount":3,"buildingId":3,"roleActions":"1,2,3",
                                       "fail":{"des":"d"}}])"},
      {"Config/dialogBubbleConfig", R"([{"id":1,"roomType":-1,"propId":2,"probit":30,"dialogStrings":["x"]}])"},
      {"Config/textConfig", R"([{"id":1,"cn":"金钱","en":"Money"}])"},
      {"Config/itemDataConfig", R"([{"itemID":30101,"time":5},{"itemID":30102,"time":1},
                                    {"itemID":30101,"valueIds":[2,-1],"values":[5,0],"time":6}])"},
      {"Config/soldierTraining", R"([{"lv":1,"name":"n","graduationValue":100,"merit":10}])"},
      {"Config/junYingUnlockInfo", R"([{"buildingId":16,"unlockSoldierLv":1,"unlockSoldierNum":10,
                                        "targetTrainingLv":2}])"},
      {"Config/achievement", R"([{"id":1,"tasks":[{"id":1,"taskType":11,"targetData":"5,2"}]}])"},
      {"Config/heroDataConfig", R"([{"id":101,"quality":2,"attrid":1,"starattrid":1}])"},
      {"Config/heroUpgradeConfig", R"([{"id":1,"upgradeData":[{"level":1,"experience":100,"moralepro":0.5,
                                                                "troops":[1,2]}]}])"},
      {"Config/heroStarConfig", R"([{"id":1,"data":[{"level":0,"num":5,"maxhpper":0.1}]}])"},
      {"Config/HeroTalentConfig", R"([{"id":10,"type":2,"data":[{"level":0,"cost":100}]},{"id":11,"type":0}])"},
      {"Config/goodsConfig", R"([{"id":101,"quality":2,"idtype":1,"name":"g","probWeight":5}])"},
      {"Config/SoldierLevelConfig", R"([{"id":1,"unlockbuilding":16,"data":[{"level":1,"cost":50,"hp":10.5,
                                                                            "peonum":1,"battlelimit":20}]}])"},
  };
  // Map keys are unique, so a table added to kTables without sample rows here makes the counts
  // differ and stops the test.
  ASSERT_EQ(tables.size(), kTables.size());
  for (const auto& [table, text] : tables) Write(table, text);

  GameConfigManager& c = Config();
  // The capture has to exist before Load() runs, or the finish message checked below would be
  // missed.
  LogCapture log;
  ASSERT_TRUE(c.Load()) << c.LoadError().value_or("");
  EXPECT_TRUE(GameConfigManager::IsInit);
  EXPECT_FALSE(c.LoadError().has_value());
  EXPECT_EQ(log.Count("config init finish"), 1u);

  // Maps keep file order, not key order.
  EXPECT_EQ(c.ActionConfig.Keys(), (std::vector<int32_t>{7, 2}));
  EXPECT_EQ(c.RoomConfig.Keys(), (std::vector<int32_t>{302, 301}));
  // The row with id 2 is written before the one with id 1, and the enum keys keep that order.
  EXPECT_EQ(c.MapConfig.Keys(), (std::vector<MapID>{static_cast<MapID>(2), MapID::Tavrin}));
  // The keys come from the inner tasks array and not from the enclosing block: the block's id is
  // 1, the tasks are 12 and 11.
  EXPECT_EQ(c.TaskConfig().Keys(), (std::vector<int32_t>{12, 11}));
  EXPECT_EQ(c.m_LevelDesConfigDic.Keys(), (std::vector<int32_t>{2, 1}));
  // The level rows are kept twice, once by ID and once as a plain list, and both must hold the
  // same two rows in the same order.
  ASSERT_EQ(c.m_LeveDesConfig.size(), 2u);
  EXPECT_EQ(c.m_LeveDesConfig[0].ID, 2);
  // Talents are keyed by their type, not their row id.
  EXPECT_EQ(c.mHeroTalenDic.Keys(), (std::vector<int32_t>{2, 0}));
  // The row has id 10 and type 2, so it is found under 2 while its own id remains 10.
  EXPECT_EQ(c.mHeroTalenDic.Find(2)->id, 10);

  // Fields map by name; keys a row lacks leave the field empty.
  const RoomConfig& bedroom = *c.RoomConfig.Find(302);
  // The enum is filled from the number in the file, here type 3. The same row also carries
  // "notAField", which must be ignored and not fail the load.
  EXPECT_EQ(bedroom.type, RoomType::SuShe);
  EXPECT_EQ(bedroom.cost, 12.5f);
  EXPECT_EQ(bedroom.itemIDs, (std::vector<int32_t>{30201}));
  const RoomConfig& bare = *c.RoomConfig.Find(301);
  // Row 301 holds nothing but its id, so this and the next three checks pin down the defaults:
  // Default, empty text, zero and an empty list.
  EXPECT_EQ(bare.type, RoomType::Default);
  EXPECT_TRUE(bare.name.empty());
  EXPECT_EQ(bare.cost, 0.0f);
  EXPECT_TRUE(bare.itemIDs.empty());
  EXPECT_TRUE(c.ActionConfig.Find(7)->aniLoop);
  EXPECT_FALSE(c.ActionConfig.Find(2)->aniLoop);
  // The text is stored as written; loading does not split it at "|" or ",".
  EXPECT_EQ(c.ItemConfig.Find(30101)->points.at(0).ActionName, "3|7,5");

  // Nested and per-map tables.
  const auto& schedules = c.ActivitySchedule();
  // The keys are the ids of the inner schedule rows, 3 and then 1, converted to the enum.
  EXPECT_EQ(schedules.Keys(), (std::vector<ScheduleType>{ScheduleType::ShuiJiao, ScheduleType::XiShu}));
  EXPECT_EQ(schedules.Find(ScheduleType::ShuiJiao)->businessTime, (std::vector<std::string>{"21~24", "0~7"}));
  // Event rows are keyed by roomId, and 301 is the number behind RoomID::BedRoom.
  EXPECT_EQ(c.EventConfig.Find(RoomID::BedRoom)->events.at(0).failedTarget, (std::vector<int32_t>{20101}));
  EXPECT_EQ(c.StudentActivity.Find(RoomType::JiaoShi)->priority, 10);
  EXPECT_EQ(c.AchievementDic().Find(1)->targetData, "5,2");
  EXPECT_EQ(c.GoodSpecialConfig.at(0).normal.awardList, (std::vector<std::string>{"5|2|text_1"}));
  EXPECT_EQ(c.BadSpecialConfig.at(0).fail.des, "d");
  // The -1 from the file must survive as the enum's underlying value and not be replaced by the
  // default type.
  EXPECT_EQ(c.DialogBubbleConfig.at(0).roomType, static_cast<RoomType>(-1));
  EXPECT_EQ(c.TextConfigs.at(0).cn, "金钱");
  EXPECT_EQ(c.mHeroUpgradeDic.Find(1)->upgradeData.at(0).troops, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(c.TroopsConfigDic.Find(1)->data.at(0).hp, 10.5f);
  EXPECT_EQ(c.GoodsConfigDic.Find(101)->probWeight, 5);
  // Loaded card box rows go to the dictionary checked on the next line, while this list stays
  // empty.
  EXPECT_TRUE(c.m_cardBoxConfig.empty());
  EXPECT_EQ(c.CardBoxConfigDic.Find(4)->odds, (std::vector<int32_t>{70, 25, 5}));

  // Level rows are grouped by item in file order: element n is level n + 1.
  EXPECT_EQ(c.ItemDataConfigDic.Keys(), (std::vector<ItemID>{ItemID::Chuang, static_cast<ItemID>(30102)}));
  const auto& bedLevels = *c.ItemDataConfigDic.Find(ItemID::Chuang);
  // In the file the row of 30102 sits between the two rows of 30101, so rows of one item need not
  // be adjacent. Time 5 becomes level 1 and the row with time 6 becomes level 2.
  ASSERT_EQ(bedLevels.size(), 2u);
  EXPECT_EQ(bedLevels[0].time, 5.0f);
  EXPECT_EQ(bedLevels[1].valueIds, (std::vector<int32_t>{2, -1}));

  // Every table holds its rows.
  EXPECT_EQ(c.MeshConfig.size(), 1u);
  EXPECT_EQ(c.BuildingConfig.size(), 1u);
  EXPECT_EQ(c.RoleConfig.size(), 1u);
  EXPECT_EQ(c.GuideConfig.size(), 1u);
  EXPECT_EQ(c.TipsConfig.size(), 1u);
  EXPECT_EQ(c.CardConfigDic.size(), 1u);
  EXPECT_EQ(c.SevenDayLoginConfigs.size(), 1u);
  EXPECT_EQ(c.SoldierTrainingDic.size(), 1u);
  EXPECT_EQ(c.JunYingUnlockInfoList.size(), 1u);
  EXPECT_EQ(c.mHeroDataDic.size(), 1u);
  EXPECT_EQ(c.mHeroStarDic.size(), 1u);
}

// Task parameters are checked while loading, in both the task and the achievement table. The bad
// row sits in map 2, behind a good map 1, which shows that blocks after the first are checked too
// and that the message names the right map.
TEST_F(ConfigLoaderTest, ATaskRowWhoseParametersCannotBeReadStopsLoadingAndNamesTheRow) {
  struct Case {
    std::string table;
    std::string row;  // one row of map 2's block
    // Holds the message without its "config table " prefix. The prefix is added for the exact
    // comparison with LoadError(), while the log is only searched for this part.
    std::string error;
  };
  // Between them the cases cover too few parts for the task type, a part that is no number, and a
  // bad entry inside a "|" list. Empty text counts as one unreadable number and not as zero parts,
  // hence its different message.
  const std::vector<Case> cases = {
      {"Config/taskConfig", R"({"id":7,"taskType":3,"targetData":"301,30101,2"})",
       "Config/taskConfig, map 2, task 7: targetData \"301,30101,2\" has 3 parts; task type 3 reads 4"},
      {"Config/taskConfig", R"({"id":7,"taskType":1,"targetData":"3,two"})",
       "Config/taskConfig, map 2, task 7: targetData \"3,two\" part \"two\" is not a whole number"},
      {"Config/taskConfig", R"({"id":7,"taskType":5,"targetData":"40103|x,5"})",
       "Config/taskConfig, map 2, task 7: targetData \"40103|x,5\" item \"x\" is not a whole number"},
      {"Config/taskConfig", R"({"id":7,"taskType":6,"targetData":""})",
       "Config/taskConfig, map 2, task 7: targetData \"\" is not a whole number"},
      {"Config/achievement", R"({"id":7,"taskType":11,"targetData":"10"})",
       "Config/achievement, map 2, task 7: targetData \"10\" has 1 part; task type 11 reads 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Write(c.table, R"([{"id":1,"tasks":[{"id":1,"taskType":6,"targetData":"2"}]},{"id":2,"tasks":[)" + c.row + "]}]");
    // A new capture for each case keeps a message logged by an earlier case from satisfying this
    // one.
    LogCapture log;
    EXPECT_FALSE(Config().Load());
    ASSERT_TRUE(Config().LoadError().has_value());
    EXPECT_EQ(*Config().LoadError(), "config table " + c.error);
    EXPECT_TRUE(log.Contains(c.error));
    // The table must be emptied again: a bad task row left behind would be able to stop the
    // achievement case, which would then report the wrong table.
    Write(c.table, "[]");
  }
  // Rows every rule reads load, extra parts and unknown kinds included (the content check reports those).
  Write("Config/taskConfig", R"([{"id":1,"tasks":[{"id":1,"taskType":3,"targetData":"301,30101,2,1,9"},
                                                 {"id":2,"taskType":9,"targetData":"4,5"},
                                                 {"id":3,"taskType":7,"targetData":"2"},
                                                 {"id":4,"taskType":5,"targetData":"40103|40207,20"}]}])");
  // Task 1 has five parts where type 3 reads four, so the count is a minimum and not an exact
  // match.
  EXPECT_TRUE(Config().Load()) << Config().LoadError().value_or("");
}

// A repeated id in the item table is tolerated, unlike the repeated keys of the tables in the next
// test: Load() still succeeds, the first row wins and the repeat is logged.
TEST_F(ConfigLoaderTest, RepeatedItemIdKeepsTheFirstRowAndLoadsTheRest) {
  Write("Config/itemConfig", R"([{"id":30101,"name":"first"},{"id":30101,"name":"second"},{"id":30102}])");
  Write("Config/roleConfig", R"([{"id":8}])");  // a table loaded after the items

  LogCapture log;
  ASSERT_TRUE(Config().Load());
  EXPECT_EQ(Config().ItemConfig.Keys(), (std::vector<int32_t>{30101, 30102}));
  EXPECT_EQ(Config().ItemConfig.Find(30101)->name, "first");
  // Exactly one message for one extra row; it is a log entry only and does not make the load fail.
  EXPECT_EQ(log.Count("物品表有重复id:30101"), 1u);
  EXPECT_EQ(Config().RoleConfig.size(), 1u);
  EXPECT_TRUE(GameConfigManager::IsInit);
}

// For these tables a repeated key fails the whole load, names the table and key, and empties what
// had been loaded before it.
TEST_F(ConfigLoaderTest, RepeatedKeyStopsLoadingAndNamesTableAndKey) {
  struct Case {
    std::string table;
    std::string text;
    std::string key;
  };
  // The cases also show what counts as the key. The talent rows have different ids, 1 and 2, and
  // still clash because both have type 0. The achievement blocks have no tasks at all, so there
  // the map id itself is what repeats.
  const std::vector<Case> cases = {
      {"Config/roleConfig", R"([{"id":5},{"id":8},{"id":5}])", "repeated key: 5"},
      {"Config/HeroTalentConfig", R"([{"id":1,"type":0},{"id":2,"type":0}])", "repeated key: 0"},
      {"Config/schedule", R"([{"id":1,"schedule":[{"id":3},{"id":3}]}])", "repeated key: 3 (in the rows of map 1)"},
      {"Config/achievement", R"([{"id":1,"tasks":[]},{"id":1,"tasks":[]}])", "repeated key: 1"},
      {"Config/LevelDesign", R"([{"ID":7},{"ID":7}])", "repeated key: 7"},
      {"Config/eventConfig", R"([{"roomId":301},{"roomId":301}])", "repeated key: 301"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    Write("Config/actionConfig", R"([{"id":1}])");  // loads before every case's table
    Write(c.table, c.text);
    LogCapture log;
    EXPECT_FALSE(Config().Load());
    // An earlier load may have set this flag, so a failed load has to clear it actively.
    EXPECT_FALSE(GameConfigManager::IsInit);
    ASSERT_TRUE(Config().LoadError().has_value());
    EXPECT_NE(Config().LoadError()->find(c.table), std::string::npos) << *Config().LoadError();
    EXPECT_NE(Config().LoadError()->find(c.key), std::string::npos) << *Config().LoadError();
    // The text kept in LoadError() must also reach the log, word for word.
    EXPECT_TRUE(log.Contains(*Config().LoadError()));
    EXPECT_FALSE(log.Contains("config init finish"));
    // No part of the configuration stays loaded.
    EXPECT_TRUE(Config().ActionConfig.empty());
    // Emptied so that the next case fails on its own table and the load after the loop can
    // succeed.
    Write(c.table, "[]");
  }
  // A corrected configuration loads again.
  EXPECT_TRUE(Config().Load());
  EXPECT_TRUE(GameConfigManager::IsInit);
  // A successful load has to clear the error kept from the failed one before it.
  EXPECT_FALSE(Config().LoadError().has_value());
}

TEST_F(ConfigLoaderTest, MissingOrMalformedTableStopsLoadingAndNamesTheTable) {
  // Each text breaks at a different depth: the outer shape, the row shape, the type of a value, a
  // number that does not fit its field, and the syntax itself. All must end in the same kind of
  // failure.
  const std::vector<std::string> texts = {
      R"({"id":1})",          // an object, not an array
      R"([1,2])",             // rows that are not objects
      R"([{"id":"seven"}])",  // a value of the wrong type
      R"([{"id":1.5}])",      // a fraction in an integer field
      R"([{"id":1},)",        // broken text
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Write("Config/mapConfig", text);
    EXPECT_FALSE(Config().Load());
    EXPECT_FALSE(GameConfigManager::IsInit);
    ASSERT_TRUE(Config().LoadError().has_value());
    EXPECT_NE(Config().LoadError()->find("Config/mapConfig"), std::string::npos) << *Config().LoadError();
  }
  // The map table is repaired first, so the error that follows can come only from the removed one.
  Write("Config/mapConfig", "[]");
  Remove("Config/goodsConfig");
  LogCapture log;
  EXPECT_FALSE(Config().Load());
  ASSERT_TRUE(Config().LoadError().has_value());
  EXPECT_EQ(*Config().LoadError(), "config table Config/goodsConfig is missing");
  EXPECT_TRUE(log.Contains("config table Config/goodsConfig is missing"));
  EXPECT_FALSE(GameConfigManager::IsInit);
}

// Levels start at 1 and rows at 0, so level n reads row n - 1, and a level past the end falls back
// to the last row.
TEST_F(ConfigLoaderTest, ItemTimeReadsItsLevelRowAndTheLastRowPastTheEnd) {
  Write("Config/itemConfig", R"([{"id":30101}])");
  Write("Config/itemDataConfig", R"([{"itemID":30101,"time":1},{"itemID":30101,"time":2},
                                     {"itemID":30101,"time":3}])");
  ASSERT_TRUE(Config().Load());
  const char* kPastEnd = "index的索引大于了array的长度，强制获取最后一位";

  LogCapture log;
  EXPECT_EQ(Config().GetItemCheckTime(ItemInRoom{30101, 1, {}}), 1.0f);
  EXPECT_EQ(Config().GetItemCheckTime(ItemInRoom{30101, 3, {}}), 3.0f);
  EXPECT_FALSE(log.Contains(kPastEnd));
  // Level 5 asks for index 4 of three rows, so the last row's time 3 is used and the fallback is
  // logged once. Level 3 above uses the last row legitimately and must log nothing.
  EXPECT_EQ(Config().GetItemCheckTime(ItemInRoom{30101, 5, {}}), 3.0f);
  EXPECT_EQ(log.Count(kPastEnd), 1u);

  // Saved records at a chosen level: level 0 (not bought) shows the time of level 1.
  const SavedRoom room{{{30101, 0}}};
  EXPECT_EQ(Config().GetItemCheckTime(room.items[0], room, 0), 1.0f);
  // The saved record still says level 0; the level passed as the last argument decides, so row 2
  // is read.
  EXPECT_EQ(Config().GetItemCheckTime(room.items[0], room, 2), 2.0f);
}

// An item's time is its own level time plus that of each bought item in the room whose interactID
// names it. The desk's time of 100 is large on purpose of contrast: adding it by mistake would be
// obvious in every result.
TEST_F(ConfigLoaderTest, SupportingItemAddsItsOwnLevelTimeOnceBought) {
  // The lamp (30102) supports the bed (30101); the desk (30103) supports nothing.
  Write("Config/itemConfig", R"([{"id":30101},{"id":30102,"interactID":[30101]},{"id":30103}])");
  Write("Config/itemDataConfig", R"([{"itemID":30101,"time":10},{"itemID":30101,"time":20},
                                     {"itemID":30102,"time":1},{"itemID":30102,"time":2},
                                     {"itemID":30103,"time":100}])");
  ASSERT_TRUE(Config().Load());

  struct Case {
    int32_t lampLv;
    float expected;
  };
  // The bed at level 2 takes 20. The lamp adds nothing at level 0, 1 at level 1 and 2 at level 2,
  // giving 20, 21 and 22.
  for (const Case& c : {Case{0, 20}, Case{1, 21}, Case{2, 22}}) {
    SCOPED_TRACE(c.lampLv);
    // The third field lists the other items in the room as id and level pairs.
    EXPECT_EQ(Config().GetItemCheckTime(ItemInRoom{30101, 2, {{30102, c.lampLv}, {30103, 1}}}), c.expected);
    const SavedRoom room{{{30101, 2}, {30102, c.lampLv}, {30103, 1}}};
    // The same room as saved records must give the same time, so both ways of asking stay in step.
    EXPECT_EQ(Config().GetItemCheckTime(room.items[0], room, 2), c.expected);
  }
  // The bed lists nobody, so the lamp's own time stands alone.
  const SavedRoom room{{{30101, 2}, {30102, 1}}};
  // Support runs one way: the lamp names the bed, so the bed's 20 is not added to the lamp's 1.
  EXPECT_EQ(Config().GetItemCheckTime(room.items[1], room, 1), 1.0f);
}

TEST_F(ConfigLoaderTest, ScheduleOfARoomIsTheFirstOfTheCurrentMapThatDrivesItsType) {
  // The schedules below are laid out for map 1, so the test is meaningless if another map is
  // current.
  ASSERT_EQ(Global::curMapID(), MapID::Tavrin);
  Write("Config/roomConfig", R"([{"id":301,"type":3},{"id":401,"type":4},{"id":501,"type":7}])");
  // Building 3 has one room, building 5 has two and building 9 has none; building 12, used below,
  // has no row at all.
  Write("Config/buildingConfig", R"([{"id":3,"roomIds":[301]},{"id":5,"roomIds":[501,301]},{"id":9}])");
  // Map 2 comes first in the file and also drives type 3; only the current map counts. In map 1
  // type 3 is driven by the sleep schedule (9 in the file, first) and by washing (1, second).
  Write("Config/schedule", R"([{"id":2,"schedule":[{"id":5,"impactRoomTypes":[3]}]},
                               {"id":1,"schedule":[{"id":9,"impactRoomTypes":[7,3]},
                                                   {"id":1,"impactRoomTypes":[3]}]}])");
  ASSERT_TRUE(Config().Load());
  const char* kSeveralRooms = "建筑包含多个room: 5, 取第一个建筑, 如需要请指定";

  LogCapture log;
  // Room 301 has type 3. In map 1 the schedules are tried in file order, and 9 lists types 7 and
  // 3, so it wins over 1.
  EXPECT_EQ(Config().GetScheduleByBuildingId(3, 301).id, 9);
  // Room 0 means that no room was chosen, so the building's own list supplies it. Building 3 has a
  // single room, so there is nothing to warn about.
  EXPECT_EQ(Config().GetScheduleByBuildingId(3, 0).id, 9);
  EXPECT_FALSE(log.Contains("建筑包含多个room"));
  // A type no schedule drives gives an empty record.
  const ActivitySchedule none = Config().GetScheduleByBuildingId(4, 401);
  EXPECT_EQ(none.id, 0);
  EXPECT_TRUE(none.name.empty());
  EXPECT_TRUE(none.impactRoomTypes.empty());
  // Several rooms: a warning and the first room.
  EXPECT_EQ(Config().GetScheduleByBuildingId(5, 0).id, 9);
  EXPECT_EQ(log.Count(kSeveralRooms), 1u);
  // A building without rooms or unknown to the table is reported, not read past its end.
  EXPECT_EQ(Config().GetScheduleByBuildingId(9, 0).id, 0);
  EXPECT_EQ(Config().GetScheduleByBuildingId(12, 0).id, 0);
  // Here the building is known but room 999 has no row, which again gives the empty record with id
  // 0.
  EXPECT_EQ(Config().GetScheduleByBuildingId(3, 999).id, 0);
}

// A time buff is looked up through the world hooks by uid, and it divides an item's time by the
// buff's value.
TEST_F(ConfigLoaderTest, TimeBuffAppliesToRoomsAndItemsOfABuffedBuilding) {
  Write("Config/itemConfig", R"([{"id":30101}])");
  Write("Config/itemDataConfig", R"([{"itemID":30101,"time":10}])");
  ASSERT_TRUE(Config().Load());
  // The uids nest: the room's is built from the building's and the item's from the room's, which
  // lets the lookup get from an item back to its room.
  const uint32_t building = Global::GetBuildingUid(BuildingID::Dormitory, 0);
  const uint32_t room = Global::GetRoomUid(building, 0);
  const uint32_t item = Global::GetItemUid(room, 1);

  // The hook below captures this variable by reference, so changing it later in the test changes
  // what the next lookup sees without installing the hook again.
  RoomInWorld buff{301, true, SpecialAwardType::TimeBuff, 2};
  std::vector<uint32_t> askedRooms;
  WorldHooks::Current().GetItem = [&](uint32_t uid) -> std::optional<ItemInRoom> {
    // Any uid but the one built above is reported as absent, which the last check of this test
    // relies on.
    if (uid != item) return std::nullopt;
    return ItemInRoom{30101, 1, {}};
  };
  WorldHooks::Current().GetRoom = [&](uint32_t uid) -> std::optional<RoomInWorld> {
    askedRooms.push_back(uid);
    return buff;
  };

  EXPECT_EQ(Config().TimeAddition(building), 1.0f);  // a building uid has no room bits
  EXPECT_TRUE(askedRooms.empty());
  EXPECT_EQ(Config().TimeAddition(room), 2.0f);
  EXPECT_EQ(Config().TimeAddition(item), 2.0f);
  EXPECT_EQ(askedRooms.back(), room);  // the item's room, item bits cleared
  // The table's time 10 divided by the factor 2 gives 5.
  EXPECT_EQ(Config().GetItemCheckTime(item), 5.0f);

  buff.BuffType = SpecialAwardType::MoneyBuff;
  // The value is still 2, but a buff of another kind leaves the time factor at 1.
  EXPECT_EQ(Config().TimeAddition(room), 1.0f);
  buff = RoomInWorld{301, false, SpecialAwardType::TimeBuff, 2};
  // Now the kind is right but the flag is false, so the factor is 1 and the full time of 10 comes
  // back.
  EXPECT_EQ(Config().GetItemCheckTime(item), 10.0f);

  LogCapture log;
  // The item hook returns no value for this uid, so the time is 0 and exactly one line is logged.
  EXPECT_EQ(Config().GetItemCheckTime(Global::GetItemUid(room, 2)), 0.0f);  // no such item
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ConfigLoaderTest, StaffKindsOfABuildingAndRoomTypes) {
  Write("Config/roleConfig", R"([{"id":8,"targetBuildIds":[3]},{"id":2,"targetBuildIds":[3,5,3]},
                                 {"id":5,"targetBuildIds":[5]}])");
  Write("Config/roomConfig", R"([{"id":301,"type":3}])");
  ASSERT_TRUE(Config().Load());

  std::vector<int32_t> ids;
  for (const RoleConfig& role : Config().GetRoleConfigByBuildingID(BuildingID::Dormitory)) ids.push_back(role.id);
  // Role 2 names building 3 twice and must still be listed once. The result follows the file, 8
  // before 2.
  EXPECT_EQ(ids, (std::vector<int32_t>{8, 2}));
  EXPECT_TRUE(Config().GetRoleConfigByBuildingID(BuildingID::Clinic).empty());

  EXPECT_EQ(Config().GetRoomType(RoomID::BedRoom), RoomType::SuShe);
  EXPECT_EQ(Config().GetRoomType(301), RoomType::SuShe);
  LogCapture log;
  // A room without a row gives the default type and a log line that names it.
  EXPECT_EQ(Config().GetRoomType(302), RoomType::Default);
  EXPECT_TRUE(log.Contains("Config/roomConfig has no room 302"));
}

}  // namespace
