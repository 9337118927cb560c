/*
 * Turns the targetData text of a task row into typed targets and leads the player to where the
 * task can be done. The base constructor splits the text at commas, and each derived constructor
 * reads its parts by position through IntPart. GotoTarget then looks through the world's
 * buildings, rooms or items, or names a fixed panel, and sends the request as an event. It returns
 * false when it finds nothing to lead to; true means a request was sent, not that a panel opened.
 */
#include "progression/TaskDomain.h"

#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "types/WorldHooks.h"

namespace {

// Broadcasts a request for a panel; the first request of each kind that nobody listens to (its panel
// is not part of the game yet) is logged once.
template <class... Args>
void Request(FEvent<Args...>& event, const char* name, int32_t taskId, const std::type_identity_t<Args>&... args) {
  // The type_identity_t parameters take no part in deduction, so the types come from the event
  // alone and arguments convert to them. The log is keyed by event name, so a second task asking
  // for the same event adds no line. The broadcast goes out either way.
  if (!event.HasSubscribers()) {
    static std::set<std::string> told;
    if (told.insert(name).second) engine::LogWarning("task {}: nothing shows {} yet", taskId, name);
  }
  event.BroadCastEvent(args...);
}

void Focus(int32_t taskId, const engine::Vector3& at) {
  Request(EventManager::OnCameraFocus, "OnCameraFocus", taskId, at, CameraCtrlTypes::FocusPos::Center, false);
}

void PopUp(int32_t taskId, const char* uiName) {
  Request(EventManager::OnPopUI, "OnPopUI", taskId, std::string(uiName));
}

}  // namespace

TaskDomain::TaskDomain(const TaskConfig& config)
    : taskId(config.id), type(static_cast<TaskType>(config.taskType)), datas(text::Split(config.targetData, ',')) {
  // A single part is taken as the target value: "30" gives 30. With more parts, the derived
  // constructor decides which one it is.
  if (datas.size() == 1) targetValue = IntPart(0);
}

// A missing part and a part that is not a number end the same way: an error in the log and 0, so a
// bad row still yields a task.
int32_t TaskDomain::IntPart(size_t index) const {
  if (index < datas.size())
    if (const std::optional<int32_t> value = text::ParseInt(datas[index])) return *value;
  engine::LogError("task {}: part {} of targetData is not an integer", taskId, index);
  return 0;
}

// ---- Buildings ----

BuildBuildingDomain::BuildBuildingDomain(const TaskConfig& config) : TaskDomain(config) {
  // The id comes first, then the amount: "4,2" means building id 4 and target value 2.
  buildingId = static_cast<BuildingID>(IntPart(0));
  targetValue = IntPart(1);
}

bool BuildBuildingDomain::GotoTarget() {
  // Stops at the first unbuilt building of this id; when all are built, or none exists, there is
  // nowhere to go.
  for (const WorldBuilding& building : WorldHooks::Current().BuildingsOf(buildingId))
    if (!building.IsBuilt) {
      Request(EventManager::OnShowBuildingUI, "OnShowBuildingUI", taskId, building.id, building.Index);
      return true;
    }
  return false;
}

// ---- Rooms ----

BuildRoomDomain::BuildRoomDomain(const TaskConfig& config) : TaskDomain(config) {
  roomId = static_cast<RoomID>(IntPart(0));
  targetValue = IntPart(1);
}

bool BuildRoomDomain::GotoTarget() {
  // The same search as for buildings, but the request also carries the building that holds the
  // room.
  for (const WorldRoom& room : WorldHooks::Current().RoomsOf(roomId))
    if (!room.IsBuilt) {
      Request(EventManager::OnShowRoomUI, "OnShowRoomUI", taskId, room.buildingId, room.buildingIndex, room.index);
      return true;
    }
  return false;
}

// ---- Item levels ----

LvUpItemDomain::LvUpItemDomain(const TaskConfig& config) : TaskDomain(config) {
  // Four parts in fixed order: "12,305,2,10" means room 12, item 305, target value 2 and needed
  // level 10.
  roomID = static_cast<RoomID>(IntPart(0));
  itemID = static_cast<ItemID>(IntPart(1));
  targetValue = IntPart(2);
  needLv = IntPart(3);
}

