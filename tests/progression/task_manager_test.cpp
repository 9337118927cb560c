// The task chain and the achievements of a map against small tables and a world made by hand: drawing
// in table order, progress from the world and from events, the red point, claims and the saved lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/game_data_fixture.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "progression/TaskManager.h"
#include "services/UserBehavior.h"
#include "types/WorldHooks.h"

namespace {

using game_data_test::GameDataTest;

TaskConfig Row(int32_t id, TaskType type, std::string targetData) {
  TaskConfig row;
  row.id = id;
  row.taskType = static_cast<int32_t>(type);
  row.targetData = std::move(targetData);
  return row;
}

engine::OrderedDict<int32_t, TaskConfig> Table(const std::vector<TaskConfig>& rows) {
  engine::OrderedDict<int32_t, TaskConfig> table;
  for (const TaskConfig& row : rows) table.Set(row.id, row);
  return table;
}

std::vector<int32_t> Ids(const std::vector<TaskData>& list) {
  std::vector<int32_t> ids;
  for (const TaskData& entry : list) ids.push_back(entry.id);
  return ids;
}

class TaskManagerTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    NewGame();
    MapData& map = Map();
    map.tasks.clear();
    map.achievements.clear();
    map.taskCompletedIds.clear();
    map.achievementCompletedIds.clear();
    WorldHooks& hooks = WorldHooks::Current();
    hooks.GetBuildingsOf = [this](BuildingID id) {
      std::vector<WorldBuilding> out;
      for (const WorldBuilding& b : buildings_)
        if (b.id == id) out.push_back(b);
      return out;
    };
    hooks.GetRoomsOf = [this](RoomID id) {
      std::vector<WorldRoom> out;
      for (const WorldRoom& r : rooms_)
        if (r.id == id) out.push_back(r);
      return out;
    };
  }
  void TearDown() override {
    WorldHooks::Current().GetBuildingsOf = nullptr;
    WorldHooks::Current().GetRoomsOf = nullptr;
    GameDataTest::TearDown();
  }

  // The current map's tables, bound and drawn as a map's start-up does.
  void Tables(const std::vector<TaskConfig>& tasks, const std::vector<TaskConfig>& achievements = {}) {
    GameConfigManager& config = GameConfigManager::instance();
    config.MapTaskConfig.Set(MapID::Tavrin, Table(tasks));
    config.MapAchievementDic.Set(MapID::Tavrin, Table(achievements));
    Manager().ResetTask(false);
  }
  static TaskManager& Manager() { return TaskManager::instance(); }
  static MapData& Map() { return GameDataManager::instance().GetMapData(); }

  std::vector<WorldBuilding> buildings_;
  std::vector<WorldRoom> rooms_;
};

// Every OnTaskRedPointShow value and the count of OnRefreshTaskUI, in order.
struct TaskEvents {
  TaskEvents()
      : red_(EventManager::OnTaskRedPointShow.Subscribe(
            Callback<bool>::Bind(this, [this](bool show) { red.push_back(show); }))),
        refresh_(EventManager::OnRefreshTaskUI.Subscribe(Callback<>::Bind(this, [this] { ++refreshes; }))) {}
  std::vector<bool> red;
  int refreshes = 0;

 private:
  Subscription red_;
  Subscription refresh_;
};

TEST_F(TaskManagerTest, EmptyTablesLeaveBothListsEmptyAndLowerTheRedPoint) {
  TaskEvents events;
  Tables({}, {});
  EXPECT_TRUE(Map().tasks.empty());
  EXPECT_TRUE(Map().achievements.empty());
  EXPECT_EQ(events.red, std::vector<bool>{false});
  EXPECT_EQ(events.refreshes, 1);
}

