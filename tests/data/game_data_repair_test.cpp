// A stored game with a value that cannot be read, or that no play produces, or with item levels the item
// table cannot hold: the value is dropped, set to its default or brought into range with one log line,
// the rest of the game is kept, and the stored text is kept under a backup key before anything is lost.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "game_data_fixture.h"

namespace {

using game_data_test::GameDataTest;

// The backup key that holds text, or none.
std::optional<std::string> BackupHolding(const std::string& text) {
  // The repair table below runs in one database and twelve of its thirteen rows leave a copy, so
  // the search has to go beyond 10. Raise the limit when rows are added.
  for (int n = 1; n <= 20; ++n) {
    const std::string key = std::string(GameDataManager::kSaveKey) + ".backup-" + std::to_string(n);
    if (engine::Storage::Save().Load(key) == std::optional<std::string>(text)) return key;
  }
  return std::nullopt;
}

constexpr uint32_t kBed = 123;
// The row with a value above the cap expects this number in its log line, written out as 124;
// change both together.
constexpr uint32_t kOtherBed = 124;

// A game played for a while: money, diamonds, a card, two students.
engine::Json PlayedGame(GameDataManager& data) {
  // Starting from a loaded game written out as JSON means that the list positions used by the
  // damage functions exist. The amounts set below differ from the initial save's, so a game that
  // was wrongly started anew is noticed.
  engine::Json game = engine::Json::parse(engine::ToJsonText(data.GetData()));
  game["money"] = 4321;
  game["diamond"] = 33;
  game["CardSaveDic"] = {{"3", {{"curChip", 2}, {"curLv", 1}}}};
  game["maps"][0]["merit"] = 77;
  game["maps"][0]["students"] = {
      {{"registerUid", kBed}, {"property", {150, 151, 152, 153, 40}}, {"sex", 1}},
      {{"registerUid", kOtherBed}, {"property", {160, 161, 162, 163, 50}}, {"sex", 0}},
  };
  return game;
}

// Finds the student by registerUid and not by position, because a dropped record moves the later
// ones up. An empty result means that the student is gone.
std::vector<float> ValuesAt(const MapData& map, uint32_t bed) {
  for (const StudentData& s : map.students)
    if (s.registerUid == bed) return s.property;
  return {};
}

// The damage function edits the played game before it is stored; check sees the game after the
// load. Set keptAside to false for a value that is reported but not changed, as no text needs
// keeping then.
struct RepairCase {
  const char* what;
  std::function<void(engine::Json&)> damage;
  const char* line;  // the one line that tells of it
  std::function<void(const SaveData&)> check;
  bool keptAside = true;  // the stored text is kept under a backup key
};

}  // namespace

