// Loading, migrating and saving the game through the real save file in a temporary folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "game_data_fixture.h"

namespace {

using game_data_test::GameDataTest;

// The stored form of the initial save after a first run, for comparisons.
std::string NewGameText(GameDataManager& data) { return engine::ToJsonText(data.GetData()); }

// The backup key that holds text, or none.
std::optional<std::string> BackupHolding(const std::string& text) {
  // Comparing optionals rather than plain strings keeps a key without a value apart from a key
  // holding an empty text. The numbers are tried in order and the first equal copy wins, so copies
  // left by earlier rounds of the same test do no harm as long as the texts differ.
  for (int n = 1; n <= 10; ++n) {
    const std::string key = std::string(GameDataManager::kSaveKey) + ".backup-" + std::to_string(n);
    if (engine::Storage::Save().Load(key) == std::optional<std::string>(text)) return key;
  }
  return std::nullopt;
}

}  // namespace

// SetUp leaves a new database with nothing under the save key, which the first assertion confirms.
// The stored text is then compared with the game in memory without any call to SaveGame, so the
// load itself must have written it.
TEST_F(GameDataTest, FirstRunStartsFromTheInitialSaveAndStoresItAtOnce) {
  ASSERT_FALSE(engine::Storage::Save().Exists(GameDataManager::kSaveKey));
  GameDataManager& data = Load();
  EXPECT_TRUE(GameDataManager::IsInit);
  const SaveData& s = data.GetData();
  EXPECT_EQ(s.diamond, 20);
  EXPECT_EQ(s.money, 0);
  ASSERT_EQ(s.maps.size(), 2u);
  // The global offline time was empty, so it took the current map's.
  EXPECT_EQ(s.offLineTime, "2026/1/1 8:00:00");
  EXPECT_EQ(Stored(), engine::ToJsonText(s));
  EXPECT_TRUE(std::filesystem::exists(DatabaseFile()));
  // Unbuilt rooms and buildings count toward the maximum only.
  EXPECT_EQ(data.MapTotalLv(1), 4);
  // The four bed slots of map 1 have three level rows each, which gives 12, and the stove's two
  // rows bring it to 14. The current total of 4 is 1 + 2 from the beds of the built room plus 1
  // from the stove; the bed at level 1 in the unbuilt room adds nothing.
  EXPECT_EQ(data.MapTotalMaxLv(1), 14);
  EXPECT_EQ(data.MapTotalLv(2), 1);
  EXPECT_EQ(data.MapTotalMaxLv(2), 1);
  EXPECT_EQ(data.GetBuildingsData(BuildingID::Dormitory).size(), 2u);
  // Lookups by item id go through unbuilt rooms and buildings too: two beds in the first room, one
  // in the second and one in the unbuilt dormitory.
  EXPECT_EQ(data.GetItemDatas(ItemID::Chuang).size(), 4u);
}

TEST_F(GameDataTest, ProgressSurvivesARestartThroughTheSaveFile) {
  GameDataManager& data = Load();
  data.AddMoney(1234.5);
  data.AddDiamond(3);
  // The indexes are building slot, room and item. Slot 1 of the dormitories holds a single bed at
  // level 0, so a 2 after the restart can come from nowhere but the save.
  data.GetItemData(BuildingID::Dormitory, 1, 0, 0)->Lv = 2;
  data.UpdateStudentData(0x03110111u, {1, 2, 3, 4, 5}, 1);
  ASSERT_TRUE(data.SaveGame());

  OpenStorage();  // a new run opens the same database file
  GameDataManager& again = Load();
  EXPECT_TRUE(GameDataManager::IsInit);
  EXPECT_DOUBLE_EQ(again.GetMoney(), 1234.5);
  // The 20 diamonds of the initial save plus the 3 added above. A load that merged the initial
  // value over the stored one would give 20.
  EXPECT_EQ(again.GetDiamond(), 23);
  EXPECT_EQ(again.GetItemData(BuildingID::Dormitory, 1, 0, 0)->Lv, 2);
  ASSERT_EQ(again.GetMapData().students.size(), 1u);
  EXPECT_EQ(again.GetMapData().students[0].property, (std::vector<float>{1, 2, 3, 4, 5}));
}

// The text is chosen so that no migration applies: the offline time is set and both maps hold
// money 0. The load still fills many absent members in memory, so writing the game back would make
// the stored text longer and the comparison would fail.
TEST_F(GameDataTest, UnchangedLoadWritesNothing) {
  const std::string stored =
      R"({"diamond":5,"money":10,"offLineTime":"t","maps":[{"id":1,"money":0},{"id":2,"money":0}]})";
  Store(stored);
  GameDataManager& data = Load();
  EXPECT_DOUBLE_EQ(data.GetMoney(), 10);
  EXPECT_EQ(data.GetDiamond(), 5);
  EXPECT_EQ(Stored(), stored);
  EXPECT_FALSE(engine::Storage::Save().Exists("SaveData.backup-1"));
}