TEST_F(TaskManagerTest, TheChainDrawsInTableOrderSkippingClaimedRowsAndClaimingMovesOn) {
  Map().taskCompletedIds = {10};
  Tables({Row(10, TaskType::Graduation, "1"), Row(11, TaskType::Graduation, "2"), Row(12, TaskType::Graduation, "3")});
  EXPECT_EQ(Ids(Map().tasks), std::vector<int32_t>{11});
  EXPECT_EQ(Map().tasks[0].value, 0);  // the map's graduations so far
  Manager().FreshTasks();              // a second refill draws nothing while 11 is active
  EXPECT_EQ(Ids(Map().tasks), std::vector<int32_t>{11});

  // Claiming before the target only leaves the behaviour record.
  const size_t records = UserBehavior::instance().dataList().size();
  Manager().CompleteTask(11);
  EXPECT_EQ(Ids(Map().tasks), std::vector<int32_t>{11});
  EXPECT_EQ(UserBehavior::instance().dataList().size(), records + 1);

  TaskEvents events;
  Map().graduationNum = 2;
  Manager().UpdateNormalTask(TaskType::Graduation, 1);
  EXPECT_EQ(Map().tasks[0].value, 2);
  EXPECT_EQ(events.red, std::vector<bool>{true});
  Manager().CompleteTask(11);
  EXPECT_EQ(Ids(Map().tasks), std::vector<int32_t>{12});
  EXPECT_EQ(Map().taskCompletedIds, (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(Map().tasks[0].value, 2);  // recomputed at once: 2 of 3
  EXPECT_EQ(events.red, (std::vector<bool>{true, false}));

  // The end of the chain: the list stays empty.
  Map().graduationNum = 3;
  Manager().UpdateNormalTask(TaskType::Graduation, 1);
  Manager().CompleteTask(12);
  EXPECT_TRUE(Map().tasks.empty());
  EXPECT_EQ(Map().taskCompletedIds, (std::vector<int32_t>{10, 11, 12}));
}

TEST_F(TaskManagerTest, AchievementsRunThreeAtATimeAndCountOnlyTrainedSoldiersOfTheirLevel) {
  Tables({}, {Row(1, TaskType::TrainedSoldier, "2,3"), Row(2, TaskType::TrainedSoldier, "1,2"),
              Row(3, TaskType::TrainedSoldier, "10,1"), Row(4, TaskType::TrainedSoldier, "5,1"),
              Row(5, TaskType::TrainedSoldier, "5,1")});
  EXPECT_EQ(Ids(Map().achievements), (std::vector<int32_t>{1, 2, 3}));
  TaskEvents events;
  Manager().UpdateTrainedSoldier(2);  // below the level of achievement 1
  EXPECT_EQ(Map().achievements[0].value, 0);
  EXPECT_EQ(Map().achievements[1].value, 1);
  EXPECT_EQ(Map().achievements[2].value, 1);
  EXPECT_TRUE(events.red.empty());  // achievements raise no red point and ask for no redraw
  EXPECT_EQ(events.refreshes, 0);

  Manager().CompleteAchievement(1);  // not reached: stays
  Manager().CompleteAchievement(2);
  EXPECT_EQ(Ids(Map().achievements), (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(Map().achievementCompletedIds, std::vector<int32_t>{2});
  // A soldier finishing trains no task.
  Tables({Row(7, TaskType::TrainedSoldier, "1,1")},
         {Row(1, TaskType::TrainedSoldier, "2,3"), Row(3, TaskType::TrainedSoldier, "10,1"),
          Row(4, TaskType::TrainedSoldier, "5,1")});
  Manager().UpdateTrainedSoldier(5);
  EXPECT_EQ(Map().tasks[0].value, 0);
}

TEST_F(TaskManagerTest, BuildingsAndRoomsCountWhatTheWorldHasBuiltAndRaiseTheRedPointOnce) {
  buildings_ = {{BuildingID::Dormitory, 0, true}, {BuildingID::Dormitory, 1, false}};
  Tables({Row(1, TaskType::BuildBuilding, "3,2")});
  EXPECT_EQ(Map().tasks[0].value, 1);
  TaskEvents events;
  buildings_[1].IsBuilt = true;
  Manager().UpdateBuildBuildingTask();
  Manager().UpdateBuildBuildingTask();  // reached again: no second red point
  EXPECT_EQ(Map().tasks[0].value, 2);
  EXPECT_EQ(events.red, std::vector<bool>{true});
  EXPECT_EQ(events.refreshes, 2);
  Manager().UpdateBuildRoomTask();  // no active task of that type: nothing broadcast
  EXPECT_EQ(events.refreshes, 2);

  // A room counts when it and its building are built.
  rooms_ = {{RoomID::BedRoom, 0, true, {}, BuildingID::Dormitory, 0, true},
            {RoomID::BedRoom, 1, true, {}, BuildingID::Dormitory, 1, false},
            {RoomID::BedRoom, 0, false, {}, BuildingID::Dormitory, 1, true}};
  Map().taskCompletedIds = {1};
  Map().tasks.clear();
  Tables({Row(1, TaskType::BuildBuilding, "3,2"), Row(2, TaskType::BuildRoom, "301,2")});
  EXPECT_EQ(Map().tasks[0].value, 1);

  // A room id the world does not have keeps the value, logged.
  rooms_.clear();
  Map().tasks[0].value = 7;
  engine::LogCapture log;
  Manager().UpdateBuildRoomTask();
  EXPECT_EQ(Map().tasks[0].value, 7);
  EXPECT_TRUE(log.Contains("任务-id:2没有找到房间 + roomID: 301"));
}

TEST_F(TaskManagerTest, ItemLevelsCountInBuiltRoomsOfBuiltBuildingsOnly) {
  auto bed = [](int32_t index, int32_t lv) { return WorldItem{ItemID::Chuang, index, lv}; };
  rooms_ = {{RoomID::BedRoom, 0, true, {}, BuildingID::Dormitory, 0, true, {bed(0, 2), bed(1, 1), bed(2, 3)}},
            {RoomID::BedRoom, 1, false, {}, BuildingID::Dormitory, 0, true, {bed(0, 3)}},
            {RoomID::BedRoom, 0, true, {}, BuildingID::Dormitory, 1, false, {bed(0, 3)}}};
  Tables({Row(1, TaskType::LvUpItem, "301,30101,3,2")});
  EXPECT_EQ(Map().tasks[0].value, 2);  // levels 2 and 3 of the first room
  TaskEvents events;
  rooms_[0].items[1].Lv = 2;
  Manager().UpdateLvUpItemTask();
  EXPECT_EQ(Map().tasks[0].value, 3);
  EXPECT_EQ(events.red, std::vector<bool>{true});
}

TEST_F(TaskManagerTest, HiresItemUsesAndMapUnlocksAdvanceTheirTasks) {
  // Staff hired by hand in built buildings: the saved canteen has two cooks.
  Tables({Row(1, TaskType::HireWorker, "7,3")});
  EXPECT_EQ(Map().tasks[0].value, 2);
  GameDataManager::instance().GetBuildingData(BuildingID::Canteen, 0).workers.push_back(7);
  Manager().UpdateHireWorkerTask();
  EXPECT_EQ(Map().tasks[0].value, 3);

  // Finished uses of the listed items; other items change nothing but still ask for a redraw.
  Map().tasks.clear();
  Tables({Row(2, TaskType::CompleteEvent, "30101|30102,5")});
  TaskEvents events;
  Manager().UpdateCompleteEventTask(static_cast<ItemID>(40101));
  EXPECT_EQ(Map().tasks[0].value, 0);
  EXPECT_EQ(events.refreshes, 1);
  for (int i = 0; i < 3; ++i) Manager().UpdateCompleteEventTask(ItemID::Chuang);
  for (int i = 0; i < 2; ++i) Manager().UpdateCompleteEventTask(static_cast<ItemID>(30102));
  EXPECT_EQ(Map().tasks[0].value, 5);
  EXPECT_EQ(events.red, std::vector<bool>{true});

  // A map unlock counts 1 whatever the map; a map without a record is not unlocked.
  Map().tasks.clear();
  Tables({Row(3, TaskType::UnLockMap, "2")});
  EXPECT_EQ(Map().tasks[0].value, 0);
  GameDataManager::instance().UnLockMap(2);
  Manager().UpdateUnLockMap();
  EXPECT_EQ(Map().tasks[0].value, 1);
  Map().tasks.clear();
  Tables({Row(4, TaskType::UnLockMap, "3")});
  EXPECT_EQ(Map().tasks[0].value, 0);
}

TEST_F(TaskManagerTest, ASavedIdTheTableNoLongerHoldsStaysActiveAndIsSkipped) {
  Map().tasks = {TaskData{99, 4}};
  Tables({Row(1, TaskType::Graduation, "1")});
  EXPECT_EQ(Ids(Map().tasks), std::vector<int32_t>{99});  // a full list draws nothing
  Manager().CompleteTask(99);
  EXPECT_EQ(Ids(Map().tasks), std::vector<int32_t>{99});
  // A list over its capacity is left as it is.
  Map().tasks = {TaskData{1, 0}, TaskData{99, 0}};
  Manager().FreshTasks();
  EXPECT_EQ(Ids(Map().tasks), (std::vector<int32_t>{1, 99}));
  Map().achievements = {TaskData{98, 0}};
  Manager().UpdateTrainedSoldier(1);
  Manager().CompleteAchievement(98);
  EXPECT_EQ(Ids(Map().achievements), std::vector<int32_t>{98});
}

TEST_F(TaskManagerTest, ProgressPushedBeforeAStartUpsRebindLandsInTheLiveRecordAndIsKept) {
  Tables({Row(1, TaskType::CompleteEvent, "30101,5")});
  Manager().UpdateCompleteEventTask(ItemID::Chuang);
  ASSERT_TRUE(GameDataManager::instance().SaveGame());
  // A new start reads the saved game into new records; item uses arrive before the start-up rebinds
  // the manager and refills.
  Load();
  Manager().UpdateCompleteEventTask(ItemID::Chuang);
  Manager().UpdateCompleteEventTask(ItemID::Chuang);
  EXPECT_EQ(Map().tasks[0].value, 3);
  Manager().ResetTask(false);
  EXPECT_EQ(Ids(Map().tasks), std::vector<int32_t>{1});
  EXPECT_EQ(Map().tasks[0].value, 3);
}

}  // namespace
