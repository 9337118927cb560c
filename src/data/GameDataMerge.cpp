// Filling a loaded game from the initial save.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace {

// What the merge cut from the loaded lists, one text per cut list ("map 1: buildings 23→19").
using Drops = std::vector<std::string>;

// The loaded list takes the initial list's length: a longer one is cut (noted in drops under where,
// e.g. "map 1" and "buildings"), the positions both have are merged entry by entry, and the positions
// past the loaded list's end get the initial save's entries. So building, room and item positions keep
// their meaning when the game data adds slots.
template <class T, class Merge>
void MergeList(std::vector<T>& loaded, const std::vector<T>& initial, Drops& drops, std::string_view where,
               std::string_view what, Merge merge) {
  if (loaded.size() > initial.size()) {
    drops.push_back(fmt::format("{}{}{} {}→{}", where, where.empty() ? "" : ": ", what, loaded.size(), initial.size()));
    loaded.erase(loaded.begin() + static_cast<std::ptrdiff_t>(initial.size()), loaded.end());
  }
  const std::size_t common = loaded.size();
  loaded.reserve(initial.size());
  for (std::size_t i = 0; i < common; ++i) merge(loaded[i], initial[i], i);
  loaded.insert(loaded.end(), initial.begin() + static_cast<std::ptrdiff_t>(common), initial.end());
}

// For the positions both lists have; nothing is added.
template <class T, class Merge>
void MergeCommon(std::vector<T>& loaded, const std::vector<T>& initial, Merge merge) {
  for (std::size_t i = 0; i < loaded.size() && i < initial.size(); ++i) merge(loaded[i], initial[i]);
}

// A stored 0 takes the initial value.
void MergeZeroes(std::vector<int32_t>& loaded, const std::vector<int32_t>& initial) {
  MergeCommon(loaded, initial, [](int32_t& value, int32_t init) {
    if (value == 0) value = init;
  });
}

void MergeItem(ItemData& item, const ItemData& init) {
  // The slot always ends with the initial save's item id (an absent or changed id is replaced).
  item.id = init.id;
  if (item.Lv == -1) item.Lv = init.Lv;
}

void MergeRoom(RoomData& room, const RoomData& init, Drops& drops, const std::string& where) {
  if (room.id == -1) room.id = init.id;
  if (room.isBuilt == 0) room.isBuilt = init.isBuilt;
  MergeList(room.items, init.items, drops, where, "items",
            [](ItemData& item, const ItemData& initItem, std::size_t) { MergeItem(item, initItem); });
}

void MergeBuilding(BuildingData& building, const BuildingData& init, Drops& drops, const std::string& where) {
  if (building.id == -1) building.id = init.id;
  // A slot that the initial save marks built becomes built; an absent value (-1) stays absent.
  if (building.isBuilt == 0) building.isBuilt = init.isBuilt;
  MergeList(building.rooms, init.rooms, drops, where, "rooms",
            [&drops, &where](RoomData& room, const RoomData& initRoom, std::size_t r) {
              MergeRoom(room, initRoom, drops, fmt::format("{} room {}", where, r));
            });
  MergeZeroes(building.workers, init.workers);
}

void MergeTask(TaskData& task, const TaskData& init) {
  if (task.id == -1) task.id = init.id;
  if (task.value == -1) task.value = init.value;
}

void MergeMap(MapData& map, const MapData& init, Drops& drops) {
  if (map.id == -1) map.id = init.id;
  if (map.merit < 0) map.merit = init.merit;
  if (map.population < 0) map.population = init.population;
  if (map.isUnLocked == -1) map.isUnLocked = init.isUnLocked;
  if (map.graduationNum == -1) map.graduationNum = init.graduationNum;
  if (map.doubleIncomeTime == -1) map.doubleIncomeTime = init.doubleIncomeTime;
  const std::string where = fmt::format("map {}", map.id);
  MergeList(map.buildings, init.buildings, drops, where, "buildings",
            [&drops, &where](BuildingData& building, const BuildingData& initBuilding, std::size_t b) {
              MergeBuilding(building, initBuilding, drops, fmt::format("{} building {}", where, b));
            });
  MergeCommon(map.tasks, init.tasks, MergeTask);
  MergeCommon(map.achievements, init.achievements, MergeTask);
  MergeZeroes(map.taskCompletedIds, init.taskCompletedIds);
}

}  // namespace

GameDataManager::AbsentRootValues GameDataManager::FindAbsentRootValues(std::string_view storedText) {
  AbsentRootValues absent;
  const engine::Json json = engine::ParseJsonOrDiscarded(storedText);
  if (!json.is_object()) return absent;  // not a stored game; nothing to tell
  // A money that is no number could not be read: it is as good as absent.
  const auto money = json.find("money");
  absent.money = money == json.end() || !money->is_number();
  return absent;
}

std::vector<std::string> GameDataManager::MergeSave(SaveData& data, const SaveData& initSave, AbsentRootValues absent) {
  Drops drops;
  if (data.diamond == -1) data.diamond = initSave.diamond;
  if (absent.money) data.money = initSave.money;
  if (data.offLineTime.empty()) data.offLineTime = initSave.offLineTime;
  if (data.offLineHour == -1) data.offLineHour = initSave.offLineHour;
  if (data.guideStepId == -1) data.guideStepId = initSave.guideStepId;
  MergeList(data.maps, initSave.maps, drops, "", "maps",
            [&drops](MapData& map, const MapData& initMap, std::size_t) { MergeMap(map, initMap, drops); });
  if (data.CardBoxSaveDic.empty())
    for (int32_t box = 1; box <= 4; ++box) data.CardBoxSaveDic.Insert(box, CardBoxData{});
  return drops;
}
