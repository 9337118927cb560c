#pragma once
// The one reset of the game's process-wide state that every test fixture starts from: an empty
// in-memory save database, assets read from the given root with nothing cached, no loaded tables or
// saved state, every manager's ready flag down, no world hooks but those through which a lower layer
// reaches a higher one (InstallLayerHooks, as the program installs them), and every component type
// registered.
// A fixture then puts in the tables and saved state it needs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/WorldHooksInstall.h"
#include "battle/BattleComponents.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UIComponents.h"
#include "framework/FrameworkComponents.h"
#include "framework/Global.h"
#include "framework/TimeUtil.h"
#include "progression/CardOpening.h"
#include "progression/CardSystem.h"
#include "progression/GuideManager.h"
#include "progression/LoginRewardComponents.h"
#include "progression/ProgressionComponents.h"
#include "services/AdComponents.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/SimulationComponents.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"
#include "ui/InterfaceComponents.h"
#include "ui/PopUpManager.h"
#include "ui/UILvUpPanelCtrl.h"
#include "world/WorldComponents.h"

inline void ResetGameState(const std::filesystem::path& assetsRoot) {
  engine::Resources::SetRoot(assetsRoot);
  engine::Resources::ClearCache();
  engine::Storage::InitInMemory();
  Global::Reset();
  WorldHooks::Current() = WorldHooks{};
  InstallLayerHooks();
  static_cast<GameConfigTables&>(GameConfigManager::instance()) = GameConfigTables{};
  GameConfigManager::IsInit = GameDataManager::IsInit = false;
  GameManager::IsInit = Spawner::IsInit = TimeManager::IsInit = AudioManager::IsInit = EffectManager::IsInit = false;
  TimeManager::IsCheckedOffline = false;
  UILvUpPanelCtrl::IsInit = false;
  GuideManager::IsStart = false;
  CardSystem::CardIsOpen = false;
  CardSystem::ResetTimer();
  CardOpening::Reset();
  CardSystem::GetStudentSpeedFactor();  // no card table: the cached speed factor is cleared
  TimeUtil::ServerTime = 0;
  engine::RegisterUIComponents();
  RegisterFrameworkComponents();
  RegisterProgressionComponents();
  RegisterWorldComponents();
  RegisterSimulationComponents();
  RegisterInterfaceComponents();
  RegisterBattleComponents();
  RegisterAdComponents();
  RegisterLoginRewardComponents();
  engine::UIPopupManager::Instance().Reset();
  PopUpManager::IsInit = false;
}

// The first run's seven-day login pop-up taken as already seen (its last login date set), so it does not
// come up over the academy in tests that are about something else; a test of that gate clears it.
inline void MarkFirstLoginSeen() { GameDataManager::instance().GetData().lastLoginDate = "2026/1/1"; }

// A new game's tutorial taken as done: the saved guide past the first guides (1 to 3) and every guide of
// the table recorded as finished, so no guide covers the screen, holds the buses back (the registration
// tutorial brings its own student) or stops taps in tests that are about something else. The guide's
// tests leave them. Call it after the tables are loaded.
inline void MarkGuidesDone() {
  SaveData& save = GameDataManager::instance().GetData();
  save.guideStepId = 4;
  save.completeGuideIds.clear();
  for (const auto& [id, guide] : GameConfigManager::instance().GuideConfig) save.completeGuideIds.push_back(id);
}

// A new game from the tables and initial save under root, after the reset above, with the first login
// seen and the guides done (see above). The failure names the table that did not load.
inline ::testing::AssertionResult NewGame(const std::filesystem::path& root) {
  ResetGameState(root);
  if (!GameConfigManager::instance().Load())
    return ::testing::AssertionFailure() << GameConfigManager::instance().LoadError().value_or(
               "the tables do not load");
  GameDataManager::LoadInstance();
  if (!GameDataManager::IsInit) return ::testing::AssertionFailure() << "the saved state does not load";
  MarkFirstLoginSeen();
  MarkGuidesDone();
  return ::testing::AssertionSuccess();
}
