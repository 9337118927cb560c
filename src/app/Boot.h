#pragma once
// The game's boot: the component types the scene files use, the scene table, and the start on the
// loading screen, which loads the academy behind it and hands over once every manager is ready.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"

// Scene resources by build index: 0 the loading screen, 1 the academy, 2 the battle.
inline const std::vector<std::string> kBuildTable = {"Scenes/Loading", "Scenes/Academy", "Scenes/Battle"};

// Loads every configuration table from the resource root, once. False when a table cannot be loaded: the
// manager has logged the table's error ("config init failed: ...") and the game must not start.
bool LoadConfiguration();

// Checks the loaded tables (ValidateContent): every problem is logged as a warning, then one line counts
// them. Returns the number of problems.
size_t CheckContent();
// "content check: no problems in the tables", "content check: 1 problem in the tables", ...
std::string ContentCheckSummary(size_t problems);

// Registers every component type that scenes and prefabs carry. Safe to call more than once.
void RegisterGameComponents();

// Registers the components, sets the scene table and loads the loading screen (build index 0) in place of
// whatever is loaded. False (logged) when the loading screen cannot be loaded.
bool StartOnLoadingScreen(engine::World& world);

// True once the loading screen has unloaded itself and left the academy running.
bool IsHandedOver(engine::World& world);

// What the academy holds and how much of it is bought.
struct WorldCounts {
  int32_t buildingsBuilt = 0, buildings = 0;
  int32_t roomsBuilt = 0, rooms = 0;
  int32_t itemsBought = 0, items = 0;
};
// Counted over the game manager's registry; none while no academy is loaded.
std::optional<WorldCounts> CountWorld();
// "buildings built 3/20, rooms built 5/60, items bought 12/300".
std::string WorldSummary(const WorldCounts& counts);

struct BootResult {
  bool handedOver = false;
  int64_t frames = 0;
  double gameSeconds = 0;
};
// Starts on the loading screen and runs frames of 1 / target frame rate (the wall clock, when given,
// moving with them) until the academy is handed over, for at most maxSeconds of game time. Does not start
// (logged) while the configuration is not loaded: the loading screen would wait for it for ever.
BootResult BootAcademy(engine::World& world, engine::ManualClock* clock, double maxSeconds = 300);
