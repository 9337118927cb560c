// Filling a loaded game from the initial save.
#include <cstddef>
#include <vector>

#include "data/GameDataManager.h"

namespace {

// The loaded list takes the initial list's length: a longer one is cut, the positions both have are
// merged entry by entry, and the positions past the loaded list's end get the initial save's entries.
// So building, room and item positions keep their meaning when the game data adds slots.
template <class T, class Merge>
void MergeList(std::vector<T>& loaded, const std::vector<T>& initial, Merge merge) {
  if (loaded.size() > initial.size())
    loaded.erase(loaded.begin() + static_cast<std::ptrdiff_t>(initial.size()), loaded.end());
  const std::size_t common = loaded.size();
  loaded.reserve(initial.size());
  for (std::size_t i = 0; i < common; ++i) merge(loaded[i], initial[i]);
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

void MergeRoom(RoomData& room, const RoomData& init) {
  if (room.id == -1) room.id = init.id;
  if (room.isBuilt == 0) room.isBuilt = init.isBuilt;
  MergeList(room.items, init.items, MergeItem);
}

void MergeBuilding(BuildingData& building, const BuildingData& init) {
  if (building.id == -1) building.id = init.id;
  // A slot that the initial save marks built becomes built; an absent value (-1) stays absent.
  if (building.isBuilt == 0) building.isBuilt = init.isBuilt;
  MergeList(building.rooms, init.rooms, MergeRoom);
  MergeZeroes(building.workers, init.workers);
}

void MergeTask(TaskData& task, const TaskData& init) {
  if (task.id == -1) task.id = init.id;
  if (task.value == -1) task.value = init.value;
}

void MergeMap(MapData& map, const MapData& init) {
  if (map.id == -1) map.id = init.id;
  if (map.merit < 0) map.merit = init.merit;
  if (map.population < 0) map.population = init.population;
  if (map.isUnLocked == -1) map.isUnLocked = init.isUnLocked;
  if (map.graduationNum == -1) map.graduationNum = init.graduationNum;
  if (map.doubleIncomeTime == -1) map.doubleIncomeTime = init.doubleIncomeTime;
  MergeList(map.buildings, init.buildings, MergeBuilding);
  MergeCommon(map.tasks, init.tasks, MergeTask);
  MergeCommon(map.achievements, init.achievements, MergeTask);
  MergeZeroes(map.taskCompletedIds, init.taskCompletedIds);
}

}  // namespace

void GameDataManager::MergeSave(SaveData& data, const SaveData& initSave) {
  if (data.diamond == -1) data.diamond = initSave.diamond;
  if (data.offLineTime.empty()) data.offLineTime = initSave.offLineTime;
  if (data.offLineHour == -1) data.offLineHour = initSave.offLineHour;
  if (data.guideStepId == -1) data.guideStepId = initSave.guideStepId;
  MergeList(data.maps, initSave.maps, MergeMap);
  if (data.CardBoxSaveDic.empty())
    for (int32_t box = 1; box <= 4; ++box) data.CardBoxSaveDic.Insert(box, CardBoxData{});
}
