// Loading, migrating and saving the game.
#include "data/GameDataManager.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/GameConfigManager.h"
#include "data/SaveGuard.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "framework/Global.h"
#include "types/WorldHooks.h"

namespace {

int32_t CurMapId() { return static_cast<int32_t>(Global::curMapID()); }

// The initial save parsed last and the text it was parsed from: the start reads it more than once (the
// configuration's check, the load of the game), and the same text needs no second parse.
struct ParsedInitialSave {
  std::string text;
  SaveData save;
};
std::optional<ParsedInitialSave>& LastInitialSave() {
  static std::optional<ParsedInitialSave> last;
  return last;
}

}  // namespace

GameDataManager& GameDataManager::LoadInstance() {
  if (!_instance) _instance = std::make_unique<GameDataManager>();
  _instance->Init();
  return *_instance;
}

std::optional<SaveData> GameDataManager::LoadInitialSave() {
  std::optional<std::string> text = engine::Resources::LoadText(kInitSavePath);
  if (!text) {
    engine::LogError("initial save {} is missing", kInitSavePath);
    return std::nullopt;
  }
  std::optional<ParsedInitialSave>& last = LastInitialSave();
  if (last && last->text == *text) return last->save;
  std::string error;
  std::optional<SaveData> initSave = engine::FromJsonText<SaveData>(*text, &error);
  if (!initSave) {
    engine::LogError("initial save {} cannot be parsed: {}", kInitSavePath, error);
    return std::nullopt;
  }
  // A new game, and the filling of a stored one, need the maps: without one there is no academy to play.
  if (initSave->maps.empty()) {
    engine::LogError("initial save {} has no maps", kInitSavePath);
    return std::nullopt;
  }
  last = ParsedInitialSave{std::move(*text), *initSave};
  return initSave;
}

void GameDataManager::Init() {
  IsInit = false;
  _saveHeld = false;
  _mapData.Clear();
  _mapTotalLv.Clear();
  _mapTotalMaxLv.Clear();
  _buildingDatas.Clear();
  _roomDatas.Clear();
  _itemDatas.Clear();

  std::optional<SaveData> initSave = LoadInitialSave();
  if (!initSave) {
    // Without the initial save neither a new game nor the filling of a stored one is possible; the
    // stored game is left as it is and the game does not start.
    _data = SaveData{};
    return;
  }

  engine::SaveFile& file = engine::Storage::Save();
  StoredRecord<SaveData> stored = LoadStoredRecord<SaveData>(file, kSaveKey, "starting from the initial save");
  if (stored.state == StoredState::Loaded) {
    _data = std::move(*stored.value);
    AbsentRootValues absent = FindAbsentRootValues(stored.text);
    const std::vector<std::string> repaired = RepairStoredValues(_data, absent);
    std::vector<std::string> dropped;
    if (!_data.maps.empty()) {
      dropped = MergeSave(_data, *initSave, absent);
    } else {
      _data = std::move(*initSave);  // a stored game without maps is replaced as a whole
      dropped.emplace_back("no maps");
    }
    const std::vector<std::string> cut = CutLevelsToTheItemTable(_data);
    // What the stored text held beyond what this load keeps is kept aside before anything writes over it.
    if (stored.problems.empty() && repaired.empty() && cut.empty()) {
      if (!dropped.empty()) {
        std::string what;
        for (const std::string& d : dropped) what += (what.empty() ? "" : "; ") + d;
        _saveHeld = !KeepBeforeDropping(file, kSaveKey, what).has_value();
      }
    } else {
      std::vector<std::string> changes;
      if (const auto problems = DescribeProblems(stored.problems)) changes.push_back(*problems);
      if (!repaired.empty())
        changes.push_back(std::to_string(repaired.size()) + (repaired.size() == 1 ? " value" : " values") +
                          " out of range");
      for (const std::string& d : dropped) changes.push_back("drops " + d);
      if (!cut.empty()) {
        std::string ids;
        for (const std::string& id : cut) ids += (ids.empty() ? "" : ", ") + id;
        changes.push_back("levels above the item table of item " + ids);
      }
      _saveHeld = !KeepIfChanged(file, kSaveKey, changes);
    }
  } else {
    // A first run, or a damaged stored text that is now kept under a backup key.
    _saveHeld = stored.state == StoredState::Unreadable && !stored.keptAside;
    _data = std::move(*initSave);
    SaveGame();
  }

  BuildMapTotals();
  MigrateMoney();
  MigrateOffLineTime();
  if (const WorldHooks& hooks = WorldHooks::Current(); hooks.InitWorkManager) hooks.InitWorkManager();
  BuildCurrentMapIndexes();
  IsInit = true;
}

bool GameDataManager::SaveGame() {
  if (_saveHeld) {
    engine::Storage::Save().NotWritten(kSaveKey, "the stored text that this load could not use in full has no copy");
    return false;
  }
  return engine::Storage::Save().Save(kSaveKey, engine::ToJsonText(_data));
}

void GameDataManager::Clear() {
  IsInit = false;
  engine::Storage::Save().Delete(kSaveKey);
  Init();
}

void GameDataManager::BuildMapTotals() {
  const auto& itemRows = GameConfigManager::instance().ItemDataConfigDic;
  for (MapData& map : _data.maps) {
    if (!_mapData.Insert(map.id, &map)) {
      engine::LogError("存档里地图id重复:{}", map.id);
      continue;
    }
    int32_t total = 0;
    int32_t maxTotal = 0;
    for (const BuildingData& building : map.buildings) {
      for (const RoomData& room : building.rooms) {
        const bool built = building.isBuilt == 1 && room.isBuilt == 1;
        for (const ItemData& item : room.items) {
          const auto* rows = itemRows.Find(static_cast<ItemID>(item.id));
          if (rows == nullptr) {
            engine::LogError("itemDataConfig里没找到:{}", item.id);
            continue;
          }
          maxTotal += static_cast<int32_t>(rows->size());
          if (built) total += CountedLv(item);
        }
      }
    }
    _mapTotalLv.Set(map.id, total);
    _mapTotalMaxLv.Set(map.id, maxTotal);
  }
}

void GameDataManager::MigrateMoney() {
  // Money used to be kept per map. Those amounts move into the global money, replacing it; a map
  // that lacks the member (-1, absent) has no money to move.
  double sum = 0;
  for (MapData& map : _data.maps) {
    if (map.money != -1) sum += map.money;
    map.money = 0;
  }
  if (sum > 0) {
    _data.money = sum;
    SaveGame();
  }
}

void GameDataManager::MigrateOffLineTime() {
  if (_data.offLineTime == "Abandoned" || _data.offLineTime.empty()) {
    _data.offLineTime = GetMapData().offLineTime;
    SaveGame();
  }
}

void GameDataManager::BuildCurrentMapIndexes() {
  MapData* const* current = _mapData.Find(CurMapId());
  if (current == nullptr) {
    engine::LogError("当前地图没有存档:{}", CurMapId());
    return;
  }
  for (BuildingData& building : (*current)->buildings) {
    _buildingDatas[static_cast<BuildingID>(building.id)].push_back(&building);
    for (RoomData& room : building.rooms) {
      _roomDatas[static_cast<RoomID>(room.id)].push_back(&room);
      for (ItemData& item : room.items) _itemDatas[static_cast<ItemID>(item.id)].push_back(&item);
    }
  }
}