// An empty maps list and an absent one are treated alike. Nothing of the old root survives either,
// so diamonds, money and login data all come from the new game; the old values remain in the
// backup copy alone.
TEST_F(GameDataTest, StoredGameWithoutMapsIsReplacedByTheInitialSaveAndKeptAside) {
  for (const char* stored :
       {R"({"diamond":999,"money":5000,"offLineTime":"t","lastLoginDate":"2026/3/1","loginDays":4,"maps":[]})",
        R"({"diamond":999,"money":5000,"loginDays":4})"}) {
    SCOPED_TRACE(stored);
    Store(stored);
    engine::LogCapture log;
    GameDataManager& data = Load();
    EXPECT_EQ(data.GetDiamond(), 20);
    EXPECT_DOUBLE_EQ(data.GetMoney(), 0);
    EXPECT_EQ(data.GetData().lastLoginDate, "");
    EXPECT_EQ(data.GetData().loginDays, 0);
    EXPECT_EQ(data.GetData().maps.size(), 2u);
    // The stored text is kept as it was before the new game is written over it.
    EXPECT_EQ(Stored(), NewGameText(data));
    // The key is found by its content and then expected in the log line, so the test does not
    // depend on which number the second round's copy gets. The log must name the key that really
    // holds this text.
    const std::optional<std::string> backup = BackupHolding(stored);
    ASSERT_TRUE(backup.has_value());
    EXPECT_TRUE(log.Contains("Loading \"SaveData\" drops no maps; the stored text is kept under \"" + *backup + "\""));
  }
}