TEST_F(GameDataTest, AValueThatCannotBeReadOrIsOutOfRangeCostsThatValueAloneWithOneLine) {
  // A repaired value still goes through the merge, so what check sees may be the initial save's:
  // the unreadable merit ends as 0 and the unreadable worker as 8. The debt is the one row without
  // a backup, since -5000 is logged and kept.
  const std::vector<RepairCase> cases = {
      {"a card key that is no number",
       [](engine::Json& g) {
         g["CardSaveDic"]["x"] = {{"curChip", 9}};
       },
       "CardSaveDic[\"x\"] cannot be read",
       [](const SaveData& s) {
         // The entry under the key "x" is dropped while the card under 3, from the same table,
         // keeps its chips.
         EXPECT_EQ(s.CardSaveDic.size(), 1u);
         ASSERT_NE(s.CardSaveDic.Find(3), nullptr);
         EXPECT_EQ(s.CardSaveDic.Find(3)->curChip, 2);
       }},
      {"merit given as text", [](engine::Json& g) { g["maps"][0]["merit"] = "NaN"; },
       "maps[0].merit cannot be read (type must be number, but is string); it keeps its default",
       [](const SaveData& s) { EXPECT_EQ(s.maps[0].merit, 0) << "the initial save's, as for an absent merit"; }},
      {"a student value given as text", [](engine::Json& g) { g["maps"][0]["students"][0]["property"][2] = "x"; },
       "maps[0].students[0].property[2] cannot be read",
       [](const SaveData& s) {
         // The third value comes out as 140, neither the lost 152 nor 0, and the other four keep
         // their places. Removing the entry instead would shift 153 and 40 to the wrong positions.
         EXPECT_EQ(ValuesAt(s.maps[0], kBed), (std::vector<float>{150, 151, 140, 153, 40}));
         EXPECT_EQ(ValuesAt(s.maps[0], kOtherBed), (std::vector<float>{160, 161, 162, 163, 50}));
       }},
      {"a student that is no record", [](engine::Json& g) { g["maps"][0]["students"][1] = "gone"; },
       "maps[0].students[1] cannot be read (type must be object, but is string); it is dropped",
       [](const SaveData& s) {
         // A student record is found by its registerUid, so it can be removed from the list.
         // Buildings, in the next row, are matched by position and need a record left in place.
         ASSERT_EQ(s.maps[0].students.size(), 1u);
         EXPECT_EQ(s.maps[0].students[0].registerUid, kBed);
       }},
      {"a building that is no record", [](engine::Json& g) { g["maps"][0]["buildings"][1] = 5; },
       "maps[0].buildings[1] cannot be read (type must be object, but is number); it takes its default",
       [](const SaveData& s) {
         ASSERT_EQ(s.maps[0].buildings.size(), 3u);
         EXPECT_EQ(s.maps[0].buildings[1].id, 3) << "the initial save fills the slot";
         // If the bad record were removed, the canteen would move to slot 1 and be merged with the
         // dormitory that the initial save has there.
         EXPECT_EQ(s.maps[0].buildings[2].id, 4) << "the later slots keep their places";
         EXPECT_EQ(s.maps[0].buildings[2].workers, (std::vector<int32_t>{7, 7}));
       }},
      {"a worker that is no number", [](engine::Json& g) { g["maps"][0]["buildings"][0]["workers"][0] = "x"; },
       "maps[0].buildings[0].workers[0] cannot be read",
       [](const SaveData& s) { EXPECT_EQ(s.maps[0].buildings[0].workers, std::vector<int32_t>{8}); }},
      {"money beyond any amount", [](engine::Json& g) { g["money"] = 1e40; }, "money 1e+40 is more than any amount",
       [](const SaveData& s) { EXPECT_EQ(s.money, 0) << "the initial save's"; }},
      {"a debt", [](engine::Json& g) { g["money"] = -5000; }, "money is -5000, a debt",
       [](const SaveData& s) { EXPECT_EQ(s.money, -5000); }, false},
      {"diamonds below 0", [](engine::Json& g) { g["diamond"] = -7; }, "diamond -7 is below 0",
       [](const SaveData& s) { EXPECT_EQ(s.diamond, 0); }},
      {"a built flag of 7", [](engine::Json& g) { g["maps"][0]["buildings"][1]["isBuilt"] = 7; },
       "map 1 building 1: isBuilt 7 is neither 0 nor 1; it counts as not built",
       [](const SaveData& s) { EXPECT_EQ(s.maps[0].buildings[1].isBuilt, 0); }},
      {"a level of -5", [](engine::Json& g) { g["maps"][0]["buildings"][0]["rooms"][0]["items"][0]["Lv"] = -5; },
       "map 1 building 0 room 0 item 0: level -5 is below 0; it counts as not bought",
       [](const SaveData& s) { EXPECT_EQ(s.maps[0].buildings[0].rooms[0].items[0].Lv, 0); }},
      {"a student value above the cap", [](engine::Json& g) { g["maps"][0]["students"][1]["property"][0] = 900; },
       "map 1 student at 124: values [900, 161, 162, 163, 50] lie outside 0 to 200",
       [](const SaveData& s) {
         // Just the value outside the range is changed: 900 becomes 200, and the other four stay
         // as stored.
         EXPECT_EQ(ValuesAt(s.maps[0], kOtherBed), (std::vector<float>{200, 161, 162, 163, 50}));
       }},
      {"a maps list that is no list", [](engine::Json& g) { g["maps"] = "all"; }, "maps cannot be read",
       [](const SaveData& s) {
         ASSERT_EQ(s.maps.size(), 2u) << "a new game from the initial save";
         EXPECT_EQ(s.maps[0].merit, 0);
       }},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a stored game the load below begins from the initial save, so the damage of the
    // previous row cannot carry over. Backups are left in place.
    engine::Storage::Save().Delete(GameDataManager::kSaveKey);
    engine::Json game = PlayedGame(Load());
    c.damage(game);
    const std::string stored = game.dump();
    Store(stored);
    // Capturing starts after the first load and the store, so the counts below belong to the load
    // of the damaged text alone.
    engine::LogCapture log;
    GameDataManager& data = Load();
    ASSERT_TRUE(GameDataManager::IsInit);
    EXPECT_EQ(log.Count(c.line), 1u) << ::testing::PrintToString(log.Lines());
    // Counts the common beginning of the repair lines, which shows that no second value was
    // reported. The check before it could not tell, as it looks for the expected words alone.
    EXPECT_EQ(log.Count("Stored \"SaveData\": "), 1u) << "one line: " << ::testing::PrintToString(log.Lines());
    c.check(data.GetData());
    const SaveData& s = data.GetData();
    // The rest of the game is as it was played.
    if (game["maps"].is_array()) {
      // The row's name decides which amounts are compared. A new row that changes money or
      // diamonds needs "money", "debt" or "diamond" in its name, or the checks for 4321 and 33
      // will fail.
      const std::string what = c.what;
      if (what.find("money") == std::string::npos && what.find("debt") == std::string::npos) {
        EXPECT_EQ(s.money, 4321);
      }
      if (what.find("diamond") == std::string::npos) {
        EXPECT_EQ(s.diamond, 33);
      }
      EXPECT_NE(s.CardSaveDic.Find(3), nullptr);
      // This student is present in all rows with a maps list, because the row that drops a student
      // damages the other one.
      EXPECT_FALSE(ValuesAt(s.maps[0], kBed).empty());
    }
    const std::optional<std::string> backup = BackupHolding(stored);
    // Checked in both directions: a missing copy fails the test, and so does a copy made when
    // nothing was lost.
    EXPECT_EQ(backup.has_value(), c.keptAside) << "the stored text as it was";
    if (backup) {
      EXPECT_TRUE(log.Contains("the stored text is kept under \"" + *backup + "\""));
    }
  }
}

