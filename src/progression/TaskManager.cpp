/*
 * Matches the saved active entries with the rows of the parsed tables by id, turns world state or
 * single events into their progress, and moves claimed entries out. Each update fetches its
 * entries through a getter that first calls FollowCurrentMap, so rows and saved entries belong to
 * the same map. A claim ends in fresh, which fills the gap and, for tasks, recounts whatever can
 * be read back from the world. Progress counted by events cannot be recounted and exists only in
 * the saved value. The updates share _isHaveCompleted: fresh clears it and Announce sets it, which
 * keeps the red point from being raised again on every update.
 */
#include "progression/TaskManager.h"

#include <algorithm>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "services/UserBehavior.h"
#include "types/WorldHooks.h"

// The world-computed updates share one shape: take the active entries of the type (none: return
// without a broadcast), skip an entry whose row the table lacks (logged), replace its value by the
// count read from the world, then raise the red point once if one is reached and ask for a redraw.

void TaskManager::Init() { ResetTask(true); }

// Replaces both dictionaries whole, so a domain pointer taken from them earlier must not be used
// after this call. The map id is stored along with the tables because FollowCurrentMap compares
// against it.
void TaskManager::BindTables() {
  const GameConfigManager& config = GameConfigManager::instance();
  TaskDic = parseConfig(config.TaskConfig());
  AchievementDic = parseConfig(config.AchievementDic());
  _boundMap = Global::curMapID();
  // Tells "nothing parsed yet" apart from a bound map whose id happens to equal the initial value
  // of _boundMap.
  _bound = true;
}

void TaskManager::FollowCurrentMap() {
  if (_bound && _boundMap == Global::curMapID()) return;
  // Progress that arrives before the start-up's rebind of a new map counts by that map's rows and
  // goes into that map's record.
  engine::LogInfo("任务表切换到地图 {}", static_cast<int32_t>(Global::curMapID()));
  // Only the tables change here. The new map's active lists are not topped up until fresh runs, so
  // an update on an empty list finds no entry and returns.
  BindTables();
}

void TaskManager::ResetTask(bool isFirst) {
  BindTables();
  // On the first call neither the saved lists nor the world are touched; a record with no active
  // entries stays empty until a later refill.
  if (isFirst) return;
  fresh(DataType::Task);
  fresh(DataType::Achievement);
}

// The class made for a type must be the one its update asks DomainOf for. Otherwise the cast gives
// null and the entry is skipped without a log. For example, taskType 4 becomes a HireWorkerDomain,
// which is what UpdateHireWorkerTask requests.
engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> TaskManager::parseConfig(
    const engine::OrderedDict<int32_t, TaskConfig>& dic) {
  engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>> domains;
  for (const auto& [id, row] : dic) {
    std::shared_ptr<TaskDomain> domain;
    switch (static_cast<TaskType>(row.taskType)) {
      case TaskType::BuildBuilding:
        domain = std::make_shared<BuildBuildingDomain>(row);
        break;
      case TaskType::BuildRoom:
        domain = std::make_shared<BuildRoomDomain>(row);
        break;
      case TaskType::LvUpItem:
        domain = std::make_shared<LvUpItemDomain>(row);
        break;
      case TaskType::HireWorker:
        domain = std::make_shared<HireWorkerDomain>(row);
        break;
      case TaskType::CompleteEvent:
        domain = std::make_shared<CompleteEventDomain>(row);
        break;
      case TaskType::UnLockMap:
        domain = std::make_shared<UnLockMapDomain>(row);
        break;
      case TaskType::TrainedSoldier:
        domain = std::make_shared<TrainedSoldierDomain>(row);
        break;
      // Graduation and numbers without a case need nothing beyond targetValue, so the base class
      // serves them. An unknown number therefore still yields an entry that can become active.
      default:
        domain = std::make_shared<TaskDomain>(row);
        break;
    }
    domains.Set(id, std::move(domain));
  }
  return domains;
}

std::vector<TaskData>& TaskManager::CurTaskDatas() { return GameDataManager::instance().GetMapData().tasks; }

std::vector<TaskData>& TaskManager::CurAchievementDatas() {
  return GameDataManager::instance().GetMapData().achievements;
}

// ---- Refill ----

void TaskManager::FreshTasks() { fresh(DataType::Task); }

