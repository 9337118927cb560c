// Filling a loaded game from the initial save, rule by rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/Json.h"

namespace {

// Two maps; map 1 has three building slots, the first with two rooms of two item slots.
SaveData InitialSave() {
  // Nearly every number in map 1 is different and unlike the field defaults, so a check can tell a
  // filled value from a default or from one taken from the wrong field. Keep that when adding
  // members. Map 2 is sparse and serves as the record that is appended when a stored game has one
  // map.
  auto init = engine::FromJsonText<SaveData>(R"({
    "diamond": 20, "money": 0, "offLineTime": "init-time", "offLineHour": 6, "guideStepId": 1,
    "lastLoginDate": "init-login", "loginDays": 3,
    "maps": [
      {"id": 1, "money": 0, "merit": 11, "population": 12, "isUnLocked": 1, "graduationNum": 13,
       "doubleIncomeTime": 14, "offLineHour": 15, "soldierTrainingLv": 2,
       "tasks": [{"id": 21, "value": 22}, {"id": 23, "value": 24}],
       "achievements": [{"id": 31, "value": 32}, {"id": 33, "value": 34}],
       "taskCompletedIds": [41, 0, 43],
       "buildings": [
         {"id": 3, "isBuilt": 1, "workers": [8, 9], "rooms": [
           {"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}, {"id": 30102, "Lv": 0}]},
           {"id": 302, "isBuilt": 0, "items": [{"id": 30201, "Lv": 0}, {"id": 30202, "Lv": 0}]}]},
         {"id": 4, "isBuilt": 0, "rooms": []},
         {"id": 5, "isBuilt": 1, "rooms": []}]},
      {"id": 2, "merit": 0, "population": 0, "isUnLocked": 0, "graduationNum": 0, "doubleIncomeTime": 0}
    ]
  })");
  EXPECT_TRUE(init.has_value());
  return *init;
}

// One rule of the merge: the text is parsed, merged with the initial save, and handed to check.
// The name is put in the trace, so a failure inside a lambda can be matched to its row.
struct MergeCase {
  const char* name;
  const char* loaded;  // the stored text
  std::function<void(const SaveData&)> check;
};

// Uses at(), so a slot that the merge failed to create throws and fails the test instead of
// reading past the end of the list. Both indexes are positions, not ids.
const BuildingData& Slot(const SaveData& s, size_t map, size_t slot) { return s.maps.at(map).buildings.at(slot); }

}  // namespace

