#include "ui/DebugPanel.h"

#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"
#include "data/TroopsDataManager.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/Global.h"

namespace Constant::UI::PopUp {

void DebugPanel::ClearData(bool flag) {
  GameDataManager& data = GameDataManager::instance();
  data.Clear();  // a new game from the initial save
  HeroDataManager::instance().Clear();
  TroopsDataManager::instance().Clear();
  engine::Storage::Prefs().SetInt("CurMapID", static_cast<int>(Global::curMapID()));
  data.SetGuideStepId(flag ? 1 : 99);
  // The application ends next, so the chosen guide step is stored now rather than at a later save.
  data.SaveGame();
  engine::World::Current().Quit();
}

void DebugPanel::MaxStudent() {
  // The free bed places come from the world registry (GameManager.RoleRegisterPoint) and the new
  // students from Spawner.CreateStudent; the spawner is not built yet, so no student can be added.
}

}  // namespace Constant::UI::PopUp