void TaskManager::FreshAchievement() { fresh(DataType::Achievement); }

void TaskManager::fresh(DataType dataType) {
  if (dataType != DataType::Task && dataType != DataType::Achievement) {
    engine::LogError("dataType out of range: {}", static_cast<int32_t>(dataType));
    return;
  }
  FollowCurrentMap();
  const bool tasks = dataType == DataType::Task;
  MapData& map = GameDataManager::instance().GetMapData();
  std::vector<TaskData>& active = tasks ? map.tasks : map.achievements;
  const std::vector<int32_t>& completed = tasks ? map.taskCompletedIds : map.achievementCompletedIds;
  const auto& dic = tasks ? TaskDic : AchievementDic;
  const size_t capacity = tasks ? kTaskCapacity : kAchievementCapacity;
  // A list already over its capacity is left as it is.
  size_t free = active.size() < capacity ? capacity - active.size() : 0;
  // Walking in table order makes the tasks a chain. For achievements with rows 1 to 5, completed
  // {1} and active {2, 3}, one slot is free: 1, 2 and 3 are passed over and 4 is added.
  for (const auto& [id, domain] : dic) {
    if (free == 0) break;
    if (std::find(completed.begin(), completed.end(), id) != completed.end()) continue;
    // Keeps an id from becoming active twice. The capture is written id = id because a structured
    // binding cannot be captured by plain name before C++20.
    if (std::any_of(active.begin(), active.end(), [id = id](const TaskData& e) { return e.id == id; })) continue;
    // Growing the vector can move its elements, so entry pointers obtained before a refill are no
    // longer valid after it.
    active.push_back(TaskData{id, 0});
    --free;
  }
  // Must come before the updates below, so that a task already at its target raises the red point
  // again.
  _isHaveCompleted = false;
  if (!tasks) return;
  // Each update returns at once when no active task has its type, so running them in a row costs
  // little. Finished item uses have no call here, since nothing in the world holds their count.
  UpdateBuildBuildingTask();
  UpdateBuildRoomTask();
  UpdateLvUpItemTask();
  UpdateHireWorkerTask();
  UpdateUnLockMap();
  // The 1 has no effect: for Graduation the saved graduation count is used instead.
  UpdateNormalTask(TaskType::Graduation, 1);
  // Also covers a list with no active task left, where every update returned early and nothing has
  // been broadcast yet.
  if (!_isHaveCompleted) {
    EventManager::OnTaskRedPointShow.BroadCastEvent(false);
    EventManager::OnRefreshTaskUI.BroadCastEvent();
  }
}

// ---- Lookups ----

std::vector<TaskData*> TaskManager::EntriesOf(std::vector<TaskData>& list,
                                              const engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>>& dic,
                                              TaskType type) {
  std::vector<TaskData*> out;
  for (TaskData& entry : list) {
    // An entry whose id has no row in the table is left out silently and keeps its saved value.
    const std::shared_ptr<TaskDomain>* domain = dic.Find(entry.id);
    if (domain && (*domain)->type == type) out.push_back(&entry);
  }
  return out;
}

std::vector<TaskData*> TaskManager::GetCurTaskDataByType(TaskType type) {
  FollowCurrentMap();
  return EntriesOf(CurTaskDatas(), TaskDic, type);
}

std::vector<TaskData*> TaskManager::GetCurAchievementDataByType(TaskType type) {
  FollowCurrentMap();
  return EntriesOf(CurAchievementDatas(), AchievementDic, type);
}

// Null has two causes: a missing row, which is logged, and a row of another class, which is not.
// The pointer is owned by the dictionary and lasts only until the tables are bound again.
template <class T>
const T* TaskManager::DomainOf(const TaskData& entry,
                               const engine::OrderedDict<int32_t, std::shared_ptr<TaskDomain>>& dic) {
  const std::shared_ptr<TaskDomain>* domain = dic.Find(entry.id);
  if (!domain) {
    engine::LogError("没有找到任务id：{}", entry.id);
    return nullptr;
  }
  return dynamic_cast<const T*>(domain->get());
}

