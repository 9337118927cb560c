#pragma once
// Builds the initial save "Config/initSaveConfig" from the layout and the configuration tables: every map
// of the map table, every building slot of the layout with its rooms and item slots in table order.
#include <optional>
#include <string>
#include <vector>

#include "app/tools/AcademyLayout.h"
#include "data/GameConfigManager.h"
#include "data/save/SaveData.h"

// Problems (a slot naming no table row, a level past the item's rows, a built room in an unbuilt
// building) are collected in problems; the save is still built so that all of them are reported at once.
SaveData BuildInitialSave(const AcademyLayout& layout, const GameConfigTables& tables,
                          std::vector<std::string>& problems);

// What the authoring tools start from: the assets root set, the layout read and the tables loaded from that
// root. Empty (with log lines) when either cannot be had.
struct ToolInputs {
  AcademyLayout layout;
  const GameConfigManager* config = nullptr;
};
std::optional<ToolInputs> LoadToolInputs(const std::string& assetsRoot, const std::string& layoutFile);

// The text written to the asset: indented JSON of the save.
std::string InitialSaveText(const SaveData& save);