TEST_F(GameDataTest, AShorterItemTableCutsTheSavedLevelsOnlyAfterKeepingTheStoredTextAside) {
  engine::Json game = engine::Json::parse(engine::ToJsonText(Load().GetData()));
  // The beds stand at levels 3 and 3; the bed's table is cut to 1 row.
  game["maps"][0]["buildings"][0]["rooms"][0]["items"][0]["Lv"] = 3;
  game["maps"][0]["buildings"][0]["rooms"][0]["items"][1]["Lv"] = 3;
  const std::string stored = game.dump();
  Store(stored);
  // The table is cut between the two loads, as if a new table came with the next start. The other
  // beds of map 1 stand at 1 and 0, within one row, so just the two raised to 3 are affected.
  GameConfigManager::instance().ItemDataConfigDic[ItemID::Chuang] = std::vector<ItemDataConfig>(1);
  engine::LogCapture log;
  GameDataManager& data = Load();
  EXPECT_EQ(data.GetData().maps[0].buildings[0].rooms[0].items[0].Lv, 1);
  EXPECT_EQ(data.GetData().maps[0].buildings[0].rooms[0].items[1].Lv, 1);
  // The lines are grouped by item id: two slots with the same item give one line, carrying their
  // number and the highest level found.
  EXPECT_EQ(log.Count("item 30101: "), 1u) << "one line for the item: " << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains("item 30101: 2 slots saved up to level 3 above the item table's 1 level; set to level 1"));
  const std::optional<std::string> backup = BackupHolding(stored);
  ASSERT_TRUE(backup) << "the levels as they were";

  // The full table is back: the backup holds the levels the cut save no longer has.
  ASSERT_TRUE(data.SaveGame());
  const std::optional<SaveData> kept = engine::FromJsonText<SaveData>(*Stored(*backup));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->maps[0].buildings[0].rooms[0].items[1].Lv, 3);
}