// Two calls with reached true broadcast the red point once and the redraw twice. A call with false
// never lowers the red point; that is left to fresh.
void TaskManager::Announce(bool reached) {
  if (reached && !_isHaveCompleted) {
    _isHaveCompleted = true;
    EventManager::OnTaskRedPointShow.BroadCastEvent(true);
  }
  EventManager::OnRefreshTaskUI.BroadCastEvent();
}

// ---- Progress read from the world ----

void TaskManager::UpdateBuildBuildingTask() {
  const std::vector<TaskData*> entries = GetCurTaskDataByType(TaskType::BuildBuilding);
  if (entries.empty()) return;
  bool reached = false;
  for (TaskData* entry : entries) {
    const auto* domain = DomainOf<BuildBuildingDomain>(*entry, TaskDic);
    if (!domain) continue;
    const std::vector<WorldBuilding> buildings = WorldHooks::Current().BuildingsOf(domain->buildingId);
    // When the world knows no such building, the old count is kept rather than set to 0, and it is
    // still compared with the target below.
    if (buildings.empty())
      engine::LogError("任务-id:{}没有找到房间 + buildingId: {}", entry->id, static_cast<int32_t>(domain->buildingId));
    else
      entry->value = static_cast<int32_t>(
          std::count_if(buildings.begin(), buildings.end(), [](const WorldBuilding& b) { return b.IsBuilt; }));
    reached = reached || entry->value >= domain->targetValue;
  }
  Announce(reached);
}

// A room counts only if its building is built too: of three rooms with two built, one of them in
// an unbuilt building, the value becomes 1.
void TaskManager::UpdateBuildRoomTask() {
  const std::vector<TaskData*> entries = GetCurTaskDataByType(TaskType::BuildRoom);
  if (entries.empty()) return;
  bool reached = false;
  for (TaskData* entry : entries) {
    const auto* domain = DomainOf<BuildRoomDomain>(*entry, TaskDic);
    if (!domain) continue;
    const std::vector<WorldRoom> rooms = WorldHooks::Current().RoomsOf(domain->roomId);
    if (rooms.empty())
      engine::LogError("任务-id:{}没有找到房间 + roomID: {}", entry->id, static_cast<int32_t>(domain->roomId));
    else
      entry->value = static_cast<int32_t>(
          std::count_if(rooms.begin(), rooms.end(), [](const WorldRoom& r) { return r.IsBuilt && r.buildingBuilt; }));
    reached = reached || entry->value >= domain->targetValue;
  }
  Announce(reached);
}

// Counts items, not rooms. With needLv 3, matching items at levels 2, 3 and 5 in one built room
// give 2.
void TaskManager::UpdateLvUpItemTask() {
  const std::vector<TaskData*> entries = GetCurTaskDataByType(TaskType::LvUpItem);
  if (entries.empty()) return;
  bool reached = false;
  for (TaskData* entry : entries) {
    const auto* domain = DomainOf<LvUpItemDomain>(*entry, TaskDic);
    if (!domain) continue;
    const std::vector<WorldRoom> rooms = WorldHooks::Current().RoomsOf(domain->roomID);
    if (rooms.empty()) {
      engine::LogError("任务-id:{}没有找到房间 + roomID: {}", entry->id, static_cast<int32_t>(domain->roomID));
    } else {
      int32_t count = 0;
      for (const WorldRoom& room : rooms) {
        if (!room.IsBuilt || !room.buildingBuilt) continue;
        for (const WorldItem& item : room.items)
          if (item.id == domain->itemID && item.Lv >= domain->needLv) ++count;
      }
      // The total replaces the old value, so repeated calls do not add up.
      entry->value = count;
    }
    reached = reached || entry->value >= domain->targetValue;
  }
  Announce(reached);
}

void TaskManager::UpdateHireWorkerTask() {
  const std::vector<TaskData*> entries = GetCurTaskDataByType(TaskType::HireWorker);
  if (entries.empty()) return;
  bool reached = false;
  for (TaskData* entry : entries) {
    const auto* domain = DomainOf<HireWorkerDomain>(*entry, TaskDic);
    if (!domain) continue;
    // Unlike the building and room counts, a result of 0 is stored as it is.
    entry->value = GameDataManager::instance().GetWorkerNumById(domain->roleId);
    reached = reached || entry->value >= domain->targetValue;
  }
  Announce(reached);
}