// The merge cuts lists by position, so whatever stands beyond the initial save's length would be
// lost at the next save. The load therefore copies the stored text first and logs which lists were
// cut, with their lengths before and after.
TEST_F(GameDataTest, StoredListsLongerThanTheInitialSavesAreKeptAsideBeforeTheyAreCut) {
  // The initial save: map 1 has 3 building slots, the first with 2 rooms of 2 and 1 item slots; 2 maps.
  struct Case {
    const char* name;
    const char* maps;
    const char* dropped;
  };
  // Empty records stand for slots whose content does not matter, and the surplus entry carries
  // real data, such as a built canteen at position 3 of a list cut to 3. In the second case the
  // outer cut, rooms 3→2, is reported before the cut inside room 0.
  const Case cases[] = {
      {"buildings", R"([{"id":1,"money":0,"buildings":[{},{},{},{"id":4,"isBuilt":1}]},{"id":2,"money":0}])",
       "map 1: buildings 4→3"},
      {"rooms and items",
       R"([{"id":1,"money":0,"buildings":[{"rooms":[{"items":[{},{},{"Lv":2}]},{},{"isBuilt":1}]}]},{"id":2,"money":0}])",
       "map 1 building 0: rooms 3→2; map 1 building 0 room 0: items 3→2"},
      {"maps", R"([{"id":1,"money":0},{"id":2,"money":0},{"id":3,"money":0,"merit":50}])", "maps 3→2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = std::string(R"({"money":10,"offLineTime":"t","maps":)") + c.maps + "}";
    Store(stored);
    engine::LogCapture log;
    GameDataManager& data = Load();
    EXPECT_TRUE(GameDataManager::IsInit);
    EXPECT_EQ(data.GetData().maps.size(), 2u);
    EXPECT_EQ(data.GetMapData().buildings.size(), 3u);
    const std::optional<std::string> backup = BackupHolding(stored);
    ASSERT_TRUE(backup.has_value());
    EXPECT_TRUE(log.Contains(std::string("Loading \"SaveData\" drops ") + c.dropped +
                             "; the stored text is kept under \"" + *backup + "\""));
    // Saving the cut game leaves the copy as it was.
    ASSERT_TRUE(data.SaveGame());
    EXPECT_EQ(engine::Storage::Save().Load(*backup), std::optional<std::string>(stored));
  }
}

// After parsing, an absent money value and a stored -1 look the same, since -1 is also the default
// of the field. The cases hold both apart: null or no member gives the initial save's 0, while a
// stored -1 stays -1.
TEST_F(GameDataTest, AbsentMoneyAndDiamondsTakeTheInitialSavesValues) {
  // The initial save holds diamonds 20, money 0 and, for map 2, merit 5 and population 7.
  struct Case {
    const char* root;  // members of the stored root before "maps"
    const char* map2;  // members of the stored map 2
    double money;
    float diamond;
    float merit2;
  };
  const Case cases[] = {
      {R"("money":null,"diamond":3)", "", 0, 3, 5},
      {R"("diamond":3)", "", 0, 3, 5},
      {R"("money":250.5)", "", 250.5, 20, 5},
      {R"("money":250.5,"diamond":null)", R"(,"merit":null,"population":null)", 250.5, 20, 5},
      // Money may be spent below 0, so a stored -1 is a real amount; diamonds never are.
      {R"("money":-1,"diamond":0)", R"(,"merit":9)", -1, 0, 9},
  };
  for (const Case& c : cases) {
    const std::string stored = std::string("{") + c.root + R"(,"offLineTime":"t","maps":[{"id":1,"money":0},)" +
                               R"({"id":2,"money":0)" + c.map2 + "}]}";
    SCOPED_TRACE(stored);
    Store(stored);
    GameDataManager& data = Load();
    EXPECT_DOUBLE_EQ(data.GetMoney(), c.money);
    EXPECT_EQ(data.GetDiamond(), c.diamond);
    // Map 2 follows the same rule for null and absent members: merit falls back to 5 unless the
    // case stores a number, as the last one does with 9. Population is never stored as a number
    // here, so it is 7 throughout.
    EXPECT_EQ(data.GetMapData(static_cast<MapID>(2)).merit, c.merit2);
    EXPECT_EQ(data.GetMapData(static_cast<MapID>(2)).population, 7);
    // Saving and parsing again shows that the filled amount reaches the file as an ordinary
    // number, so the next load no longer has to treat it as absent.
    ASSERT_TRUE(data.SaveGame());
    auto reread = engine::FromJsonText<SaveData>(*Stored());
    ASSERT_TRUE(reread.has_value());
    EXPECT_DOUBLE_EQ(reread->money, c.money);
  }
}

// The sum of the per-map amounts replaces the global money and is not added to it: 100 + 50 gives
// 150, not 160. A sum that is not above 0 leaves the global 10 alone, as with -30 + 20 = -10. A
// map without the member counts as nothing, so 100 stays exactly 100.
TEST_F(GameDataTest, PerMapMoneyMigration) {
  struct Case {
    const char* name;
    const char* maps;
    double money;  // global money after the load
    bool saved;
  };
  const Case cases[] = {
      {"per-map money replaces the global money", R"([{"id":1,"money":100},{"id":2,"money":50}])", 150, true},
      {"no per-map money leaves the global money", R"([{"id":1,"money":0},{"id":2,"money":0}])", 10, false},
      {"a map without the member has nothing to move", R"([{"id":1,"money":100},{"id":2}])", 100, true},
      {"negative per-map money does not replace", R"([{"id":1,"money":-30},{"id":2,"money":20}])", 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = std::string(R"({"money":10,"offLineTime":"t","maps":)") + c.maps + "}";
    Store(stored);
    GameDataManager& data = Load();
    EXPECT_DOUBLE_EQ(data.GetMoney(), c.money);
    // The per-map amounts are cleared in memory in all four cases, even where their sum was not
    // taken over.
    for (const MapData& map : data.GetData().maps) EXPECT_EQ(map.money, 0);
    if (c.saved) {
      auto reread = engine::FromJsonText<SaveData>(*Stored());
      ASSERT_TRUE(reread.has_value());
      EXPECT_DOUBLE_EQ(reread->money, c.money);
      // The cleared amounts have to be stored together with the new total. If they stayed in the
      // file, the next load would replace the global money with the old sum again and lose what
      // was earned since.
      EXPECT_EQ(reread->maps[0].money, 0);
    } else {
      // No write happens here, so in the negative case the file still holds -30 and 20 although
      // both maps read 0 in memory.
      EXPECT_EQ(Stored(), stored);
    }
  }
}

// Both the word and the empty string mean that there is no global time yet. Map 1 is current after
// the reset in SetUp, so its time is taken and the "other" of map 2 must not appear. The result is
// stored during the load.
TEST_F(GameDataTest, OfflineTimeMigrationTakesTheCurrentMapsTime) {
  for (const char* global : {"Abandoned", ""}) {
    SCOPED_TRACE(global);
    Store(std::string(R"({"offLineTime":")") + global +
          R"(","maps":[{"id":1,"offLineTime":"2025/5/5 5:05:05"},{"id":2,"offLineTime":"other"}]})");
    GameDataManager& data = Load();
    EXPECT_EQ(data.GetOfflineTime(), "2025/5/5 5:05:05");
    auto reread = engine::FromJsonText<SaveData>(*Stored());
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(reread->offLineTime, "2025/5/5 5:05:05");
  }
}

// Without level rows the stove leaves both sums: its level 1 takes the total from 4 to 3, and its
// two rows take the maximum from 14 to 12. The table is a shared instance, so the change outlives
// this test until the next SetUp fills it again.
TEST_F(GameDataTest, ItemWithoutLevelRowsIsLoggedAndCountsNowhere) {
  GameConfigManager::instance().ItemDataConfigDic.Erase(static_cast<ItemID>(40101));
  engine::LogCapture log;
  GameDataManager& data = Load();
  EXPECT_TRUE(log.Contains("itemDataConfig里没找到:40101"));
  EXPECT_EQ(data.MapTotalLv(1), 3);
  EXPECT_EQ(data.MapTotalMaxLv(1), 12);
}

TEST_F(GameDataTest, DamagedStoredTextIsKeptAsideAndTheGameStartsFromTheInitialSave) {
  // Text that is no JSON object at all; values of the wrong type within an object cost only those values.
  const char* damaged[] = {"{\"money\": 12", "", "null", "[]", "\"maps\""};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // All rounds share one database file. Deleting the key first gives each text a clean start,
    // while the backups of earlier rounds stay and the new copy has to find a free number.
    OpenStorage();
    engine::Storage::Save().Delete(GameDataManager::kSaveKey);
    Store(text);
    engine::LogCapture log;
    GameDataManager& data = Load();
    EXPECT_TRUE(GameDataManager::IsInit);
    EXPECT_TRUE(log.Contains("Stored \"SaveData\" cannot be read"));
    EXPECT_TRUE(log.Contains("starting from the initial save"));
    EXPECT_EQ(data.GetDiamond(), 20);
    EXPECT_EQ(Stored(), NewGameText(data));
    // The damaged text is kept as it was, under the key the log names.
    bool found = false;
    for (int n = 1; n <= 10 && !found; ++n) {
      const std::string key = std::string(GameDataManager::kSaveKey) + ".backup-" + std::to_string(n);
      // The empty text is one of the cases, so a stored empty string must count as a value worth
      // keeping and not as a missing game.
      if (Stored(key) == std::optional<std::string>(text)) {
        found = true;
        // The closing quote belongs to the search text; without it the key ending in 1 would also
        // match a line naming the one ending in 10.
        EXPECT_TRUE(log.Contains("\"" + key + "\""));
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(GameDataTest, StoredValueThatIsNotTextIsKeptAside) {
  Store("{}");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &db), SQLITE_OK);
    // The x'...' literal is an SQLite blob, so the row keeps its key but its value is no longer
    // text. A second connection is used because the fixture's Store takes strings.
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE saves SET value = x'7B22FF22' WHERE key = 'SaveData'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  OpenStorage();
  engine::LogCapture log;
  GameDataManager& data = Load();
  EXPECT_TRUE(GameDataManager::IsInit);
  EXPECT_TRUE(log.Contains("Stored \"SaveData\" cannot be read (the stored value is not text)"));
  EXPECT_TRUE(engine::Storage::Save().Exists("SaveData.backup-1"));
  EXPECT_EQ(Stored(), NewGameText(data));
}

// The stored game has 100 in map 1, which a completed load would move to the global money and
// write back. An unchanged text thus shows that the load stopped before any migration was saved.
TEST_F(GameDataTest, MissingInitialSaveStopsTheLoadAndLeavesTheStoredGame) {
  const std::string stored = R"({"money":10,"maps":[{"id":1,"money":100}]})";
  Store(stored);
  std::filesystem::remove(root_ / "Config" / "initSaveConfig.json");
  engine::LogCapture log;
  Load();
  // The flag is static and may still be true from an earlier test in the same process, so a failed
  // load has to clear it and not merely leave it unset.
  EXPECT_FALSE(GameDataManager::IsInit);
  EXPECT_TRUE(log.Contains("initial save Config/initSaveConfig is missing"));
  EXPECT_EQ(Stored(), stored);
}

TEST_F(GameDataTest, ClearStartsANewGame) {
  GameDataManager& data = Load();
  data.AddMoney(500);
  data.GetBuildingData(BuildingID::Dormitory, 1).isBuilt = 1;
  // The progress is saved before the reset, so the check of the stored text below proves that
  // Clear replaces the file's content as well as the game in memory.
  ASSERT_TRUE(data.SaveGame());
  data.Clear();
  EXPECT_TRUE(GameDataManager::IsInit);
  EXPECT_DOUBLE_EQ(data.GetMoney(), 0);
  EXPECT_EQ(data.GetBuildingData(BuildingID::Dormitory, 1).isBuilt, 0);
  EXPECT_EQ(Stored(), NewGameText(data));
  // A second reset works the same way.
  data.Clear();
  EXPECT_TRUE(GameDataManager::IsInit);
  // Still two dormitories after loading twice into the same object: the lookup lists are rebuilt
  // and not appended to.
  EXPECT_EQ(data.GetBuildingsData(BuildingID::Dormitory).size(), 2u);
}
