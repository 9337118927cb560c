/*
 * Loads the game's JSON configuration into keyed tables and lists, and answers lookups on them.
 * Load empties the tables, then LoadTables reads them one after another and stops at the first
 * failure. Fail records the reason and Load empties everything again, so the tables hold either a
 * complete load or nothing, and IsInit tells which. Lookups for schedules, tasks and achievements
 * depend on the current map, and use times also draw on the live world through WorldHooks. A
 * missing row yields an empty or neutral value, so callers need no null check.
 */
#include "data/GameConfigManager.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/Json.h"
#include "framework/Global.h"

namespace {

// Gives messages a printable number for a key. The branch is chosen at compile time because an
// enum class does not convert to a number by itself, and a plain integer has no underlying type to
// ask for.
template <class K>
long long KeyNumber(K key) {
  if constexpr (std::is_enum_v<K>)
    return static_cast<long long>(static_cast<std::underlying_type_t<K>>(key));
  else
    return static_cast<long long>(key);
}

// The value is cast to the list's element type, so an enumeration member can be sought in a list
// of plain numbers. The search is linear.
template <class T, class V>
bool ListHolds(const std::vector<T>& list, V value) {
  return std::find(list.begin(), list.end(), static_cast<T>(value)) != list.end();
}

}  // namespace

template <class T>
std::optional<std::vector<T>> GameConfigManager::loadJson(const std::string& path, std::string* error) {
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  std::string reason;
  if (!text) {
    reason = "config table " + path + " is missing";
  } else if (auto rows = engine::FromJsonText<std::vector<T>>(*text, &reason)) {
    return rows;
  } else {
    // The right side is built before the assignment, so the parser's own text, still in reason,
    // ends the message.
    reason = "config table " + path + " is not a JSON array of its records: " + reason;
  }
  engine::LogError("{}", reason);
  // The caller may pass null when the log line is enough.
  if (error != nullptr) *error = reason;
  return std::nullopt;
}
// The content check reads the item table on its own.
template std::optional<std::vector<::ItemConfig>> GameConfigManager::loadJson<::ItemConfig>(const std::string&,
                                                                                            std::string*);

// The result is dropped here; IsInit shows afterwards whether the load succeeded.
void GameConfigManager::Init() { Load(); }

// A later call reloads the same object, so references to the manager stay valid, but pointers to
// rows from the earlier load do not. The instance is returned even when loading failed.
GameConfigManager& GameConfigManager::LoadInstance() {
  if (!_instance) _instance = std::make_unique<GameConfigManager>();
  _instance->Load();
  return *_instance;
}

bool GameConfigManager::Load() {
  IsInit = false;
  _loadError.reset();
  // The cast limits the assignment to the base part that holds the tables.
  static_cast<GameConfigTables&>(*this) = GameConfigTables{};
  if (!LoadTables()) {
    // The game must not run on part of its configuration.
    static_cast<GameConfigTables&>(*this) = GameConfigTables{};
    // Reading _loadError without a check relies on every false result in LoadTables coming through
    // Fail. A new loader has to keep to that.
    engine::LogError("config init failed: {}", *_loadError);
    return false;
  }
  IsInit = true;
  engine::LogInfo("config init finish");
  return true;
}

// Returns false so that a loader can record the reason and leave in one statement.
bool GameConfigManager::Fail(std::string message) {
  _loadError = std::move(message);
  return false;
}

// Fills a keyed table from a JSON array. One repeated key fails the whole load, and the rows
// inserted before it are cleared by Load.
template <class K, class T, class KeyOf>
bool GameConfigManager::LoadMap(const std::string& path, engine::OrderedDict<K, T>& map, KeyOf keyOf) {
  std::string error;
  std::optional<std::vector<T>> rows = loadJson<T>(path, &error);
  if (!rows) return Fail(std::move(error));
  for (T& row : *rows) {
    // The key is copied out before the row is moved away, and the message below still needs it.
    const K key = keyOf(row);
    if (!map.Insert(key, std::move(row)))
      return Fail("config table " + path + " has a repeated key: " + std::to_string(KeyNumber(key)));
  }
  return true;
}

template <class T>
bool GameConfigManager::LoadList(const std::string& path, std::vector<T>& list) {
  std::string error;
  std::optional<std::vector<T>> rows = loadJson<T>(path, &error);
  if (!rows) return Fail(std::move(error));
  list = std::move(*rows);
  return true;
}

