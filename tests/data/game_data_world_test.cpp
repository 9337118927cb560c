// Lookups of the saved world: results, log texts and placeholders.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventManager.h"
#include "game_data_fixture.h"

namespace {

using game_data_test::EventCounter;
using game_data_test::GameDataTest;

// The id lists further down write these as 3 and 4. In the current map the dormitory has slots 0
// and 1 of the buildings list, and the canteen has slot 2.
constexpr BuildingID kDorm = BuildingID::Dormitory;
constexpr BuildingID kCanteen = BuildingID::Canteen;

}  // namespace

// Addresses are compared rather than values, so a getter that returned a copy would fail even with
// equal contents.
TEST_F(GameDataTest, LookupsHandOutTheLiveRecordsOfTheTree) {
  GameDataManager& data = NewGame();
  MapData& map = data.GetMapData();
  EXPECT_EQ(&map, &data.GetData().maps[0]);
  EXPECT_EQ(&data.GetBuildingData(kCanteen, 0), &map.buildings[2]);
  EXPECT_EQ(data.GetBuildingsData(kDorm), (std::vector<BuildingData*>{&map.buildings[0], &map.buildings[1]}));
  EXPECT_EQ(data.GetRoomData(kDorm, 0, 1), &map.buildings[0].rooms[1]);
  EXPECT_EQ(data.GetRoomDatas(RoomID::BedRoom).size(), 3u);
  ItemData* bed = data.GetItemData(kDorm, 0, 0, 1);
  ASSERT_EQ(bed, &map.buildings[0].rooms[0].items[1]);
  // An item uid is the room's uid extended by the item index. The same number therefore also finds
  // the room and the building that hold the item, as the next three checks show.
  const uint32_t uid = Global::GetItemUid(Global::GetRoomUid(kDorm, 0, 0), 1);
  EXPECT_EQ(data.GetItemData(uid), bed);
  EXPECT_EQ(data.GetRoomData(uid), &map.buildings[0].rooms[0]);
  EXPECT_EQ(&data.GetBuildingData(uid), &map.buildings[0]);
  // Writing through the pointer and then finding the new level in the JSON of the whole state
  // shows that callers edit exactly what gets saved.
  bed->Lv = 3;
  EXPECT_NE(engine::ToJsonText(data.GetData()).find(R"({"id":30101,"Lv":3})"), std::string::npos);
  // This index counts among slots of the same building id: buildings[1] is the second dormitory,
  // giving 1, and buildings[2] the first canteen, giving 0. GetBuildingSaveIdx goes the other way,
  // from id and index to the position in the whole list, here 2.
  EXPECT_EQ(data.GetBuildingIndex(map.buildings[1]), 1);
  EXPECT_EQ(data.GetBuildingIndex(map.buildings[2]), 0);
  EXPECT_EQ(data.GetBuildingSaveIdx(kCanteen, 0), 2);
  EXPECT_EQ(data.GetBuiltRoomNumInBuilding(kDorm, 0, RoomID::BedRoom), 1);
  EXPECT_TRUE(data.GetRoomDatas(static_cast<RoomID>(999)).empty());
  EXPECT_TRUE(data.GetItemDatas(static_cast<ItemID>(999)).empty());
}

TEST_F(GameDataTest, MissesAreLoggedAndGivePlaceholdersOrNone) {
  GameDataManager& data = NewGame();
  engine::LogCapture log;

  BuildingData& missing = data.GetBuildingData(kDorm, 5);
  EXPECT_TRUE(log.Contains("想要获取:Dormitory->5 没有获取到。"));
  EXPECT_EQ(missing.id, -1);
  EXPECT_EQ(missing.isBuilt, -1);
  EXPECT_TRUE(missing.rooms.empty());
  EXPECT_TRUE(missing.workers.empty());
  missing.isBuilt = 1;  // writes to a placeholder are lost
  // A negative index is a miss as well. isBuilt is -1 again despite the write above, so callers
  // must check id for -1 before they store anything.
  EXPECT_EQ(data.GetBuildingData(kDorm, -1).isBuilt, -1);
  EXPECT_TRUE(log.Contains("想要获取:Dormitory->-1 没有获取到。"));
  EXPECT_EQ(data.GetBuildingData(static_cast<BuildingID>(7), 0).id, -1);
  EXPECT_TRUE(log.Contains("想要获取:7->0 没有获取到。"));  // an id without a member name shows its number
  // Two dormitories are saved, so index 2 is the first one past the end.
  EXPECT_EQ(data.GetBuildingSaveIdx(kDorm, 2), -1);
  EXPECT_EQ(data.GetBuildingIndex(missing), -1);

  // The log counts rooms and items from 1 but building slots from 0: room index 2 is reported as
  // the 3rd room of Dormitory-0.
  EXPECT_EQ(data.GetRoomData(kDorm, 0, 2), nullptr);
  EXPECT_TRUE(log.Contains("获取:Dormitory-0里的第3个房间失败"));
  EXPECT_EQ(data.GetItemData(kDorm, 1, 0, 5), nullptr);
  EXPECT_TRUE(log.Contains("获取:Dormitory-1里的第1个房间的第6物品失败"));
  // When the room itself is missing, the item lookup still returns null and reports room and item
  // together.
  EXPECT_EQ(data.GetItemData(kCanteen, 0, 4, 0), nullptr);
  EXPECT_TRUE(log.Contains("获取:Canteen-0里的第5个房间的第1物品失败"));

  EXPECT_TRUE(data.GetBuildingsData(static_cast<BuildingID>(7)).empty());
  EXPECT_TRUE(log.Contains("没有找到 bid相关 building ：7"));

  // A miss does not create the map: the hour written here is not found by the next lookup, and the
  // state still holds two maps.
  MapData& unsaved = data.GetMapData(static_cast<MapID>(9));
  EXPECT_EQ(unsaved.id, -1);
  unsaved.offLineHour = 5;
  EXPECT_EQ(data.GetOfflineHour(static_cast<MapID>(9)), -1);
  EXPECT_EQ(data.GetData().maps.size(), 2u);
}

