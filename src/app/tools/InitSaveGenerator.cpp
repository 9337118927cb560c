#include "app/tools/InitSaveGenerator.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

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
  engine::Resources::SetRoot(assetsRoot);
  auto layout = LoadAcademyLayout(layoutFile);
  if (!layout) return std::nullopt;
  // The first use loads the tables from the assets root.
  GameConfigManager& config = GameConfigManager::instance();
  if (!GameConfigManager::IsInit) {
    engine::LogError("The tables do not load: {}", config.LoadError().value_or("?"));
    return std::nullopt;
  }
  return ToolInputs{std::move(*layout), &config};
}

namespace {

MapData NewMap(const MapConfig& row, const LayoutMap* layout) {
  MapData m;
  m.id = row.id;
  m.money = 0;
  m.merit = 0;
  m.population = 0;
  m.isUnLocked = layout ? layout->unlocked : 0;
  m.graduationNum = 0;
  m.doubleIncomeTime = 0;
  m.offLineHour = layout ? layout->offLineHour : 8;
  m.soldierTrainingLv = 1;
  return m;
}

BuildingData NewBuilding(const LayoutBuilding& slot, const GameConfigTables& tables, int mapId, size_t index,
                         std::vector<std::string>& problems) {
  BuildingData b;
  b.id = slot.id;
  b.isBuilt = slot.built ? 1 : 0;
  const ::BuildingConfig* config = tables.BuildingConfig.Find(static_cast<BuildingID>(slot.id));
  std::string where = fmt::format("map {} building slot {} (building {})", mapId, index, slot.id);
  if (!config) {
    problems.push_back(where + ": no row in the building table");
    return b;
  }
  if (slot.rooms.size() > config->roomIds.size())
    problems.push_back(
        fmt::format("{}: {} rooms given, the building has {}", where, slot.rooms.size(), config->roomIds.size()));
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

}  // namespace

SaveData BuildInitialSave(const AcademyLayout& layout, const GameConfigTables& tables,
                          std::vector<std::string>& problems) {
  SaveData save;
  save.money = layout.money;
  save.diamond = layout.diamond;
  save.guideStepId = layout.guideStepId;
  save.offLineHour = 0;
  for (auto& m : layout.maps)
    if (!tables.MapConfig.Find(static_cast<MapID>(m.id)))
      problems.push_back(fmt::format("layout map {}: no row in the map table", m.id));
  for (const auto& [id, row] : tables.MapConfig) {
    const LayoutMap* lm = nullptr;
    for (auto& m : layout.maps)
      if (m.id == row.id) lm = &m;
    MapData map = NewMap(row, lm);
    if (lm)
      for (size_t i = 0; i < lm->buildings.size(); ++i)
        map.buildings.push_back(NewBuilding(lm->buildings[i], tables, row.id, i, problems));
    save.maps.push_back(std::move(map));
  }
  return save;
}

std::string InitialSaveText(const SaveData& save) {
  engine::Json j = save;
  return j.dump(2) + "\n";
}
