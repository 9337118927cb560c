// The money figures of the economy: room, building and wage sums per game hour, offline and ad
// income, map stars and the per-map double-income time. Nothing here changes money.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "types/WorldHooks.h"

namespace {

int32_t CurMapId() { return static_cast<int32_t>(Global::curMapID()); }

// Rounds to the nearest integer, halves to even, held within the 32-bit range.
int32_t RoundToInt32(double value) {
  const double rounded = std::nearbyint(value);
  // Written as a negated comparison so that NaN, which fails every comparison, also ends here and
  // never reaches the cast, where it would be undefined behaviour.
  if (!(rounded > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

}  // namespace

// Finds the config row for an item's current level, level n being row n - 1: level 3 reads index
// 2. Levels past the table use the last row. The result is null only when the item has no rows,
// and it points into the config table, so it must not be kept across a reload of the tables.
const ItemDataConfig* GameDataManager::LevelRow(const ItemData& item) {
  const std::vector<ItemDataConfig>* rows =
      GameConfigManager::instance().ItemDataConfigDic.Find(static_cast<ItemID>(item.id));
  if (rows == nullptr || rows->empty()) {
    engine::LogError("itemDataConfig里没找到:{}", item.id);
    return nullptr;
  }
  // The level is raised to 1 before subtracting, since a negative index would turn into a huge
  // size_t.
  const size_t index = static_cast<size_t>(std::max(item.Lv, 1) - 1);
  if (index >= rows->size()) {
    engine::LogWarning("index的索引大于了array的长度，强制获取最后一位");
    return &rows->back();
  }
  return &(*rows)[index];
}

// ---- Room and building earnings ----

double GameDataManager::GetRoomEarn(const RoomData& roomData) {
  double earn = 0;
  for (const ItemData& item : roomData.items) {
    // Items not yet bought must be skipped here, because LevelRow reads level 0 as level 1 and
    // would let them earn.
    if (item.Lv <= 0) continue;
    if (const ItemDataConfig* row = LevelRow(item)) earn += static_cast<double>(row->price);
  }
  return earn;
}

// Plain sum over the built rooms, without any card bonus.
double GameDataManager::GetBuildEarn(const BuildingData& buildingData) {
  double earn = 0;
  for (const RoomData& room : buildingData.rooms)
    if (room.isBuilt == 1) earn += GetRoomEarn(room);
  return earn;
}

// The factor is looked up by room id, so it is applied to each room before summing: rooms earning
// 100 at 1.5 and 50 at 1 give 200.
double GameDataManager::GetBuildEarnMulCardCoefficient(const BuildingData& buildingData) {
  double earn = 0;
  for (const RoomData& room : buildingData.rooms)
    if (room.isBuilt == 1) earn += GetRoomEarn(room) * static_cast<double>(Global::MoneyAddition(room.id));
  return earn;
}

// ---- Wages ----

double GameDataManager::GetSumCost() {
  // Covers the current map only. A role is paid once for each time its id appears in a built
  // building's worker list.
  const auto& roles = GameConfigManager::instance().RoleConfig;
  double cost = 0;
  for (const BuildingData& building : GetMapData().buildings) {
    if (building.isBuilt != 1) continue;
    for (int32_t worker : building.workers) {
      const ::RoleConfig* role = roles.Find(static_cast<RoleID>(worker));
      // An unknown worker id is logged and left out, so the remaining wages still count.
      if (role == nullptr) {
        engine::LogError("roleConfig里没找到:{}", worker);
        continue;
      }
      if (role->isNeedZhaoMu) cost += static_cast<double>(role->hourCost);
    }
  }
  return cost;
}

// ---- Offline and ad income ----

double GameDataManager::GetOfflineIncome(int32_t second) {
  const WorldHooks& hooks = WorldHooks::Current();
  const double earn = hooks.SumEarnAllMap();
  const double cardFactor = hooks.CardInComeOf(CardInComeType::OffLine, 0);
  // One game hour lasts 30 real seconds.
  const auto hours = static_cast<int32_t>(std::floor(static_cast<float>(second) * 120.0f / 3600.0f));
  // The cap is drawn anew on each call, between 42500 and 52500.
  const double cap = static_cast<double>(engine::World::Current().random().Range(0.85f, 1.05f) * 50000.0f);
  const double income = earn * Config::OFFLINE_EARN_COEFF * cardFactor * hours;
  // Whole game hours only: 45 seconds make 1.5 hours, counted as 1. Under 30 seconds the product
  // is 0 and the lower bound still pays 1. The cap stays well above 1, as std::clamp needs its
  // bounds in order.
  return std::clamp(income, 1.0, cap);
}

int32_t GameDataManager::GetAdIncome(bool isFirst) {
  const int r = engine::World::Current().random().Range(1, 100);
  engine::LogInfo("random={}", r);
  // A draw of 75 or more gives the good offer; the first ad gets it whatever the draw.
  const bool isGood = r > 74 || isFirst;
  const int32_t income = _GetAdIncome(isGood);
  if (isGood)
    engine::LogInfo("优质={}", income);
  else
    engine::LogInfo("劣质={}", income);
  return income;
}

// Offers a multiple of hourly net income, raised by the map's stars and held above a random
// minimum. With earnings 2000, wages 500, a range of 2 and 2 stars, the offer is 1500 * 2 * 1.5 =
// 4500, or 3150 while double income runs.
int32_t GameDataManager::_GetAdIncome(bool isGood) {
  engine::Random& random = engine::World::Current().random();
  // Double income running already pays more every hour, so the offer shrinks.
  const double factor = GetMapData().doubleIncomeTime < 1 ? 1.0 : 0.7;
  const float range = isGood ? random.Range(Config::AD_MIN_GOOD, Config::AD_MAX_GOOD)
                             : random.Range(Config::AD_MIN_NORMAL, Config::AD_MAX_NORMAL);
  const double earn = WorldHooks::Current().SumEarnAllMap();
  const double cost = GetSumCost();
  const float stars = GetStarByMap(CurMapId());
  const float m = random.Range(0.8f, 1.1f);
  // Each star adds a quarter of the drawn range, and fractions of a star count too.
  const float scale = range * (1.0f + 0.25f * stars);
  const double a = factor * (earn - cost) * static_cast<double>(scale);
  // The minimum lies between 960 and 1320 for a good offer and 800 and 1100 for a normal one. It
  // also keeps the offer positive when wages exceed earnings.
  const float b = (isGood ? 1200.0f : 1000.0f) * m;
  return RoundToInt32(std::max(a, static_cast<double>(b)));
}

// ---- Stars and maps ----

float GameDataManager::GetStarByMap(int32_t mapID) {
  // Stars are the share of the map's maximum total level already reached, scaled to the star limit
  // and not rounded: 30 of 120 levels give a quarter of the limit.
  const int32_t* total = _mapTotalLv.Find(mapID);
  const int32_t* maxTotal = _mapTotalMaxLv.Find(mapID);
  if (total == nullptr || maxTotal == nullptr) {
    engine::LogError("没有地图存档，无法计算星级:{}", mapID);
    return 0;
  }
  // Equal totals skip the division, so a map whose totals are both 0 gets full stars instead of
  // dividing by zero.
  if (*total < *maxTotal)
    return static_cast<float>(*total) / static_cast<float>(*maxTotal) * static_cast<float>(Config::MAP_MAX_STAR_NUM);
  return static_cast<float>(Config::MAP_MAX_STAR_NUM);
}

// Sums whole stars over the saved maps with an id below mapId, leaving that map out. Each map is
// floored on its own, so 2.7 and 1.6 give 3, not 4.
float GameDataManager::GetTotalStar(int32_t mapId) {
  float stars = 0;
  for (const MapData& map : _data.maps)
    if (map.id < mapId) stars += std::floor(GetStarByMap(map.id));
  return stars;
}

void GameDataManager::UnLockMap(int32_t configID) {
  if (!_mapData.Contains(configID)) {
    // A map the save has no record of gets one: the initial save's record of it when there is one,
    // else an empty one. The indexes point into the map list, so they are made again.
    MapData fresh;
    // The initial save is a local copy, so its record can be moved out.
    if (std::optional<SaveData> initSave = LoadInitialSave())
      for (MapData& map : initSave->maps)
        if (map.id == configID) fresh = std::move(map);
    // Still a different id means that no initial record matched, so a blank one is set up field by
    // field.
    if (fresh.id != configID) {
      fresh = MapData{};
      fresh.id = configID;
      fresh.merit = 0;
      fresh.population = 0;
      fresh.graduationNum = 0;
      fresh.doubleIncomeTime = 0;
      fresh.offLineHour = 0;
    }
    engine::LogInfo("map {} has no saved record; one is made for its unlock", configID);
    _data.maps.push_back(std::move(fresh));
    // All the indexes and totals are emptied before the rebuild, so no entry for the old list
    // survives. References to map, building, room or item records taken before this call should be
    // fetched again.
    _mapData.Clear();
    _mapTotalLv.Clear();
    _mapTotalMaxLv.Clear();
    _buildingDatas.Clear();
    _roomDatas.Clear();
    _itemDatas.Clear();
    BuildMapTotals();
    BuildCurrentMapIndexes();
  }
  // Reached for existing and new records alike; unlocking a map twice just sets the same flag
  // again.
  GetMapData(static_cast<MapID>(configID)).isUnLocked = 1;
}

// ---- Double-income time ----

int32_t GameDataManager::GetDoubleIncomeTime() { return GetMapData().doubleIncomeTime; }

int32_t GameDataManager::AddDoubleIncomeTime(int32_t time) {
  MapData& map = GetMapData();
  map.doubleIncomeTime += time;
  return map.doubleIncomeTime;
}

int32_t GameDataManager::SetDoubleIncomeTime(int32_t time) {
  MapData& map = GetMapData();
  map.doubleIncomeTime = time;
  return map.doubleIncomeTime;
}

// Comparing before subtracting stops each map at 0: taking 20 from 50 leaves 30, taking 50 from 20
// leaves 0. The return value is what the current map has left.
int32_t GameDataManager::ReduceDoubleIncomeTime(int32_t reduceTime) {
  // The time runs down on every map, not only the one being played.
  for (MapData& map : _data.maps)
    map.doubleIncomeTime = reduceTime < map.doubleIncomeTime ? map.doubleIncomeTime - reduceTime : 0;
  return GetDoubleIncomeTime();
}