TEST_F(GameDataTest, SeveralBuildingIdsJoinTheirSlotsInListOrder) {
  GameDataManager& data = NewGame();
  MapData& map = data.GetMapData();
  BuildingData* dorm0 = &map.buildings[0];
  BuildingData* dorm1 = &map.buildings[1];
  BuildingData* canteen = &map.buildings[2];
  struct Case {
    std::vector<int32_t> bids;
    std::vector<BuildingData*> slots;
  };
  // Id 7 has no slot and adds nothing, and a repeated id adds its slots once. {4, 3} puts the
  // canteen first although it is saved after the dormitories, so the order of the ids decides and
  // not that of the save.
  const Case cases[] = {
      {{7, 3}, {dorm0, dorm1}},
      {{4, 3}, {canteen, dorm0, dorm1}},
      {{3, 7, 4}, {dorm0, dorm1, canteen}},
      {{3, 3}, {dorm0, dorm1}},
  };
  for (const Case& c : cases) EXPECT_EQ(data.GetBuildingsData(c.bids), c.slots);
  engine::LogCapture log;
  // With no match for the whole list the result is empty, and the log text is the one for several
  // ids.
  EXPECT_TRUE(data.GetBuildingsData(std::vector<int32_t>{7, 9}).empty());
  EXPECT_TRUE(log.Contains("没有找到 bids相关 building"));
}

// Slots are visited in order and haveWork covers just those visited, so workers behind the first
// built slot do not show. The worker count instead adds up every built slot.
TEST_F(GameDataTest, IsBuildingBuiltStopsAtTheFirstBuiltSlot) {
  GameDataManager& data = NewGame();
  struct Slot {
    int32_t isBuilt;
    std::vector<int32_t> workers;
  };
  struct Case {
    Slot first, second;
    bool built, haveWork;
    int32_t builtWorkers;
  };
  // In the first row the unbuilt slot's worker sets haveWork before the built slot ends the
  // search, yet counts 0 as built staff. In the second the search ends at once and misses the
  // worker behind. In the third nothing is built, -1 included, so both slots are visited. The last
  // counts 2 + 1 = 3.
  const Case cases[] = {
      {{0, {8}}, {1, {}}, true, true, 0},
      {{1, {}}, {0, {8}}, true, false, 0},
      {{0, {}}, {-1, {8}}, false, true, 0},
      {{1, {8, 8}}, {1, {8}}, true, true, 3},
  };
  for (const Case& c : cases) {
    std::vector<BuildingData*> slots = data.GetBuildingsData(kDorm);
    slots[0]->isBuilt = c.first.isBuilt;
    slots[0]->workers = c.first.workers;
    slots[1]->isBuilt = c.second.isBuilt;
    slots[1]->workers = c.second.workers;
    // Starting from the opposite value proves that the call writes haveWork in both directions.
    bool haveWork = !c.haveWork;
    EXPECT_EQ(data.IsBuildingBuilt(kDorm, haveWork), c.built);
    EXPECT_EQ(haveWork, c.haveWork);
    EXPECT_EQ(data.GetBuildingWorkerNum(kDorm), c.builtWorkers);
  }
}

TEST_F(GameDataTest, StaffCountsOverBuiltSlots) {
  GameDataManager& data = NewGame();
  const RoleConfig& cook = *GameConfigManager::instance().RoleConfig.Find(RoleID::ChuShi);
  EXPECT_EQ(data.GetWorkerNumById(RoleID::ChuShi), 2);
  // No expected result is -1, so a value that the call failed to write would show up.
  int32_t built = -1, cur = -1, sum = -1;
  double cost = -1;
  data.GetBuildingAboutWorkers(cook, built, cur, sum, cost);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(cur, 2);
  EXPECT_EQ(sum, 2);  // the stove has two cook points
  EXPECT_DOUBLE_EQ(cost, 5.0);

  // An unbought stove offers no points, an unbuilt building counts for nothing.
  data.GetItemData(kCanteen, 0, 0, 0)->Lv = 0;
  data.GetBuildingAboutWorkers(cook, built, cur, sum, cost);
  EXPECT_EQ(sum, 0);
  // The lookup returns a reference into the save, so this assignment changes what the next count
  // sees.
  data.GetBuildingData(kCanteen, 0).isBuilt = 0;
  data.GetBuildingAboutWorkers(cook, built, cur, sum, cost);
  EXPECT_EQ(built, 0);
  EXPECT_EQ(cur, 0);
  EXPECT_DOUBLE_EQ(cost, 0);
  EXPECT_EQ(data.GetWorkerNumById(RoleID::ChuShi), 0);
}

