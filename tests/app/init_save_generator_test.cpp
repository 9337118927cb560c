/*
 * Checks the generator that turns an academy layout and the configuration tables into the save a
 * new game starts from. The layout says what is unlocked, built and at which level, the tables say
 * which maps, rooms and items exist, and an optional previous save supplies what the layout leaves
 * open. Contradictions come back as text in a problems list that the caller passes in. The last
 * test runs the same path over the shipped files and compares the resulting text with the shipped
 * save.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/tools/InitSaveGenerator.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Map 1 is described by the layouts below and map 2 by none of them, so both paths run. Building 3
// has room 301 with two items and room 302 with one, which gives the ids and counts the tests
// expect.
GameConfigTables SmallTables() {
  GameConfigTables t;
  t.MapConfig[static_cast<MapID>(1)] = MapConfig{1, "text_10", "text_11", 0, 0};
  t.MapConfig[static_cast<MapID>(2)] = MapConfig{2, "text_12", "text_13", 99999, 0};
  ::BuildingConfig dorm;
  dorm.id = 3;
  dorm.roomIds = {301, 302};
  t.BuildingConfig[static_cast<BuildingID>(3)] = dorm;
  ::RoomConfig bedroom;
  bedroom.id = 301;
  bedroom.itemIDs = {30101, 30102};
  t.RoomConfig[301] = bedroom;
  ::RoomConfig wash;
  wash.id = 302;
  wash.itemIDs = {30201};
  t.RoomConfig[302] = wash;
  // Three rows per item make 3 the highest level, so level 4 in a layout is reported as outside
  // 0..3.
  for (int item : {30101, 30102, 30201})
    t.ItemDataConfigDic[static_cast<ItemID>(item)] = std::vector<::ItemDataConfig>(3);
  return t;
}

}  // namespace

// The layout states less than the tables hold, and the generator has to fill the gaps: map 2, room
// 302, the second item of room 301 and the rooms of the unbuilt slot still appear in the save.
TEST(InitSaveGenerator, EveryMapAndSlotInTableOrderWithStartingLevels) {
  AcademyLayout layout;
  layout.money = 2000;
  layout.diamond = 10;
  // Map 1 is unlocked with two slots of building 3. The first is built and gives one built room
  // with a single level, which lands on the room's first item; the second is unbuilt and names no
  // rooms.
  layout.maps = {LayoutMap{1, 1, 8, {LayoutBuilding{3, 1, {LayoutRoom{1, {1}}}}, LayoutBuilding{3, 0, {}}}}};
  std::vector<std::string> problems;
  SaveData s = BuildInitialSave(layout, SmallTables(), problems);
  EXPECT_TRUE(problems.empty());
  // Fatal on failure, because the lines below index into the list.
  ASSERT_EQ(s.maps.size(), 2u);
  EXPECT_EQ(s.money, 2000);
  EXPECT_EQ(s.guideStepId, 1);
  const MapData& m = s.maps[0];
  EXPECT_EQ(m.isUnLocked, 1);
  EXPECT_EQ(s.maps[1].isUnLocked, 0);
  EXPECT_TRUE(s.maps[1].buildings.empty());
  ASSERT_EQ(m.buildings.size(), 2u);
  const BuildingData& first = m.buildings[0];
  EXPECT_EQ(first.isBuilt, 1);
  ASSERT_EQ(first.rooms.size(), 2u);
  EXPECT_EQ(first.rooms[0].id, 301);
  EXPECT_EQ(first.rooms[0].isBuilt, 1);
  EXPECT_EQ(first.rooms[0].items[0].Lv, 1);
  EXPECT_EQ(first.rooms[0].items[1].Lv, 0);
  EXPECT_EQ(first.rooms[1].isBuilt, 0);
  EXPECT_EQ(first.rooms[1].items[0].id, 30201);
  EXPECT_EQ(m.buildings[1].isBuilt, 0);
  EXPECT_EQ(m.buildings[1].rooms.size(), 2u);
  // The text reads back as the same save.
  auto back = engine::FromJsonText<SaveData>(InitialSaveText(s));
  ASSERT_TRUE(back.has_value());
  // Comparing the texts covers each field the serializer writes and needs no equality operator on
  // SaveData.
  EXPECT_EQ(engine::ToJsonText(*back), engine::ToJsonText(s));
}

// One run has to report all four faults, so the generator may not stop at the first. The returned
// save is ignored here.
TEST(InitSaveGenerator, ReportsEveryInconsistency) {
  AcademyLayout layout;
  layout.maps = {LayoutMap{1,
                           1,
                           8,
                           {LayoutBuilding{3, 0, {LayoutRoom{1, {4}}}},  // built room in unbuilt building, level 4 > 3
                            LayoutBuilding{99, 1, {}}}},                 // no such building
                 LayoutMap{7, 0, 8, {}}};                                // no such map
  std::vector<std::string> problems;
  BuildInitialSave(layout, SmallTables(), problems);
  // Looks for a fragment within the messages, so the tests fix the telling part of the wording and
  // not the whole line.
  auto has = [&](const std::string& text) {
    for (auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("built in an unbuilt building"));
  EXPECT_TRUE(has("level 4 outside 0..3"));
  EXPECT_TRUE(has("no row in the building table"));
  EXPECT_TRUE(has("layout map 7"));
}

TEST(InitSaveGenerator, KeepsWhatTheLayoutDoesNotStateFromThePreviousSave) {
  AcademyLayout layout;
  layout.money = 500;
  layout.guideStepId = 4;
  layout.maps = {LayoutMap{1, 1, 6, {LayoutBuilding{3, 1, {LayoutRoom{1, {2}}}}, LayoutBuilding{3, 0, {}}}}};
  // Money and guide step differ from the layout's, 1 against 500 and 99 against 4, so a value
  // taken from the wrong side shows.
  SaveData previous;
  previous.money = 1;
  previous.guideStepId = 99;
  previous.completeGuideIds = {7};
  previous.lastLoginDate = "2026/1/2";
  MapData old;
  old.id = 1;
  old.merit = 12;
  old.population = 30;
  old.graduationNum = 2;
  old.doubleIncomeTime = 90;
  old.tasks = {TaskData{5, 3}, TaskData{6, 0}};
  old.taskCompletedIds = {1, 2};
  old.students = {StudentData{0x03100000u, {1, 2}, 1}};
  BuildingData staffed;
  staffed.id = 3;
  staffed.workers = {8};
  BuildingData otherKind;
  otherKind.id = 5;
  otherKind.workers = {5};
  // Slot 0 holds building 3 in both saves and keeps worker 8. Slot 1 held building 5 and the
  // layout now puts building 3 there, so worker 5 must not carry over.
  old.buildings = {staffed, otherKind};
  MapData stray;  // a map id no map has, as an earlier faulty run wrote
  stray.id = 0;
  // The stray map comes first, so pairing maps by position instead of by id would give map 1 the
  // empty record and map 2 the merit of 12.
  previous.maps = {stray, old};

  std::vector<std::string> problems;
  engine::LogCapture log;
  SaveData s = BuildInitialSave(layout, SmallTables(), problems, &previous);
  // A map dropped from the previous save is only logged; it does not count as a problem.
  EXPECT_TRUE(problems.empty());
  EXPECT_TRUE(log.Contains("map 0 is in no row of the map table; it is left out"));
  // What the layout states is generated.
  EXPECT_EQ(s.money, 500);
  EXPECT_EQ(s.guideStepId, 4);
  ASSERT_EQ(s.maps.size(), 2u);
  const MapData& m = s.maps[0];
  EXPECT_EQ(m.id, 1);
  EXPECT_EQ(m.offLineHour, 6);
  ASSERT_EQ(m.buildings.size(), 2u);
  EXPECT_EQ(m.buildings[0].rooms[0].items[0].Lv, 2);
  // The rest is kept: tasks with their ids and values, merit, population, students, staff of the same slot.
  EXPECT_EQ(m.merit, 12);
  EXPECT_EQ(m.population, 30);
  EXPECT_EQ(m.graduationNum, 2);
  EXPECT_EQ(m.doubleIncomeTime, 90);
  ASSERT_EQ(m.tasks.size(), 2u);
  EXPECT_EQ(m.tasks[0].id, 5);
  EXPECT_EQ(m.tasks[0].value, 3);
  EXPECT_EQ(m.taskCompletedIds, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(m.students.size(), 1u);
  EXPECT_EQ(m.students[0].registerUid, 0x03100000u);
  EXPECT_EQ(m.buildings[0].workers, (std::vector<int32_t>{8}));
  EXPECT_TRUE(m.buildings[1].workers.empty()) << "the second slot held another kind of building";
  EXPECT_EQ(s.completeGuideIds, (std::vector<int32_t>{7}));
  EXPECT_EQ(s.lastLoginDate, "2026/1/2");
  // A map the previous save lacks starts as a new game's map; no map 0 is written.
  EXPECT_EQ(s.maps[1].id, 2);
  EXPECT_EQ(s.maps[1].merit, 0);
  // Neither the layout nor the previous save gives map 2 this value, so 8 is the default.
  EXPECT_EQ(s.maps[1].offLineHour, 8);

  // Run again over its own output: the same text, not one map more.
  std::vector<std::string> again;
  // The first result is now the previous save. A list that grew or a value that was added up on
  // each run would make the two texts differ.
  SaveData twice = BuildInitialSave(layout, SmallTables(), again, &s);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(InitialSaveText(twice), InitialSaveText(s));
}

TEST(InitSaveGenerator, RefusesWhatDoesNotFitThePlaceIdentifiers) {
  GameConfigTables tables = SmallTables();
  ::ItemConfig crowded;
  crowded.id = 30201;
  crowded.points.resize(16);  // a point index has room for 15
  // Item 30201 stands in room 302, the second room of building 3. Rooms count from 0, hence "room
  // 1" in the expected message.
  tables.ItemConfig[30201] = crowded;
  AcademyLayout layout;
  // Sixteen slots have the indexes 0 to 15: slot 14 is the last that fits and slot 15 the first
  // that does not.
  layout.maps = {LayoutMap{1, 1, 8, std::vector<LayoutBuilding>(16, LayoutBuilding{3, 0, {}})}, LayoutMap{0, 0, 8, {}}};
  std::vector<std::string> problems;
  BuildInitialSave(layout, tables, problems);
  auto has = [&](const std::string& text) {
    for (auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("map 1 building slot 15 (building 3): index 15 among its id does not fit"));
  // The text runs on to "index" because slot 14 may still be named in a message about the points
  // of item 30201.
  EXPECT_FALSE(has("building slot 14 (building 3): index"));
  EXPECT_TRUE(has("map 1 building slot 0 (building 3) room 1 item 30201: its 16 points do not fit"));
  EXPECT_TRUE(has("layout map 0: a map id must be positive"));
}

// A missing file leaves both the save and the error empty, while an unreadable one sets the error
// alone, so a caller can tell a first run from a damaged save.
TEST(InitSaveGenerator, PreviousSaveMissingIsAFirstRunAndDamagedIsRefused) {
  const auto dir = std::filesystem::temp_directory_path() / ("academy-initsave-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  PreviousSave none = LoadPreviousSave(dir / "absent.json");
  EXPECT_FALSE(none.save.has_value());
  EXPECT_FALSE(none.error.has_value());
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read back. The JSON breaks off inside an array.
  std::ofstream(dir / "damaged.json") << "{\"maps\": [";
  PreviousSave damaged = LoadPreviousSave(dir / "damaged.json");
  EXPECT_FALSE(damaged.save.has_value());
  ASSERT_TRUE(damaged.error.has_value());
  EXPECT_NE(damaged.error->find("damaged.json"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(InitSaveGenerator, ShippedInitialSaveIsTheGeneratorsOutput) {
  auto layout = LoadAcademyLayout(ACADEMY_SOURCE_DIR "/src/app/tools/layout/academy.json");
  ASSERT_TRUE(layout.has_value());
  engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
  GameConfigManager& config = GameConfigManager::instance();
  ASSERT_TRUE(config.Load()) << config.LoadError().value_or("");
  PreviousSave previous = LoadPreviousSave(ACADEMY_ASSETS_DIR "/Config/initSaveConfig.json");
  ASSERT_TRUE(previous.save.has_value()) << previous.error.value_or("");
  std::vector<std::string> problems;
  // The shipped save serves as its own previous save. Values the layout does not state therefore
  // pass through, and a difference in the text comes from what the generator determines itself.
  SaveData save = BuildInitialSave(*layout, config, problems, &*previous.save);
  // Each problem becomes a failure of its own, and the comparison below still runs.
  for (auto& p : problems) ADD_FAILURE() << p;
  auto shipped = engine::Resources::LoadText("Config/initSaveConfig");
  ASSERT_TRUE(shipped.has_value());
  EXPECT_EQ(*shipped, InitialSaveText(save)) << "run build/.../academy-initsave to regenerate";
}