// Each block holds the rows of one map and becomes its own inner table. Task 12 may therefore
// appear under map 1 and under map 2, but twice under map 1 fails the load. A second block for the
// same map fails too; its rows are not merged.
template <class Block, class K, class Row, class RowsOf>
bool GameConfigManager::LoadPerMap(const std::string& path,
                                   engine::OrderedDict<MapID, engine::OrderedDict<K, Row>>& map, RowsOf rowsOf) {
  std::string error;
  std::optional<std::vector<Block>> blocks = loadJson<Block>(path, &error);
  if (!blocks) return Fail(std::move(error));
  for (Block& block : *blocks) {
    engine::OrderedDict<K, Row> inner;
    for (Row& row : rowsOf(block)) {
      const K key = static_cast<K>(row.id);
      if (!inner.Insert(key, std::move(row)))
        return Fail("config table " + path + " has a repeated key: " + std::to_string(KeyNumber(key)) +
                    " (in the rows of map " + std::to_string(block.id) + ")");
    }
    if (!map.Insert(static_cast<MapID>(block.id), std::move(inner)))
      return Fail("config table " + path + " has a repeated key: " + std::to_string(block.id));
  }
  return true;
}

bool GameConfigManager::LoadItems() {
  std::string error;
  std::optional<std::vector<::ItemConfig>> rows = loadJson<::ItemConfig>(itemFile, &error);
  if (!rows) return Fail(std::move(error));
  for (::ItemConfig& row : *rows) {
    // The item table tolerates a repeated id: the first row wins.
    if (ItemConfig.Contains(row.id)) {
      engine::LogInfo("物品表有重复id:{}", row.id);
      continue;
    }
    // Copied first, so the key does not depend on whether the row argument is moved before the key
    // argument is read.
    const int32_t id = row.id;
    ItemConfig.Insert(id, std::move(row));
  }
  return true;
}

// A row's place in its item's list is its level, so moving or leaving out a row in the file shifts
// the levels after it. Level 3 is read at index 2.
bool GameConfigManager::LoadItemData() {
  std::string error;
  std::optional<std::vector<::ItemDataConfig>> rows = loadJson<::ItemDataConfig>(itemDataConfigFile, &error);
  if (!rows) return Fail(std::move(error));
  // Grouped by item in file order: the n-th row of an item is its level n + 1.
  for (::ItemDataConfig& row : *rows) ItemDataConfigDic[static_cast<ItemID>(row.itemID)].push_back(std::move(row));
  return true;
}

// Keeps the rows twice: as a list in file order, and as copies keyed by ID. A change made to one
// later does not reach the other.
bool GameConfigManager::LoadLevelDesign() {
  if (!LoadList(LevelDesignConfigFile, m_LeveDesConfig)) return false;
  for (const ::LevelDesConfig& row : m_LeveDesConfig)
    if (!m_LevelDesConfigDic.Insert(row.ID, row))
      return Fail("config table " + LevelDesignConfigFile + " has a repeated key: " + std::to_string(row.ID));
  return true;
}

// Serves both the tasks and the achievements, which share a row type. The path, map and task
// number in the message lead straight to the first bad row.
bool GameConfigManager::CheckTaskRows(
    const std::string& path, const engine::OrderedDict<MapID, engine::OrderedDict<int32_t, ::TaskConfig>>& map) {
  // The task chain draws its rows in order, so a row the rules cannot read would stop it for good.
  for (const auto& [mapId, rows] : map)
    for (const auto& [id, row] : rows)
      if (const std::optional<std::string> error = TaskTargetDataError(row))
        return Fail("config table " + path + ", map " + std::to_string(KeyNumber(mapId)) + ", task " +
                    std::to_string(id) + ": " + *error);
  return true;
}