// Whether a stored value counts as absent depends on the field: -1 for most numbers, any negative
// for merit and population, 0 for isBuilt, workers and completed task ids. The rows below pin
// these down one by one, along with which lists are extended, cut or left at their length.
TEST(GameDataMerge, RulesTable) {
  const SaveData init = InitialSave();
  const std::vector<MergeCase> cases = {
      {"absent root values are filled, money and the other root fields never", R"({"maps":[{}]})",
       [](const SaveData& s) {
         EXPECT_EQ(s.diamond, 20);
         EXPECT_EQ(s.offLineTime, "init-time");
         EXPECT_EQ(s.offLineHour, 0);  // 0 is not the absent value -1
         EXPECT_EQ(s.guideStepId, 1);
         // Money keeps its default of -1 because this loop calls MergeSave without the third
         // argument. The merge alone cannot know that -1 was not stored; the caller has to say so
         // through AbsentRootValues.
         EXPECT_EQ(s.money, -1);
         EXPECT_EQ(s.lastLoginDate, "");
         EXPECT_EQ(s.loginDays, 0);
       }},
      {"present root values stay", R"({"diamond":0,"offLineTime":"mine","offLineHour":-1,"guideStepId":0,"maps":[{}]})",
       [](const SaveData& s) {
         EXPECT_EQ(s.diamond, 0);
         EXPECT_EQ(s.offLineTime, "mine");
         EXPECT_EQ(s.offLineHour, 6);  // -1 is absent
         // A stored 0 is a real step and survives although the initial save says 1, unlike the
         // zeros of isBuilt and of workers further down.
         EXPECT_EQ(s.guideStepId, 0);
       }},
      {"an empty card-box table gets boxes 1 to 4 with zero counters", R"({"maps":[{}]})",
       [](const SaveData& s) {
         // The initial save here has no card-box table at all, so the four entries are made by the
         // merge and not copied from it.
         EXPECT_EQ(s.CardBoxSaveDic.Keys(), (std::vector<int32_t>{1, 2, 3, 4}));
         EXPECT_EQ(s.CardBoxSaveDic.Find(4)->curTimer, 0);
       }},
      {"a card-box table with entries stays as it is",
       R"({"maps":[{}],"CardBoxSaveDic":{"4":{"curAdCount":1,"curTimer":50,"curTimerIndex":2}}})",
       [](const SaveData& s) {
         // One entry is enough to leave the table alone: boxes 1 to 3 are not added beside box 4.
         EXPECT_EQ(s.CardBoxSaveDic.Keys(), (std::vector<int32_t>{4}));
         EXPECT_EQ(s.CardBoxSaveDic.Find(4)->curTimer, 50);
       }},
      {"absent map values are filled; merit and population below 0 count as absent",
       R"({"maps":[{"merit":-0.5,"population":-3}]})",
       [](const SaveData& s) {
         const MapData& m = s.maps[0];
         EXPECT_EQ(m.id, 1);
         // A merit of -0.5 is already below 0, so the test is on the sign and not on equality with
         // -1; 11 comes from the initial save.
         EXPECT_EQ(m.merit, 11);
         EXPECT_EQ(m.population, 12);
         EXPECT_EQ(m.isUnLocked, 1);
         EXPECT_EQ(m.graduationNum, 13);
         EXPECT_EQ(m.doubleIncomeTime, 14);
         EXPECT_EQ(m.offLineHour, -1);       // not merged
         EXPECT_EQ(m.soldierTrainingLv, 1);  // not merged
       }},
      {"present map values stay",
       R"({"maps":[{"id":1,"merit":0,"population":0,"isUnLocked":0,"graduationNum":0,"doubleIncomeTime":0}]})",
       [](const SaveData& s) {
         const MapData& m = s.maps[0];
         EXPECT_EQ(m.merit, 0);
         EXPECT_EQ(m.population, 0);
         EXPECT_EQ(m.isUnLocked, 0);
         EXPECT_EQ(m.graduationNum, 0);
         EXPECT_EQ(m.doubleIncomeTime, 0);
       }},
      {"three stored maps against two keep the first two", R"({"maps":[{"id":1},{"id":2},{"id":3}]})",
       [](const SaveData& s) {
         ASSERT_EQ(s.maps.size(), 2u);
         EXPECT_EQ(s.maps[1].id, 2);
       }},
      {"a missing map is the initial save's", R"({"maps":[{"id":1}]})",
       [](const SaveData& s) {
         ASSERT_EQ(s.maps.size(), 2u);
         // The missing second map is appended whole, which is why it arrives with its id and its
         // locked state.
         EXPECT_EQ(s.maps[1].id, 2);
         EXPECT_EQ(s.maps[1].isUnLocked, 0);
       }},
      {"one stored slot against three: the first is merged, the others are the initial save's",
       R"({"maps":[{"buildings":[{"isBuilt":0,"workers":[],"rooms":[{"isBuilt":1,"items":[{"Lv":4}]}]}]}]})",
       [](const SaveData& s) {
         ASSERT_EQ(s.maps[0].buildings.size(), 3u);
         const BuildingData& b = Slot(s, 0, 0);
         EXPECT_EQ(b.id, 3);
         // The stored 0 gives way to the initial save's 1, so a building that the initial save has
         // built cannot be loaded as unbuilt.
         EXPECT_EQ(b.isBuilt, 1);
         EXPECT_TRUE(b.workers.empty());  // nothing is added
         ASSERT_EQ(b.rooms.size(), 2u);
         EXPECT_EQ(b.rooms[0].id, 301);
         ASSERT_EQ(b.rooms[0].items.size(), 2u);
         EXPECT_EQ(b.rooms[0].items[0].id, 30101);
         // The stored level 4 stays although the initial save has 1. The second item slot and the
         // second room were not stored and come complete from the initial save.
         EXPECT_EQ(b.rooms[0].items[0].Lv, 4);
         EXPECT_EQ(b.rooms[0].items[1].id, 30102);
         EXPECT_EQ(b.rooms[1].id, 302);
         EXPECT_EQ(Slot(s, 0, 1).id, 4);
         EXPECT_EQ(Slot(s, 0, 2).id, 5);
         EXPECT_EQ(Slot(s, 0, 2).isBuilt, 1);
       }},
      {"longer building, room and item lists are cut to the initial save's length",
       R"({"maps":[{"buildings":[{"rooms":[{"items":[{},{},{}]},{},{}]},{},{},{"id":9}]}]})",
       [](const SaveData& s) {
         // The stored building with id 9 stood at position 3 and is gone. Cutting goes by
         // position, so the ids of surplus entries play no part. The inner lists are cut in the
         // same pass.
         EXPECT_EQ(s.maps[0].buildings.size(), 3u);
         EXPECT_EQ(Slot(s, 0, 0).rooms.size(), 2u);
         EXPECT_EQ(Slot(s, 0, 0).rooms[0].items.size(), 2u);
       }},
      {"isBuilt 0 takes the initial value, -1 stays absent",
       R"({"maps":[{"buildings":[{"id":3,"isBuilt":0,"rooms":[{"isBuilt":0},{"isBuilt":0}]},{"id":4,"isBuilt":0},{"id":5,"isBuilt":-1}]}]})",
       [](const SaveData& s) {
         EXPECT_EQ(Slot(s, 0, 0).isBuilt, 1);
         EXPECT_EQ(Slot(s, 0, 0).rooms[0].isBuilt, 1);
         // The rule applies here too, but the initial save has 0 for this room, so the result is
         // still 0.
         EXPECT_EQ(Slot(s, 0, 0).rooms[1].isBuilt, 0);
         EXPECT_EQ(Slot(s, 0, 1).isBuilt, 0);
         // The initial save has this building built, yet -1 is not replaced: for this field 0 is
         // the value that gets filled, the reverse of the numbers whose absent mark is -1.
         EXPECT_EQ(Slot(s, 0, 2).isBuilt, -1);
       }},
      {"an item slot takes the initial save's id and keeps its level; an absent level is filled",
       R"({"maps":[{"buildings":[{"rooms":[{"items":[{"id":77777,"Lv":3},{"id":30102}]}]}]}]})",
       [](const SaveData& s) {
         const auto& items = Slot(s, 0, 0).rooms[0].items;
         // The id 77777 is overwritten because the position decides which item a slot holds. The
         // level stored beside it is kept, so progress stays with the slot even if its item
         // changes.
         EXPECT_EQ(items[0].id, 30101);
         EXPECT_EQ(items[0].Lv, 3);
         EXPECT_EQ(items[1].Lv, 0);
       }},
      {"a stored worker 0 takes the initial value at the positions both lists have",
       R"({"maps":[{"buildings":[{"workers":[0,5,0]}]}]})",
       [](const SaveData& s) {
         // Position 0 becomes 8. The 5 is kept although the initial save has 9 there, and the last
         // 0 stays because the initial list has two entries. Unlike buildings, the longer list is
         // not cut.
         EXPECT_EQ(Slot(s, 0, 0).workers, (std::vector<int32_t>{8, 5, 0}));
       }},
      {"tasks and achievements merge at common positions only",
       R"({"maps":[{"tasks":[{"value":7}],"achievements":[{},{"id":99},{"id":5,"value":6}]}]})",
       [](const SaveData& s) {
         const MapData& m = s.maps[0];
         // A shorter task list is not extended: the initial save's second task, 23, does not
         // appear. The one stored task gets its missing id 21 and keeps its value 7.
         ASSERT_EQ(m.tasks.size(), 1u);
         EXPECT_EQ(m.tasks[0].id, 21);
         EXPECT_EQ(m.tasks[0].value, 7);
         ASSERT_EQ(m.achievements.size(), 3u);
         EXPECT_EQ(m.achievements[0].id, 31);
         EXPECT_EQ(m.achievements[0].value, 32);
         EXPECT_EQ(m.achievements[1].id, 99);
         // Members are filled separately, so this entry has its own id 99 together with the value
         // 34 of the initial record at the same position. The third entry has no counterpart and
         // stays as stored.
         EXPECT_EQ(m.achievements[1].value, 34);
         EXPECT_EQ(m.achievements[2].id, 5);
       }},
      {"a completed task id 0 takes the initial value; nothing is added", R"({"maps":[{"taskCompletedIds":[0,4]}]})",
       [](const SaveData& s) {
         // Position 0 is filled with 41 and the 4 stays against the initial 0; the third initial
         // id, 43, is not appended.
         EXPECT_EQ(s.maps[0].taskCompletedIds, (std::vector<int32_t>{41, 4}));
       }},
      {"the other map fields stay as loaded",
       R"({"maps":[{"students":[{"registerUid":5,"property":[1,2,3,4,5],"sex":1}],"offLineSecond":9,"achievementCompletedIds":[3],"lvSoldierNumDic":{"2":1}}]})",
       [](const SaveData& s) {
         const MapData& m = s.maps[0];
         ASSERT_EQ(m.students.size(), 1u);
         EXPECT_EQ(m.students[0].registerUid, 5u);
         EXPECT_EQ(m.offLineSecond, 9);
         EXPECT_EQ(m.achievementCompletedIds, (std::vector<int32_t>{3}));
         EXPECT_EQ(*m.lvSoldierNumDic.Find(2), 1);
       }},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row is parsed afresh and the initial save is const, so the rows do not affect one
    // another and can be reordered.
    auto loaded = engine::FromJsonText<SaveData>(c.loaded);
    ASSERT_TRUE(loaded.has_value());
    GameDataManager::MergeSave(*loaded, init);
    c.check(*loaded);
  }
}

