#pragma once
// The debug pop-up "DebugPanel" of test actions, reachable only in debug builds.
#include "engine/Component.h"

namespace Constant::UI::PopUp {

class DebugPanel : public engine::Component {
 public:
  // Wipes the saved game, the hero and the troop state, keeps the current map in the preference
  // "CurMapID", sets the saved guide step to 1 (flag) or 99, and quits.
  void ClearData(bool flag);
  // Fills every free student place on bought beds with a new saved student put into the world.
  void MaxStudent();
};

}  // namespace Constant::UI::PopUp