// The order decides which of several broken tables gets reported, since the first failure ends the
// load.
bool GameConfigManager::LoadTables() {
  const auto byId = [](const auto& row) { return row.id; };
  // These two return references to the block's own rows, which lets LoadPerMap move the rows out
  // instead of copying them.
  const auto schedules = [](::MapSchedule & block) -> auto& { return block.schedule; };
  const auto tasks = [](::MapTaskConfig & block) -> auto& { return block.tasks; };

  if (!LoadMap(actionFile, ActionConfig, byId)) return false;
  if (!LoadMap(meshFile, MeshConfig, byId)) return false;
  if (!LoadMap(roomFile, RoomConfig, byId)) return false;
  if (!LoadItems()) return false;
  if (!LoadMap(buildingFile, BuildingConfig, [](const auto& row) { return static_cast<BuildingID>(row.id); }))
    return false;
  if (!LoadPerMap<::MapSchedule>(scheduleFile, MapSchedule, schedules)) return false;
  if (!LoadMap(roleFile, RoleConfig, [](const auto& row) { return static_cast<RoleID>(row.id); })) return false;
  if (!LoadMap(mapFile, MapConfig, [](const auto& row) { return static_cast<MapID>(row.id); })) return false;
  // The || runs the row check after a successful load and skips it otherwise, so the reason
  // recorded by the loader is kept.
  if (!LoadPerMap<::MapTaskConfig>(taskFile, MapTaskConfig, tasks) || !CheckTaskRows(taskFile, MapTaskConfig))
    return false;
  if (!LoadMap(guideFile, GuideConfig, byId)) return false;
  if (!LoadMap(tipsFile, TipsConfig, byId)) return false;
  // The room is the key, so a second event row for one room fails the load. The next table has the
  // same rule for room types.
  if (!LoadMap(eventFile, EventConfig, [](const auto& row) { return static_cast<RoomID>(row.roomId); })) return false;
  if (!LoadMap(studentActivityFile, StudentActivity, [](const auto& row) { return row.roomType; })) return false;
  if (!LoadMap(cardFile, CardConfigDic, byId)) return false;
  if (!LoadLevelDesign()) return false;
  if (!LoadMap(cardBoxFile, CardBoxConfigDic, byId)) return false;
  // Lists keep the file's order and accept repeated rows, as LoadList has no key to compare.
  if (!LoadList(sevenLoginFile, SevenDayLoginConfigs)) return false;
  if (!LoadList(goodSpecialConfigFile, GoodSpecialConfig)) return false;
  if (!LoadList(badSpecialConfigFile, BadSpecialConfig)) return false;
  if (!LoadList(dialogBubbleConfigFile, DialogBubbleConfig)) return false;
  if (!LoadList(textFile, TextConfigs)) return false;
  if (!LoadItemData()) return false;
  if (!LoadMap(soldierTrainingFile, SoldierTrainingDic, [](const auto& row) { return row.lv; })) return false;
  if (!LoadList(junYingUnlockInfFile, JunYingUnlockInfoList)) return false;
  if (!LoadPerMap<::MapTaskConfig>(achievementFile, MapAchievementDic, tasks) ||
      !CheckTaskRows(achievementFile, MapAchievementDic))
    return false;
  if (!LoadMap(heroDataFile, mHeroDataDic, byId)) return false;
  if (!LoadMap(heroUpgradeFile, mHeroUpgradeDic, byId)) return false;
  if (!LoadMap(heroStarFile, mHeroStarDic, byId)) return false;
  // One talent per type: the type is the key.
  if (!LoadMap(heroHeroTalentFile, mHeroTalenDic, [](const auto& row) { return row.type; })) return false;
  if (!LoadMap(goodsConfigFile, GoodsConfigDic, byId)) return false;
  return LoadMap(troopsFile, TroopsConfigDic, byId);
}

// The map is looked up at each call, so a reference kept across a change of map still points at
// the former map's schedules. The static empty table gives callers something valid to refer to
// when the map has none.
const engine::OrderedDict<ScheduleType, ::ActivitySchedule>& GameConfigManager::ActivitySchedule() const {
  static const engine::OrderedDict<ScheduleType, ::ActivitySchedule> kNone;
  const MapID map = Global::curMapID();
  if (const auto* schedules = MapSchedule.Find(map)) return *schedules;
  engine::LogError("config table {} has no schedules of map {}", scheduleFile, KeyNumber(map));
  return kNone;
}

const engine::OrderedDict<int32_t, ::TaskConfig>& GameConfigManager::TaskConfig() const {
  static const engine::OrderedDict<int32_t, ::TaskConfig> kNone;
  const MapID map = Global::curMapID();
  if (const auto* tasks = MapTaskConfig.Find(map)) return *tasks;
  engine::LogError("config table {} has no tasks of map {}", taskFile, KeyNumber(map));
  return kNone;
}

// Achievements use the task row type but come from their own table, so an id here is unrelated to
// the same id in TaskConfig.
const engine::OrderedDict<int32_t, ::TaskConfig>& GameConfigManager::AchievementDic() const {
  static const engine::OrderedDict<int32_t, ::TaskConfig> kNone;
  const MapID map = Global::curMapID();
  if (const auto* achievements = MapAchievementDic.Find(map)) return *achievements;
  engine::LogError("config table {} has no achievements of map {}", achievementFile, KeyNumber(map));
  return kNone;
}

::ActivitySchedule GameConfigManager::GetScheduleByBuildingId(int32_t buildingID, int32_t roomId) const {
  // Room 0 asks for the building's first room. A building with rooms 301 and 302 logs the warning
  // and goes on with 301.
  if (roomId == 0) {
    const ::BuildingConfig* building = BuildingConfig.Find(static_cast<BuildingID>(buildingID));
    if (building == nullptr) {
      engine::LogError("config table {} has no building {}", buildingFile, buildingID);
      return {};
    }
    // An empty list also gets this warning, followed by the error below, so front() is reached
    // with at least one room present.
    if (building->roomIds.size() != 1)
      engine::LogWarning("建筑包含多个room: {}, 取第一个建筑, 如需要请指定", buildingID);
    if (building->roomIds.empty()) {
      engine::LogError("config table {}: building {} has no room", buildingFile, buildingID);
      return {};
    }
    roomId = building->roomIds.front();
  }
  const ::RoomConfig* room = RoomConfig.Find(roomId);
  if (room == nullptr) {
    engine::LogError("config table {} has no room {}", roomFile, roomId);
    return {};
  }
  // The first schedule that lists the room's type wins, so the table's order matters if two list
  // the same type. With no match an empty schedule is returned without a log line.
  for (const auto& [type, schedule] : ActivitySchedule())
    if (ListHolds(schedule.impactRoomTypes, room->type)) return schedule;
  return {};
}