TEST(GameDataMerge, AppendedRecordsAreCopiesOfTheInitialSave) {
  const SaveData init = InitialSave();
  auto loaded = engine::FromJsonText<SaveData>(R"({"maps":[{}]})");
  ASSERT_TRUE(loaded.has_value());
  GameDataManager::MergeSave(*loaded, init);
  // Changes a level in a record that came from the initial save. If the merge shared records
  // instead of copying them, the 1 checked below would turn into 9.
  loaded->maps[0].buildings[0].rooms[0].items[0].Lv = 9;
  EXPECT_EQ(init.maps[0].buildings[0].rooms[0].items[0].Lv, 1);
  // Filling an already filled game changes nothing.
  const std::string once = engine::ToJsonText(*loaded);
  // The returned list names what was cut, so it must be empty on a second pass. The text
  // comparison covers the remaining fields, including the level 9 set above, which has to survive
  // the merge.
  EXPECT_TRUE(GameDataManager::MergeSave(*loaded, init).empty());
  EXPECT_EQ(engine::ToJsonText(*loaded), once);
}

TEST(GameDataMerge, CutListsAreReportedAndAbsentMoneyIsFilled) {
  const SaveData init = InitialSave();
  auto loaded = engine::FromJsonText<SaveData>(
      R"({"money":-1,"maps":[{"buildings":[{"rooms":[{},{"items":[{},{},{}]},{}]},{},{},{}]},{},{}]})");
  ASSERT_TRUE(loaded.has_value());
  // The order is part of the contract: maps first, then for map 1 its buildings, then rooms, then
  // items. Buildings and rooms are named by position from 0. Room 1 lies within the two that are
  // kept, so its surplus item is reported as well as the cut of the room list.
  EXPECT_EQ(GameDataManager::MergeSave(*loaded, init),
            (std::vector<std::string>{"maps 3→2", "map 1: buildings 4→3", "map 1 building 0: rooms 3→2",
                                      "map 1 building 0 room 1: items 3→2"}));
  EXPECT_EQ(loaded->money, -1);  // a stored -1 is money

  struct AbsentCase {
    const char* text;
    bool money;
  };
  // The raw text is examined, since parsing would already have turned a missing value into -1. No
  // member and null both count as absent, while -1 and 0 are amounts. Text that is not an object,
  // or not valid JSON, reports nothing absent.
  for (const AbsentCase& c :
       {AbsentCase{"{}", true}, AbsentCase{R"({"money":null})", true}, AbsentCase{R"({"money":-1})", false},
        AbsentCase{R"({"money":0})", false}, AbsentCase{"[]", false}, AbsentCase{"{", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GameDataManager::FindAbsentRootValues(c.text).money, c.money);
  }
  auto absent = engine::FromJsonText<SaveData>(R"({"money":null,"maps":[{}]})");
  ASSERT_TRUE(absent.has_value());
  GameDataManager::AbsentRootValues values;
  // With the flag set, the same -1 that was kept above is replaced by the initial save's 0.
  values.money = true;
  GameDataManager::MergeSave(*absent, init, values);
  EXPECT_EQ(absent->money, 0);
}
