/*
 * Takes the game from its configuration tables to a running academy, and reports on both.
 * LoadConfiguration has to succeed before BootAcademy, which refuses to start otherwise;
 * CheckContent reads the tables it loaded. StartOnLoadingScreen prepares component types, hooks
 * and the scene table before loading scene 0, and BootAcademy then ticks the world until
 * IsHandedOver sees the academy alone. CountWorld and WorldSummary turn the game manager's
 * registry into a line of text.
 */
#include "app/Boot.h"

#include <fmt/format.h>

#include "app/WorldHooksInstall.h"
#include "battle/BattleComponents.h"
#include "characters/CharacterComponents.h"
#include "data/ContentValidator.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/nav/Navigation.h"
#include "engine/ui/UIComponents.h"
#include "framework/FrameworkComponents.h"
#include "framework/Global.h"
#include "progression/LoginRewardComponents.h"
#include "progression/ProgressionComponents.h"
#include "services/AdComponents.h"
#include "simulation/GameManager.h"
#include "simulation/SimulationComponents.h"
#include "ui/InterfaceComponents.h"
#include "world/WorldComponents.h"

bool LoadConfiguration() {
  // Before the first use of the text table or the debug switch, which reach the data and the bridge
  // through these hooks.
  InstallLayerHooks();
  GameConfigManager::LoadInstance();
  // Whether the tables loaded is read from this flag; on failure the initial save is not tried.
  if (!GameConfigManager::IsInit) return false;
  // The initial save is configuration too: a new game, and every load's merge, start from it.
  return GameDataManager::LoadInitialSave().has_value();
}

// Problems only produce warnings; the count goes back to the caller, which decides whether they
// matter.
size_t CheckContent() {
  const std::vector<ContentProblem> problems = ValidateContent(GameConfigManager::instance());
  for (const ContentProblem& problem : problems) engine::LogWarning("content check: {}", problem.Text());
  if (problems.empty())
    engine::LogInfo("{}", ContentCheckSummary(0));
  else
    engine::LogWarning("{}", ContentCheckSummary(problems.size()));
  return problems.size();
}

std::string ContentCheckSummary(size_t problems) {
  if (problems == 0) return "content check: no problems in the tables";
  return fmt::format("content check: {} problem{} in the tables", problems, problems == 1 ? "" : "s");
}

void RegisterGameComponents() {
  engine::RegisterUIComponents();
  engine::nav::RegisterNavigationComponents();
  RegisterFrameworkComponents();
  RegisterProgressionComponents();
  RegisterWorldComponents();
  RegisterCharacterComponents();
  RegisterSimulationComponents();
  RegisterInterfaceComponents();
  RegisterBattleComponents();
  // The ad offers and the seven-day login.
  RegisterAdComponents();
  RegisterLoginRewardComponents();
}

// The order matters: component types, hooks and the build table must be in place before the load,
// because the scene's objects are built from those types and index 0 is looked up in that table.
bool StartOnLoadingScreen(engine::World& world) {
  RegisterGameComponents();
  InstallWorldHooks();
  InstallLayerHooks();
  world.scenes().SetBuildTable(kBuildTable);
  if (!world.scenes().LoadScene(0, engine::LoadSceneMode::Single)) {
    engine::LogError("The loading screen ({}) cannot be loaded", kBuildTable[0]);
    return false;
  }
  return true;
}

// Both tests are needed: early on only the loading screen exists, and for a while the academy can
// be loaded behind it. The current map's id doubles as the build index of its scene.
bool IsHandedOver(engine::World& world) {
  return world.scenes().GetSceneByBuildIndex(0) == nullptr &&
         world.scenes().GetSceneByBuildIndex(static_cast<int>(Global::curMapID())) != nullptr;
}

std::optional<WorldCounts> CountWorld() {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return std::nullopt;
  WorldCounts c;
  for (Building* b : gm->GetBuildings()) {
    ++c.buildings;
    c.buildingsBuilt += b->IsBuilt ? 1 : 0;
  }
  for (Room* r : gm->GetRooms()) {
    ++c.rooms;
    c.roomsBuilt += r->IsBuilt ? 1 : 0;
  }
  for (Item* i : gm->GetItems()) {
    ++c.items;
    // A level above 0 is what counts as bought; level 0 items still add to the total.
    c.itemsBought += i->Lv > 0 ? 1 : 0;
  }
  return c;
}

std::string WorldSummary(const WorldCounts& c) {
  return fmt::format("buildings built {}/{}, rooms built {}/{}, items bought {}/{}", c.buildingsBuilt, c.buildings,
                     c.roomsBuilt, c.rooms, c.itemsBought, c.items);
}

// An early return leaves the result at its defaults: not handed over, no frames. The time limit is
// tested before each frame, so the total may pass maxSeconds by less than one frame.
BootResult BootAcademy(engine::World& world, engine::ManualClock* clock, double maxSeconds) {
  BootResult r;
  if (!GameConfigManager::IsInit) {
    engine::LogError("The academy cannot start: its configuration tables are not loaded");
    return r;
  }
  if (!StartOnLoadingScreen(world)) return r;
  while (r.gameSeconds < maxSeconds && !world.quitRequested()) {
    // Read again for every frame, since the game may change its target rate while it boots. A rate
    // of 30 gives steps of 1/30 s; zero or less counts as 60.
    const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
    const float dt = 1.0f / static_cast<float>(fps);
    // The wall clock moves before the tick, so code running in the frame already sees the new
    // time.
    if (clock) clock->Advance(dt);
    world.Tick(dt);
    r.gameSeconds += dt;
    ++r.frames;
    // Checked after the tick, so the frame that completes the handover is included in the counts.
    if (IsHandedOver(world)) {
      r.handedOver = true;
      break;
    }
  }
  if (!r.handedOver) engine::LogError("The academy was not handed over within {:g} s of game time", maxSeconds);
  return r;
}
