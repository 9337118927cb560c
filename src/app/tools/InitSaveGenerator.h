#pragma once
// Builds the initial save "Config/initSaveConfig" from the layout and the configuration tables: every map
// of the map table, every building slot of the layout with its rooms and item slots in table order.
//
// What the layout states is generated: money, diamonds and the guide step, and per map whether it is
// unlocked, its offline hour and its building slots with their rooms and item levels. Everything else
// (a map's tasks, merit, population, graduations, students, a slot's workers, the cards, ...) is kept
// from the previous initial save, matched by map id and by slot position with the same building id, or
// takes the values a new game starts from when the previous save has none.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/AcademyLayout.h"
#include "data/GameConfigManager.h"
#include "data/save/SaveData.h"

// Problems (a slot naming no table row, a level past the item's rows, a built room in an unbuilt
// building, a map id that is not positive, a slot, room, item or item point that does not fit into the
// packed place identifier) are collected in problems, each naming its entry; the save is still built so
// that all of them are reported at once, and a caller writes nothing while there are any.
SaveData BuildInitialSave(const AcademyLayout& layout, const GameConfigTables& tables,
                          std::vector<std::string>& problems, const SaveData* previous = nullptr);

// The previous initial save at a path: none when no file is there (a first run); an error when a file
// is there but cannot be read as a save, so that nothing is written over it.
struct PreviousSave {
  std::optional<SaveData> save;
  std::optional<std::string> error;
};
PreviousSave LoadPreviousSave(const std::filesystem::path& file);

// What the authoring tools start from: the assets root set, the layout read and the tables loaded from that
// root. Empty (with log lines) when either cannot be had.
struct ToolInputs {
  AcademyLayout layout;
  const GameConfigManager* config = nullptr;
};
std::optional<ToolInputs> LoadToolInputs(const std::string& assetsRoot, const std::string& layoutFile);

// The text written to the asset: indented JSON of the save.
std::string InitialSaveText(const SaveData& save);