void TaskManager::UpdateUnLockMap() {
  const std::vector<TaskData*> entries = GetCurTaskDataByType(TaskType::UnLockMap);
  if (entries.empty()) return;
  bool reached = false;
  for (TaskData* entry : entries) {
    const auto* domain = DomainOf<UnLockMapDomain>(*entry, TaskDic);
    if (!domain) continue;
    // A map without a saved record is not unlocked.
    entry->value = GameDataManager::instance().GetMapData(domain->targetMapId).isUnLocked == 1 ? 1 : 0;
    reached = reached || entry->value >= domain->targetValue;
  }
  Announce(reached);
}

void TaskManager::UpdateNormalTask(TaskType type, int32_t value) {
  const std::vector<TaskData*> entries = GetCurTaskDataByType(type);
  if (entries.empty()) return;
  bool reached = false;
  for (TaskData* entry : entries) {
    // A cast to the base class succeeds for every row, so this update can serve any task type.
    const auto* domain = DomainOf<TaskDomain>(*entry, TaskDic);
    if (!domain) continue;
    entry->value = type == TaskType::Graduation ? GameDataManager::instance().GetMapData().graduationNum : value;
    reached = reached || entry->value >= domain->targetValue;
  }
  Announce(reached);
}

// ---- Progress counted by events ----

void TaskManager::UpdateCompleteEventTask(ItemID itemID) {
  const std::vector<TaskData*> entries = GetCurTaskDataByType(TaskType::CompleteEvent);
  if (entries.empty()) return;
  bool reached = false;
  for (TaskData* entry : entries) {
    const auto* domain = DomainOf<CompleteEventDomain>(*entry, TaskDic);
    if (!domain) continue;
    const std::vector<ItemID>& ids = domain->eventItemIDs;
    // Each call adds one, so it must be made exactly once per finished use. With items {5, 9},
    // target 3 and value 2, item 9 brings the value to 3 and the target is reached; item 7 changes
    // nothing.
    if (std::find(ids.begin(), ids.end(), itemID) != ids.end()) entry->value += 1;
    reached = reached || entry->value >= domain->targetValue;
  }
  Announce(reached);
}

// Works on the achievement list and its own dictionary. For an entry with soldierLv 2, a soldier
// trained at level 3 counts and one at level 1 does not.
void TaskManager::UpdateTrainedSoldier(int32_t soldLv) {
  for (TaskData* entry : GetCurAchievementDataByType(TaskType::TrainedSoldier)) {
    const auto* domain = DomainOf<TrainedSoldierDomain>(*entry, AchievementDic);
    if (domain && soldLv >= domain->soldierLv) entry->value += 1;
  }
}

// ---- Claims ----

void TaskManager::CompleteTask(int32_t taskId) {
  // The claim is recorded even when it is refused.
  UserBehavior::instance().AppendGetTaskAwardBehavior(taskId);
  complete(DataType::Task, taskId);
}

void TaskManager::CompleteAchievement(int32_t taskId) { complete(DataType::Achievement, taskId); }

void TaskManager::complete(DataType dataType, int32_t taskId) {
  if (dataType != DataType::Task && dataType != DataType::Achievement) {
    engine::LogError("dataType out of range: {}", static_cast<int32_t>(dataType));
    return;
  }
  FollowCurrentMap();
  const bool tasks = dataType == DataType::Task;
  MapData& map = GameDataManager::instance().GetMapData();
  std::vector<TaskData>& active = tasks ? map.tasks : map.achievements;
  const auto& dic = tasks ? TaskDic : AchievementDic;
  const auto entry = std::find_if(active.begin(), active.end(), [taskId](const TaskData& e) { return e.id == taskId; });
  if (entry == active.end()) return;
  const std::shared_ptr<TaskDomain>* domain = dic.Find(taskId);
  // A claim below the target, or for an id without a row, changes nothing, so a repeated or early
  // click is harmless to the lists.
  if (!domain || entry->value < (*domain)->targetValue) return;
  // The erase invalidates entry, so only taskId is used from here on. Both lists must be updated
  // before fresh: it needs the freed slot, and it would pick the same row again if the id were not
  // yet among the completed ones.
  active.erase(entry);
  (tasks ? map.taskCompletedIds : map.achievementCompletedIds).push_back(taskId);
  fresh(dataType);
}