bool LvUpItemDomain::GotoTarget() {
  // The list is kept because it is searched twice: first for an item below needLv in a built room,
  // then for an unbuilt room to point the camera at. An item exactly at needLv is passed over.
  const std::vector<WorldRoom> rooms = WorldHooks::Current().RoomsOf(roomID);
  for (const WorldRoom& room : rooms) {
    if (!room.IsBuilt) continue;
    for (const WorldItem& item : room.items)
      if (item.id == itemID && item.Lv < needLv) {
        Request(EventManager::OnShowTaskBagUI, "OnShowTaskBagUI", taskId, room.buildingId, room.buildingIndex,
                room.index, item.index);
        return true;
      }
  }
  for (const WorldRoom& room : rooms)
    if (!room.IsBuilt) {
      Focus(taskId, room.focus);
      return true;
    }
  return false;
}

// Limits the search to one room: bId is matched with the building's index, not its id, and rId
// with the room's index. There is no camera fallback, so an unbuilt room gives false.
bool LvUpItemDomain::GotoTarget(int32_t bId, int32_t rId) {
  for (const WorldRoom& room : WorldHooks::Current().RoomsOf(roomID)) {
    if (!room.IsBuilt || room.index != rId || room.buildingIndex != bId) continue;
    for (const WorldItem& item : room.items)
      if (item.id == itemID && item.Lv < needLv) {
        Request(EventManager::OnShowTaskBagUI, "OnShowTaskBagUI", taskId, room.buildingId, room.buildingIndex,
                room.index, item.index);
        return true;
      }
  }
  return false;
}

// ---- Staff ----

HireWorkerDomain::HireWorkerDomain(const TaskConfig& config) : TaskDomain(config) {
  roleId = static_cast<RoleID>(IntPart(0));
  targetValue = IntPart(1);
}

bool HireWorkerDomain::GotoTarget() {
  // Needs no look at the world, so this always counts as a target found.
  PopUp(taskId, "ZhaoMuYuanGong");
  return true;
}

// ---- Item uses ----

CompleteEventDomain::CompleteEventDomain(const TaskConfig& config) : TaskDomain(config) {
  // The first part is itself a list: "101|102,5" means items 101 and 102 with target value 5. A
  // piece that is not a number is logged and left out, and the others stay.
  const std::string ids = datas.empty() ? std::string() : datas[0];
  for (const std::string& piece : text::Split(ids, '|')) {
    if (const std::optional<int32_t> id = text::ParseInt(piece))
      eventItemIDs.push_back(static_cast<ItemID>(*id));
    else
      engine::LogError("task {}: item \"{}\" of targetData is not an integer", taskId, piece);
  }
  targetValue = IntPart(1);
}

bool CompleteEventDomain::GotoTarget() {
  const WorldHooks& world = WorldHooks::Current();
  // Holds copies from several lookups; lowest later points into this vector, so it must not change
  // after the gathering loop.
  std::vector<WorldItem> items;
  for (ItemID id : eventItemIDs)
    for (const WorldItem& item : world.ItemsOf(id))
      if (item.roomBuilt && item.buildingBuilt) items.push_back(item);
  // An item still to buy first, then the one at the lowest level.
  for (const WorldItem& item : items)
    if (item.Lv == 0) {
      Focus(taskId, item.focus);
      return true;
    }
  // The strict comparison keeps the first of equals: levels 3, 2, 2 pick the second item.
  const WorldItem* lowest = nullptr;
  for (const WorldItem& item : items)
    if (!lowest || item.Lv < lowest->Lv) lowest = &item;
  if (!lowest) return false;
  Focus(taskId, lowest->focus);
  return true;
}

// ---- Maps and soldiers ----

UnLockMapDomain::UnLockMapDomain(const TaskConfig& config) : TaskDomain(config) {
  targetMapId = static_cast<MapID>(IntPart(0));
  // Replaces the value the base took from a single part: for "2" that was the map id, while the
  // goal is one unlock.
  targetValue = 1;
}

bool UnLockMapDomain::GotoTarget() {
  PopUp(taskId, "Map");
  return true;
}

TrainedSoldierDomain::TrainedSoldierDomain(const TaskConfig& config) : TaskDomain(config) {
  // Here the amount comes first: "20,3" means target value 20 and soldier level 3.
  targetValue = IntPart(0);
  soldierLv = IntPart(1);
}

bool TrainedSoldierDomain::GotoTarget() {
  PopUp(taskId, "TrainingStandard");
  return true;
}
