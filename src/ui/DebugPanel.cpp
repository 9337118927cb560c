#include "ui/DebugPanel.h"

namespace Constant::UI::PopUp {

void DebugPanel::ClearData(bool /*flag*/) {
  // Clears GameDataManager, HeroDataManager and TroopsDataManager, then stores "CurMapID" and the
  // guide step and quits. Not wired yet: a partial wipe would leave a mixed save behind, so nothing
  // is done.
}

void DebugPanel::MaxStudent() {
  // The free bed places come from the world registry (GameManager.RoleRegisterPoint) and the new
  // students from Spawner.CreateStudent; neither exists yet, so no student can be added.
}

}  // namespace Constant::UI::PopUp