TEST_F(GameDataTest, TotalItemLevelStaysWithinZeroAndTheMaximum) {
  GameDataManager& data = NewGame();
  // The figures below build on these two: 4 + 7 = 11, then 11 + 5 = 16 is cut to 14, and 14 - 100
  // is raised to 0.
  ASSERT_EQ(data.MapTotalLv(1), 4);
  ASSERT_EQ(data.MapTotalMaxLv(1), 14);
  EventCounter<> stars(EventManager::OnMapStarChange);
  data.ChangeTotalLv(7);
  EXPECT_EQ(data.MapTotalLv(1), 11);
  data.ChangeTotalLv(5);  // 3 below the maximum
  EXPECT_EQ(data.MapTotalLv(1), 14);
  data.ChangeTotalLv(-100);
  EXPECT_EQ(data.MapTotalLv(1), 0);
  // A bought building adds its built rooms' levels, a bought room its own whether marked built or not.
  data.ChangeTotalLv(kDorm, 0);
  EXPECT_EQ(data.MapTotalLv(1), 3);
  data.ChangeTotalLv(kDorm, 0, 1);
  EXPECT_EQ(data.MapTotalLv(1), 4);
  // Five calls give five events, including the two whose change was cut at a limit.
  EXPECT_EQ(stars.count, 5);
  // The changes went to the current map alone.
  EXPECT_EQ(data.MapTotalLv(2), 1);
}

TEST_F(GameDataTest, GetMinPropertyNamesTheNeedsWhoseAverageIsBelow100) {
  GameDataManager& data = NewGame();
  struct Case {
    std::vector<std::vector<float>> students;
    std::vector<int32_t> low;
  };
  // The fifth property is not reported: it averages 0 in the first three rows and index 4 is
  // missing from each result. An average of exactly 100 is not low, and without students the list
  // is empty.
  const Case cases[] = {
      {{{10, 150, 150, 150, 0}, {20, 150, 150, 150, 0}}, {0}},
      {{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, {0, 1, 2, 3}},
      {{{150, 99, 100, 199, 0}, {50, 100, 100, 0, 0}}, {1, 3}},  // averages 100, 99.5, 100, 99.5
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<StudentData>& students = data.GetMapData().students;
    students.clear();
    for (size_t i = 0; i < c.students.size(); ++i)
      students.push_back(StudentData{static_cast<uint32_t>(i + 1), c.students[i], 0});
    EXPECT_EQ(data.GetMinProperty(), c.low);
  }
}

TEST_F(GameDataTest, StudentsAndSoldiersAreStoredInTheCurrentMap) {
  GameDataManager& data = NewGame();
  data.UpdateStudentData(11, {1, 1, 1, 1, 1}, 0);
  data.UpdateStudentData(22, {2, 2, 2, 2, 2}, 1);
  // The uid decides between adding and replacing, so a second update of 11 leaves two students.
  data.UpdateStudentData(11, {9, 9, 9, 9, 9}, 1);
  // This refers to the live list, so the removals below show without fetching it again.
  const std::vector<StudentData>& students = data.GetMapData().students;
  ASSERT_EQ(students.size(), 2u);
  EXPECT_EQ(students[0].registerUid, 11u);  // replaced in place
  EXPECT_EQ(students[0].property, (std::vector<float>{9, 9, 9, 9, 9}));
  EXPECT_EQ(students[0].sex, 1);
  // Removing an unknown uid changes nothing.
  data.RemoveStudent(33);
  EXPECT_EQ(students.size(), 2u);
  data.RemoveStudent(11);
  ASSERT_EQ(students.size(), 1u);
  EXPECT_EQ(students[0].registerUid, 22u);
  EXPECT_TRUE(data.GetMapData(static_cast<MapID>(2)).students.empty());

  data.UpdateSoldierData(1, 42.5f);
  EXPECT_EQ(data.GetMapData().soldiers[0].trainingValue, 42.5f);
  engine::LogCapture log;
  data.UpdateSoldierData(9, 1);
  EXPECT_TRUE(log.Contains("存档里没有士兵:9"));

  data.SetGuideStepId(99);
  EXPECT_EQ(data.GetGuideStepId(), 99);
  data.SetOfflineTime("2026/2/2 2:02:02");
  EXPECT_EQ(data.GetOfflineTime(), "2026/2/2 2:02:02");
  // The hour is set for the map named in the call, so the other map keeps its 8.
  data.SetOfflineHour(static_cast<MapID>(2), 21);
  EXPECT_EQ(data.GetOfflineHour(static_cast<MapID>(2)), 21);
  EXPECT_EQ(data.GetOfflineHour(MapID::Tavrin), 8);
}
