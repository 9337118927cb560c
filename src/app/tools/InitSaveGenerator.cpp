/*
 * Reads the academy layout and the configuration tables and builds the save a new game starts
 * from, reporting problems instead of stopping at the first. LoadToolInputs supplies the layout
 * and tables and LoadPreviousSave the optional earlier save; BuildInitialSave joins them and
 * InitialSaveText turns the result into text. The map table drives the build: its rows decide
 * which maps exist, the layout fills in their buildings, and the previous save supplies what the
 * layout does not state. Problems travel in one vector passed down through the helpers, so a
 * returned save is fit to write only while that vector is empty.
 */
#include "app/tools/InitSaveGenerator.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/Global.h"

// An unreadable file and invalid JSON both give an empty result; only the log line tells them
// apart.
std::optional<AcademyLayout> LoadAcademyLayout(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::LogError("Layout file cannot be read: {}", file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto layout = engine::FromJsonText<AcademyLayout>(text.str(), &error);
  if (!layout) engine::LogError("Layout file {} is not valid: {}", file.string(), error);
  return layout;
}

std::optional<ToolInputs> LoadToolInputs(const std::string& assetsRoot, const std::string& layoutFile) {
  // The root has to be set before GameConfigManager::instance() is first called, because that call
  // loads the tables.
  engine::Resources::SetRoot(assetsRoot);
  auto layout = LoadAcademyLayout(layoutFile);
  if (!layout) return std::nullopt;
  // The first use loads the tables from the assets root.
  GameConfigManager& config = GameConfigManager::instance();
  if (!GameConfigManager::IsInit) {
    engine::LogError("The tables do not load: {}", config.LoadError().value_or("?"));
    return std::nullopt;
  }
  // The layout is moved out, while config only points at the manager's single instance, which the
  // caller does not own.
  return ToolInputs{std::move(*layout), &config};
}

// Callers must look at both fields: neither set means there is no earlier save, error set means a
// file was found but gave no save, and save set means it was parsed.
PreviousSave LoadPreviousSave(const std::filesystem::path& file) {
  PreviousSave result;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return result;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    result.error = fmt::format("the previous initial save {} cannot be read", file.string());
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  result.save = engine::FromJsonText<SaveData>(text.str(), &error);
  if (!result.save) result.error = fmt::format("the previous initial save {} is not valid: {}", file.string(), error);
  return result;
}

namespace {

// The values a map of a new game starts from, where neither the layout nor the previous save gives them.
MapData NewMap() {
  MapData m;
  m.money = 0;
  m.merit = 0;
  m.population = 0;
  m.isUnLocked = 0;
  m.graduationNum = 0;
  m.doubleIncomeTime = 0;
  m.offLineHour = 8;
  m.soldierTrainingLv = 1;
  return m;
}

// A kept map record whose file left a value out reads it as "absent" (-1): it takes the new game's value.
void FillAbsent(MapData& m) {
  // Only negative values are replaced, so a stored 0 counts as a real value and stays.
  const MapData fresh = NewMap();
  if (m.money < 0) m.money = fresh.money;
  if (m.merit < 0) m.merit = fresh.merit;
  if (m.population < 0) m.population = fresh.population;
  if (m.isUnLocked < 0) m.isUnLocked = fresh.isUnLocked;
  if (m.graduationNum < 0) m.graduationNum = fresh.graduationNum;
  if (m.doubleIncomeTime < 0) m.doubleIncomeTime = fresh.doubleIncomeTime;
  if (m.offLineHour < 0) m.offLineHour = fresh.offLineHour;
}

// The slot's place in the packed identifiers of the world: its building index, and every room, item and
// item point below it, must fit their fields.
void CheckPacking(const BuildingData& b, int32_t index, const GameConfigTables& tables, const std::string& where,
                  std::vector<std::string>& problems) {
  // Each identifier is built from its parent's, and 0 means the index did not fit. Nothing below a
  // failed parent can be checked, so the function returns here.
  const uint32_t bUid = Global::GetBuildingUid(static_cast<BuildingID>(b.id), index);
  if (bUid == 0) {
    problems.push_back(fmt::format("{}: index {} among its id does not fit the place identifier", where, index));
    return;
  }
  for (size_t r = 0; r < b.rooms.size(); ++r) {
    const uint32_t rUid = Global::GetRoomUid(bUid, static_cast<int>(r));
    if (rUid == 0) {
      problems.push_back(fmt::format("{} room {}: does not fit the place identifier", where, r));
      return;
    }
    const std::vector<ItemData>& items = b.rooms[r].items;
    for (size_t i = 0; i < items.size(); ++i) {
      const uint32_t iUid = Global::GetItemUid(rUid, static_cast<int>(i));
      if (iUid == 0) {
        problems.push_back(fmt::format("{} room {} item {}: does not fit the place identifier", where, r, i));
        // Later items in this room have higher indices still, so one report is enough; the next
        // room is still checked.
        break;
      }
      const ::ItemConfig* item = tables.ItemConfig.Find(items[i].id);
      // Testing the last point covers the lower ones: with 4 points only index 3 is packed. The
      // empty test comes first because size() - 1 would wrap around on an empty list.
      if (item && !item->points.empty() && Global::GetPointUid(iUid, static_cast<int>(item->points.size() - 1)) == 0)
        problems.push_back(fmt::format("{} room {} item {}: its {} points do not fit the place identifier", where, r,
                                       items[i].id, item->points.size()));
    }
  }
}

BuildingData NewBuilding(const LayoutBuilding& slot, const GameConfigTables& tables, const std::string& where,
                         std::vector<std::string>& problems) {
  BuildingData b;
  b.id = slot.id;
  b.isBuilt = slot.built ? 1 : 0;
  const ::BuildingConfig* config = tables.BuildingConfig.Find(static_cast<BuildingID>(slot.id));
  if (!config) {
    problems.push_back(where + ": no row in the building table");
    return b;
  }
  if (slot.rooms.size() > config->roomIds.size())
    problems.push_back(
        fmt::format("{}: {} rooms given, the building has {}", where, slot.rooms.size(), config->roomIds.size()));
  // The table's room list sets the count, not the layout's. If the layout gives 2 rooms and the
  // table has 4, rooms 2 and 3 get a null roomSlot and come out unbuilt with every level 0.
  // Surplus layout rooms are reported above and dropped.
  for (size_t r = 0; r < config->roomIds.size(); ++r) {
    const LayoutRoom* roomSlot = r < slot.rooms.size() ? &slot.rooms[r] : nullptr;
    RoomData room;
    room.id = config->roomIds[r];
    room.isBuilt = roomSlot && roomSlot->built ? 1 : 0;
    if (room.isBuilt && !b.isBuilt)
      problems.push_back(fmt::format("{} room {}: built in an unbuilt building", where, r));
    const ::RoomConfig* roomConfig = tables.RoomConfig.Find(room.id);
    if (!roomConfig) {
      problems.push_back(fmt::format("{} room {}: room {} has no row in the room table", where, r, room.id));
      // The room is kept without items so that later rooms keep the same index as in roomIds,
      // which the place identifiers rely on.
      b.rooms.push_back(room);
      continue;
    }
    if (roomSlot && roomSlot->levels.size() > roomConfig->itemIDs.size())
      problems.push_back(fmt::format("{} room {}: {} levels given, the room has {} items", where, r,
                                     roomSlot->levels.size(), roomConfig->itemIDs.size()));
    for (size_t i = 0; i < roomConfig->itemIDs.size(); ++i) {
      ItemData item;
      item.id = roomConfig->itemIDs[i];
      item.Lv = roomSlot && i < roomSlot->levels.size() ? roomSlot->levels[i] : 0;
      const auto* rows = tables.ItemDataConfigDic.Find(static_cast<ItemID>(item.id));
      // The row count is the highest level, and level 0 means not bought: 5 rows allow 0 to 5, and
      // an item without rows allows only 0.
      size_t maxLv = rows ? rows->size() : 0;
      if (item.Lv < 0 || static_cast<size_t>(item.Lv) > maxLv)
        problems.push_back(
            fmt::format("{} room {} item {}: level {} outside 0..{}", where, r, item.id, item.Lv, maxLv));
      if (item.Lv > 0 && !room.isBuilt)
        problems.push_back(fmt::format("{} room {} item {}: bought in an unbuilt room", where, r, item.id));
      room.items.push_back(item);
    }
    b.rooms.push_back(room);
  }
  return b;
}

const MapData* FindMap(const SaveData* save, int32_t id) {
  if (!save) return nullptr;
  for (const MapData& m : save->maps)
    if (m.id == id) return &m;
  return nullptr;
}

}  // namespace

SaveData BuildInitialSave(const AcademyLayout& layout, const GameConfigTables& tables,
                          std::vector<std::string>& problems, const SaveData* previous) {
  SaveData save;
  // Starting from a copy keeps every field that is not overwritten below.
  if (previous) save = *previous;
  save.money = layout.money;
  save.diamond = layout.diamond;
  save.guideStepId = layout.guideStepId;
  // The maps are rebuilt in table order; the old ones are still read through previous, which this
  // does not touch.
  save.maps.clear();
  // The main loop walks the table only, so a layout map without a row would vanish silently if it
  // were not reported here.
  for (auto& m : layout.maps)
    if (m.id <= 0)
      problems.push_back(fmt::format("layout map {}: a map id must be positive", m.id));
    else if (!tables.MapConfig.Find(static_cast<MapID>(m.id)))
      problems.push_back(fmt::format("layout map {}: no row in the map table", m.id));
  // A dropped old map is only logged, not added to problems, so it does not block writing the
  // save.
  if (previous)
    for (const MapData& m : previous->maps)
      if (m.id <= 0 || !tables.MapConfig.Find(static_cast<MapID>(m.id)))
        engine::LogWarning("the previous initial save's map {} is in no row of the map table; it is left out", m.id);
  for (const auto& [id, row] : tables.MapConfig) {
    if (row.id <= 0) {
      problems.push_back(fmt::format("map table row {}: a map id must be positive", row.id));
      continue;
    }
    const LayoutMap* lm = nullptr;
    // There is no break, so if the layout lists a map id twice, the last entry wins.
    for (auto& m : layout.maps)
      if (m.id == row.id) lm = &m;
    const MapData* old = FindMap(previous, row.id);
    MapData map = old ? *old : NewMap();
    FillAbsent(map);
    map.id = row.id;
    // A map the layout does not describe keeps what the previous save had.
    if (lm) {
      map.isUnLocked = lm->unlocked;
      map.offLineHour = lm->offLineHour;
      map.buildings.clear();
      // Slots with ids 3, 5, 3 get indices 0, 0, 1: the count runs per building id, not per slot
      // position.
      std::map<int32_t, int32_t> perId;  // slots of each building id so far: the next one's index
      for (size_t i = 0; i < lm->buildings.size(); ++i) {
        const LayoutBuilding& slot = lm->buildings[i];
        const std::string where = fmt::format("map {} building slot {} (building {})", row.id, i, slot.id);
        BuildingData b = NewBuilding(slot, tables, where, problems);
        CheckPacking(b, perId[slot.id]++, tables, where, problems);
        // The staff hired into the same slot stay.
        if (old && i < old->buildings.size() && old->buildings[i].id == slot.id) b.workers = old->buildings[i].workers;
        // Workers are matched by position and id together, so inserting a slot in the middle of
        // the layout can cost the later slots their staff.
        map.buildings.push_back(std::move(b));
      }
    }
    save.maps.push_back(std::move(map));
  }
  return save;
}

std::string InitialSaveText(const SaveData& save) {
  // The assignment converts the save to JSON, which is then indented by two spaces and ended with
  // a newline.
  engine::Json j = save;
  return j.dump(2) + "\n";
}