// Starts from the item's own level row and adds the time of each bought item in others that names
// this one in its interactID. With an own time of 10 and one such neighbour whose row says -3, the
// result is 7. A neighbour with missing configuration is logged and left out of the sum.
float GameConfigManager::UseTime(int32_t id, int32_t rowIndex, std::span<const ItemLevel> others) const {
  const std::vector<::ItemDataConfig>* rows = ItemDataConfigDic.Find(static_cast<ItemID>(id));
  if (rows == nullptr) {
    engine::LogError("config table {} has no level rows of item {}", itemDataConfigFile, id);
    return 0;
  }
  float time = Global::SaveGetRef(*rows, rowIndex).time;
  for (const ItemLevel& other : others) {
    // Items not bought are skipped before any lookup, which also keeps Lv - 1 below from going
    // under 0.
    if (other.Lv < 1) continue;
    const ::ItemConfig* config = ItemConfig.Find(other.id);
    if (config == nullptr) {
      engine::LogError("config table {} has no item {}", itemFile, other.id);
      continue;
    }
    // The link is read from the other item's row, so it works in one direction: this item's own
    // interactID plays no part.
    if (!ListHolds(config->interactID, id)) continue;
    const std::vector<::ItemDataConfig>* otherRows = ItemDataConfigDic.Find(static_cast<ItemID>(other.id));
    if (otherRows == nullptr) {
      engine::LogError("config table {} has no level rows of item {}", itemDataConfigFile, other.id);
      continue;
    }
    time += Global::SaveGetRef(*otherRows, other.Lv - 1).time;
  }
  return time;
}

float GameConfigManager::GetItemCheckTime(const ItemInRoom& item) const {
  // Levels count from 1 and rows from 0, so level 1 reads row 0.
  return UseTime(item.id, item.Lv - 1, item.otherItems);
}

float GameConfigManager::GetItemCheckTime(uint32_t ItemUid) const {
  const WorldHooks& hooks = WorldHooks::Current();
  // An unset hook is treated like an unknown item: the error is logged and the time is 0.
  std::optional<ItemInRoom> item = hooks.GetItem ? hooks.GetItem(ItemUid) : std::nullopt;
  if (!item) {
    engine::LogError("no item at uid {:#x} for its use time", ItemUid);
    return 0;
  }
  const float time = GetItemCheckTime(*item);
  const float factor = TimeAddition(ItemUid);
  // The factor divides, so a larger one shortens the use: 12 with a factor of 1.5 gives 8. A
  // factor of 0 or less leaves the time unchanged and avoids a division by zero.
  return factor > 0 ? time / factor : time;
}

// The result is a divisor, so 1 means no effect, and every case without an active time buff
// returns it. GetItemCheckTime passes an item's uid, from which GetRoomUid derives the room.
float GameConfigManager::TimeAddition(uint32_t roomUid) const {
  if (!Global::IsRoom(roomUid)) return 1;
  const uint32_t room = Global::GetRoomUid(roomUid);
  const WorldHooks& hooks = WorldHooks::Current();
  std::optional<RoomInWorld> buff = hooks.GetRoom ? hooks.GetRoom(room) : std::nullopt;
  if (!buff) {
    engine::LogError("no room at uid {:#x} for its time buff", room);
    return 1;
  }
  if (buff->IsBuffed && buff->BuffType == SpecialAwardType::TimeBuff) return buff->BuffValue;
  return 1;
}

// Returns copies in the table's order, so the result stays usable after a reload. It is empty when
// no role names the building.
std::vector<::RoleConfig> GameConfigManager::GetRoleConfigByBuildingID(BuildingID id) const {
  std::vector<::RoleConfig> roles;
  for (const auto& [roleId, role] : RoleConfig)
    if (ListHolds(role.targetBuildIds, static_cast<int32_t>(id))) roles.push_back(role);
  return roles;
}

// An unknown room gives Default, the same answer as a room whose row says Default; the log line
// tells them apart.
RoomType GameConfigManager::GetRoomType(RoomID rid) const {
  if (const ::RoomConfig* room = RoomConfig.Find(static_cast<int32_t>(rid))) return room->type;
  engine::LogError("config table {} has no room {}", roomFile, KeyNumber(rid));
  return RoomType::Default;
}
