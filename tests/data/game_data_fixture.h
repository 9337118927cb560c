#pragma once
// A fresh saved-state world for each test: a temporary assets root holding a small initial save, the
// real SQLite save file in the same folder, small item and staff tables, and an engine world (the
// guide that money changes ask lives on a scene object).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "common/EventCounter.h"
#include "common/GameState.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/FEvent.h"
#include "framework/Global.h"

namespace game_data_test {

using ::EventCounter;

// Map 1 (the current map):
//   Dormitory (3) slot 0, built: BedRoom 301 built with beds 30101 Lv 1 and Lv 2; BedRoom 301 not
//     built with a bed Lv 1; one supervisor (8).
//   Dormitory slot 1, not built: BedRoom 301 not built with a bed Lv 0.
//   Canteen (4) slot 0, built: room 401 built with a stove 40101 Lv 1; two cooks (7).
// Map 2: Teaching (5) built, room 501 built, lectern 50101 Lv 1.
// Level rows: 30101 three, 40101 two, 50101 one. So map 1 totals 4 of 14, map 2 1 of 1.
inline constexpr const char* kInitSave = R"({
  "diamond": 20, "money": 0, "offLineTime": "", "offLineHour": 8, "guideStepId": 1,
  "completeGuideIds": [], "CardBoxSaveDic": {"1": {"curAdCount": 0, "curTimer": 0, "curTimerIndex": 0}},
  "maps": [
    {"id": 1, "money": 0, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0,
     "doubleIncomeTime": 0, "offLineTime": "2026/1/1 8:00:00", "offLineHour": 8,
     "tasks": [{"id": 1, "value": 0}, {"id": 2, "value": 0}], "taskCompletedIds": [],
     "buildings": [
       {"id": 3, "isBuilt": 1, "workers": [8], "rooms": [
         {"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}, {"id": 30101, "Lv": 2}]},
         {"id": 301, "isBuilt": 0, "items": [{"id": 30101, "Lv": 1}]}]},
       {"id": 3, "isBuilt": 0, "workers": [], "rooms": [
         {"id": 301, "isBuilt": 0, "items": [{"id": 30101, "Lv": 0}]}]},
       {"id": 4, "isBuilt": 1, "workers": [7, 7], "rooms": [
         {"id": 401, "isBuilt": 1, "items": [{"id": 40101, "Lv": 1}]}]}],
     "soldiers": [{"id": 1, "junYingId": 1, "trainingValue": 0}]},
    {"id": 2, "money": 0, "merit": 5, "population": 7, "isUnLocked": 0, "graduationNum": 0,
     "doubleIncomeTime": 0, "offLineHour": 3,
     "buildings": [
       {"id": 5, "isBuilt": 1, "rooms": [{"id": 501, "isBuilt": 1, "items": [{"id": 50101, "Lv": 1}]}]}]}
  ]
})";

inline std::filesystem::path MakeTempRoot() {
  static std::atomic<int> counter{0};
  auto root = std::filesystem::temp_directory_path() /
              ("academy-game-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Config");
  return root;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTempRoot();
    WriteText(root_ / "Config" / "initSaveConfig.json", kInitSave);
    ResetGameState(root_);
    OpenStorage();
    SetUpTables();
  }

  void TearDown() override {
    engine::Storage::InitInMemory();  // closes the file before the folder goes
    std::filesystem::remove_all(root_);
  }

  // (Re)opens the save database in the temporary folder, as a new run of the program would.
  void OpenStorage() {
    ASSERT_TRUE(engine::Storage::Init(DatabaseFile()));
    Global::Reset();  // the current map is read again from this database (default 1)
  }

  std::filesystem::path DatabaseFile() const { return root_ / "data" / "save.db"; }

  static void SetUpTables() {
    GameConfigManager& config = GameConfigManager::instance();
    config.ItemDataConfigDic[ItemID::Chuang] = std::vector<ItemDataConfig>(3);
    config.ItemDataConfigDic[static_cast<ItemID>(40101)] = std::vector<ItemDataConfig>(2);
    config.ItemDataConfigDic[ItemID::JiangTai_Hai] = std::vector<ItemDataConfig>(1);
    ItemConfig stove;
    stove.id = 40101;
    stove.points = {PointConfig{7, "", "", ""}, PointConfig{1, "", "", ""}, PointConfig{7, "", "", ""}};
    config.ItemConfig.Set(40101, stove);
    RoleConfig cook;
    cook.id = static_cast<int32_t>(RoleID::ChuShi);
    cook.isNeedZhaoMu = true;
    cook.hourCost = 2.5f;
    cook.targetBuildIds = {static_cast<int32_t>(BuildingID::Canteen)};
    cook.targetItemIds = {40101};
    config.RoleConfig.Set(RoleID::ChuShi, cook);
  }

  // Runs the load as a start of the program does.
  GameDataManager& Load() { return GameDataManager::LoadInstance(); }
  // The initial save loaded into a new game.
  GameDataManager& NewGame() {
    engine::Storage::Save().Delete(GameDataManager::kSaveKey);
    return Load();
  }

  static void Store(const std::string& text) {
    ASSERT_TRUE(engine::Storage::Save().Save(GameDataManager::kSaveKey, text));
  }
  static std::optional<std::string> Stored(const std::string& key = GameDataManager::kSaveKey) {
    return engine::Storage::Save().Load(key);
  }

  std::filesystem::path root_;
  engine::World world_;
};

}  // namespace game_data_test
