/*
 * Turns a tap into a pop-up broadcast chosen by objectType; unlisted values do nothing.
 */
#include "simulation/TapObject.h"

#include "framework/EventManager.h"
#include "types/UIConst.h"

void TapObject::OnTap(const engine::PointerEvent* finger) {
  (void)finger;
  switch (objectType) {
    case ObjectType::JunYing:
      EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_TroopsWnd);
      break;
  }
}
