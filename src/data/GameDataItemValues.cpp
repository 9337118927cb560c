// What bought items add to the values of the students and soldiers who use them: an item's own level
// row plus the rows of the items of its room that support it, and a room's totals.
#include <algorithm>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/Global.h"
#include "types/WorldHooks.h"

namespace {

constexpr int32_t kNoProperty = -1;

// The amount at position i of a level row; 0 (logged) when the row lists fewer amounts than
// properties.
float AmountAt(int32_t itemId, const ItemDataConfig& row, size_t i) {
  if (i < row.values.size()) return row.values[i];
  engine::LogError("itemDataConfig {} 的values比valueIds少，位置{}按0计算", itemId, i);
  return 0;
}

// Adds w × each amount of the row: to the property's sum when it is there already, else as a new
// entry (positions marked -1 are empty).
void AddRow(ItemPropertyValues& values, int32_t itemId, const ItemDataConfig& row, float weight) {
  for (size_t i = 0; i < row.valueIds.size(); ++i) {
    const auto property = static_cast<StudentPropertyName>(row.valueIds[i]);
    const float amount = weight * AmountAt(itemId, row, i);
    if (float* sum = values.Find(property))
      *sum += amount;
    else if (row.valueIds[i] != kNoProperty)
      values.Insert(property, amount);
  }
}

bool Holds(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

bool GameDataManager::NeedsStaff(const ItemConfig& config) {
  return std::any_of(config.points.begin(), config.points.end(), [](const PointConfig& point) {
    return !Global::isStudentOrSoldier(static_cast<RoleID>(point.RoleId));
  });
}

bool GameDataManager::IsStaffed(const ItemConfig& config, uint32_t roomUid, int32_t itemIdx) const {
  const WorldHooks& hooks = WorldHooks::Current();
  if (!hooks.GetRolesAt) return false;
  const uint32_t itemUid = Global::GetItemUid(roomUid, itemIdx);
  if (itemUid == 0) return false;  // no place to stand at
  // Staff stand at one of the item's points (or at the item itself): a lookup per place.
  std::vector<uint32_t> places = {itemUid};
  for (size_t p = 0; p < config.points.size(); ++p) places.push_back(Global::GetPointUid(itemUid, static_cast<int>(p)));
  for (const PointConfig& point : config.points) {
    const auto role = static_cast<RoleID>(point.RoleId);
    if (Global::isStudentOrSoldier(role)) continue;
    for (uint32_t place : places)
      for (const StaffOnDuty& person : hooks.GetRolesAt(role, place))
        if (person.IsWorker && person.IsWorking && person.IsInPosition) return true;
  }
  return false;
}

ItemPropertyValues GameDataManager::GetItemRealValue(const RoomData& roomData, const ItemData& itemData,
                                                     uint32_t roomUid) {
  ItemPropertyValues values;
  if (roomData.isBuilt == 0 || itemData.Lv <= 0) return values;

  if (const ItemDataConfig* own = LevelRow(itemData)) {
    for (size_t i = 0; i < own->valueIds.size(); ++i) {
      if (own->valueIds[i] == kNoProperty) continue;
      const auto property = static_cast<StudentPropertyName>(own->valueIds[i]);
      if (values.Contains(property))
        engine::LogError("itemDataConfig {} 的同一行里属性{}重复，取后一个值", itemData.id, own->valueIds[i]);
      values.Set(property, AmountAt(itemData.id, *own, i));
    }
  }

  const auto& itemTable = GameConfigManager::instance().ItemConfig;
  for (size_t c = 0; c < roomData.items.size(); ++c) {
    const ItemData& other = roomData.items[c];
    if (other.Lv <= 0) continue;
    const ::ItemConfig* config = itemTable.Find(other.id);
    if (config == nullptr) {
      engine::LogError("itemConfig里没找到:{}", other.id);
      continue;
    }
    if (NeedsStaff(*config) && !IsStaffed(*config, roomUid, static_cast<int32_t>(c))) continue;
    if (!Holds(config->interactID, itemData.id)) continue;
    if (const ItemDataConfig* row = LevelRow(other)) AddRow(values, other.id, *row, 1);
  }
  return values;
}

ItemPropertyValues GameDataManager::GetItemRealValue(uint32_t itemUid) {
  RoomData* room = GetRoomData(itemUid);
  ItemData* item = GetItemData(itemUid);
  if (room == nullptr || item == nullptr) return {};
  return GetItemRealValue(*room, *item, Global::GetRoomUid(itemUid));
}

ItemPropertyValues GameDataManager::GetItemsRealValue(std::span<const uint32_t> itemUids) {
  ItemPropertyValues sums;
  for (uint32_t uid : itemUids)
    for (const auto& [property, amount] : GetItemRealValue(uid)) {
      if (float* sum = sums.Find(property))
        *sum += amount;
      else
        sums.Insert(property, amount);
    }
  return sums;
}

ItemPropertyValues GameDataManager::GetRoomTotalItemValue(const RoomData& roomData, uint32_t roomUid) {
  ItemPropertyValues values;
  const auto& itemTable = GameConfigManager::instance().ItemConfig;
  for (size_t c = 0; c < roomData.items.size(); ++c) {
    const ItemData& item = roomData.items[c];
    if (item.Lv <= 0) continue;
    const ::ItemConfig* config = itemTable.Find(item.id);
    if (config == nullptr) {
      engine::LogError("itemConfig里没找到:{}", item.id);
      continue;
    }
    if (roomUid != 0 && NeedsStaff(*config) && !IsStaffed(*config, roomUid, static_cast<int32_t>(c))) continue;
    // An item that supports others counts once per bought item it supports.
    int32_t weight = 1;
    if (!config->interactID.empty()) {
      weight = 0;
      for (int32_t supported : config->interactID)
        weight += static_cast<int32_t>(
            std::count_if(roomData.items.begin(), roomData.items.end(),
                          [supported](const ItemData& i) { return i.id == supported && i.Lv >= 1; }));
    }
    if (const ItemDataConfig* row = LevelRow(item)) AddRow(values, item.id, *row, static_cast<float>(weight));
  }
  return values;
}

ItemPropertyValues GameDataManager::GetRoomTotalItemValue(uint32_t RoomUid) {
  RoomData* room = GetRoomData(RoomUid);
  if (room == nullptr) return {};
  return GetRoomTotalItemValue(*room, RoomUid);
}
