#pragma once
// A fully built academy as a saved game, for long headless runs and soak checks of the program: the
// current map of a new game with every building, room and item bought (each item at its highest level),
// every post of the hired staff filled through the hiring event as the player's hiring does (the money
// for the fees given first), and the guide finished, as by a player who has built everything.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "types/Enums.h"

struct SaveData;  // data/save/SaveData.h

// Every building, room and item of the loaded game's current map bought, each item at its highest level;
// saved and loaded again, so the totals the load derives (the map's stars) follow the new layout.
void BuildWholeMap();
// Every post of every kind of hired staff filled through the hiring event, as the player's hiring does,
// with the money for the fees given first; how many of each kind were asked for. Needs a world.
std::map<RoleID, int32_t> HireEveryPost();
// The player has been through the whole guide: every guide of the table is finished and the saved guide
// is the one after the last (none), so no guide runs when the save loads.
void FinishEveryGuide(SaveData& save);

// Turns the loaded game (GameDataManager, loaded and indexed) into the fully built academy and stores it.
// The map is bought, saved and loaded again first, so the totals the load derives (the map's stars) and
// the posts the hiring counts follow the new layout. Needs a world (the guide and task managers live in
// one). Returns how many of each kind of staff were hired.
std::map<RoleID, int32_t> BuildFullAcademy();

struct FixtureSaveResult {
  std::filesystem::path database;
  int32_t buildings = 0, rooms = 0, items = 0;
  std::map<RoleID, int32_t> hired;
};

// Writes the fully built academy as a new game's save into "<dataDir>/academy.db", from the tables under
// the resource root, which must be loaded. Refuses, touching nothing, a database that holds a saved game
// already. The error text when it cannot be written.
struct FixtureSaveOutcome {
  std::optional<FixtureSaveResult> result;
  std::string error;
};
FixtureSaveOutcome WriteFixtureSave(const std::filesystem::path& dataDir);

// "wrote DIR/academy.db: 20 buildings, 60 rooms, 300 items bought; 25 staff hired".
std::string FixtureSaveSummary(const FixtureSaveResult& result);
