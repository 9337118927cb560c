// Lookups of the saved world: maps, building slots, rooms, item slots, staff counts, the total item
// level, students, soldiers and the offline hour.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Global.h"

namespace {

// ---- Member names of BuildingID, for the log texts ----

// The compiler's text of the function names the enum value: "... [with auto V = BuildingID::Dormitory]"
// for a named member, "... [with auto V = (BuildingID)7]" for a number without a name.
template <auto V>
constexpr std::string_view EnumValueText() {
  return __PRETTY_FUNCTION__;
}

// Cuts the member name out of the function text: for "V = BuildingID::Dormitory]" it skips the
// four characters of the marker, stops at the bracket and keeps what follows the last "::", giving
// "Dormitory". A value printed as "(BuildingID)7" starts with a parenthesis and falls through to
// "7", as does a text without the marker.
std::string MemberNameFrom(std::string_view text, int value) {
  const std::size_t start = text.find("V = ");
  if (start != std::string_view::npos) {
    std::string_view name = text.substr(start + 4);
    name = name.substr(0, name.find_first_of(";]"));
    if (!name.empty() && name.front() != '(') {
      const std::size_t colon = name.rfind("::");
      return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
    }
  }
  return std::to_string(value);
}

// Building ids are 0 to 255 (they fill the top byte of a packed place identifier).
constexpr int kBuildingIdCount = 256;

template <std::size_t... I>
std::array<std::string, sizeof...(I)> BuildingIdNames(std::index_sequence<I...>) {
  // The value must be a template argument to appear in the function text, so the index pack
  // instantiates EnumValueText once per id from 0 to 255. Entry i belongs to id i, which lets Name
  // index the array directly.
  return {MemberNameFrom(EnumValueText<static_cast<BuildingID>(static_cast<int>(I))>(), static_cast<int>(I))...};
}

// The member name of the id ("Dormitory"), or its number when it has none.
std::string Name(BuildingID id) {
  // Built on the first call and kept, so later log texts only copy a string.
  static const std::array<std::string, kBuildingIdCount> names =
      BuildingIdNames(std::make_index_sequence<kBuildingIdCount>());
  const int value = static_cast<int>(id);
  // The range is tested before indexing; an id of 300 comes back as "300".
  return value >= 0 && value < kBuildingIdCount ? names[static_cast<std::size_t>(value)] : std::to_string(value);
}

int32_t CurMapId() { return static_cast<int32_t>(Global::curMapID()); }

template <class T>
bool InRange(const std::vector<T>& list, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

// ---- Maps ----

MapData& GameDataManager::GetMapData() {
  // The dictionary holds pointers to the maps, hence the double dereference: one for the found
  // entry, one for the map it points to.
  if (MapData* const* map = _mapData.Find(CurMapId())) return **map;
  engine::LogError("当前地图没有存档:{}", CurMapId());
  // Resetting the placeholder on every miss keeps values written through an earlier miss from
  // showing up here. All misses share this one object, so a reference to it must not be kept as if
  // it were a saved map.
  _placeholderMap = MapData{};
  return _placeholderMap;
}

// A miss here is silent, unlike the lookup of the current map, and hands out the same shared
// placeholder.
MapData& GameDataManager::GetMapData(MapID mapID) {
  if (MapData* const* map = _mapData.Find(static_cast<int32_t>(mapID))) return **map;
  _placeholderMap = MapData{};
  return _placeholderMap;
}

// ---- Building slots ----

std::vector<BuildingData*> GameDataManager::GetBuildingsData(BuildingID bid) {
  // The list is a copy but its pointers lead to the live slots: changing a slot through them
  // changes the stored record, while adding to or reordering the list affects only the caller.
  if (const auto* slots = _buildingDatas.Find(bid)) return *slots;
  engine::LogError("没有找到 bid相关 building ：{}", static_cast<int32_t>(bid));
  return {};
}

std::vector<BuildingData*> GameDataManager::GetBuildingsData(const std::vector<int32_t>& bids) {
  std::vector<BuildingData*> joined;
  bool found = false;
  for (std::size_t i = 0; i < bids.size(); ++i) {
    // Looks for the id among those before it: for {3, 5, 3} the last 3 is found at position 0 and
    // skipped. Without this, a repeated id would have its slots, and so their workers, counted
    // twice.
    if (std::find(bids.begin(), bids.begin() + static_cast<std::ptrdiff_t>(i), bids[i]) !=
        bids.begin() + static_cast<std::ptrdiff_t>(i))
      continue;  // each id once
    if (const auto* slots = _buildingDatas.Find(static_cast<BuildingID>(bids[i]))) {
      found = true;
      joined.insert(joined.end(), slots->begin(), slots->end());
    }
  }
  if (!found) engine::LogWarning("没有找到 bids相关 building");
  return joined;
}

// bidx counts within the slots of one id. A bad id or index gives the reset placeholder instead of
// null, so callers can use the result unchecked; code that must notice a miss compares addresses,
// as GetBuildingSaveIdx does.
BuildingData& GameDataManager::GetBuildingData(BuildingID bid, int32_t bidx) {
  if (const auto* slots = _buildingDatas.Find(bid); slots != nullptr && InRange(*slots, bidx))
    return *(*slots)[static_cast<std::size_t>(bidx)];
  engine::LogError("想要获取:{}->{} 没有获取到。", Name(bid), bidx);
  _placeholderBuilding = BuildingData{};
  return _placeholderBuilding;
}

BuildingData& GameDataManager::GetBuildingData(uint32_t uid) {
  return GetBuildingData(Global::GetBuildingID(uid), Global::GetBuildingIdx(uid));
}

BuildingData& GameDataManager::GetBuildingData(uint32_t uid, std::size_t& place) {
  const BuildingID bid = Global::GetBuildingID(uid);
  const int32_t bidx = Global::GetBuildingIdx(uid);
  if (const auto* slots = _buildingDatas.FindAt(bid, place); slots != nullptr && InRange(*slots, bidx))
    return *(*slots)[static_cast<std::size_t>(bidx)];
  // The plain lookup settles a miss, so the log text and the placeholder are handled in one place.
  return GetBuildingData(bid, bidx);
}

int32_t GameDataManager::GetBuildingIndex(const BuildingData& data) {
  const auto* slots = _buildingDatas.Find(static_cast<BuildingID>(data.id));
  if (slots == nullptr) return -1;
  // Compares addresses, not contents, so the argument must be the stored record itself; a copy of
  // it gives -1.
  const auto it = std::find(slots->begin(), slots->end(), &data);
  return it == slots->end() ? -1 : static_cast<int32_t>(it - slots->begin());
}

// Turns an index within one building id into the position in the map's whole building list. With
// saved ids {4, 7, 4}, the second slot of id 4 has bidx 1 and save index 2, provided the slots of
// an id are listed in save order.
int32_t GameDataManager::GetBuildingSaveIdx(BuildingID bid, int32_t bidx) {
  const BuildingData& slot = GetBuildingData(bid, bidx);
  if (&slot == &_placeholderBuilding) return -1;
  const std::vector<BuildingData>& all = GetMapData().buildings;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (&all[i] == &slot) return static_cast<int32_t>(i);
  return -1;
}

// When the result is false but isHaveWork is true, workers are assigned only to slots that are not
// built.
bool GameDataManager::IsBuildingBuilt(BuildingID bid, bool& isHaveWork) {
  isHaveWork = false;
  for (const BuildingData* slot : GetBuildingsData(bid)) {
    if (!slot->workers.empty()) isHaveWork = true;
    if (slot->isBuilt == 1) return true;
  }
  return false;
}

int32_t GameDataManager::GetBuildingWorkerNum(BuildingID bid) {
  int32_t count = 0;
  for (const BuildingData* slot : GetBuildingsData(bid))
    if (slot->isBuilt == 1) count += static_cast<int32_t>(slot->workers.size());
  return count;
}

// ---- Rooms and item slots ----

int32_t GameDataManager::GetBuiltRoomNumInBuilding(BuildingID bId, int32_t bIdx, RoomID rId) {
  int32_t count = 0;
  for (const RoomData& room : GetBuildingData(bId, bIdx).rooms)
    if (room.id == static_cast<int32_t>(rId) && room.isBuilt == 1) ++count;
  return count;
}

std::vector<RoomData*> GameDataManager::GetRoomDatas(RoomID rId) {
  if (const auto* rooms = _roomDatas.Find(rId)) return *rooms;
  return {};
}

// Unlike the building lookup this returns null on failure, so callers must check. The pointer
// leads into the building's room vector and is lost when that vector reallocates. The log counts
// rooms from 1, so rIdx 0 is reported as room 1.
RoomData* GameDataManager::GetRoomData(BuildingID bId, int32_t bIdx, int32_t rIdx) {
  BuildingData& building = GetBuildingData(bId, bIdx);
  if (InRange(building.rooms, rIdx)) return &building.rooms[static_cast<std::size_t>(rIdx)];
  engine::LogError("获取:{}-{}里的第{}个房间失败", Name(bId), bIdx, rIdx + 1);
  return nullptr;
}

RoomData* GameDataManager::GetRoomData(uint32_t uid) {
  return GetRoomData(Global::GetBuildingID(uid), Global::GetBuildingIdx(uid), Global::GetRoomIdx(uid));
}

std::vector<ItemData*> GameDataManager::GetItemDatas(ItemID iId) {
  if (const auto* items = _itemDatas.Find(iId)) return *items;
  return {};
}

ItemData* GameDataManager::GetItemData(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx) {
  BuildingData& building = GetBuildingData(bId, bIdx);
  // The room index has to pass before the room is touched; either failure ends in the same log
  // line and null.
  if (InRange(building.rooms, rIdx)) {
    RoomData& room = building.rooms[static_cast<std::size_t>(rIdx)];
    if (InRange(room.items, iIdx)) return &room.items[static_cast<std::size_t>(iIdx)];
  }
  engine::LogError("获取:{}-{}里的第{}个房间的第{}物品失败", Name(bId), bIdx, rIdx + 1, iIdx + 1);
  return nullptr;
}

ItemData* GameDataManager::GetItemData(uint32_t uid) {
  return GetItemData(Global::GetBuildingID(uid), Global::GetBuildingIdx(uid), Global::GetRoomIdx(uid),
                     Global::GetItemIdx(uid));
}

// ---- Staff ----

int32_t GameDataManager::GetWorkerNumById(RoleID roleId) {
  const ::RoleConfig* config = GameConfigManager::instance().RoleConfig.Find(roleId);
  if (config == nullptr) {
    engine::LogError("roleConfig里没找到:{}", static_cast<int32_t>(roleId));
    return 0;
  }
  int32_t count = 0;
  // Only built slots of the role's own target buildings count. The workers list holds role ids,
  // one entry per worker, so {5, 5, 8} adds 2 for role 5.
  for (const BuildingData* slot : GetBuildingsData(config->targetBuildIds))
    if (slot->isBuilt == 1)
      count +=
          static_cast<int32_t>(std::count(slot->workers.begin(), slot->workers.end(), static_cast<int32_t>(roleId)));
  return count;
}

void GameDataManager::GetBuildingAboutWorkers(const RoleConfig& config, int32_t& builtBuildingCount, int32_t& curWorker,
                                              int32_t& sumWorker, double& sumCost) {
  builtBuildingCount = 0;
  curWorker = 0;
  sumWorker = 0;
  sumCost = 0;
  const auto& itemTable = GameConfigManager::instance().ItemConfig;
  // Work points of the role per item id, in the order of targetItemIds.
  std::vector<std::pair<int32_t, int32_t>> pointsPerItem;
  for (int32_t itemId : config.targetItemIds) {
    int32_t points = 0;
    // Resolving the points before walking the buildings logs a missing item once per listed id
    // rather than once per room; it stays in the list with 0 points and adds nothing.
    if (const ::ItemConfig* item = itemTable.Find(itemId)) {
      for (const PointConfig& point : item->points)
        if (point.RoleId == config.id) ++points;
    } else {
      engine::LogError("itemConfig里没找到:{}", itemId);
    }
    pointsPerItem.emplace_back(itemId, points);
  }

  for (const BuildingData* slot : GetBuildingsData(config.targetBuildIds)) {
    if (slot->isBuilt != 1) continue;
    ++builtBuildingCount;
    const auto filled = static_cast<int32_t>(std::count(slot->workers.begin(), slot->workers.end(), config.id));
    curWorker += filled;
    sumCost += static_cast<double>(config.hourCost) * filled;
    // Each matching item of level 1 or more in a built room adds its points: with 2 points for the
    // role and three such items, sumWorker grows by 6.
    for (const auto& [itemId, points] : pointsPerItem)
      for (const RoomData& room : slot->rooms) {
        if (room.isBuilt == 0) continue;
        for (const ItemData& item : room.items)
          if (item.id == itemId && item.Lv >= 1) sumWorker += points;
      }
  }
}

// ---- Total item level ----

int32_t GameDataManager::CountedLv(const ItemData& item) {
  // A room shows a saved level above the table's last at the last one and saves it so; counting it
  // the same way keeps the live total equal to what the next load computes.
  const auto* rows = GameConfigManager::instance().ItemDataConfigDic.Find(static_cast<ItemID>(item.id));
  if (rows == nullptr) return 0;
  // With five rows, a saved level 7 counts as 5 and -1 counts as 0.
  return std::clamp(item.Lv, 0, static_cast<int32_t>(rows->size()));
}

int32_t GameDataManager::RoomItemLevels(const RoomData& room) {
  int32_t sum = 0;
  for (const ItemData& item : room.items) sum += CountedLv(item);
  return sum;
}

void GameDataManager::AddTotalLv(int32_t add) {
  const int32_t mapId = CurMapId();
  int32_t& total = _mapTotalLv[mapId];
  // With a total of 95, a maximum of 100 and an add of 10 the result is 100. A map without a
  // maximum has its total held at 0. The total is stored before the event goes out, so listeners
  // reading MapTotalLv see the new value.
  total = std::clamp(total + add, 0, std::max(0, MapTotalMaxLv(mapId)));
  EventManager::OnMapStarChange.BroadCastEvent();
}

// Adds the full levels of the built rooms, not a difference, so a second call for the same
// building counts them again up to the map's maximum.
void GameDataManager::ChangeTotalLv(BuildingID bId, int32_t bIdx) {
  int32_t add = 0;
  for (const RoomData& room : GetBuildingData(bId, bIdx).rooms)
    if (room.isBuilt == 1) add += RoomItemLevels(room);
  AddTotalLv(add);
}

void GameDataManager::ChangeTotalLv(BuildingID bId, int32_t bIdx, int32_t rIdx) {
  const RoomData* room = GetRoomData(bId, bIdx, rIdx);
  // A missing room leaves the total alone and sends no event.
  if (room == nullptr) return;
  AddTotalLv(RoomItemLevels(*room));
}

void GameDataManager::ChangeTotalLv(int32_t add) { AddTotalLv(add); }

int32_t GameDataManager::MapTotalLv(int32_t mapId) const {
  const int32_t* total = _mapTotalLv.Find(mapId);
  return total == nullptr ? 0 : *total;
}

int32_t GameDataManager::MapTotalMaxLv(int32_t mapId) const {
  const int32_t* total = _mapTotalMaxLv.Find(mapId);
  return total == nullptr ? 0 : *total;
}

// ---- Students, soldiers, offline hour ----

void GameDataManager::UpdateStudentData(uint32_t registerUid, std::vector<float> property, int32_t sex) {
  std::vector<StudentData>& students = GetMapData().students;
  // registerUid is the key: a known student is overwritten in place and keeps its position, an
  // unknown one is appended.
  for (StudentData& student : students)
    if (student.registerUid == registerUid) {
      student.property = std::move(property);
      student.sex = sex;
      return;
    }
  students.push_back(StudentData{registerUid, std::move(property), sex});
}

void GameDataManager::RemoveStudent(uint32_t registerUid) {
  std::vector<StudentData>& students = GetMapData().students;
  const auto it = std::find_if(students.begin(), students.end(),
                               [registerUid](const StudentData& s) { return s.registerUid == registerUid; });
  if (it != students.end()) students.erase(it);
}

// An unknown id is logged and not added, unlike with students.
void GameDataManager::UpdateSoldierData(int32_t id, float trainingValue) {
  for (SoldierData& soldier : GetMapData().soldiers)
    if (soldier.id == id) {
      soldier.trainingValue = trainingValue;
      return;
    }
  engine::LogError("存档里没有士兵:{}", id);
}

void GameDataManager::RemoveSoldierData(int32_t id) {
  std::vector<SoldierData>& soldiers = GetMapData().soldiers;
  const auto it = std::find_if(soldiers.begin(), soldiers.end(), [id](const SoldierData& s) { return s.id == id; });
  if (it != soldiers.end()) soldiers.erase(it);
}

int32_t GameDataManager::GetOfflineHour(MapID mapID) { return GetMapData(mapID).offLineHour; }

void GameDataManager::SetOfflineHour(MapID mapID, int32_t hour) { GetMapData(mapID).offLineHour = hour; }

// Returns the indices, 0 to 3, of the properties whose average over all students is below 100.
std::vector<int32_t> GameDataManager::GetMinProperty() {
  const std::vector<StudentData>& students = GetMapData().students;
  std::array<double, 4> sums{};
  for (const StudentData& student : students)
    for (std::size_t i = 0; i < sums.size() && i < student.property.size(); ++i) sums[i] += student.property[i];
  std::vector<int32_t> low;
  // Comparing sums with count times 100 avoids a division. Three students give a limit of 300, so
  // sums of 300, 250, 310 and 299 return {1, 3}. Without students 0 is not below 0 and the list is
  // empty.
  const double limit = static_cast<double>(students.size()) * 100;
  for (std::size_t i = 0; i < sums.size(); ++i)
    if (sums[i] < limit) low.push_back(static_cast<int32_t>(i));
  return low;
}
